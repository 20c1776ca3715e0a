#pragma once
// GIF pictures and animations: a picture reduced to at most 256 colours (our own
// median-cut quantiser) and the GIF89a file of a series of such pictures (giflib).
//
// Every frame keeps its own palette (a local colour table), is shown for the same delay
// in hundredths of a second and is drawn whole at the top-left corner of the screen,
// which is as large as the largest frame; the file asks viewers to loop forever.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

class QImage;

namespace qm {

// A picture of at most 256 colours: one palette index per pixel.
struct TIndexedImage {
    int width = 0;
    int height = 0;
    // The colours as 0x00RRGGBB, 1 to 256 of them (none for an empty picture).
    std::vector<std::uint32_t> palette;
    // width x height indexes into the palette, rows from the top.
    std::vector<std::uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    // The colour of pixel (x, row) as 0x00RRGGBB.
    std::uint32_t Color(int x, int row) const {
        return palette[pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + x]];
    }
};

// The picture with at most 256 colours. A picture of 256 colours or fewer keeps them
// exactly (palette in order of first appearance, rows from the top); a picture of more
// is reduced by median cut over a histogram of 5 bits per channel: the colour space is
// split into 256 boxes, each split at the pixel median of the box's longest side, and
// every pixel takes the mean colour of the pixels of its box. Alpha is ignored; an empty
// image gives an empty picture.
TIndexedImage QuantizeImage(const QImage& image);

// Receives the bytes of a GIF file piece by piece; false stops the encoding.
using TGifSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

// Writes the GIF89a file of the frames (at least one, none empty): the loop-forever
// application block, then per frame a graphic control block with delaycs (hundredths of
// a second, cut to 0..65535) and the frame with its local palette. False with a reason
// in *error when there is nothing to write, the encoder fails or the sink stops.
bool EncodeGif(std::span<const TIndexedImage> frames, int delaycs, const TGifSink& sink,
               std::string* error = nullptr);
// The same into a byte string.
bool EncodeGifToBytes(std::span<const TIndexedImage> frames, int delaycs, std::string& bytes,
                      std::string* error = nullptr);
// The same into a file, written whole or not at all (a temporary file renamed into
// place; on failure the old file stays and no partial file is left).
bool WriteGifFile(const std::filesystem::path& path, std::span<const TIndexedImage> frames, int delaycs,
                  std::string* error = nullptr);

}  // namespace qm
