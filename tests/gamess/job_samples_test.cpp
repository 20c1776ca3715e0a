// The GAMESS job reader through the loading dispatch on real outputs: kinds, names, point
// groups, electron counts, energies, steps, modes and excited states against the numbers
// the files print, and every output of the sample collection (when present) loading
// without a read-problem suffix, whole and cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gamess/gamess_testing.h"
#include "readers/gaussian_gamess/gamess_handoffs.h"
#include "readers/gaussian_gamess/register_gamess.h"
#include "results/filetypes_u.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

// The fixture keeps both the loaded store and the parsed lines, so a test can compare what the
// reader stored with the text it came from. The job that Load returns belongs to store, and Load
// expects exactly one job there without clearing the store first, so call it once per test.
class GamessJobSamples : public ::testing::Test {
protected:
    void SetUp() override {
        // The readers must be registered before a load, because Load leaves the choice of reader
        // to the dispatch.
        RegisterGamessReaders();
        // The hint switch outlives a single test, so TearDown turns it off again. It sets false
        // and does not bring back an earlier value.
        SetDoNotShowSpecHints(true);
    }
    void TearDown() override { SetDoNotShowSpecHints(false); }

    const TJobData& Load(const std::string& name) {
        // The lines stay in a member because several tests search them after the load for the
        // numbers they expect.
        list = test::LoadGamessSample(name);
        // The kind passed here leaves open whether the text is Gaussian or GAMESS, so the next
        // check proves that the content alone settles it. The last index is inclusive, hence
        // Count() - 1.
        AddFromList(store, list, jftGaussOrGamess, 0, list.Count() - 1);
        EXPECT_EQ(store.fType, jftGamess);
        EXPECT_EQ(store.JobsCount(), 1);
        return store.Job(0);
    }
    TResultData store;
    TParserList list;
};

TEST_F(GamessJobSamples, SinglePoint) {
    const TJobData& job = Load("dvb_sp.out");
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_TRUE(job.fCorrect);
    EXPECT_EQ(job.fatoms.Count(), 20);
    ASSERT_TRUE(job.FHasPointGroup);
    EXPECT_EQ(job.FPointGroupName, "C2h");  // CNH with principal axis order 2
    ASSERT_TRUE(job.FHasAlphaBetaElectronsCount);
    // C10H10 has 10 * 6 + 10 * 1 = 70 electrons, and a closed shell splits them into 35 and 35.
    EXPECT_EQ(job.FAlphaElectronsCount, 35);
    EXPECT_EQ(job.FBetaElectronsCount, 35);
    EXPECT_EQ(job.MainGeometry().Name, "Single point geometry (bohr)");
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the reader has to keep every
    // printed digit.
    EXPECT_DOUBLE_EQ(energy, -382.0506353326);
    EXPECT_EQ(job.GetMainGeometry().Count(), 20);
    // The abstract: the title and symmetry cards, then the summary blocks.
    const std::vector<std::string> abstract = test::Abstract(job);
    // This is fatal because the next line indexes the abstract. The title is compared only over
    // the 14 letters of "divinylbenzene", so whatever follows it on the card does not matter.
    ASSERT_GE(abstract.size(), 3u);
    EXPECT_EQ(abstract[0].substr(0, 14), "divinylbenzene");
    EXPECT_TRUE(job.fdescription.ContainsSubString("RUNTYP=ENERGY"));
    EXPECT_TRUE(job.fdescription.ContainsSubString("THE NUCLEAR REPULSION ENERGY IS"));
}

TEST_F(GamessJobSamples, OptimisationStepsAndGeometries) {
    const TJobData& job = Load("dvb_gopt_a.out");
    EXPECT_EQ(job.fname, "Optimization");
    EXPECT_TRUE(job.fCorrect);
    // The expected step energies come from the output itself: line i of this search belongs to
    // geometry i. The leading spaces are part of the match, so the prefix has to agree with the
    // printed layout exactly.
    const auto energylines = test::LinesStartingWith(list, "          NSERCH=");
    // Both counts are fatal checks because the loop indexes the two sequences side by side.
    ASSERT_EQ(job.GeometriesCount(), 7);
    ASSERT_EQ(energylines.size(), 7u);
    for (std::int32_t i = 0; i < 7; ++i) {
        EXPECT_TRUE(job.Geometry(i).FHasEnergy);
        EXPECT_DOUBLE_EQ(job.Geometry(i).FEnergy, test::NumberAfter(list, energylines[static_cast<std::size_t>(i)], "ENERGY="));
        EXPECT_EQ(job.Geometry(i).Count(), 20);
    }
    // The seven steps form one range with inclusive borders, 0 to 6.
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "Optimization steps");
    EXPECT_EQ(job.ScanBorder(0).firstgeometry, 0);
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 6);
    // The starting and final structures are held apart from the seven steps, and their names carry
    // different units: bohr for the first, angstrom for the second.
    EXPECT_EQ(job.StartGeometry().Name, "Starting geometry (bohr)");
    EXPECT_TRUE(job.StartGeometry().existing);
    EXPECT_EQ(job.MainGeometry().Name, "Optimized geometry (angs)");
    EXPECT_TRUE(job.MainGeometry().existing);
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -382.0506677654);  // the energy components after the last point
    // Step names count from one, so the step at index 6 begins with "7".
    EXPECT_EQ(job.Geometry(6).Name.substr(0, 1), "7");
}

TEST_F(GamessJobSamples, FrequenciesOfDivinylbenzene) {
    const TJobData& job = Load("dvb_ir.out");
    EXPECT_EQ(job.fname, "Frequencies");
    EXPECT_TRUE(job.fCorrect);
    // Twenty atoms give 3 * 20 = 60 modes. Translations and rotations are included in that number.
    ASSERT_EQ(job.FrequenciesCount(), 60);
    std::vector<double> printed;
    std::vector<double> intensities;
    // One line holds the values of several modes, so the numbers are flattened in print order to
    // match the mode index. Both labels, "       FREQUENCY:" and "    IR INTENSITY:", are 17
    // characters long with their leading spaces, which is why substr(17) leaves just the numbers.
    for (const std::int32_t l : test::LinesStartingWith(list, "       FREQUENCY:"))
        for (const double v : test::NumbersOf(list.AnsiLine(l).substr(17))) printed.push_back(v);
    for (const std::int32_t l : test::LinesStartingWith(list, "    IR INTENSITY:"))
        for (const double v : test::NumbersOf(list.AnsiLine(l).substr(17))) intensities.push_back(v);
    ASSERT_EQ(printed.size(), 60u);
    ASSERT_EQ(intensities.size(), 60u);
    for (std::int32_t i = 0; i < 60; ++i) {
        EXPECT_DOUBLE_EQ(job.Frequency(i).FFreq, printed[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(job.Frequency(i).FHasIRInten);
        EXPECT_DOUBLE_EQ(job.Frequency(i).FIRInten, intensities[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(job.Frequency(i).FHasRamAct);
        EXPECT_EQ(job.Frequency(i).Count(), 20);
    }
    // A nonlinear molecule has three translations and three rotations. These six are counted apart
    // but stay in the list, so 54 vibrations follow them.
    EXPECT_EQ(job.FZeroFrequenciesCount, 6);
    // Mode 1, atom 1: "X -0.00849050", "Y -0.05023254", "Z -0.00000000".
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].x, -0.00849050);
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].y, -0.05023254);
    EXPECT_TRUE(job.Frequency(0).Description.ContainsSubString("TRANS. SAYVETZ"));
    EXPECT_TRUE(job.Frequency(0).Description.ContainsSubString("REDUCED MASS      4.49002"));
    // Index 6 is the first mode after the six zero ones. Its name still says 7, since the
    // numbering runs over all modes from one.
    EXPECT_EQ(job.Frequency(6).Name, "7: Frequency 47.87");
}

TEST_F(GamessJobSamples, TransitionStateHasItsImaginaryMode) {
    const TJobData& job = Load("nh3_ts_ir.out");
    // Four atoms give 3 * 4 = 12 modes.
    ASSERT_EQ(job.FrequenciesCount(), 12);
    EXPECT_DOUBLE_EQ(job.Frequency(0).FFreq, -825.18);  // "825.18 I"
    EXPECT_DOUBLE_EQ(job.Frequency(0).FIRInten, 21.64357);
    // The last mode shows that the "I" after the first frequency is not taken for a column: if it
    // were, the later values would move out of place.
    EXPECT_DOUBLE_EQ(job.Frequency(11).FFreq, 3661.48);
    // C1 has no symmetry beyond the identity, and the job reports it as having no point group.
    EXPECT_FALSE(job.FHasPointGroup);  // C1
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -9.1286961082);  // the final SCF energy after the first SCF table
}

TEST_F(GamessJobSamples, TddftExcitedStatesOfTheJob) {
    const TJobData& job = Load("dvb_td.out");
    // The excited states hang on the main geometry, not on the job itself.
    const TSpectrumData& s = job.GetMainGeometry().Spectrum();
    ASSERT_EQ(s.FBandsCount, 10);
    // The energy and the value of the first band sit in separate arrays, both at index 0.
    EXPECT_DOUBLE_EQ(s.Energies[0].ev, 4.487681);
    EXPECT_DOUBLE_EQ(s.FSpectrums[0].Bands[0].val, 0.672234);
}

TEST_F(GamessJobSamples, FireflyOutputWithoutTheGamessMarkerIsOneJob) {
    // Load also checks that the store ends up as jftGamess, so this output must be recognised by
    // other lines than the usual marker.
    const TJobData& job = Load("firefly_dvb_dispersion_bp86_d3zero.out");
    EXPECT_EQ(job.fname, "Single point");
    EXPECT_FALSE(job.FHasPointGroup);  // C1
    double energy = 0;
    ASSERT_TRUE(job.GetEnergy(energy));
    EXPECT_DOUBLE_EQ(energy, -382.3292728807);
}

TEST_F(GamessJobSamples, BasisSetGoesThroughTheHandOff) {
    std::int32_t basisline = -1;
    TGamessHandOffs handoffs;
    handoffs.ReadBasis = [&basisline](TBasisData& basis, const TParserList&, std::int32_t line) {
        basisline = line;
        // The callback has to mark the basis as existing, because the orbital callback is called
        // only for a job that has a basis.
        basis.Existing = true;
    };
    std::int32_t orbitalcalls = 0;
    handoffs.ReadOrbitals = [&orbitalcalls](TStepGeometry&, const TParserList&, std::int32_t, std::int32_t,
                                            const TIntArray& atoms, const TBasisData& basis) {
        ++orbitalcalls;
        EXPECT_EQ(atoms.Count(), 20);
        EXPECT_TRUE(basis.Existing);
    };
    // The hand-offs are shared by all readers, so the earlier ones are kept and put back right
    // after the load. That has to come before the fatal checks: a failed ASSERT leaves the test at
    // once, and the callbacks would then refer to local variables that are gone.
    const TGamessHandOffs previous = SetGamessHandOffs(handoffs);
    const TJobData& job = Load("dvb_sp.out");
    SetGamessHandOffs(previous);
    ASSERT_GE(basisline, 0);
    // The callback receives the line of the heading itself, not the first line of the table under
    // it.
    EXPECT_EQ(list.CuttenString(basisline), "ATOMIC BASIS SET");
    EXPECT_TRUE(job.FBasisData.Existing);
    EXPECT_EQ(orbitalcalls, 1);
}

TEST_F(GamessJobSamples, TwoRunsInOneFileAreTwoJobs) {
    // The texts are joined and loaded directly because Load accepts only a single job.
    TParserList both = test::LoadGamessSample("dvb_sp.out");
    const TParserList second = test::LoadGamessSample("nh3_ts_ir.out");
    both.AddAnsiStrings(&second);
    AddFromList(store, both, jftGamess, 0, both.Count() - 1);
    ASSERT_EQ(store.JobsCount(), 2);
    EXPECT_EQ(store.Job(0).fname, "Single point");
    EXPECT_EQ(store.Job(0).FrequenciesCount(), 0);  // the modes of the next run stay there
    EXPECT_EQ(store.Job(1).fname, "Frequencies");
    EXPECT_EQ(store.Job(1).FrequenciesCount(), 12);
}

TEST_F(GamessJobSamples, OutputCutAtManyPlacesNeverThrows) {
    for (const char* name : {"dvb_gopt_a.out", "dvb_ir.out", "dvb_td.out", "firefly_dvb_dispersion_bp86_d3zero.out"}) {
        const TParserList full = test::LoadGamessSample(name);
        // The count starts again for each file. Within a file the cuts only get longer, so a later
        // cut may never show fewer steps than an earlier one.
        std::int32_t previoussteps = 0;
        for (std::int32_t k = 1; k <= 10; ++k) {
            // For 1100 lines, k = 1 gives 100 + 3 = 103 and k = 10 gives 1000 + 30 = 1030. In a
            // short file the added part can pass the end (110 lines, k = 10: 100 + 30 = 130), so
            // the copy loop also stops at the real count.
            const std::int32_t cut = full.Count() * k / 11 + 3 * k;
            TParserList part;
            for (std::int32_t i = 0; i < cut && i < full.Count(); ++i) part.Add(full.AnsiLine(i));
            TResultData cutstore;
            ASSERT_NO_THROW(AddFromList(cutstore, part, jftGamess, 0, part.Count() - 1)) << name << " " << cut;
            // A very short cut may end before any job can be recognised, which is accepted.
            if (cutstore.JobsCount() == 0) continue;
            const TJobData& job = cutstore.Job(0);
            EXPECT_GE(job.GeometriesCount(), previoussteps) << name << " " << cut;
            previoussteps = job.GeometriesCount();
            // A step cut inside its coordinate table must be empty or complete; a geometry with
            // some of its atoms is not allowed.
            for (std::int32_t g = 0; g < job.GeometriesCount(); ++g)
                EXPECT_TRUE(job.Geometry(g).Count() == 0 || job.Geometry(g).Count() == job.fatoms.Count());
            // A mode may be left with fewer displacement vectors than atoms, but never with more.
            for (std::int32_t m = 0; m < job.FrequenciesCount(); ++m)
                EXPECT_LE(job.Frequency(m).Count(), job.fatoms.Count());
        }
    }
}

// ---------------------------------------------------------------------------------------
// The whole sample collection, when it is at hand.

std::vector<std::filesystem::path> CollectionOutputs() {
    std::vector<std::filesystem::path> out;
    for (const char* dir : {"/work/shared/samples/GAMESS", "/work/shared/samples/GAMESS-UK"}) {
        // A directory iterator throws on a missing directory, so absent folders are passed over.
        // If both are absent the list stays empty and the tests using it skip themselves.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
            if (entry.path().extension() == ".out") out.push_back(entry.path());
    }
    return out;
}

TEST_F(GamessJobSamples, EveryCollectionOutputLoadsCleanly) {
    const auto files = CollectionOutputs();
    if (files.empty()) GTEST_SKIP() << "sample collection not present";
    for (const auto& file : files) {
        TResultData loaded;
        std::string error;
        // With jftUnknown the kind must be found from the file. This check is fatal and ends the
        // test at the first file that fails to load, while the EXPECT lines below go on to the
        // next file.
        ASSERT_TRUE(LoadFileIntoStore(loaded, file, jftUnknown, error)) << file << ": " << error;
        ASSERT_GE(loaded.JobsCount(), 1) << file;
        for (std::int32_t j = 0; j < loaded.JobsCount(); ++j) {
            const TJobData& job = loaded.Job(j);
            EXPECT_TRUE(job.fCorrect) << file;
            // Read problems are reported as a suffix on the job name, so a job without them
            // contains neither text.
            EXPECT_EQ(job.fname.find(cCantReadProperlySuffix), std::string::npos) << file << " " << job.fname;
            EXPECT_EQ(job.fname.find(cPossibleReadingProblemsSuffix), std::string::npos) << file << " " << job.fname;
            double energy = 0;
            EXPECT_TRUE(job.GetEnergy(energy)) << file;
        }
    }
}

TEST_F(GamessJobSamples, EveryCollectionOutputCutAtTenPlacesLoads) {
    const auto files = CollectionOutputs();
    if (files.empty()) GTEST_SKIP() << "sample collection not present";
    for (const auto& file : files) {
        // The kind is taken once from the whole file and used for every cut, because a short piece
        // may lack the lines that identify it.
        const TJobFileType kind = WatchFileType(file);
        TParserList full;
        full.LoadFromFile(file);
        for (std::int32_t k = 1; k <= 10; ++k) {
            TParserList part;
            const std::int32_t cut = full.Count() * k / 11 + 5 * k;
            for (std::int32_t i = 0; i < cut && i < full.Count(); ++i) part.Add(full.AnsiLine(i));
            TResultData cutstore;
            // Only the absence of an exception is required here; a cut output may give incomplete
            // jobs or none.
            ASSERT_NO_THROW(AddFromList(cutstore, part, kind, 0, part.Count() - 1)) << file << " " << cut;
        }
    }
}

}  // namespace
}  // namespace qm
