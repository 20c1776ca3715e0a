#pragma once
// The forward-only line reader under the large-file window: it reads a text file one
// line at a time through a fixed buffer, cutting lines exactly as the line list cuts a
// loaded file, so that a file read through the window gives the same lines as the same
// file held whole:
// - a file that begins with a UTF-16 byte-order mark (either byte order) is converted to
//   UTF-8 and cut at CR, LF and CR LF; the text after the last line end is a line only
//   when it is not empty;
// - any other file keeps its bytes; only LF ends a line, a CR just before the LF (or at
//   the very end of the file) is dropped, and a line end at the very end of the file
//   adds no empty line.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/utf16_decoder.h"
#include "foundation/MyStreams_u.h"

namespace qm::detail {

class TTextLineReader {
public:
    // Opens the file; raises EFOpenError when it cannot be opened. `chunk` is the number
    // of bytes asked of the file per read.
    explicit TTextLineReader(const std::filesystem::path& name, std::size_t chunk = kDefaultChunk);
    TTextLineReader(const TTextLineReader&) = delete;
    TTextLineReader& operator=(const TTextLineReader&) = delete;

    // True when no line is left. May read from the file; raises EReadError when the
    // device fails.
    bool AtEnd();
    // Appends the next line, without its line end, to `dest`: at most `maxbytes` bytes
    // of it (the rest of the line is read and dropped). The capacity of `dest` never
    // grows beyond `capacitylimit`, which must leave room for `maxbytes` more bytes.
    // False (nothing appended) when no line is left. Raises EReadError when the device
    // fails.
    bool ReadLine(std::vector<char>& dest, std::size_t maxbytes, std::size_t capacitylimit);

    bool IsUtf16() const noexcept { return FUtf16; }
    // The bytes of the reader's own buffers.
    std::size_t HeldBytes() const noexcept { return FBuf.capacity() + FRaw.capacity(); }

    static constexpr std::size_t kDefaultChunk = std::size_t{1} << 20;

private:
    // Fills the text buffer with the next piece of the file; false at the end.
    bool Refill();
    // Converts the raw UTF-16 bytes held into the text buffer.
    void DecodeRaw(bool atend);

    TFileStream FFile;
    std::size_t FChunk;
    bool FUtf16 = false;
    bool FSkipLF = false;       // a CR ended the last line; an LF right after it belongs to it
    bool FEof = false;          // the file has given its last byte
    std::vector<char> FBuf;     // the text not yet cut into lines: [FPos, FEnd)
    std::size_t FPos = 0;
    std::size_t FEnd = 0;
    std::vector<unsigned char> FRaw;  // UTF-16 bytes read but not converted
    std::size_t FRawCount = 0;
    TUtf16Decoder FDecoder{false};
};

}  // namespace qm::detail
