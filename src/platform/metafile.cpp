// Vector pictures and their SVG form.
#include "platform/metafile.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>

#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

TMetafile::TMetafile(int width, int height)
    : framewidth_(std::max(width, 0)),
      frameheight_(std::max(height, 0)),
      width_(framewidth_),
      height_(frameheight_) {
    picture_.setBoundingRect(QRect(0, 0, framewidth_, frameheight_));
}

void TMetafile::SetSize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
}

void TMetafile::Play(QPainter& painter, const QRectF& target) const {
    if (framewidth_ <= 0 || frameheight_ <= 0) return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / framewidth_, target.height() / frameheight_);
    painter.setClipRect(QRect(0, 0, framewidth_, frameheight_));
    painter.drawPicture(0, 0, picture_);
    painter.restore();
}

std::string TMetafile::SvgBytes() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(QSize(std::max(width_, 1), std::max(height_, 1)));
        generator.setViewBox(QRect(0, 0, std::max(framewidth_, 1), std::max(frameheight_, 1)));
        generator.setResolution(96);
        generator.setTitle(QStringLiteral("Quillomar picture"));
        QPainter painter(&generator);
        painter.setClipRect(QRect(0, 0, framewidth_, frameheight_));
        painter.drawPicture(0, 0, picture_);
    }
    QString svg = QString::fromUtf8(buffer.data());
    // The generator states the size in millimetres; the picture's size is in pixels,
    // and the frame is stretched into it as a metafile is.
    static const QRegularExpression size(QStringLiteral(R"(<svg([^>]*?) width="[^"]*" height="[^"]*")"));
    svg.replace(size, QStringLiteral(R"(<svg\1 width="%1" height="%2" preserveAspectRatio="none")")
                          .arg(width_)
                          .arg(height_));
    return svg.toStdString();
}

bool TMetafile::SaveToFile(const std::filesystem::path& path, std::string* error) const {
    return WriteFileAtomically(path, SvgBytes(), error);
}

void TMetafile::CopyToClipboard() const { Ui().SetClipboardData({{SvgMimeType, SvgBytes()}}); }

}  // namespace qm
