#pragma once
// A compressed JPEG picture held in memory (libjpeg), as the picture exports, the
// animation frames and the conversion mode hand it on: made from an image, written to
// a file whole (temporary file and rename), or put somewhere else as bytes.
#include <filesystem>
#include <string>

class QImage;

namespace qm {

class TJPEGImage {
public:
    // The quality every picture of the program is compressed with.
    static constexpr int DefaultCompressionQuality = 90;

    // 1 (smallest file) .. 100 (best picture); values outside are clamped.
    int CompressionQuality = DefaultCompressionQuality;

    // Compresses the image (any format; its alpha is dropped) as baseline JPEG with
    // three colour components. An empty image, or an encoder failure, gives false with a
    // reason in *error and leaves the picture empty.
    bool Assign(const QImage& image, std::string* error = nullptr);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return bytes_.empty(); }
    // The JPEG file's bytes.
    const std::string& Bytes() const { return bytes_; }

    // Writes the bytes as a whole file; false with a reason in *error when it cannot be
    // written or the picture is empty.
    bool SaveToFile(const std::filesystem::path& filename, std::string* error = nullptr) const;

private:
    std::string bytes_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace qm
