#pragma once
// Helpers of the GROMACS tests: the fixtures of tests/data/gromacs (made by its
// make_fixtures.sh with GROMACS 2022.5), the frames a decoder reads from an .xtc file,
// binary files changed or cut, and frames written from the layouts of the .xtc and .trr
// formats for the cases no GROMACS run writes (damaged or unusual frames).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "structfiles/xtcReaderPorted_u.h"
#include "support/test_env.h"

namespace qm::test {

inline std::filesystem::path GromacsData(const std::string& name) { return TestData("gromacs/" + name); }

// The covalent bonds of a geometry (hydrogen bonds left out).
template <class Geometry>
std::int32_t CovalentBonds(const Geometry& g) {
    std::int32_t n = 0;
    for (const auto& b : g.Bonds()) n += b.bondtype != btHBond ? 1 : 0;
    return n;
}

// One decoded .xtc frame.
struct TXtcFrameRead {
    std::int32_t step = 0;
    float time = 0;
    std::array<std::array<float, 3>, 3> box{};
    std::vector<float> pos;  // nm
};

// Every frame the decoder reads from the trajectory; `status` the status it ended with.
inline std::vector<TXtcFrameRead> ReadXtcFrames(const std::filesystem::path& xtc, const std::filesystem::path& gro,
                                                std::int32_t* status = nullptr) {
    std::vector<TXtcFrameRead> frames;
    TXtcReader reader;
    if (reader.Open(xtc, gro))
        while (reader.Next() >= 0) frames.push_back({reader.step, reader.time, reader.box, reader.pos});
    if (status != nullptr) *status = reader.xdr_status;
    return frames;
}

// ---- Big-endian values and bits, as XDR writes them.

inline void PutBE32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
inline void PutBE32(std::string& out, std::int32_t v) { PutBE32(out, static_cast<std::uint32_t>(v)); }
inline void PutBEFloat(std::string& out, float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, 4);
    PutBE32(out, bits);
}
inline void PutBEDouble(std::string& out, double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    PutBE32(out, static_cast<std::uint32_t>(bits >> 32));
    PutBE32(out, static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
}
inline void SetBE32(std::string& bytes, std::size_t offset, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) bytes[offset + static_cast<std::size_t>(k)] = static_cast<char>((v >> (24 - 8 * k)) & 0xFF);
}

// Bits written most significant first, as the compressed coordinates read them.
class TBitWriter {
public:
    void Put(std::uint32_t value, std::int32_t nbits) {
        for (std::int32_t b = nbits - 1; b >= 0; --b) {
            if (FBits % 8 == 0) FBytes.push_back(0);
            if ((value >> b) & 1u) FBytes.back() = static_cast<char>(FBytes.back() | (0x80 >> (FBits % 8)));
            ++FBits;
        }
    }
    const std::string& Bytes() const { return FBytes; }

private:
    std::string FBytes;
    std::int64_t FBits = 0;
};

// One .xtc frame (written from the format's layout: no GROMACS run writes these) of
// integer coordinates without runs of small differences, in the form the coordinate
// ranges call for: up to 2^24 units in each direction the three coordinates of an atom
// packed into one field (the number ((x * size_y) + y) * size_z + z, written in 8-bit
// pieces from its low end), beyond that each coordinate in a field of its own as wide as
// its range needs.
inline std::string XtcFrameFromLayout(const std::vector<std::array<std::int32_t, 3>>& ints, float prec, float boxlen) {
    std::array<std::int32_t, 3> minint{ints[0]};
    std::array<std::int32_t, 3> maxint{ints[0]};
    for (const auto& c : ints)
        for (std::size_t k = 0; k < 3; ++k) {
            minint[k] = std::min(minint[k], c[k]);
            maxint[k] = std::max(maxint[k], c[k]);
        }
    std::array<std::uint32_t, 3> sizes{};
    for (std::size_t k = 0; k < 3; ++k)
        sizes[k] = static_cast<std::uint32_t>(maxint[k]) - static_cast<std::uint32_t>(minint[k]) + 1u;
    const bool packed = (sizes[0] | sizes[1] | sizes[2]) <= 0xFFFFFFu;
    const std::int32_t packedbits = sizeOfValues(3, sizes.data());
    TBitWriter w;
    for (const auto& c : ints) {
        std::array<std::uint32_t, 3> v{};
        for (std::size_t k = 0; k < 3; ++k) v[k] = static_cast<std::uint32_t>(c[k]) - static_cast<std::uint32_t>(minint[k]);
        if (packed) {
            unsigned __int128 n = (static_cast<unsigned __int128>(v[0]) * sizes[1] + v[1]) * sizes[2] + v[2];
            std::int32_t bits = packedbits;
            while (bits > 8) {
                w.Put(static_cast<std::uint32_t>(n & 0xFF), 8);
                n >>= 8;
                bits -= 8;
            }
            w.Put(static_cast<std::uint32_t>(n), bits);
        } else {
            for (std::size_t k = 0; k < 3; ++k) w.Put(v[k], sizeOfValue(sizes[k]));
        }
        w.Put(0, 1);  // no run
    }
    std::string out;
    PutBE32(out, 1995);
    PutBE32(out, static_cast<std::int32_t>(ints.size()));
    PutBE32(out, 0);        // step
    PutBEFloat(out, 0.0f);  // time
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) PutBEFloat(out, r == k ? boxlen : 0.0f);
    PutBE32(out, static_cast<std::int32_t>(ints.size()));
    PutBEFloat(out, prec);
    for (const std::int32_t v : minint) PutBE32(out, v);
    for (const std::int32_t v : maxint) PutBE32(out, v);
    PutBE32(out, 9);  // first index of the small-difference table
    const std::string& data = w.Bytes();
    PutBE32(out, static_cast<std::int32_t>(data.size()));
    out += data;
    out.append((4 - data.size() % 4) % 4, '\0');
    return out;
}

// A .gro text of `count` atoms at the origin (a companion with that many atoms).
inline std::string GroOfAtoms(std::int32_t count) {
    std::string text = "atoms\n" + std::to_string(count) + "\n";
    for (std::int32_t i = 0; i < count; ++i) text += "    1MOL      C    1   0.000   0.000   0.000\n";
    return text + "   1.00000   1.00000   1.00000\n";
}

// ---- .trr frames written from the format's layout (for frames no GROMACS run writes).

struct TTrrFrameSpec {
    bool little = false;
    std::int32_t realsize = 4;
    std::int32_t natoms = 2;
    bool box = true;
    bool x = true;
    bool v = false;
    bool f = false;
    std::int32_t step = 0;
    double t = 0;
    double scale = 1;  // the values of atom a are scale * (a + 1, -(a + 2), a + 3), x, v and f alike
    // Block sizes written instead of the right ones, when set (>= 0).
    std::int32_t ir_size = 0, e_size = 0, top_size = 0, sym_size = 0;
    std::int32_t box_size = -1, x_size = -1;
};

inline std::string TrrFrameBytes(const TTrrFrameSpec& s) {
    std::string out;
    const auto put32 = [&](std::int32_t v) {
        std::string be;
        PutBE32(be, v);
        if (s.little) std::reverse(be.begin(), be.end());
        out += be;
    };
    const auto putreal = [&](double v) {
        std::string be;
        if (s.realsize == 8)
            PutBEDouble(be, v);
        else
            PutBEFloat(be, static_cast<float>(v));
        if (s.little) std::reverse(be.begin(), be.end());
        out += be;
    };
    const std::int32_t vec = s.natoms * 3 * s.realsize;
    put32(1993);
    put32(13);
    put32(12);
    out += "GMX_trn_file";
    put32(s.ir_size);
    put32(s.e_size);
    put32(s.box_size >= 0 ? s.box_size : s.box ? 9 * s.realsize : 0);
    put32(0);  // virial
    put32(0);  // pressure
    put32(s.top_size);
    put32(s.sym_size);
    put32(s.x_size >= 0 ? s.x_size : s.x ? vec : 0);
    put32(s.v ? vec : 0);
    put32(s.f ? vec : 0);
    put32(s.natoms);
    put32(s.step);
    put32(0);  // nre
    putreal(s.t);
    putreal(0);  // lambda
    if (s.box)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) putreal(r == k ? 2.5 : 0.0);
    for (const bool block : {s.x, s.v, s.f}) {
        if (!block) continue;
        for (std::int32_t a = 0; a < s.natoms; ++a) {
            putreal(s.scale * (a + 1));
            putreal(-s.scale * (a + 2));
            putreal(s.scale * (a + 3));
        }
    }
    return out;
}

}  // namespace qm::test
