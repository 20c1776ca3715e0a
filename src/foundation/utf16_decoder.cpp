#include "foundation/utf16_decoder.h"

namespace qm {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Appends the UTF-8 form of one code point.
char* PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

}  // namespace

char* TUtf16Decoder::Decode(const unsigned char* bytes, std::size_t count, char* out) {
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const char16_t u = FBigEndian ? static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1])
                                      : static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (FHigh) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                out = PutUtf8(out, 0x10000 + ((static_cast<char32_t>(FHigh) - 0xD800) << 10) + (u - 0xDC00));
                FHigh = 0;
                continue;
            }
            out = PutUtf8(out, kReplacement);
            FHigh = 0;
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            FHigh = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            out = PutUtf8(out, kReplacement);
        else
            out = PutUtf8(out, u);
    }
    return out;
}

char* TUtf16Decoder::Finish(char* out) {
    if (FHigh) out = PutUtf8(out, kReplacement);
    FHigh = 0;
    return out;
}

}  // namespace qm
