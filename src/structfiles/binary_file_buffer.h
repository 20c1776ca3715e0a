#pragma once
// A binary file read through a byte buffer: the many small values of a frame header come
// from the buffer, long blocks (compressed coordinates, coordinate tables) straight from
// the file, and a jump inside the buffered bytes costs no system call. The GROMACS .xtc
// and .trr readers read their files through it; both streams are read forward, with
// jumps over the data of frames that are not read.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "foundation/MyStreams_u.h"

namespace qm {

class TBinaryFileBuffer {
public:
    // Opens the file for reading (EFOpenError when it cannot be opened). `buffersize`
    // is the buffer's capacity (at least 64 bytes); after a jump out of the buffered
    // bytes the next refill reads at most `jumprefill` bytes (0: the whole capacity),
    // so that a scan that only reads the headers of big frames reads little more than
    // those headers.
    TBinaryFileBuffer(const std::filesystem::path& name, std::size_t buffersize, std::size_t jumprefill = 0);

    // The file's size when it was opened.
    std::int64_t Size() const noexcept { return FSize; }
    // The position of the next byte read.
    std::int64_t Position() const noexcept { return FPos + static_cast<std::int64_t>(FBufPos); }
    // Moves to `pos` (0 or more; beyond the end of the file is allowed, reading there
    // gives nothing). Inside the buffered bytes only the buffer position moves.
    void SetPosition(std::int64_t pos);
    // Bytes between the position and the end of the file (0 past the end).
    std::int64_t BytesLeft() const noexcept;
    // Up to `count` bytes; fewer only at the end of the file. EReadError when the
    // device fails.
    std::size_t Read(void* dest, std::size_t count);
    // Exactly `count` bytes, or EReadError "Stream read error" (the bytes there were
    // are consumed).
    void ReadBuffer(void* dest, std::size_t count);

private:
    // Refills the empty buffer from the position with up to `want` bytes (at most the
    // capacity); false when the file gives nothing more.
    bool Refill(std::size_t want);

    TFileStream FStream;
    std::int64_t FSize = 0;
    std::int64_t FPos = 0;       // file position of the buffer's first byte
    std::int64_t FStreamPos = 0;  // where the file itself stands
    std::vector<std::uint8_t> FBuf;
    std::size_t FBufSize = 0;  // bytes held
    std::size_t FBufPos = 0;   // next byte handed out
    std::size_t FJumpRefill = 0;
    bool FJumped = false;  // the last move left the buffered bytes
};

}  // namespace qm
