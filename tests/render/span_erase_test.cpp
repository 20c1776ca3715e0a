// Erasing recorded spans gives the buffer that filling each span on its own gives, in
// every vector form, through the bit union and one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "render/rastersimd.h"
#include "render/spanerase.h"

namespace qm {
namespace {

enum class TForm { Plain, Avx2, Avx512 };

// Switches to a form; false when the processor lacks it.
bool UseForm(TForm form) {
    raster::AllowAvx2(form != TForm::Plain);
    raster::AllowAvx512(form == TForm::Avx512);
    if (form == TForm::Avx2) return raster::Avx2Enabled();
    if (form == TForm::Avx512) return raster::Avx512Enabled();
    return true;
}

// A record as a frame makes it, in buffer offsets: spans within rows of a width x height
// buffer (short ones mostly, some across a 64-element word, some longer than 64 and
// whole rows), the first and last element of the buffer, spans that lie inside others
// or repeat them, a few reaching from one row into the next, in no order (as bands
// append theirs).
struct TOffsetSpan {
    int first;
    int last;
};

std::vector<TOffsetSpan> MakeSpans(std::mt19937& gen, int width, int height, int count) {
    std::vector<TOffsetSpan> spans;
    const int size = width * height;
    std::uniform_int_distribution<int> row(0, height - 1);
    std::uniform_int_distribution<int> col(0, width - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    for (int i = 0; i < count; ++i) {
        const int y = row(gen);
        const int x = col(gen);
        int len = 0;
        switch (kind(gen)) {
            case 0: len = 64; break;
            case 1: len = 65 + static_cast<int>(gen() % 130); break;
            case 2: len = width; break;
            default: len = 1 + static_cast<int>(gen() % 40); break;
        }
        const int first = y * width + std::min(x, width - 1);
        const int last = std::min(first + len - 1, (y + 1) * width - 1);
        spans.push_back({first, last});
        // Now and then the same span again, or one inside it.
        if (i % 7 == 0) spans.push_back({first, last});
        if (i % 5 == 0 && last > first) spans.push_back({first + 1, last - (last - first) / 2});
    }
    spans.push_back({0, 0});
    spans.push_back({0, std::min(width, 70) - 1});
    spans.push_back({size - 1, size - 1});
    spans.push_back({size - 3, size - 1});
    spans.push_back({width - 5, width + 9});  // into the next row
    spans.push_back({size - width - 2, size - 1});
    std::shuffle(spans.begin(), spans.end(), gen);
    return spans;
}

template <class T>
T Junk(std::mt19937& gen) {
    if constexpr (sizeof(T) == 4) {
        return std::bit_cast<T>(static_cast<std::uint32_t>(gen()));
    } else {
        return std::bit_cast<T>(static_cast<std::uint16_t>(gen()));
    }
}

template <class Span, class T>
Span MakeSpan(T* first, T* last) {
    Span s;
    if constexpr (std::is_same_v<Span, TDrawnShadowLine>) {
        s.beg = first;
    } else {
        s.first = first;
    }
    s.last = last;
    return s;
}

// Erases spans of a width x height buffer (plus extra spans in memory of their own)
// with the code under test and one by one, and compares every byte.
template <class Span, class T>
void CheckErase(TForm form, int width, int height, int count, bool expectunion, T value, unsigned seed) {
    std::mt19937 gen(seed);
    const std::size_t size = static_cast<std::size_t>(width) * height;
    // Two rounds on the same buffer: bits the union kept from the first would show in
    // the second.
    std::vector<T> buffer(size);
    std::vector<T> elsewhere(300);
    for (int round = 0; round < 2; ++round) {
        for (T& v : buffer) v = Junk<T>(gen);
        for (T& v : elsewhere) v = Junk<T>(gen);
        const std::vector<TOffsetSpan> offsets = MakeSpans(gen, width, height, count);
        std::vector<Span> spans;
        for (const TOffsetSpan& o : offsets) spans.push_back(MakeSpan<Span>(buffer.data() + o.first, buffer.data() + o.last));
        // Spans of another block (a record may hold any pointers).
        spans.insert(spans.begin() + static_cast<std::ptrdiff_t>(spans.size() / 2),
                     MakeSpan<Span>(elsewhere.data() + 3, elsewhere.data() + 140));
        spans.push_back(MakeSpan<Span>(elsewhere.data() + 200, elsewhere.data() + 201));

        std::vector<T> want = buffer;
        std::vector<T> wantelsewhere = elsewhere;
        for (const TOffsetSpan& o : offsets) std::fill(want.begin() + o.first, want.begin() + o.last + 1, value);
        std::fill(wantelsewhere.begin() + 3, wantelsewhere.begin() + 141, value);
        std::fill(wantelsewhere.begin() + 200, wantelsewhere.begin() + 202, value);

        const int n = static_cast<int>(spans.size());
        ASSERT_EQ(detail::EraseThroughUnion(n, size), expectunion) << n << " spans in " << size;
        EraseSpans(spans.data(), n, buffer.data(), size, value);
        ASSERT_EQ(std::memcmp(buffer.data(), want.data(), size * sizeof(T)), 0)
            << "form " << static_cast<int>(form) << ", " << width << " x " << height << ", round " << round;
        ASSERT_EQ(std::memcmp(elsewhere.data(), wantelsewhere.data(), elsewhere.size() * sizeof(T)), 0);
    }
}

template <class Span, class T>
void CheckEveryShape(TForm form, T value) {
    unsigned seed = 1;
    // Sizes a multiple of 64 elements and not; many spans (the union) and a few.
    CheckErase<Span>(form, 131, 29, 400, true, value, ++seed);
    CheckErase<Span>(form, 64, 32, 300, true, value, ++seed);
    CheckErase<Span>(form, 1280, 40, 2000, true, value, ++seed);
    // Sparse: long stretches of the union clear.
    CheckErase<Span>(form, 1280, 40, 250, true, value, ++seed);
    CheckErase<Span>(form, 4096, 64, 4, false, value, ++seed);
}

class SpanErase : public ::testing::TestWithParam<TForm> {
protected:
    void SetUp() override {
        if (!UseForm(GetParam())) GTEST_SKIP() << "the processor lacks this form";
    }
    void TearDown() override {
        raster::AllowAvx2(true);
        raster::AllowAvx512(true);
    }
};

TEST_P(SpanErase, GivesTheBuffersOfFillingEachSpan) {
    CheckEveryShape<TDrawnHorLine>(GetParam(), IntColor{0x00C0FFEEu});
    CheckEveryShape<TDrawnZLine>(GetParam(), EmptyDepth);
    CheckEveryShape<TDrawnIdLine>(GetParam(), IdentInfo{0});
    CheckEveryShape<TDrawnShadowLine>(GetParam(), std::int16_t{32767});
}

std::string FormName(const ::testing::TestParamInfo<TForm>& info) {
    switch (info.param) {
        case TForm::Plain: return "Plain";
        case TForm::Avx2: return "Avx2";
        case TForm::Avx512: return "Avx512";
    }
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Forms, SpanErase, ::testing::Values(TForm::Plain, TForm::Avx2, TForm::Avx512), FormName);

}  // namespace
}  // namespace qm
