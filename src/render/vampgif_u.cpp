// Frames collected as GIF pictures; GIF files and the clipboard.
#include "render/vampgif_u.h"

#include <QDateTime>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>

#include <system_error>

#include "foundation/qm_exception.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"

namespace qm {

namespace {

// RemoveOldGifDrops repeats this prefix and the digit layout of the time format in its pattern;
// change them together, or earlier files are no longer recognised.
constexpr const char* kDropPrefix = "animation_b810_";
constexpr const char* kDropTimeFormat = "yyyyMMdd_hhmmss";
constexpr int kDropLifeSeconds = 3600;

// GIF delays are hundredths of a second.
int DelayOf(std::int32_t frameintervalms) { return frameintervalms / 10; }

}  // namespace

// The vector's size serves as the capacity, so slots from FImagesCount on hold no frame. A
// negative capacity counts as 0, and the count is cut along with the room so that it never exceeds
// the slots.
void TGifSaver::SetImagesCapacity(std::int32_t newcapacity) {
    const std::size_t n = static_cast<std::size_t>(std::max(newcapacity, 0));
    FImages.resize(n);
    FImages.shrink_to_fit();
    FImagesCount = std::min(FImagesCount, static_cast<std::int32_t>(n));
}

void TGifSaver::AddImage(const QImage& image) {
    // The count goes up first and the room follows it: 0, 500, 3000, 15500.
    ++FImagesCount;
    while (ImagesCapacity() < FImagesCount) SetImagesCapacity(5 * ImagesCapacity() + 500);
    FImages[static_cast<std::size_t>(FImagesCount - 1)] = QuantizeImage(image);
}

void TGifSaver::AddBitmap(const TBitmap& bitmap) { AddImage(bitmap.AsConstImage()); }

void TGifSaver::Clear() {
    FImages.clear();
    FImages.shrink_to_fit();
    FImagesCount = 0;
}

bool TGifSaver::SaveToBytes(std::int32_t frameintervalms, std::string& bytes, std::string* error) {
    // The writer sees exactly the collected frames.
    if (ImagesCapacity() > FImagesCount) SetImagesCapacity(FImagesCount);
    return EncodeGifToBytes(FImages, DelayOf(frameintervalms), bytes, error);
}

bool TGifSaver::SaveMultyGifFileFromBitmaps(const std::string& filename, std::int32_t frameintervalms) {
    // WriteGifFile gets the whole vector, so unused slots would be passed on as frames.
    if (ImagesCapacity() > FImagesCount) SetImagesCapacity(FImagesCount);
    std::string error;
    if (WriteGifFile(filename, FImages, DelayOf(frameintervalms), &error)) return true;
    Ui().ShowError(error);
    return false;
}

void TGifSaver::hfCopyToClipboard(std::int32_t frameintervalms, TGifClipboardMode mode) {
    if (FImagesCount == 0) return;
    std::string bytes;
    // Encoding comes first, so a failure leaves both the clipboard and the cache folder untouched.
    if (!SaveToBytes(frameintervalms, bytes) || bytes.empty()) return;
    switch (mode) {
        case TGifClipboardMode::gcmData:
            Ui().SetClipboardData({{"image/gif", bytes}});
            break;
        case TGifClipboardMode::gcmFile: {
            const std::filesystem::path folder = CacheFolder();
            const QDateTime now = QDateTime::currentDateTime();
            // The new file is complete before its URL goes on the clipboard; a failed write throws
            // while the earlier clipboard content is still there.
            RemoveOldGifDrops(folder, now);
            const std::filesystem::path file = NewGifDropFile(folder, now);
            std::string error;
            if (!WriteFileAtomically(file, bytes, &error)) throw Exception(error);
            // Encoding turns characters such as blanks into percent codes, as a URI list needs;
            // its lines end with CR LF.
            const QByteArray url = QUrl::fromLocalFile(QString::fromStdString(file.string())).toEncoded();
            Ui().SetClipboardData({{"text/uri-list", url.toStdString() + "\r\n"}});
            break;
        }
    }
}

std::filesystem::path NewGifDropFile(const std::filesystem::path& folder, const QDateTime& now) {
    const std::string stem = kDropPrefix + now.toString(kDropTimeFormat).toStdString();
    std::filesystem::path file = folder / (stem + ".gif");
    std::error_code ec;
    // With ec, exists returns false on an error instead of throwing, so a failed check ends the
    // search with the current name.
    for (int n = 2; std::filesystem::exists(file, ec); ++n) file = folder / (stem + "_" + std::to_string(n) + ".gif");
    return file;
}

void RemoveOldGifDrops(const std::filesystem::path& folder, const QDateTime& now) {
    static const QRegularExpression name(QStringLiteral(R"(^animation_b810_(\d{8}_\d{6})(_\d+)?\.gif$)"));
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    if (ec) return;
    for (const auto& entry : it) {
        const QRegularExpressionMatch m = name.match(QString::fromStdString(entry.path().filename().string()));
        if (!m.hasMatch()) continue;
        // The age comes from the name, not from the file's own time. Digits that form no real date
        // are skipped, a file exactly 3600 seconds old stays, and one that cannot be removed is
        // left without an error.
        const QDateTime made = QDateTime::fromString(m.captured(1), kDropTimeFormat);
        if (made.isValid() && made.secsTo(now) > kDropLifeSeconds) std::filesystem::remove(entry.path(), ec);
    }
}

}  // namespace qm
