// GROMACS .trr trajectories.
#include "structfiles/Gromacs_TrrReader_ed.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>
#include <string>

#include "foundation/MyStreams_u.h"
#include "foundation/simplefuncs_text.h"
#include "results/resultdata_job.h"
#include "structfiles/binary_file_buffer.h"

namespace qm {

namespace {

constexpr std::int32_t kTrrMagic = 1993;
constexpr std::int32_t kDefaultBufferSize = 16384;
// After a jump over a frame's data the next refill reads about one header.
constexpr std::size_t kHeaderRefill = 512;
// The literal has 12 characters and a terminating zero. Only the 12 characters are compared with
// the file.
constexpr char kVersion[] = "GMX_trn_file";

std::uint32_t Swap32(std::uint32_t v) noexcept { return __builtin_bswap32(v); }
std::uint64_t Swap64(std::uint64_t v) noexcept { return __builtin_bswap64(v); }

std::uint32_t Load32(const std::uint8_t* p, TGmxTrrReader::TEndian endian) noexcept {
    // The value is assembled as on a little-endian machine, so little-endian data are taken as
    // they are and big-endian data are swapped. The memcpy allows a pointer of any alignment.
    std::uint32_t v = 0;
    std::memcpy(&v, p, 4);
    return endian == TGmxTrrReader::TEndian::Little ? v : Swap32(v);
}

double LoadReal(const std::uint8_t* p, std::int32_t size, TGmxTrrReader::TEndian endian) noexcept {
    // Any size other than 8 is read as a 4-byte float. The size comes from FFloatSize, which
    // ReadFrameMetadata limits to 4 or 8.
    if (size == 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, p, 8);
        if (endian != TGmxTrrReader::TEndian::Little) v = Swap64(v);
        return std::bit_cast<double>(v);
    }
    return static_cast<double>(std::bit_cast<float>(Load32(p, endian)));
}

}  // namespace

std::int64_t TGmxTrrReader::TFrameMetadata::GetDataSize() const noexcept {
    const TFrameHeader& h = FHeader;
    // The sum is done in 64 bits, since the blocks of a large frame together can pass the 32-bit
    // range. With 4-byte reals, a box, and x and v of 1000 atoms it is 36 + 12000 + 12000 = 24036
    // bytes.
    return std::int64_t{h.box_size} + h.vir_size + h.pres_size + std::int64_t{h.x_size} + h.v_size + h.f_size;
}

bool TGmxTrrReader::TFrameMetadata::GetIsLastFrame() const noexcept {
    // FParent is a plain pointer that owns nothing, so metadata may be asked this only while the
    // reader lives. GetStreamSize is used because the stored size can be negative.
    return FParent != nullptr && FDataPos + GetDataSize() == FParent->GetStreamSize();
}

// ---- TFrame

void TGmxTrrReader::TFrame::ClearCache() {
    // The flags must fall together with the arrays. A flag left set would make its getter return
    // the emptied array as if the frame lacked that block.
    FHasBox = FHasCoordinates = FHasVelocities = FHasForces = false;
    FBoxMatrix.clear();
    FVirialMatrix.clear();
    FPressureMatrix.clear();
    FCoordinates.clear();
    FVelocities.clear();
    FForces.clear();
}

const TGmxTrrReader::TMatrix& TGmxTrrReader::TFrame::GetBoxMatrix(TGmxTrrReader& reader) {
    if (!FHasBox) {
        if (FMetadata.FHeader.box_size > 0) FBoxMatrix = reader.ReadVector(FMetadata, FMetadata.FDataPos, 3);
        // The flag is set for a missing block too, so the question is settled once. If the read
        // throws, the flag stays false and the next call tries again. The returned reference
        // points into this frame's cache and ends with it.
        FHasBox = true;
    }
    return FBoxMatrix;
}

const TGmxTrrReader::TCoordsVector& TGmxTrrReader::TFrame::GetCoordinates(TGmxTrrReader& reader) {
    if (!FHasCoordinates) {
        const TFrameHeader& h = FMetadata.FHeader;
        // An absent block has size 0, so the same sum of sizes finds the coordinates whichever
        // matrices precede them. With only a 36-byte box in front they start at FDataPos + 36.
        if (h.x_size != 0)
            FCoordinates = reader.ReadVector(FMetadata, FMetadata.FDataPos + h.box_size + h.vir_size + h.pres_size,
                                             h.natoms);
        FHasCoordinates = true;
    }
    return FCoordinates;
}

const TGmxTrrReader::TVector& TGmxTrrReader::TFrame::GetVelocities(TGmxTrrReader& reader) {
    if (!FHasVelocities) {
        const TFrameHeader& h = FMetadata.FHeader;
        // The velocities follow the coordinates: after a 36-byte box and 1000 atoms in 4-byte
        // reals they start at FDataPos + 36 + 12000.
        if (h.v_size != 0)
            FVelocities = reader.ReadVector(
                FMetadata, FMetadata.FDataPos + h.box_size + h.vir_size + h.pres_size + std::int64_t{h.x_size},
                h.natoms);
        FHasVelocities = true;
    }
    return FVelocities;
}

const TGmxTrrReader::TVector& TGmxTrrReader::TFrame::GetForces(TGmxTrrReader& reader) {
    if (!FHasForces) {
        const TFrameHeader& h = FMetadata.FHeader;
        // The forces are the last block, so their offset is the sum of all the other sizes.
        if (h.f_size != 0)
            FForces = reader.ReadVector(FMetadata,
                                        FMetadata.FDataPos + h.box_size + h.vir_size + h.pres_size +
                                            std::int64_t{h.x_size} + h.v_size,
                                        h.natoms);
        FHasForces = true;
    }
    return FForces;
}

// ---- The reader

TGmxTrrReader::TGmxTrrReader(const std::filesystem::path& filename, std::int32_t buffersize)
    : FFileName(filename),
      FStream(std::make_unique<TBinaryFileBuffer>(
          filename, static_cast<std::size_t>(buffersize < 0 ? kDefaultBufferSize : buffersize), kHeaderRefill)) {
    // The size is taken once. Frames appended to the file later are not seen by this reader.
    FStreamSize = FStream->Size();
}

// The destructor is defined here because the header only declares TBinaryFileBuffer, and
// unique_ptr needs the complete type to delete it.
TGmxTrrReader::~TGmxTrrReader() = default;

std::int32_t TGmxTrrReader::ReadInt32(TEndian endian) {
    std::uint8_t b[4];
    FStream->ReadBuffer(b, 4);
    return static_cast<std::int32_t>(Load32(b, endian));
}

double TGmxTrrReader::ReadFloat(std::int32_t size, TEndian endian) {
    // The buffer holds the larger real, so `size` must not exceed 8.
    std::uint8_t b[8];
    FStream->ReadBuffer(b, static_cast<std::size_t>(size));
    return LoadReal(b, size, endian);
}

bool TGmxTrrReader::ReadFrameMetadata(TFrameMetadata& metadata) {
    metadata = TFrameMetadata{};
    metadata.FParent = this;
    // The number is the count of frames indexed so far, which is right only because ReadNextFrame
    // adds this frame directly afterwards.
    metadata.FIndex = static_cast<std::int32_t>(FFrames.size());
    // The order is found by trial. The bytes 00 00 07 C9 read as little-endian give 0xC9070000,
    // which is not the magic number, but swapped they give 0x7C9 = 1993, so the frame is
    // big-endian.
    const std::int32_t magic = ReadInt32(TEndian::Little);
    if (magic == kTrrMagic)
        metadata.FEndian = TEndian::Little;
    else if (static_cast<std::int32_t>(Swap32(static_cast<std::uint32_t>(magic))) == kTrrMagic)
        metadata.FEndian = TEndian::Big;
    else
        return false;
    const TEndian e = metadata.FEndian;
    if (ReadInt32(e) != 13 || ReadInt32(e) != 12) return false;
    char version[12];
    FStream->ReadBuffer(version, 12);
    if (std::memcmp(version, kVersion, 12) != 0) return false;

    TFrameHeader& h = metadata.FHeader;
    h.ir_size = ReadInt32(e);
    h.e_size = ReadInt32(e);
    h.box_size = ReadInt32(e);
    h.vir_size = ReadInt32(e);
    h.pres_size = ReadInt32(e);
    h.top_size = ReadInt32(e);
    h.sym_size = ReadInt32(e);
    // These three sizes are read as signed numbers first, so that a negative one can be refused
    // before it turns into a huge unsigned value.
    const std::int32_t x = ReadInt32(e);
    const std::int32_t v = ReadInt32(e);
    const std::int32_t f = ReadInt32(e);
    h.natoms = ReadInt32(e);
    if (x < 0 || v < 0 || f < 0) throw std::range_error("Range check error");
    h.x_size = static_cast<std::uint32_t>(x);
    h.v_size = static_cast<std::uint32_t>(v);
    h.f_size = static_cast<std::uint32_t>(f);

    // GetDataSize and the block offsets leave out these four blocks. A frame that had one would
    // have its data read from wrong places, so it is refused.
    if (h.ir_size != 0) throw Exception("Inputrec in trr file");
    if (h.e_size != 0) throw Exception("Energies in trr file");
    if (h.top_size != 0) throw Exception("Topology in trr file");
    if (h.sym_size != 0) throw Exception("Symbol table in trr file");

    // The real size: a frame with data of atoms but no atoms has none (its size would
    // need a division by zero).
    const std::int64_t vectorreals = std::int64_t{3} * h.natoms;
    std::int64_t realsize = 0;
    bool noatoms = false;
    if (h.box_size != 0) {
        // A box is 9 reals, so 36 bytes mean 4-byte reals and 72 bytes mean 8-byte ones.
        realsize = h.box_size / 9;
    } else {
        // Without a box the first vector block present decides: 12000 bytes for 1000 atoms give
        // 12000 / 3000 = 4. With no block at all the size stays 0 and is refused below.
        for (const std::uint32_t size : {h.x_size, h.v_size, h.f_size}) {
            if (size == 0) continue;
            if (vectorreals <= 0)
                noatoms = true;
            else
                realsize = size / vectorreals;
            break;
        }
    }
    if (noatoms) throw Exception("Invalid frame metadata");
    if (realsize != 4 && realsize != 8) throw Exception("Invalid float size: " + std::to_string(realsize));
    metadata.FFloatSize = static_cast<std::int32_t>(realsize);
    // The divisions above round down, so the sizes are checked again by multiplying. A box of 40
    // bytes gives 40 / 9 = 4, but 9 * 4 = 36 is not 40 and the frame is refused.
    const std::int64_t matrixsize = 9 * realsize;
    const std::int64_t vectorsize = vectorreals * realsize;
    for (const std::int64_t size : {std::int64_t{h.box_size}, std::int64_t{h.vir_size}, std::int64_t{h.pres_size}})
        if (size != 0 && size != matrixsize) throw Exception("Invalid frame metadata");
    for (const std::int64_t size : {std::int64_t{h.x_size}, std::int64_t{h.v_size}, std::int64_t{h.f_size}})
        if (size != 0 && (size != vectorsize || h.natoms <= 0)) throw Exception("Invalid frame metadata");

    h.step = ReadInt32(e);
    h.nre = ReadInt32(e);
    // The time and lambda have the frame's real size, which is why that size had to be settled
    // first. They take 8 or 16 bytes, and the data begin right after them.
    h.t = ReadFloat(metadata.FFloatSize, e);
    h.lambda = ReadFloat(metadata.FFloatSize, e);
    metadata.FDataPos = FStream->Position();
    return true;
}

void TGmxTrrReader::SkipFrameData(const TFrameMetadata& metadata) {
    FStream->SetPosition(metadata.FDataPos + metadata.GetDataSize());
}

bool TGmxTrrReader::ReadNextFrame(TFrame& frame) {
    // A negative size marks a scan that has ended, and zero is an empty file. Both answer false
    // until ReadFirstFrame restarts the scan.
    if (FStreamSize <= 0) return false;
    if (!FFrames.empty()) {
        // Without this test a complete file would be read past its last frame, and the failed
        // header read would report it as truncated.
        if (FFrames.back().GetIsLastFrame()) return false;
        SkipFrameData(FFrames.back());
    }
    TFrameMetadata metadata;
    bool found = false;
    try {
        found = ReadFrameMetadata(metadata);
    } catch (const EReadError&) {
        // The file ends inside a frame header.
        FTruncated = true;
        FStreamSize = -FStreamSize;
        return false;
    } catch (...) {
        // An unusable frame also closes the scan before the error goes on to the caller. Negating
        // the size keeps its value for GetStreamSize.
        FStreamSize = -FStreamSize;
        throw;
    }
    if (!found) {
        FStreamSize = -FStreamSize;
        return false;
    }
    if (metadata.FDataPos + metadata.GetDataSize() > GetStreamSize()) {
        // The file ends inside the frame's data: a frame still being written.
        FTruncated = true;
        FStreamSize = -FStreamSize;
        return false;
    }
    // A frame is indexed only after its data are known to lie wholly within the file, so each
    // entry of FFrames can be read in full.
    FFrames.push_back(metadata);
    frame = TFrame(metadata);
    return true;
}

bool TGmxTrrReader::ReadFirstFrame(TFrame& frame) {
    // The size gets its positive sign back, or ReadNextFrame would refuse at once. The index is
    // emptied as well, so that frame numbers start from 0 again.
    if (FStreamSize < 0) FStreamSize = -FStreamSize;
    FTruncated = false;
    FFrames.clear();
    FStream->SetPosition(0);
    return ReadNextFrame(frame);
}

std::int32_t TGmxTrrReader::GetFrameCount() {
    TFrame frame;
    // The scan goes on from the last indexed frame, so a repeated call does not read the known
    // headers again.
    if (FFrames.empty() && FStreamSize > 0 && !ReadFirstFrame(frame)) return 0;
    while (ReadNextFrame(frame)) {
    }
    return static_cast<std::int32_t>(FFrames.size());
}

TGmxTrrReader::TFrameMetadata TGmxTrrReader::GetFrame(std::int32_t index) {
    TFrame frame;
    if (index >= 0) {
        // The result can be ignored, because the bounds test below catches a file without frames.
        if (FFrames.empty() && FStreamSize > 0) ReadFirstFrame(frame);
        while (static_cast<std::int32_t>(FFrames.size()) <= index && ReadNextFrame(frame)) {
        }
    }
    if (index < 0 || index >= static_cast<std::int32_t>(FFrames.size()))
        throw std::out_of_range("Frame index out of bounds (" + std::to_string(index) + ")");
    return FFrames[static_cast<std::size_t>(index)];
}

std::vector<TVect> TGmxTrrReader::ReadVector(const TFrameMetadata& frame, std::int64_t pos, std::int64_t count) {
    std::vector<TVect> res;
    if (count <= 0) return res;
    const auto size = static_cast<std::size_t>(frame.FFloatSize);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * 3 * size);
    // This moves the stream away from the scan position. That is harmless to a running scan, since
    // ReadNextFrame first seeks to the end of the last indexed frame's data.
    FStream->SetPosition(pos);
    FStream->ReadBuffer(bytes.data(), bytes.size());
    res.resize(static_cast<std::size_t>(count));
    const std::uint8_t* p = bytes.data();
    for (TVect& v : res) {
        v.x = LoadReal(p, frame.FFloatSize, frame.FEndian);
        v.y = LoadReal(p + size, frame.FFloatSize, frame.FEndian);
        v.z = LoadReal(p + 2 * size, frame.FFloatSize, frame.FEndian);
        p += 3 * size;
    }
    return res;
}

// ---- The steps of a job

namespace {

// A vector set of the step: the frame's vectors times `factor`.
void AddVectorSet(TStepGeometry& step, const std::vector<TVect>& vectors, double factor, const char* name) {
    TGradientsData& grads = step.EditGradients();
    // When all the slots are taken the set is left out silently and the step keeps those it has.
    if (grads.GradsCount >= MaxGradsCount) return;
    TVectsArray& set = grads.Grads[static_cast<std::size_t>(grads.GradsCount)];
    set.Clear();
    set.SetCapacity(static_cast<std::int32_t>(vectors.size()));
    for (const TVect& v : vectors) set.Add(MultVect(v, factor));
    grads.GradNames[static_cast<std::size_t>(grads.GradsCount)] = name;
    // The count goes up last, once the slot has its vectors and its name.
    ++grads.GradsCount;
}

}  // namespace

bool ReadtrrFile(const std::filesystem::path& filename, TJobData& jobdata, const TReadByParts& parts) {
    TGmxTrrReader reader(filename, kDefaultBufferSize);
    const std::int32_t count = reader.GetFrameCount();
    std::size_t atoms = 0;  // of the first step: every step fits the job's atoms
    for (std::int32_t q = 0; q < count; ++q) {
        // PassedAll ends the loop early, while Keeps skips single frames. Both get the frame
        // number from 0.
        if (parts.PassedAll(q)) break;
        if (!parts.Keeps(q)) continue;
        TGmxTrrReader::TFrame frame(reader.GetFrame(q));
        const TGmxTrrReader::TCoordsVector& coords = frame.GetCoordinates(reader);
        if (coords.empty()) continue;
        // The first frame with coordinates sets the atom count. If it has 1000 atoms, a later
        // frame of 999 marks the job and is skipped, and the reading goes on.
        if (atoms == 0) atoms = coords.size();
        if (coords.size() != atoms) {
            jobdata.FNonSignificantReadError = true;
            continue;
        }
        TStepGeometry& step = jobdata.GrowGeometries();
        step.SetCapacity(static_cast<std::int32_t>(coords.size()));
        // Nanometres become angstroms: 0.15 nm is stored as 1.5.
        for (const TVect& c : coords) step.Add(MultVect(c, 10.0));
        // nm/ps to angstrom/ps; kJ mol-1 nm-1 to kJ mol-1 angstrom-1.
        if (const auto& v = frame.GetVelocities(reader); !v.empty()) AddVectorSet(step, v, 10.0, "Velocities");
        if (const auto& f = frame.GetForces(reader); !f.empty()) AddVectorSet(step, f, 0.1, "Forces");
        // A frame without a box gives an empty array, so the size test leaves its step without a
        // cell.
        if (const auto& box = frame.GetBoxMatrix(reader); box.size() == 3) {
            TCrystalData& cell = step.EditCrystalData();
            cell.flatticevectscount = 3;
            for (std::size_t r = 0; r < 3; ++r) cell.flatticevects.vects[r] = MultVect(box[r], 10.0);
            cell.fNoNeedToCutOverl = true;
            step.FHasCrystalData = true;
        }
        // The name carries the frame's number in the file, not the step's number in the job. The
        // frame with index 4 is named "5: Time ..." even when earlier frames were skipped.
        step.Name = std::to_string(q + 1) + ": Time " + FloatToStr(frame.Metadata().FHeader.t);
    }
    return !reader.Truncated();
}

}  // namespace qm
