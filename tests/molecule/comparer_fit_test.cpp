// Superposition of two structures (TComparer), of many structures by selected atoms
// (TMultyComparer) and the rotation finders under them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "foundation/qm_exception.h"
#include "molecule/Comparer_u.h"
#include "molecule/MolData_u.h"
#include "molecule/moldata_test_helpers.h"
#include "platform/random_source.h"
#include "platform/tick_source.h"

namespace qm {
namespace {

using test::MakeMol;

// An irregular molecule: no symmetry, so exactly one rotation superimposes two copies.
TMolData Irregular() {
    return MakeMol({{6, {0.0, 0.0, 0.0}},
                    {6, {1.52, 0.0, 0.0}},
                    {8, {2.1, 1.2, 0.1}},
                    {1, {-0.4, -0.9, 0.5}},
                    {1, {-0.3, 0.6, -0.8}},
                    {7, {2.0, -1.1, -0.7}},
                    {1, {3.05, 1.25, 0.3}}});
}

TMolData Moved(const TMolData& mol, const TRotMatrix& rot, const TVect& shift) {
    TMolData res = mol;
    res.RotateCoords(rot);
    res.MoveCoords(shift);
    return res;
}

bool IsProperRotation(const TRotMatrix& m) {
    const TRotMatrix p = MultMatrixes(m, UnderMatrix(m));
    const TRotMatrix e = BlankMatrix();
    const double d[9] = {p.ax - e.ax, p.bx - e.bx, p.cx - e.cx, p.ay - e.ay, p.by - e.by,
                         p.cy - e.cy, p.az - e.az, p.bz - e.bz, p.cz - e.cz};
    for (const double x : d)
        if (std::fabs(x) > 1e-9) return false;
    return std::fabs(GetMatrixDet(m) - 1.0) < 1e-9;
}

double MaxElementDiff(const TRotMatrix& a, const TRotMatrix& b) {
    const double d[9] = {a.ax - b.ax, a.bx - b.bx, a.cx - b.cx, a.ay - b.ay, a.by - b.by,
                         a.cy - b.cy, a.az - b.az, a.bz - b.bz, a.cz - b.cz};
    double m = 0;
    for (const double x : d) m = std::max(m, std::fabs(x));
    return m;
}

struct Fit {
    bool ok = false;
    double rmsd = -1;
    TDoubleArray displ2;
    TTranslation translation;
};

Fit FitPair(const TMolData& first, const TMolData& second) {
    TComparer comparer;
    EXPECT_TRUE(comparer.AddStructure(first));
    EXPECT_TRUE(comparer.AddStructure(second));
    EXPECT_TRUE(comparer.InitWeights());
    Fit fit;
    fit.ok = comparer.CompareStructures(0, 1, fit.displ2, fit.rmsd, fit.translation);
    return fit;
}

TEST(ComparerFit, IdenticalStructuresGiveZeroAndTheIdentity) {
    const TMolData mol = Irregular();
    const Fit fit = FitPair(mol, mol);
    ASSERT_TRUE(fit.ok);
    EXPECT_EQ(fit.rmsd, 0.0);
    ASSERT_EQ(fit.displ2.Count(), mol.AtomsCount());
    for (const double d : fit.displ2) EXPECT_EQ(d, 0.0);
    EXPECT_TRUE(MatrixIsBlank(fit.translation.rotmatrix));
    EXPECT_EQ(fit.translation.pos, MinVect(mol.CoordCenter()));
}

TEST(ComparerFit, ShiftedCopyNeedsOnlyTheShift) {
    const TMolData mol = Irregular();
    const TMolData shifted = Moved(mol, BlankMatrix(), {3.0, -7.5, 12.25});
    const Fit fit = FitPair(mol, shifted);
    ASSERT_TRUE(fit.ok);
    EXPECT_LT(fit.rmsd, 1e-9);
    EXPECT_TRUE(MatrixIsBlank(fit.translation.rotmatrix));
    const TVect c = shifted.CoordCenter();
    EXPECT_NEAR(fit.translation.pos.x, -c.x, 1e-12);
    EXPECT_NEAR(fit.translation.pos.y, -c.y, 1e-12);
    EXPECT_NEAR(fit.translation.pos.z, -c.z, 1e-12);
}

TEST(ComparerFit, FindsTheRotationWhateverTheStartingOrientation) {
    struct Case {
        TVect axis;
        double degrees;
    };
    const TMolData mol = Irregular();
    const TVect centre = mol.CoordCenter();
    for (const Case& c : {Case{{0, 0, 1}, 30}, Case{{1, 2, 3}, 150}, Case{{-1, 0.5, 0.2}, 179.9},
                          Case{{0, 1, 0}, 180}, Case{{1, 1, 0}, 90}, Case{{0.3, -0.2, 1}, 270},
                          Case{{1, 0, 0}, 1e-7}}) {
        const TRotMatrix rot = AxisRotationMatrix(c.axis, c.degrees * std::numbers::pi / 180);
        const TMolData other = Moved(mol, rot, {-4.0, 2.5, 9.0});
        const Fit fit = FitPair(mol, other);
        ASSERT_TRUE(fit.ok);
        EXPECT_LT(fit.rmsd, 1e-6) << c.degrees;
        for (const double d : fit.displ2) EXPECT_LT(d, 1e-12) << c.degrees;
        EXPECT_TRUE(IsProperRotation(fit.translation.rotmatrix)) << c.degrees;
        // The motion takes the second structure onto the first with its centre at 0.
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            const TVect moved = MoveRotateVect(other.Atom(i).Pos, fit.translation);
            EXPECT_LT(CoordsDist(moved, SubstrVects(mol.Atom(i).Pos, centre)), 1e-6) << c.degrees << " atom " << i;
        }
    }
}

TEST(ComparerFit, FlatAndLinearStructuresFitToo) {
    const TMolData flat = MakeMol({{6, {0, 0, 0}}, {6, {1.4, 0, 0}}, {8, {2.1, 1.2, 0}}, {1, {-0.5, 0.9, 0}}});
    const TMolData line = MakeMol({{6, {0, 0, 0}}, {8, {1.2, 0, 0}}, {1, {-1.1, 0, 0}}});
    for (const TMolData* mol : {&flat, &line}) {
        const TMolData other = Moved(*mol, AxisRotationMatrix({0.2, 1, -0.4}, 2.4), {1, 2, 3});
        const Fit fit = FitPair(*mol, other);
        ASSERT_TRUE(fit.ok);
        EXPECT_LT(fit.rmsd, 1e-6) << mol->AtomsCount();
    }
}

TEST(ComparerFit, NoisyCopyFitsAtLeastAsWellAsTheTrueRotation) {
    SetRandomSeed(7);
    const TMolData mol = Irregular();
    const TRotMatrix rot = AxisRotationMatrix({0.7, -0.1, 0.4}, 2.9);
    TMolData other = Moved(mol, rot, {5, 5, 5});
    other.AddSomeRandom(0.3);
    const Fit fit = FitPair(mol, other);
    ASSERT_TRUE(fit.ok);
    // The RMSD of the true rotation about the two centres is an upper bound.
    std::vector<TVect> a, b;
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        a.push_back(SubstrVects(mol.Atom(i).Pos, mol.CoordCenter()));
        b.push_back(SubstrVects(other.Atom(i).Pos, other.CoordCenter()));
    }
    const std::vector<double> w(a.size(), 1.0);
    const double truermsd = std::sqrt(GetWeightedDeviation2(a, b, w, UnderMatrix(rot)));
    EXPECT_LE(fit.rmsd, truermsd + 1e-12);
    EXPECT_GT(fit.rmsd, 0.0);
    double mean = 0;
    for (const double d : fit.displ2) mean += d;
    EXPECT_NEAR(std::sqrt(mean / fit.displ2.Count()), fit.rmsd, 1e-12);
    // No small turn of the result does better: a true minimum.
    for (const double delta : {1e-4, -1e-4}) {
        for (auto turn : {RotateMatrixByx, RotateMatrixByy, RotateMatrixByz}) {
            const double dev = GetWeightedDeviation2(a, b, w, turn(fit.translation.rotmatrix, delta));
            EXPECT_GE(std::sqrt(dev), fit.rmsd - 1e-12);
        }
    }
}

TEST(ComparerFit, WeightsChooseWhichAtomsMustFit) {
    // Atoms 0..3 are a rotated copy; atom 4 is far off. With weight 0 on atom 4 the fit
    // of the others is exact and only atom 4 is displaced.
    TMolData mol = MakeMol({{6, {0, 0, 0}}, {6, {1.5, 0, 0}}, {8, {1.9, 1.3, 0.2}}, {7, {-0.6, 0.4, 1.1}},
                            {1, {0.5, -1, -0.5}}});
    TMolData other = Moved(mol, AxisRotationMatrix({1, 1, 1}, 1.0), {0, 0, 0});
    other.Atom(4).Pos = SumVects(other.Atom(4).Pos, {2.0, 0.0, 0.0});
    TComparer comparer;
    comparer.AddStructure(mol);
    comparer.AddStructure(other);
    comparer.Weights() = {1, 1, 1, 1, 0};
    TDoubleArray displ2;
    double rmsd = -1;
    TTranslation tr;
    ASSERT_TRUE(comparer.CompareStructures(0, 1, displ2, rmsd, tr));
    EXPECT_LT(rmsd, 1e-6);
    for (std::int32_t i = 0; i < 4; ++i) EXPECT_LT(displ2[i], 1e-10) << i;
    EXPECT_GT(displ2[4], 1.0);
}

TEST(ComparerFit, TimeLimitKeepsTheClosedFormResult) {
    // A clock that jumps past the limit at every reading stops the polishing at once.
    std::uint32_t now = 0;
    SetTickSource([&now] { return now += 1000; });
    const TMolData mol = Irregular();
    const Fit fit = FitPair(mol, Moved(mol, AxisRotationMatrix({2, -1, 0.5}, 2.6), {1, 1, 1}));
    SetTickSource({});
    ASSERT_TRUE(fit.ok);
    EXPECT_LT(fit.rmsd, 1e-6);
}

TEST(ComparerFit, RefusesWhatCannotBeCompared) {
    const TMolData mol = Irregular();
    TMolData shorter = mol;
    shorter.DeleteAtom(6);

    TComparer comparer;
    EXPECT_EQ(comparer.GetAtomsCount(), 0);
    TDoubleArray displ2{9.0};
    double rmsd = 42;
    TTranslation tr{{1, 2, 3}, BlankMatrix()};
    EXPECT_FALSE(comparer.CompareStructures(displ2, rmsd));  // nothing held
    ASSERT_TRUE(comparer.AddStructure(mol));
    ASSERT_TRUE(comparer.AddStructure(shorter));
    EXPECT_FALSE(comparer.AddStructure(mol));  // two is the limit
    EXPECT_EQ(comparer.StructuresCount(), 2);
    EXPECT_EQ(comparer.Structure(1).AtomsCount(), 6);
    EXPECT_EQ(comparer.GetAtomsCount(), 7);
    EXPECT_FALSE(comparer.InitWeights());
    comparer.Weights().assign(7, 1.0);
    EXPECT_FALSE(comparer.CompareStructures(0, 1, displ2, rmsd, tr));
    EXPECT_FALSE(comparer.CompareStructures(0, 2, displ2, rmsd, tr));
    EXPECT_FALSE(comparer.CompareStructures(-1, 0, displ2, rmsd, tr));
    EXPECT_EQ(rmsd, 42);
    EXPECT_EQ(displ2.Count(), 1);
    EXPECT_EQ(tr.pos, Vector(1, 2, 3));

    // Weights that do not match the atom count are refused, not read past their end.
    comparer.Clear();
    EXPECT_EQ(comparer.StructuresCount(), 0);
    EXPECT_EQ(comparer.GetAtomsCount(), 0);
    ASSERT_TRUE(comparer.AddStructure(mol));
    ASSERT_TRUE(comparer.AddStructure(mol));
    comparer.Weights().assign(3, 1.0);
    EXPECT_FALSE(comparer.CompareStructures(displ2, rmsd));
    ASSERT_TRUE(comparer.InitWeights());
    EXPECT_EQ(comparer.Weights().size(), 7u);
    EXPECT_TRUE(comparer.CompareStructures(displ2, rmsd));
    EXPECT_EQ(rmsd, 0.0);
}

TEST(ComparerFit, EmptyStructuresFitTrivially) {
    TComparer comparer;
    comparer.AddStructure(TMolData());
    comparer.AddStructure(TMolData());
    ASSERT_TRUE(comparer.InitWeights());
    TDoubleArray displ2;
    double rmsd = -1;
    EXPECT_TRUE(comparer.CompareStructures(displ2, rmsd));
    EXPECT_EQ(rmsd, 0.0);
    EXPECT_EQ(displ2.Count(), 0);
}

TEST(ComparerMulti, MergesEveryStructureOntoTheFirstBySelectedAtoms) {
    const TMolData mol = Irregular();
    TMultyComparer multi;
    ASSERT_TRUE(multi.AddStructure(mol));
    // Structure 1: a moved copy. Structure 2: a moved copy with its last atom elsewhere
    // (not selected, so it must not spoil the fit).
    ASSERT_TRUE(multi.AddStructure(Moved(mol, AxisRotationMatrix({1, 0, 1}, 2.2), {4, 0, -3})));
    TMolData bent = Moved(mol, AxisRotationMatrix({0, 1, 1}, -1.3), {-6, 1, 1});
    bent.Atom(6).Pos = SumVects(bent.Atom(6).Pos, {0.0, 3.0, 0.0});
    ASSERT_TRUE(multi.AddStructure(bent));
    EXPECT_EQ(multi.StructuresCount(), 3);
    EXPECT_TRUE(multi.AllStructuresAreEqual());
    multi.SetSelectedAtoms(TIntArray{0, 1, 2, 3, 4, 5});
    EXPECT_EQ(test::Values(multi.SelectedAtoms()), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
    multi.MergeStructures();
    for (std::int32_t s = 0; s < 3; ++s)
        for (std::int32_t i = 0; i < 6; ++i)
            EXPECT_LT(CoordsDist(multi.Structure(s).Atom(i).Pos, mol.Atom(i).Pos), 1e-6) << s << " " << i;
    EXPECT_GT(CoordsDist(multi.Structure(2).Atom(6).Pos, mol.Atom(6).Pos), 2.0);
}

TEST(ComparerMulti, StructuresThatDoNotPairStayWhereTheyAre) {
    const TMolData mol = Irregular();
    TMolData shorter = Moved(mol, BlankMatrix(), {5, 5, 5});
    shorter.DeleteAtom(6);
    shorter.DeleteAtom(5);
    TMultyComparer multi;
    multi.AddStructure(mol);
    multi.AddStructure(shorter);
    EXPECT_FALSE(multi.AllStructuresAreEqual());
    multi.SetSelectedAtoms(TIntArray{0, 1, 5});  // atom 5 is missing in structure 1
    multi.MergeStructures();
    EXPECT_EQ(multi.Structure(1).Atom(0).Pos, shorter.Atom(0).Pos);

    // Nothing selected: nothing moves.
    multi.SetSelectedAtoms(TIntArray{});
    multi.MergeStructures();
    EXPECT_EQ(multi.Structure(1).Atom(0).Pos, shorter.Atom(0).Pos);

    multi.Clear();
    EXPECT_EQ(multi.StructuresCount(), 0);
    EXPECT_EQ(multi.SelectedAtoms().Count(), 0);
    EXPECT_TRUE(multi.AllStructuresAreEqual());
    EXPECT_THROW(multi.Structure(0), Exception);
}

TEST(ComparerMulti, HoldsAtMostTheSlotCount) {
    TMultyComparer multi;
    const TMolData atom = MakeMol({{1, {0, 0, 0}}});
    for (std::int32_t i = 0; i < ComparerMaxStructures; ++i) ASSERT_TRUE(multi.AddStructure(atom)) << i;
    EXPECT_FALSE(multi.AddStructure(atom));
    EXPECT_EQ(multi.StructuresCount(), ComparerMaxStructures);
}

TEST(ComparerRotation, ClosedFormRecoversAKnownRotation) {
    const std::vector<TVect> points = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}, {-1, -1, 0.5}, {0.2, -0.7, -3.5}};
    const TRotMatrix rot = AxisRotationMatrix({-2, 1, 0.3}, 2.7);
    std::vector<TVect> moving;
    for (const TVect& p : points) moving.push_back(UnderRotateVect(p, rot));  // rot^T p
    const std::vector<double> w(points.size(), 1.0);
    const TRotMatrix found = GetBestFitRotation(points, moving, w);
    EXPECT_LT(MaxElementDiff(found, rot), 1e-9);
    EXPECT_LT(GetWeightedDeviation2(points, moving, w, found), 1e-18);
    // No points, or no weight, give the identity.
    EXPECT_TRUE(MatrixIsBlank(GetBestFitRotation({}, {}, {})));
    const std::vector<double> zero(points.size(), 0.0);
    EXPECT_TRUE(MatrixIsBlank(GetBestFitRotation(points, moving, zero)));
    EXPECT_EQ(GetWeightedDeviation2({}, {}, {}, rot), 0.0);
}

}  // namespace
}  // namespace qm
