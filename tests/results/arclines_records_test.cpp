// Archive fragments with their positions, the result prefixes and the PDB residue record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/qm_exception.h"
#include "results/ArcLines_u.h"
#include "results/PDBData_u.h"

namespace qm {
namespace {

TSourceLineRec Rec(std::int32_t line, std::uint16_t first, std::uint16_t last) { return {line, first, last}; }

TEST(ArcLines, AddWithPosAttachesThePosition) {
    TArcLines arc;
    EXPECT_EQ(arc.AddWithPos("1", 120, 2), 0);
    EXPECT_EQ(arc.AddWithPos("RB3LYP", 120, 5), 1);
    EXPECT_EQ(arc.AddWithPos("HF=-76.4089\\RMSD=1.2e-09", 121, 60), 2);  // runs on past the line
    ASSERT_EQ(arc.Count(), 3);
    EXPECT_EQ(arc.GetAnsiString(1), "RB3LYP");
    EXPECT_EQ(arc.GetLine(0), Rec(120, 2, 2));
    EXPECT_EQ(arc.GetLine(1), Rec(120, 5, 10));
    EXPECT_EQ(arc.GetLine(2), Rec(121, 60, 83));
    // Columns keep their low 16 bits, as the packed record does.
    EXPECT_EQ(arc.AddWithPos("ab", 7, 65535), 3);
    EXPECT_EQ(arc.GetLine(3), Rec(7, 65535, 0));
}

TEST(ArcLines, FragmentLengthLimit) {
    TArcLines arc;
    arc.AddWithPos("first", 0, 1);
    EXPECT_EQ(arc.AddWithPos(std::string(1000, 'x'), 3, 2), 1);
    EXPECT_EQ(arc.GetLine(1), Rec(3, 2, 1001));
    EXPECT_EQ(arc.AddWithPos(std::string(1001, 'x'), 4, 2), -1);
    EXPECT_EQ(arc.Count(), 2);
    EXPECT_FALSE(arc.HasLine(2));
    // The fragments after a refused one take the following indices.
    EXPECT_EQ(arc.AddWithPos("next", 5, 2), 2);
    EXPECT_EQ(arc.GetLine(2), Rec(5, 2, 5));
    EXPECT_EQ(arc.AddWithPos("", 6, 9), 3);  // an empty fragment ends before it starts
    EXPECT_EQ(arc.GetLine(3), Rec(6, 9, 8));
}

TEST(ArcLines, DisposeAndClear) {
    TArcLines arc;
    arc.AddWithPos("a", 1, 1);
    arc.AddWithPos("b", 2, 1);
    arc.Add("no record");
    TSourceLineRec rec = Rec(9, 9, 9);
    EXPECT_FALSE(arc.TryGetLine(2, rec));
    EXPECT_EQ(rec, Rec(9, 9, 9));
    EXPECT_THROW(arc.GetLine(2), Exception);
    arc.TryDisposeLine(2);  // no record: nothing changes
    arc.TryDisposeLine(-1);
    arc.TryDisposeLine(50);
    EXPECT_EQ(arc.Count(), 3);
    EXPECT_TRUE(arc.HasLine(0));
    arc.TryDisposeLine(0);
    EXPECT_FALSE(arc.HasLine(0));
    EXPECT_EQ(arc.GetAnsiString(0), "a");
    EXPECT_EQ(arc.GetLine(1), Rec(2, 1, 1));
    // A fragment added after one without a record still gets its own.
    EXPECT_EQ(arc.AddWithPos("c", 3, 4), 3);
    EXPECT_EQ(arc.GetLine(3), Rec(3, 4, 4));
    arc.Clear();
    EXPECT_EQ(arc.Count(), 0);
    EXPECT_FALSE(arc.HasLine(0));
    EXPECT_EQ(arc.AddWithPos("d", 8, 2), 0);
    EXPECT_EQ(arc.GetLine(0), Rec(8, 2, 2));
    EXPECT_THROW(arc.GetLine(-1), Exception);
    EXPECT_THROW(arc.GetLine(1), Exception);
}

TEST(ArcLines, RecordsFollowTheirFragments) {
    TArcLines arc;
    for (int i = 0; i < 4; ++i) arc.AddWithPos("f" + std::to_string(i), 10 + i, 2);
    arc.Delete(1);
    arc.Delete(7);
    ASSERT_EQ(arc.Count(), 3);
    EXPECT_EQ(arc.GetAnsiString(1), "f2");
    EXPECT_EQ(arc.GetLine(1), Rec(12, 2, 3));
    arc.Insert(0, "new");
    arc.Insert(99, std::string("tail"));
    ASSERT_EQ(arc.Count(), 5);
    EXPECT_FALSE(arc.HasLine(0));
    EXPECT_EQ(arc.GetLine(1), Rec(10, 2, 3));
    EXPECT_EQ(arc.GetLine(3), Rec(13, 2, 3));
    EXPECT_FALSE(arc.HasLine(4));
    EXPECT_EQ(arc.GetAnsiString(4), "tail");
}

TEST(ArcLines, SearchesLikeAnyParserList) {
    TArcLines arc;
    for (const char* f : {"1", "1", "GINC-HOST", "SP", "RB3LYP", "6-31G(d)", "HF=-76.4", "Dipole=0.,0.,0.8"})
        arc.AddWithPos(f, 1, 1);
    EXPECT_EQ(arc.FindCopyFromTo("HF=", 1, 0, arc.Count() - 1), 6);
    int found = -1;
    EXPECT_EQ(arc.FindCopiesFromTo(GaussEnChars, {1, 1, 1, 1, 1, 1, 1, 1}, 8, 0, arc.Count() - 1, found), 6);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(arc.FindCopiesFromTo(GaussEnChars, {1, 1, 1, 1, 1, 1, 1, 1}, 8, 7, arc.Count() - 1, found), 7);
    EXPECT_EQ(found, 7);
}

TEST(ArcLines, GaussEnChars) {
    const std::vector<std::string_view> want{"HF", "MP2", "MP3", "MP4", "MP5", "CISD", "QCISD", "Dipole="};
    EXPECT_EQ(std::vector<std::string_view>(GaussEnChars.begin(), GaussEnChars.end()), want);
}

TEST(PDBData, ResiduesAndMolecules) {
    TPDBData pdb;
    pdb.FReses.push_back({0, 7, "ALA"});
    pdb.FReses.push_back({8, 20, "GLY"});
    pdb.FMols.push_back({0, 1});
    const TPDBData copy = pdb;
    ASSERT_EQ(copy.FReses.size(), 2U);
    EXPECT_EQ(copy.FReses[1], (TPDBRes{8, 20, "GLY"}));
    EXPECT_EQ(copy.FMols[0], (TPDBMol{0, 1}));
}

}  // namespace
}  // namespace qm
