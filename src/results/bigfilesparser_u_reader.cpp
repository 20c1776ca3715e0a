// The forward-only line reader of the large-file window.
#include "results/bigfilesparser_u_reader.h"

#include <algorithm>
#include <cstring>

namespace qm::detail {

namespace {

constexpr std::size_t kMinChunk = 16;
constexpr std::size_t kMinGrowth = 4096;


// Appends bytes to `dest`, growing its capacity geometrically but never beyond `limit`
// (the caller guarantees that the bytes fit under it).
void AppendBounded(std::vector<char>& dest, const char* p, std::size_t n, std::size_t limit) {
    const std::size_t need = dest.size() + n;
    if (need > dest.capacity()) {
        const std::size_t wished = std::min(std::max(dest.capacity() * 2, kMinGrowth), limit);
        dest.reserve(std::max(need, wished));
    }
    dest.insert(dest.end(), p, p + n);
}

}  // namespace

TTextLineReader::TTextLineReader(const std::filesystem::path& name, std::size_t chunk)
    : FFile(name, fmOpenRead | fmShareDenyNone), FChunk(std::max(chunk, kMinChunk)) {
    FBuf.resize(FChunk);
    FEnd = FFile.Read(FBuf.data(), FChunk);
    FEof = FEnd < FChunk;
    if (FEnd >= 2) {
        const auto b0 = static_cast<unsigned char>(FBuf[0]);
        const auto b1 = static_cast<unsigned char>(FBuf[1]);
        FUtf16 = (b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF);
        FDecoder = TUtf16Decoder(b0 == 0xFE);
    }
    if (FUtf16) {
        // The raw bytes after the mark wait in FRaw; the text buffer gets room for the
        // longest UTF-8 form of a chunk of code units.
        FRaw.resize(FChunk + 1);
        FRawCount = FEnd - 2;
        std::memcpy(FRaw.data(), FBuf.data() + 2, FRawCount);
        FBuf.assign(3 * ((FChunk + 1) / 2) + 8, '\0');
        FBuf.shrink_to_fit();
        DecodeRaw(FEof);
    }
}

void TTextLineReader::DecodeRaw(bool atend) {
    char* const begin = FBuf.data();
    char* out = begin;
    const std::size_t whole = FRawCount & ~std::size_t{1};
    out = FDecoder.Decode(FRaw.data(), whole, out);
    if (whole != FRawCount) {
        // An odd byte waits for its partner; at the end of the file it is dropped.
        FRaw[0] = FRaw[FRawCount - 1];
        FRawCount = atend ? 0 : 1;
    } else {
        FRawCount = 0;
    }
    if (atend) out = FDecoder.Finish(out);
    FPos = 0;
    FEnd = static_cast<std::size_t>(out - begin);
}

bool TTextLineReader::Refill() {
    FPos = 0;
    FEnd = 0;
    while (!FEof) {
        if (!FUtf16) {
            FEnd = FFile.Read(FBuf.data(), FChunk);
            FEof = FEnd < FChunk;
        } else {
            const std::size_t got = FFile.Read(FRaw.data() + FRawCount, FChunk);
            FEof = got < FChunk;
            FRawCount += got;
            DecodeRaw(FEof);
        }
        if (FEnd > 0) return true;
    }
    return false;
}

bool TTextLineReader::AtEnd() {
    for (;;) {
        if (FPos < FEnd) {
            if (FSkipLF) {
                FSkipLF = false;
                if (FBuf[FPos] == '\n') {
                    ++FPos;
                    continue;
                }
            }
            return false;
        }
        if (!Refill()) return true;
    }
}

bool TTextLineReader::ReadLine(std::vector<char>& dest, std::size_t maxbytes, std::size_t capacitylimit) {
    if (AtEnd()) return false;
    std::size_t stored = 0;
    std::size_t raw = 0;
    bool lastcr = false;  // the last byte of the line so far is a CR (byte files only)
    for (;;) {
        if (FPos == FEnd && !Refill()) break;  // the last line of the file has no line end
        const char* const p = FBuf.data() + FPos;
        const std::size_t avail = FEnd - FPos;
        const char* stop = nullptr;
        if (!FUtf16) {
            stop = static_cast<const char*>(std::memchr(p, '\n', avail));
        } else {
            for (std::size_t i = 0; i < avail; ++i) {
                if (p[i] == '\r' || p[i] == '\n') {
                    stop = p + i;
                    break;
                }
            }
        }
        const std::size_t n = stop ? static_cast<std::size_t>(stop - p) : avail;
        if (n > 0) {
            if (!FUtf16) lastcr = p[n - 1] == '\r';
            const std::size_t take = std::min(n, maxbytes - stored);
            if (take > 0) AppendBounded(dest, p, take, capacitylimit);
            stored += take;
            raw += n;
        }
        FPos += n;
        if (stop) {
            if (*stop == '\r') FSkipLF = true;
            ++FPos;
            break;
        }
    }
    // One CR before the LF (or at the end of the file) is not part of the line.
    if (lastcr && stored == raw && stored > 0) dest.pop_back();
    return true;
}

}  // namespace qm::detail
