#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/MyStreams_u.h"
#include "foundation/arrays.h"

namespace qm {
namespace {

using ::testing::ElementsAre;

std::string Bytes(std::initializer_list<int> bytes) {
    std::string s;
    for (const int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

std::vector<std::int32_t> Values(const TIntArray& a) { return {a.begin(), a.end()}; }

TEST(IntArrayStream, ExactBytes) {
    const TIntArray a{1, -1};
    TMemoryStream s;
    a.AddToStream(s);
    EXPECT_EQ(s.Bytes(), Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));
    TMemoryStream w;
    a.WriteToStream(w);
    EXPECT_EQ(w.Bytes(), s.Bytes());

    TMemoryStream empty;
    TIntArray{}.AddToStream(empty);
    EXPECT_EQ(empty.Bytes(), Bytes({0, 0, 0, 0}));
}

TEST(IntArrayStream, RoundTripsInSequence) {
    TIntArray big;
    for (int i = 0; i < 100000; ++i) big.Add(i * 7919 - 300000);
    const TIntArray small{5, -6};
    TMemoryStream s;
    big.AddToStream(s);
    small.AddToStream(s);
    TIntArray{}.AddToStream(s);
    s.SetPosition(0);

    TIntArray a, b, c{9};
    a.ReadFromStream(s);
    b.ReadFromStream(s);
    c.ReadFromStream(s);
    EXPECT_TRUE(a.ValuesEqual(big));
    EXPECT_THAT(Values(b), ElementsAre(5, -6));
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(s.BytesLeft(), 0);
}

TEST(IntArrayStream, DamagedStreamsRaiseAndLeaveTheArray) {
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"no count", Bytes({})},
        {"short count", Bytes({2, 0})},
        {"short elements", Bytes({2, 0, 0, 0, 1, 0, 0, 0, 0xFF})},
        {"negative count", Bytes({0xFF, 0xFF, 0xFF, 0xFF})},
        {"huge count", Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0})},
    };
    for (const auto& [name, bytes] : damaged) {
        TMemoryStream s(bytes);
        TIntArray a{4, 5};
        EXPECT_THROW(a.ReadFromStream(s), EReadError) << name;
        EXPECT_THAT(Values(a), ElementsAre(4, 5)) << name;
    }
}

TEST(VectsArrayStream, ExactBytesAndRoundTrip) {
    const TVectsArray a{{1.0, -2.0, 0.5}};
    TMemoryStream s;
    a.AddToStream(s);
    EXPECT_EQ(s.Bytes(), Bytes({1, 0, 0, 0,                                  //
                                0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                //  1.0
                                0, 0, 0, 0, 0, 0, 0x00, 0xC0,                // -2.0
                                0, 0, 0, 0, 0, 0, 0xE0, 0x3F}));             //  0.5

    TVectsArray big;
    for (int i = 0; i < 20000; ++i) big.Add({i * 0.1, -i * 1e-300, i * 1e300});
    TMemoryStream t;
    big.AddToStream(t);
    a.AddToStream(t);
    t.SetPosition(0);
    TVectsArray r1, r2;
    r1.ReadFromStream(t);
    r2.ReadFromStream(t);
    ASSERT_EQ(r1.Count(), big.Count());
    for (int i = 0; i < big.Count(); ++i) ASSERT_EQ(r1[i], big[i]) << i;
    ASSERT_EQ(r2.Count(), 1);
    EXPECT_EQ(r2[0], (TVect{1.0, -2.0, 0.5}));
}

TEST(VectsArrayStream, DamagedStreamsRaiseAndLeaveTheArray) {
    for (const std::string& bytes :
         {Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}), Bytes({0xFE, 0xFF, 0xFF, 0xFF}),
          Bytes({0x00, 0x00, 0x00, 0x10})}) {
        TMemoryStream s(bytes);
        TVectsArray a{{1, 2, 3}};
        EXPECT_THROW(a.ReadFromStream(s), EReadError);
        ASSERT_EQ(a.Count(), 1);
        EXPECT_EQ(a[0], (TVect{1, 2, 3}));
    }
}

}  // namespace
}  // namespace qm
