// Marker tests: the banner lines by which each program's output is recognised.
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "results/filetests_u.h"
#include "results/filetypes_u_detail.h"

namespace qm {

namespace {

constexpr std::int32_t kLastLine = std::numeric_limits<std::int32_t>::max();

// Any (string, column) pair at its column on any line of begline..lastline.
template <std::size_t N>
bool AnyPair(const TParserList& head, const std::array<std::string_view, N>& strings,
             const std::array<std::int32_t, N>& columns, std::int32_t begline = 0,
             std::int32_t lastline = kLastLine) {
    std::int32_t found = -1;
    return head.FindCopiesFromTo(TSearchStrings(strings), TSearchColumns(columns), static_cast<std::int32_t>(N),
                                 begline, lastline, found) >= 0;
}

// `str` at column `column` on a line of begline..lastline.
bool AtColumn(const TParserList& head, std::string_view str, std::int32_t column, std::int32_t begline = 0,
              std::int32_t lastline = kLastLine) noexcept {
    return head.FindCopyFromTo(str, column, begline, lastline) >= 0;
}

// `str` anywhere in the head, letter case significant.
bool Anywhere(const TParserList& head, std::string_view str) noexcept { return head.ContainsSubString(str); }

}  // namespace

bool FileIsGaussian(const TParserList& head) {
    static constexpr std::array<std::string_view, 5> kMarkers{
        "Entering Link", "Entering Gaussian", "This is part of the Gaussian",
        "This  work  is  based  on the Gaussian", "This is the Gaussian"};
    static constexpr std::array<std::int32_t, 5> kColumns{2, 2, 2, 2, 2};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsxtbGauss(const TParserList& head) {
    return head.Count() > 0 && AtColumn(head, "Entering Gaussian System", 1);
}

bool FileIsGamessUK(const TParserList& head) { return head.Count() > 0 && AtColumn(head, "GAMESS-UK", 7); }

bool FileIsGamess(const TParserList& head) {
    if (head.Count() == 0) return false;
    static constexpr std::array<std::string_view, 6> kMarkers{
        "GAMESS VERSION", "GAMESS VERSION",     "INPUT CARD>",
        "Firefly version", "is running on host", "rank #     1 is running on host"};
    static constexpr std::array<std::int32_t, 6> kColumns{21, 24, 2, 18, 31, 19};
    if (AnyPair(head, kMarkers, kColumns)) return true;
    std::int32_t line = -1;
    std::int32_t pos = -1;
    if (head.FindString("GAMESS", line, pos, true, 0, head.Count() - 1)) {
        // "GAMESS" followed by "\" names a folder of a path, not the program.
        const std::string_view text = head.AnsiLine(line);
        const std::size_t after = static_cast<std::size_t>(pos - 1) + 6;
        return after >= text.size() || text[after] != '\\';
    }
    return AtColumn(head, "Grand Master is running on host", 20);
}

bool FileIsPriroda(const TParserList& head) {
    return head.Count() > 0 && (Anywhere(head, "Priroda") || Anywhere(head, "PRIRODA"));
}

bool FileIsKCED(const TParserList& head) {
    return head.Count() > 0 &&
           (Anywhere(head, "PASSWORD  BASI ") || Anywhere(head, "NUMBER OF INDEPENDENT DISTANCES ="));
}

bool FileIsADFOutput(const TParserList& head) {
    if (head.Count() == 0) return false;
    static constexpr std::array<std::string_view, 3> kBanners{"A D F", "D I R A C", "A M S"};
    static constexpr std::array<std::int32_t, 3> kBannerColumns{39, 37, 39};
    if (AnyPair(head, kBanners, kBannerColumns)) return true;
    if (Anywhere(head, "Amsterdam Density Functional")) return true;
    if (head.FindCopyFromToInAnyPosition("(INPUT FILE)", 0, 2) >= 0) {
        for (std::int32_t i = 1; i <= 4 && i < head.Count(); ++i)
            if (detail::ContainsAnyCase(head.AnsiLine(i), "title")) return true;
    }
    static constexpr std::array<std::string_view, 2> kParallel{"Parallel Execution: Process Information",
                                                               "Rank   Node Name"};
    static constexpr std::array<std::int32_t, 2> kParallelColumns{2, 2};
    return AnyPair(head, kParallel, kParallelColumns);
}

bool FileIsNWChemOutput(const TParserList& head) {
    static constexpr std::array<std::string_view, 5> kMarkers{
        "== echo of input deck ==", "Northwest Computational Chemistry Package",
        "Northwest Computational Chemistry Package", "Processor list", "map size mismatch; abort"};
    static constexpr std::array<std::int32_t, 5> kColumns{29, 15, 14, 1, 1};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsGamPunch(const TParserList& head) { return head.Count() > 0 && AtColumn(head, " $DATA", 1, 0, 3); }

bool FileIsJaguarOutput(const TParserList& head) {
    return head.Count() > 0 && AtColumn(head, "Jaguar version", 6);
}

bool FileIsMolproOutput(const TParserList& head) {
    if (head.Count() == 0) return false;
    static constexpr std::array<std::string_view, 4> kMarkers{
        "Primary working directories", "Secondary working directories", "Using default tuning parameters",
        "default implementation of scratch files"};
    static constexpr std::array<std::int32_t, 4> kColumns{2, 2, 2, 2};
    return AnyPair(head, kMarkers, kColumns) || AtColumn(head, "MOLPRO", 62) ||
           AtColumn(head, "NR  ATOM    CHARGE       X              Y              Z", 2);
}

bool FileIsDaltonOutput(const TParserList& head) {
    static constexpr std::array<std::string_view, 3> kMarkers{"DALTON", "DALTON", "Dalton"};
    static constexpr std::array<std::int32_t, 3> kColumns{18, 20, 22};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsOrcaOutput(const TParserList& head) {
    static constexpr std::array<std::string_view, 3> kMarkers{"O   R   C   A", "O   R   C   A",
                                                              "Job execution start:"};
    static constexpr std::array<std::int32_t, 3> kColumns{36, 43, 1};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsTurbomoleOutput(const TParserList& head) {
    static constexpr std::array<std::string_view, 4> kMarkers{"TURBOMOLE", "TURBOMOLE", "TURBOMOLE",
                                                              "T U R B O M O L E"};
    static constexpr std::array<std::int32_t, 4> kColumns{21, 24, 22, 30};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsQChemOutput(const TParserList& head) {
    if (head.Count() == 0) return false;
    static constexpr std::array<std::string_view, 2> kMarkers{"Welcome to Q-Chem", "Q-Chem Developers:"};
    static constexpr std::array<std::int32_t, 2> kColumns{19, 2};
    // The copyright line stands where the author list of older versions began.
    return AnyPair(head, kMarkers, kColumns) || Anywhere(head, "Q-Chem, Inc.");
}

bool FileIsShellxOutput(const TParserList& head) {
    if (head.Count() == 0 || !AtColumn(head, "TITL", 1, 0, 2)) return false;
    if (AtColumn(head, "CELL", 1, 0, 2)) return true;
    // Files written by structure searches (AIRSS) put REM lines between TITL and CELL.
    const std::int32_t titl = head.FindCopyFromTo("TITL", 1, 0, 2);
    std::int32_t i = titl + 1;
    while (i < head.Count() && head.AnsiLine(i).starts_with("REM")) ++i;
    return i > titl + 1 && head.AnsiLine(i).starts_with("CELL");
}

bool FileIsCrystalOutput(const TParserList& head) {
    static constexpr std::array<std::string_view, 3> kMarkers{"CRYSTAL", "CRYSTAL", "CRYSTAL"};
    static constexpr std::array<std::int32_t, 3> kColumns{1, 35, 34};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns);
}

bool FileIsCfourOutput(const TParserList& head) { return head.Count() > 0 && AtColumn(head, "CFOUR", 8); }

bool FileIsVaspOutput(const TParserList& head) { return head.Count() > 0 && AtColumn(head, "vasp", 2, 0, 3); }

bool FileIsVaspxml(const TParserList& head) {
    return head.Count() > 0 && head.FindCopyFromToInAnyPosition("vasp", 0, 10) >= 0;
}

bool FileIsMoldrawMol(const TParserList& head) { return head.Count() > 0 && AtColumn(head, "COORD", 1, 0, 5); }

bool FileIsMDL3000Mol(const TParserList& head) { return head.Count() > 0 && AtColumn(head, "BEGIN", 8, 0, 8); }

bool FileIsGaussFreqChk(const TParserList& head) {
    return head.Count() > 0 && AtColumn(head, "Center     Atomic                     Coordinates", 2, 0, 5);
}

bool fileIsXDatCar(const TParserList& head) {
    return head.Count() > 0 && AtColumn(head, "Direct configuration=", 1, 0, 50);
}

bool FileIsMolcasOutput(const TParserList& head) {
    // The banners of Molcas, and the driver's first lines, which OpenMolcas prints above
    // a banner drawn in other letters.
    static constexpr std::array<std::string_view, 4> kMarkers{"M O L C A S", "MOLCA", "This run of MOLCAS",
                                                              "This copy of MOLCAS"};
    static constexpr std::array<std::int32_t, 4> kColumns{64, 17, 4, 4};
    return head.Count() > 0 && AnyPair(head, kMarkers, kColumns, 0, 10);
}

bool FileIsPSIOutput(const TParserList& head) {
    return head.Count() > 0 &&
           (AtColumn(head, "PSI", 11, 0, 4) ||
            AtColumn(head, "An Open-Source Ab Initio Electronic Structure Package", 17, 0, 6));
}

bool FileIsQEspressoOutput(const TParserList& head) {
    return head.Count() > 0 && AtColumn(head, "Quantum ESPRESSO", 46, 0, 14);
}

bool TrjFileIsGamessTrj(const TParserList& head) {
    return head.Count() > 0 && head.FindCopyFromToInAnyPosition("PARTICLE COORDINATES FOR $DATA GROUP", 0,
                                                                 head.Count() - 1) >= 0;
}

bool FileIsxtbOutput(const TParserList& head) {
    if (head.Count() == 0) return false;
    // xtb frames its name in a box 61 characters wide whose left bar stands at column 6:
    //      |                           x T B                           |
    static constexpr std::string_view kFramedName =
        "|                           x T B                           |";
    // The same line preceded by five more blanks is accepted as well.
    return AtColumn(head, kFramedName, 6) || AtColumn(head, kFramedName, 11);
}

}  // namespace qm
