// JPEG compression through libjpeg into memory.
#include "platform/jpeg_image.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QImage>

#include "platform/program_files.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <jerror.h>

namespace qm {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back
// into Compress with the message kept.
struct TJpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void JpegErrorExit(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<TJpegErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

extern "C" void JpegOutputMessage(j_common_ptr) {}

// The compressed bytes go through a fixed buffer into a string that the caller owns.
constexpr std::size_t DestBufferSize = 65536;

struct TJpegStringDest {
    jpeg_destination_mgr pub;
    std::string* out;
    JOCTET buffer[DestBufferSize];
};

// No exception may pass through libjpeg: a failed append becomes a libjpeg error.
bool AppendBytes(std::string& out, const JOCTET* bytes, std::size_t count) {
    try {
        out.append(reinterpret_cast<const char*>(bytes), count);
        return true;
    } catch (...) {
        return false;
    }
}

extern "C" void JpegInitDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegStringDest*>(cinfo->dest);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = DestBufferSize;
}

extern "C" boolean JpegEmptyOutputBuffer(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegStringDest*>(cinfo->dest);
    if (!AppendBytes(*dest->out, dest->buffer, DestBufferSize)) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    dest->pub.next_output_byte = dest->buffer;
    dest->pub.free_in_buffer = DestBufferSize;
    return TRUE;
}

extern "C" void JpegTermDestination(j_compress_ptr cinfo) {
    auto* dest = reinterpret_cast<TJpegStringDest*>(cinfo->dest);
    if (!AppendBytes(*dest->out, dest->buffer, DestBufferSize - dest->pub.free_in_buffer))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
}

// The compression itself. Nothing in this frame has a destructor, so the jump from the
// error handler skips no clean-up; the caller owns the row buffer and the output.
bool Compress(const QImage* image, int quality, JSAMPLE* row, std::string* out, char* message) {
    jpeg_compress_struct cinfo;
    TJpegErrorManager err;
    TJpegStringDest dest;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = &JpegErrorExit;
    err.pub.output_message = &JpegOutputMessage;
    err.message[0] = '\0';
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_compress(&cinfo);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.pub.init_destination = &JpegInitDestination;
    dest.pub.empty_output_buffer = &JpegEmptyOutputBuffer;
    dest.pub.term_destination = &JpegTermDestination;
    dest.out = out;
    cinfo.dest = &dest.pub;
    const int width = image->width();
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(image->height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(image->constScanLine(static_cast<int>(cinfo.next_scanline)));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = src[x];
            row[3 * x] = static_cast<JSAMPLE>((p >> 16) & 0xFF);
            row[3 * x + 1] = static_cast<JSAMPLE>((p >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<JSAMPLE>(p & 0xFF);
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

bool TJPEGImage::Assign(const QImage& image, std::string* error) {
    bytes_.clear();
    width_ = 0;
    height_ = 0;
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        if (error) *error = "The picture is empty";
        return false;
    }
    // 32-bit pixels with red in bits 16-23 (no copy for the scene bitmap's own format).
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage converted = direct ? QImage() : image.convertToFormat(QImage::Format_RGB32);
    const QImage& source = direct ? image : converted;
    if (source.isNull()) {
        if (error) *error = "Not enough memory for the picture";
        return false;
    }

    std::vector<JSAMPLE> row(static_cast<std::size_t>(source.width()) * 3);
    std::string out;
    char message[JMSG_LENGTH_MAX] = {};
    const int quality = std::clamp(CompressionQuality, 1, 100);
    if (!Compress(&source, quality, row.data(), &out, message)) {
        if (error) *error = std::string("JPEG compression failed: ") + message;
        return false;
    }
    bytes_ = std::move(out);
    width_ = source.width();
    height_ = source.height();
    return true;
}

bool TJPEGImage::SaveToFile(const std::filesystem::path& filename, std::string* error) const {
    if (Empty()) {
        if (error) *error = "The picture is empty";
        return false;
    }
    return WriteFileAtomically(filename, bytes_, error);
}

}  // namespace qm
