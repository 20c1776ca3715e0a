// The 32-bit bitmap's comparison of pictures, the image map, and the test operations.
#include <algorithm>
#include <cstdlib>

#include "platform/random_source.h"
#include "styles/bitmap32_u.h"

namespace qm {

namespace {

// Channel 0 is the lowest byte: for 0x00AABBCC, channel 0 is 0xCC and channel 2 is 0xAA. The
// result is a signed int so that two channels can be subtracted without wrapping.
int Channel(IntColor c, int ch) { return static_cast<int>((c >> (8 * ch)) & 0xFF); }

// The sum of the three squared channel differences.
double SquaredDifference(IntColor a, IntColor b) {
    // Ranges from 0 to 3 * 255 * 255 = 195075; byte 3 takes no part.
    double sum = 0;
    for (int ch = 0; ch < 3; ++ch) {
        const double d = Channel(a, ch) - Channel(b, ch);
        sum += d * d;
    }
    return sum;
}

// Guards the difference pictures, which index both bitmaps with the same x and y and have no other
// bounds check.
bool SameSize(const TBitmap32& a, const TBitmap32& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

// The mean of SquaredDifference over the pixels of columns begx..lastx and rows
// begy..lasty present in both bitmaps (the rectangle cut to both); 1e50 when none.
double MeanSquaredAgreement(const TBitmap32& a, const TBitmap32& b, int begx, int lastx, int begy, int lasty) {
    // Cutting to both bitmaps in turn leaves their common part, so the sizes may differ: 100 x 80
    // against 90 x 100 compares columns 0..89 and rows 0..79.
    a.CheckXYRanges(begx, lastx, begy, lasty);
    b.CheckXYRanges(begx, lastx, begy, lasty);
    double sum = 0;
    std::int64_t count = 0;
    for (int y = begy; y <= lasty; ++y) {
        const IntColor* ra = a.Row(y);
        const IntColor* rb = b.Row(y);
        for (int x = begx; x <= lastx; ++x) {
            if (ra[x] == AbsentPixel || rb[x] == AbsentPixel) continue;
            sum += SquaredDifference(ra[x], rb[x]);
            ++count;
        }
    }
    // 1e50 lies far above the largest possible mean, 195075, so a comparison without common pixels
    // cannot pass for a close match.
    return count > 0 ? sum / static_cast<double>(count) : 1e50;
}

}  // namespace

std::unique_ptr<TBitmap32> TBitmap32::GetAbsDifferencePicture(const TBitmap32& minusbitmap) const {
    if (!SameSize(*this, minusbitmap)) return nullptr;
    auto res = std::make_unique<TBitmap32>(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const IntColor a = Row(y)[x];
            const IntColor b = minusbitmap.Row(y)[x];
            // The whole 32-bit value is compared, so white, 0x00FFFFFF, counts as present.
            if (a == AbsentPixel || b == AbsentPixel) {
                res->Row(y)[x] = AbsentPixel;
                continue;
            }
            // Each channel difference fits its own byte and byte 3 stays 0, so a present pixel can
            // never turn into the absent mark. 0x00102030 against 0x00201040 gives 0x00101010.
            IntColor c = 0;
            for (int ch = 0; ch < 3; ++ch)
                c |= static_cast<IntColor>(std::abs(Channel(a, ch) - Channel(b, ch))) << (8 * ch);
            res->Row(y)[x] = c;
        }
    return res;
}

// Keeps the sign that GetAbsDifferencePicture drops: components run from -255 to 255, positive
// where this bitmap is the larger.
std::unique_ptr<TImageMap> TBitmap32::GetDifferencePicture(const TBitmap32& minusbitmap) const {
    if (!SameSize(*this, minusbitmap)) return nullptr;
    auto res = std::make_unique<TImageMap>();
    res->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const IntColor a = Row(y)[x];
            const IntColor b = minusbitmap.Row(y)[x];
            TImageMap::TCell& cell = res->FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (a == AbsentPixel || b == AbsentPixel) {
                // Any value other than 0 marks the cell absent, and the readers test only for
                // that; GetDifferenceMap writes 1 instead. The three components keep the 0 from
                // SetSize.
                cell[3] = 255;
                continue;
            }
            for (int ch = 0; ch < 3; ++ch) cell[static_cast<std::size_t>(ch)] = Channel(a, ch) - Channel(b, ch);
        }
    return res;
}

std::unique_ptr<TImageMap> TBitmap32::GetAsImageMap() const {
    auto res = std::make_unique<TImageMap>();
    // SetSize has to come first: it creates the rows indexed below and zeroes the marks, so
    // present cells need only their components written.
    res->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const IntColor a = Row(y)[x];
            TImageMap::TCell& cell = res->FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (a == AbsentPixel) {
                cell[3] = 255;
                continue;
            }
            for (int ch = 0; ch < 3; ++ch) cell[static_cast<std::size_t>(ch)] = Channel(a, ch);
        }
    return res;
}

// Sizes are not required to match, unlike in the difference pictures; only the common part counts.
double TBitmap32::GetRMSAgreementWithOtherBitmap(const TBitmap32& otherbitmap) const {
    return MeanSquaredAgreement(*this, otherbitmap, 0, FWidth - 1, 0, FHeight - 1);
}

double TBitmap32::GetRMSAgreementWithOtherBitmap(const TBitmap32& otherbitmap, const TMyRect& comparerect) const {
    // A rectangle with its columns reversed needs no test of its own: the inner loop never runs,
    // the count stays 0 and the result is 1e50 as well.
    if (comparerect.Lasty < comparerect.Begy) return 1e50;
    return MeanSquaredAgreement(*this, otherbitmap, comparerect.Begx, comparerect.Lastx, comparerect.Begy,
                                comparerect.Lasty);
}

double TBitmap32::GetSmoothSum() const {
    // Avoids the division by zero at the end.
    if (FWidth <= 0 || FHeight <= 0) return 0;
    double sum = 0;
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x + 1 < FWidth; ++x) sum += SquaredDifference(Row(y)[x], Row(y)[x + 1]);
    for (int x = 0; x < FWidth; ++x)
        for (int y = 0; y + 1 < FHeight; ++y) sum += SquaredDifference(Row(y)[x], Row(y + 1)[x]);
    // For a 2 x 1 picture whose pixels differ by 10 in one channel, the sum is 100 and the result
    // 0.5 * 100 / 2 / 1 = 25. Absent pixels are not skipped here; they enter as white.
    return 0.5 * sum / FWidth / FHeight;
}

// Random is called once for every pixel, while a colour is drawn only for the pixels that get
// replaced.
void TBitmap32::_AddRandomNoise(double badpointprobability) {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x)
            if (Random() < badpointprobability) Row(y)[x] = RandomIntColor();
}

void TBitmap32::_RecountAsSqr() {
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            IntColor& c = Row(y)[x];
            // Keeping byte 3 lets an absent pixel stay absent, since 255 squared is cut back to
            // 255. A separate result is built because Channel still reads the old value of c in
            // the loop; 15 becomes 225, and 16 already reaches 255.
            IntColor res = c & 0xFF000000u;
            for (int ch = 0; ch < 3; ++ch) {
                const int v = Channel(c, ch);
                res |= static_cast<IntColor>(std::min(v * v, 255)) << (8 * ch);
            }
            c = res;
        }
}

// ---------------------------------------------------------------------------------
// TImageMap

void TImageMap::SetSize(int newwidth, int newheight) {
    // The old rows are released before the new ones are allocated, so both sets are never held
    // together.
    FRows.clear();
    FWidth = std::max(newwidth, 0);
    FHeight = std::max(newheight, 0);
    FRows.assign(static_cast<std::size_t>(FHeight), std::vector<TCell>(static_cast<std::size_t>(FWidth), TCell{}));
}

std::unique_ptr<TBitmap32> TImageMap::GetAbsBitmap() const {
    auto res = std::make_unique<TBitmap32>(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            const TCell& cell = FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (cell[3] != 0) {
                res->Row(y)[x] = AbsentPixel;
                continue;
            }
            const auto part = [&cell](std::size_t i) {
                // Components may lie beyond a byte, for example up to 510 in size after
                // subtracting two difference maps. The cap keeps such a value from spilling into
                // the neighbouring byte: -300 becomes 255.
                return static_cast<IntColor>(std::min(std::abs(cell[i]), 255));
            };
            // Packed as a toolkit colour (byte-0 component lowest) and turned into a
            // pixel, which swaps the two outer bytes.
            res->Row(y)[x] = TColorToInt(static_cast<TColor>(part(0) | part(1) << 8 | part(2) << 16));
        }
    return res;
}

// The maps may differ in size. The result has this map's size, and cells the other map does not
// reach are marked absent.
std::unique_ptr<TImageMap> TImageMap::GetDifferenceMap(const TImageMap& othermap) const {
    auto res = std::make_unique<TImageMap>();
    res->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            TCell& out = res->FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const TCell& a = FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            const bool inother = y < othermap.FHeight && x < othermap.FWidth;
            // inother must be tested first: the short circuit keeps the other map from being
            // indexed outside its rows.
            if (!inother || a[3] != 0 ||
                othermap.FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)][3] != 0) {
                out[3] = 1;
                continue;
            }
            const TCell& b = othermap.FRows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            for (std::size_t ch = 0; ch < 3; ++ch) out[ch] = a[ch] - b[ch];
        }
    return res;
}

}  // namespace qm
