// The file kinds, their names, and the order in which a file's kind is decided.
#include "results/filetypes_u.h"

#include <array>
#include <string>
#include <string_view>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/chemdata_u.h"
#include "results/filetests_u.h"
#include "results/filetypes_u_detail.h"

namespace qm {

namespace {

constexpr std::array<std::string_view, JobFileTypesCount> kJobFileTypeNames{
    "jftGauss",           "jftGamess",        "jftGamessUK",          "jftGaussOrGamess",
    "jftMoldraw",         "jftpriroda",       "jftkced",              "jftCube",
    "jftt41cube",         "jftPDB",           "jftFCH",               "jftchk",
    "jftGamPunch",        "jftADF",           "jftNWChem",            "jftMultyStructXYZ",
    "jftmsi",             "jftxyz",           "jfthin",               "jftNBO31",
    "jftCIF",             "jftGaussGJF",      "jftStandInp",          "jftJaguar",
    "jftDalton",          "jftMolpro",        "jftOrca",              "jftOrcaHess",
    "jftTurbomole",       "jftQChem",         "jftMolden",            "jftSpartanOut",
    "jftCrystal",         "jftCfour",         "jftVaspCar",           "jftVaspOut",
    "jftMFJ",             "jftShellxOut",     "jftMultXYZTurbomole",  "jftMultXYZEmpire",
    "jftSDF",             "jftTinker",        "jftCrystalCell",       "jftMolcas",
    "jftMDL",             "jftMDL3000",       "jftPSI",               "jftOFF",
    "jftVaspMovie",       "jftVaspXML",       "jftTurbomoleGradient", "jftQuantumEspresso",
    "jftMDLMol",          "jftMDLMol2",       "jftGaussFreqChk",      "jftVaspXDatCar",
    "jftNEBCrd",          "jftxtbout",        "jftxtbGauss",          "jftGromacsgro",
    "jftGromacsxtc",      "jftGromacstrr",    "jftGamessBomdIRC",     "jftGamessTRJ",
    "jftSTLSurf",         "jftQuillomarData", "jftQuillomarJobsList", "jftUnknown",
};

// One content test of the fixed order and the kind it gives.
struct TKindTest {
    bool (*test)(const TParserList&);
    TJobFileType kind;
};

// The output tests after the Molden, VASP-movie, VASP-XML and SHELX checks, in the order
// in which they decide.
constexpr std::array<TKindTest, 24> kOutputTests{{
    {FileIsGaussian, jftGauss},
    {FileIsxtbGauss, jftxtbGauss},
    {FileIsGamessUK, jftGamessUK},
    {FileIsGamess, jftGamess},
    {FileIsPriroda, jftpriroda},
    {FileIsNWChemOutput, jftNWChem},
    {FileIsADFOutput, jftADF},
    {FileIsGamPunch, jftGamPunch},
    {FileIsKCED, jftkced},
    {FileIsJaguarOutput, jftJaguar},
    {FileIsMolproOutput, jftMolpro},
    {FileIsDaltonOutput, jftDalton},
    {FileIsOrcaOutput, jftOrca},
    {FileIsTurbomoleOutput, jftTurbomole},
    {FileIsQChemOutput, jftQChem},
    {FileIsCrystalOutput, jftCrystal},
    {FileIsCfourOutput, jftCfour},
    {FileIsVaspCar, jftVaspCar},
    {FileIsVaspOutput, jftVaspOut},
    {FileIsMolcasOutput, jftMolcas},
    {FileIsPSIOutput, jftPSI},
    {FileIsQEspressoOutput, jftQuantumEspresso},
    {fileIsXDatCar, jftVaspXDatCar},
    {FileIsGaussFreqChk, jftGaussFreqChk},
}};

// The file-name component of a name, "/" and "\" both separating folders.
std::string_view FileNamePart(std::string_view name) noexcept {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// "$grad" in any letter case on one of lines 0..5.
bool HasGradientGroup(const TParserList& head) {
    for (std::int32_t i = 0; i <= 5 && i < head.Count(); ++i)
        if (detail::ContainsAnyCase(head[i], "$grad")) return true;
    return false;
}

// The first three lines of a plain XYZ text: an atom count, a number (an energy), and a
// line beginning with an element symbol that holds three decimal points.
bool LooksLikeXYZText(const TParserList& head) {
    if (head.Count() < 3) return false;
    return StringIsSimpleIntDigit(TrimmedView(head[0])) && simplefuncs::StringCanBeDigit(TrimmedView(head[1])) &&
           StringCanBeAtom(FirstString(head[2])) && CharsCountInString(head[2], '.') == 3;
}

// The rules that read the head (every extension not decided by the name alone).
TJobFileType KindFromHead(const std::filesystem::path& filename, std::string_view name, std::string_view ext) {
    const TParserList head = GetFileHead(filename);

    if (ext == ".mol") {
        if (FileIsMoldrawMol(head)) return jftMoldraw;
        if (FileIsMDL3000Mol(head)) return jftMDL3000;
        if (FileIsMDLMol(head)) return jftMDLMol;
    }
    if (ext == ".mol2") return jftMDLMol2;
    if (ext == ".trj") return TrjFileIsGamessTrj(head) ? jftGamessTRJ : jftMultyStructXYZ;

    if (FileIsMoldenFile(head)) return jftMolden;
    if (ext == ".vasp") return jftVaspMovie;
    // vasprun.xml files are often kept with a suffix ("vasprun.xml.relax").
    if ((ext == ".xml" || name.starts_with("vasprun.xml")) && FileIsVaspxml(head)) return jftVaspXML;
    if (ext == ".res" && FileIsShellxOutput(head)) return jftShellxOut;
    for (const TKindTest& t : kOutputTests)
        if (t.test(head)) return t.kind;

    // Last resorts.
    if (TrimmedView(name) == "gradient" && HasGradientGroup(head)) return jftTurbomoleGradient;
    const bool outorlog = ext == ".out" || ext == ".log";
    if (outorlog && FileIsxtbMultXYZ(head)) return jftMultyStructXYZ;
    if (outorlog && FileIsxtbOutput(head)) return jftxtbout;
    TJobFileType result = jftUnknown;
    if (LooksLikeXYZText(head)) result = jftMultyStructXYZ;
    if (ext == ".mol") result = jftMDL;
    return result;
}

}  // namespace

std::string_view JobFileTypeName(TJobFileType kind) noexcept {
    const auto index = static_cast<std::size_t>(kind);
    return index < kJobFileTypeNames.size() ? kJobFileTypeNames[index] : std::string_view();
}

std::optional<TJobFileType> JobFileTypeFromName(std::string_view name) noexcept {
    for (std::size_t i = 0; i < kJobFileTypeNames.size(); ++i)
        if (kJobFileTypeNames[i] == name) return static_cast<TJobFileType>(i);
    return std::nullopt;
}

TJobFileType WatchFileType(const std::filesystem::path& filename) {
    const std::string name = LowerCaseAscii(FileNamePart(filename.native()));
    const std::size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);

    // Decided by the name alone.
    if (ext == ".qjl") return jftQuillomarJobsList;
    if (ext == ".xtc") return jftGromacsxtc;
    if (ext == ".trr") return jftGromacstrr;
    if (ext == ".off") return jftOFF;
    if (ext == ".qhd") return jftQuillomarData;
    if (ext.starts_with(".cub")) return jftCube;
    if (ext == ".t41" || ext == ".t21") return jftt41cube;
    if (ext == ".msi") return jftmsi;
    if (ext == ".molden") return XYZfileisMultyStruct(filename) ? jftMultyStructXYZ : jftMolden;
    if (name == "ircdata" || ext == ".irc") return jftGamessBomdIRC;
    if (ext == ".hess") return jftOrcaHess;
    if (ext == ".stl") return jftSTLSurf;
    if (ext == ".xyz") {
        if (XYZfileisMultyStructTurbomole(filename)) return jftMultXYZTurbomole;
        if (!XYZfileisMultyStruct(filename)) return jftxyz;
        return XYZfileisMultyStructEmpire(GetFileHead(filename)) ? jftMultXYZEmpire : jftMultyStructXYZ;
    }
    if (ext == ".31") return jftNBO31;
    if (ext == ".pdb" || ext == ".ent") return jftPDB;
    if (ext == ".hin") return jfthin;
    if (ext == ".gjf") return jftGaussGJF;
    if (ext == ".chk") return jftchk;
    if (ext == ".fch" || ext == ".fchk") return jftFCH;
    if (ext == ".inp" || ext == ".com" || ext == ".nw" || ext == ".in") return jftStandInp;
    if (ext == ".cif") return jftCIF;
    if (ext == ".mfj") return jftMFJ;
    if (ext == ".sdf") return jftSDF;
    if (ext == ".tnk" || ext == ".txyz") return jftTinker;  // Open Babel names Tinker files .txyz
    if (ext == ".opt") return jftCrystalCell;
    if (ext == ".crd") return jftNEBCrd;
    if (ext == ".gro") return jftGromacsgro;

    return KindFromHead(filename, name, ext);
}

}  // namespace qm
