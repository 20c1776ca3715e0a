// Display scheme: defaults, copying, the binary scheme file and the current scheme.
#include "render/SchemeProps_u.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "platform/program_files.h"
#include "render/drawmol.h"

namespace qm {

TSchemesData SchemesData;
TInfoData infodata;
TSchemeHooks SchemeHooks;

TScheme& DefaultScheme() {
    static TScheme scheme;
    static const bool filled = [](TScheme& s) {
        // A plain ball-and-stick look: white background, grey atoms of covalent size
        // and grey single cylinders, so that a program without scheme files still
        // draws something sensible.
        s.name = "Default";
        s.enablelighting = true;
        s.drawshadows = false;
        s.backcolor = 0x00FFFFFF;
        for (auto& a : s.atomsinfo) {
            a.Surf = SurfaceFromColor(0x00909090, true);
            a.Radius = 0.3;
        }
        s.atomsinfo[1].Surf = SurfaceFromColor(0x00FFFFFF, true);
        s.atomsinfo[1].Radius = 0.2;
        for (int b = 0; b < SchemeBondTypesCount; ++b) {
            auto& t = s.bondsinfo[b];
            t.Style = normalcylinder;
            t.Radius = 0.1;
            t.surf = SurfaceFromColor(0x00A0A0A0, true);
            t.Number = 1;
            t.KInterColor = 0.1;
        }
        s.bondsinfo[4].Style = fragmented;
        s.bondsinfo[4].Radius = 0.04;
        const TSceneScheme frame;
        s.lightvect = frame.lightvect;
        s.secondlightvect = frame.secondlightvect;
        s.mainlight = frame.mainlight;
        s.secondlight = frame.secondlight;
        s.AtomsEdgesWidth = 1.0;
        s.drawsecondlight = true;
        return true;
    }(scheme);
    (void)filled;
    return scheme;
}

TScheme* info = &DefaultScheme();

void VectTypeName(int kind, std::string& result) {
    static constexpr std::array<std::string_view, VectTypesCount> names = {
        "Vibrational displacements", "Forces (energy gradient)", "Dipole moment", "Axes",
        "Symmetry axes", "Crystal lattice vectors", "Crystal cell", "Custom vectors"};
    if (kind >= 0 && kind < VectTypesCount) result = std::string(names[static_cast<std::size_t>(kind)]);
}

// ---------------------------------------------------------------------------------
// Raw records

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutDouble(std::uint8_t* p, double v) {
    const auto u = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
}
double GetDouble(const std::uint8_t* p) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return std::bit_cast<double>(u);
}
void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    return u;
}
void PutColor(std::uint8_t* p, const fColor& c) {
    PutDouble(p, c.red);
    PutDouble(p + 8, c.green);
    PutDouble(p + 16, c.blue);
}
fColor GetColor(const std::uint8_t* p) { return {GetDouble(p), GetDouble(p + 8), GetDouble(p + 16)}; }

constexpr std::size_t kSurfaceBytes = 112;
constexpr std::size_t kLightBytes = 48;
constexpr std::size_t kIsoStyleBytes = 808;
constexpr std::size_t kVectorStyleBytes = 168;

void PutSurface(std::uint8_t* p, const tSurface& s) {
    PutColor(p, s.ambient);
    PutColor(p + 24, s.diffuse);
    PutColor(p + 48, s.specular);
    PutDouble(p + 72, s.shininess);
    p[80] = s.transparent ? 1 : 0;
    PutColor(p + 88, s.transp);
}
tSurface GetSurface(const std::uint8_t* p) {
    tSurface s;
    s.ambient = GetColor(p);
    s.diffuse = GetColor(p + 24);
    s.specular = GetColor(p + 48);
    s.shininess = GetDouble(p + 72);
    s.transparent = p[80] != 0;
    s.transp = GetColor(p + 88);
    return s;
}

// Reads exactly n bytes or raises EReadError.
Bytes ReadRaw(TStream& stream, std::size_t n) {
    if (stream.BytesLeft() < static_cast<std::int64_t>(n)) throw EReadError("Scheme file is damaged");
    Bytes b(n);
    stream.ReadBuffer(b.data(), n);
    return b;
}

void WriteSurface(TStream& stream, const tSurface& s) {
    std::array<std::uint8_t, kSurfaceBytes> b{};
    PutSurface(b.data(), s);
    stream.WriteBuffer(b.data(), b.size());
}
tSurface ReadSurface(TStream& stream) { return GetSurface(ReadRaw(stream, kSurfaceBytes).data()); }

void WriteLight(TStream& stream, const TLightData& l) {
    std::array<std::uint8_t, kLightBytes> b{};
    PutColor(b.data(), l.color);
    PutDouble(b.data() + 24, l.ambint);
    PutDouble(b.data() + 32, l.diffint);
    PutDouble(b.data() + 40, l.specint);
    stream.WriteBuffer(b.data(), b.size());
}
TLightData ReadLight(TStream& stream) {
    const Bytes b = ReadRaw(stream, kLightBytes);
    return {GetColor(b.data()), GetDouble(b.data() + 24), GetDouble(b.data() + 32), GetDouble(b.data() + 40)};
}

void WriteIsoStyle(TStream& stream, const TIsoStyle& s) {
    std::array<std::uint8_t, kIsoStyleBytes> b{};
    b[0] = static_cast<std::uint8_t>(s.Style);
    PutSurface(b.data() + 8, s.Surf1);
    PutSurface(b.data() + 120, s.surf2);
    for (std::size_t k = 0; k < s.mapsurfaces.size(); ++k) PutSurface(b.data() + 232 + 112 * k, s.mapsurfaces[k]);
    PutU32(b.data() + 792, s.Color1);
    PutU32(b.data() + 796, s.Color2);
    b[800] = s.Transp ? 1 : 0;
    stream.WriteBuffer(b.data(), b.size());
}
TIsoStyle ReadIsoStyle(TStream& stream) {
    const Bytes b = ReadRaw(stream, kIsoStyleBytes);
    TIsoStyle s;
    s.Style = static_cast<TIsoStyleType>(b[0]);
    s.Surf1 = GetSurface(b.data() + 8);
    s.surf2 = GetSurface(b.data() + 120);
    for (std::size_t k = 0; k < s.mapsurfaces.size(); ++k) s.mapsurfaces[k] = GetSurface(b.data() + 232 + 112 * k);
    s.Color1 = GetU32(b.data() + 792);
    s.Color2 = GetU32(b.data() + 796);
    s.Transp = b[800] != 0;
    return s;
}

void WriteVectorStyle(TStream& stream, const TVectorStyle& s) {
    std::array<std::uint8_t, kVectorStyleBytes> b{};
    PutDouble(b.data(), s.Length);
    b[8] = s.LengthRelToMolSize ? 1 : 0;
    PutDouble(b.data() + 16, s.Thickness);
    b[24] = s.ThicknessRelToMolSize ? 1 : 0;
    PutDouble(b.data() + 32, s.RelPointerThickness);
    PutDouble(b.data() + 40, s.RelPointerLength);
    PutSurface(b.data() + 48, s.surf);
    b[160] = s.BothSided ? 1 : 0;
    stream.WriteBuffer(b.data(), b.size());
}
TVectorStyle ReadVectorStyle(TStream& stream) {
    const Bytes b = ReadRaw(stream, kVectorStyleBytes);
    TVectorStyle s;
    s.Length = GetDouble(b.data());
    s.LengthRelToMolSize = b[8] != 0;
    s.Thickness = GetDouble(b.data() + 16);
    s.ThicknessRelToMolSize = b[24] != 0;
    s.RelPointerThickness = GetDouble(b.data() + 32);
    s.RelPointerLength = GetDouble(b.data() + 40);
    s.surf = GetSurface(b.data() + 48);
    s.BothSided = b[160] != 0;
    return s;
}

// A 64-bit item that must fit the range lo..hi; anything else marks a damaged file.
std::int64_t ReadRanged(TStream& stream, std::int64_t lo, std::int64_t hi) {
    const std::int64_t v = stream.hfReadInt64();
    if (v < lo || v > hi) throw EReadError("Scheme file is damaged");
    return v;
}

TVect ReadVect(TStream& stream) {
    TVect v;
    v.x = stream.hfReadDouble();
    v.y = stream.hfReadDouble();
    v.z = stream.hfReadDouble();
    return v;
}
void WriteVect(TStream& stream, const TVect& v) {
    stream.hfWriteDouble(v.x);
    stream.hfWriteDouble(v.y);
    stream.hfWriteDouble(v.z);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Caption style

TCaptionStyleRec::TCaptionStyleRec() : fsurf(BlueSurface()) {
    ffont.Color = clBlack;
    ffont.Name = QStringLiteral("Courier new");
    ffont.SetSize(12);
    ffont.Style = fsBold;
}

void TCaptionStyleRec::WriteStyleToStream(TStream& stream) const {
    stream.hfWriteFont(ffont);
    stream.hfWritePen(flinepen);
    WriteSurface(stream, fsurf);
    stream.hfWriteBoolean(fwithlineto);
    stream.hfWriteBoolean(fOnAtom);
    stream.hfWriteBoolean(fstyle3d);
    stream.hfWriteDouble(fSizeKoef);
    stream.hfWriteBoolean(fpropsize);
    stream.hfWriteBoolean(FSmallDigits);
    stream.hfWriteBoolean(FFilledBackground);
}

void TCaptionStyleRec::ReadStyleFromStream(TStream& stream) {
    TCaptionStyleRec r = *this;
    stream.hfReadFont(r.ffont);
    stream.hfReadPen(r.flinepen);
    r.fsurf = ReadSurface(stream);
    r.fwithlineto = stream.hfReadBoolean();
    r.fOnAtom = stream.hfReadBoolean();
    r.fstyle3d = stream.hfReadBoolean();
    r.fSizeKoef = stream.hfReadDouble();
    r.fpropsize = stream.hfReadBoolean();
    r.FSmallDigits = stream.hfReadBoolean();
    r.FFilledBackground = stream.hfReadBoolean();
    *this = std::move(r);
}

// ---------------------------------------------------------------------------------
// TScheme

TScheme::TScheme() {
    isostyle.Style = TIsoStyleType::istriangles;
    isostyle.Surf1 = SurfaceFromColor(0x00E66450, true);  // red 230, green 100, blue 80
    isostyle.surf2 = SurfaceFromColor(InvertIntColor(0x00E66450), true);
    const std::array<IntColor, 5> map = {0x00FF0000, 0x00E6E600, 0x0000FF00, 0x0000C8C8, 0x000000FF};
    for (std::size_t k = 0; k < map.size(); ++k) isostyle.mapsurfaces[k] = SurfaceFromColor(map[k], true);
    isostyle.Color1 = 7869540;
    isostyle.Color2 = InvertIntColor(isostyle.Color1);
    isostyle.Transp = false;

    StructParamsStyle = {&StructParamsFont, &StructParamsPen, &StructParamsArcPen, 3, 2};
    IntParamsStyle = {&IntParamsFont, &IntParamsPen, &IntParamsArcPen, 3, 2};
    StructParamsFont.SetSize(12);
    StructParamsPen.Color = 9868950;
    StructParamsPen.Style = TPenStyle::psDot;
    StructParamsArcPen.Color = 9868950;
    StructParamsArcPen.Width = 2;
    IntParamsFont.SetSize(12);
    IntParamsPen.Color = 8026746;
    IntParamsPen.Width = 3;
    IntParamsArcPen.Color = clBlack;
    IntParamsArcPen.Width = 3;

    auto vect = [this](TVectType kind, double len, bool rellen, double thick, bool relthick, bool both,
                       const tSurface& surf) {
        TVectorStyle& v = VectsStyle[kind];
        v.Length = len;
        v.LengthRelToMolSize = rellen;
        v.Thickness = thick;
        v.ThicknessRelToMolSize = relthick;
        v.RelPointerThickness = 2.5;
        v.RelPointerLength = 4.0;
        v.surf = surf;
        v.BothSided = both;
    };
    vect(vtDispl, 1.4, false, 0.02, false, true, VectsBlueSurface());
    vect(vtForce, 0.9, false, 0.0151, false, false, VectsBlueSurface());
    tSurface dipole = VectsBlueSurface();
    dipole.ambient = {0.1, 0.4, 0.5};
    vect(vtDipole, 0.7, true, 0.07, false, true, dipole);
    vect(vtAxes, 0.2, true, 0.005, true, false, VectsGreenSurface());
    vect(vtSymAxes, 0.9, true, 0.045, false, true, VectsBlueSurface());

    AxesLabelsFont.Style = fsBold;
    AxesLabelsFont.Height = 10;
    SymPlaneColor = {0.8, 1.0, 0.6};
    SymPlaneTransp = true;
    SymPlaneSize = 1.0;
    AtomPropLabelsSizeCoef = 0.22;
}

void TScheme::Assign(const TScheme& other) {
    if (&other == this) return;
    name = other.name;
    OldQLBuildNum = other.OldQLBuildNum;
    enablelighting = other.enablelighting;
    drawshadows = other.drawshadows;
    backcolor = other.backcolor;
    for (std::size_t i = 0; i < atomsinfo.size(); ++i) atomsinfo[i].Assign(other.atomsinfo[i]);
    for (std::size_t i = 0; i < bondsinfo.size(); ++i) bondsinfo[i].Assign(other.bondsinfo[i]);
    lightvect = other.lightvect;
    secondlightvect = other.secondlightvect;
    mainlight = other.mainlight;
    secondlight = other.secondlight;
    FogKoef = other.FogKoef;
    AtomsEdgesWidth = other.AtomsEdgesWidth;
    drawsecondlight = other.drawsecondlight;
    GridOnAtoms = other.GridOnAtoms;
    RotateGrid = other.RotateGrid;
    DrawAtomsEdges = other.DrawAtomsEdges;
    Monochrome = other.Monochrome;
    fixededgewidth = other.fixededgewidth;
    isostyle = other.isostyle;
    captionstyle = other.captionstyle;
    StructParamsFont = other.StructParamsFont;
    StructParamsPen = other.StructParamsPen;
    StructParamsArcPen = other.StructParamsArcPen;
    StructParamsStyle.DigNumLen = other.StructParamsStyle.DigNumLen;
    StructParamsStyle.DigNumAng = other.StructParamsStyle.DigNumAng;
    VectsStyle = other.VectsStyle;
    AxesLabelsFont = other.AxesLabelsFont;
    AxesLabelDraggable = other.AxesLabelDraggable;
    SymPlaneColor = other.SymPlaneColor;
    SymPlaneTransp = other.SymPlaneTransp;
    SymPlaneSize = other.SymPlaneSize;
    AtomPropLabelsSizeCoef = other.AtomPropLabelsSizeCoef;
    AutoLabelsOnAtoms = other.AutoLabelsOnAtoms;
    AddHydrogensToLabels = other.AddHydrogensToLabels;
    AddAtomToLabelsTypes.Assign(other.AddAtomToLabelsTypes);
    AddHydrogensToCarbonsOnly = other.AddHydrogensToCarbonsOnly;
    HideCertainCaptionsOnAtoms = other.HideCertainCaptionsOnAtoms;
    CertainCaptionsOnAtomsToHide = other.CertainCaptionsOnAtomsToHide;
    HideCertainFragments = other.HideCertainFragments;
    CertainFrasgmentsToHide = other.CertainFrasgmentsToHide;
    SelectAtomsWithBorder = other.SelectAtomsWithBorder;
}

void TScheme::AssignWithSourceFileName(const TScheme& other) {
    Assign(other);
    sourcefilename = other.sourcefilename;
}

void TScheme::ReadItems(TStream& stream) {
    const std::int64_t build = stream.hfReadInt64();
    OldQLBuildNum = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(build, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    enablelighting = stream.hfReadBoolean();
    drawshadows = stream.hfReadBoolean();
    backcolor = stream.hfReadLongWord() & 0x00FFFFFFu;

    for (auto& a : atomsinfo) {
        a.Surf = ReadSurface(stream);
        a.Radius = stream.hfReadDouble();
        a.FHideFrame = stream.hfReadBoolean();
    }
    for (auto& b : bondsinfo) {
        b.Style = static_cast<TBondStyle>(ReadRanged(stream, 0, 255));
        b.Radius = stream.hfReadDouble();
        b.surf = ReadSurface(stream);
        b.Number = static_cast<std::int32_t>(
            ReadRanged(stream, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        b.KInterColor = stream.hfReadDouble();
        b.F2dStyle = stream.hfReadBoolean();
        const auto linetype = static_cast<T2dLineType>(ReadRanged(stream, 0, 255));
        if (b.F2dStyle) b.F2dLineType = linetype;
        stream.hfReadPen(b.F2dStick1Pen);
        stream.hfReadPen(b.F2dStick2Pen);
    }

    lightvect = ReadVect(stream);
    secondlightvect = ReadVect(stream);
    mainlight = ReadLight(stream);
    secondlight = ReadLight(stream);
    FogKoef = stream.hfReadInteger();
    AtomsEdgesWidth = stream.hfReadDouble();
    drawsecondlight = stream.hfReadBoolean();
    GridOnAtoms = stream.hfReadBoolean();
    RotateGrid = stream.hfReadBoolean();
    DrawAtomsEdges = stream.hfReadBoolean();
    Monochrome = stream.hfReadBoolean();
    fixededgewidth = stream.hfReadBoolean();
    isostyle = ReadIsoStyle(stream);

    captionstyle.ReadStyleFromStream(stream);
    stream.hfReadFont(StructParamsFont);
    stream.hfReadPen(StructParamsPen);
    stream.hfReadPen(StructParamsArcPen);
    StructParamsStyle.DigNumLen = stream.hfReadInteger();
    StructParamsStyle.DigNumAng = stream.hfReadInteger();
    for (auto& v : VectsStyle) v = ReadVectorStyle(stream);
    stream.hfReadFont(AxesLabelsFont);
    AxesLabelDraggable = stream.hfReadBoolean();
    SymPlaneColor.red = stream.hfReadDouble();
    SymPlaneColor.green = stream.hfReadDouble();
    SymPlaneColor.blue = stream.hfReadDouble();
    SymPlaneTransp = stream.hfReadBoolean();
    SymPlaneSize = stream.hfReadDouble();
    AtomPropLabelsSizeCoef = stream.hfReadDouble();
    AutoLabelsOnAtoms = stream.hfReadBoolean();
    AddHydrogensToLabels = stream.hfReadBoolean();
    AddAtomToLabelsTypes.ReadFromStream(stream);
    AddHydrogensToCarbonsOnly = stream.hfReadBoolean();
    HideCertainCaptionsOnAtoms = stream.hfReadBoolean();
    stream.hfReadStrings(CertainCaptionsOnAtomsToHide);
    HideCertainFragments = stream.hfReadBoolean();
    stream.hfReadStrings(CertainFrasgmentsToHide);
    SelectAtomsWithBorder = stream.hfReadBoolean();
}

void TScheme::ReadFromStream(TStream& stream) {
    // Read into a copy so that a damaged file leaves this scheme as it was.
    auto tmp = std::make_unique<TScheme>();
    tmp->Assign(*this);
    tmp->ReadItems(stream);
    Assign(*tmp);
    CavityStyle.Style = isostyle.Style;
    CavityStyle.Surf = GreenSurface();
    CavityStyle.Col = FColorToInt(CavityStyle.Surf.ambient);
    CavityStyle.Transp = isostyle.Transp;
    PCMSpheresStyle.surf = isostyle.Surf1;
    PCMSpheresStyle.surf.transparent = isostyle.Transp;
}

void TScheme::WriteToStream(TStream& stream, std::int64_t buildnum) const {
    stream.hfWriteInt64(buildnum);
    stream.hfWriteBoolean(enablelighting);
    stream.hfWriteBoolean(drawshadows);
    stream.hfWriteLongword(backcolor);
    for (const auto& a : atomsinfo) {
        WriteSurface(stream, a.Surf);
        stream.hfWriteDouble(a.Radius);
        stream.hfWriteBoolean(a.FHideFrame);
    }
    for (const auto& b : bondsinfo) {
        stream.hfWriteInt64(static_cast<std::int64_t>(b.Style));
        stream.hfWriteDouble(b.Radius);
        WriteSurface(stream, b.surf);
        stream.hfWriteInt64(b.Number);
        stream.hfWriteDouble(b.KInterColor);
        stream.hfWriteBoolean(b.F2dStyle);
        stream.hfWriteInt64(static_cast<std::int64_t>(b.F2dLineType));
        stream.hfWritePen(b.F2dStick1Pen);
        stream.hfWritePen(b.F2dStick2Pen);
    }
    WriteVect(stream, lightvect);
    WriteVect(stream, secondlightvect);
    WriteLight(stream, mainlight);
    WriteLight(stream, secondlight);
    stream.hfWriteInteger(FogKoef);
    stream.hfWriteDouble(AtomsEdgesWidth);
    stream.hfWriteBoolean(drawsecondlight);
    stream.hfWriteBoolean(GridOnAtoms);
    stream.hfWriteBoolean(RotateGrid);
    stream.hfWriteBoolean(DrawAtomsEdges);
    stream.hfWriteBoolean(Monochrome);
    stream.hfWriteBoolean(fixededgewidth);
    WriteIsoStyle(stream, isostyle);

    captionstyle.WriteStyleToStream(stream);
    stream.hfWriteFont(StructParamsFont);
    stream.hfWritePen(StructParamsPen);
    stream.hfWritePen(StructParamsArcPen);
    stream.hfWriteInteger(StructParamsStyle.DigNumLen);
    stream.hfWriteInteger(StructParamsStyle.DigNumAng);
    for (const auto& v : VectsStyle) WriteVectorStyle(stream, v);
    stream.hfWriteFont(AxesLabelsFont);
    stream.hfWriteBoolean(AxesLabelDraggable);
    stream.hfWriteDouble(SymPlaneColor.red);
    stream.hfWriteDouble(SymPlaneColor.green);
    stream.hfWriteDouble(SymPlaneColor.blue);
    stream.hfWriteBoolean(SymPlaneTransp);
    stream.hfWriteDouble(SymPlaneSize);
    stream.hfWriteDouble(AtomPropLabelsSizeCoef);
    stream.hfWriteBoolean(AutoLabelsOnAtoms);
    stream.hfWriteBoolean(AddHydrogensToLabels);
    AddAtomToLabelsTypes.WriteToStream(stream);
    stream.hfWriteBoolean(AddHydrogensToCarbonsOnly);
    stream.hfWriteBoolean(HideCertainCaptionsOnAtoms);
    stream.hfWriteStrings(CertainCaptionsOnAtomsToHide);
    stream.hfWriteBoolean(HideCertainFragments);
    stream.hfWriteStrings(CertainFrasgmentsToHide);
    stream.hfWriteBoolean(SelectAtomsWithBorder);
}

void TScheme::LoadFromFile(const std::filesystem::path& filename) {
    std::string bytes;
    if (!ReadWholeFile(filename, bytes)) throw EFOpenError("Cannot open file \"" + filename.string() + "\"");
    TMemoryStream stream(std::move(bytes));
    ReadFromStream(stream);
    sourcefilename = filename.string();
}

void TScheme::SaveToFile(std::int64_t buildnum) const {
    TMemoryStream stream;
    WriteToStream(stream, buildnum);
    std::string error;
    if (sourcefilename.empty() || !WriteFileAtomically(sourcefilename, stream.Bytes(), &error))
        throw EFCreateError("Cannot create file \"" + sourcefilename + "\"" + (error.empty() ? "" : ": " + error));
}

double TScheme::GetVectFinalLengthCoef(int kind, double curmolsize) const {
    if (kind < 0 || kind >= VectTypesCount) return 0;
    const TVectorStyle& v = VectsStyle[static_cast<std::size_t>(kind)];
    return v.LengthRelToMolSize ? v.Length * curmolsize : v.Length;
}

double TScheme::GetVectFinalWidth(int kind, double curmolsize) const {
    if (kind < 0 || kind >= VectTypesCount) return 0;
    const TVectorStyle& v = VectsStyle[static_cast<std::size_t>(kind)];
    double w = v.ThicknessRelToMolSize ? std::max(v.Thickness * curmolsize, 0.02) : v.Thickness;
    if (FAddThicknessToCrystVect && kind == vtCrystAxes) w *= 2;
    return w;
}

void TScheme::SetRandomColors() {
    for (auto& a : atomsinfo) a.Surf = FullyRandomSurface();
    for (auto& b : bondsinfo) b.surf = FullyRandomSurface();
}

// ---------------------------------------------------------------------------------
// The current scheme

void SyncSceneScheme(const TScheme& s) {
    SceneScheme.enablelighting = s.enablelighting;
    SceneScheme.drawshadows = s.drawshadows;
    SceneScheme.backcolor = s.backcolor;
    SceneScheme.lightvect = s.lightvect;
    SceneScheme.secondlightvect = s.secondlightvect;
    SceneScheme.mainlight = s.mainlight;
    SceneScheme.secondlight = s.secondlight;
    SceneScheme.FogKoef = s.FogKoef;
    SceneScheme.AtomsEdgesWidth = s.AtomsEdgesWidth;
    SceneScheme.drawsecondlight = s.drawsecondlight;
    SceneScheme.GridOnAtoms = s.GridOnAtoms;
    SceneScheme.RotateGrid = s.RotateGrid;
    SceneScheme.DrawAtomsEdges = s.DrawAtomsEdges;
    SceneScheme.Monochrome = s.Monochrome;
    SceneScheme.fixededgewidth = s.fixededgewidth;
}

namespace {
bool DrawShadowsNow() { return infodata.GetDrawShadows(); }
}  // namespace

void TSchemesData::SetCurScheme(int n) {
    if (n < 0 || n >= SchemesCount || !schemes[static_cast<std::size_t>(n)]) return;
    curscheme = n;
    info = schemes[static_cast<std::size_t>(n)].get();
    SyncSceneScheme(*info);
    SceneHooks.GetDrawShadows = &DrawShadowsNow;
    if (SchemeHooks.AllSchemeChanged != nullptr) SchemeHooks.AllSchemeChanged();
}

bool TInfoData::GetDrawShadows() const {
    if (SchemeHooks.HideShadowsIfManyAtoms != nullptr && SchemeHooks.HideShadowsIfManyAtoms() &&
        SchemeHooks.AtomsCount != nullptr && SchemeHooks.AtomsCount() > 200)
        return false;
    if (!info->enablelighting) return false;
    return info->drawshadows;
}

}  // namespace qm
