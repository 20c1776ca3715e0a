#pragma once
// Display schemes: every parameter of how the molecule is drawn (lights, shadows,
// background, the style of each element and bond type, fog, edges, isosurfaces,
// captions, shown parameters, vectors, symmetry planes and automatic labels), the
// binary scheme file that holds one scheme, the list of loaded schemes with the
// current one (info), and the list file Schemes3/schemdat.txt that names them.
//
// Scheme file: little-endian, no padding between items; raw records (surfaces,
// lights, isosurface and vector styles) keep their in-memory layout with padding
// bytes, which are written as zeros and ignored when read. Every count read from a
// file is checked against the bytes left; a damaged or short file raises
// EReadError and leaves the scheme as it was.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QStringList>

#include "foundation/MyStreams_u.h"
#include "foundation/arrays.h"
#include "foundation/geometry.h"
#include "molecule/BasicMolDecl_u_styles.h"
#include "molecule/shownvecttypes.h"
#include "render/declarationsforbitmap.h"

namespace qm {

// Build number written at the head of the scheme files this program saves.
inline constexpr std::int64_t SchemeFileBuildNum = 818;

// Number of element styles (atomic numbers 0..105) and bond-type styles of a scheme.
inline constexpr int SchemeAtomTypesCount = 106;
inline constexpr int SchemeBondTypesCount = 5;

// Kinds of shown vectors: TVectType and VectTypesCount (molecule/shownvecttypes.h).

// The display name of a vector kind; any other value leaves result unchanged.
void VectTypeName(int kind, std::string& result);

// The style of one kind of vector.
struct TVectorStyle {
    double Length = 0;
    bool LengthRelToMolSize = false;  // Length is a fraction of the molecule size
    double Thickness = 0;
    bool ThicknessRelToMolSize = false;
    double RelPointerThickness = 0;  // arrow-head width relative to the shaft
    double RelPointerLength = 0;     // arrow-head length relative to the shaft width
    tSurface surf;
    bool BothSided = false;  // arrow heads at both ends

    bool operator==(const TVectorStyle&) const = default;
};

// Isosurface style: drawing kind, the surfaces of the two lobes, a five-colour map.
struct TIsoStyle {
    TIsoStyleType Style = TIsoStyleType::istriangles;
    tSurface Surf1;
    tSurface surf2;
    std::array<tSurface, 5> mapsurfaces{};
    IntColor Color1 = 0;
    IntColor Color2 = 0;
    bool Transp = false;

    bool operator==(const TIsoStyle&) const = default;
};

// Style of cavity surfaces (derived from the isosurface style on load).
struct TCavityStyle {
    TIsoStyleType Style = TIsoStyleType::ispoints;
    tSurface Surf;
    IntColor Col = 0;
    bool Transp = false;
};

// Style of solvent-model spheres (derived from the isosurface style on load).
struct TPcmSpheresStyle {
    tSurface surf;
};

// The style part of a caption: what a new atom or bond caption looks like.
struct TCaptionStyleRec {
    TFont ffont;
    TPen flinepen;
    tSurface fsurf;
    bool fwithlineto = true;
    bool fOnAtom = true;
    bool fstyle3d = false;
    double fSizeKoef = 0.6;
    bool fpropsize = true;
    bool FSmallDigits = false;
    bool FFilledBackground = false;

    TCaptionStyleRec();
    bool operator==(const TCaptionStyleRec&) const = default;
    // Stream form: font, line pen, raw surface (112), three flags, size factor, three
    // flags.
    void WriteStyleToStream(TStream& stream) const;
    void ReadStyleFromStream(TStream& stream);
};

class TScheme {
public:
    std::string name;            // shown in the scheme list; not stored in the file
    std::string sourcefilename;  // the scheme's file (native path)
    std::int32_t OldQLBuildNum = 0;
    bool enablelighting = false;
    bool drawshadows = false;
    IntColor backcolor = 0;
    std::array<TAtomTypeInfo, SchemeAtomTypesCount> atomsinfo{};
    std::array<TBondTypeInfo, SchemeBondTypesCount> bondsinfo{};
    TVect lightvect{};
    TVect secondlightvect{};
    TLightData mainlight{};
    TLightData secondlight{};
    std::int32_t FogKoef = 0;
    double AtomsEdgesWidth = 0;
    bool drawsecondlight = false;
    bool GridOnAtoms = false;
    bool RotateGrid = false;
    bool DrawAtomsEdges = false;
    bool Monochrome = false;
    bool fixededgewidth = false;
    TIsoStyle isostyle;
    TCavityStyle CavityStyle;
    TPcmSpheresStyle PCMSpheresStyle;
    TCaptionStyleRec captionstyle;
    TVariesStyle StructParamsStyle;  // points at the scheme's own font and pens
    TVariesStyle IntParamsStyle;     // the same; not stored in the file
    std::array<TVectorStyle, VectTypesCount> VectsStyle{};
    TFont AxesLabelsFont;
    bool AxesLabelDraggable = false;
    fColor SymPlaneColor{};
    bool SymPlaneTransp = false;
    double SymPlaneSize = 0;
    double AtomPropLabelsSizeCoef = 0;
    bool AutoLabelsOnAtoms = false;
    bool AddHydrogensToLabels = false;
    TIntArray AddAtomToLabelsTypes;
    bool AddHydrogensToCarbonsOnly = false;
    bool HideCertainCaptionsOnAtoms = false;
    QStringList CertainCaptionsOnAtomsToHide;
    bool HideCertainFragments = false;
    QStringList CertainFrasgmentsToHide;
    bool SelectAtomsWithBorder = false;
    bool FAddThicknessToCrystVect = false;  // not stored in the file

    TScheme();
    TScheme(const TScheme&) = delete;
    TScheme& operator=(const TScheme&) = delete;

    // Copies every stored field and the name (not sourcefilename); the derived
    // styles, IntParamsStyle and FAddThicknessToCrystVect stay.
    void Assign(const TScheme& other);
    void AssignWithSourceFileName(const TScheme& other);

    // Reads the scheme file; sets sourcefilename. Raises EFOpenError when the file
    // can't be read and EReadError when it is damaged or short; the scheme is then
    // unchanged.
    void LoadFromFile(const std::filesystem::path& filename);
    // Writes the scheme to sourcefilename (whole file, atomically) with buildnum at
    // its head. Raises EFCreateError when the file can't be written.
    void SaveToFile(std::int64_t buildnum) const;
    // The same two forms on a stream.
    void ReadFromStream(TStream& stream);
    void WriteToStream(TStream& stream, std::int64_t buildnum) const;

    double GetVectFinalLengthCoef(int kind, double curmolsize) const;
    double GetVectFinalWidth(int kind, double curmolsize) const;
    bool Is2dStyle() const { return AutoLabelsOnAtoms; }
    // A new fully random surface for every element and bond type.
    void SetRandomColors();

    // The scheme's own font and pens of the two parameter styles.
    TFont StructParamsFont, IntParamsFont;
    TPen StructParamsPen, StructParamsArcPen, IntParamsPen, IntParamsArcPen;

private:
    void ReadItems(TStream& stream);
};

inline constexpr int MaxSchemesCount = 51;

struct TSchemesData {
    bool MixedSchemesMode = false;
    bool SchemesStructChanged = false;
    bool SchemesChanged = false;
    bool SchemeNumChanged = false;
    // The loaded schemes, owned; entries from SchemesCount on are empty.
    std::array<std::unique_ptr<TScheme>, MaxSchemesCount> schemes{};
    std::int32_t SchemesCount = 0;
    std::int32_t curscheme = 0;
    std::int32_t mainscheme = 0;
    // The scheme the picture is drawn with (ApplyCurScheme); -1 before the first
    // application and when the next one must apply whatever the index.
    std::int32_t appliedscheme = -1;

    // Makes scheme n current: info, the frame's scheme record and the sphere caches
    // follow it. An index outside the loaded schemes is ignored.
    void SetCurScheme(int n);
};

// Answers whether shadows are drawn.
struct TInfoData {
    bool GetDrawShadows() const;
};

extern TSchemesData SchemesData;
// The current scheme; never null (a built-in default until a scheme is made current).
extern TScheme* info;
extern TInfoData infodata;

// What the scheme unit asks of the program: the shadow option and the atom count of
// the current molecule, and what must follow a change of scheme (sphere caches).
struct TSchemeHooks {
    bool (*HideShadowsIfManyAtoms)() = nullptr;  // FHideShadowsIfNumberOfAtomsBigger200
    std::int32_t (*AtomsCount)() = nullptr;
    void (*AllSchemeChanged)() = nullptr;
};
extern TSchemeHooks SchemeHooks;

// The built-in default scheme (used while no scheme file could be read).
TScheme& DefaultScheme();
// Copies the lighting fields of the scheme into the frame's scheme record.
void SyncSceneScheme(const TScheme& scheme);

// ---------------------------------------------------------------------------------
// The list file Schemes3/schemdat.txt

// Name of the list file and of the schemes folder, as program files.
inline constexpr std::string_view SchemesListFileName = "Schemes3\\schemdat.txt";
inline constexpr std::string_view SchemesFolderName = "Schemes3";

// The text between the first and the last double quote of a list line (empty with
// one quote; without quotes, the line less its first and last characters).
std::string GetNameStr(std::string_view line);
// The scheme file name of a list line (name and extension; the trailing mark of the
// current line is not part of it).
std::string GetFileNameStr(std::string_view line);

// Reads one list line: appends its scheme when the line is usable and the scheme file
// (found in folder) loads. Returns true when a scheme was appended.
bool ReadSchemeFromString(std::string_view line, const std::filesystem::path& folder);
// Reads the list text: every line, in order; the scheme of the first line whose last
// word is "*" becomes current (else the first). Returns the schemes read.
int ReadSchemesFromText(std::string_view text, const std::filesystem::path& folder);
// Start-up: reads the list file of the program (user copy first, else shipped) and
// its schemes, and makes the marked scheme current. When no scheme can be read the
// list holds the built-in default and one warning is shown.
void ReadSchemes();
// The list text: one line per scheme, "*" on the current one, CR LF line ends.
std::string GetSchemesListText();
// Writes the list file into the user's schemes folder. False on failure.
bool SaveSchemesData(std::string* error = nullptr);
// Writes the file of scheme n into the user's schemes folder (under the name of its
// current file) and points its sourcefilename there; raises EFCreateError on failure.
void SaveScheme(int n, std::int64_t buildnum = SchemeFileBuildNum);
// Writes the list file and then every scheme's file; false (with *error) on failure.
bool SaveAllSchemes(std::int64_t buildnum = SchemeFileBuildNum, std::string* error = nullptr);
// Whether a listed scheme uses this file path (case-insensitive comparison).
bool FileNameIsInSchemes(const std::string& filename);
// Full path of a new scheme file for a scheme name in folder: lower-case letters and
// digits of the name, ".bin", numbered until neither a file nor a listed scheme
// uses it.
std::string GetSchemeFileByName(std::string_view name, const std::filesystem::path& folder);
// Appends a scheme (taking ownership); false when the list is full.
bool AddScheme(std::unique_ptr<TScheme> scheme);
// Frees every scheme and sets the count to 0 (info falls back to the default).
void RemoveAllSchemes();

}  // namespace qm
