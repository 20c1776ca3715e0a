#pragma once
// Showing 8-bit text: a line of a loaded file is shown as UTF-8 when the whole line is
// valid UTF-8, else byte for byte as Latin-1 (the rule of TEAnsiStringList::Get). The
// helpers here also tell where a byte offset of the line lands in the decoded text, so
// that byte columns (which the readers record) can be shown and hit.
#include <QString>

#include <cstdint>
#include <string_view>

namespace qm {

// The line as shown; `utf8` tells which decoding was taken.
QString DecodeDisplayText(std::string_view bytes, bool* utf8 = nullptr);

// The index in the decoded text (UTF-16 units) of the character that begins at or
// contains byte `offset`; the decoded length for an offset at or past the end. `utf8` is
// the decoding DecodeDisplayText took for the same bytes.
std::int32_t DecodedIndexOfByte(std::string_view bytes, bool utf8, std::int32_t offset);

// The byte offset of the character that begins at or contains text unit `index` of the
// decoded text; the byte length for an index at or past the end.
std::int32_t ByteOfDecodedIndex(std::string_view bytes, bool utf8, std::int32_t index);

// True when every byte is below 0x80 (decoding is then the identity).
bool IsAsciiText(std::string_view bytes) noexcept;

}  // namespace qm
