#pragma once
// Byte streams and the binary record forms of the program's settings and data files
// (options.bin, scheme and chart-style files, bonds5.bin, Fragments2.bin, the jobs
// archive). A file is a plain sequence of records with no tags or padding; its owner
// writes and reads the fields in one fixed order. Every multi-byte value is
// little-endian, whatever the machine, so that files move between platforms.
//
// Reading is bounded: a record that runs past the end of the stream, or a count or
// length larger than the bytes left, raises EReadError without allocating anything
// large, so a damaged file is rejected instead of being read as garbage.
//
// Font and pen records carry Windows fields (character set, pixels per inch, pen mode,
// system colours). They are kept as read in TFont and TPen, written back unchanged, and
// mapped to Qt only where something is drawn (ToQFont, ToQPen, ToQColor).
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/qm_exception.h"
#include "platform/graphics_records.h"

namespace qm {

class TEAnsiStringList;

// ---------------------------------------------------------------------------------
// Stream errors

// Any failure of a stream.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};
// A read that could not deliver the bytes asked for (end of stream, damaged record,
// failing device): "Stream read error".
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A write that could not be completed: "Stream write error".
class EWriteError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A file that cannot be opened: "Cannot open file "NAME". REASON".
class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};
// A file that cannot be created: "Cannot create file "NAME". REASON".
class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

// ---------------------------------------------------------------------------------
// Streams

enum class TSeekOrigin { soBeginning, soCurrent, soEnd };

// Open modes of file streams: one access mode, optionally or-ed with a share mode
// (share modes are accepted for compatibility and have no effect here).
inline constexpr std::uint16_t fmCreate = 0xFF00;
inline constexpr std::uint16_t fmOpenRead = 0x0000;
inline constexpr std::uint16_t fmOpenWrite = 0x0001;
inline constexpr std::uint16_t fmOpenReadWrite = 0x0002;
inline constexpr std::uint16_t fmShareCompat = 0x0000;
inline constexpr std::uint16_t fmShareExclusive = 0x0010;
inline constexpr std::uint16_t fmShareDenyWrite = 0x0020;
inline constexpr std::uint16_t fmShareDenyRead = 0x0030;
inline constexpr std::uint16_t fmShareDenyNone = 0x0040;

// A seekable byte stream with the program's record operations.
class TStream {
public:
    TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;
    virtual ~TStream() = default;

    // Reads up to `count` bytes; fewer only at the end of the stream. Raises
    // EReadError when the device fails.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    // Writes up to `count` bytes and returns how many were written.
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    // Moves the position and returns the new one; raises EStreamError for a position
    // before the start.
    virtual std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) = 0;
    virtual std::int64_t Size();

    std::int64_t Position() { return Seek(0, TSeekOrigin::soCurrent); }
    void SetPosition(std::int64_t position) { Seek(position, TSeekOrigin::soBeginning); }
    // Bytes between the position and the end (0 when the position is past the end).
    std::int64_t BytesLeft();

    // Exactly `count` bytes, or EReadError / EWriteError.
    void ReadBuffer(void* buffer, std::size_t count);
    void WriteBuffer(const void* buffer, std::size_t count);

    // Record operations. Every read raises EReadError when the record does not fit in
    // the bytes left.
    void hfWriteInteger(std::int32_t value);
    std::int32_t hfReadInteger();
    void hfWriteLongword(std::uint32_t value);
    std::uint32_t hfReadLongWord();
    void hfWriteInt64(std::int64_t value);
    std::int64_t hfReadInt64();
    void hfWriteDouble(double value);
    double hfReadDouble();
    // One byte: 1 for true, 0 for false; any byte other than 0 reads as true.
    void hfWriteBoolean(bool value);
    bool hfReadBoolean();
    void hfWriteColor(TColor color);
    TColor hfReadColor();

    // A string record: a 32-bit count n of UTF-16 code units, then the n units.
    // A count of 0 or less reads as the empty string and nothing more is read.
    void hfWriteString(const QString& value);
    void hfWriteString(std::string_view utf8) { hfWriteString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))); }
    void hfWriteString(const char* utf8) { hfWriteString(std::string_view(utf8)); }
    QString hfReadString();
    // The same record read as UTF-8 text.
    std::string hfReadStringUtf8() { return hfReadString().toStdString(); }

    // A 32-bit line count, then every line as a string record. Reading clears `list`
    // first; a count of 0 or less gives the empty list.
    void hfWriteStrings(const QStringList& list);
    void hfReadStrings(QStringList& list);

    // Pixels per inch (8), character set (1), colour (4), height (8), name (string
    // record), pitch (1), size (8), style (1). Reading sets the fields in this order,
    // so the size read last decides the final height.
    void hfWriteFont(const TFont& font);
    void hfReadFont(TFont& font);

    // Colour (4), mode (1), style (1), width (8): 14 bytes.
    void hfWritePen(const TPen& pen);
    void hfReadPen(TPen& pen);

    // Kept for the file layouts that name them: they write and read nothing and leave
    // the list unchanged.
    void hfWriteAnsiStrings(const TEAnsiStringList& list);
    void hfReadAnsiStrings(TEAnsiStringList& list);

    // Reads one line of UTF-16 text (no byte-order mark) in chunks of at most
    // `maxlinelen` characters (values below 1 count as 1). The line ends at the first
    // CR or LF; the stream is left at the next character of code 32 or more, so that
    // consecutive calls give consecutive lines. At the end of the stream the result
    // is what was read, possibly empty.
    QString hfReadWLn(int maxlinelen);

private:
    template <typename T>
    T ReadLE();
    template <typename T>
    void WriteLE(T value);
};

// A stream in memory. Bytes() gives what was written, for example to hand to an
// atomic file writer.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(std::string bytes) : FData(std::move(bytes)) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(FData.size()); }

    const std::string& Bytes() const { return FData; }
    void Clear() { FData.clear(); FPosition = 0; }

private:
    std::string FData;
    std::int64_t FPosition = 0;
};

// A file opened with one of the fm... modes. Raises EFOpenError or EFCreateError when
// the file cannot be opened; the file is closed when the stream goes away.
class TFileStream : public TStream {
public:
    TFileStream(const std::filesystem::path& name, std::uint16_t mode);
    ~TFileStream() override;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    // The size of a regular file or device; 0 for anything without a size known in
    // advance (a pipe, a folder).
    std::int64_t Size() override;

    const std::filesystem::path& FileName() const { return FFileName; }
    // The open file's descriptor (owned by the stream).
    int Handle() const { return FHandle; }

private:
    std::filesystem::path FFileName;
    int FHandle = -1;
};

// The whole of a file opened for reading as a TFileStream (its EFOpenError when it cannot
// be opened, EReadError when the device fails), for a TMemoryStream: a reader of many
// small records then makes no system call per record.
std::string ReadFileStreamBytes(const std::filesystem::path& name);

// The file stream handed to the style readers and writers and the jobs archive.
class TMyFileStream : public TFileStream {
public:
    using TFileStream::TFileStream;
};

// A file stream with a 64 KiB byte buffer for byte-wise reading or writing (not
// both on one stream). Every refill or flush of the buffer pumps the application's
// window messages once, so a long comparison keeps the windows alive.
class TQuickFileStream : public TFileStream {
public:
    static constexpr std::int32_t kBufferSize = 65536;

    TQuickFileStream(const std::filesystem::path& name, std::uint16_t mode);
    // Writes what the buffer still holds (errors are swallowed here: call FinishWrite
    // to see them).
    ~TQuickFileStream() override;

    // Empties the buffer (nothing is written).
    void ClearBuffer();
    // True and the next byte, or false at the end of the file.
    bool TryReadByte(std::uint8_t& b);
    // The next byte; EReadError at the end of the file.
    std::uint8_t ReadByte();
    // The next byte, going back to the first byte of the file at the end; EReadError
    // for an empty file.
    std::uint8_t ReadByteCyc();
    // Appends a byte through the buffer.
    void WriteByte(std::uint8_t b);
    // Writes what the buffer holds.
    void FinishWrite();
    // True when the rest of this file and the rest of `other` hold the same bytes.
    bool OtherStreamEqual(TQuickFileStream& other);

private:
    // Makes at least one unread byte available; false at the end of the file.
    bool FillBuffer();

    std::unique_ptr<std::uint8_t[]> FBuffer;
    std::int32_t FCurBufferPos = -1;  // last byte handed out or written; -1 before the first
    std::int32_t FCurBufferLen = 0;   // valid bytes when reading; kBufferSize once writing began
    bool FWriting = false;
};

}  // namespace qm
