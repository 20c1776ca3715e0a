// GROMACS .xtc trajectories: the XDR frames and the xdrfile coordinate compression.
#include "structfiles/xtcReaderPorted_u.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <new>
#include <stdexcept>

#include "foundation/OutProcNoPercent_u.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "structfiles/binary_file_buffer.h"

namespace qm {

namespace {

// The sizes of the small-difference table: index 9 is the first usable one.
constexpr std::array<std::int32_t, 73> magicints = {
    0,       0,       0,       0,       0,       0,       0,       0,       0,        8,        10,
    12,      16,      20,      25,      32,      40,      50,      64,      80,       101,      128,
    161,     203,     256,     322,     406,     512,     645,     812,     1024,     1290,     1625,
    2048,    2580,    3250,    4096,    5060,    6501,    8192,    10321,   13003,    16384,    20642,
    26007,   32768,   41285,   52015,   65536,   82570,   104031,  131072,  165140,   208063,   262144,
    330280,  416127,  524287,  660561,  832255,  1048576, 1321122, 1664510, 2097152,  2642245,  3329021,
    4194304, 5284491, 6658042, 8388607, 10568983, 13316085, 16777216};
// The entries below this index are 0 and would make decodeints divide by zero, so each index is
// checked against this limit before it is used for a size.
constexpr std::int32_t FIRSTIDX = 9;
constexpr std::int32_t LASTIDX = static_cast<std::int32_t>(magicints.size()) - 1;

constexpr std::size_t kFileBufferSize = 1 << 20;

// XDR stores integers with the high byte first; building the value by shifts gives the same result
// on any host. The casts come before the shifts so that the top byte does not run into a sign bit.
std::uint32_t BigEndian32(const std::uint8_t* p) noexcept {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The extension of a path as the reader compares it: the text after the last "." of the
// file-name component, lower-cased; empty without a ".".
std::string LowerExtension(const std::filesystem::path& path) {
    // Only the last path component is searched, so a point in a folder name does not count:
    // "run.1/traj.XTC" gives "xtc" and "run.1/traj" gives an empty text.
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return {};
    std::string ext = name.substr(dot + 1);
    for (char& c : ext)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return ext;
}

// Readable bytes behind the compressed bytes: the bit reader checks for an overrun once
// per atom group (an atom and its run: at most 12 + 1 + 10 x 9 bytes), not per byte.
constexpr std::size_t kDecodeSlack = 128;

// The bit reader over the compressed bytes (the state the xdrfile library keeps in the
// first three integers of its buffer). Bytes beyond the count read whatever the slack
// holds; Overrun tells that the count was passed.
class TBitReader {
public:
    // The reader keeps the pointer and copies nothing: the buffer must outlive it and must have
    // kDecodeSlack readable bytes after the count.
    TBitReader(const std::uint8_t* bytes, std::uint32_t count) noexcept : FBytes(bytes), FCount(count) {}

    // An index equal to the count is no overrun: it means that exactly all bytes were taken.
    bool Overrun() const noexcept { return FIndex > FCount; }

    // Bits are taken from the high end of each byte, and the unread low bits stay in FLastByte for
    // the next call. With the byte 0xB4 (10110100) in a fresh reader, decodebits(3) gives 101 = 5
    // and leaves 5 bits; decodebits(5) then gives 10100 = 20 without a new byte.
    std::uint32_t decodebits(std::int32_t nbits) noexcept {
        // A 32-bit shift of a 32-bit value is undefined in C++, so the full width has its own
        // mask.
        const std::uint32_t mask = nbits >= 32 ? 0xFFFFFFFFu : (1u << nbits) - 1u;
        std::uint32_t num = 0;
        while (nbits >= 8) {
            FLastByte = (FLastByte << 8) | FBytes[FIndex++];
            // The shifted value still carries earlier bits above the wanted eight. Those of this
            // call fall on the places they already hold in num, and older ones are cut off by the
            // final mask. FLastBits stays as it is, since a whole byte comes in for each eight
            // bits given out.
            num |= (FLastByte >> FLastBits) << (nbits - 8);
            nbits -= 8;
        }
        if (nbits > 0) {
            // A new byte is fetched only when the leftover is too short, which keeps FLastBits
            // within 0 to 7 between calls.
            if (FLastBits < static_cast<std::uint32_t>(nbits)) {
                FLastBits += 8;
                FLastByte = (FLastByte << 8) | FBytes[FIndex++];
            }
            FLastBits -= static_cast<std::uint32_t>(nbits);
            num |= (FLastByte >> FLastBits) & ((1u << nbits) - 1u);
        }
        return num & mask;
    }

    // Three integers packed into one field of `nbits` bits (1 to 72) by their sizes: the
    // field is a little-endian number of 8-bit pieces (the last one shorter), the third
    // integer its remainder by sizes[2], the second the quotient's remainder by sizes[1],
    // the first the low 32 bits of what is left.
    void decodeints(std::int32_t nbits, const std::uint32_t* sizes, std::uint32_t* nums) noexcept {
        // Up to 64 bits the field fits one integer. With sizes 8, 8, 8 and a 9-bit field of value
        // 238, the third number is 238 % 8 = 6, the quotient 29 gives 29 % 8 = 5 for the second,
        // and 3 is left for the first. sizes[0] is not needed, but sizes[1] and sizes[2] must not
        // be 0.
        if (nbits <= 64) {
            std::uint64_t n = 0;
            std::int32_t shift = 0;
            while (nbits > 8) {
                n |= static_cast<std::uint64_t>(decodebits(8)) << shift;
                shift += 8;
                nbits -= 8;
            }
            if (nbits > 0) n |= static_cast<std::uint64_t>(decodebits(nbits)) << shift;
            nums[2] = static_cast<std::uint32_t>(n % sizes[2]);
            n /= sizes[2];
            nums[1] = static_cast<std::uint32_t>(n % sizes[1]);
            nums[0] = static_cast<std::uint32_t>(n / sizes[1]);
            return;
        }
        // Wider fields: the long division byte by byte.
        std::array<std::uint32_t, 12> bytes;
        bytes[0] = bytes[1] = bytes[2] = bytes[3] = 0;
        std::int32_t nbytes = 0;
        while (nbits > 8) {
            bytes[static_cast<std::size_t>(nbytes++)] = decodebits(8);
            nbits -= 8;
        }
        if (nbits > 0) bytes[static_cast<std::size_t>(nbytes++)] = decodebits(nbits);
        // Each pass divides the whole number by one size, from the highest piece down, and writes
        // the quotient back over the pieces for the next pass; the remainder is the integer. The
        // sizes used here are at most 2^24, so a remainder shifted by 8 bits plus a new piece
        // still fits 32 bits, and each quotient piece stays below 256.
        for (std::int32_t i = 2; i > 0; --i) {
            const std::uint32_t size = sizes[i];
            std::uint32_t num = 0;
            for (std::int32_t j = nbytes - 1; j >= 0; --j) {
                num = (num << 8) | bytes[static_cast<std::size_t>(j)];
                const std::uint32_t p = num / size;
                bytes[static_cast<std::size_t>(j)] = p;
                num -= p * size;
            }
            nums[i] = num;
        }
        nums[0] = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
    }

private:
    const std::uint8_t* FBytes;
    std::uint32_t FCount;
    std::uint32_t FIndex = 0;     // next byte
    std::uint32_t FLastBits = 0;  // bits left in the last byte
    std::uint32_t FLastByte = 0;  // the last bytes read
};

// a + b - c in the 32-bit two's complement arithmetic of the compressed integers.
std::int32_t AddWrapping(std::uint32_t a, std::int32_t b, std::int32_t c = 0) noexcept {
    // The sum is formed unsigned because signed overflow is undefined, while unsigned arithmetic
    // wraps modulo 2^32: 3 + (-10) comes back as -7.
    return static_cast<std::int32_t>(a + static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(c));
}

}  // namespace

// The count of bits needed to write v itself: 0 gives 0, 1 gives 1, 255 gives 8 and 256 gives 9.
// The comparison is made in 64 bits so that n = 31 and values near 2^32 need no special case.
std::int32_t sizeOfValue(std::uint32_t v) noexcept {
    std::int32_t n = 0;
    while (n < 32 && static_cast<std::uint64_t>(v) >= (std::uint64_t{1} << n)) ++n;
    return n;
}

// The bits needed for the product of the sizes, which is built as a number of 8-bit pieces, lowest
// first, as it may exceed 64 bits. Sizes 100, 100, 100 give 1000000 = 0x0F4240: the top piece 0x0F
// takes 4 bits and the two below it 16, together 20. The result must agree with the width the file
// was packed with, or every later bit is read from the wrong place.
std::int32_t sizeOfValues(std::int32_t count, const std::uint32_t* sizes) noexcept {
    std::array<std::uint32_t, 32> bytes{};
    std::int32_t nbytes = 1;
    bytes[0] = 1;
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint64_t tmp = 0;
        std::int32_t b = 0;
        for (; b < nbytes; ++b) {
            tmp = static_cast<std::uint64_t>(bytes[static_cast<std::size_t>(b)]) * sizes[i] + tmp;
            bytes[static_cast<std::size_t>(b)] = static_cast<std::uint32_t>(tmp & 0xFF);
            tmp >>= 8;
        }
        // What is left of the carry opens new pieces; the bound keeps it inside the array. Three
        // sizes of 24 bits need at most nine pieces.
        while (tmp != 0 && b < 32) {
            bytes[static_cast<std::size_t>(b++)] = static_cast<std::uint32_t>(tmp & 0xFF);
            tmp >>= 8;
        }
        nbytes = b;
    }
    std::int32_t nbits = 0;
    const std::uint32_t top = bytes[static_cast<std::size_t>(nbytes - 1)];
    while (nbits < 32 && top >= (1u << nbits)) ++nbits;
    return nbits + (nbytes - 1) * 8;
}

// The atom count stands alone on the second line of a .gro file. A file that does not open, has
// fewer than two lines or has no number there gives 0.
std::int32_t GroFileAtomsCount(const std::filesystem::path& grofilename) {
    std::ifstream in(grofilename, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || !std::getline(in, line)) return 0;
    // The file is opened as binary, so a Windows line end leaves its carriage return on the line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::int32_t count = 0;
    return TryStrToInt(line, count) ? count : 0;
}

// ---------------------------------------------------------------------------------------

TXtcReader::TXtcReader() = default;
TXtcReader::~TXtcReader() = default;

std::int64_t TXtcReader::FileSize() const noexcept { return FFile ? FFile->Size() : 0; }
std::int64_t TXtcReader::FilePosition() const noexcept { return FFile ? FFile->Position() : 0; }

// The caller chooses the status for a failed read, so that the place of the failure can be told
// later: ReadxtcFile recognizes the normal end of the file by cXdrIntMissing. On failure the value
// is not changed.
bool TXtcReader::ReadInt(std::int32_t& value, std::int32_t failstatus) {
    std::uint8_t b[4];
    if (FFile->Read(b, 4) != 4) {
        xdr_status = failstatus;
        return false;
    }
    value = static_cast<std::int32_t>(BigEndian32(b));
    return true;
}

// An XDR float is the IEEE 754 bit pattern stored like an integer, so the byte order is handled by
// ReadInt and the bits are only reinterpreted.
bool TXtcReader::ReadFloat(float& value) {
    std::int32_t bits = 0;
    if (!ReadInt(bits, cXdrFloatMissing)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool TXtcReader::ReadOpaque(std::uint8_t* data, std::uint32_t size) {
    if (size == 0) return true;
    // XDR fills opaque data up to a multiple of four bytes: 5 bytes are followed by 3, and 8 by
    // none, where the outer remainder turns 4 into 0. Without taking the fill the next frame would
    // start at a wrong position.
    const std::uint32_t fill = (4 - size % 4) % 4;
    std::uint8_t pad[4];
    if (FFile->Read(data, size) != size || FFile->Read(pad, fill) != fill) {
        xdr_status = cXdrBlockError;
        return false;
    }
    return true;
}

// Moves over a block without reading it. The bytes left are compared first, so that a block cut
// short is reported as in ReadOpaque; the position then goes to the end of the file. The total is
// 64-bit because the fill could carry a size near 2^32 over the limit.
bool TXtcReader::SkipOpaque(std::uint32_t size) {
    const std::int64_t total = static_cast<std::int64_t>(size) + (4 - size % 4) % 4;
    if (FFile->BytesLeft() < total) {
        FFile->SetPosition(FFile->Size());
        xdr_status = cXdrBlockError;
        return false;
    }
    FFile->SetPosition(FFile->Position() + total);
    return true;
}

// The topology comes before the trajectory since its atom count is what the first frame is tested
// against. A false return can leave natoms set and, after a failed header test, the file open, so
// callers must go by the result.
bool TXtcReader::Open(const std::filesystem::path& trajfile, const std::filesystem::path& topfile) {
    FFile.reset();
    natoms = 0;
    pos.clear();
    if (LowerExtension(topfile) != "gro") return false;
    natoms = std::max(GroFileAtomsCount(topfile), 0);
    if (LowerExtension(trajfile) != "xtc") return false;
    traj_file_extension = "xtc";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(trajfile, ec)) return false;
    try {
        FFile = std::make_unique<TBinaryFileBuffer>(trajfile, kFileBufferSize);
    } catch (const std::exception&) {
        return false;
    }
    std::int32_t magic = 0;
    std::int32_t count = 0;
    // The first frame's magic number and atom count are only looked at here; the position goes
    // back to 0 so that Next reads that frame from its start.
    if (!ReadInt(magic, cXdrUIntMissing)) return false;
    if (magic != cXtcMagic) {
        xdr_status = cXdrMagic;
        return false;
    }
    if (!ReadInt(count, cXdrUIntMissing) || count != natoms) return false;
    FFile->SetPosition(0);
    // With FBuf1Size at 0 the next frame with atoms sizes the buffer anew, which must happen once
    // it has been cleared.
    FCompressed.clear();
    FBuf1Size = 0;
    FBuf2Size = 0;
    xdr_status = cXdrOK;
    return true;
}

// Reads one frame in file order: magic number, atom count, step, time, the nine box values, then
// the coordinates. It returns the atom count, or -1 with the reason in xdr_status. With decode
// false the position still moves to the next frame, but a compressed frame leaves pos without its
// coordinates.
std::int32_t TXtcReader::Next(bool decode) {
    if (!FFile) return -1;
    std::int32_t magic = 0;
    std::int32_t headercount = 0;
    if (!ReadInt(magic, cXdrIntMissing)) return -1;
    if (magic != cXtcMagic) {
        xdr_status = cXdrMagic;
        return -1;
    }
    // The header's count is read only to get past it; ReadCoordinates tests the count that the
    // coordinate block repeats.
    if (!ReadInt(headercount, cXdrIntMissing) || !ReadInt(step, cXdrIntMissing) || !ReadFloat(time)) return -1;
    for (auto& row : box)
        for (float& v : row)
            if (!ReadFloat(v)) return -1;
    if (!ReadCoordinates(decode)) return -1;
    xdr_status = cXdrOK;
    return natoms;
}

bool TXtcReader::ReadCoordinates(bool decode) {
    std::int32_t lsize = 0;
    if (!ReadInt(lsize, cXdrIntMissing)) return false;
    // A block holds the topology's atoms (a frame of fewer atoms would give a step that
    // does not fit the job's atoms), and no more than its bytes can carry (every
    // compressed atom takes at least two bits).
    if (lsize != natoms || (lsize > 9 && lsize / 4 > FFile->BytesLeft())) {
        xdr_status = cXdrBlockError;
        return false;
    }
    // Computed in 64 bits, since three times a large 32-bit count would overflow.
    const std::int64_t size3 = std::int64_t{3} * lsize;
    try {
        if (size3 > FBuf1Size) {
            // The buffer holds 1.2 integers per coordinate, less three: 1000 atoms give 3000
            // coordinates, 3600 - 3 = 3597 integers and so 14388 bytes plus the slack. It only
            // grows, and its sizes are noted after the resize so that a failed allocation is not
            // taken for a usable buffer.
            const std::int64_t buf2size = static_cast<std::int64_t>(std::nearbyint(static_cast<double>(size3) * 1.2));
            FCompressed.resize(static_cast<std::size_t>(std::max<std::int64_t>(buf2size - 3, 0) * 4) + kDecodeSlack);
            FBuf1Size = size3;
            FBuf2Size = buf2size;
        }
        pos.resize(static_cast<std::size_t>(size3));
    } catch (const std::bad_alloc&) {
        xdr_status = cXdrBlockError;
        return false;
    } catch (const std::length_error&) {
        xdr_status = cXdrBlockError;
        return false;
    }
    // Nine atoms or fewer are stored as plain floats, with no precision, ranges or packed bytes.
    // They are read even when decode is false, as this is also what moves the position on.
    if (lsize <= 9) {
        for (float& v : pos)
            if (!ReadFloat(v)) return false;
        return true;
    }
    std::array<std::int32_t, 3> minint{};
    std::array<std::int32_t, 3> maxint{};
    if (!ReadFloat(prec)) return false;
    for (std::int32_t& v : minint)
        if (!ReadInt(v, cXdrIntMissing)) return false;
    for (std::int32_t& v : maxint)
        if (!ReadInt(v, cXdrIntMissing)) return false;
    // The number of integer values in each direction, both ends included: -5 to 10 gives 16.
    // Unsigned arithmetic keeps this right across zero and for ranges wider than a signed integer
    // holds.
    std::array<std::uint32_t, 3> sizeint{};
    for (std::size_t k = 0; k < 3; ++k)
        sizeint[k] = static_cast<std::uint32_t>(maxint[k]) - static_cast<std::uint32_t>(minint[k]) + 1u;
    std::array<std::int32_t, 3> bitsizeint{};
    std::int32_t bitsize = 0;
    // The combined bits exceed 24 bits exactly when one of the sizes does. Then each coordinate
    // has a field of its own, and bitsize stays 0 to tell DecodeCompressed so; otherwise the three
    // share one field of at most 72 bits, which is what decodeints can take.
    if ((sizeint[0] | sizeint[1] | sizeint[2]) > 0xFFFFFFu) {
        for (std::size_t k = 0; k < 3; ++k) bitsizeint[k] = sizeOfValue(sizeint[k]);
    } else {
        bitsize = sizeOfValues(3, sizeint.data());
    }
    std::int32_t smallidx = 0;
    std::int32_t bytecount = 0;
    if (!ReadInt(smallidx, cXdrIntMissing) || !ReadInt(bytecount, cXdrIntMissing)) return false;
    // A negative byte count turns into a very large unsigned one and so fails the buffer test
    // below.
    const auto count = static_cast<std::uint32_t>(bytecount);
    // Damaged blocks: a table index outside the table, packed sizes that would divide by
    // zero, a precision that is no positive number, more bytes than the buffer holds.
    const bool damaged = smallidx < FIRSTIDX || smallidx > LASTIDX ||
                         (bitsize > 0 && (sizeint[1] == 0 || sizeint[2] == 0)) || !(prec > 0.0f) ||
                         !std::isfinite(prec) || count > FCompressed.size() - kDecodeSlack;
    if (damaged) {
        xdr_status = cXdrBlockError;
        return false;
    }
    // The damage test comes first, so a frame that is passed over has its block header tested like
    // a kept one; only its packed bytes go unexamined.
    if (!decode) return SkipOpaque(count);
    if (!ReadOpaque(FCompressed.data(), count)) return false;
    if (!DecodeCompressed(lsize, smallidx, minint, sizeint, bitsize, bitsizeint, count)) {
        xdr_status = cXdrBlockError;
        return false;
    }
    return true;
}

// Each pass of the loop reads one atom in full, a flag bit and, where a run applies, the following
// atoms as small differences. The integers become coordinates by division by the precision: 1234
// at precision 1000 is 1.234.
bool TXtcReader::DecodeCompressed(std::int32_t lsize, std::int32_t smallidx, const std::array<std::int32_t, 3>& minint,
                                  const std::array<std::uint32_t, 3>& sizeint, std::int32_t bitsize,
                                  const std::array<std::int32_t, 3>& bitsizeint, std::uint32_t bytecount) {
    TBitReader bits(FCompressed.data(), bytecount);
    // The inverse is rounded to single precision before it is widened; computing it in double
    // would change the last digits of the coordinates.
    const float inv = 1.0f / prec;
    const double dinv = inv;
    std::int32_t out = 0;
    float* const p = pos.data();
    const auto store = [&](const std::int32_t* c) {
        // The loop tests i only between groups, so a run could carry on past the last atom; this
        // check keeps such a run from writing beyond pos.
        if (out >= lsize) return false;
        float* const dst = p + std::ptrdiff_t{3} * out;
        dst[0] = static_cast<float>(static_cast<double>(c[0]) * dinv);
        dst[1] = static_cast<float>(static_cast<double>(c[1]) * dinv);
        dst[2] = static_cast<float>(static_cast<double>(c[2]) * dinv);
        ++out;
        return true;
    };

    // Half the table size is the offset that gives the differences a sign: size 8 has the offset
    // 4, so packed values 0 to 7 stand for -4 to 3. The half of the next lower size is kept ready
    // for a step down.
    std::int32_t smaller = magicints[static_cast<std::size_t>(std::max(FIRSTIDX, smallidx - 1))] / 2;
    std::int32_t smallnum = magicints[static_cast<std::size_t>(smallidx)] / 2;
    std::array<std::uint32_t, 3> sizesmall{};
    sizesmall.fill(static_cast<std::uint32_t>(magicints[static_cast<std::size_t>(smallidx)]));
    std::int32_t i = 0;
    // The run length lives outside the loop on purpose: a flag bit of 0 means that the last run
    // length still applies, and resetting it for each group would misread the stream.
    std::int32_t run = 0;
    std::array<std::uint32_t, 3> raw{};
    std::array<std::int32_t, 3> thiscoord{};
    std::array<std::int32_t, 3> prevcoord{};
    while (i < lsize) {
        if (bits.Overrun()) return false;
        if (bitsize == 0) {
            for (std::size_t k = 0; k < 3; ++k) raw[k] = bits.decodebits(bitsizeint[k]);
        } else {
            bits.decodeints(bitsize, sizeint.data(), raw.data());
        }
        ++i;
        for (std::size_t k = 0; k < 3; ++k) thiscoord[k] = AddWrapping(raw[k], minint[k]);
        prevcoord = thiscoord;

        std::int32_t is_smaller = 0;
        if (bits.decodebits(1) == 1) {
            // Five bits hold the run length, as three integers per atom, and the change of the
            // table index: 15, 16 and 17 all mean a run of 15 (five atoms), with the index going
            // down, staying or going up. The largest value, 31, gives ten atoms.
            run = static_cast<std::int32_t>(bits.decodebits(5));
            is_smaller = run % 3;
            run -= is_smaller;
            --is_smaller;
        }
        if (run > 0) {
            // For a full atom A with a run B, C the stored order is B, A, C. B is a difference
            // from A, but C is one from B, as prevcoord holds B after the swap.
            for (std::int32_t k = 0; k < run; k += 3) {
                // The table index is also the field width in bits: index 12 has size 16, and 16 x
                // 16 x 16 = 4096 = 2^12.
                bits.decodeints(smallidx, sizesmall.data(), raw.data());
                ++i;
                for (std::size_t j = 0; j < 3; ++j) thiscoord[j] = AddWrapping(raw[j], prevcoord[j], smallnum);
                if (k == 0) {
                    // The first atom of a run was written before the one it follows.
                    std::swap(thiscoord, prevcoord);
                    if (!store(prevcoord.data())) return false;
                } else {
                    prevcoord = thiscoord;
                }
                if (!store(thiscoord.data())) return false;
            }
        } else if (!store(thiscoord.data())) {
            return false;
        }
        if (bits.Overrun()) return false;
        // The new index takes effect after the run, for the next group, and is tested before it is
        // used in the table. The offsets and sizesmall must change along with it, as all of them
        // belong to the same entry.
        smallidx += is_smaller;
        if (smallidx < FIRSTIDX || smallidx > LASTIDX) return false;
        if (is_smaller < 0) {
            smallnum = smaller;
            smaller = smallidx > FIRSTIDX ? magicints[static_cast<std::size_t>(smallidx - 1)] / 2 : 0;
        } else if (is_smaller > 0) {
            smaller = smallnum;
            smallnum = magicints[static_cast<std::size_t>(smallidx)] / 2;
        }
        sizesmall.fill(static_cast<std::uint32_t>(magicints[static_cast<std::size_t>(smallidx)]));
    }
    return out == lsize;
}

// ---------------------------------------------------------------------------------------

namespace {

// Copies the frame the reader holds, so it must follow a Next that decoded. GROMACS writes
// nanometres, and the factor 10 gives angstroms for atoms and box alike: 0.15 becomes 1.5.
void AddFrameStep(TJobData& job, const TXtcReader& reader, std::int64_t frame) {
    TStepGeometry& step = job.GrowGeometries();
    const std::int32_t n = reader.natoms;
    step.SetCapacity(n);
    for (std::int32_t a = 0; a < n; ++a) {
        const float* v = reader.pos.data() + std::ptrdiff_t{3} * a;
        step.Add({static_cast<double>(v[0]) * 10.0, static_cast<double>(v[1]) * 10.0, static_cast<double>(v[2]) * 10.0});
    }
    TCrystalData& cell = step.EditCrystalData();
    cell.flatticevectscount = 3;
    for (std::size_t r = 0; r < 3; ++r)
        cell.flatticevects.vects[r] = {static_cast<double>(reader.box[r][0]) * 10.0,
                                       static_cast<double>(reader.box[r][1]) * 10.0,
                                       static_cast<double>(reader.box[r][2]) * 10.0};
    cell.fNoNeedToCutOverl = true;
    step.FHasCrystalData = true;
    // The name counts from 1 and uses the position in the file, not among the kept steps: if
    // frames 0 and 10 are kept, their names begin with 1 and 11.
    step.Name = std::to_string(frame + 1) + ": Time " + FloatToStr(static_cast<double>(reader.time));
}

}  // namespace

// Adds each kept frame to the job as a step. False is returned only when the progress form ends
// the reading; a file that does not open or is damaged still gives true, with
// FNonSignificantReadError set and the steps read so far kept.
bool ReadxtcFile(const std::filesystem::path& filename, const std::filesystem::path& grofilename, TJobData& jobdata,
                 const TReadByParts& parts) {
    TXtcReader reader;
    bool opened = false;
    try {
        opened = reader.Open(filename, grofilename);
    } catch (const std::exception&) {
        opened = false;
    }
    TOutProcNoPercentForm& progress = OutProcNoPercentForm();
    progress.Prepare("Reading the .xtc file", TCancelButtonCaption::cbcSkip);
    bool result = true;
    bool damaged = false;
    std::int64_t q = 0;
    while (opened && reader.xdr_status == cXdrOK) {
        // Taken before Next moves the position, as it is needed to tell a clean end from a frame
        // cut short.
        const std::int64_t framestart = reader.FilePosition();
        // Frames that are not wanted must still be walked through, because the length of a frame
        // is known only from its own header.
        const bool keep = parts.Keeps(q);
        std::int32_t n = -1;
        try {
            n = reader.Next(keep);
        } catch (const std::exception&) {
            reader.xdr_status = cXdrBlockError;
        }
        // Both conditions are needed: a frame cut off inside its header also ends with
        // cXdrIntMissing, but it began before the end of the file and so counts as damage.
        if (n < 0) {
            // The end of the file where a frame would begin is the normal end.
            damaged = !(reader.xdr_status == cXdrIntMissing && framestart >= reader.FileSize());
            break;
        }
        if (keep) AddFrameStep(jobdata, reader, q);
        ++q;
        // Once no later frame is wanted the rest of the file is left unread, so damage further on
        // does not set the error flag.
        if (parts.PassedAll(q)) break;
        if (progress.OutProc()) {
            result = false;
            break;
        }
    }
    progress.Finish();
    if (!opened || damaged) jobdata.FNonSignificantReadError = true;
    return result;
}

}  // namespace qm
