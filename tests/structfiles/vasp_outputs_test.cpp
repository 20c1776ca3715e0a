// The VASP OUTCAR and vasprun.xml readers, against ASE's reading of the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "results/resultdata_finish.h"
#include "structfiles/crystal_testing.h"
#include "structfiles/vasp_readers.h"

namespace qm::test {
namespace {

// Reads OUTCAR and vasprun.xml files into a TResultData and compares the jobs with stored
// references or with values written in the tests. Whole files go through LoadCrystalFile and are
// checked step by step in ExpectSteps. Small OUTCAR texts are put together by SmallOutcar around
// kConfiguration, so that a test can change one part and see whether a job still results.
// Relaxations are expected as a list of steps, single points in the main geometry.
class VaspOutputs : public CrystalFilesTest {};

// Every step has ASE's positions, lattice and (when given) energy.
void ExpectSteps(const TJobData& job, const Json& ref, const Json& lattices, bool energies) {
    const Json& positions = ref.at("positions");
    // A fatal assertion leaves only this helper, not the test that called it; here it keeps the
    // loop from indexing reference positions that do not exist.
    ASSERT_EQ(job.GeometriesCount(), static_cast<std::int32_t>(positions.size()));
    for (std::int32_t k = 0; k < job.GeometriesCount(); ++k) {
        const TStepGeometry& step = job.Geometry(k);
        const auto ks = static_cast<std::size_t>(k);
        ExpectAtoms(job, step, ref.at("symbols"), positions.at(ks), 1e-5);
        // The reference holds either one 3x3 matrix for all steps or a list of matrices, one per
        // step. Element [0][0] tells them apart: it is a number in a single matrix and an array
        // (the first row) in a list.
        ExpectLattice(step, LatticeOf(lattices.is_array() && lattices.at(0).at(0).is_array() ? lattices.at(ks) : lattices),
                      1e-6);
        if (energies) {
            ASSERT_TRUE(step.FHasEnergy) << k;
            EXPECT_NEAR(step.FEnergy, ref.at("energies_hartree").at(ks).get<double>(), 1e-12) << k;
        } else {
            // Passing false demands that the steps have no energy; it does not merely skip the
            // check.
            EXPECT_FALSE(step.FHasEnergy);
        }
    }
}

TEST_F(VaspOutputs, OutcarOfARelaxationWithModes) {
    const TResultData store = LoadCrystalFile("co_relax.OUTCAR", jftVaspOut);
    const Json& ref = Reference("co_relax.OUTCAR");
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtoptfreq);
    EXPECT_EQ(job.fname, "Optimization+frequencies");
    EXPECT_TRUE(job.fCorrect);
    ExpectSteps(job, ref, ref.at("lattice"), true);
    // The cell lengths and angles follow the vectors.
    EXPECT_NEAR(job.Geometry(2).CrystalData().fcellabc.c, 10, 1e-12);
    // Six modes; the imaginary one with a negative wavenumber.
    const std::vector<double> modes = ref.at("modes_cm").get<std::vector<double>>();
    // Two atoms with three directions each give the six modes.
    ASSERT_EQ(job.FrequenciesCount(), static_cast<std::int32_t>(modes.size()));
    for (std::int32_t k = 0; k < job.FrequenciesCount(); ++k) {
        const TFreqGeometry& mode = job.Frequency(k);
        EXPECT_NEAR(mode.FFreq, modes[static_cast<std::size_t>(k)], 1e-5) << k;
        // The name is made from the stored value, so an imaginary mode shows its minus sign in the
        // name too.
        EXPECT_EQ(mode.Name, "Frequency " + FloatToStr(mode.FFreq));
        ASSERT_EQ(mode.Count(), 2);
    }
    // The imaginary mode is the last one, and the modes keep the order of the reference.
    EXPECT_LT(job.Frequency(5).FFreq, 0);
    // Both atoms are checked, since a displacement row given to the wrong atom would show here as
    // a swapped sign.
    EXPECT_DOUBLE_EQ(job.Frequency(0)[0].z, 0.75);
    EXPECT_DOUBLE_EQ(job.Frequency(0)[1].z, -0.75);
    EXPECT_DOUBLE_EQ(job.Frequency(5)[0].x, 0.7);
    EXPECT_DOUBLE_EQ(job.Frequency(5)[1].y, -0.6);
}

TEST_F(VaspOutputs, OutcarOfARealRelaxation) {
    // Three ionic steps with a changing cell (pymatgen's test file).
    const TResultData store = LoadCrystalFile("relaxation_OUTCAR", jftVaspOut);
    const Json& ref = Reference("relaxation_OUTCAR");
    ASSERT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(store.Job(0).ftype, jtopt);
    // The cell changes, so the reference has a lattice for each step, where the file above has one
    // for all.
    ExpectSteps(store.Job(0), ref, ref.at("lattices"), true);
}

// A single point of two kinds with the given lines around its one configuration.
TParserList SmallOutcar(const std::vector<std::string>& potcars, const std::string& counts,
                        const std::vector<std::string>& configuration) {
    // The names come first, then the counts, then the configuration. The counts are inserted as
    // given, so the caller decides about their spacing and number.
    std::vector<std::string> lines{" vasp.6.3.0 (written in the tests)", " INCAR:"};
    lines.insert(lines.end(), potcars.begin(), potcars.end());
    lines.push_back("   ions per type =" + counts);
    lines.insert(lines.end(), configuration.begin(), configuration.end());
    return LinesOf(lines);
}

// Tests address these lines by position: index 5 is the POSITION heading and the last line is the
// energy. A line added above the heading would break them. The first lattice row has two numbers
// without a space between them, "4.000000000-10.000000000", which splitting at blanks would take
// for one word.
const std::vector<std::string> kConfiguration{
    "      direct lattice vectors                 reciprocal lattice vectors",
    "     4.000000000-10.000000000 -3.500000000     0.250000000  0.000000000  0.000000000",
    "     0.000000000  5.000000000  0.000000000     0.000000000  0.200000000  0.000000000",
    "     0.000000000  0.000000000  6.000000000     0.000000000  0.000000000  0.166666667",
    "",
    " POSITION                                       TOTAL-FORCE (eV/Angst)",
    " -----------------------------------------------------------------------------------",
    "      0.00000      0.00000      0.00000         0.000000      0.000000      0.000000",
    "     10.50000     -1.25000      2.00000         0.000000      0.000000      0.000000",
    " -----------------------------------------------------------------------------------",
    "  free  energy   TOTEN  =       -12.34567800 eV"};

TEST_F(VaspOutputs, OutcarSinglePointAndItsFields) {
    const TResultData store =
        ReadAs(SmallOutcar({" POTCAR:    PAW_PBE Fe_sv_GW 23Mar2010", " POTCAR:    PAW_PBE O 08Apr2002"}, "  1  1",
                           kConfiguration),
               jftVaspOut);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_EQ(job.fname, "Single point");
    // The element is the part of the POTCAR name before the first underscore: "Fe_sv_GW" gives Fe.
    EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"Fe", "O"}));
    const TMainGeometry& main = job.MainGeometry();
    ExpectVectors(main, {{0, 0, 0}, {10.5, -1.25, 2}}, 0);
    // Numbers that touch are read from their columns.
    TLatticeVects lattice;
    lattice.vects = {TVect{4, -10, -3.5}, TVect{0, 5, 0}, TVect{0, 0, 6}};
    ExpectLattice(main, lattice, 0);
    ASSERT_TRUE(main.FHasEnergy);
    // The file gives eV and the job stores hartree: -12.345678 eV are about -0.4537 hartree.
    EXPECT_DOUBLE_EQ(main.FEnergy, -12.345678 / cEVPerHartree);
    // The energy line is also kept word for word as the first line of the description.
    EXPECT_EQ(main.Description.GetAnsiString(0), kConfiguration.back());
}

TEST_F(VaspOutputs, OutcarWithoutWhatItNeeds) {
    const std::vector<std::string> potcars{" POTCAR:    PAW_PBE Fe 06Sep2000", " POTCAR:    PAW_PBE O 08Apr2002"};
    // More kinds than POTCAR names, a table of other length, no POSITION line.
    EXPECT_EQ(ReadAs(SmallOutcar({potcars[0]}, " 1 1", kConfiguration), jftVaspOut).JobsCount(), 0);
    // Counts of 2 and 1 ask for three atoms, but the table has two rows.
    EXPECT_EQ(ReadAs(SmallOutcar(potcars, " 2 1", kConfiguration), jftVaspOut).JobsCount(), 0);
    std::vector<std::string> noposition = kConfiguration;
    // One added letter is enough: a heading that merely begins with POSITION does not start a
    // table.
    noposition[5] = " POSITIONS";
    EXPECT_EQ(ReadAs(SmallOutcar(potcars, " 1 1", noposition), jftVaspOut).JobsCount(), 0);
    // A count far beyond the lines of the file is no count.
    EXPECT_EQ(ReadAs(SmallOutcar(potcars, " 2000000000 1", kConfiguration), jftVaspOut).JobsCount(), 0);
}

TEST_F(VaspOutputs, StepsWithoutACellTakeThePreviousOne) {
    // The second table stands far below the only cell.
    std::vector<std::string> steps = kConfiguration;
    // Forty filler lines put the second table out of reach of a search that looks only a few lines
    // up for a cell.
    steps.insert(steps.end(), 40, " ---");
    // Copies from the POSITION heading to the energy and leaves out the five lines with the
    // lattice.
    steps.insert(steps.end(), kConfiguration.begin() + 5, kConfiguration.end());
    const TResultData store =
        ReadAs(SmallOutcar({" POTCAR:    PAW_PBE Fe 06Sep2000", " POTCAR:    PAW_PBE O 08Apr2002"}, " 1 1", steps),
               jftVaspOut);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.GeometriesCount(), 2);
    // Must hold before the cells are compared, so that the equality below is not one of two unset
    // cells.
    ASSERT_TRUE(job.Geometry(1).FHasCrystalData);
    EXPECT_EQ(job.Geometry(1).CrystalData(), job.Geometry(0).CrystalData());
}

TEST_F(VaspOutputs, VasprunOfARelaxation) {
    // Made by hand: initialpos, three calculations, finalpos; and pymatgen's test file
    // (no finalpos).
    for (const char* name : {"co_relax_vasprun.xml", "relaxation_vasprun.xml"}) {
        const TResultData store = LoadCrystalFile(name, jftVaspXML);
        const Json& ref = Reference(name);
        ASSERT_EQ(store.JobsCount(), 1) << name;
        const TJobData& job = store.Job(0);
        EXPECT_EQ(job.ftype, jtopt);
        EXPECT_EQ(job.fname, "Optimization");
        EXPECT_TRUE(job.StartGeometry().existing);
        EXPECT_EQ(job.StartGeometry().Name, "initialpos");
        // The handmade file has one lattice and pymatgen's has one per step. The last argument
        // states that steps from a vasprun.xml carry no energy.
        ExpectSteps(job, ref, ref.contains("lattices") ? ref.at("lattices") : ref.at("lattice"), false);
    }
    const TResultData hand = LoadCrystalFile("co_relax_vasprun.xml", jftVaspXML);
    const TMainGeometry& final = hand.Job(0).MainGeometry();
    EXPECT_TRUE(final.existing);
    EXPECT_EQ(final.Name, "finalpos");
    // The final structure repeats the third calculation, index 2 of the reference positions.
    ExpectVectors(final, VectsOf(Reference("co_relax_vasprun.xml").at("positions").at(2)), 1e-6);
    // The start geometry is the initialpos block, a structure of its own beside the steps.
    EXPECT_NEAR(hand.Job(0).StartGeometry()[0].z, 4.43, 1e-9);
}

TEST_F(VaspOutputs, VasprunOfOneStructure) {
    // The smallest file with a job: two atoms and one structure without a name attribute, outside
    // any calculation.
    const TResultData store = ReadAs(
        LinesOf({"<modeling>", " <i>vasp </i>", " <array name=\"atoms\" >", "  <set>",
                 "   <rc><c>Si</c><c>   1</c></rc>", "   <rc><c>Xx</c><c>   2</c></rc>", "  </set>", " </array>",
                 " <structure>", "  <crystal>", "   <varray name=\"basis\" >", "    <v> 2.0 0.0 0.0 </v>",
                 "    <v> 0.0 3.0 0.0 </v>", "    <v> 0.0 0.0 4.0 </v>", "   </varray>", "  </crystal>",
                 "  <varray name=\"positions\" >", "   <v> 0.5 0.5 0.5 </v>", "   <v> 0.0 0.0 0.25 </v>",
                 "  </varray>", " </structure>", "</modeling>"}),
        jftVaspXML);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.ftype, jtsingle);
    EXPECT_EQ(job.fname, "Single point");
    // Without a name attribute the tag itself serves as the name.
    EXPECT_EQ(job.MainGeometry().Name, "<structure>");
    // A symbol of no element is a dummy atom.
    EXPECT_EQ(SymbolsOf(job), (std::vector<std::string>{"Si", "X"}));
    // Fractions times the cell edges 2, 3 and 4: 0.5 of each gives 1, 1.5 and 2, and 0.25 of the
    // last gives 1.
    ExpectVectors(job.MainGeometry(), {{1, 1.5, 2}, {0, 0, 1}}, 0);
}

TEST_F(VaspOutputs, TruncatedFilesLoadOrFailCleanly) {
    LoadCutCrystalCopies("co_relax.OUTCAR", jftVaspOut);
    LoadCutCrystalCopies("relaxation_OUTCAR", jftVaspOut);
    // A cut XML file has lost its closing tags, so a reader that insists on a well-formed document
    // would get nothing from it.
    LoadCutCrystalCopies("co_relax_vasprun.xml", jftVaspXML);
    LoadCutCrystalCopies("relaxation_vasprun.xml", jftVaspXML);
}

}  // namespace
}  // namespace qm::test
