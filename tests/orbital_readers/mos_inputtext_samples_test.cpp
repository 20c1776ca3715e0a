// Orbitals of real Gaussian outputs as input text: the GAMESS text of divinylbenzene is
// read back by Open Babel with the atoms of the output, its $VEC holds the printed
// coefficients; the spherical functions of C_bigbasis stay spherical or become more
// Cartesian coefficients.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "molecule/chemdata_u.h"
#include "molecule/obabel_support.h"
#include "orbitals/orbitals_inputtext.h"
#include "readers/register_readers.h"
#include "support/reader_fixtures.h"

namespace qm {
namespace {

using MosInputText = test::ReaderTest<&RegisterAllReaders>;

const TOrbitalsMatrixList& MainOrbitals(const TResultData& store) {
    // The result refers into the store, so the store must outlive it; the tests keep it in a named
    // local for that reason.
    return store.Job(0).MainGeometry().Orbitals();
}

TResultData Opened(const std::filesystem::path& file) {
    TResultData store;
    std::string error;
    // ASSERT macros can't be used in a function that returns a value, so a failed load is recorded
    // and the store returned anyway. Callers check JobsCount before they touch job 0.
    EXPECT_TRUE(LoadFileIntoStore(store, file, jftUnknown, error)) << error;
    return store;
}

std::vector<std::string> Between(const std::vector<std::string>& lines, const std::string& from,
                                 const std::string& to) {
    // Both markers must match a whole line, leading blank included, and neither is returned. A
    // missing start gives an empty result; a missing end runs to the last line.
    auto b = std::find(lines.begin(), lines.end(), from);
    if (b == lines.end()) return {};
    return {b + 1, std::find(b + 1, lines.end(), to)};
}

TEST_F(MosInputText, DivinylbenzeneGamessTextReadsBackInOpenBabel) {
    const TResultData store = Opened(test::TestData("gaussian/dvb_sp.out"));
    ASSERT_GE(store.JobsCount(), 1);
    const TOrbitalsMatrixList& list = MainOrbitals(store);
    ASSERT_EQ(MosTextRefusal(list), "");
    TMosTextOptions options = DefaultMosTextOptions(list, ttextmoformat::tmGAMESS);
    // The basis is left out because only the atoms and the $VEC group are checked.
    options.printbasis = false;
    const std::vector<std::string> lines = GetMosTextGAMESS(list, options);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath("dvb.inp").toStdString();
    {
        // The inner scope closes the stream, so the text is fully on disk before Open Babel opens
        // it.
        std::ofstream out(file);
        for (const std::string& line : lines) out << line << '\n';
    }
    std::string xyz;
    ASSERT_TRUE(test::RunObabel("obabel", {"-igamin", QString::fromStdString(file), "-oxyz"}, xyz));
    std::vector<std::string> symbols;
    for (std::int32_t i = 0; i < list.FAtoms.Count(); ++i) symbols.push_back(GetAtomName(list.FAtoms[i], 0, false));
    test::ExpectObabelXyzAtoms(xyz, symbols, list.FCenters, 1e-5);

    // 35 occupied orbitals of 60 coefficients, 12 lines each, as printed.
    const std::vector<std::string> vec = Between(lines, " $VEC", " $END");
    ASSERT_EQ(vec.size(), 35u * 12);
    const TOrbitalsMatrix& set = list.GetMatrix(0);
    ASSERT_EQ(set.FYCount, 60);
    for (std::int32_t mo = 0; mo < 35; ++mo)
        for (std::int32_t ao = 0; ao < 60; ++ao) {
            const std::string& line = vec[static_cast<std::size_t>(mo * 12 + ao / 5)];
            ASSERT_EQ(std::stoi(line.substr(0, 2)), mo + 1);
            ASSERT_EQ(std::stoi(line.substr(2, 3)), ao / 5 + 1);
            // Exact equality is intended: the output prints few decimals, and the nine significant
            // digits written here hold them without loss.
            EXPECT_EQ(std::stod(line.substr(static_cast<std::size_t>(5 + 15 * (ao % 5)), 15)), set.Coef(ao, mo))
                << mo << " " << ao;
        }
    // The first printed coefficient ("   1 1   C  1S          0.69930 ...") as written.
    TParserList printed;
    printed.LoadFromFile(test::TestData("gaussian/dvb_sp.out"));
    const std::vector<std::int32_t> at = test::LinesWith(printed, "   1 1   C  1S   ");
    ASSERT_FALSE(at.empty());
    // Words count from 0, so word 4 follows the two numbers, the element and the "1S" label.
    EXPECT_DOUBLE_EQ(test::NumberWord(printed.AnsiLine(at.front()), 4), 0.69930);
    EXPECT_EQ(vec[0].substr(5, 15), " 6.99300000E-01");
}

TEST_F(MosInputText, BigBasisCarbonKeepsItsSphericalFunctionsForGaussian) {
    const TResultData store = Opened(test::TestData("orbital_readers/C_bigbasis.out"));
    ASSERT_GE(store.JobsCount(), 1);
    const TOrbitalsMatrixList& list = MainOrbitals(store);
    ASSERT_EQ(MosTextRefusal(list), "");
    EXPECT_EQ(MosTextSphericalFunctions(list).caption, "The MOs contain spherical functions (5d, 7f, 9g)");
    TMosTextOptions options = DefaultMosTextOptions(list, ttextmoformat::tmGauss);
    options.printcoords = false;
    // Counts the coefficients of the first MO by their decimal points, one per number, from the
    // line "1" up to the line "2". It works as long as the MO's other lines contain no point.
    const auto count = [](const std::vector<std::string>& lines) {
        auto b = std::find(lines.begin(), lines.end(), "1");
        auto e = std::find(b, lines.end(), "2");
        std::int32_t n = 0;
        for (auto it = b; it != e; ++it) n += static_cast<std::int32_t>(std::count(it->begin(), it->end(), '.'));
        return n;
    };
    const auto spherical = GetMosTextGauss(list, options);
    // The route line must name the same kind of functions as the coefficients below it, so both
    // are checked for each setting.
    EXPECT_EQ(spherical[0], " #P ?/GEN GUESS=(CARDS) 5d, 7f");
    EXPECT_EQ(count(spherical), list.GetMatrix(0).FYCount);
    options.converttocartesian = true;
    const auto cartesian = GetMosTextGauss(list, options);
    EXPECT_EQ(cartesian[0], " #P ?/GEN GUESS=(CARDS) 6d, 10f");
    // A Cartesian D shell has 6 components instead of 5 and an F shell 10 instead of 7, so the
    // converted MO needs more numbers.
    EXPECT_GT(count(cartesian), count(spherical));
}

}  // namespace
}  // namespace qm
