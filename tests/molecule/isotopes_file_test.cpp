// Isotope files: the shipped atomicmasses.txt, the compiled-in copy, user files and
// the start-up fallbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MyStreams_u.h"
#include "foundation/qm_exception.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/program_files.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// Each test starts from an empty table; the program's table and its source are put
// back afterwards.
class IsotopeFiles : public ::testing::Test {
protected:
    void SetUp() override {
        table_ = std::make_unique<TIsotopesTable>(IsotopesData);
        text_ = IsotopesDataSourceText;
        name_ = IsotopesDataSourceFileName;
        standard_ = IsotopesDataSourceFileIsStandard;
        IsotopesData = TIsotopesTable{};
        IsotopesDataSourceText.clear();
        IsotopesDataSourceFileName.clear();
        IsotopesDataSourceFileIsStandard = false;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove(UserFolder() / IsotopesDataFileName, ec);
        IsotopesData = *table_;
        IsotopesDataSourceText = text_;
        IsotopesDataSourceFileName = name_;
        IsotopesDataSourceFileIsStandard = standard_;
    }

    static fs::path Shipped() { return ShippedDataFolder() / IsotopesDataFileName; }

private:
    std::unique_ptr<TIsotopesTable> table_;
    std::vector<std::string> text_;
    fs::path name_;
    bool standard_ = false;
};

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

const char* kSmallFile =
    "// a user table\n"
    "______________________________________________________________________________\n"
    "  6   C    12    12.0000000(00)        0.9893(8)             12.0107(8)\n"
    "           13    13.00335483507(23)    0.0107(8)\n";

TEST_F(IsotopeFiles, TheShippedTable) {
    ReadNistIsotopesData(true, "ignored");
    EXPECT_TRUE(IsotopesDataSourceFileIsStandard);
    EXPECT_EQ(IsotopesDataSourceFileName, ProgramFile(IsotopesDataFileName));
    EXPECT_FALSE(IsotopesDataSourceText.empty());
    EXPECT_EQ(IsotopesDataSourceText.size(),
              static_cast<std::size_t>(std::count(BuiltInIsotopesDataText().begin(), BuiltInIsotopesDataText().end(), '\n')));

    for (int t = 1; t <= MaxAtomType; ++t) {
        const TIsotopeData& d = IsotopesData[t];
        ASSERT_GE(d.IsotopesCount, 1) << t;
        ASSERT_EQ(d.SelfNum, t);
        double sum = 0;
        for (int k = 0; k < d.IsotopesCount; ++k) sum += d.Isotopes[k].percent;
        ASSERT_NEAR(sum, 1.0, 1e-10) << t;
        ASSERT_GT(d.AverMass(), t) << t;  // heavier than its protons
    }
    EXPECT_EQ(IsotopesData[0].IsotopesCount, 0);

    const struct {
        int type;
        double aver;  // to 4 decimals
        double main;
        int mainint;
    } cases[] = {
        {1, 1.0079, 1.0078250321, 1},   {6, 12.0107, 12.0, 12},       {7, 14.0067, 14.0030740052, 14},
        {8, 15.9994, 15.9949146221, 16}, {17, 35.45294, 34.968852682, 35}, {26, 55.8452, 55.9349421, 56},
        {43, 97.9072, 97.907216, 98},   {92, 238.0289, 238.0507826, 238},
    };
    for (const auto& c : cases) {
        const TIsotopeData& d = IsotopesData[c.type];
        EXPECT_NEAR(d.AverMass(), c.aver, 5e-5) << c.type;
        EXPECT_NEAR(d.MainIsotopeMass(), c.main, 1e-9) << c.type;
        EXPECT_EQ(d.Isotopes[d.MainIsotopeInd()].intmass, c.mainint) << c.type;
    }
    EXPECT_EQ(std::round(IsotopesData[8].AverMass() * 1e4) / 1e4, 15.9994);
    EXPECT_EQ(IsotopesData[1].FindIsotopeIndByIntMass(2), 1);
}

TEST_F(IsotopeFiles, TheCompiledInTableIsTheShippedFile) {
    std::string text;
    ASSERT_TRUE(ReadWholeFile(Shipped(), text));
    EXPECT_EQ(text, BuiltInIsotopesDataText());
}

TEST_F(IsotopeFiles, MassesToAtomTypes) {
    ReadNistIsotopesData(true, "");
    const std::pair<double, int> cases[] = {
        {1.008, 1},   {12.011, 6},  {15.999, 8},  {35.45, 17}, {55.85, 26},
        {58.7, 27},   // Co and Ni both round to 59: the first type wins
        {40.08, 18},  // Ar, K and Ca: Ar and Ca round to 40, Ar comes first
        {0.2, 1},     {-5, 1},      {1000, 103},  // Lr and Db both round to 262
        {1e12, 1},    // nothing nearer than 9999999  {std::nan(""), 1},
    };
    for (const auto& [mass, type] : cases) EXPECT_EQ(GetAtomChargeFromMass(mass), type) << mass;
}

TEST_F(IsotopeFiles, AUserFileReplacesTheTable) {
    test::TempDir dir;
    test::WriteFile(dir / "mine.txt", kSmallFile);
    ReadNistIsotopesData(false, dir / "mine.txt");
    EXPECT_FALSE(IsotopesDataSourceFileIsStandard);
    EXPECT_EQ(IsotopesDataSourceFileName, dir / "mine.txt");
    EXPECT_EQ(IsotopesDataSourceText.size(), 4u);
    EXPECT_EQ(IsotopesData[6].IsotopesCount, 2);
    EXPECT_EQ(IsotopesData[8].IsotopesCount, 0);

    // CR LF line ends and a byte-order mark read the same.
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : std::string(kSmallFile)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::WriteFile(dir / "crlf.txt", crlf);
    IsotopesData = TIsotopesTable{};
    ReadNistIsotopesData(false, dir / "crlf.txt");
    EXPECT_EQ(IsotopesData[6].IsotopesCount, 2);
    EXPECT_DOUBLE_EQ(IsotopesData[6].Isotopes[1].mass, 13.00335483507);
}

TEST_F(IsotopeFiles, ABadFileLeavesEverythingAsItWas) {
    ReadNistIsotopesData(true, "");
    const auto before = std::make_unique<TIsotopesTable>(IsotopesData);
    const std::vector<std::string> text = IsotopesDataSourceText;
    const fs::path name = IsotopesDataSourceFileName;

    test::TempDir dir;
    std::string bad = kSmallFile;
    bad += "           14    14.003241989(4)       0.5\n";  // abundances now sum to 1.5
    test::WriteFile(dir / "bad.txt", bad);
    std::string many = "______\n  50  Sn   100   99.9 0.16\n";
    for (int a = 101; a < 122; ++a) many += "      " + std::to_string(a) + "   " + std::to_string(a) + ".0 0.04\n";
    test::WriteFile(dir / "many.txt", many);

    for (const char* file : {"bad.txt", "many.txt"}) {
        EXPECT_THAT([&] { ReadNistIsotopesData(false, dir / file); },
                    ThrowsMessage<Exception>("NIST atomic masses read error"))
            << file;
        EXPECT_EQ(IsotopesDataSourceText, text);
        EXPECT_EQ(IsotopesDataSourceFileName, name);
        EXPECT_TRUE(IsotopesDataSourceFileIsStandard);
        for (int t = 0; t <= MaxAtomType; ++t) {
            ASSERT_EQ(IsotopesData[t].IsotopesCount, (*before)[t].IsotopesCount);
            ASSERT_EQ(IsotopesData[t].AverMass(), (*before)[t].AverMass());
        }
    }
    EXPECT_THROW(ReadNistIsotopesData(false, dir / "missing.txt"), EFOpenError);
    EXPECT_EQ(IsotopesData[8].IsotopesCount, 3);
}

TEST_F(IsotopeFiles, StartUpReadsTheShippedFile) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    EXPECT_TRUE(ReadNistIsotopesData());
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_EQ(IsotopesDataSourceFileName, Shipped());
    EXPECT_NEAR(IsotopesData[8].AverMass(), 15.9994, 5e-5);
}

TEST_F(IsotopeFiles, StartUpPrefersTheUserCopyAndPassesOverABadOne) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));

    test::WriteFile(UserFolder() / IsotopesDataFileName, kSmallFile);
    EXPECT_TRUE(ReadNistIsotopesData());
    EXPECT_TRUE(ui->entries.empty());
    EXPECT_EQ(IsotopesData[8].IsotopesCount, 0);  // the user's table holds carbon only

    test::WriteFile(UserFolder() / IsotopesDataFileName, std::string(kSmallFile) + "  1 2 3.4 5.6 7.8\n");
    EXPECT_FALSE(ReadNistIsotopesData());
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    EXPECT_THAT(ui->entries[0].text, HasSubstr("standard isotope table"));
    EXPECT_EQ(IsotopesDataSourceFileName, Shipped());
    EXPECT_EQ(IsotopesData[8].IsotopesCount, 3);
}

TEST_F(IsotopeFiles, StartUpWithoutFilesUsesTheCompiledInTable) {
    auto rec = std::make_unique<RecordingUiServices>();
    RecordingUiServices* ui = rec.get();
    ScopedUiServices scope(std::move(rec));
    test::TempDir nodata;
    ScopedEnv data("QUILLOMAR_DATA", nodata.path().string());

    EXPECT_FALSE(ReadNistIsotopesData());
    ASSERT_EQ(ui->entries.size(), 1u);
    EXPECT_EQ(ui->entries[0].kind, "warning");
    EXPECT_THAT(ui->entries[0].text, HasSubstr("built into the program"));
    EXPECT_TRUE(IsotopesDataSourceFileIsStandard);
    EXPECT_TRUE(IsotopesDataSourceFileName.empty());
    EXPECT_FALSE(IsotopesDataSourceText.empty());
    for (int t = 1; t <= MaxAtomType; ++t) ASSERT_GE(IsotopesData[t].IsotopesCount, 1) << t;
    EXPECT_NEAR(IsotopesData[8].AverMass(), 15.9994, 5e-5);
}

}  // namespace
}  // namespace qm
