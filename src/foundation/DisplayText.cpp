#include "foundation/DisplayText.h"

#include <QStringDecoder>

#include <algorithm>

namespace qm {

bool IsAsciiText(std::string_view bytes) noexcept {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

QString DecodeDisplayText(std::string_view bytes, bool* utf8) {
    const auto n = static_cast<qsizetype>(bytes.size());
    if (IsAsciiText(bytes)) {
        if (utf8) *utf8 = true;
        return QString::fromLatin1(bytes.data(), n);
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes.data(), n));
    const bool valid = !decoder.hasError();
    if (utf8) *utf8 = valid;
    return valid ? text : QString::fromLatin1(bytes.data(), n);
}

std::int32_t DecodedIndexOfByte(std::string_view bytes, bool utf8, std::int32_t offset) {
    const auto size = static_cast<std::int32_t>(bytes.size());
    offset = std::clamp(offset, 0, size);
    if (!utf8) return offset;
    // Count the characters that begin before `offset`, two units for those beyond the
    // basic plane; a continuation byte at `offset` belongs to the character before it.
    std::int32_t index = 0;
    std::int32_t i = 0;
    while (i < size) {
        const auto c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        const std::int32_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (i + len > offset) return index;
        index += len == 4 ? 2 : 1;
        i += len;
    }
    return index;
}

std::int32_t ByteOfDecodedIndex(std::string_view bytes, bool utf8, std::int32_t index) {
    const auto size = static_cast<std::int32_t>(bytes.size());
    if (!utf8) return std::clamp(index, 0, size);
    std::int32_t units = 0;
    std::int32_t i = 0;
    while (i < size) {
        const auto c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
        const std::int32_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        const std::int32_t width = len == 4 ? 2 : 1;
        if (units + width > index) return i;
        units += width;
        i += len;
    }
    return size;
}

}  // namespace qm
