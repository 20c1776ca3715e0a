#pragma once
// GIF files of pictures and animations: TGifSaver collects bitmaps as frames and writes
// them as one GIF file, animated when there is more than one frame, or puts them on the
// clipboard. The single-picture GIF export, the animation export and the animated GIF on
// the clipboard use it.
//
// Each frame is reduced to its own palette of at most 256 colours when it is added and
// held as an 8-bit indexed picture (one byte per pixel), so that long animations of
// large pictures fit in memory. The file shows the frames in the order they were added,
// each for frameintervalms div 10 hundredths of a second, and loops forever.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gif_image.h"

class QDateTime;
class QImage;

namespace qm {

class TBitmap;

// How an animation goes to the clipboard: the GIF bytes themselves (image/gif), or a
// GIF file in the cache folder offered as a file (text/uri-list).
enum class TGifClipboardMode { gcmData, gcmFile };

class TGifSaver {
public:
    std::int32_t ImagesCount() const { return FImagesCount; }
    // The room for frames; adding beyond it grows it to 5 x capacity + 500.
    std::int32_t ImagesCapacity() const { return static_cast<std::int32_t>(FImages.size()); }
    // Callers that know the number of frames set the room first; a capacity below the
    // count drops the frames beyond it.
    void SetImagesCapacity(std::int32_t newcapacity);

    // Appends the picture as the new last frame (the bitmap stays the caller's).
    void AddBitmap(const TBitmap& bitmap);
    void AddImage(const QImage& image);
    // Frame i (0 .. ImagesCount - 1).
    const TIndexedImage& Image(std::int32_t i) const { return FImages[static_cast<std::size_t>(i)]; }
    // Releases every frame; count and capacity 0.
    void Clear();

    // Writes all frames, in order, as one GIF file with the delay frameintervalms div 10;
    // the room is first trimmed to the count, and the frames stay held. False when there
    // is no frame or the file cannot be written (the reason is shown; no partial file is
    // left and an existing file stays).
    bool SaveMultyGifFileFromBitmaps(const std::string& filename, std::int32_t frameintervalms);
    // The GIF file's bytes; false when there is no frame or the encoding fails.
    bool SaveToBytes(std::int32_t frameintervalms, std::string& bytes, std::string* error = nullptr);

    // The animation on the clipboard: nothing without frames; gcmData puts the GIF bytes
    // as image/gif; gcmFile writes them to a new file of the cache folder (see
    // NewGifDropFile; older drops are removed) and puts the file's URL as text/uri-list.
    // A file that cannot be written raises qm::Exception with the reason.
    void hfCopyToClipboard(std::int32_t frameintervalms, TGifClipboardMode mode);

private:
    std::vector<TIndexedImage> FImages;
    std::int32_t FImagesCount = 0;
};

// The file of an animation put on the clipboard at the local time now: folder /
// "animation_b810_" + now as "yyyyMMdd_hhmmss" + ".gif", or, when that file exists (a
// second copy within the same second), the same name with "_2", "_3", ... before ".gif".
std::filesystem::path NewGifDropFile(const std::filesystem::path& folder, const QDateTime& now);
// Removes the animation files of earlier copies (the names NewGifDropFile gives) from the
// folder once they are older than an hour; other files stay.
void RemoveOldGifDrops(const std::filesystem::path& folder, const QDateTime& now);

}  // namespace qm
