// The stream forms of TIntArray and TVectsArray, embedded in the jobs archive and the
// display-scheme files: a 32-bit count, then the elements, little-endian, no header.
#include <algorithm>
#include <bit>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/arrays.h"

namespace qm {

namespace {

// Elements are moved through a byte buffer of this many bytes at most.
constexpr std::size_t kChunkBytes = 1 << 16;

void PutLE32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetLE32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}
void PutLE64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint64_t GetLE64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

// Writes `count` elements of `elementBytes` bytes each, encoded by `put(index, out)`.
template <class Put>
void WriteElements(TStream& stream, std::int32_t count, std::size_t elementBytes, Put put) {
    stream.hfWriteInteger(count);
    const std::size_t perChunk = kChunkBytes / elementBytes;
    std::vector<std::uint8_t> buffer(std::min<std::size_t>(perChunk, count) * elementBytes);
    for (std::int32_t done = 0; done < count;) {
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(perChunk, count - done));
        for (std::int32_t k = 0; k < n; ++k) put(done + k, buffer.data() + k * elementBytes);
        stream.WriteBuffer(buffer.data(), n * elementBytes);
        done += n;
    }
}

// Reads the count and checks it against the bytes left, so that a damaged count never
// makes a huge allocation.
std::int32_t ReadCount(TStream& stream, std::size_t elementBytes) {
    const std::int32_t count = stream.hfReadInteger();
    if (count < 0 ||
        static_cast<std::int64_t>(count) * static_cast<std::int64_t>(elementBytes) > stream.BytesLeft())
        throw EReadError("Stream read error");
    return count;
}

// Hands the bytes of every element to `get(index, in)`.
template <class Get>
void ReadElements(TStream& stream, std::int32_t count, std::size_t elementBytes, Get get) {
    const std::size_t perChunk = kChunkBytes / elementBytes;
    std::vector<std::uint8_t> buffer(std::min<std::size_t>(perChunk, count) * elementBytes);
    for (std::int32_t done = 0; done < count;) {
        const auto n = static_cast<std::int32_t>(std::min<std::size_t>(perChunk, count - done));
        stream.ReadBuffer(buffer.data(), n * elementBytes);
        for (std::int32_t k = 0; k < n; ++k) get(done + k, buffer.data() + k * elementBytes);
        done += n;
    }
}

constexpr std::size_t kIntBytes = 4;
constexpr std::size_t kVectBytes = 24;

}  // namespace

void TIntArray::AddToStream(TStream& stream) const {
    WriteElements(stream, fcount, kIntBytes, [this](std::int32_t i, std::uint8_t* out) {
        PutLE32(out, static_cast<std::uint32_t>(fitems[i]));
    });
}

void TIntArray::WriteToStream(TStream& stream) const { AddToStream(stream); }

void TIntArray::ReadFromStream(TStream& stream) {
    const std::int32_t count = ReadCount(stream, kIntBytes);
    // Read aside first, so that a stream failing half-way leaves this array as it was.
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    ReadElements(stream, count, kIntBytes, [&values](std::int32_t i, const std::uint8_t* in) {
        values[i] = static_cast<std::int32_t>(GetLE32(in));
    });
    SetCount(count);
    std::copy(values.begin(), values.end(), fitems.get());
}

void TVectsArray::AddToStream(TStream& stream) const {
    WriteElements(stream, fcount, kVectBytes, [this](std::int32_t i, std::uint8_t* out) {
        const TVect& v = fitems[i];
        PutLE64(out, std::bit_cast<std::uint64_t>(v.x));
        PutLE64(out + 8, std::bit_cast<std::uint64_t>(v.y));
        PutLE64(out + 16, std::bit_cast<std::uint64_t>(v.z));
    });
}

void TVectsArray::ReadFromStream(TStream& stream) {
    const std::int32_t count = ReadCount(stream, kVectBytes);
    std::vector<TVect> vects(static_cast<std::size_t>(count));
    ReadElements(stream, count, kVectBytes, [&vects](std::int32_t i, const std::uint8_t* in) {
        vects[i] = {std::bit_cast<double>(GetLE64(in)), std::bit_cast<double>(GetLE64(in + 8)),
                    std::bit_cast<double>(GetLE64(in + 16))};
    });
    SetCount(count);
    std::copy(vects.begin(), vects.end(), fitems.get());
}

}  // namespace qm
