#include "foundation/ui/Lightbutton_u.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace qm {

namespace {

int MixChannel(int a, int b, double k) {
    const double v = std::nearbyint((1 - k) * a + k * b);
    return static_cast<int>(std::clamp(v, 0.0, 255.0));
}

// The light buttons among the parent's children (the button itself too).
template <class F>
void ForEachSibling(const QWidget& button, F&& f) {
    const QObject* parent = button.parent();
    if (!parent) return;
    for (QObject* child : parent->children())
        if (auto* b = qobject_cast<TLightButton*>(child)) f(*b);
}

}  // namespace

TButtonLayoutPlaces CalcButtonLayout(const QRect& client, QSize glyph, QSize text, TButtonLayout layout, int margin,
                                     int spacing) {
    // A missing glyph or caption has no size.
    glyph = glyph.expandedTo(QSize(0, 0));
    text = text.expandedTo(QSize(0, 0));
    const QPoint size(client.width(), client.height());
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint glyphpos, textpos;
    if (horizontal) {
        glyphpos.setY((size.y() - glyph.height() + 1) / 2);
        textpos.setY((size.y() - text.height() + 1) / 2);
    } else {
        glyphpos.setX((size.x() - glyph.width() + 1) / 2);
        textpos.setX((size.x() - text.width() + 1) / 2);
    }
    // Without a caption or without a glyph the spacing means nothing.
    if (text.width() == 0 || glyph.width() == 0) spacing = 0;
    if (margin == -1) {
        if (spacing < 0) {
            const int total = horizontal ? glyph.width() + text.width() : glyph.height() + text.height();
            margin = ((horizontal ? size.x() : size.y()) - total) / 3;
            spacing = margin;
        } else {
            const int total =
                horizontal ? glyph.width() + spacing + text.width() : glyph.height() + spacing + text.height();
            margin = ((horizontal ? size.x() : size.y()) - total + 1) / 2;
        }
    } else if (spacing < 0) {
        const int rest = horizontal ? size.x() - (margin + glyph.width()) : size.y() - (margin + glyph.height());
        spacing = (rest - (horizontal ? text.width() : text.height())) / 2;
    }
    switch (layout) {
        case blGlyphLeft:
            glyphpos.setX(margin);
            textpos.setX(glyphpos.x() + glyph.width() + spacing);
            break;
        case blGlyphRight:
            glyphpos.setX(size.x() - margin - glyph.width());
            textpos.setX(glyphpos.x() - spacing - text.width());
            break;
        case blGlyphTop:
            glyphpos.setY(margin);
            textpos.setY(glyphpos.y() + glyph.height() + spacing);
            break;
        case blGlyphBottom:
            glyphpos.setY(size.y() - margin - glyph.height());
            textpos.setY(glyphpos.y() - spacing - text.height());
            break;
    }
    return {glyphpos + client.topLeft(), QRect(textpos + client.topLeft(), text)};
}

QColor MixColors(const QColor& a, const QColor& b, double k) {
    return QColor(MixChannel(a.red(), b.red(), k), MixChannel(a.green(), b.green(), k),
                  MixChannel(a.blue(), b.blue(), k), a.alpha());
}

// ---------------------------------------------------------------------------------
// Creation

TLightButton::TLightButton(QWidget* parent) : QAbstractButton(parent) {
    resize(23, 22);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
}

TLightButton::~TLightButton() {
    // The others must not stay lit by a button that is gone.
    if (FMouseInControl) {
        FMouseInControl = false;
        ForEachSibling(*this, [this](TLightButton& b) {
            if (&b != this) b.ButtonLightened(this, false);
        });
    }
}

// ---------------------------------------------------------------------------------
// Properties

void TLightButton::SetDown(bool value) {
    if (value == FDown) return;
    FDown = value;
    if (value) {
        const bool wasup = FState == bsUp;
        FState = bsExclusive;
        if (wasup) update();
    } else {
        FState = bsUp;
        repaint();
    }
}

void TLightButton::SetGlyph(const QImage& glyph) {
    FGlyph = glyph;
    BuildStateImages();
    update();
}

void TLightButton::SetNumGlyphs(int value) {
    value = std::min(value, 4);
    if (value < 1 || value == FNumGlyphs) return;
    FNumGlyphs = value;
    BuildStateImages();
    update();
}

void TLightButton::SetTransparentColor(const QColor& color) {
    FTransparentColor = color;
    BuildStateImages();
    update();
}

void TLightButton::SetLayout(TButtonLayout value) {
    if (value == FLayout) return;
    FLayout = value;
    update();
}

void TLightButton::SetSpacing(int value) {
    if (value == FSpacing) return;
    FSpacing = value;
    update();
}

void TLightButton::SetMargin(int value) {
    if (value == FMargin || value < -1) return;
    FMargin = value;
    update();
}

void TLightButton::SetMaxRangeToLighten(int value) {
    if (value == fmaxrangetolighten) return;
    fmaxrangetolighten = value;
    update();
}

QColor TLightButton::Color() const { return FColor.isValid() ? FColor : palette().color(QPalette::Button); }

void TLightButton::SetColor(const QColor& color) {
    FColor = color;
    update();
}

void TLightButton::SetLightenedColor(const QColor& color) {
    if (color == FLightenedColor) return;
    FLightenedColor = color;
    if (FMouseInControl) QuickPaint();
}

void TLightButton::SetCustomLighting(double lightingkoef) {
    FCustomLighting = true;
    FCustomLightingKoef = lightingkoef;
    update();
}

void TLightButton::DisableCustomLighting() {
    FCustomLighting = false;
    update();
}

void TLightButton::Click() { emit clicked(FDown); }

QSize TLightButton::sizeHint() const {
    // The glyph and the caption side by side (or one above the other) inside the frame.
    const QPixmap up = StateImage(bsUp);
    const QSize caption = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const int gap = up.isNull() || caption.isEmpty() ? 0 : std::max(FSpacing, 4);
    const QSize inner =
        horizontal ? QSize(up.width() + gap + caption.width(), std::max(up.height(), caption.height()))
                   : QSize(std::max(up.width(), caption.width()), up.height() + gap + caption.height());
    return inner.grownBy(QMargins(4, 4, 4, 4)).expandedTo(QSize(23, 22));
}

// ---------------------------------------------------------------------------------
// Lighting

void TLightButton::ButtonLightened(TLightButton* sender, bool entered) {
    if (entered)
        FButtonWithMouse = sender;
    else if (FButtonWithMouse == sender)
        FButtonWithMouse = nullptr;
    QuickPaint();
}

void TLightButton::SetMouseInControl(bool value) {
    if (value == FMouseInControl) return;
    FMouseInControl = value;
    ForEachSibling(*this, [this, value](TLightButton& b) { b.ButtonLightened(this, value); });
}

QColor TLightButton::WatchCurColor() const {
    const QColor color = Color();
    if (FMouseInControl || FButtonWithMouse == this) return FLightenedColor;
    if (FCustomLighting) return MixColors(color, FLightenedColor, FCustomLightingKoef);
    const TLightButton* h = FButtonWithMouse.data();
    if (h == nullptr) return color;
    const int dx = x() + (width() - h->width()) / 2 - h->x();
    const int dy = y() + (height() - h->height()) / 2 - h->y();
    if (fmaxrangetolighten <= 0) return color;
    const double d = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    const double k = std::max(0.0, 1 - d / fmaxrangetolighten);
    return MixColors(color, FLightenedColor, k);
}

void TLightButton::QuickPaint() {
    if (WatchCurColor() == fLastColor) return;
    update();
}

// ---------------------------------------------------------------------------------
// Glyph

void TLightButton::BuildStateImages() {
    FStateImages = {};
    if (FGlyph.isNull()) return;
    const int w = FGlyph.width() / FNumGlyphs;
    if (w <= 0) return;
    for (int i = 0; i < FNumGlyphs; ++i) {
        QImage part = FGlyph.copy(i * w, 0, w, FGlyph.height());
        QPixmap pixmap = QPixmap::fromImage(part);
        if (!part.hasAlphaChannel()) {
            const QColor t = FTransparentColor;
            pixmap.setMask(QBitmap::fromImage(part.createMaskFromColor(t.rgb(), Qt::MaskInColor)));
        }
        FStateImages[static_cast<std::size_t>(i)] = pixmap;
    }
}

QPixmap TLightButton::StateImage(TButtonState state) const {
    const auto index = static_cast<std::size_t>(state);
    if (static_cast<int>(index) < FNumGlyphs && !FStateImages[index].isNull()) return FStateImages[index];
    const QPixmap& up = FStateImages[0];
    switch (state) {
        case bsDisabled: {
            if (up.isNull()) return {};
            QStyleOption option;
            option.initFrom(this);
            return style()->generatedIconPixmap(QIcon::Disabled, up, &option);
        }
        case bsExclusive: return StateImage(bsDown);
        default: return up;
    }
}

// ---------------------------------------------------------------------------------
// Painting

void TLightButton::WatchEnabledState() {
    if (!isEnabled()) {
        FState = bsDisabled;
        FDragging = false;
    } else if (FState == bsDisabled) {
        FState = FDown ? bsExclusive : bsUp;
    }
}

void TLightButton::paintEvent(QPaintEvent*) {
    const QColor face = WatchCurColor();
    fLastColor = face;
    WatchEnabledState();
    const bool sunken = FState == bsDown || FState == bsExclusive;
    QPainter painter(this);
    const QRect r = rect();
    const QColor light = sunken ? Qt::black : Qt::white;
    const QColor dark = sunken ? Qt::white : Qt::black;
    painter.fillRect(r.adjusted(1, 1, -1, -1), face);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());

    QRect client = r.adjusted(1, 1, -1, -1);
    if (sunken) client.translate(1, 1);
    const QPixmap glyph = StateImage(FState);
    const QString caption = text();
    const QSize textsize = caption.isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, caption);
    const QSize glyphsize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    const TButtonLayoutPlaces places = CalcButtonLayout(client, glyphsize, textsize, FLayout, FMargin, FSpacing);
    if (!glyph.isNull()) painter.drawPixmap(places.glyphpos, glyph);
    if (!caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(places.textbounds, Qt::AlignCenter | Qt::TextShowMnemonic, caption);
    }
}

// ---------------------------------------------------------------------------------
// Mouse and state changes

bool TLightButton::Inside(QPoint pos) const {
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

bool TLightButton::hitButton(const QPoint& pos) const { return Inside(pos); }

void TLightButton::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) OnMouseDown(*this, event->button(), event->modifiers(), event->position().toPoint());
    if (event->button() == Qt::LeftButton && isEnabled()) {
        if (!FDown) {
            FState = bsDown;
            repaint();
        }
        FDragging = true;
    }
    event->accept();
}

void TLightButton::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(*this, Qt::NoButton, event->modifiers(), pos);
    if (FDragging) {
        const TButtonState state = FDown ? bsExclusive : Inside(pos) ? bsDown : bsUp;
        if (state != FState) {
            FState = state;
            repaint();
        }
    } else if (!FMouseInControl) {
        UpdateTracking();
    }
    event->accept();
}

void TLightButton::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(*this, event->button(), event->modifiers(), pos);
    if (FDragging && event->button() == Qt::LeftButton) {
        FDragging = false;
        const bool click = Inside(pos);
        FState = FDown ? bsExclusive : bsUp;
        if (click) {
            if (FState != bsExclusive) repaint();
            Click();
        } else {
            repaint();
        }
        UpdateTracking();
    }
    event->accept();
}

void TLightButton::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && FDown && OnDblClick) OnDblClick(*this);
}

void TLightButton::MouseEnter() {
    SetMouseInControl(true);
    QuickPaint();
}

void TLightButton::MouseLeave() {
    if (FMouseInControl && !FDragging) {
        SetMouseInControl(false);
        QuickPaint();
    }
}

void TLightButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    MouseEnter();
}

void TLightButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    MouseLeave();
}

void TLightButton::UpdateTracking() {
    if (!isEnabled()) return;
    const bool over = isVisible() && rect().contains(mapFromGlobal(QCursor::pos())) &&
                      QApplication::widgetAt(QCursor::pos()) == this;
    if (over)
        MouseEnter();
    else if (FMouseInControl) {
        // A leave after a drag that ended outside.
        SetMouseInControl(false);
        QuickPaint();
    }
}

void TLightButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    switch (event->type()) {
        case QEvent::EnabledChange:
            WatchEnabledState();
            UpdateTracking();
            update();
            break;
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            // The system colours changed: the derived disabled image follows.
            BuildStateImages();
            update();
            break;
        case QEvent::FontChange: update(); break;
        default: break;
    }
}

}  // namespace qm
