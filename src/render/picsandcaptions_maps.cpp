// Caption maps: a caption bitmap reduced to row edges and wrapped onto a sphere or a
// cylinder.
#include <algorithm>
#include <map>
#include <string>
#include <cmath>
#include <numbers>

#include "render/picsandcaptions.h"

namespace qm {

// Reduces a caption bitmap to lines of x edges where letter and background meet, bends those lines
// onto a sphere or cylinder, and answers whether a point lies on a letter. Each bitmap row gives a
// pair of lines, its lower and upper border, and boolvalue relies on that pairing. The edges are
// first found in pixels and then recounted in place, so a recount must run once per bitmap.
// Finished maps are kept by a key of their inputs and shared as constants.
void TFloatArr::setlinesnum(int value) { farr.resize(static_cast<std::size_t>(std::max(value, 0))); }

void TFloatArr::ObtainFromBitmap(const TCaptionBitmap& bitmap, double actualwidth) {
    const QImage& image = bitmap.image;
    const int width = image.width();
    const int height = image.height();
    if (image.isNull() || width <= 0 || height <= 0 || !std::isfinite(actualwidth)) {
        Clear();
        return;
    }
    double fbegx = width / 2.0 - actualwidth / 2.0;
    double flastx = width / 2.0 + actualwidth / 2.0;
    // A row keeps at most MaxRowEdges edges: the strip is cut to its middle 4998 pixels.
    constexpr double maxstrip = MaxRowEdges - 2;
    if (flastx - fbegx > maxstrip) {
        fbegx = width / 2.0 - maxstrip / 2.0;
        flastx = width / 2.0 + maxstrip / 2.0;
    }
    const int begx = static_cast<int>(std::nearbyint(fbegx));
    const int lastx = static_cast<int>(std::nearbyint(flastx));
    const QRgb pen = bitmap.pencolor | 0xFF000000u;
    setlinesnum(2 * height);
    for (int q = 0; q < height; ++q) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(height - 1 - q));
        // Columns outside the bitmap count as background.
        const auto fore = [&](int x) { return x >= 0 && x < width && (row[x] | 0xFF000000u) == pen; };
        TFloatLine& lower = farr[static_cast<std::size_t>(2 * q)];
        lower.edges.clear();
        lower.edges.push_back(static_cast<float>(fbegx));
        const bool first = fore(begx);
        bool prev = first;
        for (int x = begx + 1; x <= lastx; ++x) {
            const bool cur = fore(x);
            // The border between columns x - 1 and x is at x - 0.5. In a row 5 wide with letter
            // pixels 1 and 2 the edges become 0, 0.5, 2.5, 5 and firsttrue is false.
            if (cur != prev) lower.edges.push_back(static_cast<float>(x - 0.5));
            prev = cur;
        }
        lower.edges.push_back(static_cast<float>(flastx));
        lower.firsttrue = first;
        lower.y = q - 0.5;
        TFloatLine& upper = farr[static_cast<std::size_t>(2 * q + 1)];
        upper.edges = lower.edges;
        upper.firsttrue = first;
        upper.y = q + 0.5;
    }
}

void TFloatArr::RecountPointsToPolar(double centx, double centy, double rad) {
    for (TFloatLine& line : farr) {
        const double a = (line.y - centy) / rad;
        line.y = std::sin(a);
        const double c = std::cos(a);
        // The cosine narrows a row towards the poles. It differs between a pair's two lines, so
        // their edges no longer have the same x.
        for (float& e : line.edges) e = static_cast<float>(c * std::sin((e - centx) / rad));
    }
}

void TFloatArr::RecountPointsToCyl(double begx, double centy, double rad, double lengt) {
    for (TFloatLine& line : farr) {
        line.y = std::sin((line.y - centy) / rad);
        // Along the axis x becomes a fraction of the cylinder's length; only y is bent.
        for (float& e : line.edges) e = static_cast<float>((e - begx) / lengt);
    }
}

void TFloatArr::GetOnSphere(const TCaptionBitmap& bitmap, double sizekoef) {
    const int width = bitmap.image.width();
    const int height = bitmap.image.height();
    // The longer side spans sizekoef half turns: 200 by 80 pixels at factor 1 give a radius of
    // 63.7, and the lowest border lies at sin(-40 / 63.7) = -0.59.
    const double rad = std::max(height, width) / (sizekoef * std::numbers::pi);
    if (bitmap.image.isNull() || !(rad > 0.0) || !std::isfinite(rad)) {
        Clear();
        return;
    }
    ObtainFromBitmap(bitmap, width);
    RecountPointsToPolar((width - 1) / 2.0, (height - 1) / 2.0, rad);
}

void TFloatArr::GetOnCylinder(const TCaptionBitmap& bitmap, double cylrad, double cyllength, double sizekoef) {
    const int width = bitmap.image.width();
    const int height = bitmap.image.height();
    // The larger radius wins, so both height and width fit. For 200 by 80 pixels, cylrad 1,
    // cyllength 5 and sizekoef 0.5 the candidates are 50.9 and 80; rad = 80 makes the length 400
    // pixels, and the caption takes the middle half.
    const double rad = std::max(height / (sizekoef * std::numbers::pi), width * cylrad / (sizekoef * cyllength));
    const double lengt = rad * cyllength / cylrad;
    // The negated comparisons also catch NaN, as from a zero cyllength with a zero width.
    if (bitmap.image.isNull() || !(rad > 0.0) || !std::isfinite(rad) || !(lengt > 0.0) || !std::isfinite(lengt)) {
        Clear();
        return;
    }
    // A sizekoef above 1 can make the cylinder shorter than the bitmap; then only the middle strip
    // is kept.
    ObtainFromBitmap(bitmap, std::min(lengt, static_cast<double>(width)));
    RecountPointsToCyl((width - 1) / 2.0 - lengt / 2.0, (height - 1) / 2.0, rad, lengt);
}

void TFloatArr::GetOnSphereFromCaption(const TCaptionData& cap, double sizekoef) {
    GetOnSphere(cap.GetBitmapFromCaption(), sizekoef);
}

void TFloatArr::GetOnCylinderFromCaption(const TCaptionData& cap, double cylrad, double cyllength, double sizekoef) {
    GetOnCylinder(cap.GetBitmapFromCaption(), cylrad, cyllength, sizekoef);
}

bool TFloatArr::boolvalue(double x, double y, bool& res) const {
    const std::size_t n = farr.size();
    // An empty map, a NaN y or a y outside the lines ends here with res untouched.
    if (n < 2 || !(y >= farr.front().y) || y > farr.back().y) return false;
    // The pairs (2i, 2i + 1) cover ascending y ranges; the one holding y strictly
    // inside, else the last.
    std::size_t lo = 0;
    std::size_t hi = n / 2;  // pairs lo .. hi - 1
    std::size_t pair = n / 2 - 1;
    // The search needs y ascending over the pairs. The sine keeps that order for a positive
    // sizekoef up to 1, where the angles stay within a quarter turn of the centre.
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        const TFloatLine& l = farr[2 * mid];
        const TFloatLine& u = farr[2 * mid + 1];
        if (y <= l.y) {
            hi = mid;
        } else if (y >= u.y) {
            lo = mid + 1;
        } else {
            pair = mid;
            break;
        }
    }
    const TFloatLine& lower = farr[2 * pair];
    const TFloatLine& upper = farr[2 * pair + 1];
    const double dy = upper.y - lower.y;
    const double t = dy != 0.0 ? (y - lower.y) / dy : 0.0;
    const std::size_t edges = std::min(lower.edges.size(), upper.edges.size());
    for (std::size_t j = 0; j + 1 < edges; ++j) {
        const double left = lower.edges[j] * (1.0 - t) + upper.edges[j] * t;
        const double right = lower.edges[j + 1] * (1.0 - t) + upper.edges[j + 1] * t;
        if (left < x && x < right) {
            // Intervals alternate between letter and background, starting with firsttrue. With
            // edges 0, 0.5, 2.5, 5 and firsttrue false, x = 1 falls in interval 1 and gives true.
            res = lower.firsttrue == (j % 2 == 0);
            return true;
        }
    }
    return false;
}

TsurfMap::TsurfMap() : surf(RandomSurface()) {}

namespace {

// Caption maps by what makes them: text, font, surface, wrap and sizes.
std::map<std::string, std::shared_ptr<const TsurfMap>> MapCache;
constexpr std::size_t MapCacheSize = 1024;

template <class T>
void AppendBytes(std::string& key, const T& value) {
    // Takes the raw bytes, so it suits only types without padding or pointers.
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

std::string MapKey(const TCaptionData& cap, char kind, std::initializer_list<double> sizes) {
    std::string key(1, kind);
    // The length keeps text and font name apart: text "ab" with font "c" would otherwise match
    // text "a" with font "bc". A new property that affects the map has to enter the key too.
    AppendBytes(key, cap.ftext.size());
    key += cap.ftext;
    key += cap.ffont.Name.toStdString();
    key += '\0';
    AppendBytes(key, cap.ffont.Height);
    AppendBytes(key, cap.ffont.Style);
    AppendBytes(key, cap.ffont.Pitch);
    AppendBytes(key, cap.ffont.Color);
    const tSurface& f = cap.fsurf;
    for (const double v : {f.ambient.red, f.ambient.green, f.ambient.blue, f.diffuse.red, f.diffuse.green,
                           f.diffuse.blue, f.specular.red, f.specular.green, f.specular.blue, f.shininess,
                           f.transp.red, f.transp.green, f.transp.blue})
        AppendBytes(key, v);
    AppendBytes(key, f.transparent);
    for (const double v : sizes) AppendBytes(key, v);
    return key;
}

template <class Make>
std::shared_ptr<const TsurfMap> Cached(const std::string& key, Make&& make) {
    if (const auto it = MapCache.find(key); it != MapCache.end()) return it->second;
    // A full cache is emptied whole; maps still held elsewhere live on through their shared
    // pointers.
    if (MapCache.size() >= MapCacheSize) MapCache.clear();
    auto map = std::make_shared<TsurfMap>();
    // Filled before it is stored, so an exception in make leaves no half-built map in the cache.
    make(*map);
    return MapCache.emplace(key, std::move(map)).first->second;
}

}  // namespace

std::shared_ptr<const TsurfMap> TsurfMap::SharedOnSphere(const TCaptionData& capinfo, double sizekoef) {
    return Cached(MapKey(capinfo, 's', {sizekoef}), [&](TsurfMap& map) {
        map.GetOnSphereFromCaption(capinfo, sizekoef);
        map.surf = capinfo.fsurf;
    });
}

std::shared_ptr<const TsurfMap> TsurfMap::SharedOnCylinder(const TCaptionData& capinfo, double cylrad,
                                                           double cyllength, double sizekoef) {
    return Cached(MapKey(capinfo, 'c', {cylrad, cyllength, sizekoef}), [&](TsurfMap& map) {
        map.GetOnCylinderFromCaption(capinfo, cylrad, cyllength, sizekoef);
        map.surf = capinfo.fsurf;
    });
}

// This map bypasses the cache and is not constant, so the caller may change it without touching
// the shared ones.
std::shared_ptr<TsurfMap> TsurfMap::CreateOnSphereFromCaption(const TCaptionData& capinfo) {
    auto map = std::make_shared<TsurfMap>();
    map->GetOnSphereFromCaption(capinfo, capinfo.fSizeKoef);
    map->surf = capinfo.fsurf;
    return map;
}

bool TsurfMap::surface(double x, double y, tSurface& res) const {
    bool onletter = false;
    const bool inside = boolvalue(x, y, onletter);
    // Background inside the caption also returns true but leaves res as it was, so the caller must
    // set res beforehand.
    if (inside && onletter) res = surf;
    return inside;
}

void TsurfMap::SetRandomSurfaces() {
    surf = RandomSurface();
    surf.diffuse = MultColor(surf.diffuse, 3.0);
    surf.specular = MultColor(surf.specular, 3.0);
    surf.ambient = BlackColor();
}

}  // namespace qm
