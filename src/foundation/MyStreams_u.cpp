#include "foundation/MyStreams_u.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/message_pump.h"

namespace qm {

namespace {

constexpr const char* kReadError = "Stream read error";
constexpr const char* kWriteError = "Stream write error";

template <typename T>
T FromLittleEndian(const std::uint8_t* bytes) {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
    return static_cast<T>(u);
}

template <typename T>
void ToLittleEndian(T value, std::uint8_t* bytes) {
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

std::int32_t Saturate32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// UTF-16 code units from little-endian bytes.
void UnitsFromBytes(const std::uint8_t* bytes, std::size_t units, char16_t* out) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out, bytes, units * 2);
    } else {
        for (std::size_t i = 0; i < units; ++i)
            out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
}

}  // namespace

// ---------------------------------------------------------------------------------
// TStream

std::int64_t TStream::Size() {
    const std::int64_t pos = Position();
    const std::int64_t size = Seek(0, TSeekOrigin::soEnd);
    Seek(pos, TSeekOrigin::soBeginning);
    return size;
}

std::int64_t TStream::BytesLeft() {
    const std::int64_t left = Size() - Position();
    return left > 0 ? left : 0;
}

void TStream::ReadBuffer(void* buffer, std::size_t count) {
    if (count != 0 && Read(buffer, count) != count) throw EReadError(kReadError);
}

void TStream::WriteBuffer(const void* buffer, std::size_t count) {
    if (count != 0 && Write(buffer, count) != count) throw EWriteError(kWriteError);
}

template <typename T>
T TStream::ReadLE() {
    std::uint8_t bytes[sizeof(T)];
    ReadBuffer(bytes, sizeof(T));
    return FromLittleEndian<T>(bytes);
}

template <typename T>
void TStream::WriteLE(T value) {
    std::uint8_t bytes[sizeof(T)];
    ToLittleEndian(value, bytes);
    WriteBuffer(bytes, sizeof(T));
}

void TStream::hfWriteInteger(std::int32_t value) { WriteLE(value); }
std::int32_t TStream::hfReadInteger() { return ReadLE<std::int32_t>(); }
void TStream::hfWriteLongword(std::uint32_t value) { WriteLE(value); }
std::uint32_t TStream::hfReadLongWord() { return ReadLE<std::uint32_t>(); }
void TStream::hfWriteInt64(std::int64_t value) { WriteLE(value); }
std::int64_t TStream::hfReadInt64() { return ReadLE<std::int64_t>(); }
void TStream::hfWriteDouble(double value) { WriteLE(std::bit_cast<std::uint64_t>(value)); }
double TStream::hfReadDouble() { return std::bit_cast<double>(ReadLE<std::uint64_t>()); }
void TStream::hfWriteBoolean(bool value) { WriteLE<std::uint8_t>(value ? 1 : 0); }
bool TStream::hfReadBoolean() { return ReadLE<std::uint8_t>() != 0; }
void TStream::hfWriteColor(TColor color) { WriteLE(color); }
TColor TStream::hfReadColor() { return ReadLE<TColor>(); }

void TStream::hfWriteString(const QString& value) {
    const auto n = value.size();
    if (n > std::numeric_limits<std::int32_t>::max() / 2) throw EWriteError(kWriteError);
    hfWriteInteger(static_cast<std::int32_t>(n));
    if (n == 0) return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * 2);
    const QChar* units = value.constData();
    for (qsizetype i = 0; i < n; ++i) ToLittleEndian(units[i].unicode(), &bytes[static_cast<std::size_t>(i) * 2]);
    WriteBuffer(bytes.data(), bytes.size());
}

QString TStream::hfReadString() {
    const std::int32_t n = hfReadInteger();
    if (n <= 0) return {};
    // Check the length against what the stream holds before allocating anything.
    if (static_cast<std::int64_t>(n) * 2 > BytesLeft()) throw EReadError(kReadError);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n) * 2);
    ReadBuffer(bytes.data(), bytes.size());
    QString s(n, Qt::Uninitialized);
    UnitsFromBytes(bytes.data(), static_cast<std::size_t>(n), reinterpret_cast<char16_t*>(s.data()));
    return s;
}

void TStream::hfWriteStrings(const QStringList& list) {
    if (list.size() > std::numeric_limits<std::int32_t>::max()) throw EWriteError(kWriteError);
    hfWriteInteger(static_cast<std::int32_t>(list.size()));
    for (const QString& s : list) hfWriteString(s);
}

void TStream::hfReadStrings(QStringList& list) {
    list.clear();
    const std::int32_t n = hfReadInteger();
    if (n <= 0) return;
    // Every line takes at least its 4-byte count.
    if (static_cast<std::int64_t>(n) * 4 > BytesLeft()) throw EReadError(kReadError);
    QStringList lines;
    lines.reserve(n);
    for (std::int32_t i = 0; i < n; ++i) lines.push_back(hfReadString());
    list = std::move(lines);
}

void TStream::hfWriteFont(const TFont& font) {
    hfWriteInt64(font.PixelsPerInch);
    WriteLE<std::uint8_t>(font.Charset);
    hfWriteColor(font.Color);
    hfWriteInt64(font.Height);
    hfWriteString(font.Name);
    WriteLE<std::uint8_t>(static_cast<std::uint8_t>(font.Pitch));
    hfWriteInt64(font.Size());
    WriteLE<std::uint8_t>(font.Style);
}

void TStream::hfReadFont(TFont& font) {
    // Read the whole record first so that a damaged record leaves the font unchanged.
    TFont f = font;
    f.PixelsPerInch = Saturate32(hfReadInt64());
    f.Charset = ReadLE<std::uint8_t>();
    f.Color = hfReadColor();
    f.Height = Saturate32(hfReadInt64());
    f.Name = hfReadString();
    f.Pitch = static_cast<TFontPitch>(ReadLE<std::uint8_t>());
    f.SetSize(Saturate32(hfReadInt64()));
    f.Style = ReadLE<std::uint8_t>();
    font = std::move(f);
}

void TStream::hfWritePen(const TPen& pen) {
    hfWriteColor(pen.Color);
    WriteLE<std::uint8_t>(static_cast<std::uint8_t>(pen.Mode));
    WriteLE<std::uint8_t>(static_cast<std::uint8_t>(pen.Style));
    hfWriteInt64(pen.Width);
}

void TStream::hfReadPen(TPen& pen) {
    std::uint8_t bytes[14];
    ReadBuffer(bytes, sizeof bytes);
    pen.Color = FromLittleEndian<TColor>(bytes);
    pen.Mode = static_cast<TPenMode>(bytes[4]);
    pen.Style = static_cast<TPenStyle>(bytes[5]);
    pen.Width = FromLittleEndian<std::int64_t>(bytes + 6);
}

void TStream::hfWriteAnsiStrings(const TEAnsiStringList&) {}
void TStream::hfReadAnsiStrings(TEAnsiStringList&) {}

QString TStream::hfReadWLn(int maxlinelen) {
    constexpr char16_t CR = 13, LF = 10;
    const std::int64_t chunkChars = std::max(maxlinelen, 1);
    QString result;
    std::vector<std::uint8_t> bytes;
    std::vector<char16_t> chunk;
    for (;;) {
        const std::int64_t charsLeft = BytesLeft() / 2;
        if (charsLeft == 0) return result;
        const auto n = static_cast<std::size_t>(std::min(chunkChars, charsLeft));
        bytes.resize(n * 2);
        chunk.resize(n);
        ReadBuffer(bytes.data(), bytes.size());
        UnitsFromBytes(bytes.data(), n, chunk.data());
        const auto brk = std::find_if(chunk.begin(), chunk.end(), [](char16_t c) { return c == CR || c == LF; });
        result.append(QStringView(chunk.data(), brk - chunk.begin()));
        if (brk == chunk.end()) continue;
        // Leave the stream at the first character of code 32 or more after the break.
        const auto next = std::find_if(brk + 1, chunk.end(), [](char16_t c) { return c >= 32; });
        if (next != chunk.end()) {
            Seek(-2 * static_cast<std::int64_t>(chunk.end() - next), TSeekOrigin::soCurrent);
            return result;
        }
        // Nothing printable followed inside the chunk: go on skipping control
        // characters beyond it, so that the next call starts on the next line.
        std::uint8_t unit[2];
        while (BytesLeft() >= 2) {
            ReadBuffer(unit, 2);
            if (static_cast<char16_t>(unit[0] | (unit[1] << 8)) >= 32) {
                Seek(-2, TSeekOrigin::soCurrent);
                break;
            }
        }
        return result;
    }
}

// ---------------------------------------------------------------------------------
// TMemoryStream

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
    const auto size = static_cast<std::int64_t>(FData.size());
    if (FPosition >= size || count == 0) return 0;
    const auto n = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), size - FPosition));
    std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += static_cast<std::int64_t>(n);
    return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
    if (count == 0) return 0;
    const auto end = static_cast<std::size_t>(FPosition) + count;
    if (end > FData.size()) FData.resize(end);
    std::memcpy(FData.data() + FPosition, buffer, count);
    FPosition = static_cast<std::int64_t>(end);
    return count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent) base = FPosition;
    if (origin == TSeekOrigin::soEnd) base = static_cast<std::int64_t>(FData.size());
    const std::int64_t pos = base + offset;
    if (pos < 0) throw EStreamError("Stream seek error");
    FPosition = pos;
    return FPosition;
}

// ---------------------------------------------------------------------------------
// TFileStream

TFileStream::TFileStream(const std::filesystem::path& name, std::uint16_t mode) : FFileName(name) {
    int flags = O_CLOEXEC;
    const bool create = (mode & 0xFF00) == fmCreate;
    if (create) {
        flags |= O_RDWR | O_CREAT | O_TRUNC;
    } else {
        switch (mode & 0x0003) {
            case fmOpenWrite: flags |= O_WRONLY; break;
            case fmOpenReadWrite: flags |= O_RDWR; break;
            default: flags |= O_RDONLY; break;
        }
    }
    do {
        FHandle = ::open(name.c_str(), flags, 0666);
    } while (FHandle < 0 && errno == EINTR);
    if (FHandle < 0) {
        const std::string reason = std::strerror(errno);
        if (create) throw EFCreateError("Cannot create file \"" + name.string() + "\". " + reason);
        throw EFOpenError("Cannot open file \"" + name.string() + "\". " + reason);
    }
}

TFileStream::~TFileStream() {
    if (FHandle >= 0) ::close(FHandle);
}

std::string ReadFileStreamBytes(const std::filesystem::path& name) {
    TFileStream stream(name, fmOpenRead | fmShareDenyWrite);
    std::string bytes;
    if (const std::int64_t size = stream.Size(); size > 0) bytes.reserve(static_cast<std::size_t>(size));
    char chunk[65536];
    while (const std::size_t n = stream.Read(chunk, sizeof chunk)) bytes.append(chunk, n);
    return bytes;
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(FHandle, p + done, std::min<std::size_t>(count - done, 1u << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw EReadError(kReadError);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
    const auto* p = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, p + done, std::min<std::size_t>(count - done, 1u << 30));
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::int64_t TFileStream::Seek(std::int64_t offset, TSeekOrigin origin) {
    int whence = SEEK_SET;
    if (origin == TSeekOrigin::soCurrent) whence = SEEK_CUR;
    if (origin == TSeekOrigin::soEnd) whence = SEEK_END;
    const off_t pos = ::lseek(FHandle, static_cast<off_t>(offset), whence);
    if (pos < 0) throw EStreamError("Stream seek error");
    return static_cast<std::int64_t>(pos);
}

std::int64_t TFileStream::Size() {
    struct stat st {};
    if (::fstat(FHandle, &st) != 0) throw EStreamError("Stream size error");
    if (S_ISREG(st.st_mode)) return static_cast<std::int64_t>(st.st_size);
    if (S_ISBLK(st.st_mode)) return TStream::Size();
    return 0;  // pipes, terminals, folders: no size known in advance
}

// ---------------------------------------------------------------------------------
// TQuickFileStream

TQuickFileStream::TQuickFileStream(const std::filesystem::path& name, std::uint16_t mode)
    : TFileStream(name, mode), FBuffer(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)) {
    ClearBuffer();
}

TQuickFileStream::~TQuickFileStream() {
    if (FWriting && FCurBufferPos >= 0) {
        try {
            FinishWrite();
        } catch (const std::exception&) {
            // A destructor cannot report; callers that care call FinishWrite.
        }
    }
}

void TQuickFileStream::ClearBuffer() {
    FCurBufferLen = 0;
    FCurBufferPos = -1;
    FWriting = false;
}

bool TQuickFileStream::FillBuffer() {
    const std::size_t n = Read(FBuffer.get(), kBufferSize);
    ProcessMessages();
    FCurBufferLen = static_cast<std::int32_t>(n);
    FCurBufferPos = -1;
    return n > 0;
}

bool TQuickFileStream::TryReadByte(std::uint8_t& b) {
    if (FCurBufferPos + 1 >= FCurBufferLen && !FillBuffer()) return false;
    ++FCurBufferPos;
    b = FBuffer[static_cast<std::size_t>(FCurBufferPos)];
    return true;
}

std::uint8_t TQuickFileStream::ReadByte() {
    std::uint8_t b = 0;
    if (!TryReadByte(b)) throw EReadError(kReadError);
    return b;
}

std::uint8_t TQuickFileStream::ReadByteCyc() {
    std::uint8_t b = 0;
    if (TryReadByte(b)) return b;
    Seek(0, TSeekOrigin::soBeginning);
    ClearBuffer();
    if (!TryReadByte(b)) throw EReadError(kReadError);
    return b;
}

void TQuickFileStream::WriteByte(std::uint8_t b) {
    ++FCurBufferPos;
    if (FCurBufferPos >= FCurBufferLen) {
        if (FCurBufferLen > 0) WriteBuffer(FBuffer.get(), static_cast<std::size_t>(FCurBufferLen));
        FCurBufferLen = kBufferSize;
        FCurBufferPos = 0;
        ProcessMessages();
    }
    FWriting = true;
    FBuffer[static_cast<std::size_t>(FCurBufferPos)] = b;
}

void TQuickFileStream::FinishWrite() {
    const std::int32_t n = FCurBufferPos + 1;
    FCurBufferPos = -1;
    if (n > 0) WriteBuffer(FBuffer.get(), static_cast<std::size_t>(n));
}

bool TQuickFileStream::OtherStreamEqual(TQuickFileStream& other) {
    // Compares whole stretches of the two buffers at a time.
    for (;;) {
        const bool haveThis = FCurBufferPos + 1 < FCurBufferLen || FillBuffer();
        const bool haveOther = other.FCurBufferPos + 1 < other.FCurBufferLen || other.FillBuffer();
        if (!haveThis || !haveOther) return haveThis == haveOther;
        const std::int32_t n = std::min(FCurBufferLen - FCurBufferPos - 1, other.FCurBufferLen - other.FCurBufferPos - 1);
        if (std::memcmp(FBuffer.get() + FCurBufferPos + 1, other.FBuffer.get() + other.FCurBufferPos + 1,
                        static_cast<std::size_t>(n)) != 0)
            return false;
        FCurBufferPos += n;
        other.FCurBufferPos += n;
    }
}

}  // namespace qm
