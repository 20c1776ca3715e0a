// Reading the head of a file: the text of its first 4096 bytes.
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "foundation/MyStreams_u.h"
#include "results/filetests_u.h"
#include "results/filetypes_u.h"
#include "results/filetypes_u_detail.h"

namespace qm {

namespace detail {

void RequireRegularFile(const std::filesystem::path& filename) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(filename, error);
    if (error || !std::filesystem::exists(status)) return;  // the opening reports it
    if (!std::filesystem::is_regular_file(status))
        throw EFOpenError("Cannot open file \"" + filename.string() + "\". Not a regular file");
}

}  // namespace detail

namespace {

constexpr std::size_t kHeadBytes = static_cast<std::size_t>(FileHeadSize);
// A UTF-16 head is read as 4096 code units.
constexpr std::size_t kHeadUnitsBytes = 2 * kHeadBytes;

bool BeginsWithMark(const char* bytes, std::size_t count, unsigned char b0, unsigned char b1) noexcept {
    return count >= 2 && static_cast<unsigned char>(bytes[0]) == b0 && static_cast<unsigned char>(bytes[1]) == b1;
}

// The bytes before the first zero byte.
std::string_view BeforeZero(const char* bytes, std::size_t count) noexcept {
    const void* zero = std::memchr(bytes, 0, count);
    return {bytes, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : count};
}

}  // namespace

TParserList StringsFromBuff(std::span<const char> buff) {
    TParserList list;
    list.SetText(BeforeZero(buff.data(), buff.size()));
    return list;
}

bool FileIsInUnicodeFormat(const std::filesystem::path& filename) {
    detail::RequireRegularFile(filename);
    TFileStream file(filename, fmOpenRead | fmShareDenyNone);
    std::array<char, 2> mark{};
    const std::size_t count = file.Read(mark.data(), mark.size());
    return BeginsWithMark(mark.data(), count, 0xFF, 0xFE);
}

TParserList GetFileHead(const std::filesystem::path& filename) {
    detail::RequireRegularFile(filename);
    std::string bytes(kHeadUnitsBytes, '\0');
    std::size_t count = 0;
    {
        TFileStream file(filename, fmOpenRead | fmShareDenyNone);
        count = file.Read(bytes.data(), bytes.size());
    }
    const bool unicode = BeginsWithMark(bytes.data(), count, 0xFF, 0xFE);
    const bool bigendian = BeginsWithMark(bytes.data(), count, 0xFE, 0xFF);

    if (count <= kHeadBytes) {
        // The whole file, as the line list loads it.
        TParserList head;
        if (unicode || bigendian) {
            head.LoadFromFile(filename);
        } else {
            TMemoryStream stream{std::string(BeforeZero(bytes.data(), count))};
            head.LoadFromStream(stream);
        }
        return head;
    }

    if (unicode || bigendian) {
        // The low byte of each of the first 4096 code units, the mark's included (the
        // first byte of a unit little-endian, the second big-endian).
        const std::size_t units = count / 2;
        const std::size_t lowbyte = bigendian ? 1 : 0;
        std::string low(units, '\0');
        for (std::size_t i = 0; i < units; ++i) low[i] = bytes[2 * i + lowbyte];
        return StringsFromBuff(low);
    }
    return StringsFromBuff(std::span<const char>(bytes.data(), kHeadBytes));
}

bool FileIsGaussian(const std::filesystem::path& filename) { return FileIsGaussian(GetFileHead(filename)); }

}  // namespace qm
