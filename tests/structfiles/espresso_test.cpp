// The Quantum ESPRESSO readers: pw.x outputs against ASE's espresso-out reader and Open
// Babel's pwscf reader, and the neb.x path file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "results/resultdata_finish.h"
#include "structfiles/espresso.h"
#include "structfiles_support.h"

namespace qm::test {
namespace {

using Json = nlohmann::json;

class EspressoFiles : public StructFilesTest {};

const Json& Reference(const std::string& name) {
    static const Json all = [] {
        std::ifstream in(StructFixture("espresso/espresso_reference.json"));
        return Json::parse(in);
    }();
    return all.at(name);
}

TVect VectOf(const Json& row) { return {row.at(0).get<double>(), row.at(1).get<double>(), row.at(2).get<double>()}; }

std::vector<TVect> VectsOf(const Json& rows) {
    std::vector<TVect> out;
    for (const Json& row : rows) out.push_back(VectOf(row));
    return out;
}

// The structures ASE lists for a run: the start geometry, every step with an energy and
// the final geometry when it has an energy of its own (the closing scf of a vc-relax).
std::vector<const TStepGeometry*> Images(const TJobData& job) {
    std::vector<const TStepGeometry*> out;
    if (job.StartGeometry().existing) out.push_back(&job.StartGeometry());
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i)
        if (job.Geometry(i).FHasEnergy) out.push_back(&job.Geometry(i));
    if (job.MainGeometry().existing && job.MainGeometry().FHasEnergy) out.push_back(&job.MainGeometry());
    return out;
}

TEST_F(EspressoFiles, RunsAgreeWithAse) {
    for (const std::string name :
         {"si2_relax.pw.out", "si2_vcrelax.pw.out", "h2o_relax.pw.out", "mgo_vcrelax.pw.out", "si8_md.pw.out"}) {
        SCOPED_TRACE(name);
        const TResultData store = LoadStructFixture("espresso/" + name);
        EXPECT_EQ(store.fType, jftQuantumEspresso);
        ASSERT_EQ(store.JobsCount(), 1);
        const TJobData& job = store.Job(0);
        EXPECT_TRUE(job.fCorrect);
        const Json& ref = Reference(name);
        const std::vector<std::string> symbols = ref.at("symbols").get<std::vector<std::string>>();
        ASSERT_EQ(job.fatoms.Count(), static_cast<std::int32_t>(symbols.size()));
        for (std::int32_t a = 0; a < job.fatoms.Count(); ++a)
            EXPECT_EQ(AtomTypeName(job.fatoms[a]), symbols[static_cast<std::size_t>(a)]);
        const std::vector<const TStepGeometry*> images = Images(job);
        ASSERT_EQ(images.size(), ref.at("positions").size());
        for (std::size_t k = 0; k < images.size(); ++k) {
            SCOPED_TRACE(k);
            const TStepGeometry& g = *images[k];
            ExpectVectors(g, VectsOf(ref.at("positions").at(k)), 1e-5);
            ASSERT_TRUE(g.FHasEnergy);
            EXPECT_NEAR(g.FEnergy, ref.at("energies_hartree").at(k).get<double>(), 1e-8);
            ASSERT_TRUE(g.FHasCrystalData);
            const std::vector<TVect> cell = VectsOf(ref.at("cells").at(k));
            for (std::size_t v = 0; v < 3; ++v) {
                const TVect& ours = g.CrystalData().flatticevects.vects[v];
                EXPECT_NEAR(ours.x, cell[v].x, 1e-5);
                EXPECT_NEAR(ours.y, cell[v].y, 1e-5);
                EXPECT_NEAR(ours.z, cell[v].z, 1e-5);
            }
            // The gradient is the negative force in hartree per bohr.
            ASSERT_TRUE(g.HasGrad());
            const std::vector<TVect> forces = VectsOf(ref.at("forces_hartree_bohr").at(k));
            const TVectsArray& grad = g.Gradients().Grads[0];
            ASSERT_EQ(grad.Count(), static_cast<std::int32_t>(forces.size()));
            for (std::int32_t a = 0; a < grad.Count(); ++a)
                EXPECT_NEAR(grad[a].x, -forces[static_cast<std::size_t>(a)].x, 1e-8);
        }
        // Open Babel's final geometry.
        ExpectVectors(job.GetMainGeometry(), VectsOf(ref.at("obabel_final")), 2e-5);
    }
}

TEST_F(EspressoFiles, NamesOfRunsAndGeometries) {
    TResultData store = LoadStructFixture("espresso/h2o_relax.pw.out");
    const TJobData& relax = store.Job(0);
    EXPECT_EQ(relax.fname, "Optimization");
    // The start geometry comes from the table in units of alat, the final one from an
    // ATOMIC_POSITIONS block; the steps share the start geometry's cell.
    EXPECT_EQ(relax.StartGeometry().Name, "Starting geometry (alat units)");
    EXPECT_EQ(relax.MainGeometry().Name, "Optimized geometry");
    EXPECT_NEAR(relax.Geometry(2).CrystalData().fcellabc.a, 14.0 * cEspressoBohrInAngs, 1e-9);
    EXPECT_FALSE(relax.MainGeometry().FHasEnergy);
    EXPECT_GE(relax.StartGeometry().Description.Count(), 8);

    store = LoadStructFixture("espresso/si8_md.pw.out");
    const TJobData& md = store.Job(0);
    EXPECT_EQ(md.fname, "Molecular Dynamics Calculation");
    EXPECT_EQ(md.GeometriesCount(), 15);
    // Fractional positions of the steps use the start geometry's cell.
    EXPECT_TRUE(md.Geometry(14).FHasCrystalData);

    store = LoadStructFixture("espresso/si2_vcrelax.pw.out");
    const TJobData& vc = store.Job(0);
    // Each step has its own cell, scaled by alat.
    EXPECT_NE(vc.Geometry(0).CrystalData().fcellabc.a, vc.Geometry(1).CrystalData().fcellabc.a);
    EXPECT_EQ(vc.MainGeometry().Name, "Optimized geometry (alat units)");

    store = LoadStructFixture("espresso/si2_relax.pw.out");
    EXPECT_EQ(store.Job(0).fname, "Optimization");
}

TEST_F(EspressoFiles, SinglePointAndMissingParts) {
    const TParserList relax = LoadFixture("structfiles/espresso/h2o_relax.pw.out");
    // Without the alat line nothing is read.
    TParserList noalat;
    for (std::int32_t i = 0; i < relax.Count(); ++i)
        if (relax.AnsiLine(i).find("lattice parameter (alat)") == std::string_view::npos) noalat.Add(relax.AnsiLine(i));
    EXPECT_EQ(ReadAs(noalat, jftQuantumEspresso).JobsCount(), 0);
    // The text before the first ionic step is a single point with its energy.
    const std::int32_t run = LinesWith(relax, "BFGS Geometry Optimization").front();
    const TResultData sp = ReadAs(Head(relax, run), jftQuantumEspresso);
    ASSERT_EQ(sp.JobsCount(), 1);
    EXPECT_EQ(sp.Job(0).fname, "Single point");
    EXPECT_NEAR(sp.Job(0).MainGeometry().FEnergy, -34.12399339 / 2, 1e-10);
    EXPECT_EQ(sp.Job(0).MainGeometry().Name, "");
}

TEST_F(EspressoFiles, NebPathFile) {
    const TParserList text = LoadFixture("structfiles/espresso/H2+H.crd");
    const TResultData store = LoadStructFixture("espresso/H2+H.crd");
    EXPECT_EQ(store.fType, jftNEBCrd);
    ASSERT_EQ(store.JobsCount(), 1);
    const TJobData& job = store.Job(0);
    EXPECT_EQ(job.fname, "NEB CRD file");
    EXPECT_EQ(job.ftype, jtopt);
    ASSERT_EQ(job.fatoms.Count(), 3);
    ASSERT_EQ(job.GeometriesCount(), 7);
    ASSERT_EQ(job.ScanCount(), 1);
    // The path is written in bohr and says so.
    const std::vector<std::int32_t> headers = LinesWith(text, "ATOMIC_POSITIONS (bohr)");
    for (std::int32_t k = 0; k < 7; ++k) {
        const std::string_view line = text.AnsiLine(headers[static_cast<std::size_t>(k)] + 3);
        EXPECT_NEAR(job.Geometry(k)[2].x, NumberWord(line, 1) * cEspressoBohrInAngs, 1e-12);
    }
    // Five images in ångström, one of them garbled.
    std::vector<std::string> lines;
    for (int k = 0; k < 5; ++k) {
        lines.push_back("ATOMIC_POSITIONS (angstrom)");
        lines.push_back("O 0.0 0.0 " + std::to_string(k) + ".5");
        lines.push_back(k == 3 ? "H 1.0 x.0 0.0" : "H 1.0 0.0 0.0");
    }
    const TResultData five = ReadAs(LinesOf(lines), jftNEBCrd);
    ASSERT_EQ(five.Job(0).GeometriesCount(), 5);
    EXPECT_DOUBLE_EQ(five.Job(0).Geometry(4)[0].z, 4.5);
    EXPECT_DOUBLE_EQ(five.Job(0).Geometry(3)[1].y, 0.0);
    EXPECT_EQ(five.Job(0).fatoms[0], 8);
}

}  // namespace
}  // namespace qm::test
