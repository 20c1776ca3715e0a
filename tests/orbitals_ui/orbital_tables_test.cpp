// The cells of the orbital and grid tables: the basis table's primitive columns and SP
// shell numbers, the coefficient titles, the centres, the nodes of an exported grid.
#include <gtest/gtest.h>

#include "foundation/simplefuncs_text.h"
#include "orbitals/ui/orbital_tables.h"
#include "orbitals_ui_support.h"

namespace qm {
namespace {

// Checks the cell texts of the orbital and grid tables without opening a dialog. A table object is
// built from its data and asked for text by column and row; row 0 holds the titles, so item i
// stands in row i + 1. The basis, coefficient and centre tables are fed from a parsed output file,
// while the later tests use small sets made by hand, where the expected text can be worked out.
TEST(OrbitalTables, DivinylbenzeneBasisWithItsSpShells) {
    test::OpenedOrbitals dvb("gaussian/dvb_sp.out");
    const TOrbitalsMatrixList& list = dvb.List();
    ASSERT_TRUE(list.OrbExisting);
    const TOrbitalsBasisTable basis(list, 0);
    const TOrbitalsMatrix& set = list.GetMatrix(0);
    // The shell with the most primitives sets the width of the table: five fixed columns, then
    // three for each primitive. A widest shell of 3 primitives gives 5 + 3 * 3 = 14 columns.
    std::int32_t widest = 0;
    for (const TAtomOrbitalData& ao : set.FAtomOrbitalsData)
        widest = std::max(widest, static_cast<std::int32_t>(ao.basisfunc->prims.size()));
    EXPECT_EQ(basis.ColCount(), 5 + 3 * widest);
    EXPECT_EQ(basis.RowCount(), set.FYCount + 1);
    const std::vector<std::string> titles{"N", "Shell num.", "Center", "Name in file", "Type", "Exp1", "Coef1",
                                          "Norm. coef1", "Exp2"};
    for (std::size_t c = 0; c < titles.size(); ++c) EXPECT_EQ(basis.CellText(static_cast<std::int32_t>(c), 0), titles[c]);
    // The last column of the last group; with 3 primitives that is 5 + 3 * 2 + 2 = 13, the final
    // one of 14.
    EXPECT_EQ(basis.CellText(5 + 3 * (widest - 1) + 2, 0), "Norm. coef" + std::to_string(widest));
    // The S and P halves of an SP shell show one shell number; the first row is carbon 1s.
    bool sawsp = false;
    for (std::int32_t ao = 0; ao + 1 < set.FYCount; ++ao) {
        const TBasisShell* s = set.FAtomOrbitalsData[static_cast<std::size_t>(ao)].basisfunc;
        const TBasisShell* p = set.FAtomOrbitalsData[static_cast<std::size_t>(ao) + 1].basisfunc;
        // Functions of one shell share the same basisfunc pointer, so a change of pointer marks a
        // shell boundary. Together with IsSpBeg it picks the step from the S half to the P half.
        if (s != p && s->IsSpBeg) {
            sawsp = true;
            EXPECT_EQ(basis.CellText(1, ao + 1), basis.CellText(1, ao + 2)) << ao;
        }
    }
    // Without this the loop would pass unnoticed on a basis that has no SP shell.
    EXPECT_TRUE(sawsp);
    EXPECT_EQ(basis.CellText(0, 1), "1");
    EXPECT_EQ(basis.CellText(2, 1), "1");
    EXPECT_EQ(basis.CellText(1, 1), "1");
    const TBasisPrimitive& first = set.FAtomOrbitalsData[0].basisfunc->prims[0];
    EXPECT_EQ(basis.CellText(6, 1), FormatFixed(first.coef, 10));
    EXPECT_EQ(basis.CellText(7, 1), FormatFixed(first.origcoef, 10));
    // Beyond a shell's own primitives the cells stay empty.
    for (std::int32_t ao = 0; ao < set.FYCount; ++ao) {
        const std::int32_t n = static_cast<std::int32_t>(set.FAtomOrbitalsData[static_cast<std::size_t>(ao)].basisfunc->prims.size());
        // The exponent of the last own primitive is filled and the next group is blank: a shell of
        // 1 primitive has text in column 5 and none in column 8.
        EXPECT_NE(basis.CellText(5 + 3 * (n - 1), ao + 1), "") << ao;
        // For the widest shell, column 5 + 3 * n would lie past the end of the table.
        if (n < widest) {
            EXPECT_EQ(basis.CellText(5 + 3 * n, ao + 1), "") << ao;
        }
    }

    const TOrbitalsVectorsTable vectors(set);
    EXPECT_EQ(vectors.ColCount(), 5 + set.FXCount);
    EXPECT_EQ(vectors.CellText(5, 0), "Orbital 1");
    EXPECT_EQ(vectors.CellText(5, 1), "0.69930000");
    EXPECT_EQ(vectors.CellText(3, 1), set.FAtomOrbitalsData[0].orbname);

    const TOrbitalsCentresTable centres(list.FCenters);
    // Twenty centres and the title row.
    EXPECT_EQ(centres.RowCount(), 21);
    EXPECT_EQ(centres.CellText(1, 0), "X");
    EXPECT_EQ(centres.CellText(1, 1), FormatFixed(list.FCenters[0].x, 6));
}

TEST(OrbitalTables, CoefficientTitlesFollowThePrintedNumbers) {
    TBasisData basis;
    TBasisShell& shell = basis.AddFunc(1);
    shell.prims[0] = {1, 1, 1};
    basis.Existing = true;
    TOrbitalsMatrix set;
    set.SetCount(120, 1);
    // orbnum counts from 0 and the title adds 1, so 119 is shown as "Orbital 120".
    for (std::int32_t mo = 0; mo < 120; ++mo) set.FMolOrbitalsData[static_cast<std::size_t>(mo)].orbnum = mo;
    const TOrbitalsVectorsTable table(set);
    EXPECT_EQ(table.ColCount(), 125);
    EXPECT_EQ(table.CellText(5, 0), "Orbital 1");
    EXPECT_EQ(table.CellText(124, 0), "Orbital 120");
    // An output that printed its orbitals from number 11 on.
    for (std::int32_t mo = 0; mo < 120; ++mo) set.FMolOrbitalsData[static_cast<std::size_t>(mo)].orbnum = mo + 10;
    // The table was built before the numbers changed and still shows the new one, so it reads the
    // set when asked and the set must outlive it. The stored 10 gives the title 11.
    EXPECT_EQ(table.CellText(5, 0), "Orbital 11");
}

TEST(OrbitalTables, ExportedGridNodesRunWithZFastest) {
    // Counts, starts, steps and then the values. The value index is (ix * 2 + iy) * 2 + iz: index
    // 5 is ix = 1, iy = 0, iz = 1, so row 6 shows 1, 10, 20.25 and the value 6.
    const TCubeNodesTable table(2, 2, 2, 0, 10, 20, 1, 0.5, 0.25, {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(table.NodesCount(), 8);
    const std::vector<std::string> titles{"N", "X", "Y", "Z", "Value"};
    for (std::int32_t c = 0; c < 5; ++c) EXPECT_EQ(table.CellText(c, 0), titles[static_cast<std::size_t>(c)]);
    const char* rows[8][5] = {{"1", "0", "10", "20", "1"},    {"2", "0", "10", "20.25", "2"},
                              {"3", "0", "10.5", "20", "3"},  {"4", "0", "10.5", "20.25", "4"},
                              {"5", "1", "10", "20", "5"},    {"6", "1", "10", "20.25", "6"},
                              {"7", "1", "10.5", "20", "7"},  {"8", "1", "10.5", "20.25", "8"}};
    for (std::int32_t r = 0; r < 8; ++r)
        for (std::int32_t c = 0; c < 5; ++c) EXPECT_EQ(table.CellText(c, r + 1), rows[r][c]) << r << " " << c;
    // Row 9 is one past the last node and answers with empty text.
    EXPECT_EQ(table.CellText(0, 9), "");
}

}  // namespace
}  // namespace qm
