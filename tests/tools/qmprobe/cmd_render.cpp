// qmprobe render FILE.xyz OUT.png [WIDTH HEIGHT] [--captions names|numbers]
// [--caption-mode onatom|3d|beside] [--show PARAM...]: the picture the main window shows
// for a plain XYZ file. The molecule is read, its bonds perceived and put into the
// current molecule as opening a file does; the display schemes are read (the list's
// current scheme, "Ball and stick" as shipped), the camera is fitted (best view below
// 100 atoms), the scene generated and drawn at the size (640 x 480 by default).
//
// Captions: every atom gets its name ("C1") or its number ("1") as caption, in the
// scheme's caption style, drawn on the atom, wrapped on its sphere (3d) or beside it with
// a leader line. Shown parameters: R(1-2), A(1-2-3), D(1-2-3-4) with 1-based atoms.
// The JSON lists each caption's text box (picture pixels, y down, inclusive), the
// number of pixels of those boxes that cover an atom or a bond, and each shown
// parameter's value (angstrom or degrees) and text as drawn.
#include <QImage>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "command.h"
#include "current/Molecules.h"
#include "current/ShownVaries.h"
#include "current/VariValues.h"
#include "probe_scene.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/objects3dclasses_u_light.h"
#include "render/objects3dclasses_u_puting.h"
#include "render/picsandcaptions.h"
#include "render/withidbuffer.h"

namespace qmprobe {
namespace {

using namespace qm;

struct TOptions {
    std::vector<std::string> positional;
    std::string captions;     // "", "names", "numbers"
    std::string mode = "onatom";
    std::vector<std::string> show;
};

TOptions ParseOptions(const Args& args) {
    TOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--captions" || a == "--caption-mode") {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            (a == "--captions" ? o.captions : o.mode) = args[++i];
        } else if (a == "--show") {
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.show.push_back(args[++i]);
            if (o.show.empty()) throw Failure("--show needs parameters such as R(1-2)");
        } else if (a.rfind("--", 0) == 0) {
            throw Failure("unknown option " + a);
        } else {
            o.positional.push_back(a);
        }
    }
    if (!o.captions.empty() && o.captions != "names" && o.captions != "numbers")
        throw Failure("--captions takes names or numbers");
    if (o.mode != "onatom" && o.mode != "3d" && o.mode != "beside")
        throw Failure("--caption-mode takes onatom, 3d or beside");
    return o;
}

// A scene rectangle (y upward, inclusive) as picture pixels [left, top, right, bottom].
struct TBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // scene coordinates, top the upper y
    bool Empty() const { return right < left || top < bottom; }
};

nlohmann::ordered_json BoxJson(const TBox& b) {
    return nlohmann::ordered_json::array({b.left, ImageHeight - 1 - b.top, b.right, ImageHeight - 1 - b.bottom});
}

// The letters' extent of a caption wrapped on a sphere, in scene pixels.
TBox SphereCaptionBox(const TLabeledSphere& s) {
    double xlo = 1e9, xhi = -1e9, ylo = 1e9, yhi = -1e9;
    if (s.surfmap)
        for (const TFloatLine& line : s.surfmap->farr)
            for (std::size_t j = 0; j + 1 < line.edges.size(); ++j)
                if (line.firsttrue == (j % 2 == 0)) {
                    xlo = std::min<double>(xlo, line.edges[j]);
                    xhi = std::max<double>(xhi, line.edges[j + 1]);
                    ylo = std::min(ylo, line.y);
                    yhi = std::max(yhi, line.y);
                }
    if (xlo > xhi) return {};
    return {static_cast<int>(std::floor(s._vx + xlo * s._vr)), static_cast<int>(std::ceil(s._vy + yhi * s._vr)),
            static_cast<int>(std::ceil(s._vx + xhi * s._vr)), static_cast<int>(std::floor(s._vy + ylo * s._vr))};
}

// The text box of the caption of atom i as drawn in the last frame.
TBox CaptionBox(std::int32_t i, const std::string& mode) {
    const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
    if (mode == "beside") {
        for (std::int32_t k = 0; k < numberofownputing; ++k) {
            const auto* label = dynamic_cast<const TFigureLabel*>(OwnPuting[static_cast<std::size_t>(k)].get());
            if (label == nullptr || label->fcapinfo != &atom.caption || !label->Visible) continue;
            return {label->fpos.x, label->fpos.y, label->fpos.x + label->fwidth - 1,
                    label->fpos.y - label->fheight + 1};
        }
        return {};
    }
    if (mode == "3d") {
        if (const auto* s = dynamic_cast<const TLabeledSphere*>(atom.fsphere)) return SphereCaptionBox(*s);
        return {};
    }
    for (std::int32_t k = 0; k < numberoffigures; ++k) {
        const auto* c = dynamic_cast<const T3dCaption*>(scene[static_cast<std::size_t>(k)].get());
        if (c == nullptr || !(c->scpos == atom.pos) || !c->Visible) continue;
        TPoint pos;
        std::int32_t height = 0;
        if (!c->GetDrawPos(pos, height)) return {};
        TFont font = c->ffont;
        font.Height = height;
        const TTextSize size = TextSize(c->ftext, font);
        return {pos.x, pos.y, pos.x + size.cx - 1, pos.y - size.cy + 1};
    }
    return {};
}

// The identities of atom and bond figures of the scene.
std::set<Ident> FigureIdents() {
    std::set<Ident> ids;
    for (std::int32_t i = 0; i < AtomsCount; ++i)
        if (const TSphere* s = atoms[static_cast<std::size_t>(i)]->fsphere) ids.insert(s->_id);
    for (std::int32_t j = 0; j < BondsCount; ++j) {
        const TBond& b = *bonds[static_cast<std::size_t>(j)];
        for (const T3dfigure* f : b.ffigures)
            if (f != nullptr) ids.insert(f->_id);
        if (b.fcyl != nullptr) ids.insert(b.fcyl->_id);
    }
    ids.erase(0);
    ids.erase(65535);
    return ids;
}

// Draws the figures alone into the identity buffer and counts the pixels of the boxes
// that hold an atom's or a bond's identity.
std::int64_t CoveredFigurePixels(const std::vector<TBox>& boxes) {
    PrepareFullBitmap(ImageWidth, ImageHeight, SceneBackCol, true, true, false, false);
    PrepareShown();
    PutShown();
    const std::set<Ident> ids = FigureIdents();
    std::int64_t covered = 0;
    for (const TBox& b : boxes)
        for (int y = std::max(b.bottom, Scenebegy); y <= std::min(b.top, Scenelasty); ++y)
            for (int x = std::max(b.left, Scenebegx); x <= std::min(b.right, Scenelastx); ++x)
                if (ids.contains(IdBuffer[y][x].id)) ++covered;
    return covered;
}

const TPutingLabel* ValueLabel(const TShownVariEntry& e) {
    const std::size_t slot = e.variinfo.vari.typ == vtAngle ? 3 : 1;
    return dynamic_cast<const TPutingLabel*>(e.variinfo.fObjects[slot].get());
}

nlohmann::ordered_json Render(const Args& args) {
    const TOptions o = ParseOptions(args);
    const Args& pos = o.positional;
    if (pos.size() != 2 && pos.size() != 4)
        throw Failure("render takes FILE.xyz OUT.png [WIDTH HEIGHT] [--captions names|numbers] "
                      "[--caption-mode onatom|3d|beside] [--show PARAM...]");
    const int width = pos.size() == 4 ? SizeArg(pos[2], "width") : 640;
    const int height = pos.size() == 4 ? SizeArg(pos[3], "height") : 480;

    std::vector<TVariInfo> shown;
    const auto prepare = [&] {
        if (!o.captions.empty()) {
            for (std::int32_t i = 0; i < AtomsCount; ++i) {
                TAtom& atom = *atoms[static_cast<std::size_t>(i)];
                TCaptionData caption(info->captionstyle);
                caption.ftext = o.captions == "names" ? atom.Name : std::to_string(i + 1);
                caption.fOnAtom = o.mode != "beside";
                caption.fstyle3d = o.mode == "3d";
                if (o.mode == "beside") caption.fwithlineto = true;
                atom.SetCaption(caption);
            }
        }
        ShownVaries.Clear();
        for (const std::string& text : o.show) {
            TVariInfo vari;
            if (!TryGetVariFromString(text, vari) || vari.typ == vtOneAtom || vari.typ == vtUnknown)
                throw Failure("not a parameter: " + text);
            const std::int32_t nums[4] = {vari.num1, vari.num2, vari.num3, vari.num4};
            for (std::int32_t k = 0; k < VariTypeDigsCount(vari.typ); ++k)
                if (nums[k] < 0 || nums[k] >= AtomsCount) throw Failure("no such atom in " + text);
            ShownVaries.AddVari(vari);
            shown.push_back(vari);
        }
    };
    const OpenedScene opened = OpenXyzScene(pos[0], width, height, prepare);

    const QImage image = SceneBitmap.ToImage();
    if (!image.save(QString::fromStdString(pos[1]), "PNG")) throw Failure("cannot write " + pos[1]);
    nlohmann::ordered_json j;
    j["file"] = pos[1];
    j["width"] = image.width();
    j["height"] = image.height();
    j["atoms"] = opened.atoms;
    j["bonds"] = opened.bonds;
    j["figures"] = numberoffigures;

    nlohmann::ordered_json labels = nlohmann::ordered_json::array();
    std::vector<TBox> boxes;
    if (!o.captions.empty()) {
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            const TBox box = CaptionBox(i, o.mode);
            nlohmann::ordered_json l;
            l["atom"] = i + 1;
            l["text"] = atoms[static_cast<std::size_t>(i)]->caption.ftext;
            l["box"] = box.Empty() ? nlohmann::ordered_json(nullptr) : BoxJson(box);
            labels.push_back(l);
            if (!box.Empty()) boxes.push_back(box);
        }
    }

    nlohmann::ordered_json shownjson = nlohmann::ordered_json::array();
    for (const TVariInfo& vari : shown) {
        const std::int32_t n = ShownVaries.VariNum(vari);
        const TPutingLabel* label = n >= 0 ? ValueLabel(ShownVaries.Entry(n)) : nullptr;
        const double k = vari.typ == vtRange ? 1.0 : 180.0 / std::numbers::pi;
        nlohmann::ordered_json s;
        s["param"] = vari.GetName();
        s["value"] = GetVariValue(vari) * k;
        s["text"] = label != nullptr ? label->fText : std::string();
        shownjson.push_back(s);
    }
    j["labels"] = labels;
    j["covered_figure_pixels"] = CoveredFigurePixels(boxes);
    j["shown"] = shownjson;
    return j;
}

const Registrar reg("render",
                    {"render FILE.xyz OUT.png [WIDTH HEIGHT] [--captions names|numbers] "
                     "[--caption-mode onatom|3d|beside] [--show PARAM...]",
                     "opens a plain XYZ file as the current molecule (bonds perceived), fits the camera, puts "
                     "the captions and shown parameters asked for, draws it with the current display scheme "
                     "and saves the picture as PNG; lists the caption boxes, the atom and bond pixels they "
                     "cover and the shown values",
                     Render});

}  // namespace
}  // namespace qmprobe
