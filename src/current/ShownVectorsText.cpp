// The plain-text form of the shown vectors, planes and labels.
#include <algorithm>
#include <cctype>
#include <string>

#include "current/CurShownVectors.h"
#include "current/ShownVectorsScene.h"
#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtextsimple.h"
#include "render/SchemeProps_u.h"

namespace qm {

namespace {

constexpr const char* SurfaceWords[10] = {"CAmbR",  "CAmbG",  "CAmbB",  "CDiffR", "CDiffG",
                                          "CDiffB", "CSpecR", "CSpecG", "CSpecB", "CShin"};

std::string Gen(double v) { return FloatToStr(v); }
std::string Fix(double v) { return FormatFixed(v, 3); }

double SurfaceValue(const tSurface& s, int k) {
    const fColor* colours[3] = {&s.ambient, &s.diffuse, &s.specular};
    if (k == 9) return s.shininess;
    const fColor& c = *colours[k / 3];
    return k % 3 == 0 ? c.red : (k % 3 == 1 ? c.green : c.blue);
}

void SetSurfaceValue(tSurface& s, int k, double value) {
    fColor* colours[3] = {&s.ambient, &s.diffuse, &s.specular};
    if (k == 9) {
        s.shininess = value;
        return;
    }
    fColor& c = *colours[k / 3];
    (k % 3 == 0 ? c.red : (k % 3 == 1 ? c.green : c.blue)) = value;
}

std::string SurfaceText(const tSurface& s) {
    std::string text;
    for (int k = 0; k < 10; ++k) text += std::string("   ") + SurfaceWords[k] + "   " + Fix(SurfaceValue(s, k));
    return text;
}

std::string Coords(std::initializer_list<TVect> points) {
    std::string text;
    for (const TVect& p : points)
        for (const double v : {p.x, p.y, p.z}) text += (text.empty() ? "" : "   ") + Gen(v);
    return text;
}

void WriteList(const TShownVectors& list, std::vector<std::string>& lines) {
    for (std::int32_t i = 0; i < list.VectorsCount(); ++i) {
        const TShownVector& v = list.Vector(i);
        TVect s;
        TVect e;
        double cwid = 0;
        double pwid = 0;
        double plen = 0;
        GetVectorCoordsAndWidths(list, i, s, e, cwid, pwid, plen);
        const tSurface surf = VectorDrawnSurface(v);
        const char* arrows = v.endtype == vetNoArrows ? "NoArrow" : (v.endtype == vetBothArrows ? "Double" : "Single");
        lines.push_back("Vector   " + Coords({s, e}) + "   " + arrows + "   \"" + v.caption + "\"" + "   Width  " +
                        Fix(cwid) + "   PLength  " + Fix(plen) + "   PWidth " + Fix(pwid) + SurfaceText(surf) + "   " +
                        (surf.transparent ? "Transparent" : "Solid") + "   LPos   " + Gen(v.captionpos) +
                        "   LHeight   " + Gen(v.captionrad));
    }
    for (std::int32_t i = 0; i < list.PlanesCount(); ++i) {
        const TShownPlane& p = list.Plane(i);
        std::string line = "Plane      " + Coords({p.pos1, p.pos2, p.pos3, p.pos4});
        if (!p.StandardStyle) {
            const tSurface surf = ToSurface(p.surf);
            line += std::string("    ") + (surf.transparent ? "Transp" : "Solid") + SurfaceText(surf);
        }
        lines.push_back(line);
    }
    for (std::int32_t i = 0; i < list.LabelsCount(); ++i) {
        const TShownLabel& l = list.Label(i);
        lines.push_back("Label      " + Gen(l.pos.x) + "   " + Gen(l.pos.y) + "   " + Gen(l.pos.z) + "   " + Gen(l.rad) +
                        "   \"" + l.text + "\"");
    }
}

std::string Unquote(const std::string& word) {
    std::string text = word;
    if (!text.empty() && text.front() == '"') text.erase(0, 1);
    if (!text.empty() && text.back() == '"') text.pop_back();
    return text;
}

// One line's words: lower-case for keywords and numbers, as written for texts.
class TLineWords {
public:
    explicit TLineWords(const std::string& line) : FWords(WordsOf(line)) {
        FLower = FWords;
        for (std::string& w : FLower)
            std::transform(w.begin(), w.end(), w.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    }
    std::size_t Count() const { return FWords.size(); }
    const std::string& Lower(std::size_t k) const {
        if (k >= FLower.size()) throw Exception("Word " + std::to_string(k) + " is missing in line");
        return FLower[k];
    }
    const std::string& Original(std::size_t k) const {
        Lower(k);
        return FWords[k];
    }
    double Number(std::size_t k) const { return StrToFloat(Lower(k)); }
    TVect Point(std::size_t k) const { return {Number(k), Number(k + 1), Number(k + 2)}; }
    void Expect(std::size_t k, const char* keyword) const {
        if (Lower(k) != keyword) throw Exception("Incorrect substring in line");
    }

private:
    std::vector<std::string> FWords;
    std::vector<std::string> FLower;
};

// The ten surface values at words first + 1, first + 3, ... after their keywords.
tSurface ReadSurface(const TLineWords& w, std::size_t first) {
    static const char* lowerwords[10] = {"cambr", "cambg", "cambb", "cdiffr", "cdiffg",
                                         "cdiffb", "cspecr", "cspecg", "cspecb", "cshin"};
    tSurface s;
    for (int k = 0; k < 10; ++k) {
        w.Expect(first + 2 * static_cast<std::size_t>(k), lowerwords[k]);
        SetSurfaceValue(s, k, w.Number(first + 2 * static_cast<std::size_t>(k) + 1));
    }
    return s;
}

void ReadLine(TShownVectors& list, const std::string& rawline) {
    std::string line = rawline;
    const auto blank = [](unsigned char c) { return c <= 32; };
    while (!line.empty() && blank(static_cast<unsigned char>(line.back()))) line.pop_back();
    std::size_t start = 0;
    while (start < line.size() && blank(static_cast<unsigned char>(line[start]))) ++start;
    line.erase(0, start);
    const std::size_t comment = line.find("//");
    if (comment != std::string::npos) line.erase(comment);
    const TLineWords w(line);
    if (w.Count() == 0) return;
    const char kind = w.Lower(0)[0];
    if (kind == 'l') {
        const TVect pos = w.Point(1);
        const double rad = w.Number(4);
        list.AddLabel(pos, rad, Unquote(w.Original(5)));
    } else if (kind == 'p') {
        const TVect p1 = w.Point(1);
        const TVect p2 = w.Point(4);
        const TVect p3 = w.Point(7);
        const TVect p4 = w.Point(10);
        if (w.Count() == 34) {
            tSurface s = ReadSurface(w, 14);
            s.transparent = w.Lower(13)[0] != 's';
            list.AddCustomNonStPlane(p1, p2, p3, p4, FromSurface(s));
        } else {
            AddCustomNonStPlane(list, p1, p2, p3, p4);
        }
    } else if (kind == 'v') {
        if (w.Count() < 7) return;
        const TVect s = w.Point(1);
        const TVect e = w.Point(4);
        TVectEndType endtype = vetOneArrow;
        if (w.Count() > 7) {
            const char a = w.Lower(7)[0];
            if (a == 'n') endtype = vetNoArrows;
            else if (a == 'd') endtype = vetBothArrows;
        }
        if (w.Count() == 40) {
            w.Expect(9, "width");
            w.Expect(11, "plength");
            w.Expect(13, "pwidth");
            tSurface surf = ReadSurface(w, 15);
            w.Expect(36, "lpos");
            w.Expect(38, "lheight");
            surf.transparent = w.Lower(35)[0] == 't';
            TShownVector& v =
                list.AddCustomVector(s, e, endtype, w.Number(10), w.Number(12), w.Number(14), FromSurface(surf));
            v.caption = Unquote(w.Original(8));
            v.captionpos = w.Number(37);
            v.captionrad = w.Number(39);
        } else {
            AddStandCustomVector(list, s, e);
        }
    }
}

}  // namespace

std::vector<std::string> GetText() {
    std::vector<std::string> lines;
    WriteList(ConstantShownVectors, lines);
    WriteList(ShownVectors, lines);
    return lines;
}

void UpdateFromText(TShownVectors& list, std::span<const std::string> lines) {
    list.Clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        try {
            ReadLine(list, lines[k]);
        } catch (const EConvertError& e) {
            throw EConvertError(std::string(e.what()) + " in line " + std::to_string(k + 1));
        } catch (const Exception& e) {
            throw Exception(std::string(e.what()) + " " + std::to_string(k + 1));
        }
    }
}

}  // namespace qm
