#pragma once
// The program's vector picture in place of a Windows metafile: drawing commands recorded
// in a frame of FrameWidth x FrameHeight units (a QPicture), shown at the declared size
// Width x Height into which the frame is stretched. Files and the clipboard carry it as
// SVG (image/svg+xml): raster images stay images, lines, ellipses and texts stay
// vectors.
#include <filesystem>
#include <string>

#include <QPicture>

class QPainter;
class QRectF;

namespace qm {

class TMetafile {
public:
    // An empty picture whose frame and declared size are both width x height.
    TMetafile(int width, int height);

    // The recording: paint on it with a QPainter in frame units (y downward).
    QPicture& Picture() { return picture_; }
    const QPicture& Picture() const { return picture_; }

    int FrameWidth() const { return framewidth_; }
    int FrameHeight() const { return frameheight_; }
    // The declared size; changing it stretches the frame into the new size.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetSize(int width, int height);

    // Replays the picture with its frame stretched into target.
    void Play(QPainter& painter, const QRectF& target) const;

    // The SVG document: width and height in pixels of the declared size, the frame as
    // the view box, stretched (no aspect kept) when the two differ.
    std::string SvgBytes() const;
    // Writes the SVG document whole (temporary file and rename); false with a reason.
    bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr) const;
    // Puts the SVG document on the clipboard as image/svg+xml.
    void CopyToClipboard() const;

private:
    QPicture picture_;
    int framewidth_;
    int frameheight_;
    int width_;
    int height_;
};

// The MIME type of SVG documents.
inline constexpr const char* SvgMimeType = "image/svg+xml";

}  // namespace qm
