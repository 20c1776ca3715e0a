// Multi-structure XYZ files read as Open Babel reads them: xtb's optimisation logs split
// by `obabel -ixyz FILE -oxyz -m` give the same structures (count, atoms, coordinates to
// Open Babel's five decimals, titles) as our reader. Skipped when obabel is missing.
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <QString>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "moldata_test_helpers.h"
#include "obabel_support.h"
#include "molecule/MolMechAdv_u.h"
#include "molecule/chemdata_possiblebonds.h"
#include "platform/recording_ui_services.h"
#include "support/test_env.h"

namespace qm {
namespace {

std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    const auto e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

class TrajectoryOpenBabel : public ::testing::TestWithParam<const char*> {};

TEST_P(TrajectoryOpenBabel, SameStructuresAsOpenBabel) {
    const QString obabel = QStandardPaths::findExecutable("obabel");
    if (obabel.isEmpty()) GTEST_SKIP() << "obabel is not installed";
    const ScopedUiServices quiet(std::make_unique<RecordingUiServices>());
    LoadAndPrepareBondsData();

    const std::filesystem::path file = test::TestData(GetParam());
    const test::TempDir dir;
    std::string out;
    ASSERT_TRUE(test::RunObabel(obabel,
                                {"-ixyz", QString::fromStdString(file.string()), "-oxyz", "-O",
                                 QString::fromStdString((dir / "frame.xyz").string()), "-m"},
                                out));

    TMXYZTrajectory ours;
    ours.UpdateFromMultXYZText(test::SplitLines(test::ReadFile(file)));
    ASSERT_GT(ours.Count(), 1);
    for (std::int32_t k = 0; k < ours.Count(); ++k) {
        const auto theirsfile = dir / ("frame" + std::to_string(k + 1) + ".xyz");
        ASSERT_TRUE(std::filesystem::exists(theirsfile)) << k;
        const std::vector<std::string> theirs = test::SplitLines(test::ReadFile(theirsfile));
        const TMolData& mol = *ours.Item(k).MolData;
        ASSERT_EQ(theirs.size(), static_cast<std::size_t>(mol.AtomsCount()) + 2) << k;
        EXPECT_EQ(std::stoi(theirs[0]), mol.AtomsCount());
        EXPECT_EQ(Trimmed(theirs[1]), Trimmed(ours.Item(k).str)) << k;
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            std::istringstream words(theirs[static_cast<std::size_t>(i) + 2]);
            std::string symbol;
            double x = 0, y = 0, z = 0;
            words >> symbol >> x >> y >> z;
            EXPECT_EQ(symbol, AtomTypeName(mol.Atom(i).AtomType)) << k << " " << i;
            EXPECT_NEAR(x, mol.Atom(i).Pos.x, 6e-6);
            EXPECT_NEAR(y, mol.Atom(i).Pos.y, 6e-6);
            EXPECT_NEAR(z, mol.Atom(i).Pos.z, 6e-6);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / ("frame" + std::to_string(ours.Count() + 1) + ".xyz")));
}

INSTANTIATE_TEST_SUITE_P(XtbLogs, TrajectoryOpenBabel,
                         ::testing::Values("trajectories/caffeine_xtbopt.log", "xtb_water/xtbopt.log",
                                           "trajectories/orca_mep_trj.xyz", "trajectories/small_molecules.xyz"));

}  // namespace
}  // namespace qm
