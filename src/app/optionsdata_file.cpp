// options.bin: the stream layout, loading through the program-file resolver with the
// fall-back to the defaults, and saving through a temporary file.
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "app/optionsdata.h"
#include "foundation/MyStreams_u.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Byte sizes of the filler blocks in the stream. WriteToStream and ReadFromStream both take them
// from here, which keeps the two in step; changing one shifts the fields behind it and existing
// files would be read wrongly. None may exceed 32, the size of the buffers in WriteZeros and
// SkipBytes.
constexpr std::size_t ReservedAfterHints = 1;
constexpr std::size_t ReservedAfterFreeExt = 24;
constexpr std::size_t ReservedAfterPrAxes = 32;
constexpr std::size_t ReservedAtEnd = 10;

[[noreturn]] void RaiseDamaged(const char* what) { throw EReadError(std::string("Damaged options file: ") + what); }

void WriteZeros(TStream& stream, std::size_t count) {
    static constexpr std::uint8_t zeros[32] = {};
    stream.WriteBuffer(zeros, count);
}

// The filler is dropped without a look at its content, so a file with nonzero bytes there still
// loads; the next save writes zeros in their place.
void SkipBytes(TStream& stream, std::size_t count) {
    std::uint8_t buffer[32];
    stream.ReadBuffer(buffer, count);
}

// Rejects NaN and both infinities, which a damaged file can easily hold as bit patterns. The range
// of a finite number is not checked here.
double ReadFinite(TStream& stream) {
    const double v = stream.hfReadDouble();
    if (!std::isfinite(v)) RaiseDamaged("a number is not finite");
    return v;
}

std::uint8_t ReadByte(TStream& stream) {
    std::uint8_t b = 0;
    stream.ReadBuffer(&b, 1);
    return b;
}

// A string record whose count is neither negative nor beyond the bytes left.
std::string ReadCheckedString(TStream& stream) {
    // The position is kept because the count is read twice: once here to be checked, then again by
    // hfReadStringUtf8, which expects to start at the count.
    const std::int64_t start = stream.Position();
    const std::int32_t count = stream.hfReadInteger();
    if (count < 0) RaiseDamaged("negative text length");
    // Each counted character takes two bytes. With a count of 5 and 8 bytes left, 10 > 8 raises
    // the error before the text is read. The widening to 64 bits comes before the doubling, so a
    // huge count cannot overflow and slip through.
    if (2 * static_cast<std::int64_t>(count) > stream.BytesLeft()) RaiseDamaged("text longer than the file");
    stream.SetPosition(start);
    return stream.hfReadStringUtf8();
}

}  // namespace

// The record has no field names or tags: a value is known by its place alone. Order and width of
// each write must therefore match ReadFromStream line by line, and a new field has to be added to
// both at the same place. The lengths of ShowSpecialHints and ShowSpecialWarnings are part of the
// layout too, as no count is stored for them.
void TOptionsData::WriteToStream(TStream& stream) const {
    stream.hfWriteInt64(BuildNum);
    stream.hfWriteBoolean(FShowBasInterfaceHelp);
    for (const bool b : ShowSpecialHints) stream.hfWriteBoolean(b);
    WriteZeros(stream, ReservedAfterHints);
    stream.hfWriteBoolean(AlwaysDrawFine);
    stream.hfWriteBoolean(DefaultPerspective);
    // Unlike the filler blocks this byte is kept: ReadFromStream stores it and it goes back out
    // with the value it came in with.
    stream.WriteBuffer(&unusedinteger1, 1);
    stream.hfWriteBoolean(DrawPlanesForDihedrals);
    stream.hfWriteDouble(msangstremsadd);
    stream.hfWriteDouble(mskameraradsadd);
    stream.hfWriteDouble(mssceneradsadd);
    stream.hfWriteDouble(mskamzmult);
    stream.hfWriteDouble(msatomsmalladd);
    stream.hfWriteDouble(HeightRotAngle);
    stream.hfWriteDouble(HeightMoveRange);
    stream.hfWriteBoolean(AutoDrawFine);
    stream.hfWriteBoolean(FreeExt);
    WriteZeros(stream, ReservedAfterFreeExt);
    stream.hfWriteInt64(VyKoef);
    stream.hfWriteBoolean(AutoFinishZmatParam);
    stream.hfWriteDouble(BondOrderThreshold);
    stream.hfWriteString(files.formchk);
    stream.hfWriteInteger(MergeStructuresVisualizationType);
    stream.hfWriteBoolean(ShowGamessBonds);
    stream.hfWriteInteger(DefaultCoordFormat);
    stream.hfWriteBoolean(CutCoordsForCifFiles);
    stream.hfWriteDouble(CutCoordsCifTheshold);
    stream.hfWriteDouble(CutCoordsCifBigThreshold);
    for (const bool b : ShowSpecialWarnings) stream.hfWriteBoolean(b);
    stream.hfWriteBoolean(FShowPrAxesAfterSetting);
    WriteZeros(stream, ReservedAfterPrAxes);
    stream.hfWriteDouble(FStlAngsTommCoef);
    stream.hfWriteDouble(FStlTrianglesSizemm);
    stream.hfWriteBoolean(FHideShadowsIfNumberOfAtomsBigger200);
    WriteZeros(stream, ReservedAtEnd);
}

// Takes the fields in the order WriteToStream puts them. The work is done on a copy of this
// object, so members that are not in the stream keep their current values, and an exception at any
// point leaves the object as it was.
void TOptionsData::ReadFromStream(TStream& stream) {
    // Read aside, so that a damaged file changes nothing.
    TOptionsData r = *this;
    // The value is dropped, but the read must stay, since it moves the stream on to the first
    // option. The layout does not depend on the build number.
    stream.hfReadInt64();  // the build number that wrote the file
    r.FShowBasInterfaceHelp = stream.hfReadBoolean();
    for (bool& b : r.ShowSpecialHints) b = stream.hfReadBoolean();
    SkipBytes(stream, ReservedAfterHints);
    r.AlwaysDrawFine = stream.hfReadBoolean();
    r.DefaultPerspective = stream.hfReadBoolean();
    r.unusedinteger1 = ReadByte(stream);
    r.DrawPlanesForDihedrals = stream.hfReadBoolean();
    r.msangstremsadd = ReadFinite(stream);
    r.mskameraradsadd = ReadFinite(stream);
    r.mssceneradsadd = ReadFinite(stream);
    r.mskamzmult = ReadFinite(stream);
    r.msatomsmalladd = ReadFinite(stream);
    r.HeightRotAngle = ReadFinite(stream);
    r.HeightMoveRange = ReadFinite(stream);
    r.AutoDrawFine = stream.hfReadBoolean();
    r.FreeExt = stream.hfReadBoolean();
    SkipBytes(stream, ReservedAfterFreeExt);
    r.VyKoef = stream.hfReadInt64();
    // Only the two signs pass; 0 or 2, for example, counts as damage.
    if (r.VyKoef != 1 && r.VyKoef != -1) RaiseDamaged("view orientation is neither +1 nor -1");
    r.AutoFinishZmatParam = stream.hfReadBoolean();
    r.BondOrderThreshold = ReadFinite(stream);
    r.files.formchk = ReadCheckedString(stream);
    r.MergeStructuresVisualizationType = stream.hfReadInteger();
    if (r.MergeStructuresVisualizationType < 0 || r.MergeStructuresVisualizationType > 5)
        RaiseDamaged("unknown comparison style");
    r.ShowGamessBonds = stream.hfReadBoolean();
    const std::int32_t format = stream.hfReadInteger();
    // Checked while still a plain integer, before the cast. Valid values run from 0 to
    // CoordFormatsCount - 1.
    if (format < 0 || format >= CoordFormatsCount) RaiseDamaged("unknown coordinate format");
    r.DefaultCoordFormat = static_cast<TCoordFormat>(format);
    r.CutCoordsForCifFiles = stream.hfReadBoolean();
    r.CutCoordsCifTheshold = ReadFinite(stream);
    r.CutCoordsCifBigThreshold = ReadFinite(stream);
    for (bool& b : r.ShowSpecialWarnings) b = stream.hfReadBoolean();
    r.FShowPrAxesAfterSetting = stream.hfReadBoolean();
    SkipBytes(stream, ReservedAfterPrAxes);
    r.FStlAngsTommCoef = ReadFinite(stream);
    r.FStlTrianglesSizemm = ReadFinite(stream);
    r.FHideShadowsIfNumberOfAtomsBigger200 = stream.hfReadBoolean();
    SkipBytes(stream, ReservedAtEnd);
    *this = r;
}

// Reading goes through ProgramFile while Save writes to UserFile, so the file loaded and the file
// saved need not be the same one.
bool TOptionsData::Load() { return LoadFromFile(ProgramFile(OptionsFileName)); }

// Returns true only when the whole file was read. A missing file gives false without a warning and
// leaves the stored options as they are; a file that exists but fails gives false, the defaults
// and a warning.
bool TOptionsData::LoadFromFile(const std::filesystem::path& filename) {
    bool loaded = false;
    std::error_code ec;
    // With the error code passed in, a failing check does not throw; it yields false and is
    // handled like a missing file.
    if (std::filesystem::exists(filename, ec)) {
        std::string problem;
        try {
            // Other programs may still read the file while it is open here, but not write to it.
            TFileStream stream(filename, fmOpenRead | fmShareDenyWrite);
            ReadFromStream(stream);
            loaded = true;
        } catch (const EFOpenError&) {
            // Failure to open has its own handler ahead of the general stream one, so that the
            // warning can tell an unreadable file from a damaged one. The exception's own text is
            // not shown.
            problem = "cannot be read";
        } catch (const EStreamError&) {
            problem = "is damaged";
        }
        if (!loaded) {
            SetStoredDefaults();
            Ui().ShowWarning("The options file \"" + filename.string() + "\" " + problem +
                             "; the default options are used.");
        }
    }
    // These two are not part of the stream. They are set after a good load, a missing file and a
    // fall-back alike, replacing whatever they held before.
    FMMCalculatorPrefs = TMMCalculatorPrefs{2, 1, true};
    FMMCalculatorCalcParams = TMMCalculatorCalcParams{0, 1};
    return loaded;
}

void TOptionsData::Save() const { SaveToFile(UserFile(OptionsFileName)); }

void TOptionsData::SaveToFile(const std::filesystem::path& filename) const {
    // The record is built completely in memory first, so an exception while writing the fields
    // happens before the file on disk is touched. A failed file write is reported by EFCreateError
    // with the reason attached.
    TMemoryStream stream;
    WriteToStream(stream);
    std::string error;
    if (!WriteFileAtomically(filename, stream.Bytes(), &error))
        throw EFCreateError("Cannot create file \"" + filename.string() + "\". " + error);
}

}  // namespace qm
