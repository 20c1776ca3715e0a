#pragma once
// Streaming conversion of UTF-16 text (either byte order) to UTF-8, for the readers
// of files that start with a UTF-16 byte-order mark. Unpaired surrogates become U+FFFD.
#include <cstddef>

namespace qm {

class TUtf16Decoder {
public:
    explicit TUtf16Decoder(bool bigEndian) : FBigEndian(bigEndian) {}

    // Converts `count` bytes (an odd last byte is ignored) and returns the new end of
    // `out`, which must have room for 3 bytes per code unit (4 per surrogate pair).
    char* Decode(const unsigned char* bytes, std::size_t count, char* out);
    // Ends the text: a high surrogate still waiting becomes U+FFFD.
    char* Finish(char* out);

private:
    bool FBigEndian;
    char16_t FHigh = 0;
};

}  // namespace qm
