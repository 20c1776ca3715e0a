// File streams, the buffered quick file stream, and the drawing of font, pen and
// colour records.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "support/test_env.h"

namespace qm {
namespace {

TEST(StreamFiles, OpenAndCreateErrorsNameTheFile) {
    test::TempDir dir;
    try {
        TFileStream missing(dir / "missing.bin", fmOpenRead | fmShareDenyNone);
        FAIL() << "opened a missing file";
    } catch (const EFOpenError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + (dir / "missing.bin").string() + "\". ", 0), 0u)
            << e.what();
    }
    EXPECT_THROW(TFileStream(dir / "no folder" / "x.bin", fmCreate), EFCreateError);
}

TEST(StreamFiles, RecordsThroughAFile) {
    test::TempDir dir;
    {
        TMyFileStream out(dir / "opts.bin", fmCreate);
        out.hfWriteInteger(7);
        out.hfWriteString("name");
        out.hfWriteDouble(-0.25);
    }
    EXPECT_EQ(test::ReadFile(dir / "opts.bin").size(), 4u + 4 + 8 + 8);
    TMyFileStream in(dir / "opts.bin", fmOpenRead);
    EXPECT_EQ(in.Size(), 24);
    EXPECT_EQ(in.hfReadInteger(), 7);
    EXPECT_EQ(in.hfReadString(), QString("name"));
    EXPECT_EQ(in.hfReadDouble(), -0.25);
    EXPECT_EQ(in.BytesLeft(), 0);
    EXPECT_THROW(in.hfReadInteger(), EReadError);
}

TEST(StreamFiles, AWholeFileReadIntoMemoryGivesTheRecordsAndTheFileErrors) {
    test::TempDir dir;
    std::string bytes;
    for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7 % 251);  // more than one chunk
    test::WriteFile(dir / "data.bin", bytes);
    EXPECT_EQ(ReadFileStreamBytes(dir / "data.bin"), bytes);
    {
        TMyFileStream out(dir / "opts.bin", fmCreate);
        out.hfWriteInteger(7);
        out.hfWriteString("name");
    }
    TMemoryStream in(ReadFileStreamBytes(dir / "opts.bin"));
    EXPECT_EQ(in.hfReadInteger(), 7);
    EXPECT_EQ(in.hfReadString(), QString("name"));
    EXPECT_THROW(in.hfReadInteger(), EReadError);
    EXPECT_THROW(ReadFileStreamBytes(dir / "missing.bin"), EFOpenError);
    EXPECT_THROW(ReadFileStreamBytes(dir.path()), EReadError);  // a folder opens but cannot be read
}

TEST(StreamMemory, ReadWriteSeek) {
    TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    EXPECT_EQ(stream.Position(), 6);
    stream.SetPosition(2);
    stream.WriteBuffer("XY", 2);
    EXPECT_EQ(stream.Bytes(), "abXYef");
    char buf[4] = {};
    EXPECT_EQ(stream.Read(buf, 4), 2u);
    EXPECT_EQ(std::string(buf, 2), "ef");
    EXPECT_EQ(stream.Read(buf, 4), 0u);
    EXPECT_THROW(stream.Seek(-1, TSeekOrigin::soBeginning), EStreamError);
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soEnd), 5);
    stream.SetPosition(10);
    EXPECT_EQ(stream.BytesLeft(), 0);
}

TEST(QuickFileStream, ReadByteCycWrapsAround) {
    test::TempDir dir;
    test::WriteFile(dir / "three.bin", std::string("\x01\x02\x03", 3));
    TQuickFileStream stream(dir / "three.bin", fmOpenRead);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(stream.ReadByteCyc());
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 1, 2, 3, 1, 2}));
}

TEST(QuickFileStream, EndOfFile) {
    test::TempDir dir;
    test::WriteFile(dir / "empty.bin", "");
    test::WriteFile(dir / "one.bin", "A");
    TQuickFileStream empty(dir / "empty.bin", fmOpenRead);
    std::uint8_t b = 0;
    EXPECT_FALSE(empty.TryReadByte(b));
    EXPECT_FALSE(empty.TryReadByte(b));
    EXPECT_THROW(empty.ReadByte(), EReadError);
    EXPECT_THROW(empty.ReadByteCyc(), EReadError) << "an empty file has no first byte to go back to";
    TQuickFileStream one(dir / "one.bin", fmOpenRead);
    EXPECT_EQ(one.ReadByte(), 'A');
    EXPECT_FALSE(one.TryReadByte(b));
    EXPECT_THROW(one.ReadByte(), EReadError);
}

std::string Pattern(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return s;
}

TEST(QuickFileStream, ByteWiseWritingAndReadingOverSeveralBuffers) {
    test::TempDir dir;
    const std::string data = Pattern(3 * 65536 + 17);
    {
        TQuickFileStream out(dir / "w.bin", fmCreate);
        for (char c : data) out.WriteByte(static_cast<std::uint8_t>(c));
        out.FinishWrite();
    }
    EXPECT_EQ(test::ReadFile(dir / "w.bin"), data);
    TQuickFileStream in(dir / "w.bin", fmOpenRead);
    std::string back;
    std::uint8_t b = 0;
    while (in.TryReadByte(b)) back += static_cast<char>(b);
    EXPECT_EQ(back, data);
}

TEST(QuickFileStream, UnfinishedWritingIsFlushedWhenClosed) {
    test::TempDir dir;
    {
        TQuickFileStream out(dir / "w.bin", fmCreate);
        for (char c : std::string("partial")) out.WriteByte(static_cast<std::uint8_t>(c));
    }
    EXPECT_EQ(test::ReadFile(dir / "w.bin"), "partial");
}

TEST(QuickFileStream, OtherStreamEqual) {
    test::TempDir dir;
    const std::string data = Pattern(200000);
    std::string changed = data;
    changed[150000] ^= 1;
    test::WriteFile(dir / "a", data);
    test::WriteFile(dir / "same", data);
    test::WriteFile(dir / "longer", data + "x");
    test::WriteFile(dir / "changed", changed);
    test::WriteFile(dir / "e1", "");
    test::WriteFile(dir / "e2", "");
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    for (const Case& c : {Case{"a", "same", true}, Case{"a", "longer", false}, Case{"longer", "a", false},
                          Case{"a", "changed", false}, Case{"e1", "e2", true}, Case{"e1", "a", false}}) {
        TQuickFileStream x(dir / c.a, fmOpenRead);
        TQuickFileStream y(dir / c.b, fmOpenRead);
        EXPECT_EQ(x.OtherStreamEqual(y), c.equal) << c.a << " vs " << c.b;
    }
    // Compares the rest of each stream from where it stands.
    test::WriteFile(dir / "shifted", "zz" + data.substr(5));
    TQuickFileStream x(dir / "a", fmOpenRead);
    TQuickFileStream y(dir / "shifted", fmOpenRead);
    std::uint8_t b = 0;
    for (int i = 0; i < 5; ++i) x.TryReadByte(b);
    for (int i = 0; i < 2; ++i) y.TryReadByte(b);
    EXPECT_TRUE(x.OtherStreamEqual(y));
}

TEST(StreamDrawing, ColoursMapToQt) {
    EXPECT_EQ(ToQColor(0x00336699), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(ToQColor(clBtnFace), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(ToQColor(clWindowText), QColor(0, 0, 0));
    EXPECT_EQ(ToQColor(static_cast<TColor>(0xFF0000C8u)), QColor(0, 0, 0)) << "unknown system colour";
    EXPECT_EQ(ToQColor(clNone).alpha(), 0);
    EXPECT_EQ(FromQColor(QColor(0x99, 0x66, 0x33)), 0x00336699);
}

TEST(StreamDrawing, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(5, 1, 4), 1);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
    EXPECT_EQ(MulDiv(std::numeric_limits<std::int32_t>::max(), 4, 2), std::numeric_limits<std::int32_t>::max());
}

TEST(StreamDrawing, FontsAndPensMapToQt) {
    TFont font;
    font.Name = "DejaVu Sans";
    font.SetSize(12);
    font.Style = fsBold | fsItalic | fsUnderline;
    const QFont q = ToQFont(font);
    EXPECT_EQ(q.family(), QString("DejaVu Sans"));
    EXPECT_EQ(q.pointSize(), 12);
    EXPECT_TRUE(q.bold());
    EXPECT_TRUE(q.italic());
    EXPECT_TRUE(q.underline());
    EXPECT_FALSE(q.strikeOut());

    TFont picked = font;
    picked.Charset = SYMBOL_CHARSET;
    QFont chosen("Liberation Mono", 20);
    chosen.setStrikeOut(true);
    AssignQFont(picked, chosen);
    EXPECT_EQ(picked.Size(), 20);
    EXPECT_EQ(picked.Style, fsStrikeOut);
    EXPECT_EQ(picked.Charset, SYMBOL_CHARSET) << "Windows fields stay as they were";

    TPen pen;
    pen.Color = clBlue;
    pen.Width = 3;
    pen.Style = TPenStyle::psDashDot;
    const QPen p = ToQPen(pen);
    EXPECT_EQ(p.color(), QColor(0, 0, 255));
    EXPECT_EQ(p.width(), 3);
    EXPECT_EQ(p.style(), Qt::DashDotLine);
    pen.Style = TPenStyle::psClear;
    EXPECT_EQ(ToQPen(pen).style(), Qt::NoPen);
    pen.Style = static_cast<TPenStyle>(99);
    EXPECT_EQ(ToQPen(pen).style(), Qt::SolidLine);

    EXPECT_EQ(ToCompositionMode(TPenMode::pmCopy), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(ToCompositionMode(TPenMode::pmXor), QPainter::RasterOp_SourceXorDestination);
    EXPECT_EQ(ToCompositionMode(TPenMode::pmNotXor), QPainter::RasterOp_NotSourceXorDestination);
    EXPECT_EQ(ToCompositionMode(TPenMode::pmNot), QPainter::RasterOp_NotDestination);
    EXPECT_EQ(ToCompositionMode(static_cast<TPenMode>(16)), QPainter::CompositionMode_SourceOver);
}

}  // namespace
}  // namespace qm
