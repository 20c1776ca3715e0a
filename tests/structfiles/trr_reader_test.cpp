// The .trr reader: the frames of real GROMACS runs in both precisions and byte orders,
// velocities and forces in angstrom units, and frames written from the format's layout
// for what no run writes (unusable, cut or unusual frames).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "gromacs_support.h"
#include "platform/recording_ui_services.h"
#include "results/resultdata_finish.h"
#include "structfiles/Gromacs_TrrReader_ed.h"
#include "structfiles/gromacs_files.h"
#include "structfiles/gromacs_road.h"
#include "structfiles_support.h"

namespace qm {
namespace {

using test::GromacsData;
using test::TrrFrameBytes;
using test::TTrrFrameSpec;

// Reads .trr files through AddGromacsTrajectory and checks the jobs, steps and vector sets that
// land in a TResultData. Expected values come from three sources: the raw frames of TGmxTrrReader,
// a second reading of a related file, or constants matching frames built by TrrFrameBytes. Write
// puts made or cut bytes into the temporary directory, and Open turns a path into a fresh store.
// Warnings and messages go to one recorder per test, so loops that count them clear it before each
// case.
class TrrReading : public test::StructFilesTest {
protected:
    // Does not own the recorder. It must stand before scope: members are initialized in
    // declaration order, so declared later, its nullptr would overwrite the pointer that the
    // initializer of scope sets.
    RecordingUiServices* ui = nullptr;
    // The raw pointer is taken before the move, because r is empty once the recorder has passed to
    // ScopedUiServices.
    std::unique_ptr<ScopedUiServices> scope = [this] {
        auto r = std::make_unique<RecordingUiServices>();
        ui = r.get();
        return std::make_unique<ScopedUiServices>(std::move(r));
    }();
    test::TempDir dir;

    // The store of a .trr opened as the window opens it, with the companion `gro`.
    TResultData Open(const std::filesystem::path& trr, const std::filesystem::path& gro = {},
                     const TReadByParts& parts = TReadByParts::All()) {
        // An exception from the reading leaves this function and takes the local store with it, so
        // a test that inspects the store after a failure has to call AddGromacsTrajectory itself.
        TResultData store;
        AddGromacsTrajectory(store, trr, jftGromacstrr, gro, parts);
        return store;
    }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) {
        test::WriteFile(dir / name, bytes);
        return dir / name;
    }
};

std::vector<std::string> StepNames(const TJobData& job) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) names.push_back(job.Geometry(i).Name);
    return names;
}

TEST_F(TrrReading, StepsHoldCoordinatesVelocitiesAndForcesInAngstromUnitsWithTheBox) {
    const TResultData store = Open(GromacsData("water.trr"), GromacsData("water.gro"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, cTrrJobName);
    EXPECT_EQ(job.ftype, jtopt);
    // With a frame every 20 steps, eleven frames are steps 0 to 200, the first and the last
    // included.
    ASSERT_EQ(job.GeometriesCount(), 11);
    EXPECT_EQ(job.StartGeometry().Name, cGroStartGeometryName);
    EXPECT_TRUE(job.StartGeometry().existing);
    EXPECT_FALSE(job.MainGeometry().existing);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, cTrajectoryStepsName);
    EXPECT_TRUE(store.FDoNotShowSource);
    // The frames every 20 steps of 2 fs; a 4-byte time widened as it is.
    EXPECT_EQ(job.Geometry(1).Name, "2: Time " + FloatToStr(static_cast<double>(0.04f)));

    // The file's own values: nm, nm/ps, kJ mol-1 nm-1.
    TGmxTrrReader raw(GromacsData("water.trr"));
    // The first, middle and last of the eleven frames.
    for (const std::int32_t k : {0, 5, 10}) {
        SCOPED_TRACE(k);
        // The same file is read a second time without the conversion to steps, so the expected
        // numbers come from the file and only the scaling is under test.
        TGmxTrrReader::TFrame frame(raw.GetFrame(k));
        const auto& x = frame.GetCoordinates(raw);
        const auto& v = frame.GetVelocities(raw);
        const auto& f = frame.GetForces(raw);
        const TStepGeometry& step = job.Geometry(k);
        ASSERT_EQ(step.Count(), 300);
        const TGradientsData& sets = step.Gradients();
        ASSERT_EQ(sets.GradsCount, 2);
        EXPECT_EQ(sets.GradNames[0], "Velocities");
        EXPECT_EQ(sets.GradNames[1], "Forces");
        for (const std::int32_t a : {0, 1, 150, 299}) {
            // Lengths grow tenfold from nm to angstrom, and so do velocities; a force has the
            // length in its denominator and shrinks: 500 kJ mol-1 nm-1 are 50 kJ mol-1 angstrom-1.
            // The comparison allows four units in the last place of a double, so products rounded
            // to float would in general fail.
            EXPECT_DOUBLE_EQ(step[a].y, 10 * x[static_cast<std::size_t>(a)].y);
            EXPECT_DOUBLE_EQ(sets.Grads[0][a].x, 10 * v[static_cast<std::size_t>(a)].x);   // angstrom/ps
            EXPECT_DOUBLE_EQ(sets.Grads[1][a].z, 0.1 * f[static_cast<std::size_t>(a)].z);  // kJ mol-1 angstrom-1
        }
        ASSERT_TRUE(step.FHasCrystalData);
        const TCrystalData& cell = step.CrystalData();
        EXPECT_EQ(cell.flatticevectscount, 3);
        EXPECT_TRUE(cell.fNoNeedToCutOverl);
        // The edge is 3.2 nm in the file. As a 4-byte number that is about 3.2000000477, which
        // gives 32.000000477 angstrom, hence a tolerance here and an exact zero for the
        // off-diagonal element.
        EXPECT_NEAR(cell.flatticevects.vects[0].x, 32.0, 1e-5);
        EXPECT_NEAR(cell.flatticevects.vects[2].z, 32.0, 1e-5);
        EXPECT_EQ(cell.flatticevects.vects[1].x, 0.0);
    }
    // Water: two O-H bonds a molecule in every step.
    EXPECT_EQ(test::CovalentBonds(job.Geometry(10)), 200);
}

TEST_F(TrrReading, DoublePrecisionInEitherByteOrderGivesTheSameSteps) {
    const TResultData big = Open(GromacsData("water_double.trr"), GromacsData("water.gro"));
    const TResultData little = Open(GromacsData("water_double_le.trr"), GromacsData("water.gro"));
    const TResultData single = Open(GromacsData("water.trr"), GromacsData("water.gro"));
    ASSERT_EQ(big.JobsCount(), 1);
    ASSERT_EQ(little.JobsCount(), 1);
    const TJobData& b = big.Job(0);
    const TJobData& l = little.Job(0);
    ASSERT_EQ(b.GeometriesCount(), 3);
    // Equal name lists also prove that the little-endian job has three steps, which the loop below
    // relies on when it indexes both jobs.
    ASSERT_EQ(StepNames(b), StepNames(l));
    // Comparing the two files with each other would not notice a sign lost in both, so at least
    // one negative x component has to turn up.
    bool negative = false;
    for (std::int32_t s = 0; s < 3; ++s) {
        const TStepGeometry& bs = b.Geometry(s);
        const TStepGeometry& ls = l.Geometry(s);
        ASSERT_EQ(bs.Count(), ls.Count());
        for (std::int32_t a = 0; a < bs.Count(); ++a) {
            // No tolerance: the byte order must not change a single bit of the value.
            ASSERT_EQ(bs[a], ls[a]);
            for (std::size_t set = 0; set < 2; ++set) {
                ASSERT_EQ(bs.Gradients().Grads[set][a], ls.Gradients().Grads[set][a]);
                negative = negative || bs.Gradients().Grads[set][a].x < 0;
            }
        }
        EXPECT_EQ(bs.CrystalData(), ls.CrystalData());
    }
    EXPECT_TRUE(negative);  // signs are kept
    // The same start as the single-precision run.
    for (std::int32_t a = 0; a < 300; ++a) EXPECT_NEAR(b.Geometry(0)[a].x, single.Job(0).Geometry(0)[a].x, 1e-4);
}

TEST_F(TrrReading, FramesWrittenFromTheLayout) {
    struct Case {
        const char* what;
        TTrrFrameSpec spec;
        std::vector<std::string> sets;  // the step's vector sets; no step when the frame has no coordinates
        bool cell;
    };
    // Fields not named in a spec keep their defaults: two atoms with coordinates and a box, but no
    // velocities or forces. Designated initializers must follow the order in which the fields are
    // declared.
    const std::vector<Case> cases = {
        {"velocities without forces", {.v = true}, {"Velocities"}, true},
        {"little-endian doubles, everything", {.little = true, .realsize = 8, .v = true, .f = true},
         {"Velocities", "Forces"}, true},
        {"no box", {.box = false}, {}, false},
        {"forces only, no coordinates", {.x = false, .f = true}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TResultData store = Open(Write("frame.trr", TrrFrameBytes(c.spec)));
        // The vectors of a frame without coordinates have no atoms to stand on, so no job is made,
        // not even an empty one.
        if (!c.spec.x) {
            EXPECT_EQ(store.JobsCount(), 0);  // nothing to show
            continue;
        }
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        ASSERT_EQ(job.GeometriesCount(), 1);
        const TStepGeometry& step = job.Geometry(0);
        EXPECT_EQ(job.fatoms.Count(), 2);  // carbon atoms without a .gro
        EXPECT_EQ(job.fatoms[0], 6);
        // 2, -3 and 4 nm in angstrom; the signs must survive in both byte orders.
        EXPECT_EQ(step[1], (TVect{20, -30, 40}));
        // Names are gathered into a list so that one comparison checks their number, their text
        // and their order.
        std::vector<std::string> sets;
        for (std::int32_t k = 0; k < step.Gradients().GradsCount; ++k) sets.push_back(step.Gradients().GradNames[k]);
        EXPECT_EQ(sets, c.sets);
        // Both cases that expect sets begin with the velocities, so set 0 is compared with
        // velocities of 1, -2 and 3 nm/ps. Without sets there is nothing to index.
        if (!sets.empty()) {
            EXPECT_EQ(step.Gradients().Grads[0][0], (TVect{10, -20, 30}));
        }
        EXPECT_EQ(step.FHasCrystalData, c.cell);
        if (c.cell) {
            EXPECT_EQ(step.CrystalData().flatticevects.vects[1], (TVect{0, 25, 0}));
        }
    }
}

TEST_F(TrrReading, UnusableFramesRaiseBeforeAnyStepIsAdded) {
    struct Case {
        TTrrFrameSpec spec;
        const char* message;
    };
    // Each spec spoils one size field. The box has nine numbers, so 18 bytes mean 2 bytes a
    // number, neither float nor double. Two atoms need 24 bytes of coordinates in single precision
    // or 48 in double, never 20. The last case has neither a box to give the number size nor atoms
    // to divide the 12 bytes by.
    const std::vector<Case> cases = {
        {{.ir_size = 4}, "Inputrec in trr file"},
        {{.e_size = 4}, "Energies in trr file"},
        {{.top_size = 4}, "Topology in trr file"},
        {{.sym_size = 4}, "Symbol table in trr file"},
        {{.box_size = 18}, "Invalid float size: 2"},
        {{.x_size = 20}, "Invalid frame metadata"},
        {{.natoms = 0, .box = false, .x_size = 12}, "Invalid frame metadata"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A good frame, then the unusable one.
        const auto file = Write("bad.trr", TrrFrameBytes({}) + TrrFrameBytes(c.spec));
        // Declared outside the try block so that it can still be examined after the exception.
        TResultData store;
        try {
            AddGromacsTrajectory(store, file, jftGromacstrr, {}, TReadByParts::All());
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // The good first frame must not remain as a job either.
        EXPECT_EQ(store.JobsCount(), 0);
    }
    TGmxTrrReader reader(GromacsData("water.trr"));
    // The nearest indexes on both sides of the valid range 0 to 10.
    for (const std::int32_t index : {-1, 11}) {
        try {
            reader.GetFrame(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(std::string(e.what()), "Frame index out of bounds (" + std::to_string(index) + ")");
        }
    }
}

TEST_F(TrrReading, AFileCutInsideItsLastFrameGivesTheCompleteFramesAndAWarning) {
    const std::string bytes = test::ReadFile(GromacsData("water.trr"));
    // All eleven frames hold the same arrays for the same atoms and so have equal length; a
    // multiple of this length is exactly where a frame begins.
    const std::size_t frame = bytes.size() / 11;
    struct Case {
        const char* what;
        std::size_t length;
        std::int32_t steps;
        bool warned;
    };
    // A cut at 7.5 frames leaves seven complete ones. Two bytes are less than even the first
    // four-byte number of a header, yet they still count as a begun frame and give a warning. A
    // cut on a border looks like a shorter run and gives none.
    const std::vector<Case> cases = {
        {"inside the data", 7 * frame + frame / 2, 7, true},
        {"inside a header", 9 * frame + 40, 9, true},
        {"two bytes of a header", 4 * frame + 2, 4, true},
        {"where a frame begins", 6 * frame, 6, false},
        {"followed by bytes that are no frame", bytes.size(), 11, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder lives for the whole test; without this the warnings of earlier cases would
        // be counted again.
        ui->entries.clear();
        std::string cut = bytes.substr(0, std::min(c.length, bytes.size()));
        // The full length marks the one case that is not cut but extended. Bytes that do not start
        // a frame end the trajectory quietly.
        if (c.length == bytes.size()) cut += std::string(200, 'x');
        const TResultData store = Open(Write("cut.trr", cut), GromacsData("water.gro"));
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.GeometriesCount(), c.steps);
        EXPECT_EQ(ui->Count("warning"), c.warned ? 1u : 0u);
        EXPECT_EQ(job.fname, std::string(cTrrJobName) + (c.warned ? std::string(cPossibleReadingProblemsSuffix) : ""));
    }
}

TEST_F(TrrReading, AtomsComeFromAFittingGroElseTheyAreCarbon) {
    struct Case {
        const char* what;
        std::filesystem::path gro;
        bool message;
        // The atomic number of the first atom: 8 for the oxygen of water, 6 for the carbon used
        // when the elements are unknown.
        TAtomType first;
        bool startgeometry;
    };
    const std::vector<Case> cases = {
        {"fitting .gro", GromacsData("water.gro"), false, 8, true},
        {"no .gro", {}, false, 6, false},
        {"a .gro of three atoms", GromacsData("water_3.gro"), true, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->entries.clear();
        const TResultData store = Open(GromacsData("water.trr"), c.gro);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_EQ(ui->Count("message"), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_EQ(ui->entries.front().text, cInconsistentAtomsMessage);
        }
        ASSERT_EQ(job.fatoms.Count(), 300);
        EXPECT_EQ(job.fatoms[0], c.first);
        // A .gro that does not fit supplies neither elements nor a start geometry, but the
        // trajectory itself still loads as a correct job.
        EXPECT_EQ(job.StartGeometry().existing, c.startgeometry);
        EXPECT_FALSE(job.MainGeometry().existing);
        EXPECT_TRUE(job.fCorrect);
    }
}

TEST_F(TrrReading, FrameSelection) {
    // Every third frame from index 1: 1, 4, 7 and 10. Names count from one and keep the number in
    // the file, so they begin with 2, 5, 8 and 11 and not with 1 to 4.
    const TResultData each = Open(GromacsData("water.trr"), GromacsData("water.gro"), TReadByParts::Each(3, 1));
    std::vector<std::string> firstwords;
    for (const std::string& name : StepNames(each.Job(0))) firstwords.push_back(name.substr(0, name.find(':')));
    EXPECT_EQ(firstwords, (std::vector<std::string>{"2", "5", "8", "11"}));
    // Both ends are zero-based and included: frames 5, 6 and 7, the first of them named "6:".
    const TResultData part = Open(GromacsData("water.trr"), GromacsData("water.gro"), TReadByParts::Part(5, 7));
    ASSERT_EQ(part.Job(0).GeometriesCount(), 3);
    EXPECT_EQ(part.Job(0).Geometry(0).Name.substr(0, 2), "6:");
    const TResultData all = Open(GromacsData("water.trr"), GromacsData("water.gro"));
    // The third step of the part is frame 7 of the whole file; comparing an atom shows that the
    // coordinates, and not just the names, come from that frame.
    EXPECT_EQ(part.Job(0).Geometry(2)[7], all.Job(0).Geometry(7)[7]);
}

}  // namespace
}  // namespace qm
