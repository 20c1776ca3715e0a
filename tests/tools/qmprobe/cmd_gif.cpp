// qmprobe gif FILE.xyz OUT.gif FRAMES INTERVAL_MS [WIDTH HEIGHT]: an animated GIF of a
// plain XYZ file turning about the vertical axis, 360 / FRAMES degrees per frame, each
// frame shown for INTERVAL_MS div 10 hundredths of a second (320 x 240 by default).
#include <numbers>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol_export.h"
#include "render/vampgif_u.h"

namespace qmprobe {
namespace {

using namespace qm;

nlohmann::ordered_json Gif(const Args& args) {
    if (args.size() != 4 && args.size() != 6)
        throw Failure("gif takes FILE.xyz OUT.gif FRAMES INTERVAL_MS [WIDTH HEIGHT]");
    std::int32_t frames = 0;
    std::int32_t interval = 0;
    if (!ParseInt(args[2], frames) || frames < 1 || frames > 10000) throw Failure("bad frame count: " + args[2]);
    if (!ParseInt(args[3], interval) || interval < 0) throw Failure("bad interval: " + args[3]);
    const int width = args.size() == 6 ? SizeArg(args[4], "width") : 320;
    const int height = args.size() == 6 ? SizeArg(args[5], "height") : 240;

    OpenXyzScene(args[0], width, height);
    TGifSaver saver;
    saver.SetImagesCapacity(frames);
    for (std::int32_t f = 0; f < frames; ++f) {
        if (!DrawSceneOnBitmap(width, height, false, false, false)) throw Failure("cannot draw the frames");
        saver.AddBitmap(SceneBitmap);
        RotateSceneByy(2.0 * std::numbers::pi / frames);
    }
    if (!saver.SaveMultyGifFileFromBitmaps(args[1], interval)) throw Failure("cannot write " + args[1]);
    nlohmann::ordered_json j;
    j["file"] = args[1];
    j["frames"] = saver.ImagesCount();
    j["delay_cs"] = interval / 10;
    return j;
}

const Registrar reg("gif", {"gif FILE.xyz OUT.gif FRAMES INTERVAL_MS [WIDTH HEIGHT]",
                            "writes an animated GIF of a plain XYZ file turning about the vertical axis",
                            Gif});

}  // namespace
}  // namespace qmprobe
