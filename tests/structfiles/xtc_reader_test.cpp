// The .xtc decoder: uncompressed and compressed blocks of real GROMACS runs, the
// large-value form with 32-bit fields, boxes and times, and damaged, cut and renamed
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "gromacs_support.h"
#include "results/parserlist_u.h"
#include "structfiles/Gromacs_TrrReader_ed.h"
#include "structfiles/xtcReaderPorted_u.h"

namespace qm {
namespace {

using test::GromacsData;
using test::ReadXtcFrames;

// The run of 100 waters: 201 frames, one every 2 fs, in a cubic 3.2 nm box.
constexpr std::size_t kWaterFrames = 201;

TEST(XtcDecoder, BitCountsOfTheCompression) {
    const std::vector<std::pair<std::uint32_t, std::int32_t>> single = {
        {0, 0}, {1, 1}, {2, 2}, {3, 2}, {255, 8}, {256, 9}, {0xFFFFFF, 24}, {0x80000000u, 32}, {0xFFFFFFFFu, 32}};
    for (const auto& [v, bits] : single) EXPECT_EQ(sizeOfValue(v), bits) << v;
    struct Case {
        std::array<std::uint32_t, 3> sizes;
        std::int32_t bits;
    };
    // The bits of the product of the three sizes.
    for (const Case& c : {Case{{1, 1, 1}, 1}, Case{{255, 255, 255}, 24}, Case{{256, 256, 256}, 25},
                          Case{{1000, 2000, 3000}, 33}, Case{{0xFFFFFF, 0xFFFFFF, 0xFFFFFF}, 72}})
        EXPECT_EQ(sizeOfValues(3, c.sizes.data()), c.bits) << c.sizes[0] << " " << c.sizes[1] << " " << c.sizes[2];
}

TEST(XtcDecoder, UpToNineAtomsAreReadUncompressedAndTenDecodedAlike) {
    const std::vector<test::TXtcFrameRead> all = ReadXtcFrames(GromacsData("water.xtc"), GromacsData("water.gro"));
    ASSERT_EQ(all.size(), kWaterFrames);
    for (const std::int32_t n : {3, 9, 10}) {
        SCOPED_TRACE(n);
        const std::string name = "water_" + std::to_string(n);
        const auto xtc = GromacsData(name + ".xtc");
        // Uncompressed frames are 56 bytes of header and 12 bytes an atom; ten atoms are
        // compressed into fewer.
        const auto framebytes = std::filesystem::file_size(xtc) / kWaterFrames;
        if (n <= 9)
            EXPECT_EQ(std::filesystem::file_size(xtc), kWaterFrames * (56 + 12 * static_cast<std::uintmax_t>(n)));
        else
            EXPECT_LT(framebytes, 56u + 12u * 10u);
        std::int32_t status = -1;
        const std::vector<test::TXtcFrameRead> part = ReadXtcFrames(xtc, GromacsData(name + ".gro"), &status);
        EXPECT_EQ(status, cXdrIntMissing);  // the end of the file where a frame would begin
        ASSERT_EQ(part.size(), kWaterFrames);
        for (std::size_t f = 0; f < kWaterFrames; ++f) {
            ASSERT_EQ(part[f].pos.size(), static_cast<std::size_t>(3 * n));
            EXPECT_EQ(part[f].time, all[f].time);
            EXPECT_EQ(part[f].step, all[f].step);
            EXPECT_EQ(part[f].box, all[f].box);
            for (std::size_t k = 0; k < part[f].pos.size(); ++k) ASSERT_EQ(part[f].pos[k], all[f].pos[k]) << f << " " << k;
        }
    }
}

TEST(XtcDecoder, CoordinatesAgreeWithTheTrrOfTheSameRun) {
    // The .xtc keeps every step at 0.001 nm, the .trr every 20th step in full precision.
    const std::vector<test::TXtcFrameRead> xtc = ReadXtcFrames(GromacsData("water.xtc"), GromacsData("water.gro"));
    ASSERT_EQ(xtc.size(), kWaterFrames);
    TGmxTrrReader trr(GromacsData("water.trr"));
    ASSERT_EQ(trr.GetFrameCount(), 11);
    for (std::int32_t k = 0; k < 11; ++k) {
        TGmxTrrReader::TFrame frame(trr.GetFrame(k));
        const test::TXtcFrameRead& x = xtc[static_cast<std::size_t>(20 * k)];
        EXPECT_EQ(x.step, frame.Metadata().FHeader.step);
        EXPECT_NEAR(x.time, frame.Metadata().FHeader.t, 1e-6);
        const TGmxTrrReader::TCoordsVector& coords = frame.GetCoordinates(trr);
        ASSERT_EQ(coords.size() * 3, x.pos.size());
        for (std::size_t a = 0; a < coords.size(); ++a) {
            EXPECT_NEAR(x.pos[3 * a], coords[a].x, 0.0005 + 1e-6);
            EXPECT_NEAR(x.pos[3 * a + 1], coords[a].y, 0.0005 + 1e-6);
            EXPECT_NEAR(x.pos[3 * a + 2], coords[a].z, 0.0005 + 1e-6);
        }
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(x.box[r][c], r == c ? 3.2f : 0.0f);
    }
}

TEST(XtcDecoder, TriclinicBoxRowsAreTheBoxVectors) {
    // The peptide's rhombic dodecahedron: the .gro box line holds v1(x) v2(y) v3(z) v1(y)
    // v1(z) v2(x) v2(z) v3(x) v3(y); the run keeps its box.
    const std::vector<test::TXtcFrameRead> frames =
        ReadXtcFrames(GromacsData("protein.xtc"), GromacsData("protein_start.gro"));
    ASSERT_EQ(frames.size(), 51u);
    TParserList gro;
    gro.LoadFromFile(GromacsData("protein_start.gro"));
    double b[9];
    std::istringstream words{std::string(gro.AnsiLine(gro.Count() - 1))};
    for (double& v : b) words >> v;
    const double expected[3][3] = {{b[0], b[3], b[4]}, {b[5], b[1], b[6]}, {b[7], b[8], b[2]}};
    for (const test::TXtcFrameRead& f : {frames.front(), frames.back()})
        for (std::size_t r = 0; r < 3; ++r)
            for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(f.box[r][c], expected[r][c], 1e-5) << r << c;
    EXPECT_FLOAT_EQ(frames.back().time, 10.0f);
}

TEST(XtcDecoder, WideFieldsDecodeExactly) {
    // Coordinate ranges up to 2^24 units pack an atom into one field (up to 72 bits);
    // beyond, every coordinate takes a field of its own, up to 32 bits for a range of 2^31
    // units or more.
    const test::TempDir dir;
    test::WriteFile(dir / "ten.gro", test::GroOfAtoms(10));
    struct Case {
        std::int32_t lo;
        std::int32_t hi;
        bool packed;
        std::int32_t bits;  // of the packed field, or of each coordinate's field
    };
    for (const Case& c : {Case{-500, 600, true, 31}, Case{-4000000, 4000000, true, 69}, Case{-8388000, 8388000, true, 72},
                          Case{-10000000, 10000000, false, 25}, Case{-1073741000, 1073741000, false, 31},
                          Case{-2147483600, 2147483600, false, 32}}) {
        SCOPED_TRACE(std::to_string(c.bits) + (c.packed ? " bits packed" : " bits a coordinate"));
        const std::uint32_t size = static_cast<std::uint32_t>(c.hi) - static_cast<std::uint32_t>(c.lo) + 1u;
        const std::array<std::uint32_t, 3> sizes{size, size, size};
        ASSERT_EQ(size <= 0xFFFFFFu, c.packed);
        ASSERT_EQ(c.packed ? sizeOfValues(3, sizes.data()) : sizeOfValue(size), c.bits);
        std::vector<std::array<std::int32_t, 3>> ints;
        for (std::int32_t a = 0; a < 10; ++a) {
            const double t = a / 9.0;
            const auto v = [&](double s) {
                return static_cast<std::int32_t>(c.lo + (static_cast<double>(c.hi) - c.lo) * s);
            };
            ints.push_back({v(t), v(1 - t), v(std::fmod(3 * t + 0.1, 1.0))});
        }
        test::WriteFile(dir / "far.xtc", test::XtcFrameFromLayout(ints, 1000.0f, 5.0f));
        std::int32_t status = -1;
        const auto frames = ReadXtcFrames(dir / "far.xtc", dir / "ten.gro", &status);
        EXPECT_EQ(status, cXdrIntMissing);
        ASSERT_EQ(frames.size(), 1u);
        for (std::size_t a = 0; a < 10; ++a)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(frames[0].pos[3 * a + k], static_cast<float>(ints[a][k] * double{1.0f / 1000.0f}))
                    << a << " " << k;
    }
}

// The offsets of the first frame's fields: the header's atom count, then after the
// 52 bytes of frame header the coordinate block.
constexpr std::size_t kHeaderAtoms = 4, kLsize = 52, kPrec = 56, kSmallIdx = 84, kByteCount = 88;

TEST(XtcDecoder, DamagedBlocksEndTheReadingWithoutWritingPastTheBuffers) {
    struct Change {
        std::size_t offset;
        std::uint32_t value;
    };
    struct Case {
        const char* what;
        const char* file;
        std::vector<Change> changes;
        std::int32_t groatoms;  // a companion of that many atoms; 0: the fixture's own
        std::int32_t status;
    };
    const std::vector<Case> cases = {
        // The ten-atom block's buffer holds (36 - 3) x 4 = 132 compressed bytes.
        {"byte count beyond the buffer", "water_10", {{kByteCount, 133}}, 0, cXdrBlockError},
        {"byte count near 2^32", "water_10", {{kByteCount, 0xFFFFFFF0u}}, 0, cXdrBlockError},
        {"table index below the table", "water_10", {{kSmallIdx, 8}}, 0, cXdrBlockError},
        {"table index beyond the table", "water_10", {{kSmallIdx, 73}}, 0, cXdrBlockError},
        {"more atoms than the topology", "water_10", {{kLsize, 11}}, 0, cXdrBlockError},
        {"fewer atoms than the topology", "water_10", {{kLsize, 9}}, 0, cXdrBlockError},
        {"negative atom count", "water_10", {{kLsize, 0xFFFFFFFFu}}, 0, cXdrBlockError},
        {"zero precision", "water_10", {{kPrec, 0}}, 0, cXdrBlockError},
        {"no frame magic", "water_10", {{0, 1996}}, 0, cXdrMagic},
        // The last water's three atoms come as one run: a block (and topology) of one
        // atom less than the stream holds makes the run store past the block's atoms.
        {"run beyond the block's atoms", "water", {{kHeaderAtoms, 299}, {kLsize, 299}}, 299, cXdrBlockError},
    };
    const test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = test::ReadFile(GromacsData(std::string(c.file) + ".xtc"));
        for (const Change& change : c.changes) test::SetBE32(bytes, change.offset, change.value);
        test::WriteFile(dir / "damaged.xtc", bytes);
        test::WriteFile(dir / "damaged.gro", c.groatoms > 0 ? test::GroOfAtoms(c.groatoms)
                                                           : test::ReadFile(GromacsData(std::string(c.file) + ".gro")));
        TXtcReader reader;
        // The magic number of the first frame is checked when the file is opened.
        if (!reader.Open(dir / "damaged.xtc", dir / "damaged.gro")) {
            EXPECT_EQ(reader.xdr_status, c.status);
            continue;
        }
        EXPECT_LT(reader.Next(), 0);
        EXPECT_EQ(reader.xdr_status, c.status);
    }
}

TEST(XtcDecoder, AFileCutShortGivesTheFramesBeforeTheCut) {
    const std::string bytes = test::ReadFile(GromacsData("water.xtc"));
    const std::size_t framesize = bytes.size() / kWaterFrames;  // nearly equal frames
    const test::TempDir dir;
    std::filesystem::copy_file(GromacsData("water.gro"), dir / "cut.gro");
    for (std::size_t k = 1; k <= 10; ++k) {
        const std::size_t length = bytes.size() * k / 11;
        test::WriteFile(dir / "cut.xtc", bytes.substr(0, length));
        std::int32_t status = -1;
        const auto frames = ReadXtcFrames(dir / "cut.xtc", dir / "cut.gro", &status);
        EXPECT_NEAR(static_cast<double>(frames.size()), static_cast<double>(length / framesize), 2.0) << length;
        EXPECT_NE(status, cXdrOK);
    }
    // Cut where a frame begins: the end of the data as in a whole file.
    TXtcReader reader;
    ASSERT_TRUE(reader.Open(GromacsData("water.xtc"), GromacsData("water.gro")));
    for (int f = 0; f < 7; ++f) ASSERT_GE(reader.Next(false), 0);
    test::WriteFile(dir / "cut.xtc", bytes.substr(0, static_cast<std::size_t>(reader.FilePosition())));
    std::int32_t status = -1;
    EXPECT_EQ(ReadXtcFrames(dir / "cut.xtc", dir / "cut.gro", &status).size(), 7u);
    EXPECT_EQ(status, cXdrIntMissing);
}

TEST(XtcDecoder, OpeningNeedsGroAndXtcFilesOfTheSameAtomsInAnyCase) {
    const test::TempDir dir;
    const std::string gro = test::ReadFile(GromacsData("water.gro"));
    std::string crlf;
    for (const char c : gro) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    test::WriteFile(dir / "RUN.XTC", test::ReadFile(GromacsData("water.xtc")));
    test::WriteFile(dir / "RUN.GRO", gro);
    test::WriteFile(dir / "crlf.gro", crlf);
    test::WriteFile(dir / "three.gro", test::ReadFile(GromacsData("water_3.gro")));
    test::WriteFile(dir / "water.pdb", gro);
    struct Case {
        const char* xtc;
        const char* gro;
        bool opens;
    };
    for (const Case& c : {Case{"RUN.XTC", "RUN.GRO", true}, Case{"RUN.XTC", "crlf.gro", true},
                          Case{"RUN.XTC", "three.gro", false}, Case{"RUN.XTC", "water.pdb", false},
                          Case{"missing.xtc", "RUN.GRO", false}, Case{"RUN.GRO", "RUN.GRO", false}}) {
        SCOPED_TRACE(std::string(c.xtc) + " " + c.gro);
        TXtcReader reader;
        EXPECT_EQ(reader.Open(dir / c.xtc, dir / c.gro), c.opens);
        if (c.opens) {
            EXPECT_EQ(reader.Next(), 300);
        }
    }
}

}  // namespace
}  // namespace qm
