// NBO FILE31 basis texts. No real FILE31 file can be made here (the NBO program is not
// free), so the texts are written in the test from the layout the reader follows: shell
// entries of two or three lines, a line of dashes, then the exponents and the S, P, D, F
// (and G) raw-primitive coefficients, four values a line in 18-character fields.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orbital_readers/readers_testing.h"
#include "orbitals/readers/orbital_handoffs.h"
#include "orbitals/readers/orbital_readers.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

// A value as NBO writes it: "0." with nine digits and a D exponent, the point in the
// fifth character of its 18-character field.
std::string NBOValue(double v) {
    if (v == 0) return "   0.000000000D+00";
    const int e = static_cast<int>(std::floor(std::log10(std::abs(v)))) + 1;
    const double mant = std::abs(v) / std::pow(10.0, e);
    std::string digits = test::Printf("%.9f", mant).substr(2);
    return test::Printf("  %s0.%sD%+03d", v < 0 ? "-" : " ", digits.c_str(), e);
}

std::vector<std::string> ValueBlock(const std::vector<double>& values) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < values.size(); i += 4) {
        std::string line = "  ";
        for (std::size_t k = i; k < std::min(i + 4, values.size()); ++k) line += NBOValue(values[k]);
        lines.push_back(line);
    }
    return lines;
}

struct NBOShell {
    std::int32_t atom;
    std::vector<std::int32_t> labels;
    std::int32_t firstprim;
    std::int32_t nprims;
};

// The text from the first shell line: entries, dashes, exponents and `blocks`
// coefficient blocks (S, P, D, F, G in turn).
std::vector<std::string> FILE31(const std::vector<NBOShell>& shells, const std::vector<double>& exponents,
                                const std::vector<std::vector<double>>& blocks) {
    std::vector<std::string> lines;
    for (const NBOShell& s : shells) {
        lines.push_back(test::Printf("%5d%5d%5d%5d", s.atom, static_cast<int>(s.labels.size()), s.firstprim, s.nprims));
        std::string labels;
        for (std::size_t k = 0; k < s.labels.size(); ++k) {
            labels += test::Printf("%5d", s.labels[k]);
            if (k == 9 && s.labels.size() > 10) {
                lines.push_back(labels);
                labels.clear();
            }
        }
        lines.push_back(labels);
    }
    lines.push_back(" ----------------------------------------------------------------------------");
    const std::vector<std::string> e = ValueBlock(exponents);
    lines.insert(lines.end(), e.begin(), e.end());
    for (const std::vector<double>& b : blocks) {
        lines.emplace_back();
        const std::vector<std::string> v = ValueBlock(b);
        lines.insert(lines.end(), v.begin(), v.end());
    }
    lines.emplace_back();
    lines.push_back(" end of the basis");
    return lines;
}

// Raw-primitive coefficients of a normalised contraction of type l.
std::vector<double> Normalised(std::int32_t l, const std::vector<double>& exps, const std::vector<double>& d) {
    TBasisShell shell;
    shell.PrimType = l;
    for (std::size_t i = 0; i < exps.size(); ++i)
        shell.prims.push_back({exps[i], 0, d[i] * OrbitalNormCoef(l, exps[i])});
    const double f = GetFac(shell);
    std::vector<double> raw;
    for (const TBasisPrimitive& p : shell.prims) raw.push_back(p.origcoef * f);
    return raw;
}

TEST(NBOBasis, ShellsComponentsAndCoefficients) {
    // An S shell, an SP pair, Cartesian D, spherical F and a Cartesian G shell whose
    // coefficients come from the F block (four coefficient blocks only).
    const std::vector<double> exps{5.0, 1.0, 2.0, 0.5, 0.8, 1.1, 0.9};
    std::vector<double> s(7, 0), p(7, 0), d(7, 0), f(7, 0);
    const std::vector<double> s1 = Normalised(0, {5.0, 1.0}, {0.4, 0.7});
    const std::vector<double> s2 = Normalised(0, {2.0, 0.5}, {0.3, 0.8});
    const std::vector<double> p2 = Normalised(1, {2.0, 0.5}, {0.5, 0.6});
    s[0] = s1[0], s[1] = s1[1], s[2] = s2[0], s[3] = s2[1];
    p[2] = p2[0], p[3] = p2[1];
    d[4] = Normalised(2, {0.8}, {1})[0];
    f[5] = Normalised(3, {1.1}, {1})[0];
    f[6] = Normalised(4, {0.9}, {1})[0];
    std::vector<std::int32_t> g15;
    for (std::int32_t k = 401; k <= 415; ++k) g15.push_back(k);
    const std::vector<NBOShell> shells{{1, {1}, 1, 2},
                                       {1, {1, 101, 102, 103}, 3, 2},
                                       {2, {201, 202, 203, 204, 205, 206}, 5, 1},
                                       {2, {351, 352, 353, 354, 355, 356, 357}, 6, 1},
                                       {2, g15, 7, 1}};
    const TParserList list = test::Lines(FILE31(shells, exps, {s, p, d, f}));

    test::JobWithStep j({8, 1}, {{0, 0, 0}, {0, 0, 1.1}});
    TBasisData& basis = j.job.FBasisData;
    ReadFromNBOList(basis, list, 0);
    ASSERT_TRUE(basis.Existing);
    EXPECT_TRUE(basis.FHasGaussiansOrderData);
    ASSERT_EQ(basis.ShellsCount(), 6);
    const std::vector<std::int32_t> types{0, 0, 1, 2, 3, 4};
    const std::vector<bool> internal{false, false, false, false, true, false};
    for (std::int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(basis.Shell(i).PrimType, types[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(basis.Shell(i).finternal, internal[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_TRUE(basis.Shell(1).IsSpBeg);
    EXPECT_EQ(basis.Shell(1).OrigShellNum, basis.Shell(2).OrigShellNum);
    EXPECT_EQ(basis.FGaussiansOrderData[1].GaussiansCount, 1);
    EXPECT_EQ(basis.FGaussiansOrderData[2].GaussiansCount, 3);
    EXPECT_EQ(basis.Shell(3).AtomNum, 1);
    // Raw-primitive coefficients as read, contraction coefficients derived.
    EXPECT_DOUBLE_EQ(basis.Shell(2).prims[1].exponent, 0.5);
    EXPECT_NEAR(basis.Shell(2).prims[1].coef, p2[1], 1e-9);
    EXPECT_NEAR(basis.Shell(2).prims[1].origcoef, p2[1] / OrbitalNormCoef(1, 0.5), 1e-9);
    EXPECT_NEAR(basis.Shell(5).prims[0].coef, f[6], 1e-9);
    // NBO's D order: labels 201..206 are xx, xy, xz, yy, yz, zz.
    std::vector<std::int32_t> dsub;
    for (const TOrbitalType& t : basis.FGaussiansOrderData[3].Gaussians) dsub.push_back(t.subnum);
    EXPECT_EQ(dsub, (std::vector<std::int32_t>{0, 3, 4, 1, 5, 2}));

    // A set over these AOs, one MO per AO: every AO is normalised with the components the
    // labels gave.
    const std::int32_t aos = 1 + 1 + 3 + 6 + 7 + 15;
    TOrbitalsMatrixList& orbs = j.Orbitals();
    orbs.SetCount(1);
    TOrbitalsMatrix& set = orbs.GetMatrix(0);
    set.SetCount(aos, aos);
    for (std::int32_t a = 0; a < aos; ++a) set.Coef(a, a) = 1;
    set.MatExisting = true;
    FinishNBOOrbitals(*j.step, j.job.fatoms);
    ASSERT_TRUE(orbs.OrbExisting);
    EXPECT_EQ(set.FAtomOrbitalsData[5].orbtype, (TOrbitalType{2, 0, false}));
    EXPECT_EQ(set.FAtomOrbitalsData[8].orbtype, (TOrbitalType{2, 1, false}));
    EXPECT_EQ(set.FAtomOrbitalsData[4].atomnum, 0);
    EXPECT_EQ(set.FAtomOrbitalsData[5].atomnum, 1);
    const std::vector<double> overlap = test::OverlapMatrix(set, orbs.FCenters);
    for (std::int32_t a = 0; a < aos; ++a) EXPECT_NEAR(test::MOOverlap(set, overlap, a, a), 1, 1e-7) << a;
}

TEST(NBOBasis, RefusedEntries) {
    const std::vector<double> exps{1.0, 0.5, 0.3, 0.2};
    const std::vector<double> c{0.5, 0.5, 0.5, 0.5};
    {
        RecordingUiServices* ui = nullptr;
        auto services = std::make_unique<RecordingUiServices>();
        ui = services.get();
        ScopedUiServices scope(std::move(services));
        std::vector<std::int32_t> h;
        for (std::int32_t k = 551; k <= 561; ++k) h.push_back(k);
        const TParserList list = test::Lines(FILE31({{1, {1}, 1, 1}, {1, h, 2, 1}}, exps, {c, c, c, c}));
        TBasisData basis;
        ReadFromNBOList(basis, list, 0);
        EXPECT_FALSE(basis.Existing);
        ASSERT_EQ(ui->entries.size(), 1u);
        EXPECT_EQ(ui->entries[0].text, "H functions in NBO files are not supported yet.");
    }
    {
        // A component count beyond the table: no basis, and the job is marked.
        std::vector<std::int32_t> many(17, 1);
        const TParserList list = test::Lines(FILE31({{1, many, 1, 1}}, exps, {c, c, c, c}));
        TJobData job;
        ReadFromNBOList(job.FBasisData, list, 0);
        EXPECT_FALSE(job.FBasisData.Existing);
        EXPECT_TRUE(job.FSignificantReadError);
    }
    {
        // Primitives beyond the exponents read.
        const TParserList list = test::Lines(FILE31({{1, {1}, 3, 5}}, exps, {c, c, c, c}));
        TJobData job;
        ReadFromNBOList(job.FBasisData, list, 0);
        EXPECT_FALSE(job.FBasisData.Existing);
        EXPECT_TRUE(job.FSignificantReadError);
    }
    {
        const TParserList list = test::Lines(FILE31({{1, {1}, 1, 1}}, exps, {c, c, c, c}));
        std::vector<std::string> lines;
        for (std::int32_t i = 0; i < list.Count(); ++i) lines.emplace_back(list.AnsiLine(i));
        lines[0] = "    1    1    1    1    7";  // five integers
        TBasisData basis;
        ReadFromNBOList(basis, test::Lines(lines), 0);
        EXPECT_FALSE(basis.Existing);
        lines[0] = "    1    1    1    x";
        EXPECT_THROW(ReadFromNBOList(basis, test::Lines(lines), 0), EConvertError);
    }
}

}  // namespace
}  // namespace qm
