#pragma once
// GROMACS .xtc trajectories, read frame by frame into the step geometries of a job.
//
// An .xtc file is a sequence of XDR frames (big-endian 4-byte values):
//   magic 1995, atom count, step, time (ps), box (3 x 3 floats, nm, row i = box vector i),
//   then the coordinate block: its atom count lsize; for lsize <= 9 the 3 x lsize floats
//   (nm); otherwise the precision, the minimum and maximum integer coordinates, the
//   start index of the small-difference table, the byte count and the compressed bytes
//   of the GROMACS xdrfile coordinate compression (integer coordinates, runs of small
//   differences), padded to a multiple of 4.
// Lengths become angstrom (x 10). The decoder holds one frame: its coordinates and the
// compressed bytes, in buffers that grow to the largest frame and are reused; the file
// is read through a buffer, never one system call per value.
//
// A damaged block never writes past its buffers: a block of another atom count than the
// topology's, a byte count beyond the compressed buffer, a bit read beyond the
// compressed bytes, a run that would store more atoms than the block announces, or an
// index of the small-difference table outside it ends the reading with status
// cXdrBlockError; the frames before stay.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "molecule/readbyparts.h"

namespace qm {

class TJobData;
class TBinaryFileBuffer;

// The reader's status (xdr_status).
inline constexpr std::int32_t cXdrOK = 0;
inline constexpr std::int32_t cXdrIntMissing = 4;    // fewer than 4 bytes left: also the end of the file
inline constexpr std::int32_t cXdrFloatMissing = 5;  // a float is missing
inline constexpr std::int32_t cXdrUIntMissing = 6;   // an unsigned integer is missing
inline constexpr std::int32_t cXdrMagic = 9;         // a frame does not begin with 1995
inline constexpr std::int32_t cXdrBlockError = 14;   // too many atoms, no buffers, bytes incomplete or damaged

// The magic number of an .xtc frame.
inline constexpr std::int32_t cXtcMagic = 1995;

// The bit counts of the compression. sizeOfValue: the number of binary digits of v (0
// for 0, at most 32). sizeOfValues: the number of binary digits of the product of the
// sizes, the product held as a little-endian number of up to 32 bytes.
std::int32_t sizeOfValue(std::uint32_t v) noexcept;
std::int32_t sizeOfValues(std::int32_t count, const std::uint32_t* sizes) noexcept;

// The atom count of a .gro file: its second line as an integer (blanks around it and a
// CR before the line end allowed); 0 when it is no integer or the file cannot be read.
std::int32_t GroFileAtomsCount(const std::filesystem::path& grofilename);

// One .xtc trajectory opened with its .gro topology.
class TXtcReader {
public:
    TXtcReader();
    ~TXtcReader();
    TXtcReader(const TXtcReader&) = delete;
    TXtcReader& operator=(const TXtcReader&) = delete;

    // Opens the trajectory (XDR_init): both extensions must be "gro" and "xtc" (in any
    // case); the atom count of the .gro is the topology's; the first frame must begin
    // with the magic number and announce that many atoms. False (xdr_status tells the
    // magic-number failure) when any of this fails; nothing is read then.
    bool Open(const std::filesystem::path& trajfile, const std::filesystem::path& topfile);
    // Reads the next frame (XTC_next): its atom count, or -1 when it could not be read
    // (xdr_status says why; cXdrIntMissing at the end of the file). With `decode` false
    // the compressed coordinates are checked and passed over but not decoded (pos keeps
    // the last decoded frame).
    std::int32_t Next(bool decode = true);
    // The file's size and the position of the next frame.
    std::int64_t FileSize() const noexcept;
    std::int64_t FilePosition() const noexcept;

    // The last frame read.
    std::int32_t natoms = 0;   // the topology's atoms: every frame holds that many
    std::vector<float> pos;    // x, y, z of each atom, nm (3 x natoms values)
    float time = 0;            // ps
    std::int32_t step = 0;
    std::array<std::array<float, 3>, 3> box{};  // nm, row i = box vector i
    float prec = 0;            // precision of the last compressed block
    std::string traj_file_extension;
    std::int32_t xdr_status = cXdrOK;

private:
    bool ReadInt(std::int32_t& value, std::int32_t failstatus);
    bool ReadFloat(float& value);
    // `size` bytes and their fill bytes up to a multiple of 4 (14 when short).
    bool ReadOpaque(std::uint8_t* data, std::uint32_t size);
    bool SkipOpaque(std::uint32_t size);
    // The coordinate block (lsize atoms); false with xdr_status set.
    bool ReadCoordinates(bool decode);
    bool DecodeCompressed(std::int32_t lsize, std::int32_t smallidx, const std::array<std::int32_t, 3>& minint,
                          const std::array<std::uint32_t, 3>& sizeint, std::int32_t bitsize,
                          const std::array<std::int32_t, 3>& bitsizeint, std::uint32_t bytecount);

    std::unique_ptr<TBinaryFileBuffer> FFile;
    // The compressed bytes (buf2 of the xdrfile library from its fourth integer on), and
    // the capacity both buffers were sized for, in integers of 4 bytes.
    std::vector<std::uint8_t> FCompressed;
    std::int64_t FBuf1Size = 0;
    std::int64_t FBuf2Size = 0;
};

// Reads the frames of `filename` that `parts` keeps into step geometries of `job` (the
// .gro `grofilename` gives the topology): each step holds the frame's atoms (angstrom),
// the box as its cell and the name "<frame number from 1>: Time <t>". The busy window
// "Reading the .xtc file" ("Skip") polls once per frame; false when it was stopped (the
// steps read stay). A trajectory that does not open (see TXtcReader::Open) gives no
// step; a frame that cannot be read ends the reading. Both mark the job as read with
// possible problems (FNonSignificantReadError), except the end of the file where a frame
// would begin.
bool ReadxtcFile(const std::filesystem::path& filename, const std::filesystem::path& grofilename, TJobData& jobdata,
                 const TReadByParts& parts);

}  // namespace qm
