// The read-only line view: what it shows of a line list, caret and selection by mouse
// and keyboard, copying, scrolling, and the fillers that put a source text with its
// highlighted records into it or into a plain text control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/ui/LineTextView.h"
#include "foundation/ui/RichTextFuncs_u.h"
#include "source_records.h"
#include "platform/recording_ui_services.h"

namespace qm {
namespace {

using test::Lines;
using test::Rec;

void Key(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(&w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(&w, &release);
}

void Mouse(TLineTextView& view, QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), view.viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, mods);
    QApplication::sendEvent(view.viewport(), &e);
}

class LineTextViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        view.resize(400, 10 * view.LineHeight() + 2 * view.frameWidth() + view.horizontalScrollBar()->sizeHint().height());
        view.show();
    }
    TLineTextView view;
};

TEST_F(LineTextViewTest, CaretAndSelectionStayOnCharacterStartsOfTheText) {
    const TEAnsiStringList list = Lines({"abc", "d\xC3\xA9" "f", "x\xE9y"});  // UTF-8 é, then Latin-1 é
    view.SetLines(&list);
    EXPECT_EQ(view.LineCount(), 3);
    view.SetCaret({1, 2});  // inside the two bytes of é
    EXPECT_EQ(view.CaretPos(), (TTextPos{1, 1}));
    view.SetCaret({9, 99});
    EXPECT_EQ(view.CaretPos(), (TTextPos{2, 3}));
    view.SetSelection({0, 1}, {1, 3});
    EXPECT_TRUE(view.HasSelection());
    EXPECT_EQ(view.SelectedText(), QString::fromUtf8("bc\nd\xC3\xA9"));
    view.SetSelection({1, 0}, {2, 3});
    EXPECT_EQ(view.SelectedText(), QString::fromUtf8("d\xC3\xA9" "f\nx\xC3\xA9y"));
}

TEST_F(LineTextViewTest, KeyboardMovesAndExtends) {
    const TEAnsiStringList list = Lines({"a\xC3\xA9z", "", "0123456789"});
    view.SetLines(&list);
    view.setFocus();
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Right);
    EXPECT_EQ(view.CaretPos(), (TTextPos{0, 3})) << "one key per character, é is two bytes";
    EXPECT_EQ(view.CaretCharColumn(), 3);
    Key(view, Qt::Key_End);
    Key(view, Qt::Key_Right);
    EXPECT_EQ(view.CaretPos(), (TTextPos{1, 0}));
    Key(view, Qt::Key_Left);
    EXPECT_EQ(view.CaretPos(), (TTextPos{0, 4}));
    Key(view, Qt::Key_Home);
    Key(view, Qt::Key_Right);
    Key(view, Qt::Key_Down);
    Key(view, Qt::Key_Down);
    EXPECT_EQ(view.CaretPos(), (TTextPos{2, 1})) << "the column is kept over the empty line";
    Key(view, Qt::Key_Right, Qt::ShiftModifier);
    Key(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view.SelectedText(), QStringLiteral("12"));
    Key(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_FALSE(view.HasSelection());
    EXPECT_EQ(view.CaretPos(), (TTextPos{2, 10}));
    Key(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view.SelectionStart(), (TTextPos{0, 0}));
    EXPECT_EQ(view.SelectionEnd(), (TTextPos{2, 10}));
}

TEST_F(LineTextViewTest, CopyPutsTheShownTextOnTheClipboard) {
    auto* ui = new RecordingUiServices;
    ScopedUiServices scope{std::unique_ptr<UiServices>(ui)};
    const TEAnsiStringList list = Lines({"first line", "x\xE9y"});
    view.SetLines(&list);
    view.setFocus();
    Key(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui->clipboard, "") << "nothing selected, nothing copied";
    view.SetSelection({0, 6}, {1, 3});
    Key(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ui->clipboard, "line\nx\xC3\xA9y");
}

TEST_F(LineTextViewTest, MouseSetsCaretSelectsAndReportsActivity) {
    const TEAnsiStringList list = Lines({"alpha beta", "gamma\tdelta"});
    view.SetLines(&list);
    int activity = 0;
    QObject::connect(&view, &TLineTextView::CaretActivity, [&activity] { ++activity; });
    const int cw = view.CharWidth();
    const int lh = view.LineHeight();
    Mouse(view, QEvent::MouseButtonPress, {6 * cw + 1, lh / 2});
    EXPECT_EQ(view.CaretPos(), (TTextPos{0, 6}));
    EXPECT_EQ(activity, 1);
    EXPECT_EQ(view.focusWidget(), &view);
    // The tab reaches column 8: "delta" starts there.
    Mouse(view, QEvent::MouseMove, {8 * cw + 1, lh + lh / 2});
    Mouse(view, QEvent::MouseButtonRelease, {8 * cw + 1, lh + lh / 2});
    EXPECT_EQ(view.CaretPos(), (TTextPos{1, 6}));
    EXPECT_EQ(view.SelectedText(), QStringLiteral("beta\ngamma\t"));
    EXPECT_EQ(view.PointOf({1, 6}), QPoint(8 * cw, lh));
    Mouse(view, QEvent::MouseButtonDblClick, {2 * cw, lh / 2});
    EXPECT_EQ(view.SelectedText(), QStringLiteral("alpha"));
}

TEST_F(LineTextViewTest, ScrollsByLinesAndKeepsTheCaretInView) {
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) lines.push_back("line " + std::to_string(i));
    const TEAnsiStringList list = Lines(lines);
    view.SetLines(&list);
    const int visible = view.VisibleLineCount();
    EXPECT_GE(visible, 9);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 1000 - visible);
    view.SetTopLine(400);
    EXPECT_EQ(view.TopLine(), 400);
    EXPECT_EQ(view.PosAt({0, 0}).line, 400);
    view.SetCaret({900, 0});
    EXPECT_EQ(view.TopLine(), 900 - visible + 1);
    view.SetCaret({10, 0});
    EXPECT_EQ(view.TopLine(), 10);
}

TEST_F(LineTextViewTest, FollowsTheListWhenToldItChanged) {
    TEAnsiStringList list = Lines({"one", "two", "three"});
    view.SetLines(&list);
    view.SetCaret({2, 5});
    list.Clear();
    list.Add("x");
    view.TextChanged();
    EXPECT_EQ(view.CaretPos(), (TTextPos{0, 1}));
    view.SetLines(nullptr);
    EXPECT_EQ(view.LineCount(), 0);
    view.repaint();  // paints an empty text
    view.SelectAll();
    EXPECT_FALSE(view.HasSelection());
}

TEST(RichEditFill, LineViewShowsTheListWithItsStretchesAndFlags) {
    TLineTextView view;
    const TEAnsiStringList list = Lines({"abc", "de", "fghij", "k"});
    const std::vector<std::uint64_t> records{Rec(0, 1, 3), Rec(1, 1, 2), Rec(2, 3, 4)};
    std::int32_t selbeg = -5;
    std::int32_t sellast = -5;
    TBoolArray flags;
    const std::vector<THighlightSpan> spans =
        AssignRichEditWithSelection(list, view, records, selbeg, sellast, true, flags);
    EXPECT_EQ(view.Lines(), &list);
    EXPECT_EQ(view.Highlights(), spans);
    EXPECT_EQ(spans, (std::vector<THighlightSpan>{{{0, 0}, {1, 2}}, {{2, 2}, {2, 4}}}));
    EXPECT_EQ(selbeg, 0);
    EXPECT_EQ(sellast, 2);
    EXPECT_EQ(std::vector<bool>(flags.begin(), flags.end()), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(view.font().pointSize(), 8);
    EXPECT_TRUE(QFontInfo(view.font()).fixedPitch());

    TBoolArray untouched{true};
    AssignRichEditWithSelection(list, view, {}, selbeg, sellast, false, untouched);
    EXPECT_EQ(selbeg, 0);
    EXPECT_EQ(sellast, -1);
    EXPECT_TRUE(view.Highlights().empty());
    EXPECT_EQ(untouched.Count(), 1);
}

TEST(RichEditFill, PlainTextControlGetsTheHighlightFormat) {
    QPlainTextEdit edit;
    const TEAnsiStringList list = Lines({"x\xC3\xA9yz", "abcdefg"});
    const std::vector<std::uint64_t> records{Rec(0, 4, 5), Rec(1, 3, 5)};  // "yz" after the two-byte é; "cde"
    std::int32_t selbeg = 0;
    std::int32_t sellast = 0;
    TBoolArray flags;
    AssignRichEditWithSelection(list, edit, records, selbeg, sellast, false, flags);
    ASSERT_EQ(edit.document()->blockCount(), 2);
    EXPECT_EQ(edit.document()->findBlockByNumber(0).text(), QString::fromUtf8("x\xC3\xA9yz"));
    auto formatAt = [&](int block, int index) {
        QTextCursor c(edit.document()->findBlockByNumber(block));
        c.setPosition(c.position() + index + 1);  // the format of the character before
        return c.charFormat();
    };
    EXPECT_FALSE(formatAt(0, 1).fontItalic());
    EXPECT_TRUE(formatAt(0, 2).fontItalic());
    EXPECT_EQ(formatAt(0, 3).foreground().color(), QColor(0, 0, 200));
    EXPECT_EQ(formatAt(0, 3).fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatAt(1, 1).fontItalic());
    EXPECT_TRUE(formatAt(1, 2).fontItalic());
    EXPECT_TRUE(formatAt(1, 4).fontItalic());
    EXPECT_FALSE(formatAt(1, 5).fontItalic());
}

TEST(RichEditFill, PlainFillersLoadEveryLineOnce) {
    QPlainTextEdit memo;
    AssignMemo(QStringList{"one", "two", ""}, memo);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("one\ntwo\n"));
    AssignMemo(Lines({"x\xE9y"}), memo);
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("x\xC3\xA9y"));
    QTextEdit rich;
    AssignRichEdit(Lines({"<b>not bold</b>", "b"}), rich);
    EXPECT_EQ(rich.toPlainText(), QStringLiteral("<b>not bold</b>\nb"));
}

}  // namespace
}  // namespace qm
