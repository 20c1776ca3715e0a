// Frequencies and modes computed from a job's Hessian, and the search for the modes in
// which chosen atoms move: against the frequencies Gaussian printed for the same Hessian,
// with isotopes, without projection, for a saddle point and for a linear molecule.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numeric>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "platform/random_source.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_store.h"
#include "resulttree/FreqTools.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// The frequencies a Gaussian output prints in its "Frequencies --" lines.
std::vector<double> PrintedFrequencies(const std::string& name) {
    // A file that cannot be opened gives an empty result, which the caller's check on the number
    // of values catches.
    std::ifstream in(TestData(name));
    std::vector<double> res;
    std::string line;
    while (std::getline(in, line)) {
        const auto pos = line.find("Frequencies --");
        if (pos == std::string::npos) continue;
        // 14 is the length of "Frequencies --", so the stream starts right after the marker.
        // Reading stops at the end of the line or at the first word that is no number.
        std::istringstream words(line.substr(pos + 14));
        double f = 0;
        while (words >> f) res.push_back(f);
    }
    return res;
}

std::vector<std::string> Lines(const TParserList& list) {
    std::vector<std::string> res;
    for (int i = 0; i < list.Count(); ++i) res.emplace_back(list[i]);
    return res;
}

// Compares whole lines, so a mass or isotope label has to match to the last character. Tests that
// know only the start of a line use starts_with instead.
bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every test starts with an empty store. A computed job is appended behind the loaded ones, so
// after one file with a single job the first result is job 1 and the next is job 2.
class FreqTools : public ::testing::Test {
protected:
    // The readers have to be registered before a file can be loaded, and the isotope table has to
    // be read before masses are looked up. The fixed seed makes any random draws repeat from run
    // to run.
    void SetUp() override {
        RegisterAllReaders();
        ReadNistIsotopesData();
        SetRandomSeed(7);
    }
    // A failed load is a fatal failure that ends Load only; the calling test itself goes on.
    void Load(const std::string& name) {
        std::string error;
        ASSERT_TRUE(LoadFileIntoStore(store, TestData(name), jftUnknown, error)) << error;
    }
    std::vector<double> Frequencies(std::int32_t job) const {
        std::vector<double> res;
        for (std::int32_t f = 0; f < store.Job(job).FrequenciesCount(); ++f) res.push_back(store.Job(job).Frequency(f).FFreq);
        return res;
    }
    // A job of water (xtb's optimised geometry) with xtb's Hessian, scaled by `factor`.
    std::int32_t WaterJob(double factor) {
        TIntArray atoms;
        for (const int t : {8, 1, 1}) atoms.Add(t);
        TVectsArray coords;
        std::ifstream xyz(TestData("xtb_water/xtbopt.xyz"));
        std::string line;
        // The two header lines of the xyz file, the atom count and the comment, are skipped. The
        // symbols read below are dropped, so the file's atom order has to be O, H, H as in the
        // list above.
        std::getline(xyz, line);
        std::getline(xyz, line);
        for (int i = 0; i < 3; ++i) {
            std::string sym;
            TVect p;
            xyz >> sym >> p.x >> p.y >> p.z;
            coords.Add(p);
        }
        TJobData& job = store.AddSimpleGeomJob(atoms, coords, "water", false);
        auto hess = std::make_shared<THessian>(atoms);
        EXPECT_TRUE(hess->LoadFromxtbHessFile(TestData("xtb_water/hessian")));
        // Scaling every element scales every eigenvalue by the same factor. With -1 each one
        // changes sign, which turns the minimum into a saddle point without a second data file.
        for (std::int32_t i = 0; i < hess->FCoordsCount; ++i)
            for (std::int32_t j = 0; j < hess->FCoordsCount; ++j) hess->FValues(j, i) *= factor;
        job.FHessian = hess;
        // The index of the job just added, which stays right when computed jobs are appended after
        // it.
        return store.JobsCount() - 1;
    }
    TResultData store;
};

TEST_F(FreqTools, ProjectedFrequenciesEqualThePrintedOnes) {
    Load("fchk/dvb_ir.fchk");
    const TFreqsByHessianResult res = ComputeFrequenciesByHessian(store, 0, true);
    // Job 0 is the loaded one, so the first computed job has to be number 1.
    ASSERT_EQ(res.newjob, 1) << res.message;
    const std::vector<double> printed = PrintedFrequencies("gaussian/freq_dvb_ir.out");
    const std::vector<double> computed = Frequencies(1);
    // 20 atoms have 60 coordinates; the projection takes out 3 translations and 3 rotations, which
    // leaves 54 modes.
    ASSERT_EQ(printed.size(), 54u);
    ASSERT_EQ(computed.size(), 54u);
    for (std::size_t i = 0; i < printed.size(); ++i) EXPECT_NEAR(computed[i], printed[i], 1.0) << "mode " << i + 1;
    const TJobData& job = store.Job(1);
    EXPECT_EQ(job.ftype, jtfreq);
    EXPECT_FALSE(job.FHideJobNode);
    EXPECT_EQ(job.MainGeometry().Name, "Molecular geometry");
    const std::vector<std::string> descr = Lines(job.fdescription);
    EXPECT_EQ(descr.front(), "Frequencies computed by Hessian");
    EXPECT_TRUE(HasLine(descr, "C: m=12(isotope 12C)"));
    EXPECT_TRUE(HasLine(descr, "H: m=1.0078250321(isotope 1H)"));
    // The thermochemistry report of the projected computation.
    EXPECT_TRUE(std::any_of(descr.begin(), descr.end(),
                            [](const std::string& l) { return l.starts_with("Total Gibbs energy G (H-T*S), Hartree"); }));
    const std::vector<std::string> geom = Lines(job.MainGeometry().Description);
    EXPECT_TRUE(geom.front().starts_with("Energy: -382.3082666"));
    EXPECT_TRUE(HasLine(geom, "C1: m=12"));
    EXPECT_TRUE(HasLine(geom, "H20: m=1.0078250321"));
    ASSERT_TRUE(job.FHessian);
    // The new job has to hold a Hessian object of its own, not a shared pointer to the source
    // job's.
    EXPECT_NE(job.FHessian.get(), store.Job(0).FHessian.get());
    // A displacement vector per atom, the mode divided by the square roots of the masses.
    EXPECT_EQ(job.Frequency(0).Count(), 20);
}

TEST_F(FreqTools, WithoutProjectionSixNearZeroModesComeFirst) {
    Load("fchk/dvb_ir.fchk");
    ASSERT_EQ(ComputeFrequenciesByHessian(store, 0, false).newjob, 1);
    const std::vector<double> f = Frequencies(1);
    // Without projection all 3 * 20 modes remain, the six translations and rotations among them.
    ASSERT_EQ(f.size(), 60u);
    EXPECT_TRUE(std::is_sorted(f.begin(), f.end()));
    for (std::size_t i = 0; i < 6; ++i) EXPECT_LT(std::fabs(f[i]), 10.0) << i;
    // f[6] is the seventh mode and so the first real vibration, which moves little whether or not
    // the other six are projected out.
    EXPECT_NEAR(f[6], 53.1981, 1.0);
    // No thermochemistry without projection.
    for (const std::string& l : Lines(store.Job(1).fdescription)) EXPECT_EQ(l.find("Gibbs"), std::string::npos);
}

TEST_F(FreqTools, DeuteriumLowersTheStretchesAndIsKeptInTheNewJob) {
    Load("fchk/dvb_ir.fchk");
    const std::vector<double> light = [&] {
        // EXPECT is used here because ASSERT returns without a value and cannot stand in a lambda
        // that returns a vector.
        EXPECT_EQ(ComputeFrequenciesByHessian(store, 0, true).newjob, 1);
        return Frequencies(1);
    }();
    TAtomsIsotopesData& iso = store.Job(0).FHessian->FAtomsIsotopesData;
    // The array is indexed by atomic number and holds a position in that element's isotope list,
    // not a mass number, so mass 2 is looked up first. The choice is written into the source job's
    // Hessian and affects the next computation from it.
    iso.FChosenIsotopesArr[1] = IsotopesData[1].FindIsotopeIndByIntMass(2);
    ASSERT_EQ(ComputeFrequenciesByHessian(store, 0, true).newjob, 2);
    const std::vector<double> heavy = Frequencies(2);
    ASSERT_EQ(heavy.size(), light.size());
    // The carbon moves a little too, so the ratio lies above 0.707. With reduced masses 12 * 1.008
    // / 13.008 = 0.930 and 12 * 2.014 / 14.014 = 1.725 it is sqrt(0.930 / 1.725) = 0.73, inside
    // the limits of 0.7 and 0.8.
    EXPECT_LT(heavy.back(), light.back() * 0.8);  // C-D stretches near 1/sqrt(2) of C-H
    EXPECT_GT(heavy.back(), light.back() * 0.7);
    EXPECT_TRUE(HasLine(Lines(store.Job(2).fdescription), "H: m=2.014101778(isotope 2H)"));
    // A computation from the new job uses the same isotopes.
    ASSERT_EQ(ComputeFrequenciesByHessian(store, 2, true).newjob, 3);
    const std::vector<double> again = Frequencies(3);
    // Had the new job fallen back to 1H, the highest modes would be about a third larger, far
    // outside this tolerance.
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_NEAR(again[i], heavy[i], 1e-3);
}

TEST_F(FreqTools, IsotopeBlockForAverageMassesOnlyPerElement) {
    const std::int32_t water = WaterJob(1.0);
    // -1 in place of an isotope position selects the average mass of oxygen, which the description
    // marks with "(all isotopes)".
    store.Job(water).FHessian->FAtomsIsotopesData.FChosenIsotopesArr[8] = -1;
    ASSERT_GE(ComputeFrequenciesByHessian(store, water, true).newjob, 0);
    const std::vector<std::string> descr = Lines(store.Job(water + 1).fdescription);
    EXPECT_TRUE(std::any_of(descr.begin(), descr.end(), [](const std::string& l) {
        return l.starts_with("O: m=15.99") && l.ends_with(" (all isotopes)");
    }));
    // Without energy no "Energy: " line.
    EXPECT_FALSE(Lines(store.Job(water + 1).MainGeometry().Description).front().starts_with("Energy: "));

    // With masses chosen per atom the block per element has to disappear from the job description,
    // and the masses are read from the geometry description instead. The source job keeps its
    // index, although a result was already added behind it.
    store.Job(water).FHessian->FAtomsIsotopesData.SetAtomMassesBaseType(TAtomsMassesBaseType::ambAtomsIsotopes);
    const std::int32_t made = ComputeFrequenciesByHessian(store, water, true).newjob;
    ASSERT_GE(made, 0);
    const std::vector<std::string> peratom = Lines(store.Job(made).fdescription);
    EXPECT_FALSE(HasLine(peratom, "This computation implies the following isotopes:"));
    const std::vector<std::string> masses = Lines(store.Job(made).MainGeometry().Description);
    // 15.99491 is the mass of 16O, while the average of oxygen is about 15.999, so this prefix
    // tells the two apart.
    EXPECT_TRUE(std::any_of(masses.begin(), masses.end(), [](const std::string& l) { return l.starts_with("O1: m=15.99491"); }))
        << masses[1];
}

TEST_F(FreqTools, WaterGivesXtbFrequenciesAndASaddleGivesNegativeOnesFirst) {
    const std::int32_t water = WaterJob(1.0);
    ASSERT_GE(ComputeFrequenciesByHessian(store, water, true).newjob, 0);
    const std::vector<double> f = Frequencies(store.JobsCount() - 1);
    // Three atoms have 9 coordinates, and 9 - 6 = 3 vibrations.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_NEAR(f[0], 1538.96, 1.0);
    EXPECT_NEAR(f[2], 3652.41, 1.0);

    const std::int32_t saddle = WaterJob(-1.0);
    ASSERT_GE(ComputeFrequenciesByHessian(store, saddle, true).newjob, 0);
    const std::vector<double> g = Frequencies(store.JobsCount() - 1);
    ASSERT_EQ(g.size(), 3u);
    // Imaginary frequencies are given as negative numbers in ascending order. The negated Hessian
    // therefore mirrors the list: the highest mode, 3652.41, comes first as -3652.41, and 1538.96
    // comes last.
    EXPECT_NEAR(g[0], -3652.41, 1.0);
    EXPECT_NEAR(g[2], -1538.96, 1.0);
}

TEST_F(FreqTools, LinearMoleculeIsRefusedOnlyWithProjection) {
    TIntArray atoms;
    for (const int t : {8, 6, 8}) atoms.Add(t);
    TVectsArray coords{{0, 0, -1.16}, {0, 0, 0}, {0, 0, 1.16}};
    TJobData& job = store.AddSimpleGeomJob(atoms, coords, "CO2", false);
    job.FHessian = std::make_shared<THessian>(atoms);
    // Only the number of modes is checked, so a plain diagonal Hessian is enough.
    for (std::int32_t i = 0; i < 9; ++i) job.FHessian->FValues(i, i) = 0.5;
    const TFreqsByHessianResult refused = ComputeFrequenciesByHessian(store, 0, true);
    // A refusal gives -1 with the message and adds no job, so the computation below still becomes
    // job 1.
    EXPECT_EQ(refused.newjob, -1);
    EXPECT_EQ(refused.message, cLinearHessianMessage);
    EXPECT_EQ(store.JobsCount(), 1);
    EXPECT_EQ(ComputeFrequenciesByHessian(store, 0, false).newjob, 1);
    // All 3 * 3 modes are kept, because nothing is projected out.
    EXPECT_EQ(store.Job(1).FrequenciesCount(), 9);
}

TEST_F(FreqTools, ProjectionRefusesMismatchedSizes) {
    const std::int32_t water = WaterJob(1.0);
    // A matrix of order 6 fits the two atoms of mol, but the water Hessian has 9 coordinates, and
    // this disagreement has to throw.
    TSqMatrix h(6);
    TMoldataWithA mol;
    mol.AddAtom(8, {0, 0, 0});
    mol.AddAtom(1, {0, 0, 1});
    EXPECT_THROW(ProcessSqMatRemoveTrRot(h, *store.Job(water).FHessian, mol), Exception);
}

TEST_F(FreqTools, ModesOfSelectedAtomsListTheLargestSharesOfAll) {
    Load("gaussian/freq_dvb_ir.out");
    const TJobData& job = store.Job(0);
    ASSERT_EQ(job.FrequenciesCount(), 54);
    TIntArray atoms;
    // Atoms are given from 0, while the mode numbers in the lines count from 1, hence the - 1 when
    // a share is looked up below.
    atoms.Add(0);
    atoms.Add(1);
    const std::vector<std::string> lines = FindFreqsWithAtomsLines(job, atoms);
    // Only 26 of the 54 modes are listed, yet their percentages refer to the sum over all 54.
    ASSERT_EQ(lines.size(), 26u);
    // The shares of all modes computed here, in percent.
    std::vector<double> w;
    // A mode's weight is the mean squared displacement of the two atoms, and its share is that
    // weight over the sum for all modes. Weights of 1 and 3 alone would give 25% and 75%.
    for (std::int32_t f = 0; f < job.FrequenciesCount(); ++f)
        w.push_back((job.Frequency(f)[0].VectRad2() + job.Frequency(f)[1].VectRad2()) / 2);
    const double total = std::accumulate(w.begin(), w.end(), 0.0);
    std::vector<double> shares;
    for (const double v : w) shares.push_back(v / total * 100);
    EXPECT_NEAR(std::accumulate(shares.begin(), shares.end(), 0.0), 100.0, 1e-9);
    const std::regex form(R"(Frequency (\d+) \[(\d+\.\d{4})%\]; IR intens [0-9.e-]+)");
    // Larger than any percentage, so the first line passes the order check.
    double previous = 101;
    for (const std::string& line : lines) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, form)) << line;
        const double share = std::stod(m[2]);
        // The text has four decimals, so rounding alone can shift a share by up to 0.00005.
        EXPECT_NEAR(share, shares[static_cast<std::size_t>(std::stoi(m[1]) - 1)], 1e-4) << line;
        EXPECT_LE(share, previous);
        previous = share;
    }
    // With no atoms chosen there is nothing to search for, and the list is empty.
    EXPECT_TRUE(FindFreqsWithAtomsLines(job, TIntArray()).empty());
}

TEST_F(FreqTools, HessianTableIsSymmetrised) {
    Load("fchk/dvb_ir.fchk");
    const auto plain = HessianTable(store.Job(0), false);
    const auto weighted = HessianTable(store.Job(0), true);
    ASSERT_EQ(plain.size(), 60u);
    // Row 3 is x of the second atom and column 7 is y of the third, so this compares an element
    // that couples two atoms with its mirror image.
    EXPECT_DOUBLE_EQ(plain[3][7], plain[7][3]);
    // Mass weighting of two carbons: divided by 12 amu in electron masses.
    EXPECT_NEAR(weighted[0][0], plain[0][0] / (12 * AmuToElectronMasses), 1e-15);
}

}  // namespace
}  // namespace qm::test
