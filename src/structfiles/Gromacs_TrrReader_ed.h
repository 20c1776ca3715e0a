#pragma once
// GROMACS .trr trajectories: a frame-indexing reader and the steps of a job made from it.
//
// A .trr file is a sequence of frames, each in either byte order (the magic number 1993
// shows which) and with 4- or 8-byte reals:
//   magic 1993, 13, 12, "GMX_trn_file", then the block sizes ir, e, box, vir, pres, top,
//   sym, x, v, f (bytes), natoms, step, nre, t and lambda (reals), and the blocks: box,
//   virial and pressure (3 x 3 reals each, row i = vector i), x, v and f (natoms x 3
//   reals each). Lengths are nm, velocities nm/ps, forces kJ mol-1 nm-1.
// The reader scans the frame headers once (jumping over their data) and reads a frame's
// blocks only when they are asked for, through a buffer.
//
// A file cut inside its last frame (a running simulation) ends the scan before that
// frame: the complete frames are read and the reader tells that the file was cut.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/qm_exception.h"
#include "molecule/readbyparts.h"

namespace qm {

class TJobData;
class TBinaryFileBuffer;

class TGmxTrrReader {
public:
    // The error raised for frames the reader cannot use.
    class Exception : public qm::Exception {
    public:
        using qm::Exception::Exception;
    };

    enum class TEndian : std::uint8_t { Big, Little };

    struct TFrameHeader {
        std::int32_t ir_size = 0;
        std::int32_t e_size = 0;
        std::int32_t box_size = 0;
        std::int32_t vir_size = 0;
        std::int32_t pres_size = 0;
        std::int32_t top_size = 0;
        std::int32_t sym_size = 0;
        std::uint32_t x_size = 0;
        std::uint32_t v_size = 0;
        std::uint32_t f_size = 0;
        std::int32_t natoms = 0;
        std::int64_t step = 0;
        std::int32_t nre = 0;
        double t = 0;       // ps
        double lambda = 0;
    };

    struct TFrameMetadata {
        const TGmxTrrReader* FParent = nullptr;
        std::int32_t FIndex = 0;    // 0-based frame number
        std::int64_t FDataPos = 0;  // file position of the frame's data
        TEndian FEndian = TEndian::Big;
        std::int32_t FFloatSize = 4;
        TFrameHeader FHeader;

        // box + vir + pres + x + v + f sizes.
        std::int64_t GetDataSize() const noexcept;
        // The frame's data end exactly at the end of the file.
        bool GetIsLastFrame() const noexcept;
    };

    using TTriad = TVect;
    using TVector = std::vector<TTriad>;
    using TMatrix = std::vector<TTriad>;
    using TCoords = TVect;
    using TCoordsVector = std::vector<TCoords>;

    // One frame with its blocks, each read on first use (an empty array for a block the
    // frame does not have).
    class TFrame {
    public:
        TFrame() = default;
        explicit TFrame(const TFrameMetadata& metadata) : FMetadata(metadata) {}

        const TFrameMetadata& Metadata() const noexcept { return FMetadata; }
        void ClearCache();
        // Box vectors (nm), coordinates (nm), velocities (nm/ps), forces (kJ mol-1 nm-1).
        const TMatrix& GetBoxMatrix(TGmxTrrReader& reader);
        const TCoordsVector& GetCoordinates(TGmxTrrReader& reader);
        const TVector& GetVelocities(TGmxTrrReader& reader);
        const TVector& GetForces(TGmxTrrReader& reader);

    private:
        TFrameMetadata FMetadata;
        bool FHasBox = false, FHasCoordinates = false, FHasVelocities = false, FHasForces = false;
        TMatrix FBoxMatrix, FVirialMatrix, FPressureMatrix;
        TCoordsVector FCoordinates;
        TVector FVelocities;
        TVector FForces;
    };

    // Opens the file (EFOpenError when it cannot be opened) with a buffer of
    // `buffersize` bytes (negative: 16384); the file's size is taken at once.
    explicit TGmxTrrReader(const std::filesystem::path& filename, std::int32_t buffersize = -1);
    ~TGmxTrrReader();
    TGmxTrrReader(const TGmxTrrReader&) = delete;
    TGmxTrrReader& operator=(const TGmxTrrReader&) = delete;

    // Starts the scan again at the beginning and reads frame 0.
    bool ReadFirstFrame(TFrame& frame);
    // Finds and indexes the next frame: false at the end of the frames (bytes that do not
    // begin a frame end the scan quietly; a frame cut by the end of the file ends it and
    // sets Truncated). A frame the reader cannot use raises TGmxTrrReader::Exception.
    bool ReadNextFrame(TFrame& frame);
    // The metadata of frame `index`, scanning as far as needed; "Frame index out of
    // bounds (N)" (std::out_of_range) for a frame that does not exist.
    TFrameMetadata GetFrame(std::int32_t index);
    // The number of frames, scanning every frame header.
    std::int32_t GetFrameCount();
    // The scan ended inside a frame (header or data) cut by the end of the file.
    bool Truncated() const noexcept { return FTruncated; }

    const std::filesystem::path& FileName() const noexcept { return FFileName; }
    std::int64_t GetStreamSize() const noexcept { return FStreamSize < 0 ? -FStreamSize : FStreamSize; }

    // Reads `count` triples of reals of the frame's size and byte order from `pos`.
    std::vector<TVect> ReadVector(const TFrameMetadata& frame, std::int64_t pos, std::int64_t count);

private:
    std::int32_t ReadInt32(TEndian endian);
    double ReadFloat(std::int32_t size, TEndian endian);
    // False when the bytes there do not begin a frame; raises for an unusable frame.
    bool ReadFrameMetadata(TFrameMetadata& metadata);
    void SkipFrameData(const TFrameMetadata& metadata);

    std::filesystem::path FFileName;
    std::unique_ptr<TBinaryFileBuffer> FStream;
    std::int64_t FStreamSize = 0;  // negative once the scan has ended before the end of the file
    std::vector<TFrameMetadata> FFrames;
    bool FTruncated = false;
};

// Reads the frames of `filename` that `parts` keeps into step geometries of `jobdata`:
// coordinates in angstrom, velocities ("Velocities", angstrom/ps) and forces ("Forces",
// kJ mol-1 angstrom-1) as vector sets, the box as the step's cell (none when the frame
// has no box), the name "<frame number from 1>: Time <t>". A frame without coordinates
// gives no step; a frame of another atom count than the first step's gives none either
// and marks the job (FNonSignificantReadError). The frames are counted first (every
// header), so an unusable frame raises before any step is added. False when the file
// ended inside its last frame (the complete frames were read).
bool ReadtrrFile(const std::filesystem::path& filename, TJobData& jobdata, const TReadByParts& parts);

}  // namespace qm
