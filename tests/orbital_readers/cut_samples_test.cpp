// Every orbital sample cut at ten places, or with a block of lines taken out at ten
// places, is read without a crash and without an error out of the readers: Gaussian
// outputs through the loading road, the other programs' texts through the readers in
// their job readers' order.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "orbital_readers/job_order.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {
namespace {

// The text cut before byte k/11 of its length, k = 1..10, and the text without the 500
// bytes from there (to the next line end), each loaded as a file is.
template <class Read>
void ForEveryCut(const std::string& name, Read read) {
    const test::TempDir dir;
    const std::string text = test::ReadFile(test::TestData(name));
    for (int k = 1; k <= 10; ++k) {
        const std::size_t at = text.size() * static_cast<std::size_t>(k) / 11;
        std::size_t resume = text.find('\n', std::min(text.size(), at + 500));
        resume = resume == std::string::npos ? text.size() : resume;
        for (const std::string& variant : {text.substr(0, at), text.substr(0, at) + text.substr(resume)}) {
            const auto cut = dir / ("cut_" + std::to_string(k) + ".txt");
            test::WriteFile(cut, variant);
            SCOPED_TRACE(name + " cut at " + std::to_string(at) + ", " + std::to_string(variant.size()) + " bytes");
            read(cut);
        }
    }
}

TParserList Load(const std::filesystem::path& path) {
    TParserList list;
    list.LoadFromFile(path);
    return list;
}

TEST(CutSamples, GaussianOutputsLoad) {
    RegisterAllReaders();
    SetDoNotShowSpecHints(true);
    for (const char* name : {"gaussian/dvb_sp.out", "orbital_readers/dvb_sp_no.out", "orbital_readers/C_bigbasis.out",
                             "orbital_readers/Mo4OCl4-sp.log", "orbital_readers/dvb_un_sp.log"})
        ForEveryCut(name, [](const std::filesystem::path& cut) {
            TResultData store;
            std::string error;
            EXPECT_TRUE(LoadFileIntoStore(store, cut, jftGauss, error)) << error;
            for (std::int32_t i = 0; i < store.JobsCount(); ++i) {
                const TOrbitalsMatrixList& orbs = store.Job(i).MainGeometry().Orbitals();
                // Whatever is usable is bound to a basis that fits it.
                if (orbs.OrbExisting) {
                    EXPECT_EQ(orbs.GetMatrix(0).FYCount, orbs.BasisData()->GetAOsCount());
                }
            }
        });
}

TEST(CutSamples, OtherProgramsReadInTheirOrder) {
    const std::vector<std::pair<std::string, std::function<void(TParserList)>>> samples{
        {"gamess_dvb_sp.out", [](TParserList l) { test::ReadGamessInOrder(std::move(l)); }},
        {"gamess_dvb_un_sp.out", [](TParserList l) { test::ReadGamessInOrder(std::move(l)); }},
        {"gamess_MoOCl4-sp.out", [](TParserList l) { test::ReadGamessInOrder(std::move(l)); }},
        {"orca_dvb_sp_hf.out", [](TParserList l) { test::ReadOrcaInOrder(std::move(l)); }},
        {"orca_dvb_sp_un_hf.out", [](TParserList l) { test::ReadOrcaInOrder(std::move(l)); }},
        {"molden5.7_dvb_un_sp.molden", [](TParserList l) { test::ReadMoldenInOrder(std::move(l)); }},
        {"molden5.7_C_bigbasis.molden", [](TParserList l) { test::ReadMoldenInOrder(std::move(l)); }},
        {"xtb_water.molden", [](TParserList l) { test::ReadMoldenInOrder(std::move(l)); }},
        {"dvb_sp.fchk", [](TParserList l) { test::FchJob f(std::move(l)); }},
        {"dvb_un_sp.fchk", [](TParserList l) { test::FchJob f(std::move(l)); }},
        {"C_bigbasis.fchk", [](TParserList l) { test::FchJob f(std::move(l)); }},
    };
    for (const auto& [name, read] : samples)
        ForEveryCut("orbital_readers/" + name,
                    [&](const std::filesystem::path& cut) { EXPECT_NO_THROW(read(Load(cut))); });
}

}  // namespace
}  // namespace qm
