// Symmetry-operation components, folding, the cut of coincident atoms and the rebuilding
// of a crystal job's main geometry.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "molecule/AdvMolData_u.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_stepconv.h"
#include "structfiles/symmetry_ops.h"

namespace qm {
namespace {

// One row of the table below: the text of a single component, the factors of x, y and z it must
// give, and its translation as a fraction of the cell. "-x+1/2" stands for the row {-1, 0, 0} with
// 0.5.
struct SymValCase {
    const char* text;
    TVect row;
    double translation;
};

class GetSymValTable : public ::testing::TestWithParam<SymValCase> {};

TEST_P(GetSymValTable, ReadsRowAndTranslation) {
    const SymValCase& c = GetParam();
    // The outputs start at 9, a value no case expects, so a component that GetSymVal leaves
    // unwritten fails. The blank cases therefore also check that the row and the translation are
    // cleared when the text holds nothing usable.
    TVect row{9, 9, 9};
    double add = 9;
    GetSymVal(c.text, row, add);
    EXPECT_DOUBLE_EQ(row.x, c.row.x) << c.text;
    EXPECT_DOUBLE_EQ(row.y, c.row.y) << c.text;
    EXPECT_DOUBLE_EQ(row.z, c.row.z) << c.text;
    // The translation may be a rounded quotient such as 2/3, hence the tolerance.
    EXPECT_NEAR(add, c.translation, 1e-15) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Components, GetSymValTable,
    ::testing::Values(SymValCase{"-x+1/2", {-1, 0, 0}, 0.5}, SymValCase{"1/2-x", {-1, 0, 0}, 0.5},
                      SymValCase{"-x-1/2", {-1, 0, 0}, -0.5}, SymValCase{"x-y", {1, -1, 0}, 0},
                      SymValCase{"-y+x", {1, -1, 0}, 0}, SymValCase{"z+3/4", {0, 0, 1}, 0.75},
                      SymValCase{"y", {0, 1, 0}, 0},
                      // Whole numbers and decimals are translations too.
                      SymValCase{"x+1", {1, 0, 0}, 1}, SymValCase{"x+0.5", {1, 0, 0}, 0.5},
                      SymValCase{"-z-.25", {0, 0, -1}, -0.25}, SymValCase{"2/3+x-y", {1, -1, 0}, 2.0 / 3.0},
                      // A blank after the sign keeps the sign (CIF texts), letters in
                      // either case (SHELX texts).
                      SymValCase{"- x", {-1, 0, 0}, 0}, SymValCase{"1/2 + Y", {0, 1, 0}, 0.5},
                      SymValCase{"- X", {-1, 0, 0}, 0}, SymValCase{"0.5-X", {-1, 0, 0}, 0.5},
                      SymValCase{"-1/2-z", {0, 0, -1}, -0.5}, SymValCase{"2x", {2, 0, 0}, 0},
                      // Nothing usable.
                      SymValCase{"", {0, 0, 0}, 0}, SymValCase{"   ", {0, 0, 0}, 0},
                      SymValCase{"x+1/0", {1, 0, 0}, 0}, SymValCase{"'?'", {0, 0, 0}, 0}));

TEST(GetDigitBorders, FindsTheRunOfDigitsAtAPosition) {
    // Positions count from 1 and both borders are inclusive. In "-x+12/345" position 4 is the
    // digit 1, so the run 12 spans 4 to 5; position 7 starts the run 345, which ends at 9. In "17"
    // the run reaches the end of the text, so the search must stop there without a closing
    // character.
    std::int32_t beg = 0;
    std::int32_t last = 0;
    GetDigitBorders("-x+12/345", 4, beg, last);
    EXPECT_EQ(beg, 4);
    EXPECT_EQ(last, 5);
    GetDigitBorders("-x+12/345", 7, beg, last);
    EXPECT_EQ(beg, 7);
    EXPECT_EQ(last, 9);
    GetDigitBorders("17", 1, beg, last);
    EXPECT_EQ(beg, 1);
    EXPECT_EQ(last, 2);
}

TEST(ParseSymOpText, NeedsExactlyThreeComponents) {
    TSymOpRec op;
    ASSERT_TRUE(ParseSymOpText("-x+1/2, y, -z", op));
    EXPECT_EQ(op.multx, (TVect{-1, 0, 0}));
    EXPECT_EQ(op.multz, (TVect{0, 0, -1}));
    EXPECT_DOUBLE_EQ(op.addx, 0.5);
    // Dirties the record first, so the comparison after the failed parse shows that a text with
    // too few components resets the whole record and leaves no part of the earlier operation in
    // it.
    op.addx = 7;
    EXPECT_FALSE(ParseSymOpText("x, y", op));
    EXPECT_EQ(op, TSymOpRec{});
    EXPECT_FALSE(ParseSymOpText("x,y,z,x", op));
}

// The result lies in the half-open range from 0 to 1, for example -2.5 + 3 = 0.5. Adding 1 to
// -1e-17 rounds to exactly 1.0 in double precision, so folding by addition alone would leave the
// range; that value has to come out as 0.
TEST(PosFrac, FoldsIntoTheCell) {
    const std::vector<std::pair<double, double>> cases{{-0.25, 0.75}, {-0.75, 0.25}, {-1.0, 0.0}, {0.0, 0.0},
                                                       {1.0, 0.0},    {1.25, 0.25},  {-0.5, 0.5}, {-2.5, 0.5}};
    for (const auto& [val, folded] : cases) EXPECT_NEAR(PosFrac(val), folded, 1e-15) << val;
    // Never 1: a tiny negative value folds to 0.
    EXPECT_EQ(PosFrac(-1e-17), 0.0);
    // The largest double below 1 is already inside the cell and must not be rounded up to its
    // edge.
    EXPECT_LT(PosFrac(std::nextafter(1.0, 0.0)), 1.0);
}

// ---- Coincident atoms

TMolData MolOf(const std::vector<std::pair<TAtomType, TVect>>& atoms) {
    TMolData mol;
    for (const auto& [type, pos] : atoms) mol.AddAtom(type, pos);
    return mol;
}

// Copies the flags into a standard vector so that one comparison covers both the values and their
// count: one flag for each atom, in atom order. True marks an atom to be cut.
std::vector<bool> FlagsOf(const TBoolArray& flags) {
    std::vector<bool> out;
    for (std::int32_t i = 0; i < flags.Count(); ++i) out.push_back(flags[i]);
    return out;
}

TEST(FindCoincidentFracAtoms, ComparesEachCoordinateStrictly) {
    // With a tolerance of 1e-4 the second and third atoms lie 5e-5 and 9e-5 from the first in x
    // and are both flagged, while the first stays. All three coordinates have to be within the
    // tolerance.
    const TMolData mol = MolOf({{6, {0.5, 0.2, 0.2}}, {6, {0.50005, 0.2, 0.2}}, {6, {0.50009, 0.2, 0.2}}});
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 1e-4, true, false)), (std::vector<bool>{false, true, true}));
    // 0.5 and 0.50011 differ by more than the tolerance.
    const TMolData pair = MolOf({{6, {0.5, 0.2, 0.2}}, {6, {0.50011, 0.2, 0.2}}});
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(pair, 1e-4, true, false)), (std::vector<bool>{false, false}));
}

TEST(FindCoincidentFracAtoms, ElementsAndWhichOneStays) {
    // Nitrogen and carbon lie 5e-5 apart. The third argument limits matches to equal elements, so
    // with true neither is flagged. The fourth chooses the survivor: false keeps the earlier atom,
    // true the later one.
    const TMolData mol = MolOf({{7, {0.3, 0.3, 0.3}}, {6, {0.30005, 0.3, 0.3}}});
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 1e-4, true, false)), (std::vector<bool>{false, false}));
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 1e-4, false, false)), (std::vector<bool>{false, true}));
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 1e-4, false, true)), (std::vector<bool>{true, false}));
    // The comparison is strictly "less than", so a tolerance of 0 matches nothing.
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 0, false, true)), (std::vector<bool>{false, false}));
}

TEST(FindCoincidentFracAtoms, ComparesRoundTheCellEdge) {
    // The sodium atoms at 0.00001 and 0.99999 are 0.99998 apart by plain subtraction but only
    // 0.00002 apart round the cell edge, so the second is flagged.
    TMolData mol = MolOf({{11, {0.00001, 0.5, 0.5}}, {11, {0.99999, 0.5, 0.5}}, {17, {1.0, 0.0, 0.0}},
                          {17, {0.0, 0.0, 0.0}}});
    // Folding turns the x of 1.0 into 0.0, which puts both chlorine atoms on the same point.
    FoldFracCoords(mol);
    EXPECT_EQ(mol.Atom(2).Pos.x, 0.0);
    EXPECT_EQ(FlagsOf(FindCoincidentFracAtoms(mol, 1e-4, true, false)),
              (std::vector<bool>{false, true, false, true}));
}

TEST(FindCoincidentFracAtoms, EqualsTheComparisonOfAllPairs) {
    // Clustered random points, some across the cell edge, against every pair compared.
    std::mt19937 gen(7);
    // The generator's seed is fixed, so a failure repeats on the next run with the same standard
    // library.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> near(-3e-3, 3e-3);
    TMolData mol;
    for (std::int32_t c = 0; c < 300; ++c) {
        // Every tenth cluster is centred on x = 0, so its offsets of up to 3e-3 put atoms on both
        // sides of the cell edge after folding.
        const TVect centre{c % 10 == 0 ? 0.0 : unit(gen), unit(gen), unit(gen)};
        for (std::int32_t k = 0; k < 4; ++k)
            mol.AddAtom(static_cast<TAtomType>(1 + k % 2),
                        {PosFrac(centre.x + near(gen)), PosFrac(centre.y + near(gen)), PosFrac(centre.z + near(gen))});
    }
    // The tolerances cover different regimes: 2e-3 is below the spread of a cluster and splits it,
    // 0.05 takes in whole clusters and some neighbours, and 0.4 comes close to 0.5, the largest
    // distance possible round the edge.
    for (const double tol : {2e-3, 0.05, 0.4}) {
        for (const bool sametype : {true, false}) {
            const TBoolArray flags = FindCoincidentFracAtoms(mol, tol, sametype, false);
            for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
                bool expected = false;
                // The rule for keeping the earlier atom: one is flagged when any earlier atom is
                // near, even if that one is flagged itself. At a tolerance of 1e-4, x values 0.5,
                // 0.50008 and 0.50016 flag the third through the second, although it is 1.6e-4
                // from the first.
                for (std::int32_t j = 0; j < i && !expected; ++j) {
                    if (sametype && mol.Atom(i).AtomType != mol.Atom(j).AtomType) continue;
                    const TVect& p = mol.Atom(i).Pos;
                    const TVect& q = mol.Atom(j).Pos;
                    expected = FracEdgeDistance(p.x, q.x) < tol && FracEdgeDistance(p.y, q.y) < tol &&
                               FracEdgeDistance(p.z, q.z) < tol;
                }
                // Stops at the first difference; 1200 atoms in six combinations could otherwise
                // flood the log.
                ASSERT_EQ(flags[i], expected) << "atom " << i << " tolerance " << tol;
            }
        }
    }
}

// ---- The main geometry of a crystal job

// A cubic cell of 10 angstrom with the unique atoms and the operations given.
void PrepareCrystalJob(TJobData& job, const TMolData& unique, const std::vector<TSymOpRec>& ops) {
    TMainGeometry& main = job.MainGeometry();
    main.existing = true;
    main.FHasCrystalData = true;
    TCrystalData& crystal = main.EditCrystalData();
    crystal.fhasabc = true;
    // Lengths are followed by angles in radians. With 10 angstrom edges at right angles a fraction
    // converts by a factor of ten, so 0.5 becomes 5.
    crystal.fcellabc = {10, 10, 10, std::numbers::pi / 2, std::numbers::pi / 2, std::numbers::pi / 2};
    crystal.CellABCChanged();
    TAddCrystalData& add = main.EditAddCrystalData();
    for (const TSymOpRec& op : ops) add.AddSymop(op);
    // The crystal data owns a copy, so callers may pass a temporary and keep their own molecule
    // unchanged.
    add.CIFUniqueatoms = std::make_unique<TMolData>(unique);
    // Expansion comes last because it works from the operations and unique atoms stored above.
    DuplicateCrystData(main);
}

TSymOpRec OpOf(const char* text) {
    TSymOpRec op;
    // An EXPECT, since a fatal assertion cannot be used in a function that returns a value. On
    // failure the test goes on with a reset operation.
    EXPECT_TRUE(ParseSymOpText(text, op)) << text;
    return op;
}

TEST(DuplicateCrystData, OperationMajorWithUniqueNumbers) {
    TJobData job;
    const TMolData unique = MolOf({{6, {0.1, 0.2, 0.3}}, {8, {0.4, 0.5, 0.6}}});
    // Expanded atom i comes from operation i / 2 and unique atom i % 2. Atom 3 is the oxygen under
    // the inversion, left unfolded at negative coordinates; atom 6 is the carbon under "z,x,y",
    // which turns (0.1, 0.2, 0.3) into (0.3, 0.1, 0.2).
    PrepareCrystalJob(job, unique, {OpOf("x,y,z"), OpOf("-x,-y,-z"), OpOf("x+1/2,y,z"), OpOf("z,x,y")});
    const TAdvMolData& expanded = *job.MainGeometry().AddCrystalData().CIFDuplicatedAtoms;
    ASSERT_EQ(expanded.AtomsCount(), 8);
    for (std::int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(expanded.AddData(i).OldNum, i % 2);
        EXPECT_EQ(expanded.Atom(i).AtomType, unique.Atom(i % 2).AtomType);
    }
    EXPECT_EQ(expanded.Atom(3).Pos, (TVect{-0.4, -0.5, -0.6}));
    EXPECT_EQ(expanded.Atom(6).Pos, (TVect{0.3, 0.1, 0.2}));
}

TEST(SetCroppedDuplicatedNormCoords, CutsFoldsAndConverts) {
    TJobData job;
    // The inversion maps the atom at the origin onto itself; the atom at 0.5 lands on
    // -0.5, which folds onto 0.5.
    const TMolData unique = MolOf({{11, {0, 0, 0}}, {17, {0.5, 0.5, 0.5}}, {17, {0.5, 0.50005, 0.5}}});
    // Of the six expanded atoms two survive. The second chlorine at y = 0.50005 and its image at
    // 0.49995 are both 5e-5 from the first one. That is 5e-4 angstrom in this cell, so the 1e-4
    // passed below is a tolerance in cell fractions.
    PrepareCrystalJob(job, unique, {OpOf("x,y,z"), OpOf("-x,-y,-z")});

    SetCroppedDuplicatedNormCoords(job, true, 1e-4);
    const TMainGeometry& main = job.MainGeometry();
    ASSERT_EQ(job.fatoms.Count(), 2);
    EXPECT_EQ(job.fatoms[0], 11);
    EXPECT_EQ(job.fatoms[1], 17);
    EXPECT_EQ(main[1], (TVect{5, 5, 5}));
    ASSERT_EQ(main.PropsCount(), 1);
    EXPECT_EQ(main.Prop(0).name, "Number in asymmetric unit");
    EXPECT_TRUE(main.Prop(0).IsInteger);
    // Numbers in this column count from 1, unlike OldNum, which counts from 0.
    EXPECT_EQ(main.Prop(0).values, (std::vector<double>{1, 2}));

    // Without the cut every expanded atom stays, in the same order, folded.
    SetCroppedDuplicatedNormCoords(job, false, 1e-4);
    ASSERT_EQ(job.fatoms.Count(), 6);
    // The second call replaces the atoms and the column rather than adding to them, and starts
    // again from the kept expansion, so atoms cut by the first call return.
    EXPECT_EQ(main.Prop(0).values, (std::vector<double>{1, 2, 3, 1, 2, 3}));
    EXPECT_NEAR(main[4].x, 5, 1e-12);
    EXPECT_NEAR(main[5].y, 10 * PosFrac(-0.50005), 1e-12);
    // The job's standard slot follows.
    EXPECT_EQ(job.SourceAtoms(0).atoms.Count(), 6);
}

TEST(SetCroppedDuplicatedNormCoords, OccupancyAndDisorderColumns) {
    TJobData job;
    const TMolData unique = MolOf({{6, {0.1, 0.1, 0.1}}, {6, {0.3, 0.3, 0.3}}});
    PrepareCrystalJob(job, unique, {OpOf("x,y,z"), OpOf("x+1/2,y,z")});
    TCIFUnAtomsProps& props = job.MainGeometry().EditAddCrystalData().CIFUnAtomsProps;
    props.Occs = std::make_unique<TDoubleWithBoolArray>();
    // One entry for each unique atom, in their order. The flag tells whether a value is known;
    // with false the number beside it is ignored and the column shows a filler.
    props.Occs->AddVal(0.5, true);
    props.Occs->AddVal(0, false);
    props.DisordGroups = std::make_unique<TIntWithBoolArray>();
    props.DisordGroups->AddVal(0, false);
    props.DisordGroups->AddVal(2, true);
    props.DisordGroupsNames = "Groups";

    SetCroppedDuplicatedNormCoords(job, true, 1e-4);
    const TMainGeometry& main = job.MainGeometry();
    ASSERT_EQ(main.PropsCount(), 3);
    EXPECT_EQ(main.Prop(1).name, "Occupancies for disordered crystal");
    EXPECT_FALSE(main.Prop(1).IsInteger);
    // Both operations repeat the values of the unique atoms: expanded atom 2 is the image of atom
    // 0 at x = 0.6 and takes its 0.5. The fillers differ between the decimal and the whole-number
    // column.
    EXPECT_EQ(main.Prop(1).values, (std::vector<double>{0.5, -999999999.9999, 0.5, -999999999.9999}));
    EXPECT_EQ(main.Prop(2).name, "Groups");
    EXPECT_TRUE(main.Prop(2).IsInteger);
    EXPECT_EQ(main.Prop(2).values, (std::vector<double>{-2147483647, 2, -2147483647, 2}));

    // A new call shows changed groups; the columns keep their places.
    job.MainGeometry().EditAddCrystalData().CIFUnAtomsProps.DisordGroups->operator[](0) = {1, true};
    SetCroppedDuplicatedNormCoords(job, true, 1e-4);
    EXPECT_EQ(main.Prop(2).values, (std::vector<double>{1, 2, 1, 2}));
}

TEST(SetCroppedDuplicatedNormCoords, NoExpandedAtoms) {
    TJobData job;
    // Neither atoms nor operations: the rebuilt geometry is empty, but the column of unique
    // numbers still exists.
    PrepareCrystalJob(job, TMolData(), {});
    SetCroppedDuplicatedNormCoords(job, true, 1e-4);
    EXPECT_EQ(job.fatoms.Count(), 0);
    EXPECT_EQ(job.MainGeometry().Count(), 0);
    ASSERT_EQ(job.MainGeometry().PropsCount(), 1);
    EXPECT_EQ(job.MainGeometry().Prop(0).name, "Number in asymmetric unit");
}

}  // namespace
}  // namespace qm
