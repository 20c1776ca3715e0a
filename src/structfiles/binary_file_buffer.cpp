// A binary file read through a byte buffer.
#include "structfiles/binary_file_buffer.h"

#include <algorithm>
#include <cstring>

namespace qm {

namespace {
// Serves reads from a buffer whose first byte stands at FPos in the file, while FStreamPos tracks
// where the file itself stands. A jump changes only these numbers; the seek waits until Refill or
// a long Read needs the file, and is skipped when both positions agree.
constexpr const char* kStreamReadError = "Stream read error";
}

TBinaryFileBuffer::TBinaryFileBuffer(const std::filesystem::path& name, std::size_t buffersize,
                                     std::size_t jumprefill)
    : FStream(name, fmOpenRead | fmShareDenyWrite),
      FBuf(std::max<std::size_t>(buffersize, 64)),
      FJumpRefill(jumprefill) {
    FSize = FStream.Size();
}

void TBinaryFileBuffer::SetPosition(std::int64_t pos) {
    pos = std::max<std::int64_t>(pos, 0);
    if (pos == Position()) return;
    // The upper bound is inclusive: with FPos 1000 and 64 bytes held, 1064 keeps the buffer and
    // does not count as a jump, while 1065 drops it.
    if (pos >= FPos && pos <= FPos + static_cast<std::int64_t>(FBufSize)) {
        FBufPos = static_cast<std::size_t>(pos - FPos);
        return;
    }
    FPos = pos;
    FBufSize = 0;
    FBufPos = 0;
    FJumped = true;
}

std::int64_t TBinaryFileBuffer::BytesLeft() const noexcept { return std::max<std::int64_t>(FSize - Position(), 0); }

bool TBinaryFileBuffer::Refill(std::size_t want) {
    // Stepping over all held bytes is right only once they are handed out; Read calls this with
    // FBufPos equal to FBufSize.
    FPos += static_cast<std::int64_t>(FBufSize);
    FBufSize = 0;
    FBufPos = 0;
    if (FPos >= FSize) return false;
    std::size_t amount = FBuf.size();
    // After a jump, with FJumpRefill 512 and want 4, a larger buffer asks for 512 bytes; the next
    // refill without a jump asks for its full capacity.
    if (FJumped && FJumpRefill > 0) amount = std::min(amount, std::max(want, FJumpRefill));
    FJumped = false;
    if (FStreamPos != FPos) FStreamPos = FStream.Seek(FPos, TSeekOrigin::soBeginning);
    FBufSize = FStream.Read(FBuf.data(), amount);
    FStreamPos += static_cast<std::int64_t>(FBufSize);
    return FBufSize > 0;
}

std::size_t TBinaryFileBuffer::Read(void* dest, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(dest);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t held = FBufSize - FBufPos;
        if (held > 0) {
            const std::size_t n = std::min(held, count - done);
            std::memcpy(out + done, FBuf.data() + FBufPos, n);
            FBufPos += n;
            done += n;
            continue;
        }
        // Held bytes are used up here, so emptying the buffer leaves Position unchanged.
        const std::size_t rest = count - done;
        if (rest >= FBuf.size()) {
            // A long block goes straight from the file.
            FPos += static_cast<std::int64_t>(FBufSize);
            FBufSize = 0;
            FBufPos = 0;
            FJumped = false;
            if (FPos >= FSize) break;
            if (FStreamPos != FPos) FStreamPos = FStream.Seek(FPos, TSeekOrigin::soBeginning);
            const std::size_t n = FStream.Read(out + done, rest);
            FStreamPos += static_cast<std::int64_t>(n);
            FPos += static_cast<std::int64_t>(n);
            done += n;
            break;
        }
        if (!Refill(rest)) break;
    }
    return done;
}

void TBinaryFileBuffer::ReadBuffer(void* dest, std::size_t count) {
    if (Read(dest, count) != count) throw EReadError(kStreamReadError);
}

}  // namespace qm
