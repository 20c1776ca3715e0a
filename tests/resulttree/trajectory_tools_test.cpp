// The trajectory tools without windows on a Gaussian optimisation (energies, forces,
// distances and closeness to C2h per step, the coordinates table, the multi-structure XYZ
// export read back by Open Babel, duplicated scans, comparisons), on the steps' own
// vectors and planes, and on three waters that are hydrogen-bonded in the first step only.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_possiblebonds.h"
#include "molecule/chemdata_u.h"
#include "molecule/varigeometry.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "resulttree/TrajectoryTools.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Each test loads an output file, or text it writes itself, into a TResultData store, takes a
// TGeomsTrajectory from it and passes that to the series, table, export, duplication or comparison
// functions. Expected values come from reading the same output text again with a small parser,
// from geometry that can be worked out by hand, or from a second program. The fixture registers
// readers and loads isotope and bond data before a test body runs, and a test must call Load
// before Scan or store.Job. gtest builds a new fixture for each test, so duplicated scans stay in
// their own store.
constexpr const char* GoptFile = "gaussian/steps_dvb_gopt.out";

// The numbers after `marker` on every line holding it (the word at `word`, 0-based).
std::vector<double> PrintedValues(const std::string& name, const std::string& marker, std::size_t word) {
    // A file that does not open makes the loop run zero times and gives an empty vector, which the
    // size check on the SCF energies would report.
    std::ifstream in(TestData(name));
    std::vector<double> res;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find(marker) == std::string::npos) continue;
        std::istringstream words(line);
        std::string w;
        // Reads word + 1 tokens and keeps the last. In "SCF Done:  E(...) =  value" the tokens 0
        // to 3 are SCF, Done:, E(...) and =, so word 4 is the energy; in "Maximum Force  value" it
        // is word 2.
        for (std::size_t i = 0; i <= word; ++i) words >> w;
        // std::stod throws when the word does not start with a number, so a wrong index fails the
        // test instead of adding a zero.
        res.push_back(std::stod(w));
    }
    return res;
}

// The distance of the first two atoms in every "Standard orientation" table.
std::vector<double> PrintedDistances12(const std::string& name) {
    std::ifstream in(TestData(name));
    std::vector<double> res;
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Standard orientation:") == std::string::npos) continue;
        // Skips the dashes, the two heading lines and the second row of dashes, so that the next
        // getline returns the row of atom 1.
        for (int i = 0; i < 4; ++i) std::getline(in, line);
        double p[2][3];
        for (auto& row : p) {
            std::getline(in, line);
            std::istringstream words(line);
            int n = 0;
            // The three integers before the coordinates (centre number, atomic number, atomic
            // type) overwrite each other in n and are dropped.
            words >> n >> n >> n >> row[0] >> row[1] >> row[2];
        }
        res.push_back(std::hypot(p[0][0] - p[1][0], p[0][1] - p[1][1], p[0][2] - p[1][2]));
    }
    return res;
}

class TrajectoryTools : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAllReaders();
        ReadNistIsotopesData();
        LoadAndPrepareBondsData();
        SetRandomSeed(3);
    }
    // The function returns void because gtest's ASSERT macros can only be used in functions that
    // do. The reader's error text is added to the failure message.
    void Load(const std::filesystem::path& file) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, file, jftUnknown, error)) << error;
    }
    // Reads job 0 of the store at the moment of the call, so scans added to that job later can be
    // reached by their new index.
    TGeomsTrajectory Scan(std::int32_t scan) { return NodeTrajectory(store, TTrajectoryNode::scan, 0, scan); }
    // Must stay declared before scope: members are initialised in order of declaration, and the
    // initialiser of scope writes this pointer. Placed after it, the nullptr here would wipe the
    // value. The pointer does not own the object.
    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scope = [this] {
        auto r = std::make_unique<RecordingUiServices>();
        // The address is taken before the move, because r is null afterwards.
        ui = r.get();
        return std::make_unique<ScopedUiServices>(std::move(r));
    }();
    // Declared last and so destroyed first, while the services installed by scope are still in
    // place.
    TResultData store;
};

TEST_F(TrajectoryTools, OptimisationSeriesFollowThePrintedSteps) {
    Load(TestData(GoptFile));
    const TGeomsTrajectory traj = Scan(0);
    // Fatal on purpose, since the loops below index steps 0 to 4 without further checks.
    ASSERT_EQ(traj.Count(), 5);
    ASSERT_TRUE(traj.StandardCheckForTrajAnalysis(true));

    const std::vector<double> scf = PrintedValues(GoptFile, "SCF Done", 4);
    const TStepSeries energy = EnergySeries(traj);
    ASSERT_EQ(scf.size(), 5u);
    for (std::int32_t i = 0; i < 5; ++i) {
        // x holds step numbers counted from 1, so index 0 has x = 1.
        EXPECT_EQ(energy.x[i], i + 1);
        // has tells whether the step carries a value; y is compared only once that is established.
        ASSERT_TRUE(energy.has[i]);
        EXPECT_NEAR(energy.y[i], scf[static_cast<std::size_t>(i)], 1e-9);
    }
    // The distance is worked out from the coordinates in the file and compared without conversion,
    // so the series has to be in the table's unit, angstroms.
    const std::vector<double> printed = PrintedDistances12(GoptFile);
    const TStepSeries r12 = VariSeries(traj, VariInfoFromString("r(1-2)"));
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_NEAR(r12.y[i], printed[static_cast<std::size_t>(i)], 1e-6) << i;
    const std::vector<double> maxforce = PrintedValues(GoptFile, "Maximum Force", 2);
    // With true the series has to equal the "Maximum Force" lines of the output.
    const TStepSeries forces = ForceSeries(traj, true);
    for (std::int32_t i = 0; i < 5; ++i) {
        ASSERT_TRUE(forces.has[i]);
        EXPECT_NEAR(forces.y[i], maxforce[static_cast<std::size_t>(i)], 1e-9);
    }
    // An angle comes in degrees.
    const TStepSeries angle = VariSeries(traj, VariInfoFromString("a(1-2-3)"));
    // The same angle in radians would be near 2 and fail this bound.
    EXPECT_GT(angle.y[0], 100.0);
    EXPECT_LT(angle.y[0], 140.0);
    // x of the parameter-against-parameter series is the first parameter.
    const TStepSeries both = FirstVsSecondSeries(traj, VariInfoFromString("r(1-2)"), VariInfoFromString("a(1-2-3)"));
    // Compared almost bit for bit, since the combined series should hold the same numbers as the
    // two single ones; index 2 is the third step.
    EXPECT_DOUBLE_EQ(both.x[2], r12.y[2]);
    EXPECT_DOUBLE_EQ(both.y[2], angle.y[2]);
}

TEST_F(TrajectoryTools, ProximityToC2hVanishesAtTheLastStep) {
    Load(TestData(GoptFile));
    const auto series = PointGroupProximitySeries(store.Job(0), "C2h");
    ASSERT_TRUE(series);
    // The series takes a whole job and has one point for each of its geometries.
    ASSERT_EQ(series->x.Count(), store.Job(0).GeometriesCount());
    EXPECT_LT(series->y[series->y.Count() - 1], 1e-3);
    // A group the molecule is far from.
    const auto td = PointGroupProximitySeries(store.Job(0), "D6h");
    // An empty result is accepted for this group. If there is a series, its last value must exceed
    // 1e-2, ten times the bound used for C2h, so the two outcomes cannot overlap.
    if (td) {
        EXPECT_GT(td->y[td->y.Count() - 1], 1e-2);
    }
}

TEST_F(TrajectoryTools, CoordinatesTableAndMultiXyzReadBackByOpenBabel) {
    Load(TestData(GoptFile));
    const TGeomsTrajectory traj = Scan(0);
    const auto table = CoordinatesTable(traj);
    // Six rows are one heading row plus five steps, and sixty columns are three coordinates for
    // each of twenty atoms. Column 59 is 3 * 19 + 2, the Z of atom 20.
    ASSERT_EQ(table.size(), 6u);
    ASSERT_EQ(table[0].size(), 60u);
    EXPECT_EQ(table[0][0], "X1");
    EXPECT_EQ(table[0][59], "Z20");
    // regex_match has to cover the whole cell, so an exponent, a space or a thirteenth decimal
    // fails.
    const std::regex fixed(R"(-?\d+\.\d{12})");
    // Row 0 is the heading, so row 3 is the third step.
    for (const std::string& cell : table[3]) EXPECT_TRUE(std::regex_match(cell, fixed)) << cell;

    // Declared before the process object and therefore destroyed after it.
    TempDir dir;
    const TMXYZTrajectory mxyz = traj.ConvertToMXYZTrajectory();
    mxyz.SaveToMultXYZFile(dir / "traj.xyz", false);
    QProcess obabel;
    // The file names given to obabel are relative, so they resolve inside the temporary directory.
    obabel.setWorkingDirectory(QString::fromStdString(dir.path().string()));
    // With -m Open Babel writes one file per structure and numbers the output name from 1:
    // back1.xyz to back5.xyz.
    obabel.start("obabel", {"-ixyz", "traj.xyz", "-oxyz", "-m", "-Oback.xyz"});
    // Also returns false when the program could not be started; the limit is 30 seconds.
    ASSERT_TRUE(obabel.waitForFinished(30000));
    for (std::int32_t s = 0; s < 5; ++s) {
        std::ifstream in(dir / ("back" + std::to_string(s + 1) + ".xyz"));
        ASSERT_TRUE(in) << "structure " << s + 1;
        int atoms = 0;
        in >> atoms;
        ASSERT_EQ(atoms, 20);
        std::string line;
        // The first getline only ends the count line, whose newline the extraction left behind;
        // the second takes the title. With one call the title would be read as an atom symbol.
        std::getline(in, line);
        std::getline(in, line);
        const TMolData& mol = *mxyz.Item(s).MolData;
        for (std::int32_t a = 0; a < atoms; ++a) {
            std::string sym;
            TVect p;
            in >> sym >> p.x >> p.y >> p.z;
            EXPECT_EQ(sym, AtomTypeName(mol.Atom(a).AtomType));
            // Open Babel writes XYZ coordinates with five decimals, so rounding alone can shift a
            // value by 5e-6.
            EXPECT_NEAR(p.x, mol.Atom(a).Pos.x, 1e-5);
            EXPECT_NEAR(p.y, mol.Atom(a).Pos.y, 1e-5);
            EXPECT_NEAR(p.z, mol.Atom(a).Pos.z, 1e-5);
        }
    }
}

TEST_F(TrajectoryTools, ThreeDistancesAddThreeDuplicatedScans) {
    Load(TestData(GoptFile));
    TJobData& job = store.Job(0);
    // Taken before the duplication, because the copies are appended: copy k has index scans + k.
    const std::int32_t scans = job.ScanCount();
    const TVariInfo r12 = VariInfoFromString("r(1-2)");
    std::string message;
    const TDoubleArray values = ParseNewVariValues("1.30 1.40 1.50", r12);
    ASSERT_TRUE(DuplicateScanWithNewVariValues(job, 0, r12, values, message)) << message;
    ASSERT_EQ(job.ScanCount(), scans + 3);
    for (std::int32_t k = 0; k < 3; ++k) {
        const TGeomsTrajectory copy = Scan(scans + k);
        ASSERT_EQ(copy.Count(), 5);
        EXPECT_EQ(job.ScanBorder(scans + k).name, "Dublicated trajectory");
        const TStepSeries r = VariSeries(copy, r12);
        // Each copy keeps the five steps but holds the distance at one value throughout; for k = 2
        // that is 1.3 + 0.2 = 1.5.
        for (std::int32_t i = 0; i < 5; ++i) EXPECT_NEAR(r.y[i], 1.3 + 0.1 * k, 1e-9);
    }
    EXPECT_EQ(Scan(0).Count(), 5);  // the source stays
    // Angles are read in degrees.
    const TDoubleArray angles = ParseNewVariValues("90 x 120", VariInfoFromString("a(1-2-3)"));
    ASSERT_EQ(angles.Count(), 2);
    EXPECT_NEAR(angles[1], 2.0943951023931953, 1e-12);
    EXPECT_FALSE(DuplicateScanWithNewVariValues(job, 0, r12, TDoubleArray(), message));
    EXPECT_EQ(message, "One or several values must be entered.");
}

TEST_F(TrajectoryTools, ComparisonNeedsEqualLengths) {
    Load(TestData(GoptFile));
    const TMXYZTrajectory current = Scan(0).ConvertToMXYZTrajectory();
    TMXYZTrajectory shorter;
    // Each structure is copied into a new object that the shorter trajectory takes over, so
    // current keeps its own five.
    for (std::int32_t i = 0; i < 4; ++i)
        shorter.AddSimpleMolData(std::make_unique<TMolData>(*current.Item(i).MolData), "s");
    std::string message;
    EXPECT_FALSE(CompareTrajectories(current, shorter, TrajectoryComparisonOptions(1), message));
    EXPECT_EQ(message, "The numbers of elements in two trajectories are not equal.");
    TMXYZTrajectory same;
    same.Assign(current);
    const auto diffs = CompareTrajectories(current, same, TrajectoryComparisonOptions(5), message);
    ASSERT_TRUE(diffs);
    // One difference per pair of structures, zero here because both sides hold the same
    // coordinates.
    ASSERT_EQ(diffs->Count(), 5);
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_NEAR((*diffs)[i], 0.0, 1e-9);
    // One number selects both the quantity compared and whether the maximum or the mean is taken:
    // 7 means dihedrals by maximum, 2 bond lengths by mean.
    EXPECT_EQ(TrajectoryComparisonOptions(7).Opts, mcoDihedralsDiff);
    EXPECT_TRUE(TrajectoryComparisonOptions(7).CompareMaxInsteadOfMean);
    EXPECT_EQ(TrajectoryComparisonOptions(2).Opts, mcoBondLengthDiffs);
    EXPECT_FALSE(TrajectoryComparisonOptions(2).CompareMaxInsteadOfMean);
}

TEST_F(TrajectoryTools, VectorAndPlaneGraphs) {
    Load(TestData(GoptFile));
    TGeomsTrajectory traj = Scan(0);
    std::string message;
    // The last argument is a 0-based atom index, and -1 stands for no atom selected.
    EXPECT_FALSE(VectPlaneSeries(traj, TVectPlaneGraph::AnglePlanes, -1, message));
    EXPECT_EQ(message, "The geometies must contain 2 planes");
    message.clear();
    EXPECT_FALSE(VectPlaneSeries(traj, TVectPlaneGraph::DistPlaneAtom, -1, message));
    EXPECT_EQ(message, "The geometies must contain 1 selected atom");

    // Two planes through atoms 1, 2, 3 and 1, 2, 7 and a vector from atom 1 to atom 2.
    for (std::int32_t i = 0; i < traj.Count(); ++i) {
        const TMolData mol = traj.GetMolData(i, false);
        auto at = [&mol](int a) { return mol.Atom(a).Pos; };
        // The series reads each step's own vectors and planes, so they have to be added to every
        // step of this same trajectory.
        TShownVectors& v = traj[i]->EditShownVectors();
        v.AddPlane(at(0), at(1), at(2), at(2), 0, false);
        v.AddPlane(at(0), at(1), at(6), at(6), 0, false);
        v.AddVector(at(0), SubstrVects(at(1), at(0)), vtDispl);
    }
    message.clear();
    const auto planes = VectPlaneSeries(traj, TVectPlaneGraph::AnglePlanes, -1, message);
    ASSERT_TRUE(planes) << message;
    // Two planes meet at an angle and its supplement, and the smaller one is expected.
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_LE(planes->y[i], 90.0);
    const auto inplane = VectPlaneSeries(traj, TVectPlaneGraph::AnglePlaneVector, -1, message);
    ASSERT_TRUE(inplane) << message;
    // The vector joins two points of the first plane. Zero also shows that the angle is measured
    // from the plane and not from its normal, which would give 90.
    for (std::int32_t i = 0; i < 5; ++i) EXPECT_NEAR(inplane->y[i], 0.0, 1e-6);
    // Atom 2 lies on the vector's line and in the first plane.
    const auto online = VectPlaneSeries(traj, TVectPlaneGraph::DistVectorAtom, 1, message);
    ASSERT_TRUE(online);
    EXPECT_NEAR(online->y[0], 0.0, 1e-6);
    // Index 2 is atom 3, the third point of the first plane, checked here at the last step.
    const auto onplane = VectPlaneSeries(traj, TVectPlaneGraph::DistPlaneAtom, 2, message);
    ASSERT_TRUE(onplane);
    EXPECT_NEAR(onplane->y[4], 0.0, 1e-6);
}

// Three waters in a cyclic hydrogen-bonded trimer, then the same waters 10 A apart.
std::string ThreeWaters() {
    std::ostringstream out;
    // Fixed notation prints rounding leftovers near 1e-16 as 0.000000 rather than with an
    // exponent.
    out.setf(std::ios::fixed);
    out.precision(6);
    const double side = 2.80;
    const double oh = 0.97;
    const double angle = 104.5 * 3.14159265358979 / 180;
    for (int step = 0; step < 2; ++step) {
        out << 9 << "\n" << "step " << step + 1 << "\n";
        for (int w = 0; w < 3; ++w) {
            const double a = w * 2 * 3.14159265358979 / 3;
            // For w = 2 this is 360 degrees, the corner of water 0, which closes the ring of
            // bonds.
            const double b = (w + 1) * 2 * 3.14159265358979 / 3;
            // The distance from centre to corner in an equilateral triangle: 2.80 / 1.732 = 1.617.
            const double r = side / std::sqrt(3.0);
            // The second step scales the oxygen positions by 10 / 2.80 = 3.571, which makes each
            // O-O distance 10.
            const double spread = step == 0 ? 1.0 : 10.0 / side * 1.0;
            const TVect o{r * std::cos(a) * spread, r * std::sin(a) * spread, 0};
            const TVect next{r * std::cos(b), r * std::sin(b), 0};
            // Worked out from the unscaled triangle in both steps. Scaling leaves directions
            // alone, so the waters move apart without turning or stretching.
            const TVect u = NormalizedVect(SubstrVects(next, TVect{r * std::cos(a), r * std::sin(a), 0}));
            // This hydrogen points straight at the next oxygen, 2.80 - 0.97 = 1.83 away in the
            // first step and 9.03 in the second.
            const TVect h1 = SumVects(o, MultVect(u, oh));
            // Lies 104.5 degrees from u, in the plane of u and z: -0.243 along u and 0.939 along
            // z. It sticks out of the ring and takes no part in it.
            const TVect h2 = SumVects(o, SumVects(MultVect(u, oh * std::cos(angle)), TVect{0, 0, oh * std::sin(angle)}));
            out << "O " << o.x << " " << o.y << " " << o.z << "\n";
            out << "H " << h1.x << " " << h1.y << " " << h1.z << "\n";
            out << "H " << h2.x << " " << h2.y << " " << h2.z << "\n";
        }
    }
    return out.str();
}

TEST_F(TrajectoryTools, AggregatesOfThreeWatersBondedInTheFirstStepOnly) {
    TempDir dir;
    WriteFile(dir / "waters.xyz", ThreeWaters());
    Load(dir / "waters.xyz");
    // Uses the top node if it yields at least two geometries and job 0 otherwise, so the test
    // works whichever node gathers the two structures.
    const TGeomsTrajectory traj = NodeTrajectory(store, TTrajectoryNode::top, 0, 0).Count() >= 2
                                      ? NodeTrajectory(store, TTrajectoryNode::top, 0, 0)
                                      : NodeTrajectory(store, TTrajectoryNode::job, 0, 0);
    ASSERT_EQ(traj.Count(), 2);
    std::vector<double> fractions;
    const auto columns = AggregateColumns(traj, [&](double f) {
        fractions.push_back(f);
        // true lets the calculation go on.
        return true;
    });
    ASSERT_TRUE(columns);
    ASSERT_EQ(columns->size(), 4u);  // step numbers, monomers, dimers, trimers
    EXPECT_EQ((*columns)[0], (std::vector<double>{1, 2}));
    // The columns count aggregates, not molecules: the bonded step has one trimer and no monomers,
    // the spread one three monomers.
    EXPECT_EQ((*columns)[1], (std::vector<double>{0, 3}));
    EXPECT_EQ((*columns)[2], (std::vector<double>{0, 0}));
    EXPECT_EQ((*columns)[3], (std::vector<double>{1, 0}));
    // The fraction is the step index over the step count, 0/2 and 1/2, reported at the start of a
    // step, so 1.0 does not occur.
    EXPECT_EQ(fractions, (std::vector<double>{0.0, 0.5}));
    // Stopped: no table.
    EXPECT_FALSE(AggregateColumns(traj, [](double) { return false; }));
}

}  // namespace
}  // namespace qm::test
