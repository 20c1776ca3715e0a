// Values the step readers take from a real Gaussian single point, compared with the
// numbers the output prints (read from the file here, not written into the test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gaussian/step_testing.h"
#include "readers/gaussian_gamess/gaussian_populations.h"
#include "readers/gaussian_gamess/gaussian_step.h"
#include "results/resultdata_step.h"

namespace qm {
namespace {

const std::vector<std::int32_t> kDvbAtoms{6, 6, 6, 6, 6, 1, 1, 1, 6, 6, 1, 1, 1, 6, 1, 6, 1, 1, 6, 1};

// The number after "=" on the "SCF Done:" line.
double PrintedScfEnergy(const TParserList& list) {
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        const std::string line = list.GetAnsiString(i);
        if (line.rfind(" SCF Done:", 0) == 0) return std::strtod(line.c_str() + line.find('=') + 1, nullptr);
    }
    ADD_FAILURE() << "no SCF Done line";
    return 0;
}

// The charge column of the "Mulliken charges:" table (one row per atom after a header).
std::vector<double> PrintedMullikenCharges(const TParserList& list, std::size_t atoms) {
    std::vector<double> charges;
    for (std::int32_t i = 0; i < list.Count(); ++i) {
        if (list.CuttenString(i) != "Mulliken charges:") continue;
        for (std::int32_t k = i + 2; k < list.Count() && charges.size() < atoms; ++k) {
            const std::string line = list.GetAnsiString(k);
            const std::size_t last = line.find_last_of(' ');
            charges.push_back(std::strtod(line.c_str() + last + 1, nullptr));
        }
        break;
    }
    return charges;
}

TEST(GaussSampleValues, ScfEnergyOfDivinylbenzene) {
    const TParserList list = test::LoadGaussSample("dvb_sp.out");
    test::FakeStore store;
    TJobData job(&store);
    TStepGeometry& step = job.GrowGeometries();
    FindReadEnergyFromGaussList(step, list, 0, list.Count() - 1);
    ASSERT_TRUE(step.FHasEnergy);
    EXPECT_DOUBLE_EQ(step.FEnergy, PrintedScfEnergy(list));
    EXPECT_NEAR(step.FEnergy, -382.308266602, 1e-9);
    EXPECT_FALSE(job.FNonSignificantReadError);
}

TEST(GaussSampleValues, MullikenChargesOfDivinylbenzene) {
    const TParserList list = test::LoadGaussSample("dvb_sp.out");
    test::FakeStore store;
    TJobData job(&store);
    test::SetSlot(job, cStandardOrient, "Standard orientation:", "Standard orientation", kDvbAtoms);
    TStepGeometry step(&job);
    FindReadPopFromGaussList(step, list, 0, list.Count() - 1);

    const std::vector<double> printed = PrintedMullikenCharges(list, kDvbAtoms.size());
    ASSERT_EQ(printed.size(), kDvbAtoms.size());
    const TAtomPropRec* charges = nullptr;
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).values == printed) charges = &step.Prop(i);
    ASSERT_NE(charges, nullptr) << "no property column holds the printed Mulliken charges";
    EXPECT_FALSE(job.FSignificantReadError);
}

}  // namespace
}  // namespace qm
