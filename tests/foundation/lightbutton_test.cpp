// The light button: lighting around the hovered button, quick repaints, the press, drag
// and release of a speed button, its properties, glyph states and the layout of glyph and
// caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <memory>

#include "foundation/ui/Lightbutton_u.h"

namespace qm::test {
namespace {

void Send(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), type == QEvent::MouseMove ? Qt::NoButton : button,
                  held, {});
    QApplication::sendEvent(&w, &e);
}

void Enter(QWidget& w) {
    QEnterEvent e(QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)), w.mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(&w, &e);
}

void Leave(QWidget& w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(&w, &e);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Light buttons on a panel, black faces lit white.
class LightPanel : public ::testing::Test {
protected:
    TLightButton& Add(int x) {
        auto* b = new TLightButton(&panel);
        b->move(x, 10);
        b->SetColor(Qt::black);
        buttons.push_back(b);
        return *b;
    }
    void SetUp() override { panel.resize(400, 60); }
    QWidget panel;
    std::vector<TLightButton*> buttons;
};

TEST_F(LightPanel, TheLightFadesWithTheDistanceOfTheCentres) {
    TLightButton& a = Add(0);
    TLightButton& b = Add(30);
    TLightButton& c = Add(60);
    TLightButton& far = Add(100);
    TLightButton& near = Add(99);
    Enter(a);
    EXPECT_TRUE(a.MouseInControl());
    EXPECT_EQ(b.ButtonWithMouse(), &a);
    EXPECT_EQ(a.WatchCurColor(), QColor(255, 255, 255));
    EXPECT_EQ(b.WatchCurColor(), QColor(178, 178, 178));  // 70 %: 178.5 rounds to even
    EXPECT_EQ(c.WatchCurColor(), QColor(102, 102, 102));  // 40 %
    EXPECT_EQ(far.WatchCurColor(), QColor(0, 0, 0));      // 100 pixels: nothing
    EXPECT_EQ(near.WatchCurColor(), QColor(3, 3, 3));      // 1 %: 2.55 rounds to 3
    Leave(a);
    for (TLightButton* button : buttons) EXPECT_EQ(button->WatchCurColor(), QColor(0, 0, 0));
    EXPECT_EQ(b.ButtonWithMouse(), nullptr);
}

TEST_F(LightPanel, TheLightFollowsTheMouseFromButtonToButton) {
    TLightButton& a = Add(0);
    TLightButton& b = Add(30);
    TLightButton& c = Add(60);
    Enter(a);
    Leave(a);
    Enter(c);
    EXPECT_EQ(a.WatchCurColor(), QColor(102, 102, 102));
    EXPECT_EQ(b.WatchCurColor(), QColor(178, 178, 178));
    // A button that goes takes its light with it.
    delete &c;
    buttons.pop_back();
    EXPECT_EQ(a.WatchCurColor(), QColor(0, 0, 0));
    EXPECT_EQ(b.ButtonWithMouse(), nullptr);
}

TEST_F(LightPanel, AQuickRepaintThatChangesNoColourDrawsNothing) {
    TLightButton& a = Add(0);
    TLightButton& b = Add(30);
    TLightButton& far = Add(250);
    panel.show();
    QApplication::processEvents();
    PaintCounter pb(b), pfar(far);
    Enter(a);
    QApplication::processEvents();
    EXPECT_EQ(pb.count, 1);
    EXPECT_EQ(pfar.count, 0);
    EXPECT_EQ(b.LastColor(), QColor(178, 178, 178));
    // Nothing changes for b when the lightened colour changes: only the hovered button
    // takes it at once.
    a.SetLightenedColor(QColor(255, 255, 0));
    QApplication::processEvents();
    EXPECT_EQ(a.LastColor(), QColor(255, 255, 0));
    EXPECT_EQ(pfar.count, 0);
}

TEST_F(LightPanel, CustomLightingReplacesTheDistanceRule) {
    TLightButton& a = Add(0);
    TLightButton& b = Add(300);
    b.SetCustomLighting(0.5);
    EXPECT_EQ(b.WatchCurColor(), QColor(128, 128, 128));  // 127.5 rounds to even
    Enter(a);
    EXPECT_EQ(b.WatchCurColor(), QColor(128, 128, 128));
    b.DisableCustomLighting();
    EXPECT_EQ(b.WatchCurColor(), QColor(0, 0, 0));
    // Without a range the light stays on the hovered button.
    TLightButton& c = Add(0);
    c.SetMaxRangeToLighten(0);
    EXPECT_EQ(c.WatchCurColor(), QColor(0, 0, 0));
}

TEST(LightButton, AReleaseOutsideDoesNotClick) {
    TLightButton b;
    b.resize(23, 22);
    int clicks = 0;
    QObject::connect(&b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Send(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(b.State(), bsDown);
    EXPECT_TRUE(b.Pressed());
    Send(b, QEvent::MouseMove, {40, 5});
    EXPECT_EQ(b.State(), bsUp);
    Send(b, QEvent::MouseMove, {5, 22});  // the bottom edge still counts as inside
    EXPECT_EQ(b.State(), bsDown);
    Send(b, QEvent::MouseMove, {-1, 5});
    Send(b, QEvent::MouseButtonRelease, {-1, 5});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.Dragging());

    Send(b, QEvent::MouseButtonPress, {5, 5});
    Send(b, QEvent::MouseButtonRelease, {22, 21});
    EXPECT_EQ(clicks, 1);
    // A right press neither sinks nor clicks.
    Send(b, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton);
    EXPECT_EQ(b.State(), bsUp);
    Send(b, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
}

TEST(LightButton, OwnersHandlersSeeEveryPressAndRelease) {
    TLightButton b;
    b.resize(23, 22);
    std::vector<std::string> calls;
    b.OnMouseDown = [&calls](TLightButton&, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        calls.push_back("down");
    };
    b.OnMouseUp = [&calls](TLightButton& self, Qt::MouseButton, Qt::KeyboardModifiers, QPoint p) {
        calls.push_back("up " + std::to_string(p.x()) + (self.Dragging() ? " dragging" : ""));
    };
    Send(b, QEvent::MouseButtonPress, {5, 5});
    Send(b, QEvent::MouseButtonRelease, {-50, 300});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up -50 dragging"}));
}

TEST(LightButton, DownKeepsTheButtonSunken) {
    TLightButton b;
    int clicks = 0;
    QObject::connect(&b, &QAbstractButton::clicked, [&clicks] { ++clicks; });
    b.SetDown(true);
    EXPECT_EQ(b.State(), bsExclusive);
    EXPECT_TRUE(b.Pressed());
    Send(b, QEvent::MouseButtonPress, {5, 5});
    EXPECT_EQ(b.State(), bsExclusive);
    Send(b, QEvent::MouseMove, {60, 5});
    EXPECT_EQ(b.State(), bsExclusive);
    Send(b, QEvent::MouseMove, {5, 5});
    Send(b, QEvent::MouseButtonRelease, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.State(), bsExclusive);
    b.SetDown(false);
    EXPECT_EQ(b.State(), bsUp);
    EXPECT_FALSE(b.Pressed());
    b.setEnabled(false);
    b.grab();
    EXPECT_EQ(b.State(), bsDisabled);
    b.setEnabled(true);
    b.grab();
    EXPECT_EQ(b.State(), bsUp);
}

TEST(LightButton, PropertiesKeepTheirRanges) {
    TLightButton b;
    EXPECT_EQ(b.size(), QSize(23, 22));
    EXPECT_EQ(b.LightenedColor(), QColor(255, 255, 255));
    EXPECT_EQ(b.MaxRangeToLighten(), 100);
    EXPECT_EQ(b.Spacing(), 4);
    EXPECT_EQ(b.Margin(), -1);
    EXPECT_EQ(b.Layout(), blGlyphLeft);
    EXPECT_EQ(b.NumGlyphs(), 1);
    EXPECT_EQ(b.Color(), b.palette().color(QPalette::Button));
    b.SetNumGlyphs(7);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetNumGlyphs(0);
    EXPECT_EQ(b.NumGlyphs(), 4);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), -1);
    b.SetMargin(3);
    b.SetMargin(-5);
    EXPECT_EQ(b.Margin(), 3);
    b.SetMargin(-1);
    EXPECT_EQ(b.Margin(), -1);
}

TEST(LightButton, GlyphStatesComeFromTheStripOrAreDerived) {
    // Two images: up red, disabled green; olive is transparent.
    QImage strip(20, 10, QImage::Format_RGB32);
    strip.fill(QColor(128, 128, 0));
    QPainter painter(&strip);
    painter.fillRect(2, 2, 6, 6, Qt::red);
    painter.fillRect(12, 2, 6, 6, Qt::green);
    painter.end();
    TLightButton b;
    b.SetGlyph(strip);
    EXPECT_EQ(b.StateImage(bsUp).width(), 20);
    b.SetNumGlyphs(2);
    const QImage up = b.StateImage(bsUp).toImage();
    EXPECT_EQ(up.size(), QSize(10, 10));
    EXPECT_EQ(up.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(up.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(b.StateImage(bsDisabled).toImage().pixelColor(4, 4), QColor(Qt::green));
    // Fewer than three images: down and exclusive show the up image.
    EXPECT_EQ(b.StateImage(bsDown).toImage(), up);
    EXPECT_EQ(b.StateImage(bsExclusive).toImage(), up);
    // One image: the disabled one is derived, greyed.
    b.SetNumGlyphs(1);
    b.SetGlyph(strip.copy(0, 0, 10, 10));
    const QColor disabled = b.StateImage(bsDisabled).toImage().pixelColor(4, 4);
    EXPECT_NE(disabled, QColor(Qt::red));
    EXPECT_LT(std::abs(disabled.red() - disabled.green()), 40);
}

TEST(LightButton, GlyphAndCaptionAreLaidOutAsASpeedButtonLaysThemOut) {
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        QPoint glyph;
        QPoint text;
    };
    // Client 80 x 30 at (1, 1), glyph 16 x 16, caption 30 x 12.
    const Case cases[] = {
        {blGlyphLeft, -1, 4, {16, 8}, {36, 10}},   // centred: (80 - 50 + 1) / 2 = 15
        {blGlyphLeft, -1, -1, {12, 8}, {39, 10}},  // spread: (80 - 46) / 3 = 11
        {blGlyphLeft, 5, -1, {6, 8}, {36, 10}},    // spacing (80 - 21 - 30) / 2 = 14
        {blGlyphRight, 2, 4, {63, 8}, {29, 10}},
        {blGlyphTop, -1, 0, {33, 2}, {26, 18}},    // (30 - 28 + 1) / 2 = 1
        {blGlyphBottom, 0, 2, {33, 15}, {26, 1}},
    };
    for (const Case& c : cases) {
        const TButtonLayoutPlaces p =
            CalcButtonLayout(QRect(1, 1, 80, 30), QSize(16, 16), QSize(30, 12), c.layout, c.margin, c.spacing);
        EXPECT_EQ(p.glyphpos, c.glyph) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(p.textbounds.topLeft(), c.text) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(p.textbounds.size(), QSize(30, 12));
    }
    // Without a caption the glyph is centred whatever the spacing.
    EXPECT_EQ(CalcButtonLayout(QRect(0, 0, 21, 20), QSize(16, 16), QSize(), blGlyphLeft, -1, 4).glyphpos,
              QPoint(3, 2));
}

TEST(LightButton, MixColorsRoundsHalvesToEvenAndClamps) {
    EXPECT_EQ(MixColors(QColor(0, 0, 0), QColor(255, 255, 255), 0.5), QColor(128, 128, 128));
    EXPECT_EQ(MixColors(QColor(1, 0, 0), QColor(2, 0, 0), 0.5), QColor(2, 0, 0));    // 1.5 -> 2
    EXPECT_EQ(MixColors(QColor(2, 0, 0), QColor(3, 0, 0), 0.5), QColor(2, 0, 0));    // 2.5 -> 2
    EXPECT_EQ(MixColors(QColor(10, 20, 30), QColor(200, 100, 0), 2.0), QColor(255, 180, 0));
}

}  // namespace
}  // namespace qm::test
