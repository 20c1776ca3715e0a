// The VASP POSCAR and CONTCAR reader, against ASE's reading of the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/resultdata_finish.h"
#include "structfiles/crystal_testing.h"
#include "structfiles/vasp_readers.h"

namespace qm::test {
namespace {

class VaspPoscar : public CrystalFilesTest {};

void ExpectAseReading(const TResultData& store, const std::string& name) {
    const Json& ref = Reference(name);
    ASSERT_EQ(store.JobsCount(), 1) << name;
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "VASP poscar file") << name;
    EXPECT_EQ(job.MainGeometry().Name, "VASP poscar file");
    EXPECT_TRUE(job.fCorrect) << name;
    EXPECT_TRUE(job.FHideJobNode);
    EXPECT_EQ(job.ftype, jtsingle);
    ExpectAtoms(job, job.MainGeometry(), ref.at("symbols"), ref.at("positions"), 1e-6);
    ExpectLattice(job.MainGeometry(), LatticeOf(ref.at("lattice")), 1e-6);
}

TEST_F(VaspPoscar, FilesGiveAsesPositionsAndLattice) {
    // Written by ASE (Direct; Cartesian; the VASP 4 form with the symbols in the title;
    // universal scale 2.0 with Direct and with Cartesian positions), by Open Babel, and
    // by pymatgen; one with selective dynamics.
    for (const char* name :
         {"nacl_primitive_direct.POSCAR", "cu_fcc_cartesian.POSCAR", "nacl_primitive_vasp4.POSCAR",
          "nacl_scale2_direct.POSCAR", "cu_scale2_cartesian.POSCAR", "cu_fcc_openbabel.POSCAR", "POSCAR.Fe3O4",
          "H2O_box_seldyn_cart.POSCAR"})
        ExpectAseReading(LoadCrystalFile(name, jftVaspCar), name);
}

TEST_F(VaspPoscar, TheVasp4FormGivesTheSameJob) {
    const TResultData five = LoadCrystalFile("nacl_primitive_direct.POSCAR", jftVaspCar);
    const TResultData four = LoadCrystalFile("nacl_primitive_vasp4.POSCAR", jftVaspCar);
    ASSERT_EQ(five.JobsCount(), 1);
    ASSERT_EQ(four.JobsCount(), 1);
    EXPECT_EQ(SymbolsOf(four.Job(0)), SymbolsOf(five.Job(0)));
    ExpectVectors(four.Job(0).MainGeometry(),
                  std::vector<TVect>{five.Job(0).MainGeometry()[0], five.Job(0).MainGeometry()[1]}, 1e-12);
}

// The NaCl primitive cell (2.82 angstrom vectors) with the given scale line and
// coordinate lines.
TParserList NaclPoscar(const std::string& title, const std::string& scale, const std::string& kinds,
                       const std::vector<std::string>& rest) {
    std::vector<std::string> lines{title, scale, "0.0 1.41 1.41", "1.41 0.0 1.41", "1.41 1.41 0.0", kinds};
    lines.insert(lines.end(), rest.begin(), rest.end());
    return LinesOf(lines);
}

TEST_F(VaspPoscar, ScaleFactors) {
    const std::vector<std::string> direct{"Na Cl", "1 1", "Direct", "0 0 0.0", "0.5 0.5 0.5"};
    const std::vector<std::string> cartesian{"Na Cl", "1 1", "Cartesian", "0 0 0.0", "1.41 1.41 1.41"};
    // Scale 2 doubles the lattice and both kinds of positions; -V is the volume of the
    // cell (the primitive cell of a = 5.64: 44.85 cubic angstrom), which here also means
    // a factor of 2.
    const double volume = std::pow(5.64, 3) / 4;
    for (const std::string& scale : {std::string("2.0"), std::string("2 # factor"), "-" + std::to_string(volume)}) {
        for (const auto& rest : {direct, cartesian}) {
            const TResultData store = ReadAs(NaclPoscar("NaCl", scale, rest[0], {rest.begin() + 1, rest.end()}),
                                             jftVaspCar);
            ASSERT_EQ(store.JobsCount(), 1) << scale;
            const TMainGeometry& main = store.Job(0).MainGeometry();
            const double factor =
                scale[0] == '-' ? std::cbrt(std::stod(scale.substr(1)) / (2 * 1.41 * 1.41 * 1.41)) : 2.0;
            EXPECT_NEAR(main.CrystalData().flatticevects.vects[0].y, 1.41 * factor, 1e-9) << scale;
            EXPECT_NEAR(main[1].x, 1.41 * factor, 1e-9) << scale << " " << rest[2];
        }
    }
}

TEST_F(VaspPoscar, CoordinateModeLines) {
    struct Case {
        const char* mode;
        bool cartesian;
    };
    for (const Case c : {Case{"Direct", false}, Case{"direct", false}, Case{"D", false}, Case{"Cartesian", true},
                         Case{"cartesian", true}, Case{"C", false}, Case{"K", false}, Case{" Cartesian", false}}) {
        const TResultData store =
            ReadAs(NaclPoscar("NaCl", "1.0", "Na Cl", {"1 1", "Selective dynamics", c.mode, "0 0 0.0 T T T",
                                                       "0.5 0.5 0.5 F F F"}),
                   jftVaspCar);
        ASSERT_EQ(store.JobsCount(), 1) << c.mode;
        EXPECT_NEAR(store.Job(0).MainGeometry()[1].x, c.cartesian ? 0.5 : 1.41, 1e-12) << c.mode;
    }
}

TEST_F(VaspPoscar, CommentsTitlesAndCounts) {
    // Comments after "#" on the header lines.
    const TResultData commented = ReadAs(
        LinesOf({"NaCl", "1.0 # scale", "0.0 1.41 1.41 # a", "1.41 0.0 1.41", "1.41 1.41 0.0", "Na Cl # kinds",
                 "1 1 # counts", "Direct", "0 0 0.0", "0.5 0.5 0.5"}),
        jftVaspCar);
    ASSERT_EQ(commented.JobsCount(), 1);
    EXPECT_EQ(SymbolsOf(commented.Job(0)), (std::vector<std::string>{"Na", "Cl"}));
    // A VASP 4 title with fewer words than kinds: dummy atoms for the rest.
    const TResultData shorttitle = ReadAs(NaclPoscar("Na", "1.0", "1 1", {"Direct", "0 0 0.0", "0.5 0.5 0.5"}),
                                          jftVaspCar);
    ASSERT_EQ(shorttitle.JobsCount(), 1);
    EXPECT_EQ(SymbolsOf(shorttitle.Job(0)), (std::vector<std::string>{"Na", "X"}));
    // A title word of no element ends the reading of the job.
    EXPECT_TRUE(NotReadProperly(ReadAs(NaclPoscar("Na Qq", "1.0", "1 1", {"Direct", "0 0 0.0", "0.5 0.5 0.5"}),
                                       jftVaspCar)));
    // Counts that do not fit the symbols, or no kinds line: no job.
    EXPECT_EQ(ReadAs(NaclPoscar("NaCl", "1.0", "Na Cl", {"1 1 1", "Direct", "0 0 0.0", "0.5 0.5 0.5"}), jftVaspCar)
                  .JobsCount(),
              0);
    EXPECT_EQ(ReadAs(NaclPoscar("NaCl", "1.0", "  # none", {"1 1", "Direct", "0 0 0.0"}), jftVaspCar).JobsCount(),
              0);
    // No coordinate with a point.
    EXPECT_TRUE(NotReadProperly(ReadAs(NaclPoscar("NaCl", "1.0", "Na Cl", {"1 1", "Direct", "0 0 0", "1 1 1"}), jftVaspCar)));
}

TEST_F(VaspPoscar, TruncatedFilesLoadOrFailCleanly) {
    for (const char* name : {"cu_fcc_cartesian.POSCAR", "H2O_box_seldyn_cart.POSCAR", "POSCAR.Fe3O4"})
        LoadCutCrystalCopies(name, jftVaspCar);
}

}  // namespace
}  // namespace qm::test
