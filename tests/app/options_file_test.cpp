// options.bin: the byte layout, round trips, and what loading does with missing, short
// and damaged files.
#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "app/optionsdata.h"
#include "foundation/MyStreams_u.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Little-endian byte builders, written from the file table independently of the stream
// records.
void PutBytes(std::string& s, std::uint64_t v, int n) {
    // The lowest byte goes first, so PutBytes(s, 0x1234, 2) appends 34 and then 12. Shifting the
    // value instead of copying its memory makes the result independent of the byte order of the
    // machine running the test.
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutBool(std::string& s, bool b) { s.push_back(b ? '\1' : '\0'); }
// The cast to unsigned keeps the two's complement bits, so -1 becomes four FF bytes.
void PutI32(std::string& s, std::int32_t v) { PutBytes(s, static_cast<std::uint32_t>(v), 4); }
void PutI64(std::string& s, std::int64_t v) { PutBytes(s, static_cast<std::uint64_t>(v), 8); }
// The bit pattern is stored, not a rounded text, so the tests can compare doubles exactly after a
// round trip.
void PutDouble(std::string& s, double v) { PutBytes(s, std::bit_cast<std::uint64_t>(v), 8); }
void PutZeros(std::string& s, int n) { s.append(static_cast<std::size_t>(n), '\0'); }

// The tests use this image as their equality check: two objects with the same bytes agree in
// everything that is stored. Fields that are not written, such as FDoNotShowSpecHints, don't show
// here and need their own expectations.
std::string Bytes(const TOptionsData& o) {
    TMemoryStream stream;
    o.WriteToStream(stream);
    return stream.Bytes();
}

// Options with a distinct value in every stored field.
TOptionsData Distinct() {
    TOptionsData o;
    o.FShowBasInterfaceHelp = false;
    // The pattern differs from its own reverse, so flags written in the opposite order would be
    // noticed.
    o.ShowSpecialHints = {true, false, true, true, false, false, true, false};
    o.AlwaysDrawFine = true;
    o.DefaultPerspective = false;
    o.unusedinteger1 = 0x5A;
    o.DrawPlanesForDihedrals = true;
    o.msangstremsadd = 0.0123;
    o.mskameraradsadd = 0.00111;
    o.mssceneradsadd = 0.0144;
    o.mskamzmult = 0.0051;
    o.msatomsmalladd = 0.0033;
    o.HeightRotAngle = 27.5;
    o.HeightMoveRange = 3.25;
    o.AutoDrawFine = false;
    o.FreeExt = true;
    // The reader takes 1 and -1 here and refuses 0, 2 and 5, so a changed value must stay within
    // that pair or each test that loads this object fails.
    o.VyKoef = -1;
    o.AutoFinishZmatParam = true;
    o.BondOrderThreshold = 0.35;
    // The length of this path matters: its 16 UTF-16 units fix the offsets after it, and the
    // constant B of the damage table relies on that.
    o.files.formchk = "/opt/g16/formchk";
    o.MergeStructuresVisualizationType = 4;
    o.ShowGamessBonds = true;
    o.DefaultCoordFormat = 7;
    o.CutCoordsForCifFiles = false;
    o.CutCoordsCifTheshold = 0.002;
    o.CutCoordsCifBigThreshold = 0.45;
    o.ShowSpecialWarnings = {false, true, false};
    o.FShowPrAxesAfterSetting = true;
    o.FStlAngsTommCoef = 12.5;
    o.FStlTrianglesSizemm = 0.75;
    o.FHideShadowsIfNumberOfAtomsBigger200 = false;
    return o;
}

TEST(OptionsFile, DefaultsWithEmptyFormchkAre214Bytes) {
    const TOptionsData o;
    ASSERT_TRUE(o.files.formchk.empty());
    const std::string b = Bytes(o);
    EXPECT_EQ(b.size(), 214u);
    // The empty path is the count 0 with no characters.
    EXPECT_EQ(b.substr(121, 4), std::string(4, '\0'));
}

// The expected image is put together by hand, field by field, so an error shared by writer and
// reader can't hide as it could in a round trip. The size assertions between the groups stop the
// test near the first group with a wrong length.
TEST(OptionsFile, WholeLayoutToTheByteWithAFormchkPath) {
    const TOptionsData o = Distinct();
    const std::u16string path = u"/opt/g16/formchk";
    const int n = static_cast<int>(path.size());

    std::string e;
    PutI64(e, 818);
    PutBool(e, false);
    for (const bool b : {true, false, true, true, false, false, true, false}) PutBool(e, b);
    // One reserved byte at offset 17, between the hints and the drawing flags.
    PutZeros(e, 1);
    PutBool(e, true);   // AlwaysDrawFine
    PutBool(e, false);  // DefaultPerspective
    e.push_back('\x5A');
    PutBool(e, true);   // DrawPlanesForDihedrals
    // Seven doubles without padding fill offsets 22 to 77, so the third of them starts at 22 + 2 *
    // 8 = 38, the place one damage case overwrites.
    for (const double d : {0.0123, 0.00111, 0.0144, 0.0051, 0.0033, 27.5, 3.25}) PutDouble(e, d);
    PutBool(e, false);  // AutoDrawFine
    PutBool(e, true);   // FreeExt
    PutZeros(e, 24);
    ASSERT_EQ(e.size(), 104u);
    PutI64(e, -1);
    PutBool(e, true);
    PutDouble(e, 0.35);
    ASSERT_EQ(e.size(), 121u);
    // The count is in UTF-16 units, not bytes: 16 here, followed by 32 bytes of characters and no
    // terminator.
    PutI32(e, n);
    for (const char16_t c : path) PutBytes(e, c, 2);
    // All later fields move with the path. With 16 units B is 125 + 32 = 157, and the remaining 89
    // bytes give 246 in total, which is 214 + 32.
    const std::size_t B = 125 + 2 * static_cast<std::size_t>(n);
    ASSERT_EQ(e.size(), B);
    PutI32(e, 4);
    PutBool(e, true);
    PutI32(e, 7);
    PutBool(e, false);
    PutDouble(e, 0.002);
    PutDouble(e, 0.45);
    ASSERT_EQ(e.size(), B + 26);
    for (const bool b : {false, true, false}) PutBool(e, b);
    PutBool(e, true);
    PutZeros(e, 32);
    ASSERT_EQ(e.size(), B + 62);
    PutDouble(e, 12.5);
    PutDouble(e, 0.75);
    PutBool(e, false);
    PutZeros(e, 10);
    ASSERT_EQ(e.size(), 214u + 2u * static_cast<std::size_t>(n));

    EXPECT_EQ(Bytes(o), e);
}

// Nine is the highest format the tests show as accepted, as the damage table has 10 refused. With
// an empty path the tail starts at 125, and the format follows a four-byte integer and a one-byte
// flag, hence 125 + 5.
TEST(OptionsFile, CoordFormatNineIsFourBytesAndReadsBack) {
    TOptionsData o;
    o.DefaultCoordFormat = 9;
    const std::string b = Bytes(o);
    EXPECT_EQ(b.substr(125 + 5, 4), std::string("\x09\0\0\0", 4));
    TOptionsData back;
    TMemoryStream stream(b);
    back.ReadFromStream(stream);
    EXPECT_EQ(back.DefaultCoordFormat, 9);
}

// The field takes eight bytes, so -1 must be sign-extended over all of them. Writing only the low
// four would shift everything behind it.
TEST(OptionsFile, ViewOrientationMinusOneIsEightFFBytes) {
    TOptionsData o;
    o.VyKoef = -1;
    EXPECT_EQ(Bytes(o).substr(104, 8), std::string(8, '\xFF'));
    o.VyKoef = 1;
    EXPECT_EQ(Bytes(o).substr(104, 8), std::string("\x01\0\0\0\0\0\0\0", 8));
}

// The negative number is the marker for having no threshold and must pass the reader's checks like
// a normal value. Setting 0.5 first proves that the marker came from the file and was not just
// left in place.
TEST(OptionsFile, NoBondOrderThresholdRoundTrips) {
    TOptionsData o;
    o.BondOrderThreshold = -1111111;
    TempDir dir;
    o.SaveToFile(dir / "options.bin");
    TOptionsData back;
    back.BondOrderThreshold = 0.5;
    ASSERT_TRUE(back.LoadFromFile(dir / "options.bin"));
    EXPECT_EQ(back.BondOrderThreshold, -1111111.0);
    EXPECT_EQ(back.BondOrderThreshold, NoBondOrderThreshold);
}

// Comparing the file with the stream image shows that saving adds no header or trailer of its own.
// The reloaded object is then compared as a whole.
TEST(OptionsFile, EveryStoredFieldRoundTripsThroughTheFile) {
    const TOptionsData o = Distinct();
    TempDir dir;
    o.SaveToFile(dir / "options.bin");
    EXPECT_EQ(ReadFile(dir / "options.bin"), Bytes(o));

    TOptionsData back;
    ASSERT_TRUE(back.LoadFromFile(dir / "options.bin"));
    EXPECT_EQ(Bytes(back), Bytes(o));
    EXPECT_EQ(back.files.formchk, "/opt/g16/formchk");
    EXPECT_EQ(back.VyKoef, -1);
    EXPECT_EQ(back.unusedinteger1, 0x5A);
}

TEST(OptionsFile, NonAsciiPathKeepsItsUtf16Units) {
    TOptionsData o;
    o.files.formchk = "/home/j\xC3\xBCrgen/\xE2\x82\xAC/formchk";  // ü and the euro sign
    const std::string b = Bytes(o);
    // The path has 22 units although its UTF-8 form is longer: ü and the euro sign take two and
    // three bytes there, but one unit each here. The count is therefore 0x16, and ü, with six
    // units of "/home/" and the j before it, is unit 7.
    const int n = 22;  // UTF-16 units
    EXPECT_EQ(b.size(), 214u + 2u * n);
    EXPECT_EQ(b.substr(121, 4), std::string("\x16\0\0\0", 4));
    EXPECT_EQ(b.substr(125 + 2 * 7, 2), std::string("\xFC\0", 2));
    TOptionsData back;
    TMemoryStream stream(b);
    back.ReadFromStream(stream);
    EXPECT_EQ(back.files.formchk, o.files.formchk);
}

// A file from another build must load as long as the known fields are good. The object keeps its
// own build number, and the next write puts zeros back into the reserved bytes, which is why the
// two images match at the end.
TEST(OptionsFile, BuildNumberReadBackIsIgnoredAndReservedBytesSkipped) {
    std::string b = Bytes(Distinct());
    b[0] = '\x07';                   // another build
    b[17] = '\x33';                  // reserved bytes hold something
    for (int i = 80; i < 104; ++i) b[static_cast<std::size_t>(i)] = '\x44';
    b += "trailing bytes of a later build";
    TOptionsData back;
    TMemoryStream stream(b);
    back.ReadFromStream(stream);
    EXPECT_EQ(back.BuildNum, 818);
    EXPECT_EQ(Bytes(back), Bytes(Distinct()));
}

// These settings are not in the file, so loading sets them to fixed values whether or not the file
// is there. The test starts from other values in each of them, so a skipped reset shows.
TEST(OptionsFile, LoadAlwaysResetsTheComputationSettings) {
    TempDir dir;
    Distinct().SaveToFile(dir / "options.bin");
    for (const bool present : {true, false}) {
        TOptionsData o;
        o.FMMCalculatorPrefs = {1, 2, false};
        o.FMMCalculatorCalcParams = {-3, 4};
        o.LoadFromFile(present ? dir / "options.bin" : dir / "missing.bin");
        EXPECT_EQ(o.FMMCalculatorPrefs.gfnNum, 2) << present;
        EXPECT_EQ(o.FMMCalculatorPrefs.MMOptConvergence, 1) << present;
        EXPECT_TRUE(o.FMMCalculatorPrefs.CheckElMultPossible) << present;
        EXPECT_EQ(o.FMMCalculatorCalcParams.Charge, 0) << present;
        EXPECT_EQ(o.FMMCalculatorCalcParams.Multiplicity, 1) << present;
    }
}

// A first start has no file and must not trouble the user: the result is false, but no message is
// recorded. This separates a missing file from a damaged one, which gives a warning.
TEST(OptionsFile, MissingFileKeepsTheDefaultsWithoutAWord) {
    ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    TempDir dir;
    TOptionsData o;
    o.FDoNotShowSpecHints = true;
    EXPECT_FALSE(o.LoadFromFile(dir / "options.bin"));
    EXPECT_EQ(Bytes(o), Bytes(TOptionsData{}));
    EXPECT_EQ(o.VyKoef, 1);
    EXPECT_TRUE(o.FDoNotShowSpecHints);
    EXPECT_TRUE(ui.entries.empty());
}

// A byte image of a good file with one change.
struct DamageCase {
    const char* name;
    // Takes its own copy of the good image, so a case can edit it freely without affecting the
    // next one.
    std::string (*make)(std::string good);
};

// Replaces four bytes by four, so the length and all later offsets stay as they were and only the
// chosen field is bad.
std::string SetI32(std::string b, std::size_t at, std::int32_t v) {
    std::string bytes;
    PutI32(bytes, v);
    b.replace(at, 4, bytes);
    return b;
}
std::string SetI64(std::string b, std::size_t at, std::int64_t v) {
    std::string bytes;
    PutI64(bytes, v);
    b.replace(at, 8, bytes);
    return b;
}
std::string SetDouble(std::string b, std::size_t at, double v) {
    std::string bytes;
    PutDouble(bytes, v);
    b.replace(at, 8, bytes);
    return b;
}

// Distinct() has a 16-unit formchk path: B = 157.
constexpr std::size_t B = 157;

// The cuts end in different parts of the file. Byte 130, for example, is two and a half units into
// the path, and one byte short leaves the final reserved block incomplete, so that block is
// required too. The value cases keep the full length of 246 and break one range each. A count of
// 1000 would need 2000 bytes where 121 are left.
const DamageCase kDamages[] = {
    {"empty", [](std::string) { return std::string(); }},
    {"cut in the hints", [](std::string b) { return b.substr(0, 12); }},
    {"cut before the path", [](std::string b) { return b.substr(0, 121); }},
    {"cut in the path", [](std::string b) { return b.substr(0, 130); }},
    {"one byte short", [](std::string b) { return b.substr(0, b.size() - 1); }},
    {"orientation 0", [](std::string b) { return SetI64(std::move(b), 104, 0); }},
    {"orientation 2", [](std::string b) { return SetI64(std::move(b), 104, 2); }},
    {"negative path count", [](std::string b) { return SetI32(std::move(b), 121, -1); }},
    {"path count beyond the file", [](std::string b) { return SetI32(std::move(b), 121, 1000); }},
    {"huge path count", [](std::string b) { return SetI32(std::move(b), 121, 0x7FFFFFFF); }},
    {"coordinate format 10", [](std::string b) { return SetI32(std::move(b), B + 5, 10); }},
    {"coordinate format -1", [](std::string b) { return SetI32(std::move(b), B + 5, -1); }},
    {"comparison style 6", [](std::string b) { return SetI32(std::move(b), B, 6); }},
    {"speed not a number",
     [](std::string b) { return SetDouble(std::move(b), 38, std::numeric_limits<double>::quiet_NaN()); }},
    {"infinite STL scale",
     [](std::string b) { return SetDouble(std::move(b), B + 62, std::numeric_limits<double>::infinity()); }},
};

class OptionsDamaged : public ::testing::TestWithParam<DamageCase> {};

// The object starts with non-default values, so keeping the old state would fail as clearly as
// taking half of the file. All stored fields must return to their defaults together, with exactly
// one warning that names the file.
TEST_P(OptionsDamaged, FallsBackToTheDefaultsWithOneWarning) {
    ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    TempDir dir;
    WriteFile(dir / "options.bin", GetParam().make(Bytes(Distinct())));

    TOptionsData o = Distinct();
    o.FDoNotShowSpecHints = true;
    o.FProceesHessRemoveRotVibFreqs = false;
    EXPECT_FALSE(o.LoadFromFile(dir / "options.bin"));
    EXPECT_EQ(Bytes(o), Bytes(TOptionsData{}));
    // Run-time fields are not part of the file.
    EXPECT_TRUE(o.FDoNotShowSpecHints);
    EXPECT_FALSE(o.FProceesHessRemoveRotVibFreqs);
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].kind, "warning");
    EXPECT_NE(ui.entries[0].text.find("options.bin"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, OptionsDamaged, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<DamageCase>& info) {
                             // Google Test accepts only letters, digits and underscores in these
                             // names, and they must be unique. "coordinate format -1" becomes
                             // coordinate_format__1, which stays distinct from
                             // coordinate_format_10.
                             std::string s;
                             for (const char c : std::string(info.param.name))
                                 s += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return s;
                         });

// The bad value sits at offset 104, behind many good fields that differ from the defaults. Reading
// must therefore check everything before it changes the object. Here the error reaches the caller,
// while LoadFromFile turns it into a warning and defaults.
TEST(OptionsFile, DamagedStreamLeavesTheObjectUnchanged) {
    const std::string b = SetI64(Bytes(Distinct()), 104, 5);
    TOptionsData o;
    TMemoryStream stream(b);
    EXPECT_THROW(o.ReadFromStream(stream), EReadError);
    EXPECT_EQ(Bytes(o), Bytes(TOptionsData{}));
}

// Something of that name exists but can't be read as a file, so this counts as damage and not as a
// missing file: defaults and one warning.
TEST(OptionsFile, AFolderInPlaceOfTheFileFallsBack) {
    ScopedUiServices scoped(std::make_unique<RecordingUiServices>());
    auto& ui = static_cast<RecordingUiServices&>(Ui());
    TempDir dir;
    std::filesystem::create_directory(dir / "options.bin");
    TOptionsData o = Distinct();
    EXPECT_FALSE(o.LoadFromFile(dir / "options.bin"));
    EXPECT_EQ(Bytes(o), Bytes(TOptionsData{}));
    EXPECT_EQ(ui.Count("warning"), 1u);
}

TEST(OptionsFile, SaveGoesToTheUserFolderAndLoadFindsIt) {
    const std::filesystem::path file = UserFile(OptionsFileName);
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing. The file is shared by all
    // tests that use the user folder, so it is removed before and after.
    std::filesystem::remove(file, ec);
    Distinct().Save();
    EXPECT_EQ(ReadFile(file), Bytes(Distinct()));
    // The lookup used for program files must lead to the copy just saved in the user folder, or
    // Load would read other options than Save wrote.
    EXPECT_EQ(ProgramFile(OptionsFileName), file);
    TOptionsData o;
    EXPECT_TRUE(o.Load());
    EXPECT_EQ(Bytes(o), Bytes(Distinct()));
    std::filesystem::remove(file, ec);
}

TEST(OptionsFile, SaveThatCannotWriteRaisesAndKeepsTheOldFile) {
    TempDir dir;
    TOptionsData o;
    o.SaveToFile(dir / "options.bin");
    const std::string before = ReadFile(dir / "options.bin");
    // No file can be made inside a regular file.
    TOptionsData changed = Distinct();
    // The target's parent is the good file itself, so creation fails on the path alone, without
    // depending on access rights.
    EXPECT_THROW(changed.SaveToFile(dir / "options.bin" / "options.bin"), EFCreateError);
    // The new values stay in memory.
    EXPECT_EQ(changed.VyKoef, -1);
    EXPECT_EQ(ReadFile(dir / "options.bin"), before);
}

}  // namespace
}  // namespace qm::test
