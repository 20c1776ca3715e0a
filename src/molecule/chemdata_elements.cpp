// The element tables: the constant ones (symbols, GAMESS names, radii, metal flags) and
// those derived from them at start-up (main-group columns, valences, formula order,
// periodic-table columns, allowed valence ranges).
#include <cstddef>

#include "molecule/chemdata_u.h"

namespace qm {
namespace {

struct TElementRow {
    std::string_view symbol;
    std::string_view gamessname;
    double vanradius;  // angstrom
    double covradius;  // angstrom
    bool metal;
    bool transmetal;
};

// clang-format off
constexpr std::array<TElementRow, AtomTypesCount> kElements{{
    // symbol GAMESS name   vdW   covalent metal transition metal
    {"X",  "X",             0.25, 1.0,   false, false}, // 0
    {"H",  "HYDROGEN",      0.87, 0.43,  false, false}, // 1
    {"He", "HELIUM",        0.59, 0.741, false, false}, // 2
    {"Li", "LITHIUM",       2.9,  0.88,  false, false}, // 3
    {"Be", "BERYLLIUM",     1.78, 0.55,  false, false}, // 4
    {"B",  "BORON",         1.45, 1.03,  false, false}, // 5
    {"C",  "CARBON",        1.21, 0.9,   false, false}, // 6
    {"N",  "NITROGEN",      1.03, 0.88,  false, false}, // 7
    {"O",  "OXYGEN",        0.93, 0.88,  false, false}, // 8
    {"F",  "FLUORINE",      0.82, 0.84,  false, false}, // 9
    {"Ne", "NEON",          0.73, 0.815, false, false}, // 10
    {"Na", "SODIUM",        2.87, 1.17,  true,  false}, // 11
    {"Mg", "MAGNESIUM",     2.2,  1.3,   true,  false}, // 12
    {"Al", "ALUMINUM",      2.03, 1.55,  false, false}, // 13
    {"Si", "SILICON",       1.75, 1.4,   false, false}, // 14
    {"P",  "PHOSPHOROUS",   1.54, 1.25,  false, false}, // 15
    {"S",  "SULFUR",        1.43, 1.22,  false, false}, // 16
    {"Cl", "CHLORINE",      1.3,  1.19,  false, false}, // 17
    {"Ar", "ARGON",         1.18, 0.995, false, false}, // 18
    {"K",  "POTASSIUM",     3.51, 1.53,  true,  false}, // 19
    {"Ca", "CALCIUM",       2.84, 1.19,  true,  false}, // 20
    {"Sc", "SCANDIUM",      2.61, 1.64,  true,  true}, // 21
    {"Ti", "TITANIUM",      2.44, 1.67,  true,  true}, // 22
    {"V",  "VANADIUM",      2.31, 1.53,  true,  true}, // 23
    {"Cr", "CHROMIUM",      2.26, 1.55,  true,  true}, // 24
    {"Mn", "MANGANESE",     2.11, 1.55,  true,  true}, // 25
    {"Fe", "IRON",          2.03, 1.54,  true,  true}, // 26
    {"Co", "COBALT",        1.96, 1.53,  true,  true}, // 27
    {"Ni", "NICKEL",        1.89, 1.7,   true,  true}, // 28
    {"Cu", "COPPER",        1.83, 1.72,  true,  true}, // 29
    {"Zn", "ZINC",          1.92, 1.65,  true,  true}, // 30
    {"Ga", "GALLIUM",       2.01, 1.42,  false, false}, // 31
    {"Ge", "GERMANIUM",     1.82, 1.37,  false, false}, // 32
    {"As", "ARSENIC",       1.63, 1.41,  false, false}, // 33
    {"Se", "SELENIUM",      1.56, 1.42,  false, false}, // 34
    {"Br", "BROMINE",       1.45, 1.41,  false, false}, // 35
    {"Kr", "KRYPTON",       1.35, 1.069, false, false}, // 36
    {"Rb", "RUBIDIUM",      3.62, 1.67,  true,  false}, // 37
    {"Sr", "STRONTIUM",     3.02, 1.32,  true,  false}, // 38
    {"Y",  "YTTRIUM",       2.83, 1.98,  true,  true}, // 39
    {"Zr", "ZIRCONIUM",     2.62, 1.76,  true,  true}, // 40
    {"Nb", "NIOBIUM",       2.5,  1.68,  true,  true}, // 41
    {"Mo", "MOLYBDENUM",    2.34, 1.67,  true,  true}, // 42
    {"Tc", "TECHNETIUM",    2.25, 1.55,  true,  true}, // 43
    {"Ru", "RUTHENIUM",     2.13, 1.6,   true,  true}, // 44
    {"Rh", "RHODIUM",       2.05, 1.65,  true,  true}, // 45
    {"Pd", "PALLADIUM",     1.69, 1.7,   true,  true}, // 46
    {"Ag", "SILVER",        1.93, 1.79,  true,  true}, // 47
    {"Cd", "CADMIUM",       1.93, 1.89,  true,  true}, // 48
    {"In", "INDIUM",        2.09, 1.83,  false, false}, // 49
    {"Sn", "TIN",           1.97, 1.66,  false, false}, // 50
    {"Sb", "ANTIMONY",      1.88, 1.66,  false, false}, // 51
    {"Te", "TELLURIUM",     1.77, 1.67,  false, false}, // 52
    {"I",  "IODINE",        1.68, 1.6,   false, false}, // 53
    {"Xe", "XENON",         1.59, 1.75,  false, false}, // 54
    {"Cs", "CESIUM",        3.91, 1.87,  true,  false}, // 55
    {"Ba", "BARIUM",        3.41, 1.54,  true,  false}, // 56
    {"La", "LANTHANUM",     3.14, 2.07,  true,  true}, // 57
    {"Ce", "CERIUM",        3.09, 2.03,  true,  true}, // 58
    {"Pr", "PRASEODYNIUM",  3.04, 2.02,  true,  true}, // 59
    {"Nd", "NEODYMIUM",     3.15, 2.01,  true,  true}, // 60
    {"Pm", "PROMETHEUM",    3.11, 2.0,   true,  true}, // 61
    {"Sm", "SAMARIUM",      3.07, 2.0,   true,  true}, // 62
    {"Eu", "EUROPIUM",      3.03, 2.19,  true,  true}, // 63
    {"Gd", "GADOLINIUM",    2.86, 1.99,  true,  true}, // 64
    {"Tb", "TERBIUM",       2.94, 1.96,  true,  true}, // 65
    {"Dy", "DYSPROSIUM",    2.9,  1.95,  true,  true}, // 66
    {"Ho", "HOLMIUM",       2.87, 1.94,  true,  true}, // 67
    {"Er", "ERBIUM",        2.83, 1.93,  true,  true}, // 68
    {"Tm", "THULIUM",       2.79, 1.92,  true,  true}, // 69
    {"Yb", "YTTERBIUM",     2.76, 2.14,  true,  true}, // 70
    {"Lu", "LUTETIUM",      2.8,  1.92,  true,  true}, // 71
    {"Hf", "HAFNIUM",       2.53, 1.77,  true,  true}, // 72
    {"Ta", "TANTALUM",      2.36, 1.63,  true,  true}, // 73
    {"W",  "TUNGSTEN",      2.23, 1.57,  true,  true}, // 74
    {"Re", "RHENIUM",       2.13, 1.55,  true,  true}, // 75
    {"Os", "OSMIUM",        2.04, 1.57,  true,  true}, // 76
    {"Ir", "IRIDIUM",       1.97, 1.52,  true,  true}, // 77
    {"Pt", "PLATINUM",      1.87, 1.7,   true,  true}, // 78
    {"Au", "GOLD",          1.8,  1.7,   true,  true}, // 79
    {"Hg", "MERCURY",       1.79, 1.9,   true,  true}, // 80
    {"Tl", "THALLIUM",      1.96, 1.75,  false, false}, // 81
    {"Pb", "LEAD",          1.89, 1.74,  false, false}, // 82
    {"Bi", "BISMUTH",       1.95, 1.74,  false, false}, // 83
    {"Po", "POLONIUM",      1.89, 1.88,  false, false}, // 84
    {"At", "ASTATINE",      1.82, 0.2,   false, false}, // 85
    {"Rn", "RADON",         1.74, 0.2,   false, false}, // 86
    {"Fr", "FRANCIUM",      3.65, 0.2,   true,  false}, // 87
    {"Ra", "RADIUM",        3.37, 2.1,   true,  false}, // 88
    {"Ac", "ACTINIUM",      3.18, 2.08,  true,  true}, // 89
    {"Th", "THORIUM",       3.18, 1.99,  true,  true}, // 90
    {"Pa", "PROTACTINIUM",  2.94, 1.81,  true,  true}, // 91
    {"U",  "URANIUM",       3.01, 1.78,  true,  true}, // 92
    {"Np", "NEPTUNIUM",     2.92, 1.75,  true,  true}, // 93
    {"Pu", "PLUTONIUM",     2.9,  0.2,   true,  true}, // 94
    {"Am", "AMERICIUM",     2.86, 1.71,  true,  true}, // 95
    {"Cm", "CURIUM",        2.84, 0.2,   true,  true}, // 96
    {"Bk", "BERKELIUM",     2.83, 0.2,   true,  true}, // 97
    {"Cf", "CALIFORNIUM",   2.74, 1.73,  true,  true}, // 98
    {"Es", "UNDEFINED",     2.7,  1.7,   true,  true}, // 99
    {"Fm", "UNDEFINED",     2.88, 1.7,   true,  true}, // 100
    {"Md", "UNDEFINED",     2.63, 1.7,   true,  true}, // 101
    {"No", "UNDEFINED",     2.6,  1.7,   true,  true}, // 102
    {"Lr", "UNDEFINED",     3.0,  1.7,   true,  true}, // 103
    {"Ku", "UNDEFINED",     3.0,  1.7,   true,  true}, // 104
    {"Ns", "UNDEFINED",     3.0,  1.7,   true,  true}, // 105
}};
// clang-format on

template <typename T, typename Field>
constexpr std::array<T, AtomTypesCount> Column(Field field) {
    std::array<T, AtomTypesCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kElements[i].*field;
    return out;
}

}  // namespace

constexpr std::array<std::string_view, AtomTypesCount> atomstypenames =
    Column<std::string_view>(&TElementRow::symbol);
constexpr std::array<std::string_view, AtomTypesCount> GamessAtomsNames =
    Column<std::string_view>(&TElementRow::gamessname);
constexpr std::array<double, AtomTypesCount> VanRadii = Column<double>(&TElementRow::vanradius);
constexpr std::array<double, AtomTypesCount> MoldenCovAtomRadii = Column<double>(&TElementRow::covradius);
constexpr std::array<bool, AtomTypesCount> AtomIsMetal = Column<bool>(&TElementRow::metal);
constexpr std::array<bool, AtomTypesCount> AtomIsTransMetal = Column<bool>(&TElementRow::transmetal);

constexpr std::array<std::string_view, 15> exotatomnames{
    "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Uun", "Uuu", "Uub", "Uut", "Uuq", "Uup", "Uuh", "Uus", "Uuo"};

constexpr std::array<std::string_view, BondTypesCount> bondstypenames{"Single", "Aromatic", "Double",
                                                                    "Triple", "H-bond"};
constexpr std::array<std::int32_t, BondTypesCount> BondTypesOrder{3, 2, 1, 0, 4};

// ---------------------------------------------------------------------------------------
// Tables derived at start-up

namespace {

// Atomic numbers of the elements the rules below name.
namespace el {
enum : int {
    X = 0, H = 1, He = 2, Li = 3, Be = 4, B = 5, C = 6, N = 7, O = 8, F = 9, Ne = 10, Na = 11,
    Mg = 12, Al = 13, P = 15, S = 16, Cl = 17, Ar = 18, K = 19, Ca = 20, Sc = 21, Ga = 31,
    As = 33, Se = 34, Br = 35, Kr = 36, Rb = 37, Sr = 38, Y = 39, In = 49, Sb = 51, Te = 52,
    I = 53, Xe = 54, Cs = 55, Ba = 56, La = 57, Yb = 70, Lu = 71, Tl = 81, Bi = 83, Po = 84,
    At = 85, Rn = 86, Fr = 87, Ra = 88, Ac = 89, No = 102, Lr = 103, Ku = 104, Ns = 105
};
}  // namespace el

using TIntTable = std::array<std::int32_t, AtomTypesCount>;

// table[first..last] := value, value + 1, ...
constexpr void FillRun(TIntTable& table, int first, int last, std::int32_t value) {
    for (int t = first; t <= last; ++t) table[t] = value++;
}

// The s and p block of periods 2..6 (and H, He): the column 1..8 or the electron count,
// which are the same numbers.
constexpr void FillMainGroupRuns(TIntTable& t) {
    FillRun(t, el::Li, el::Ne, 1);
    FillRun(t, el::Na, el::Ar, 1);
    t[el::K] = 1;
    t[el::Ca] = 2;
    FillRun(t, el::Ga, el::Kr, 3);
    t[el::Rb] = 1;
    t[el::Sr] = 2;
    FillRun(t, el::In, el::Xe, 3);
    t[el::Cs] = 1;
    t[el::Ba] = 2;
    FillRun(t, el::Tl, el::Rn, 3);
    t[el::Fr] = 1;
    t[el::Ra] = 2;
}

constexpr TIntTable ComputeGroups() {
    TIntTable g{};
    for (auto& v : g) v = 2;
    g[el::X] = 8;
    g[el::H] = 5;
    g[el::He] = 8;
    FillMainGroupRuns(g);
    return g;
}

// Column by column (1..8), each column from type 105 down to 0.
constexpr std::array<TAtomType, AtomTypesCount> ComputeOrder(const TIntTable& groups) {
    std::array<TAtomType, AtomTypesCount> order{};
    std::array<bool, AtomTypesCount> placed{};
    int n = 0;
    for (int column = 1; column <= 8; ++column)
        for (int t = MaxAtomType; t >= 0; --t)
            if (groups[t] == column) {
                order[n++] = static_cast<TAtomType>(t);
                placed[t] = true;
            }
    // A column outside 1..8 would leave types out; they go last so the order stays complete.
    for (int t = MaxAtomType; t >= 0; --t)
        if (!placed[t]) order[n++] = static_cast<TAtomType>(t);
    return order;
}

constexpr std::array<TAtomTypeValenceData, AtomTypesCount> ComputeValences() {
    TIntTable elpar{};  // every type not named below: 0
    elpar[el::H] = 1;
    elpar[el::He] = 2;
    FillMainGroupRuns(elpar);
    elpar[el::Ac] = 3;

    std::array<TAtomTypeValenceData, AtomTypesCount> v{};
    for (int t = 0; t < AtomTypesCount; ++t) {
        v[t].MaxElParValence = elpar[t];
        v[t].MaxValence = elpar[t];
        v[t].IsMetal = kElements[t].metal;
        v[t].IsTransMetal = kElements[t].transmetal;
    }
    v[el::N].MaxValence = 3;
    v[el::O].MaxValence = 2;
    v[el::F].MaxValence = 1;

    for (auto& d : v) d.GoodValence = d.IsMetal ? 2 : d.MaxValence;
    // The lower valences of the p block, rows 2..6.
    constexpr int lowervalences[][3] = {{el::N, el::O, el::F},   {el::P, el::S, el::Cl},
                                        {el::As, el::Se, el::Br}, {el::Sb, el::Te, el::I},
                                        {el::Bi, el::Po, el::At}};
    for (const auto& row : lowervalences) {
        v[row[0]].GoodValence = 3;
        v[row[1]].GoodValence = 2;
        v[row[2]].GoodValence = 1;
    }
    return v;
}

constexpr std::array<TMendeleevTableItem, AtomTypesCount> ComputeMendeleevTable() {
    TIntTable g{};  // X, La..Yb and Ac..No stay 0
    g[el::H] = 1;
    g[el::He] = 18;
    g[el::Li] = 1;
    g[el::Be] = 2;
    FillRun(g, el::B, el::Ne, 13);
    g[el::Na] = 1;
    g[el::Mg] = 2;
    FillRun(g, el::Al, el::Ar, 13);
    g[el::K] = 1;
    g[el::Ca] = 2;
    FillRun(g, el::Sc, el::Kr, 3);
    g[el::Rb] = 1;
    g[el::Sr] = 2;
    FillRun(g, el::Y, el::Xe, 3);
    g[el::Cs] = 1;
    g[el::Ba] = 2;
    FillRun(g, el::Lu, el::Rn, 3);
    g[el::Fr] = 1;
    g[el::Ra] = 2;
    FillRun(g, el::Lr, el::Ns, 3);

    std::array<TMendeleevTableItem, AtomTypesCount> m{};
    for (int t = 0; t < AtomTypesCount; ++t) m[t].IupacGroup = g[t];
    return m;
}

constexpr TPossibleAtomValencesData ComputeStandardValenceRanges() {
    TPossibleAtomValencesData d{};
    for (int t = 1; t < AtomTypesCount; ++t) d.FAtoms[t] = {0, 1, 1};
    d.FAtoms[el::Be].MaxValence = 2;
    d.FAtoms[el::B].MaxValence = 3;
    d.FAtoms[el::C].MaxValence = 4;
    d.FAtoms[el::N].MaxValence = 3;
    d.FAtoms[el::O].MaxValence = 2;
    return d;
}

}  // namespace

// Constant-initialised with their start-up content: ready before any global constructor.
constinit std::array<std::int32_t, AtomTypesCount> AtomsGroupsData = ComputeGroups();
constinit std::array<TAtomTypeValenceData, AtomTypesCount> AtomTypesData = ComputeValences();
constinit std::array<TAtomType, AtomTypesCount> AtomTypesOrder = ComputeOrder(ComputeGroups());
constinit std::array<TMendeleevTableItem, AtomTypesCount> MendeleevTableData = ComputeMendeleevTable();
constinit TPossibleAtomValencesData PossibleAtomValencesData = ComputeStandardValenceRanges();
constinit TMassSpecFragsEnumeratorOptions MassSpecFragsEnumeratorOptions{};

constinit std::vector<std::string> IsotopesDataSourceText;
constinit std::vector<std::string> VanRadiiSourceText;
constinit std::string VanRadiiSourceFile;
constinit std::array<std::int32_t, AtomTypesCount> atomstypecount{};

void SetGroups() { AtomsGroupsData = ComputeGroups(); }
void SetValences() { AtomTypesData = ComputeValences(); }
void SetPriors() { AtomTypesOrder = ComputeOrder(AtomsGroupsData); }
void SetVanRadii() {}
void InitMendeleevTable() { MendeleevTableData = ComputeMendeleevTable(); }

TPossibleAtomValencesData TPossibleAtomValencesData::Standard() { return ComputeStandardValenceRanges(); }
void TPossibleAtomValencesData::SetStandard() { *this = ComputeStandardValenceRanges(); }

}  // namespace qm
