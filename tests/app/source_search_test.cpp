// Searching the source text without regard to case, the blocks of marked lines, and the
// sections of GAMESS punch texts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/SourceSearch.h"
#include "foundation/EAnsiStringList_u.h"

namespace qm {
namespace {

// Lines keep the order of the vector, so an index in the braces is the zero-based line number used
// in the expected positions.
TEAnsiStringList Lines(const std::vector<std::string>& lines) {
    TEAnsiStringList list;
    for (const std::string& l : lines) list.Add(l);
    return list;
}

// The end column is one past the last character: "scf done" from column 1 ends at 1 + 8 = 9.
TTextMatch Match(int line, int beg, int end) { return {{line, beg}, {line, end}}; }

TEST(SourceSearch, DownFindsTheFirstOccurrenceAtOrAfterThePlace) {
    const TEAnsiStringList list = Lines({" SCF Done: E = -1.0", " scf done again", "Normal termination", "SCF DONE"});
    EXPECT_EQ(FindTextDown(list, "scf done", {0, 0}), Match(0, 1, 9));
    // Column 9 is where the first match ends, so giving the end of one match as the next place
    // steps to the following one.
    EXPECT_EQ(FindTextDown(list, "scf done", {0, 9}), Match(1, 1, 9));
    EXPECT_EQ(FindTextDown(list, "scf done", {0, 1}), Match(0, 1, 9)) << "at the place itself";
    EXPECT_EQ(FindTextDown(list, "scf done", {1, 2}), Match(3, 0, 8));
    EXPECT_EQ(FindTextDown(list, "TERMINATION", {0, 0}), Match(2, 7, 18));
    // The last line's occurrence begins at column 0, before the place, and the search does not
    // start again from the top.
    EXPECT_FALSE(FindTextDown(list, "scf done", {3, 1}));
    // An empty text finds nothing, rather than an empty match at the place.
    EXPECT_FALSE(FindTextDown(list, "", {0, 0}));
    EXPECT_FALSE(FindTextDown(list, "absent", {0, 0}));
}

TEST(SourceSearch, UpTakesTheLastOccurrenceThatEndsInTime) {
    const TEAnsiStringList list = Lines({"energy 1", "Energy 2  ENERGY 3", "none", "energy 4"});
    const TTextPos end{3, 8};
    EXPECT_EQ(FindTextUp(list, "energy", end), Match(3, 0, 6));
    EXPECT_EQ(FindTextUp(list, "energy", {3, 0}), Match(1, 10, 16));
    EXPECT_EQ(FindTextUp(list, "energy", {1, 15}), Match(1, 0, 6)) << "an occurrence must end before the limit";
    // Ending exactly at the limit is still in time: 10 + 6 = 16.
    EXPECT_EQ(FindTextUp(list, "energy", {1, 16}), Match(1, 10, 16));
    EXPECT_FALSE(FindTextUp(list, "energy", {0, 5}));
    EXPECT_FALSE(FindTextUp(list, "", end));
}

TEST(SourceSearch, UpFindsANeighbourRightBeforeTheLimit) {
    // Selected: the second "1.0"; the occurrence just before it is found.
    const TEAnsiStringList list = Lines({"1.0 1.0"});
    EXPECT_EQ(FindTextUp(list, "1.0", {0, 4}), Match(0, 0, 3));
}

TEST(SourceSearch, UpCollectsOccurrencesOneAfterTheOther) {
    // Each next search starts after the previous occurrence: "aa" in "aaaa" is found at 0
    // and 2, never at 1 or 3.
    const TEAnsiStringList list = Lines({"aaaa", "x"});
    EXPECT_EQ(FindTextUp(list, "AA", {1, 0}), Match(0, 2, 4));
    // The pair at 2 ends at 4, past the limit of 3. The overlapping pair from 1 to 3 would fit,
    // but it is not among the collected ones, so the pair at 0 remains.
    EXPECT_EQ(FindTextUp(list, "aa", {0, 3}), Match(0, 0, 2));
}

TEST(SourceSearch, NonAsciiTextsMatchAsShownWithoutCase) {
    // Line 0 UTF-8, line 1 Latin-1 bytes, both showing "Ä" / "ä".
    const TEAnsiStringList list = Lines({"Gr\xC3\x96\xC3\x9F" "e \xC3\x84nderung", "x \xE4nderung"});
    // Columns count the stored bytes, not the letters shown: two letters before the word take two
    // bytes each, so it begins at 8 instead of 6, and its own first letter makes it 9 bytes long.
    EXPECT_EQ(FindTextDown(list, QString::fromUtf8("\xC3\xA4nderung"), {0, 0}), Match(0, 8, 17));
    // In the Latin-1 line the same word has one byte per letter, so it spans 8 columns.
    EXPECT_EQ(FindTextDown(list, QString::fromUtf8("\xC3\xA4nderung"), {0, 10}), Match(1, 2, 10));
    // The literal is split before "e" because a hex escape would otherwise take that letter as
    // another digit.
    EXPECT_EQ(FindTextUp(list, QString::fromUtf8("gr\xC3\xB6\xC3\x9F" "e"), {1, 0}), Match(0, 0, 7));
    EXPECT_EQ(FindTextDown(list, "NDERUNG", {0, 0}), Match(0, 10, 17));
}

TEST(MarkedBlocks, NextSkipsTheCaretsBlockAndGoesToTheFollowingOne) {
    // Lines: 0 -, 1 M, 2 M, 3 -, 4 -, 5 M, 6 M, 7 -
    const TBoolArray marked{false, true, true, false, false, true, true, false};
    EXPECT_EQ(NextMarkedBlock(marked, 8, 0), 1);
    EXPECT_EQ(NextMarkedBlock(marked, 8, 1), 5) << "not the next line of the same block";
    EXPECT_EQ(NextMarkedBlock(marked, 8, 3), 5);
    EXPECT_EQ(NextMarkedBlock(marked, 8, 5), std::nullopt);
    EXPECT_EQ(NextMarkedBlock(marked, 8, 7), std::nullopt);
    // The caret is on the second line of its block. That block is passed over as a whole, and the
    // answer is the start of the block above, not its nearest line, 2.
    EXPECT_EQ(PrevMarkedBlock(marked, 8, 6), 1) << "the first line of the block above";
    // From an unmarked line the block directly above is itself the previous one.
    EXPECT_EQ(PrevMarkedBlock(marked, 8, 7), 5);
    EXPECT_EQ(PrevMarkedBlock(marked, 8, 4), 1);
    EXPECT_EQ(PrevMarkedBlock(marked, 8, 2), std::nullopt);
    EXPECT_EQ(PrevMarkedBlock(marked, 8, 0), std::nullopt);
}

TEST(MarkedBlocks, FlagsShorterThanTheTextCountAsUnmarked) {
    const TBoolArray marked{true};
    EXPECT_EQ(NextMarkedBlock(marked, 5, 0), std::nullopt);
    EXPECT_EQ(PrevMarkedBlock(marked, 5, 4), 0);
    EXPECT_EQ(NextMarkedBlock(TBoolArray{}, 0, 0), std::nullopt);
    EXPECT_EQ(PrevMarkedBlock(TBoolArray{}, 0, 0), std::nullopt);
}

TEST(PunchSections, ClosedSectionsWithOneBasedLineNumbers) {
    const TEAnsiStringList list = Lines({
        " $DATA",        // 0
        " $HESS",        // 1
        "ENERGY IS -1",  // 2
        " $END",         // 3
        " $grad",        // 4
        " $Vec",         // 5: starts anew
        " 1  1 ...",     // 6
        " $end",         // 7
        "$VEC",          // 8: column 1, not a beginning
        " $VEC",         // 9: never closed
        " data",         // 10
    });
    const std::vector<TPunchSection> sections = FindPunchSections(list);
    ASSERT_EQ(sections.size(), 2u);
    // The fields hold zero-based lines, both inclusive; only the caption adds one, so 1 and 3 read
    // as 2-4.
    EXPECT_EQ(sections[0], (TPunchSection{"$HESS", 1, 3}));
    EXPECT_EQ(sections[0].Caption(), "$HESS (lines 2-4)");
    // The name is given in capitals although the text has " $Vec".
    EXPECT_EQ(sections[1], (TPunchSection{"$VEC", 5, 7}));
    EXPECT_EQ(sections[1].Caption(), "$VEC (lines 6-8)");
    // Both border lines belong to the text, and the last line gets its line break too.
    EXPECT_EQ(SectionText(list, 1, 3), " $HESS\nENERGY IS -1\n $END\n");
}

TEST(PunchSections, EndLineIsNoBeginningAndGradHasItsCaption) {
    const TEAnsiStringList list = Lines({" $GRADIENT", " $ENDGRAD", " $end", " $GRAD", "x", " $END"});
    const std::vector<TPunchSection> sections = FindPunchSections(list);
    ASSERT_EQ(sections.size(), 2u);
    // The longer word " $GRADIENT" opens a section named $GRAD, and " $ENDGRAD" closes it. The "
    // $end" after that has nothing open to close and adds no section.
    EXPECT_EQ(sections[0].Caption(), "$GRAD (lines 1-2)");
    EXPECT_EQ(sections[1].Caption(), "$GRAD (lines 4-6)");
    EXPECT_TRUE(FindPunchSections(Lines({" $VEC", "1 1"})).empty());
}

}  // namespace
}  // namespace qm
