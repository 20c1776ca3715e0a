// The Molden reader: Molden 5.7 and xtb files against Open Babel and the input
// coordinates, optimisation frames with their [GEOCONV] values, modes, the spherical-shell
// markers and the edge cases of damaged or partial texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_orbitals.h"
#include "platform/recording_ui_services.h"
#include "structfiles/molden.h"
#include "structfiles_support.h"
#include "support/reader_cuts.h"

namespace qm::test {
namespace {

// Checks what the Molden reader makes of a text by comparing the resulting job with an independent
// source: Open Babel, numbers picked again from the raw fixture lines, or the xyz input of the
// calculation. Fixture files mostly go through LoadMolden, which leaves the file type to be
// detected, while short texts built by Text go to ReadAs with the type given. Two tests call
// DetermineMoldenInternalFunctions and ReadPrirodaMoldenBlock directly on jobs they set up
// themselves. Geometries are expected in angstrom whatever unit the text uses, and one test also
// replaces the UI services and sets the hint switch.
class MoldenFiles : public StructFilesTest {};

// Angstrom per bohr, used to work out expected values: a coordinate of 2.0 in an AU text must come
// back as 1.058354498.
constexpr double cBohr = 0.529177249;

// Loads with jftUnknown, so detection of the Molden type is tested along with the reading. A
// failure here is recorded without stopping the caller, and the store is returned as it stands;
// callers therefore assert the job count before they touch Job(0).
TResultData LoadMolden(const std::filesystem::path& file) {
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, file, jftUnknown, error)) << file << ": " << error;
    EXPECT_EQ(store.fType, jftMolden) << file;
    return store;
}

// Compares elements by name and positions within 1e-4 angstrom. A failed ASSERT leaves this helper
// but not the test that called it. The count is asserted first because the loop indexes Open
// Babel's symbols by the job's atom number.
void ExpectObabelAtoms(const TJobData& job, const std::filesystem::path& file) {
    const TObabelMolecule ob = ObabelRead(file, "molden");
    ASSERT_FALSE(ob.symbols.empty()) << file;
    ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(ob.symbols.size())) << file;
    for (std::int32_t i = 0; i < job.fatoms.Count(); ++i)
        EXPECT_EQ(AtomTypeName(job.fatoms[i]), ob.symbols[static_cast<std::size_t>(i)]) << file << " " << i;
    ExpectVectors(job.GetMainGeometry(), ob.positions, 1e-4);
}

TEST_F(MoldenFiles, SamplesGiveOpenBabelsAtomsAndOrbitals) {
    for (const std::string name : {"structfiles/molden/water_mp2.molden", "orbital_readers/molden5.7_dvb_un_sp.molden",
                                   "orbital_readers/molden5.7_C_bigbasis.molden"}) {
        const TResultData store = LoadMolden(TestData(name));
        ASSERT_EQ(store.JobsCount(), 1) << name;
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.fname, "Single point") << name;
        ExpectObabelAtoms(job, TestData(name));
        EXPECT_EQ(job.MainGeometry().Name, "Atoms (Angs)");
        const TOrbitalsMatrixList& orbitals = job.MainGeometry().Orbitals();
        EXPECT_TRUE(orbitals.OrbExisting) << name;
        EXPECT_GT(orbitals.Count(), 0) << name;
        EXPECT_TRUE(job.FBasisData.Existing) << name;
    }
    // The unrestricted file has both spins.
    const TResultData un = LoadMolden(TestData("orbital_readers/molden5.7_dvb_un_sp.molden"));
    // One orbital matrix for each spin, so an unrestricted file gives a list of two.
    EXPECT_EQ(un.Job(0).MainGeometry().Orbitals().Count(), 2);
}

// The Molden files kept with the orbital-reader fixtures, cut short at ten places (those
// of this folder are cut with every structure fixture).
TEST_F(MoldenFiles, CutOrbitalFixturesLoad) {
    for (const std::string name : {"molden5.7_dvb_un_sp.molden", "molden5.7_C_bigbasis.molden", "xtb_water.molden"})
        LoadCutCopies(TestData("orbital_readers/" + name), jftMolden, 10);
}

TEST_F(MoldenFiles, FrequencyFileTakesFrCoordInBohr) {
    // The raw text is loaded beside the parsed store so that expected numbers come from the file's
    // own lines, not from constants copied into the test.
    const TParserList text = LoadFixture("structfiles/molden/dvb_ir.molden");
    const TResultData store = LoadMolden(TestData("structfiles/molden/dvb_ir.molden"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Frequencies");
    EXPECT_EQ(job.ftype, jtfreq);
    ASSERT_EQ(job.fatoms.Count(), 20);
    EXPECT_EQ(job.StartGeometry().Name, "Atoms (Angs)");
    EXPECT_EQ(job.MainGeometry().Name, "FR-COORD");
    // [FR-COORD] is written in bohr after "[Atoms] Angs": both geometries agree.
    ASSERT_EQ(job.StartGeometry().Count(), 20);
    std::vector<TVect> atoms;
    const std::int32_t atomsline = LinesWith(text, "[Atoms]").front();
    for (std::int32_t i = 1; i <= 20; ++i) {
        // Negative word numbers count from the end of the line: -3, -2 and -1 are x, y and z
        // whatever columns stand before them.
        const std::string_view line = text.AnsiLine(atomsline + i);
        atoms.push_back({NumberWord(line, -3), NumberWord(line, -2), NumberWord(line, -1)});
    }
    ExpectVectors(job.StartGeometry(), atoms, 1e-12);
    // Looser than the 1e-12 above, since these coordinates went through the bohr conversion and
    // carry the rounding of the printed figures.
    ExpectVectors(job.MainGeometry(), atoms, 1e-5);
    // 54 modes with the [FREQ] wavenumbers and the [INT] intensities, in order.
    ASSERT_EQ(job.FrequenciesCount(), 54);
    const std::int32_t freq = LinesWith(text, "[FREQ]").front();
    const std::int32_t ints = LinesWith(text, "[INT]").front();
    for (std::int32_t k = 0; k < 54; ++k) {
        const TFreqGeometry& mode = job.Frequency(k);
        // Mode k stands k + 1 lines below its section heading, for the wavenumbers and the
        // intensities alike; a reader that skipped or reordered a line would fail from that k on.
        EXPECT_DOUBLE_EQ(mode.FFreq, NumberWord(text.AnsiLine(freq + 1 + k), 0)) << k;
        ASSERT_TRUE(mode.FHasIRInten) << k;
        EXPECT_DOUBLE_EQ(mode.FIRInten, NumberWord(text.AnsiLine(ints + 1 + k), 0)) << k;
        EXPECT_FALSE(mode.FHasRamAct);
        ASSERT_EQ(mode.Count(), 20);
    }
    // The text "vibration 1" also begins "vibration 10" to "vibration 19", so the first match is
    // the one wanted.
    const std::int32_t firstvib = LinesWith(text, "vibration 1").front();
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].z, NumberWord(text.AnsiLine(firstvib + 1), -1));
    // The far corner of the block: atom 19 of mode 53, counted from zero, is the 20th line under
    // "vibration 54". Together with the first atom of the first mode it shows that no line was
    // lost in between.
    EXPECT_DOUBLE_EQ(job.Frequency(53)[19].x, NumberWord(text.AnsiLine(LinesWith(text, "vibration 54").front() + 20), -3));
}

TEST_F(MoldenFiles, XtbMoldenInBohrGivesTheInputCoordinates) {
    const TResultData store = LoadMolden(TestData("orbital_readers/xtb_water.molden"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.MainGeometry().Name, "Atoms (AU)");
    const TParserList xyz = LoadFixture("orbital_readers/xtb_water.xyz");
    std::vector<TVect> input;
    for (std::int32_t i = 2; i < 5; ++i) {
        const std::string_view line = xyz.AnsiLine(i);
        input.push_back({NumberWord(line, 1), NumberWord(line, 2), NumberWord(line, 3)});
    }
    ExpectVectors(job.MainGeometry(), input, 1e-5);
    EXPECT_EQ(job.fatoms[0], 8);
    EXPECT_TRUE(job.MainGeometry().Orbitals().OrbExisting);
    EXPECT_EQ(job.MainGeometry().Bonds().size(), 2u);
}

TEST_F(MoldenFiles, XyzFramesWithTheirGeoconvValues) {
    const TParserList text = LoadFixture("structfiles/molden/mep_geometries.molden");
    const TResultData store = LoadMolden(TestData("structfiles/molden/mep_geometries.molden"));
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "Optimization");
    ASSERT_EQ(job.fatoms.Count(), 14);
    ASSERT_EQ(job.GeometriesCount(), 10);
    ASSERT_EQ(job.ScanCount(), 1);
    EXPECT_EQ(job.ScanBorder(0).name, "[GEOMETRIES] (XYZ)");
    // The border holds the index of the last frame, counted from zero: ten frames end at 9.
    EXPECT_EQ(job.ScanBorder(0).lastgeometry, 9);
    const std::vector<std::int32_t> captions = LinesWith(text, "Coordinates from ORCA-job");
    for (std::int32_t k = 0; k < 10; ++k) {
        const TStepGeometry& step = job.Geometry(k);
        const std::string_view caption = text.AnsiLine(captions[static_cast<std::size_t>(k)]);
        EXPECT_EQ(step.Name, caption);
        ASSERT_TRUE(step.FHasEnergy) << k;
        // The frame's energy is the last word of its caption line.
        EXPECT_NEAR(step.FEnergy, NumberWord(caption, -1), 1e-11) << k;
        ASSERT_TRUE(step.FHasMaxRMSGradient);
        // The fixture's gradients fall with the frame number, so values given to the wrong frame
        // are noticed: frame 0 has 0.01 and 0.005, frame 4 has 0.002 and 0.001.
        EXPECT_NEAR(step.FMaxGradient, 0.01 / (k + 1), 1e-8);
        EXPECT_NEAR(step.FRMSGradient, 0.005 / (k + 1), 1e-8);
        const std::string_view first = text.AnsiLine(captions[static_cast<std::size_t>(k)] + 1);
        EXPECT_DOUBLE_EQ(step[0].x, NumberWord(first, 1));
    }
}

// A small Molden text of two atoms: the lines given after a title.
TParserList Text(const std::vector<std::string>& body) {
    // The blank line inside the title is deliberate: "two atoms" belongs to the description, "more
    // title" after the blank does not, and neither may disturb the sections that follow.
    std::vector<std::string> lines{"[Molden Format]", "[Title]", "two atoms", "", "more title"};
    lines.insert(lines.end(), body.begin(), body.end());
    return LinesOf(lines);
}

TEST_F(MoldenFiles, UnitsOfAtomsAndFrCoord) {
    const std::vector<std::string> fr{"[FR-COORD]", "h 0.0 0.0 1.0", "h 0.0 0.0 -1.0"};
    // [Atoms] in bohr: both geometries scaled; the title stops at the blank line.
    std::vector<std::string> au{"[Atoms] AU", "H 1 1 0.0 0.0 2.0", "H 2 1 0.0 0.0 -2.0"};
    au.insert(au.end(), fr.begin(), fr.end());
    TResultData store = ReadAs(Text(au), jftMolden);
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).fdescription.Count(), 1);
    EXPECT_EQ(store.Job(0).StartGeometry().Name, "Atoms (AU)");
    // 2.0 bohr becomes 1.058354498 angstrom here, while the -1.0 of the second [FR-COORD] atom
    // becomes -0.529177249 in the main geometry.
    EXPECT_NEAR(store.Job(0).StartGeometry()[0].z, 2 * cBohr, 1e-12);
    EXPECT_NEAR(store.Job(0).MainGeometry()[1].z, -cBohr, 1e-12);
    EXPECT_EQ(store.Job(0).fatoms[1], 1);
    // Without [Atoms], [FR-COORD] alone is bohr and gives the atoms.
    store = ReadAs(Text(fr), jftMolden);
    ASSERT_EQ(store.JobsCount(), 1);
    // With no [Atoms] section the start geometry is not merely empty but marked as not existing.
    EXPECT_FALSE(store.Job(0).StartGeometry().existing);
    EXPECT_NEAR(store.Job(0).MainGeometry()[0].z, cBohr, 1e-12);
    // Elements of [FR-COORD] that name nothing are taken from [Atoms].
    store = ReadAs(Text({"[Atoms] Angs", "O 1 8 0.0 0.0 0.5", "O 2 8 0.0 0.0 -0.5", "[FR-COORD]", "x 0.0 0.0 1.0",
                         "x 0.0 0.0 -1.0"}),
                   jftMolden);
    EXPECT_EQ(store.Job(0).fatoms[0], 8);
    // Only the element comes from [Atoms]: the position is 1.0 bohr from [FR-COORD], 0.529177249,
    // and not the 0.5 angstrom given in [Atoms].
    EXPECT_NEAR(store.Job(0).MainGeometry()[0].z, cBohr, 1e-12);
}

TEST_F(MoldenFiles, ShortFrameStopsTheLaterSections) {
    // Six coordinate lines but a frame of five atoms, no [NATOM].
    std::vector<std::string> body{"[Atoms] Angs"};
    // Atoms lie on the z axis at 0.5, 1.5 and so on up to 5.5.
    for (int i = 0; i < 6; ++i) body.push_back("C " + std::to_string(i + 1) + " 6 0.0 0.0 " + std::to_string(i) + ".5");
    body.push_back("[FR-COORD]");
    for (int i = 0; i < 6; ++i) body.push_back("C 0.0 0.0 " + std::to_string(i) + ".5");
    body.push_back("[GEOMETRIES] XYZ");
    body.push_back("5");
    // The energy has a Fortran exponent, "-1.0d0", which the second half of the test expects to be
    // read as -1.0.
    body.push_back("scf done -1.0d0");
    for (int i = 0; i < 5; ++i) body.push_back("C 0.0 0.0 " + std::to_string(i) + ".5");
    body.insert(body.end(), {"[FREQ]", "100.0", "[FR-NORM-COORD]", "vibration 1"});
    for (int i = 0; i < 6; ++i) body.push_back("0.0 0.0 1.0");
    const TResultData store = ReadAs(Text(body), jftMolden);
    ASSERT_EQ(store.JobsCount(), 1);
    // The mismatch is reported through the job name. Neither the short frame nor the mode after it
    // is kept, although the mode itself has all six displacement lines.
    EXPECT_EQ(store.Job(0).fname, "Frequencies (can't read properly)");
    EXPECT_EQ(store.Job(0).GeometriesCount(), 0);
    EXPECT_EQ(store.Job(0).FrequenciesCount(), 0);

    // The same with a full frame: an optimisation with frequencies; the caption energy.
    std::vector<std::string> good = body;
    // The search compares whole lines, so it finds the frame's atom count and not a coordinate
    // line that contains a 5.
    const auto five = std::find(good.begin(), good.end(), "5");
    *five = "6";
    // Counted from the atom count line, the caption is at +1 and the five atoms at +2 to +6, so
    // inserting at +7 puts the sixth atom just before [FREQ]. The insertion can invalidate the
    // iterator, which is not used afterwards.
    good.insert(five + 7, "C 0.0 0.0 5.5");
    const TResultData ok = ReadAs(Text(good), jftMolden);
    ASSERT_EQ(ok.JobsCount(), 1);
    EXPECT_EQ(ok.Job(0).fname, "Optimization+frequencies");
    ASSERT_EQ(ok.Job(0).GeometriesCount(), 1);
    EXPECT_TRUE(ok.Job(0).Geometry(0).FHasEnergy);
    EXPECT_DOUBLE_EQ(ok.Job(0).Geometry(0).FEnergy, -1.0);
    ASSERT_EQ(ok.Job(0).FrequenciesCount(), 1);
    EXPECT_EQ(ok.Job(0).Frequency(0).Count(), 6);
}

TEST_F(MoldenFiles, GeometriesWithoutXyzGiveNoJob) {
    // The lines under ZMAT look like Cartesian atoms on purpose: the keyword on the heading
    // decides, and with no other section giving atoms there is nothing to make a job from.
    const TResultData store =
        ReadAs(Text({"[GEOMETRIES] ZMAT", "H 0.0 0.0 0.5", "H 0.0 0.0 -0.5", "[GTO]"}), jftMolden);
    EXPECT_EQ(store.JobsCount(), 0);
}

TEST_F(MoldenFiles, SphericalShellMarkers) {
    struct Case {
        std::string marker;
        bool has5d, has7f, has9g, has11h;
    };
    for (const Case& c : std::vector<Case>{{"[5D]", true, true, true, false},
                                           {"[5D7F]", true, true, true, true},
                                           {"[5D10F]", true, false, false, false},
                                           {"[7F]", false, true, false, false},
                                           {"[9G]", false, false, true, false},
                                           {"[GTO]", false, false, false, false}}) {
        // A new job for each marker, because flags set by one case would otherwise carry over into
        // the next.
        TJobData job;
        DetermineMoldenInternalFunctions(job, LinesOf({"[Atoms] AU", c.marker}), 0, 1);
        const TInternalFuncsFlags& f = job.FBasisData.FInternalFuncs;
        EXPECT_EQ(f.has5d, c.has5d) << c.marker;
        EXPECT_EQ(f.has7f, c.has7f) << c.marker;
        EXPECT_EQ(f.has9g, c.has9g) << c.marker;
        EXPECT_EQ(f.has11h, c.has11h) << c.marker;
    }
    // [5D] leaves the h flag as it was.
    TJobData job;
    // In the table above [5D] leaves this flag false only because a new job starts that way;
    // setting it beforehand tells "left alone" from "cleared".
    job.FBasisData.FInternalFuncs.has11h = true;
    DetermineMoldenInternalFunctions(job, LinesOf({"[5D]"}), 0, 0);
    EXPECT_TRUE(job.FBasisData.FInternalFuncs.has11h);
}

TEST_F(MoldenFiles, Orca2mklOrbitalsGiveTheHintUnlessHintsAreOff) {
    TParserList text = LoadFixture("structfiles/molden/water_mp2.molden");
    TParserList marked;
    for (std::int32_t i = 0; i < text.Count(); ++i) {
        marked.Add(text.AnsiLine(i));
        // The added line falls inside the title section, which is where the program's name is
        // looked for in this test.
        if (i == LinesWith(text, "[Title]").front()) marked.Add("made by orca_2mkl");
    }
    for (const bool off : {false, true}) {
        auto recording = std::make_unique<RecordingUiServices>();
        // Ownership moves to the scoped object on the next line, so a plain pointer is kept for
        // reading the entries; it may be used only while that object lives, that is, within this
        // pass of the loop.
        RecordingUiServices* ui = recording.get();
        const ScopedUiServices scoped(std::move(recording));
        SetDoNotShowSpecHints(off);
        const TResultData store = ReadAs(marked, jftMolden);
        ASSERT_EQ(store.JobsCount(), 1);
        // Exactly one hint for the whole file, or no entry of any kind when hints are off.
        ASSERT_EQ(ui->entries.size(), off ? 0u : 1u);
        if (!off) {
            EXPECT_EQ(ui->entries[0].kind, "hint");
            EXPECT_NE(ui->entries[0].text.find("orca_2mkl"), std::string::npos);
        }
    }
    // The switch outlives the store and the scoped services, so the test ends by setting it
    // explicitly to no hints.
    SetDoNotShowSpecHints(true);
}

TEST_F(MoldenFiles, PrirodaMoldenBlockGivesTheStepOrbitals) {
    // A Molden block of a Priroda geometry: the first one gives the job its basis, every
    // one the step its orbitals.
    const TParserList molden = LoadFixture("structfiles/molden/water_mp2.molden");
    TResultData store = ReadAs(molden, jftMolden);
    ASSERT_EQ(store.JobsCount(), 1);
    TJobData job;
    // The block reader is given a job that already has atoms and coordinates, as a Priroda step
    // would; just the orbitals and basis are left to come from the Molden text.
    job.fatoms = store.Job(0).fatoms;
    TStepGeometry& first = job.GrowGeometries();
    // The reference to the first step is still used after this call, so growing the list must not
    // move the steps already in it.
    TStepGeometry& second = job.GrowGeometries();
    for (std::int32_t i = 0; i < store.Job(0).MainGeometry().Count(); ++i) {
        first.Add(store.Job(0).MainGeometry()[i]);
        second.Add(store.Job(0).MainGeometry()[i]);
    }
    EXPECT_TRUE(ReadPrirodaMoldenBlock(molden, first, job, true));
    EXPECT_TRUE(job.FBasisData.Existing);
    // With false the block's basis is not taken over; the call succeeds because the job already
    // has one from the call for the first step.
    EXPECT_TRUE(ReadPrirodaMoldenBlock(molden, second, job, false));
    EXPECT_EQ(second.Orbitals().Count(), store.Job(0).MainGeometry().Orbitals().Count());
    // Without a basis no orbitals are taken.
    TJobData bare;
    TStepGeometry& step = bare.GrowGeometries();
    EXPECT_FALSE(ReadPrirodaMoldenBlock(molden, step, bare, false));
}

}  // namespace
}  // namespace qm::test
