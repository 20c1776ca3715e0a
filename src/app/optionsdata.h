#pragma once
// The program options: one object (Options) that every part of the program reads, the
// file options.bin that keeps them between runs, and the name tables of the coordinate
// text formats, the special hints and the special warnings.
//
// options.bin is written whole by whichever dialog changes an option (there is no save
// at exit). It lives in the user folder; Load reads it through the program-file
// resolver (the user's copy, else a shipped default if one ships; none ships: the
// built-in defaults below are the installed defaults).
//
// File layout (little-endian, no padding; B = 125 + 2n; 214 + 2n bytes in all):
//   0     int64   BuildNum (818; read back and ignored)
//   8     bool    FShowBasInterfaceHelp
//   9     8 bool  ShowSpecialHints[0..7]
//   17    1       reserved
//   18    bool    AlwaysDrawFine
//   19    bool    DefaultPerspective
//   20    byte    unusedinteger1
//   21    bool    DrawPlanesForDihedrals
//   22    7 double msangstremsadd, mskameraradsadd, mssceneradsadd, mskamzmult,
//                  msatomsmalladd, HeightRotAngle, HeightMoveRange
//   78    bool    AutoDrawFine
//   79    bool    FreeExt
//   80    24      reserved
//   104   int64   VyKoef (+1 or -1)
//   112   bool    AutoFinishZmatParam
//   113   double  BondOrderThreshold
//   121   string  files.formchk (int32 count n of UTF-16 units, then the units)
//   B     int32   MergeStructuresVisualizationType (0..5)
//   B+4   bool    ShowGamessBonds
//   B+5   int32   DefaultCoordFormat (0..9)
//   B+9   bool    CutCoordsForCifFiles
//   B+10  double  CutCoordsCifTheshold
//   B+18  double  CutCoordsCifBigThreshold
//   B+26  3 bool  ShowSpecialWarnings[0..2]
//   B+29  bool    FShowPrAxesAfterSetting
//   B+30  32      reserved
//   B+62  double  FStlAngsTommCoef
//   B+70  double  FStlTrianglesSizemm
//   B+78  bool    FHideShadowsIfNumberOfAtomsBigger200
//   B+79  10      reserved
// Reserved bytes are written as zeros and skipped on reading; bytes after the layout
// are ignored.
//
// A file that is shorter than the layout or holds an impossible value (VyKoef other
// than +1 or -1, a negative string count or one beyond the bytes left, a coordinate
// format beyond 9, a comparison style beyond 5, a number that is not finite) is
// damaged: Load then sets every stored field to the defaults and warns once. A missing
// file gives the defaults silently (the first start).
//
// Defaults (what a new object holds and what a missing or damaged file gives; an
// installed options.bin would hold the same):
//   FShowBasInterfaceHelp true ....... a new user sees the basic help once and can switch it off
//   ShowSpecialHints all true ........ each hint appears on its occasion until switched off
//   ShowSpecialWarnings all true ..... the three known result problems are always pointed out
//   AlwaysDrawFine false, FreeExt false, AutoFinishZmatParam false, unusedinteger1 0
//                                      (stored, read by nothing)
//   DrawPlanesForDihedrals false ..... a selected dihedral is shown by its value alone
//   msangstremsadd 0.01 Å/ms ......... held move keys shift the view 10 Å (a molecule) per second
//   mskameraradsadd 0.00075 rad/ms ... camera turn keys: middle of the dialog range (43°/s)
//   mssceneradsadd 0.003 rad/ms ...... held rotation keys turn about 170°/s (the middle,
//                                      430°/s, spins too fast to aim)
//   mskamzmult 0.001 /ms ............. held zoom scales by e per second (the middle, 20x per
//                                      second, overshoots)
//   msatomsmalladd 0.002 Å/ms ........ middle of the range: 2 Å/s, 0.24 Å per wheel notch
//   HeightRotAngle 6 ................. a drag across the picture's height turns about 270°
//   HeightMoveRange 20 ............... middle of the range: Shift-drag over the height moves 20 Å
//   AutoDrawFine true ................ the anti-aliased picture follows when motion stops
//   DefaultPerspective true, DefaultCoordFormat 0 ("Standard")
//   VyKoef +1 ........................ y up, the orientation the projection is built for
//   BondOrderThreshold -1111111 ...... no threshold (bonds from GAMESS bond orders are off anyway)
//   files.formchk empty .............. unknown until the user names the utility
//   MergeStructuresVisualizationType 1 "Different colors 1": two compared structures
//                                      are told apart at a glance
//   ShowGamessBonds false ............ bonds are perceived from the geometry, as for every program
//   CutCoordsForCifFiles true, CutCoordsCifTheshold 1e-4, CutCoordsCifBigThreshold 0.3:
//                                      the duplicate atoms of a symmetry expansion go,
//                                      nothing real is cut (the dialog's own fallbacks)
//   FShowPrAxesAfterSetting false .... setting the axes leaves the picture as it is
//   FStlAngsTommCoef 1 mm/Å .......... model coordinates equal the ångström values; slicers scale
//   FStlTrianglesSizemm 0.1 mm ....... a third of a small atom's radius: round spheres, small files
//   FHideShadowsIfNumberOfAtomsBigger200 true: large molecules stay quick to turn
// Run-time fields: FDoNotShowSpecHints false, FProceesHessRemoveRotVibFreqs true,
// FMMCalculatorPrefs (2, 1, true) and FMMCalculatorCalcParams (0, 1), as Load sets them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qm {

class TStream;

// The coordinate text formats of the Coordinates view, 0..9 (names in CoordFormatNames).
using TCoordFormat = std::uint8_t;
inline constexpr int CoordFormatsCount = 10;

inline constexpr int SpecialHintsCount = 8;
inline constexpr int SpecialWarningsCount = 3;

// Captions of the coordinate formats.
extern const std::array<std::string_view, CoordFormatsCount> CoordFormatNames;
// Names of the special hints and warnings as the Preferences dialog lists them.
extern const std::array<std::string_view, SpecialHintsCount> SpecialHintNames;
extern const std::array<std::string_view, SpecialWarningsCount> SpecialWarningsNames;
// The texts of the warning window; warning 0 has none of its own (its caller gives the
// text).
extern const std::array<std::string_view, SpecialWarningsCount> FSpecialWarnings;

// The name of the options file as a program file.
inline constexpr std::string_view OptionsFileName = "options.bin";
// The build number written at the head of options.bin.
inline constexpr std::int64_t OptionsBuildNum = 818;
// BondOrderThreshold when no threshold is set.
inline constexpr double NoBondOrderThreshold = -1111111.0;
// Size of the file with an empty formchk path.
inline constexpr std::int64_t OptionsFileFixedSize = 214;

// Settings of the xtb computations (not stored).
struct TMMCalculatorPrefs {
    std::int32_t gfnNum = 2;            // 1 = GFN-1, 2 = GFN-2
    std::int32_t MMOptConvergence = 1;  // 0 loose, 1 standard, 2 tight
    bool CheckElMultPossible = true;    // electron count and multiplicity must go together
};

// Charge and multiplicity of the xtb computations (not stored).
struct TMMCalculatorCalcParams {
    std::int32_t Charge = 0;
    std::int32_t Multiplicity = 1;
};

// Paths of external utilities.
struct TOptionsFiles {
    std::string formchk;  // full path of Gaussian's formchk utility (UTF-8)
};

namespace detail {
template <std::size_t N>
constexpr std::array<bool, N> AllOn() {
    std::array<bool, N> a{};
    for (bool& b : a) b = true;
    return a;
}
}  // namespace detail

// Every field starts at the default listed at the top of this header.
class TOptionsData {
public:

    std::int64_t BuildNum = OptionsBuildNum;
    bool FShowBasInterfaceHelp = true;
    std::array<bool, SpecialHintsCount> ShowSpecialHints = detail::AllOn<SpecialHintsCount>();
    // Set by the xtb computations while they run: no special hint is shown.
    bool FDoNotShowSpecHints = false;
    std::array<bool, SpecialWarningsCount> ShowSpecialWarnings = detail::AllOn<SpecialWarningsCount>();
    bool AlwaysDrawFine = false;
    std::uint8_t unusedinteger1 = 0;
    bool DrawPlanesForDihedrals = false;
    double msangstremsadd = 0.01;
    double mskameraradsadd = 0.00075;
    double mssceneradsadd = 0.003;
    double mskamzmult = 0.001;
    double msatomsmalladd = 0.002;
    double HeightRotAngle = 6.0;
    double HeightMoveRange = 20.0;
    bool AutoDrawFine = true;
    bool FreeExt = false;
    bool DefaultPerspective = true;
    TCoordFormat DefaultCoordFormat = 0;
    // +1 or -1: the sign of the view's vertical axis.
    std::int64_t VyKoef = 1;
    bool AutoFinishZmatParam = false;
    double BondOrderThreshold = NoBondOrderThreshold;
    TOptionsFiles files;
    // 0 "No difference", 1 "Different colors 1", 2 "Different colors 2",
    // 3 "Transparency", 4 "Grid on atoms", 5 "Numbers".
    std::int32_t MergeStructuresVisualizationType = 1;
    bool ShowGamessBonds = false;
    bool CutCoordsForCifFiles = true;
    double CutCoordsCifTheshold = 1e-4;      // ångström
    double CutCoordsCifBigThreshold = 0.3;   // ångström
    TMMCalculatorPrefs FMMCalculatorPrefs;
    TMMCalculatorCalcParams FMMCalculatorCalcParams;
    bool FProceesHessRemoveRotVibFreqs = true;
    bool FShowPrAxesAfterSetting = false;
    double FStlAngsTommCoef = 1.0;     // millimetres per ångström
    double FStlTrianglesSizemm = 0.1;  // millimetres
    bool FHideShadowsIfNumberOfAtomsBigger200 = true;

    // Every stored field back to its default (the run-time fields are left alone).
    void SetStoredDefaults();

    // Reads options.bin through the resolver (see LoadFromFile). True when the
    // options came from the file.
    bool Load();
    // Reads the file over the stored fields; BuildNum keeps its value. A missing file
    // leaves the defaults; a damaged or unreadable one sets the defaults and shows one
    // warning. Either way the xtb records become (2, 1, true) and (0, 1) afterwards.
    // True when the options came from the file.
    bool LoadFromFile(const std::filesystem::path& filename);
    // Writes options.bin into the user folder (see SaveToFile).
    void Save() const;
    // Writes the whole file through a temporary file and a rename. Raises EFCreateError
    // ("Cannot create file "NAME". REASON") when it cannot be written; the object keeps
    // its values.
    void SaveToFile(const std::filesystem::path& filename) const;

    // The stream forms of the layout. Reading raises EReadError for a damaged or short
    // file and then leaves the object unchanged.
    void WriteToStream(TStream& stream) const;
    void ReadFromStream(TStream& stream);

    // False while FDoNotShowSpecHints is set or for a number outside 0..7, else
    // ShowSpecialHints[hintnum].
    bool GetCurShowSpecialHints(int hintnum) const;
    // The STL triangle size in ångström: FStlTrianglesSizemm / FStlAngsTommCoef.
    double GetStlTrianglesSizeAngs() const;
};

// The program's options.
extern TOptionsData Options;

// Hands the options the renderer keeps copies of to it: VyKoef (its sign) into
// optionsvycoef, DrawPlanesForDihedrals into OptionsDrawPlanesForDihedrals, and installs
// the scheme unit's question whether shadows are hidden for more than 200 atoms. The
// main window calls it after every Load and every change in the Preferences dialog.
void ApplyOptionsToRenderer();

}  // namespace qm
