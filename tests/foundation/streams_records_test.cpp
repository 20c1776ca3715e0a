// Binary records of the settings and data files: exact bytes, round trips and
// damaged input.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/MyStreams_u.h"

namespace qm {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

template <typename Write>
std::string Written(Write write) {
    TMemoryStream stream;
    write(stream);
    return stream.Bytes();
}

TEST(StreamRecords, StringsAreCountedUtf16) {
    EXPECT_EQ(Written([](TStream& s) { s.hfWriteString(QString()); }), Bytes({0, 0, 0, 0}));
    EXPECT_EQ(Written([](TStream& s) { s.hfWriteString("Ab"); }), Bytes({2, 0, 0, 0, 0x41, 0, 0x62, 0}));
    EXPECT_EQ(Written([](TStream& s) { s.hfWriteString(QString::fromUtf8("\xD0\x96\xF0\x9F\x98\x80")); }),
              Bytes({3, 0, 0, 0, 0x16, 0x04, 0x3D, 0xD8, 0x00, 0xDE}));
    TMemoryStream stream(Bytes({3, 0, 0, 0, 0x16, 0x04, 0x3D, 0xD8, 0x00, 0xDE}));
    EXPECT_EQ(stream.hfReadStringUtf8(), "\xD0\x96\xF0\x9F\x98\x80");
}

struct NumberCase {
    const char* name;
    std::function<void(TStream&)> write;
    std::string bytes;
    std::function<bool(TStream&)> readsBack;
};

TEST(StreamRecords, NumbersAreLittleEndian) {
    const std::vector<NumberCase> cases = {
        {"Integer", [](TStream& s) { s.hfWriteInteger(-2); }, Bytes({0xFE, 0xFF, 0xFF, 0xFF}),
         [](TStream& s) { return s.hfReadInteger() == -2; }},
        {"Longword", [](TStream& s) { s.hfWriteLongword(0x80000001u); }, Bytes({1, 0, 0, 0x80}),
         [](TStream& s) { return s.hfReadLongWord() == 0x80000001u; }},
        {"Int64", [](TStream& s) { s.hfWriteInt64(0x0102030405060708LL); }, Bytes({8, 7, 6, 5, 4, 3, 2, 1}),
         [](TStream& s) { return s.hfReadInt64() == 0x0102030405060708LL; }},
        {"Double", [](TStream& s) { s.hfWriteDouble(1.5); }, Bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F}),
         [](TStream& s) { return s.hfReadDouble() == 1.5; }},
        {"BooleanTrue", [](TStream& s) { s.hfWriteBoolean(true); }, Bytes({1}),
         [](TStream& s) { return s.hfReadBoolean(); }},
        {"BooleanFalse", [](TStream& s) { s.hfWriteBoolean(false); }, Bytes({0}),
         [](TStream& s) { return !s.hfReadBoolean(); }},
        {"Color", [](TStream& s) { s.hfWriteColor(clBtnFace); }, Bytes({0x0F, 0, 0, 0xFF}),
         [](TStream& s) { return s.hfReadColor() == clBtnFace; }},
    };
    for (const auto& c : cases) {
        TMemoryStream stream;
        c.write(stream);
        EXPECT_EQ(stream.Bytes(), c.bytes) << c.name;
        stream.SetPosition(0);
        EXPECT_TRUE(c.readsBack(stream)) << c.name;
        EXPECT_EQ(stream.BytesLeft(), 0) << c.name;
    }
    TMemoryStream nan;
    nan.hfWriteDouble(std::numeric_limits<double>::quiet_NaN());
    nan.SetPosition(0);
    EXPECT_TRUE(std::isnan(nan.hfReadDouble()));
    TMemoryStream anyByte(Bytes({2}));
    EXPECT_TRUE(anyByte.hfReadBoolean()) << "any byte other than 0 reads as true";
}

TEST(StreamRecords, StringListsRoundTripAndEmptyCounts) {
    const QStringList lines = {QString("first"), QString(), QString::fromUtf8("dr\xC3\xBC")};
    TMemoryStream stream;
    stream.hfWriteStrings(lines);
    EXPECT_EQ(stream.Size(), 4 + (4 + 10) + 4 + (4 + 6));
    stream.SetPosition(0);
    QStringList back = {QString("stale")};
    stream.hfReadStrings(back);
    EXPECT_EQ(back, lines);

    // Counts of 0 or less give the empty list and read nothing more.
    TMemoryStream negative(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 7}));
    back = {QString("stale")};
    negative.hfReadStrings(back);
    EXPECT_TRUE(back.isEmpty());
    EXPECT_EQ(negative.Position(), 4);
    TMemoryStream negativeString(Bytes({0x80, 0, 0, 0x80, 7}));
    EXPECT_TRUE(negativeString.hfReadString().isEmpty());
    EXPECT_EQ(negativeString.Position(), 4);
}

TEST(StreamRecords, DamagedRecordsAreRejectedNotTrusted) {
    // Counts that promise more than the stream holds fail at once, without reading
    // or allocating what they promise.
    TMemoryStream hugeString(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0}));
    EXPECT_THROW(hugeString.hfReadString(), EReadError);
    TMemoryStream shortString(Bytes({3, 0, 0, 0, 0x41, 0, 0x42, 0}));
    EXPECT_THROW(shortString.hfReadString(), EReadError);
    TMemoryStream hugeList(Bytes({0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}));
    QStringList list = {QString("kept?")};
    EXPECT_THROW(hugeList.hfReadStrings(list), EReadError);
    TMemoryStream shortInt(Bytes({1, 2, 3}));
    EXPECT_THROW(shortInt.hfReadInteger(), EReadError);
    TMemoryStream empty;
    EXPECT_THROW(empty.hfReadBoolean(), EReadError);
    EXPECT_THROW(empty.hfReadDouble(), EReadError);
    TPen pen;
    pen.Width = 5;
    TMemoryStream shortPen(Bytes({1, 2, 3, 4, 5, 6, 7}));
    EXPECT_THROW(shortPen.hfReadPen(pen), EReadError);
    EXPECT_EQ(pen.Width, 5);
}

TEST(StreamRecords, FontRoundTripKeepsEveryField) {
    TFont font;
    font.PixelsPerInch = 120;
    font.Charset = RUSSIAN_CHARSET;
    font.Color = 0x00336699;
    font.Name = QString::fromUtf8("Courier New \xC3\xA9");
    font.Pitch = TFontPitch::fpFixed;
    font.Style = fsBold | fsStrikeOut;
    font.SetSize(11);
    EXPECT_EQ(font.Height, -18);  // 11 * 120 / 72 = 18.33
    EXPECT_EQ(font.Size(), 11);

    TMemoryStream stream;
    stream.hfWriteFont(font);
    const int nameUnits = static_cast<int>(font.Name.size());
    EXPECT_EQ(stream.Size(), 8 + 1 + 4 + 8 + (4 + 2 * nameUnits) + 1 + 8 + 1);
    const std::string& b = stream.Bytes();
    EXPECT_EQ(b.substr(0, 8), Bytes({120, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(static_cast<unsigned char>(b[8]), 204);
    EXPECT_EQ(b.substr(9, 4), Bytes({0x99, 0x66, 0x33, 0}));
    EXPECT_EQ(b.substr(13, 8), Bytes({0xEE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));  // height -18
    const std::size_t afterName = 21 + 4 + 2 * static_cast<std::size_t>(nameUnits);
    EXPECT_EQ(static_cast<unsigned char>(b[afterName]), 2);                    // fixed pitch
    EXPECT_EQ(b.substr(afterName + 1, 8), Bytes({11, 0, 0, 0, 0, 0, 0, 0}));  // size
    EXPECT_EQ(static_cast<unsigned char>(b[afterName + 9]), fsBold | fsStrikeOut);

    stream.SetPosition(0);
    TFont back;
    stream.hfReadFont(back);
    EXPECT_EQ(back, font);
}

TEST(StreamRecords, FontSizeReadLastDecidesTheHeight) {
    TMemoryStream stream;
    stream.hfWriteInt64(96);
    stream.hfWriteBoolean(false);  // charset 0
    stream.hfWriteColor(clBlack);
    stream.hfWriteInt64(-40);  // height that disagrees with the size
    stream.hfWriteString("Arial");
    stream.hfWriteBoolean(false);  // pitch 0
    stream.hfWriteInt64(9);
    stream.hfWriteBoolean(true);  // style: bold
    stream.SetPosition(0);
    TFont font;
    stream.hfReadFont(font);
    EXPECT_EQ(font.Height, -12);
    EXPECT_EQ(font.Size(), 9);
    EXPECT_EQ(font.Charset, ANSI_CHARSET);
    EXPECT_EQ(font.Name, QString("Arial"));
    EXPECT_EQ(font.Style, fsBold);
}

TEST(StreamRecords, DamagedFontLeavesTheFontAlone) {
    TMemoryStream stream;
    TFont font;
    font.Name = "Tahoma";
    stream.hfWriteFont(font);
    std::string bytes = stream.Bytes();
    bytes.resize(bytes.size() - 3);
    TMemoryStream cut(bytes);
    TFont target;
    target.Name = "Unchanged";
    EXPECT_THROW(cut.hfReadFont(target), EReadError);
    EXPECT_EQ(target.Name, QString("Unchanged"));
}

TEST(StreamRecords, PenIsFourteenBytesAndKeepsUnknownValues) {
    TPen pen;
    pen.Color = clRed;
    pen.Mode = TPenMode::pmXor;
    pen.Style = TPenStyle::psDot;
    pen.Width = 1;
    const std::string bytes = Written([&](TStream& s) { s.hfWritePen(pen); });
    EXPECT_EQ(bytes, Bytes({0xFF, 0, 0, 0, 14, 2, 1, 0, 0, 0, 0, 0, 0, 0}));

    TMemoryStream odd(Bytes({1, 2, 3, 0, 200, 77, 3, 0, 0, 0, 0, 0, 0, 0}));
    TPen read;
    odd.hfReadPen(read);
    EXPECT_EQ(static_cast<int>(read.Mode), 200);
    EXPECT_EQ(static_cast<int>(read.Style), 77);
    EXPECT_EQ(read.Width, 3);
    EXPECT_EQ(Written([&](TStream& s) { s.hfWritePen(read); }), odd.Bytes()) << "written back as read";
}

TEST(StreamRecords, AnsiStringsRecordsAreEmpty) {
    TMemoryStream stream(Bytes({1, 2, 3}));
    TEAnsiStringList list;
    list.Add("line");
    stream.SetPosition(1);
    stream.hfWriteAnsiStrings(list);
    EXPECT_EQ(stream.Position(), 1);
    stream.hfReadAnsiStrings(list);
    EXPECT_EQ(stream.Position(), 1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(stream.Bytes(), Bytes({1, 2, 3}));
}

std::string Utf16Le(const std::u16string& text) {
    std::string s;
    for (char16_t u : text) {
        s += static_cast<char>(u & 0xFF);
        s += static_cast<char>(u >> 8);
    }
    return s;
}

TEST(StreamWideLines, ConsecutiveCallsGiveConsecutiveLines) {
    TMemoryStream stream(Utf16Le(u"ab\r\ncd\r\n"));
    EXPECT_EQ(stream.hfReadWLn(60), QString("ab"));
    EXPECT_EQ(stream.hfReadWLn(60), QString("cd"));
    EXPECT_EQ(stream.hfReadWLn(60), QString());
    EXPECT_EQ(stream.BytesLeft(), 0);
}

TEST(StreamWideLines, ChunkSizesDoNotChangeTheLines) {
    const std::u16string text = u"first line\r\n\tsecond\nthird\r\r\nlast without break";
    // Control characters after a break are skipped with it (the tab included).
    const std::vector<QString> expected = {QString("first line"), QString("second"), QString("third"),
                                           QString("last without break")};
    for (int chunk : {0, 1, 2, 3, 5, 11, 12, 60}) {
        TMemoryStream stream(Utf16Le(text));
        std::vector<QString> lines;
        for (int i = 0; i < 4; ++i) lines.push_back(stream.hfReadWLn(chunk));
        EXPECT_EQ(lines, expected) << "chunk " << chunk;
        EXPECT_EQ(stream.hfReadWLn(chunk), QString()) << "chunk " << chunk;
    }
}

TEST(StreamWideLines, OddTrailingByteIsIgnored) {
    TMemoryStream stream(Utf16Le(u"x") + "\x01");
    EXPECT_EQ(stream.hfReadWLn(10), QString("x"));
    EXPECT_EQ(stream.hfReadWLn(10), QString());
}

}  // namespace
}  // namespace qm
