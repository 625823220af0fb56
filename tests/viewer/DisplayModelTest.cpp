/*
 * Tests how TViewChoices turns its stored check flags into one view and one display mode, and how
 * TDisplayModel reads a real comparison through those choices. The fixture builds the model from
 * the pair's diff and the choices. The tests then change FChoices after comparing and expect
 * RowCount and the row info to follow without building a new model.
 */
#include "TDisplayModel.h"

#include "ComparedPair.h"

#include <gtest/gtest.h>

namespace {

using Kind = TLineKind;

struct TPrecedenceCase {
    const char* Name;
    TViewChoices Choices;
    TViewKind View;
    TDisplayMode Mode;
};

// Sets only the five view and mode flags; the other choices keep their defaults.
TViewChoices Flags(bool both, bool combined, bool full, bool context, bool only) {
    TViewChoices c;
    c.BothDiff = both;
    c.CombinedDiff = combined;
    c.DiffFull = full;
    c.DiffContext = context;
    c.DiffOnly = only;
    return c;
}

// Precedence shown by the cases: Combined beats Both, Differences Only beats Context, and Context
// beats Full. With nothing checked the result falls back to Both and Full.
TEST(ViewChoices, LoadedFlagsResolveByPrecedence) {
    const TPrecedenceCase cases[] = {
        {"fresh profile", TViewChoices{}, TViewKind::vkBoth, TDisplayMode::dmFull},
        {"combined and both checked", Flags(true, true, true, false, false), TViewKind::vkCombined,
         TDisplayMode::dmFull},
        {"nothing checked", Flags(false, false, false, false, false), TViewKind::vkBoth,
         TDisplayMode::dmFull},
        {"context and only checked", Flags(true, false, false, true, true), TViewKind::vkBoth,
         TDisplayMode::dmDiffOnly},
        {"full and context checked", Flags(true, false, true, true, false), TViewKind::vkBoth,
         TDisplayMode::dmContext},
    };
    for (const TPrecedenceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Choices.View(), c.View);
        EXPECT_EQ(c.Choices.DisplayMode(), c.Mode);
    }
    // A default profile has no line numbers and uses the fixed font.
    const TViewChoices fresh;
    EXPECT_FALSE(fresh.LineNos);
    EXPECT_FALSE(fresh.UsesProportionalFont());
}

// Every flag starts set, so each Choose call has to clear the other members of its group.
TEST(ViewChoices, ChoosingReleasesTheOthersOfTheGroup) {
    TViewChoices c = Flags(true, true, true, true, true);
    c.ChooseView(TViewKind::vkBoth);
    c.ChooseDisplayMode(TDisplayMode::dmContext);
    EXPECT_TRUE(c.BothDiff);
    EXPECT_FALSE(c.CombinedDiff);
    EXPECT_FALSE(c.DiffFull);
    EXPECT_TRUE(c.DiffContext);
    EXPECT_FALSE(c.DiffOnly);
    c.ChooseFont(true);
    EXPECT_TRUE(c.ProportionalFont);
    EXPECT_FALSE(c.FixedFont);
}

// Members are built in declaration order, so FPair and FChoices exist before FModel is built from
// them.
class DisplayModel : public testing::Test {
protected:
    TComparedPair FPair;
    TViewChoices FChoices;
    TDisplayModel FModel{FPair.Diff(), FChoices};
};

// Identical files give three lkSame rows in Full mode, and no rows in Differences Only in either
// view.
TEST_F(DisplayModel, IdenticalFilesHaveNoRowsInDifferencesOnly) {
    FPair.Compare({"a", "b", "c"}, {"a", "b", "c"});
    EXPECT_EQ(FModel.RowCount(), 3);
    EXPECT_EQ(FModel.LeftRowInfo(2).Kind, Kind::lkSame);
    FChoices.ChooseDisplayMode(TDisplayMode::dmDiffOnly);
    EXPECT_EQ(FModel.RowCount(), 0);
    FChoices.ChooseView(TViewKind::vkCombined);
    EXPECT_EQ(FModel.RowCount(), 0);
}

TEST_F(DisplayModel, BothViewPairsAnInsertedLineWithAnEmptyPartner) {
    FPair.Compare({"a", "b"}, {"a", "new", "b"});
    ASSERT_EQ(FModel.RowCount(), 3);
    const TLineInfo left = FModel.LeftRowInfo(1);
    const TLineInfo right = FModel.RightRowInfo(1);
    EXPECT_EQ(left.Kind, Kind::lkOnly2);
    EXPECT_EQ(left.LineNo, 0);
    EXPECT_EQ(FModel.LeftRowText(1), "");
    EXPECT_EQ(right.Kind, Kind::lkOnly2);
    EXPECT_EQ(right.LineNo, 2);
    EXPECT_EQ(FModel.RightRowText(1), "new");
}

// Two lines are replaced by three. Combined gives 7 rows: same, old 1, old 2, new 1, new 2, the
// extra new 3 as lkOnly2 in the next block, and end. Both pairs the sides instead, giving 5 rows.
TEST_F(DisplayModel, CombinedViewListsAReplacementFile1First) {
    FPair.Compare({"same", "old 1", "old 2", "end"}, {"same", "new 1", "new 2", "new 3", "end"});
    FChoices.ChooseView(TViewKind::vkCombined);
    ASSERT_EQ(FModel.RowCount(), 7);
    // The block number is read from the model rather than fixed, so only the relative numbering is
    // tested.
    const int changedBlock = FModel.LeftRowInfo(1).Block;
    // The two numbers are the line in file 1 and the line in file 2; 0 marks the side the row has
    // no line on.
    const TLineInfo expected[] = {
        {Kind::lkSame, 0, 1, 1},
        {Kind::lkChanged, changedBlock, 2, 0},
        {Kind::lkChanged, changedBlock, 3, 0},
        {Kind::lkChanged, changedBlock, 0, 2},
        {Kind::lkChanged, changedBlock, 0, 3},
        {Kind::lkOnly2, changedBlock + 1, 0, 4},
        {Kind::lkSame, 0, 4, 5},
    };
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(FModel.LeftRowInfo(r), expected[r]);
        EXPECT_EQ(FModel.RightRowInfo(r), expected[r]); // one list serves both sides
    }
    EXPECT_EQ(FModel.LeftRowText(3), "new 1");

    FChoices.ChooseView(TViewKind::vkBoth);
    ASSERT_EQ(FModel.RowCount(), 5);
    EXPECT_EQ(FModel.LeftRowInfo(1).Kind, Kind::lkChanged);
    EXPECT_EQ(FModel.LeftRowInfo(3).Kind, Kind::lkOnly2);
    EXPECT_EQ(FModel.LeftRowInfo(3).LineNo, 0);
    EXPECT_EQ(FModel.RightRowText(3), "new 3");
}

TEST_F(DisplayModel, EachViewAndModeReadsItsOwnLists) {
    std::vector<std::string> two = TComparedPair::NumberedLines(30);
    two[14] = "changed";
    FPair.Compare(TComparedPair::NumberedLines(30), two, 2);
    const struct {
        TViewKind View;
        TDisplayMode Mode;
        int Rows;
    } cases[] = {
        {TViewKind::vkBoth, TDisplayMode::dmFull, 30},
        {TViewKind::vkBoth, TDisplayMode::dmContext, 5},
        {TViewKind::vkBoth, TDisplayMode::dmDiffOnly, 1},
        {TViewKind::vkCombined, TDisplayMode::dmFull, 31},
        {TViewKind::vkCombined, TDisplayMode::dmContext, 6},
        {TViewKind::vkCombined, TDisplayMode::dmDiffOnly, 2},
    };
    for (const auto& c : cases) {
        FChoices.ChooseView(c.View);
        FChoices.ChooseDisplayMode(c.Mode);
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.View) << "/" << static_cast<int>(c.Mode));
        EXPECT_EQ(FModel.RowCount(), c.Rows);
        // Whatever the view and mode, the row count equals the count of the left list.
        EXPECT_EQ(FModel.RowCount(), FModel.LeftList().Count());
    }
}

} // namespace
