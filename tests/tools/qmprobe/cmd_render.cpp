// qmprobe render FILE.xyz OUT.png [WIDTH HEIGHT]: the picture the main window shows for
// a plain XYZ file. The molecule is read, its bonds perceived and put into the current
// molecule as opening a file does; the display schemes are read (the list's current
// scheme, "Ball and stick" as shipped), the camera is fitted (best view below 100
// atoms), the scene generated and drawn at the size (640 x 480 by default).
#include <QImage>
#include <string>

#include "command.h"
#include "probe_scene.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"

namespace qmprobe {
namespace {

using namespace qm;

nlohmann::ordered_json Render(const Args& args) {
    if (args.size() != 2 && args.size() != 4) throw Failure("render takes FILE.xyz OUT.png [WIDTH HEIGHT]");
    const int width = args.size() == 4 ? SizeArg(args[2], "width") : 640;
    const int height = args.size() == 4 ? SizeArg(args[3], "height") : 480;

    const OpenedScene opened = OpenXyzScene(args[0], width, height);

    const QImage image = SceneBitmap.ToImage();
    if (!image.save(QString::fromStdString(args[1]), "PNG")) throw Failure("cannot write " + args[1]);
    nlohmann::ordered_json j;
    j["file"] = args[1];
    j["width"] = image.width();
    j["height"] = image.height();
    j["atoms"] = opened.atoms;
    j["bonds"] = opened.bonds;
    j["figures"] = numberoffigures;
    return j;
}

const Registrar reg("render", {"render FILE.xyz OUT.png [WIDTH HEIGHT]",
                               "opens a plain XYZ file as the current molecule (bonds perceived), fits the "
                               "camera, draws it with the current display scheme and saves the picture as PNG",
                               Render});

}  // namespace
}  // namespace qmprobe
