// The orbital coefficient printout of a Gaussian output (pop=full and the like): one set,
// or an alpha and a beta set, in blocks of five MO columns.
#include <array>
#include <string>

#include "orbitals/readers/orbital_readers.h"
#include "orbitals/readers/orbital_readers_detail.h"
#include "orbitals/readers/orbreaders_text.h"

namespace qm {

namespace {

using namespace orbtext;
using namespace orbreaders;

// The position in this table is what the search reports in `which`, and it also indexes kNames and
// is compared with kNaturalHeading and kAlphaHeading. Reordering or inserting an entry means
// changing all of these together.
constexpr std::array<std::string_view, 5> kHeadings{
    "Molecular Orbital Coefficients", "Natural Orbital Coefficients", "Alpha Molecular Orbital Coefficients",
    "Spin Natural Orbital Coefficients", "Natural Transition Orbital Coefficients"};
// Parallel to kHeadings. Entry 2 repeats the plain name because an alpha heading with no readable
// beta table is named as a single set.
constexpr std::array<std::string_view, 5> kNames{"Molecular orbital ", "Natural orbital ", "Molecular orbital ",
                                                 "Spin natural orbital ", "Natural trans. orbital "};
constexpr std::int32_t kNaturalHeading = 1;
constexpr std::int32_t kAlphaHeading = 2;
constexpr std::int32_t kTableWindow = 20;
constexpr std::int32_t kEigenvaluesWindow = 30;

// The first AO line within the window below a heading ("1" at column 4, or at column 6
// with the AO fields shifted by 2), -1 when none.
std::int32_t FirstAOLine(const TParserList& list, std::int32_t heading, std::int32_t lastline,
                         std::int32_t& shift) {
    // The sum is done in 64 bits so that a heading near the top of the int32 range cannot overflow
    // before the comparison with lastline.
    for (std::int64_t l = std::int64_t{heading} + 1; l <= std::int64_t{heading} + kTableWindow && l <= lastline; ++l) {
        const std::string_view line = LineOf(list, l);
        // Column 4 has to be tested before column 6. A line such as "   1 1   C" has a 1 in both
        // places, and testing column 6 first would give a shift of 2 for an unshifted table.
        if (CharAt(line, 4) == '1') {
            shift = 0;
            return static_cast<std::int32_t>(l);
        }
        if (CharAt(line, 6) == '1') {
            shift = 2;
            return static_cast<std::int32_t>(l);
        }
    }
    return -1;
}

// The AO lines of the first block: an integer in columns 1-5 (after the shift), or "***"
// in columns 2-4.
std::int32_t CountAOs(const TParserList& list, std::int32_t first, std::int32_t lastline, std::int32_t shift) {
    std::int32_t n = 0;
    for (std::int64_t l = first; l <= lastline; ++l, ++n) {
        const std::string_view line = LineOf(list, l);
        std::int32_t v = 0;
        // Both tests must fail to end the count. Asterisks are what Fortran prints when a number
        // is too wide for its field, so such a line is still an AO line. With a shift of 2 the
        // integer is read from columns 3-7 and the asterisks from columns 4-6.
        if (!FieldInt(line, 1 + shift, 5, v) && Field(line, 2 + shift, 3) != "***") break;
    }
    return n;
}

// The MO count of a part from its first AO line: five per block but the last, whose MOs
// are counted on the line two above its first AO line.
std::int32_t CountMOs(const TParserList& list, std::int32_t first, std::int32_t aos, std::int32_t partlast) {
    std::int32_t blocks = 1;
    std::int32_t cur = first;
    for (;;) {
        const std::int64_t nextstart = std::int64_t{cur} + aos;
        if (nextstart > partlast) break;
        std::int32_t found = -1;
        for (std::int64_t l = nextstart; l <= nextstart + kEigenvaluesWindow && l <= partlast; ++l) {
            const std::string_view line = LineOf(list, l);
            if (At(line, "EIGENVALUES", 6) || At(line, "Eigenvalues", 6)) {
                found = static_cast<std::int32_t>(l);
                break;
            }
        }
        // The block's last AO line is found + aos, so a block cut off by the end of the part is
        // not counted and the previous one stays the last.
        if (found < 0 || std::int64_t{found} + aos > partlast) break;
        cur = found + 1;
        ++blocks;
    }
    return 5 * (blocks - 1) + static_cast<std::int32_t>(Words(LineOf(list, std::int64_t{cur} - 2)).size());
}

}  // namespace

// Locates and measures the tables first and fills `orbitals` afterwards, so each early return
// leaves the list as it was. The beta table is looked up before the alpha one is measured, because
// its heading marks where the alpha part ends.
void FindReadGauss(TOrbitalsMatrixList& orbitals, const TParserList& list, std::int32_t begline,
                   std::int32_t lastline) {
    std::int32_t which = -1;
    std::array<std::int32_t, 5> columns{6, 6, 6, 6, 6};
    const std::int32_t heading = list.FindCopiesFromTo(kHeadings, columns, 5, begline, lastline, which);
    if (heading < 0) return;

    std::int32_t partlast = lastline;
    std::int32_t betafirst = -1;
    std::int32_t betashift = 0;
    if (which == kAlphaHeading) {
        const std::int32_t betahead =
            list.FindCopyFromTo("Beta Molecular Orbital Coefficients", 6, heading + 1, lastline);
        if (betahead >= 0) {
            betafirst = FirstAOLine(list, betahead, lastline, betashift);
            // Keeps CountMOs from running on into the beta blocks and adding them to the alpha
            // count. A beta heading without an AO line below it leaves partlast alone, and the
            // printout is then read as one set.
            if (betafirst >= 0) partlast = betahead - 1;
        }
    }
    std::int32_t shift = 0;
    const std::int32_t first = FirstAOLine(list, heading, partlast, shift);
    if (first < 0) return;
    // The AO and MO counts are measured on the first table only and serve for both sets.
    const std::int32_t aos = CountAOs(list, first, partlast, shift);
    if (aos <= 0) return;
    const std::int32_t mos = CountMOs(list, first, aos, partlast);
    if (mos <= 0) return;

    // An alpha heading is stored under the plain title at index 0. The words about the two sets
    // are appended further down, only when a beta set was read.
    orbitals.FName = "\"" + std::string(which == kAlphaHeading ? kHeadings[0] : kHeadings[static_cast<std::size_t>(which)]) + "\"";
    const bool two = betafirst >= 0;
    orbitals.SetCount(two ? 2 : 1);
    TOrbitalsMatrix& aset = orbitals.GetMatrix(0);
    ReadGauss(aset, list, first, -1, mos, aos, shift);
    if (two) {
        TOrbitalsMatrix& bset = orbitals.GetMatrix(1);
        ReadGauss(bset, list, betafirst, -1, mos, aos, shift);
        aset.FSecName = "ALPHA SET";
        bset.FSecName = "BETA SET";
        bset.FIsBeta = true;
        NameByNumbers(aset, "Alpha molecular orbital ");
        NameByNumbers(bset, "Beta molecular orbital ");
    } else {
        aset.FSecName = "EIGENVECTORS";
        NameByNumbers(aset, kNames[static_cast<std::size_t>(which)]);
    }
    // Only the "Natural Orbital Coefficients" heading counts here. Spin natural and natural
    // transition orbitals keep FIsNormal true and FIsMCSCF false.
    const bool natural = which == kNaturalHeading;
    for (std::int32_t i = 0; i < orbitals.Count(); ++i) orbitals.GetMatrix(i).FIsNormal = !natural;
    orbitals.FIsMCSCF = natural;
    orbitals.FSourceBeg = aset.FSourceBeg;
    // The list's source range runs from the start of the first set to the end of the last one.
    // With one set both ends come from aset.
    orbitals.FSourceLast = orbitals.GetMatrix(orbitals.Count() - 1).FSourceLast;
    if (two) orbitals.FName += " (alpha set, beta set)";
    AppendLinesToCaption(orbitals);
    orbitals.UpdateExisting();
}

}  // namespace qm
