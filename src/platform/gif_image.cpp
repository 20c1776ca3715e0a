// GIF pictures: the median-cut quantiser and the giflib encoder.
#include "platform/gif_image.h"

#include <gif_lib.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/program_files.h"

namespace qm {

namespace {

// ---------------------------------------------------------------------------------
// Exact palettes

// Indexes the colours of a picture of at most 256 of them; false as soon as a 257th
// colour appears.
class TExactPalette {
public:
    // The index of colour c (0x00RRGGBB), adding it when new; -1 when full.
    int IndexOf(std::uint32_t c) {
        // Open addressing with linear probing: a collision moves on to the next slot. At most 256
        // of the 1024 slots are ever used, so the probe is sure to meet a free one and end.
        std::size_t slot = Hash(c);
        while (used_[slot]) {
            if (keys_[slot] == c) return index_[slot];
            slot = (slot + 1) & (kSlots - 1);
        }
        // Tested only after the probe, so that colours already held are still found when all 256
        // places are taken.
        if (colors_.size() >= 256) return -1;
        used_[slot] = true;
        keys_[slot] = c;
        // The index is the colour's position in colors_, so it must be taken before the push_back;
        // it runs from 0 to 255 and fits the byte.
        index_[slot] = static_cast<std::uint8_t>(colors_.size());
        colors_.push_back(c);
        return index_[slot];
    }
    std::vector<std::uint32_t>& Colors() { return colors_; }

private:
    static constexpr std::size_t kSlots = 1024;
    // The product wraps at 32 bits and its top 10 bits (32 - 22) give a slot from 0 to 1023. A
    // change of kSlots needs another shift here and must stay a power of two for the mask in
    // IndexOf.
    static std::size_t Hash(std::uint32_t c) { return (c * 2654435761u) >> 22; }

    std::array<bool, kSlots> used_{};
    std::array<std::uint32_t, kSlots> keys_{};
    std::array<std::uint8_t, kSlots> index_{};
    std::vector<std::uint32_t> colors_;
};

// Expects 32-bit pixels and res.pixels already sized. When it gives up, part of res.pixels is
// written but the palette is untouched; QuantizeByMedianCut then overwrites every pixel.
bool QuantizeExactly(const QImage& image, TIndexedImage& res) {
    TExactPalette palette;
    // No masked colour can equal this value, so the first pixel is always looked up. After that, a
    // run of equal pixels costs one lookup.
    std::uint32_t last = 0xFFFFFFFFu;
    int lastindex = 0;
    for (int row = 0; row < res.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::uint8_t* dest = res.pixels.data() + static_cast<std::size_t>(row) * res.width;
        for (int x = 0; x < res.width; ++x) {
            // Clears alpha (or the unused top byte), so pixels that differ only there share one
            // palette entry.
            const std::uint32_t c = line[x] & 0x00FFFFFFu;
            if (c != last) {
                lastindex = palette.IndexOf(c);
                if (lastindex < 0) return false;
                last = c;
            }
            dest[x] = static_cast<std::uint8_t>(lastindex);
        }
    }
    res.palette = std::move(palette.Colors());
    return true;
}

// ---------------------------------------------------------------------------------
// Median cut

constexpr int kChannelBits = 5;
constexpr int kCells = 1 << (3 * kChannelBits);

// The histogram cell of a colour: the top 5 bits of each channel, red highest. 0xFF8040 gives 31,
// 16 and 8, so cell 31 * 1024 + 16 * 32 + 8 = 32264. Bits above red are masked off.
int CellOf(std::uint32_t c) {
    constexpr int shift = 8 - kChannelBits;
    return static_cast<int>((((c >> 16) & 0xFF) >> shift) << (2 * kChannelBits) |
                            (((c >> 8) & 0xFF) >> shift) << kChannelBits | ((c & 0xFF) >> shift));
}
// The reverse of CellOf for one channel (0 red, 1 green, 2 blue), from 0 to 31: cell 32264 gives
// 31, 16 and 8.
int CellChannel(int cell, int channel) {
    return (cell >> ((2 - channel) * kChannelBits)) & ((1 << kChannelBits) - 1);
}

// The sums keep the full 8-bit channel values, so a palette colour can be the true mean of its
// pixels and not just the middle of a cell.
struct THistCell {
    std::uint32_t count = 0;
    std::uint64_t sum[3] = {0, 0, 0};
};

// A box owns the half-open range begin..end of the shared cell list. The ranges of all boxes
// together cover that list without overlap; lo and hi are inclusive cell coordinates, not 8-bit
// values.
struct TBox {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::array<int, 3> lo{};
    std::array<int, 3> hi{};
    std::uint64_t count = 0;

    // On a tie the earlier channel wins, red before green before blue.
    int LongestChannel() const {
        int best = 0;
        for (int ch = 1; ch < 3; ++ch)
            if (hi[ch] - lo[ch] > hi[best] - lo[best]) best = ch;
        return best;
    }
    int Longest() const { return hi[LongestChannel()] - lo[LongestChannel()]; }
};

// Derives bounds and pixel count afresh from the cells in the range. The starting bounds lie
// outside the channel range, so the first cell replaces them; the range must hold at least one
// cell.
void MeasureBox(TBox& box, const std::vector<int>& cells, const std::vector<THistCell>& hist) {
    box.lo = {kCells, kCells, kCells};
    box.hi = {-1, -1, -1};
    box.count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        const int cell = cells[i];
        for (int ch = 0; ch < 3; ++ch) {
            box.lo[ch] = std::min(box.lo[ch], CellChannel(cell, ch));
            box.hi[ch] = std::max(box.hi[ch], CellChannel(cell, ch));
        }
        box.count += hist[static_cast<std::size_t>(cell)].count;
    }
}

// Works in three passes: count the pixels per cell, split the occupied cells into boxes, then map
// each pixel through its cell to its box. Pixels of one cell always get the same colour, even when
// they differ in their low 3 bits.
void QuantizeByMedianCut(const QImage& image, TIndexedImage& res) {
    std::vector<THistCell> hist(kCells);
    for (int row = 0; row < res.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        for (int x = 0; x < res.width; ++x) {
            const std::uint32_t c = line[x];
            THistCell& h = hist[static_cast<std::size_t>(CellOf(c))];
            ++h.count;
            h.sum[0] += (c >> 16) & 0xFF;
            h.sum[1] += (c >> 8) & 0xFF;
            h.sum[2] += c & 0xFF;
        }
    }
    std::vector<int> cells;
    // Empty cells are left out, so every box holds at least one pixel and the division by its
    // count below is never by zero.
    for (int cell = 0; cell < kCells; ++cell)
        if (hist[static_cast<std::size_t>(cell)].count > 0) cells.push_back(cell);

    std::vector<TBox> boxes(1);
    boxes[0].end = cells.size();
    MeasureBox(boxes[0], cells, hist);
    // Can end before 256 boxes: a picture whose 300 colours fall into 40 cells gets 40 palette
    // entries.
    while (boxes.size() < 256) {
        // The box to split: the most pixels times the longest side; a box of one cell
        // cannot be split.
        std::size_t pick = boxes.size();
        std::uint64_t bestscore = 0;
        for (std::size_t b = 0; b < boxes.size(); ++b) {
            // Two different cells differ in some channel, so each box that passes this test has a
            // longest side of at least 1. With the strict comparison below, the earliest box wins
            // a tie.
            if (boxes[b].end - boxes[b].begin < 2) continue;
            const std::uint64_t score = boxes[b].count * static_cast<std::uint64_t>(boxes[b].Longest());
            if (pick == boxes.size() || score > bestscore) {
                pick = b;
                bestscore = score;
            }
        }
        if (pick == boxes.size()) break;
        TBox& box = boxes[pick];
        const int channel = box.LongestChannel();
        const auto first = cells.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = cells.begin() + static_cast<std::ptrdiff_t>(box.end);
        // Sorts only this box's range, so the other boxes keep their cells. The cell number breaks
        // ties, which makes the order, and with it the palette, the same on every run.
        std::sort(first, last, [channel](int a, int b) {
            const int ca = CellChannel(a, channel);
            const int cb = CellChannel(b, channel);
            return ca != cb ? ca < cb : a < b;
        });
        // The pixel median, keeping at least one cell on each side.
        std::uint64_t running = 0;
        std::size_t split = box.begin + 1;
        // With pixel counts 5, 3, 2 the first cell already reaches half of 10 and the split falls
        // after it. With 1, 1, 8 the loop stops before the last cell, which forms the upper box
        // alone.
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            running += hist[static_cast<std::size_t>(cells[i])].count;
            split = i + 1;
            if (2 * running >= box.count) break;
        }
        TBox upper;
        upper.begin = split;
        upper.end = box.end;
        box.end = split;
        MeasureBox(box, cells, hist);
        MeasureBox(upper, cells, hist);
        // Must come last: growing the vector can move its elements and leave the reference box
        // dangling.
        boxes.push_back(upper);
    }

    std::vector<std::uint8_t> cellindex(kCells, 0);
    res.palette.resize(boxes.size());
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        std::uint64_t sum[3] = {0, 0, 0};
        for (std::size_t i = boxes[b].begin; i < boxes[b].end; ++i) {
            const THistCell& h = hist[static_cast<std::size_t>(cells[i])];
            for (int ch = 0; ch < 3; ++ch) sum[ch] += h.sum[ch];
            cellindex[static_cast<std::size_t>(cells[i])] = static_cast<std::uint8_t>(b);
        }
        // Adding n / 2 rounds the mean to nearest: a sum of 10 over 4 pixels gives (10 + 2) / 4 =
        // 3.
        const std::uint64_t n = boxes[b].count;
        std::uint32_t c = 0;
        for (int ch = 0; ch < 3; ++ch) c = (c << 8) | static_cast<std::uint32_t>((sum[ch] + n / 2) / n);
        res.palette[b] = c;
    }
    for (int row = 0; row < res.height; ++row) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(row));
        std::uint8_t* dest = res.pixels.data() + static_cast<std::size_t>(row) * res.width;
        for (int x = 0; x < res.width; ++x) dest[x] = cellindex[static_cast<std::size_t>(CellOf(line[x]))];
    }
}

// ---------------------------------------------------------------------------------
// Encoding

struct TSinkState {
    const TGifSink* sink = nullptr;
    // Stays set once the sink has refused data, so that nothing more reaches it, not even what
    // giflib writes while closing.
    bool stopped = false;
};

// giflib's output callback. Returning anything but size makes giflib fail the call in progress,
// which is how a refusal by the sink ends the encoding.
int WriteToSink(GifFileType* gif, const GifByteType* data, int size) {
    auto* state = static_cast<TSinkState*>(gif->UserData);
    if (state->stopped || size < 0) return 0;
    if (!(*state->sink)(data, static_cast<std::size_t>(size))) {
        state->stopped = true;
        return 0;
    }
    return size;
}

// Ends the file (or gives it up) and frees the encoder in every case.
bool CloseGif(GifFileType* gif, bool ok, const TSinkState& state, std::string* error) {
    // Read before closing, because EGifCloseFile frees gif.
    const int failedcode = gif->Error;
    int closeerror = 0;
    const bool closed = EGifCloseFile(gif, &closeerror) == GIF_OK;
    if (ok && closed && !state.stopped) return true;
    if (error != nullptr) {
        // Checked first, since a refusal also shows up as a giflib write error and would otherwise
        // be reported as an encoding failure.
        if (state.stopped)
            *error = "The GIF data could not be written";
        else
            *error = std::string("GIF encoding failed: ") + GifErrorString(ok ? closeerror : failedcode);
    }
    return false;
}

bool PutLoopForever(GifFileType* gif) {
    static const char kNetscape[] = "NETSCAPE2.0";
    const GifByteType loop[3] = {1, 0, 0};  // sub-block 1, loop count 0 = forever
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_OK && EGifPutExtensionBlock(gif, 3, loop) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// The graphic control block applies to the image that follows it, so it has to be written before
// the image descriptor and the pixel rows.
bool PutFrame(GifFileType* gif, const TIndexedImage& frame, int delaycs) {
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSAL_UNSPECIFIED;
    gcb.UserInputFlag = false;
    gcb.DelayTime = delaycs;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extsize = EGifGCBToExtension(&gcb, extension);
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extsize), extension) != GIF_OK) return false;

    // A GIF colour table has a power of two entries: 5 colours need 3 bits, so the table has 8
    // entries and the last three stay black. No pixel index refers to the padding.
    const int mapsize = 1 << GifBitSize(static_cast<int>(frame.palette.size()));
    std::vector<GifColorType> colors(static_cast<std::size_t>(mapsize), GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < frame.palette.size(); ++i) {
        const std::uint32_t c = frame.palette[i];
        colors[i] = GifColorType{static_cast<GifByteType>(c >> 16), static_cast<GifByteType>(c >> 8),
                                 static_cast<GifByteType>(c)};
    }
    ColorMapObject* map = GifMakeMapObject(mapsize, colors.data());
    if (map == nullptr) return false;
    // giflib takes its own copy of the map, so ours is freed at once, before the result is tested,
    // and does not leak on failure.
    const bool described = EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, false, map) == GIF_OK;
    GifFreeMapObject(map);
    if (!described) return false;
    for (int row = 0; row < frame.height; ++row) {
        auto* line = const_cast<GifPixelType*>(frame.pixels.data() + static_cast<std::size_t>(row) * frame.width);
        if (EGifPutLine(gif, line, frame.width) != GIF_OK) return false;
    }
    return true;
}

}  // namespace

TIndexedImage QuantizeImage(const QImage& source) {
    TIndexedImage res;
    if (source.isNull() || source.width() <= 0 || source.height() <= 0) return res;
    // Both quantisers read a row as 32-bit values with red in bits 16-23; these two formats
    // already have that layout and need no conversion.
    const QImage image = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    res.width = image.width();
    res.height = image.height();
    res.pixels.resize(static_cast<std::size_t>(res.width) * static_cast<std::size_t>(res.height));
    if (!QuantizeExactly(image, res)) QuantizeByMedianCut(image, res);
    return res;
}

bool EncodeGif(std::span<const TIndexedImage> frames, int delaycs, const TGifSink& sink, std::string* error) {
    if (frames.empty()) {
        if (error != nullptr) *error = "There are no pictures to write";
        return false;
    }
    int width = 0;
    int height = 0;
    for (const TIndexedImage& f : frames) {
        // All frames are checked before the encoder is opened, so the sink receives no bytes for a
        // bad list. Width and height are 16-bit fields in the file.
        if (f.Empty() || f.palette.empty() || f.palette.size() > 256 ||
            f.pixels.size() != static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height) ||
            f.width > 65535 || f.height > 65535) {
            if (error != nullptr) *error = "A picture cannot be written as GIF";
            return false;
        }
        width = std::max(width, f.width);
        height = std::max(height, f.height);
    }
    const int delay = std::clamp(delaycs, 0, 65535);

    // giflib keeps a pointer to this state and uses it up to the closing, so it must outlive gif.
    TSinkState state{&sink, false};
    int openerror = 0;
    GifFileType* gif = EGifOpen(&state, WriteToSink, &openerror);
    if (gif == nullptr) {
        if (error != nullptr) *error = std::string("GIF encoding failed: ") + GifErrorString(openerror);
        return false;
    }
    // Has to precede EGifPutScreenDesc, which writes the file signature with the version.
    EGifSetGifVersion(gif, true);
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, nullptr) == GIF_OK && PutLoopForever(gif);
    // The first failure ends the loop, but CloseGif still runs to free the encoder.
    for (std::size_t i = 0; ok && i < frames.size(); ++i) ok = PutFrame(gif, frames[i], delay);
    return CloseGif(gif, ok, state, error);
}

// Collects into a local string, so bytes keeps its old content when the encoding fails.
bool EncodeGifToBytes(std::span<const TIndexedImage> frames, int delaycs, std::string& bytes, std::string* error) {
    std::string out;
    const TGifSink sink = [&out](const std::uint8_t* data, std::size_t size) {
        out.append(reinterpret_cast<const char*>(data), size);
        return true;
    };
    if (!EncodeGif(frames, delaycs, sink, error)) return false;
    bytes = std::move(out);
    return true;
}

bool WriteGifFile(const std::filesystem::path& path, std::span<const TIndexedImage> frames, int delaycs,
                  std::string* error) {
    TAtomicFileWriter writer(path);
    const TGifSink sink = [&writer](const std::uint8_t* data, std::size_t size) { return writer.Write(data, size); };
    std::string encodeerror;
    // A writer that failed to open skips the encoding; its own error is then the one reported,
    // with the encoder's reason used only when the writer has none.
    const bool encoded = writer.Ok() && EncodeGif(frames, delaycs, sink, &encodeerror);
    if (encoded && writer.Commit()) return true;
    writer.Abandon();
    if (error != nullptr) *error = !writer.Error().empty() ? writer.Error() : encodeerror;
    return false;
}

}  // namespace qm
