// The pictures of the result tree's node kinds, drawn at 16 x 16 pixels.
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

#include "resulttree/ResultTreePlan.h"
#include "resulttree/ui/withresultdata_u.h"

namespace qm {

namespace {

constexpr int Size = 16;

// A sheet with lines of text: the store and the jobs.
void DrawJob(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 90), 1));
    p.setBrush(QColor(250, 250, 235));
    p.drawRect(3, 1, 10, 14);
    p.setPen(QPen(QColor(70, 90, 160), 1));
    for (int y = 4; y <= 12; y += 3) p.drawLine(5, y, 11, y);
}

// A small ball: one step.
void DrawStep(QPainter& p) {
    p.setPen(QPen(QColor(40, 90, 40), 1));
    p.setBrush(QColor(110, 200, 110));
    p.drawEllipse(QPointF(8, 8), 4, 4);
}

// Two balls and a bond: a geometry.
void DrawGeometry(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.drawLine(5, 11, 11, 5);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(200, 60, 50));
    p.drawEllipse(QPointF(4.5, 11.5), 3, 3);
    p.setBrush(QColor(80, 120, 220));
    p.drawEllipse(QPointF(11.5, 4.5), 3, 3);
}

// A wave: a vibrational mode.
void DrawFreq(QPainter& p) {
    QPainterPath path;
    path.moveTo(1, 8);
    for (int x = 1; x <= 15; ++x) path.lineTo(x, 8 - 5 * std::sin((x - 1) * 3.14159265358979 / 4.5));
    p.setPen(QPen(QColor(170, 40, 140), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// A row of steps: a scan step.
void DrawScan(QPainter& p) {
    p.setPen(QPen(QColor(40, 90, 40), 1));
    p.setBrush(QColor(110, 200, 110));
    for (int i = 0; i < 3; ++i) p.drawEllipse(QPointF(3.5 + 4.5 * i, 12.5 - 4.5 * i), 2.5, 2.5);
}

QIcon MakeImage(int index) {
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
        case NodeImageJob:
            DrawJob(p);
            break;
        case NodeImageStep:
            DrawStep(p);
            break;
        case NodeImageGeometry:
            DrawGeometry(p);
            break;
        case NodeImageFreq:
            DrawFreq(p);
            break;
        case NodeImageScan:
            DrawScan(p);
            break;
        default:
            break;
    }
    p.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon NodeImage(int index) {
    static const std::array<QIcon, NodeImagesCount> images = [] {
        std::array<QIcon, NodeImagesCount> res;
        for (int i = 0; i < NodeImagesCount; ++i) res[static_cast<std::size_t>(i)] = MakeImage(i);
        return res;
    }();
    if (index < 0 || index >= NodeImagesCount) return {};
    return images[static_cast<std::size_t>(index)];
}

}  // namespace qm
