// The file bonds5.bin: reading, writing, damaged files and the start-up fallbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MyStreams_u.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

constexpr int H = 1, C = 6, O = 8;
constexpr std::size_t kEntries = 106 * 107 / 2;           // 5671 pair entries
constexpr std::size_t kTail = 3 + 8 + 1 + 8 + 6 + 51;      // switches and reserved bytes
constexpr std::size_t kEmptyFileSize = 4 + 2 * kEntries + kTail;

// Each test starts from an empty table; the program's table is put back afterwards.
class PossibleBondsFile : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = std::make_unique<TPossibleBondsDataList>(PossibleBondsData);
        PossibleBondsData = TPossibleBondsDataList{};
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove(UserFolder() / BondsDataFileName, ec);
        PossibleBondsData = *saved_;
    }

private:
    std::unique_ptr<TPossibleBondsDataList> saved_;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::string Bytes(const TPossibleBondsDataList& list) {
    TMemoryStream stream;
    WriteBondsData(stream, list);
    return stream.Bytes();
}

// Byte offset of the count of entry (q, w), q <= w, in a file whose earlier entries
// are all empty.
std::size_t EntryOffset(int q, int w) {
    std::size_t index = 0;
    for (int a = 0; a < q; ++a) index += 106 - a;
    index += w - q;
    return 4 + 2 * index;
}

// A file with every entry empty except (q, w), which gets the given records.
std::string FileWithEntry(int q, int w, const std::string& records, std::uint16_t n) {
    auto empty = std::make_unique<TPossibleBondsDataList>();
    std::string bytes = Bytes(*empty);
    const std::size_t at = EntryOffset(q, w);
    bytes[at] = static_cast<char>(n & 0xFF);
    bytes[at + 1] = static_cast<char>(n >> 8);
    bytes.insert(at + 2, records);
    return bytes;
}

std::string Record(std::uint8_t typ, double standard, double limit2, std::uint8_t fill = 0) {
    TMemoryStream stream;
    std::uint8_t head[8] = {typ, fill, fill, fill, fill, fill, fill, fill};
    stream.WriteBuffer(head, sizeof head);
    stream.hfWriteDouble(standard);
    stream.hfWriteDouble(limit2);
    return stream.Bytes();
}

TEST_F(PossibleBondsFile, AnEmptyFileGivesTheDefaultsAndSavesBackEmpty) {
    test::TempDir dir;
    auto empty = std::make_unique<TPossibleBondsDataList>();
    const std::string bytes = Bytes(*empty);
    ASSERT_EQ(bytes.size(), kEmptyFileSize);
    test::WriteFile(dir / "empty.bin", bytes);

    LoadBondsData(dir / "empty.bin");
    EXPECT_FALSE(PossibleBondsData.CalculateBonds);
    const TPossibleBondData& cc = PossibleBondsData.Bonds[C][C];
    ASSERT_EQ(cc.typescount, 1);
    EXPECT_NEAR(cc.types[0].standardvalue, 1.5, 1e-12);
    EXPECT_EQ(cc.types[0].maxvalue2, cc.types[0].standardvalue * cc.types[0].standardvalue);
    EXPECT_EQ(PossibleBond(C, C, 1.54 * 1.54), NoPossibleBond);

    SaveBondsData(dir / "saved.bin");
    EXPECT_EQ(test::ReadFile(dir / "saved.bin"), bytes);

    // A default entry changed by 1e-9 A is no longer a default and is written.
    PossibleBondsData.Bonds[C][C].types[0].standardvalue += 1e-9;
    const std::string changed = Bytes(PossibleBondsData);
    ASSERT_EQ(changed.size(), bytes.size() + 24);
    EXPECT_EQ(changed[EntryOffset(C, C)], 1);
}

TEST_F(PossibleBondsFile, RecordsAndSwitchesRoundTrip) {
    auto list = std::make_unique<TPossibleBondsDataList>();
    AddPossibleBond(*list, C, O, btDouble, 1.21);
    AddPossibleBond(*list, C, O, btSingle, 1.43);
    AddPossibleBond(*list, H, O, btHBond, 1.9);
    list->Bonds[C][O].types[1].filler = {1, 2, 3, 4, 5, 6, 7};  // kept as read
    list->CalculateBonds = true;
    list->UseAngleCutoffForHBondsCounting = true;
    list->AngleCutoffMin = 0.25;
    list->AngleCutoffMinHBonds = 2.0;
    list->DoNotIdentifyHBondsForProtonsAttachedToC = true;
    FinishPossibleBondsData(*list);
    const std::string bytes = Bytes(*list);

    test::TempDir dir;
    test::WriteFile(dir / "b.bin", bytes);
    LoadBondsData(dir / "b.bin");
    EXPECT_EQ(Bytes(PossibleBondsData), bytes);

    EXPECT_TRUE(PossibleBondsData.CalculateBonds);
    EXPECT_FALSE(PossibleBondsData.CountHBonds);
    EXPECT_FALSE(PossibleBondsData.UseAngleCutoffForBondsCounting);
    EXPECT_TRUE(PossibleBondsData.UseAngleCutoffForHBondsCounting);
    EXPECT_EQ(PossibleBondsData.AngleCutoffMin, 0.25);
    EXPECT_EQ(PossibleBondsData.AngleCutoffMinHBonds, 2.0);
    EXPECT_FALSE(PossibleBondsData.AdjustBondsByValences);
    EXPECT_TRUE(PossibleBondsData.DoNotIdentifyHBondsForProtonsAttachedToC);
    const TPossibleBondData& co = PossibleBondsData.Bonds[O][C];
    ASSERT_EQ(co.typescount, 2);
    EXPECT_EQ(co.types[0].typ, btDouble);
    EXPECT_EQ(co.types[1].filler[6], 7);
    EXPECT_EQ(PossibleBond(O, H, 1.5 * 1.5), btHBond);
}

TEST_F(PossibleBondsFile, AFileEntryWithOneNegativeRecordReadsAsEmpty) {
    test::TempDir dir;
    test::WriteFile(dir / "neg.bin", FileWithEntry(C, C, Record(btDouble, -1.0, 4.0), 1));
    LoadBondsData(dir / "neg.bin");
    const TPossibleBondData& cc = PossibleBondsData.Bonds[C][C];
    ASSERT_EQ(cc.typescount, 1);
    EXPECT_EQ(cc.types[0].typ, btSingle);
    EXPECT_NEAR(cc.types[0].standardvalue, 1.5, 1e-12);

    // With a second record the negative one stays and hides the standard length.
    test::WriteFile(dir / "neg2.bin",
                    FileWithEntry(C, C, Record(btDouble, -1.0, 4.0) + Record(btSingle, 1.53, 3.0), 2));
    LoadBondsData(dir / "neg2.bin");
    EXPECT_EQ(PossibleBondsData.Bonds[C][C].typescount, 2);
    double len = 0;
    EXPECT_FALSE(StandardBondLength(C, C, btDouble, len));
    EXPECT_TRUE(StandardBondLength(C, C, btSingle, len));
    EXPECT_EQ(len, 1.53);
}

TEST_F(PossibleBondsFile, DamagedFilesAreRejectedAndTheTableKept) {
    test::TempDir dir;
    AddPossibleBond(C, C, btSingle, 1.53);
    PossibleBondsData.CountHBonds = true;
    FinishPossibleBondsData();
    const std::string before = Bytes(PossibleBondsData);

    auto empty = std::make_unique<TPossibleBondsDataList>();
    const std::string good = Bytes(*empty);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"six records", FileWithEntry(C, C, std::string(6 * 24, '\0'), 6), "Damaged bonds data file"},
        {"huge count", FileWithEntry(H, H, "", 0xFFFF), "Damaged bonds data file"},
        {"bond type 5", FileWithEntry(C, O, Record(5, 1.2, 2.0), 1), "Damaged bonds data file"},
        {"NaN length", FileWithEntry(C, O, Record(btSingle, nan, 2.0), 1), "Damaged bonds data file"},
        {"infinite limit", FileWithEntry(C, O, Record(btSingle, 1.4, HUGE_VAL), 1), "Damaged bonds data file"},
        {"header only", good.substr(0, 4), "Stream read error"},
        {"cut in the entries", good.substr(0, 3001), "Stream read error"},
        {"cut in a record", FileWithEntry(C, O, Record(btSingle, 1.4, 2.0), 1).substr(0, EntryOffset(C, O) + 20),
         "Stream read error"},
        {"cut in the switches", good.substr(0, kEmptyFileSize - 51 - 5), "Stream read error"},
        {"nothing", "", "Stream read error"},
    };
    for (const auto& c : cases) {
        const fs::path file = dir / "damaged.bin";
        test::WriteFile(file, c.bytes);
        EXPECT_THAT([&] { LoadBondsData(file); }, ThrowsMessage<Exception>(HasSubstr(c.message))) << c.name;
        EXPECT_EQ(Bytes(PossibleBondsData), before) << c.name;
    }
    // The reserved tail is not read: a file without it still loads.
    test::WriteFile(dir / "short.bin", good.substr(0, kEmptyFileSize - 51));
    EXPECT_NO_THROW(LoadBondsData(dir / "short.bin"));

    EXPECT_THROW(LoadBondsData(dir / "missing.bin"), EFOpenError);
}

TEST_F(PossibleBondsFile, SavedTableIsTheProgramFile) {
    AddPossibleBond(C, C, btSingle, 1.53);
    PossibleBondsData.CalculateBonds = true;
    FinishPossibleBondsData();
    SaveBondsData();
    EXPECT_TRUE(fs::is_regular_file(UserFolder() / BondsDataFileName));
    EXPECT_EQ(ProgramFile(BondsDataFileName), UserFolder() / BondsDataFileName);

    PossibleBondsData = TPossibleBondsDataList{};
    LoadBondsData();
    EXPECT_TRUE(PossibleBondsData.CalculateBonds);
    EXPECT_EQ(PossibleBondsData.Bonds[C][C].types[0].standardvalue, 1.53);

    test::TempDir dir;
    fs::create_directory(dir / "sub");
    EXPECT_THROW(SaveBondsData(dir / "sub"), EFCreateError);  // a folder is in the way
}

TEST_F(PossibleBondsFile, TheShippedTableLoadsAndSavesByteForByte) {
    const fs::path shipped = ShippedDataFolder() / BondsDataFileName;
    ASSERT_TRUE(fs::is_regular_file(shipped)) << shipped;
    LoadBondsData(shipped);
    EXPECT_EQ(Bytes(PossibleBondsData), test::ReadFile(shipped));

    test::TempDir dir;
    SaveBondsData(dir / "copy.bin");
    EXPECT_EQ(test::ReadFile(dir / "copy.bin"), test::ReadFile(shipped));
}

TEST_F(PossibleBondsFile, StartUpReadsTheShippedTable) {
    RecordingUiServices* ui = nullptr;
    auto rec = std::make_unique<RecordingUiServices>();
    ui = rec.get();
    ScopedUiServices scope(std::move(rec));

    EXPECT_TRUE(LoadAndPrepareBondsData());
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_TRUE(PossibleBondsData.CalculateBonds);
    EXPECT_TRUE(PossibleBondsData.CountHBonds);
    EXPECT_TRUE(PossibleBondsData.AdjustBondsByValences);
    EXPECT_EQ(PossibleBond(C, C, 1.54 * 1.54), btSingle);
}

TEST_F(PossibleBondsFile, StartUpPassesOverADamagedUserCopy) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));

    test::WriteFile(UserFolder() / BondsDataFileName, "garbage");
    EXPECT_FALSE(LoadAndPrepareBondsData());
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    EXPECT_THAT(ui->entries[0].text, HasSubstr("standard bond table"));
    EXPECT_EQ(PossibleBond(C, C, 1.54 * 1.54), btSingle);  // the shipped table
}

TEST_F(PossibleBondsFile, StartUpWithoutAnyFileUsesCovalentRadii) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    test::TempDir nodata;
    ScopedEnv data("QUILLOMAR_DATA", nodata.path().string());

    PossibleBondsData.CountHBonds = true;  // left over from before: replaced whole
    EXPECT_FALSE(LoadAndPrepareBondsData());
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    EXPECT_THAT(ui->entries[0].text, HasSubstr("covalent radii"));
    EXPECT_TRUE(PossibleBondsData.CalculateBonds);
    EXPECT_FALSE(PossibleBondsData.CountHBonds);
    EXPECT_NEAR(PossibleBondsData.Bonds[C][C].types[0].standardvalue, 1.5, 1e-12);
    EXPECT_EQ(PossibleBondsData.Bonds[0][C].typescount, 0);
}

}  // namespace
}  // namespace qm
