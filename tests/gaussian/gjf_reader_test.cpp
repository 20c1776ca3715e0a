// The Gaussian input reader: which lines are coordinates or connectivity, real inputs,
// inputs written by Open Babel, ONIOM layers, translation vectors and bohr units.
#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "gaussian/gauss_test_helpers.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/obabel_support.h"
#include "readers/gaussian_gamess/gaussian_gjf.h"
#include "readers/gaussian_gamess/register_gaussian.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

TEST(GjfReader, CoordinateLines) {
    struct Case {
        std::string line;
        bool coord;
        bool oniom;
    };
    const std::vector<Case> cases{
        {"C 0.1 0.2 0.3", true, false},
        {"C 1 2 3", false, false},                          // no decimal point
        {"    C             0        0.000000    0.000000   -0.643075", true, false},  // freeze code
        {"c1 -1,5 0,2 3,0", true, false},                   // decimal commas, label with a digit
        {"6 0.26948 -1.41009 0.00000", true, false},       // atomic number
        {"Tv 10.0 0.0 0.0", true, false},
        {"C-CA--0.25 0 -1.5 0.3 2.1 H", true, true},
        {"H-HC-0.1 -1 0.5 0.5 0.5 L H-HC 3", true, true},  // with a link atom
        {"C-CA--0.25 0 -1.5 0.3 2.1 X", false, false},      // no layer letter
        {"Qq 0.1 0.2 0.3", false, false},
        {"0 1", false, false},
        {"R1=0.99", false, false},
    };
    for (const Case& c : cases) {
        bool oniom = !c.oniom;
        EXPECT_EQ(StringIsCoordLine(c.line, oniom), c.coord) << c.line;
        EXPECT_EQ(oniom, c.oniom) << c.line;
    }
}

TEST(GjfReader, ConnectivityLines) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"1 2 1.0 3 1.5", true}, {"4", true},          {"1 6 1.0 5 1.0 2 1.0 4 1.0 ", true},
        {"0 1", false},          {"1 2 1.0 3", false}, {"a 2 1.0", false},
        {"1 2.0 1.0", false},    {"", false},          {"10 9 4 3 S 12 30.0", false},
    };
    for (const auto& [line, connect] : cases) EXPECT_EQ(StringIsConnectLine(line), connect) << line;
    EXPECT_EQ(ExtractAtomStrFromString("C-CA--0.25"), "C");
    EXPECT_EQ(ExtractAtomStrFromString("12"), "");
}

TResultData LoadInput(const std::filesystem::path& path) {
    RegisterGaussianReaders();
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, path, jftUnknown, error)) << error;
    return store;
}

TEST(GjfReader, RealInputsGiveTheirAtomsAndCoordinates) {
    ASSERT_TRUE(LoadAndPrepareBondsData());
    const TResultData scan = LoadInput(TestData("gaussian_inputs/dvb_scan_relaxed.gjf"));
    EXPECT_EQ(scan.fType, jftGaussGJF);
    ASSERT_EQ(scan.JobsCount(), 1);
    const TJobData& job = scan.Job(0);
    EXPECT_EQ(job.fname, "Gaussian job file");
    EXPECT_EQ(job.MainGeometry().Name, "Gaussian job file");
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_TRUE(job.fCorrect);
    ASSERT_EQ(job.fatoms.Count(), 20);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[19], 1);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].x, -1.06475);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[19].y, -0.81317);
    EXPECT_EQ(job.MainGeometry().BondsCount(), 20);  // perceived: no connectivity section
    EXPECT_EQ(job.MainGeometry().sourcelines.Count(), 20);

    const TResultData co = LoadInput(TestData("gaussian_inputs/CO_TD_delta.gjf"));
    ASSERT_EQ(co.Job(0).fatoms.Count(), 2);
    EXPECT_EQ(co.Job(0).fatoms[1], 8);
    EXPECT_DOUBLE_EQ(co.Job(0).MainGeometry()[0].z, -0.643075);

    const TResultData carbon = LoadInput(TestData("gaussian_inputs/C_bigbasis.gjf"));
    ASSERT_EQ(carbon.Job(0).fatoms.Count(), 1);
}

TEST(GjfReader, InputWithoutCartesianCoordinatesSaysSo) {
    const TResultData store = LoadInput(TestData("gaussian_inputs/dvb_sp.gjf"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Gaussian job file (no Cartesian coordinates printed)");
    EXPECT_EQ(job.MainGeometry().Name, job.fname);
    EXPECT_FALSE(job.fCorrect);
    EXPECT_TRUE(job.MainGeometry().existing);
    EXPECT_EQ(job.fatoms.Count(), 0);
}

// The atoms and bonds Open Babel writes into an SDF record of the same file.
struct TObabelMolecule {
    std::vector<std::string> symbols;
    std::vector<TVect> coords;
    std::int32_t bonds = 0;
};

TObabelMolecule ReadSdf(const std::string& sdf) {
    TObabelMolecule mol;
    std::istringstream in(sdf);
    std::string line;
    for (int i = 0; i < 3; ++i) std::getline(in, line);
    std::getline(in, line);
    const std::int32_t atoms = std::stoi(line.substr(0, 3));
    mol.bonds = std::stoi(line.substr(3, 3));
    for (std::int32_t i = 0; i < atoms; ++i) {
        std::getline(in, line);
        std::istringstream row(line);
        TVect v;
        std::string symbol;
        row >> v.x >> v.y >> v.z >> symbol;
        mol.coords.push_back(v);
        mol.symbols.push_back(symbol);
    }
    return mol;
}

TEST(GjfReader, InputsWrittenByOpenBabelOpenWithTheSameAtomsAndBonds) {
    TempDir dir;
    for (const std::string name : {"caffeine.xyz", "ethanol.xyz", "chloromethane.xyz"}) {
        const QString xyz = QString::fromStdString(TestData(name).string());
        std::string gjf;
        std::string sdf;
        ASSERT_TRUE(RunObabel("obabel", {"-ixyz", xyz, "-ogjf", "-xb", "-xk", "#p opt geom=connectivity"}, gjf));
        ASSERT_TRUE(RunObabel("obabel", {"-ixyz", xyz, "-osdf"}, sdf));
        WriteFile(dir / (name + ".gjf"), gjf);
        const TObabelMolecule expected = ReadSdf(sdf);
        const TResultData store = LoadInput(dir / (name + ".gjf"));
        ASSERT_EQ(store.JobsCount(), 1) << name;
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(expected.symbols.size())) << name;
        for (std::int32_t i = 0; i < job.fatoms.Count(); ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            EXPECT_EQ(AtomTypeName(job.fatoms[i]), expected.symbols[k]) << name << " " << i;
            EXPECT_NEAR(job.MainGeometry()[i].x, expected.coords[k].x, 1e-4) << name << " " << i;
            EXPECT_NEAR(job.MainGeometry()[i].y, expected.coords[k].y, 1e-4) << name << " " << i;
            EXPECT_NEAR(job.MainGeometry()[i].z, expected.coords[k].z, 1e-4) << name << " " << i;
        }
        EXPECT_EQ(job.MainGeometry().BondsCount(), expected.bonds) << name;
        ASSERT_EQ(job.MainGeometry().BondPropsCount(), 1) << name;
        EXPECT_EQ(job.MainGeometry().BondProp(0).name, "Bond orders");
    }
}

TEST(GjfReader, OniomBlockWithCellInBohrAndConnectivity) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    const TParserList list = Lines({"#p oniom(b3lyp/6-31g:uff) units au geom=connectivity", "", "title", "",
                                    "0 1 0 1 0 1", "C-CA--0.25 0 0.0 0.0 0.0 H", "H-HC 0 0,0 0,0 2,0 L",
                                    "Tv 10.0 0.0 0.0", "tv 0.0 10.0 0.0", "TV 0.0 0.0 10.0", "",
                                    "1 2 1.0 5 1.0", "2", ""});
    ReadFromGaussGJFList(job, list, 0, list.Count() - 1);
    ASSERT_EQ(job.fatoms.Count(), 2);
    EXPECT_EQ(job.fatoms[0], 6);
    EXPECT_EQ(job.fatoms[1], 1);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].z, 2.0 * 0.529177249);
    ASSERT_TRUE(job.MainGeometry().FHasCrystalData);
    const TCrystalData& cell = job.MainGeometry().CrystalData();
    EXPECT_EQ(cell.flatticevectscount, 3);
    EXPECT_DOUBLE_EQ(cell.flatticevects.vects[1].y, 10.0 * 0.529177249);
    // The entry naming atom 5 of two is left out; the line "2" adds no bond.
    ASSERT_EQ(job.MainGeometry().BondsCount(), 1);
    EXPECT_EQ(job.MainGeometry().Bond(0).atom1, 0);
    EXPECT_EQ(job.MainGeometry().Bond(0).atom2, 1);
    EXPECT_DOUBLE_EQ(job.MainGeometry().BondProp(0).values.at(0), 1.0);
    EXPECT_EQ(job.MainGeometry().sourcelines.Count(), 5 + 2);
}

TEST(GjfReader, FourTranslationVectorsGiveNoCellAndUnreadableAtomsSitAtTheOrigin) {
    TResultData store;
    TJobData& job = store.AddNewJob();
    const TParserList list = Lines({"# hf", "", "t", "", "0 1", "C 0.1 0.2 0.3", "H 1.0.0 0.2 0.3",
                                    "tv 1.0 0.0 0.0", "tv 0.0 1.0 0.0", "tv 0.0 0.0 1.0", "tv 1.0 1.0 1.0"});
    ReadFromGaussGJFList(job, list, 0, list.Count() - 1);
    ASSERT_EQ(job.fatoms.Count(), 2);
    EXPECT_EQ(job.fatoms[1], 0);
    EXPECT_DOUBLE_EQ(job.MainGeometry()[1].x, 0);
    EXPECT_FALSE(job.MainGeometry().FHasCrystalData);
}

TEST(GjfReader, CutInputsNeverRaise) {
    TParserList whole;
    whole.LoadFromFile(TestData("gaussian_inputs/dvb_scan_relaxed.gjf"));
    for (std::int32_t cut = 0; cut <= whole.Count(); ++cut) {
        TParserList part;
        for (std::int32_t i = 0; i < cut; ++i) part.Add(whole.AnsiLine(i));
        TResultData store;
        TJobData& job = store.AddNewJob();
        EXPECT_NO_THROW(ReadFromGaussGJFList(job, part, 0, part.Count() - 1)) << cut;
        EXPECT_LE(job.fatoms.Count(), 20) << cut;
        EXPECT_EQ(job.MainGeometry().Count(), job.fatoms.Count()) << cut;
    }
}

}  // namespace
}  // namespace qm::test
