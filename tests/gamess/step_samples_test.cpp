// The GAMESS step readers on real outputs: every value compared with the numbers the
// output prints (read back from the text here), and step windows cut at every line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/gamess_step.h"

namespace qm {
namespace {

// The rows of the first table after a line that contains `header`, up to the first
// blank line, as numbers.
std::vector<std::vector<double>> TableAfter(const TParserList& list, std::string_view header, std::int32_t skip = 0,
                                            std::int32_t from = 0) {
    std::vector<std::vector<double>> rows;
    std::int32_t i = from;
    while (i < list.Count() && list.AnsiLine(i).find(header) == std::string_view::npos) ++i;
    for (i += 1 + skip; i < list.Count() && !list.CuttenString(i).empty(); ++i)
        rows.push_back(test::NumbersOf(list.AnsiLine(i)));
    return rows;
}

class BondOptions {
public:
    explicit BondOptions(TGamessBondSettings s)
        : previous_(SetGamessBondSettingsSource([s] { return s; })) {}
    ~BondOptions() { SetGamessBondSettingsSource(previous_); }

private:
    TGamessBondSettingsSource previous_;
};

class GamessSinglePoint : public ::testing::Test {
protected:
    void Read(const std::string& name) {
        list = test::LoadGamessSample(name);
        test::PrepareJob(job, list, jtsingle);
        FindReadFromGamessListBohr(job.MainGeometry(), list, 0, list.Count() - 1);
    }
    test::FakeStore store;
    TJobData job{&store};
    TParserList list;
};

TEST_F(GamessSinglePoint, InputCoordinatesAreTheBohrTableInAngstrom) {
    Read("dvb_sp.out");
    const TMainGeometry& g = job.MainGeometry();
    EXPECT_TRUE(g.existing);
    const auto rows = TableAfter(list, "CHARGE         X");
    ASSERT_EQ(rows.size(), 20u);
    const TSourceCoordsRec& c = g.SourceCoords(0);
    ASSERT_EQ(c.Coords.Count(), 20);
    for (std::int32_t i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(c.Coords[i].x, rows[static_cast<std::size_t>(i)][2] * 0.529177249) << i;
        EXPECT_DOUBLE_EQ(c.Coords[i].y, rows[static_cast<std::size_t>(i)][3] * 0.529177249) << i;
        EXPECT_DOUBLE_EQ(c.Coords[i].z, rows[static_cast<std::size_t>(i)][4] * 0.529177249) << i;
    }
    EXPECT_FALSE(job.FSignificantReadError);
    EXPECT_FALSE(job.FNonSignificantReadError);
}

TEST_F(GamessSinglePoint, EnergyIsTheTotalOfTheEnergyComponents) {
    Read("dvb_sp.out");
    const TMainGeometry& g = job.MainGeometry();
    const auto lines = test::LinesStartingWith(list, "                       TOTAL ENERGY =");
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, test::NumberAfter(list, lines[0], "="));
    EXPECT_DOUBLE_EQ(g.FEnergy, -382.0506353326);
    EXPECT_EQ(g.FSCFCycles.CyclesCount, 17);
    EXPECT_FALSE(g.HasGrad());
}

TEST_F(GamessSinglePoint, MullikenAndLowdinColumnsOfTheInterleavedTable) {
    Read("dvb_sp.out");
    const TMainGeometry& g = job.MainGeometry();
    // Rows read as numbers: atom number, symbol (0), then the values.
    // The table prints every atom twice: the second row of each pair has the charges.
    std::vector<std::vector<double>> printed;
    for (const auto& row : TableAfter(list, "MULL.POP.    CHARGE"))
        if (row.size() == 6) printed.push_back(row);
    ASSERT_EQ(printed.size(), 20u);
    const std::int32_t mullpop = test::PropIndex(g, "Mull. pop.");
    const std::int32_t mull = test::PropIndex(g, "Mull. charge");
    const std::int32_t lowpop = test::PropIndex(g, "Low. pop.");
    const std::int32_t low = test::PropIndex(g, "Low. charge");
    ASSERT_GE(mull, 0);
    ASSERT_GE(mullpop, 0);
    ASSERT_GE(low, 0);
    ASSERT_GE(lowpop, 0);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(g.Prop(mullpop).values[i], printed[i][2]) << i;
        EXPECT_DOUBLE_EQ(g.Prop(mull).values[i], printed[i][3]) << i;
        EXPECT_DOUBLE_EQ(g.Prop(lowpop).values[i], printed[i][4]) << i;
        EXPECT_DOUBLE_EQ(g.Prop(low).values[i], printed[i][5]) << i;
    }
    const std::int32_t valence = test::PropIndex(g, "Total valence");
    ASSERT_GE(valence, 0);
    EXPECT_DOUBLE_EQ(g.Prop(valence).values[0], 3.973);
    EXPECT_DOUBLE_EQ(g.Prop(valence).values[19], 0.994);
    EXPECT_TRUE(g.FHasDipole);
    EXPECT_DOUBLE_EQ(g.FDipoleVal, 0.0);
    EXPECT_FALSE(g.HasBonds());  // bond orders only when the option asks for them
}

TEST_F(GamessSinglePoint, BondOrdersWhenTheOptionIsOn) {
    const BondOptions options({true, 0.1});
    Read("dvb_sp.out");
    const TMainGeometry& g = job.MainGeometry();
    ASSERT_EQ(g.BondsCount(), 23);  // seven rows of three entries and one of two
    ASSERT_EQ(g.BondPropsCount(), 1);
    EXPECT_EQ(g.BondProp(0).name, "Bond orders");
    // "1   2  2.868  0.099" is the first entry, below the threshold; "1   3  1.422  1.363" the second.
    EXPECT_EQ(g.Bond(0).atom1, 0);
    EXPECT_EQ(g.Bond(0).atom2, 1);
    EXPECT_DOUBLE_EQ(g.BondProp(0).values[0], 0.099);
    EXPECT_TRUE(g.Bond(0).hide);
    EXPECT_EQ(g.Bond(1).atom2, 2);
    EXPECT_DOUBLE_EQ(g.BondProp(0).values[1], 1.363);
    EXPECT_FALSE(g.Bond(1).hide);
    EXPECT_EQ(g.Bond(22).atom1, 15);
    EXPECT_EQ(g.Bond(22).atom2, 19);
    EXPECT_DOUBLE_EQ(g.BondProp(0).values[22], 0.969);
}

TEST_F(GamessSinglePoint, FireflyPrintsOneRowPerAtom) {
    Read("firefly_dvb_dispersion_bp86_d3zero.out");
    const TMainGeometry& g = job.MainGeometry();
    ASSERT_TRUE(g.FHasEnergy);
    EXPECT_DOUBLE_EQ(g.FEnergy, -382.3292728807);
    EXPECT_EQ(g.FSCFCycles.CyclesCount, 12);
    const auto printed = TableAfter(list, "MULL.POP.    CHARGE");
    ASSERT_EQ(printed.size(), 20u);
    const std::int32_t mull = test::PropIndex(g, "Mull. charge");
    ASSERT_GE(mull, 0);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(g.Prop(mull).values[i], printed[i][3]) << i;
}

TEST_F(GamessSinglePoint, OpenShellStepHasSpinPopulations) {
    Read("dvb_un_sp.out");
    const TMainGeometry& g = job.MainGeometry();
    const auto printed = TableAfter(list, "ATOMIC SPIN POPULATION (ALPHA MINUS BETA)", 1);
    ASSERT_EQ(printed.size(), 20u);
    const std::int32_t mull = test::PropIndex(g, "Alpha-Beta (mull. pop.)");
    const std::int32_t low = test::PropIndex(g, "Alpha-Beta (low. pop.)");
    ASSERT_GE(mull, 0);
    ASSERT_GE(low, 0);
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_DOUBLE_EQ(g.Prop(mull).values[i], printed[i][2]) << i;
        EXPECT_DOUBLE_EQ(g.Prop(low).values[i], printed[i][3]) << i;
    }
}

// ---------------------------------------------------------------------------------------
// Optimisation steps.

class GamessOptSteps : public ::testing::Test {
protected:
    void SetUp() override {
        list = test::LoadGamessSample("dvb_gopt_a.out");
        test::PrepareJob(job, list, jtopt);
        headers = test::LinesStartingWith(list, " BEGINNING GEOMETRY SEARCH POINT NSERCH=");
        ASSERT_EQ(headers.size(), 7u);
    }
    // The window of step k: its header to the next header.
    std::pair<std::int32_t, std::int32_t> Window(std::size_t k) const {
        const std::int32_t last = k + 1 < headers.size() ? headers[k + 1]
                                                         : list.FindCopyFromTo("EQUILIBRIUM GEOMETRY LOCATED", 13, 0,
                                                                               list.Count() - 1);
        return {headers[k], last};
    }
    test::FakeStore store;
    TJobData job{&store};
    TParserList list;
    std::vector<std::int32_t> headers;
};

TEST_F(GamessOptSteps, EachStepHasItsTablesEnergyAndGradient) {
    const auto energylines = test::LinesStartingWith(list, "          NSERCH=");
    ASSERT_EQ(energylines.size(), 7u);
    for (std::size_t k = 0; k < headers.size(); ++k) {
        const auto [first, last] = Window(k);
        TStepGeometry& step = job.GrowGeometries();
        FindReadFromGamessListAngs(step, list, first, last, cGamessStepPlain);
        EXPECT_EQ(step.SourceCoords(0).Coords.Count(), 20) << k;
        EXPECT_EQ(step.SourceCoords(1).Coords.Count(), 10) << k;
        ASSERT_TRUE(step.FHasEnergy) << k;
        EXPECT_DOUBLE_EQ(step.FEnergy, test::NumberAfter(list, energylines[k], "ENERGY=")) << k;

        // The gradient is the negative of the printed DE/DX values.
        const auto grad = TableAfter(list, "ATOM     ZNUC       DE/DX", 1, first);
        ASSERT_EQ(grad.size(), 20u) << k;
        ASSERT_TRUE(step.HasGrad()) << k;
        const TVectsArray& g = step.Gradients().Grads[0];
        ASSERT_EQ(g.Count(), 20);
        for (std::int32_t a = 0; a < 20; ++a) {
            EXPECT_DOUBLE_EQ(g[a].x, -grad[static_cast<std::size_t>(a)][3]) << k << " " << a;
            EXPECT_DOUBLE_EQ(g[a].z, -grad[static_cast<std::size_t>(a)][5]) << k << " " << a;
        }
        EXPECT_TRUE(step.FHasMaxRMSGradient) << k;
        EXPECT_GT(step.FMaxGradient, step.FRMSGradient) << k;
        EXPECT_GT(step.FSCFCycles.CyclesCount, 0) << k;
    }
    EXPECT_DOUBLE_EQ(job.Geometry(0).FMaxGradient, 0.0013457);
    EXPECT_DOUBLE_EQ(job.Geometry(0).FRMSGradient, 0.0004696);
    EXPECT_FALSE(job.FSignificantReadError);
}

TEST_F(GamessOptSteps, FinalGeometryReadsBothTablesAndStopsAfterTheAllAtomsOne) {
    const std::int32_t end = list.FindCopyFromTo("EQUILIBRIUM GEOMETRY LOCATED", 13, 0, list.Count() - 1);
    ASSERT_GT(end, 0);
    TMainGeometry& g = job.MainGeometry();
    FindReadFromGamessListAngs(g, list, end + 1, list.Count() - 1);
    EXPECT_TRUE(g.existing);
    EXPECT_EQ(g.SourceCoords(0).Coords.Count(), 20);
    EXPECT_EQ(g.SourceCoords(1).Coords.Count(), 10);
    const auto rows = TableAfter(list, "COORDINATES OF ALL ATOMS ARE (ANGS)", 2, end);
    EXPECT_DOUBLE_EQ(g.SourceCoords(0).Coords[19].x, rows[19][2]);
    EXPECT_DOUBLE_EQ(g.SourceCoords(0).Coords[19].y, rows[19][3]);
}

TEST_F(GamessOptSteps, StepWindowCutAtAnyLineNeverThrows) {
    const auto [first, last] = Window(1);
    for (std::int32_t cut = first; cut <= last; ++cut) {
        TParserList part;
        for (std::int32_t i = 0; i <= cut; ++i) part.Add(list.AnsiLine(i));
        TStepGeometry step(&job);
        ASSERT_NO_THROW(FindReadFromGamessListAngs(step, part, first, cut, cGamessStepPlain)) << cut;
        // A table cut short is no table: the step holds all atoms or none.
        const std::int32_t n = step.SourceCoords(0).Coords.Count();
        EXPECT_TRUE(n == 0 || n == 20) << cut;
        if (step.HasGrad()) {
            EXPECT_EQ(step.Gradients().Grads[0].Count(), 20) << cut;
        }
    }
}

TEST(GamessStepCut, SinglePointCutAtManyLinesNeverThrows) {
    const TParserList full = test::LoadGamessSample("dvb_td.out");
    test::FakeStore store;
    TJobData job(&store);
    test::PrepareJob(job, full, jtsingle);
    for (std::int32_t cut = 0; cut < full.Count(); cut += 7) {
        TParserList part;
        for (std::int32_t i = 0; i <= cut; ++i) part.Add(full.AnsiLine(i));
        TMainGeometry g(&job);
        ASSERT_NO_THROW(FindReadFromGamessListBohr(g, part, 0, part.Count() - 1)) << cut;
        const TSpectrumData& s = g.Spectrum();
        if (s.FSpectrumsCount > 0) {
            EXPECT_EQ(static_cast<std::int32_t>(s.Energies.size()), s.FBandsCount);
        }
    }
}

}  // namespace
}  // namespace qm
