// Pictures of the chart: PNG and SVG, in files and on the clipboard.
#include <QBuffer>
#include <QPainter>

#include <algorithm>

#include "platform/chart.h"
#include "platform/metafile.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

std::string PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

}  // namespace

QImage TChart::ToImage(int width, int height) {
    // A QImage without width or height is null and cannot be painted on, hence at least one pixel
    // each way.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(ToQColor(Color));
    QPainter p(&image);
    // Draw lays the chart out for the picture's size, so pixel conversions and hit tests refer to
    // the picture until the next layout.
    Draw(p, QRectF(0, 0, image.width(), image.height()));
    return image;
}

std::string TChart::ToSvg(int width, int height) {
    TMetafile picture(std::max(width, 1), std::max(height, 1));
    {
        // The block ends the painter, and with it the recording, before SvgBytes reads the
        // picture.
        QPainter p(&picture.Picture());
        Draw(p, QRectF(0, 0, picture.FrameWidth(), picture.FrameHeight()));
    }
    return picture.SvgBytes();
}

bool TChart::SaveToFile(const std::filesystem::path& path, int width, int height, std::string* error) {
    std::string ext = path.extension().string();
    // Lower case makes ".SVG" count as SVG; tolower needs the unsigned value, as a negative char
    // is undefined there.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string bytes = ext == ".svg" ? ToSvg(width, height) : PngBytes(ToImage(width, height));
    return WriteFileAtomically(path, bytes, error);
}

void TChart::CopyToClipboard(int width, int height) {
    Ui().SetClipboardData({{SvgMimeType, ToSvg(width, height)}, {"image/png", PngBytes(ToImage(width, height))}});
}

}  // namespace qm
