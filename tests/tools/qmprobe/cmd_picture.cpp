// qmprobe picture FILE.xyz OUT [WIDTH HEIGHT] [--aa] [--crop]: the picture of a plain
// XYZ file written as the "Save picture" dialog writes it, the format by OUT's
// extension (.bmp, .jpg, .gif, .svg), the screen 640 x 480 and the picture WIDTH x
// HEIGHT (the screen's size by default), anti-aliased and cropped on request. The file
// is read back for the size it holds (for SVG the size the document declares).
#include <QImage>
#include <QSvgRenderer>

#include <filesystem>
#include <string>

#include "command.h"
#include "foundation/withtext.h"
#include "platform/ui_services.h"
#include "probe_input.h"
#include "probe_scene.h"
#include "styles/savepicture_u.h"

namespace qmprobe {
namespace {

using namespace qm;

TPictureFormat FormatOf(const std::string& filename) {
    std::string ext = std::filesystem::path(filename).extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".bmp") return TPictureFormat::Bitmap;
    if (ext == ".jpg" || ext == ".jpeg") return TPictureFormat::Jpeg;
    if (ext == ".gif") return TPictureFormat::Gif;
    if (ext == ".svg") return TPictureFormat::Svg;
    throw Failure("the picture's extension must be .bmp, .jpg, .gif or .svg: " + filename);
}

nlohmann::ordered_json Picture(const Args& all) {
    Args args;
    TPictureSaveParams params;
    params.antialias = false;
    params.crop = false;
    for (const std::string& a : all) {
        if (a == "--aa")
            params.antialias = true;
        else if (a == "--crop")
            params.crop = true;
        else
            args.push_back(a);
    }
    if (args.size() != 2 && args.size() != 4) throw Failure("picture takes FILE.xyz OUT [WIDTH HEIGHT] [--aa] [--crop]");
    const TPictureFormat format = FormatOf(args[1]);
    params.width = args.size() == 4 ? SizeArg(args[2], "width") : 640;
    params.height = args.size() == 4 ? SizeArg(args[3], "height") : 480;
    params.formalwidth = params.width;
    params.formalheight = params.height;

    OpenXyzScene(args[0], 640, 480);
    if (!SavePictureFile(format, args[1], params)) throw Failure("cannot write " + args[1]);

    QSize size;
    if (format == TPictureFormat::Svg) {
        QSvgRenderer svg(QString::fromStdString(args[1]));
        if (!svg.isValid()) throw Failure("the SVG written does not read: " + args[1]);
        size = svg.defaultSize();
    } else {
        const QImage image(QString::fromStdString(args[1]));
        if (image.isNull()) throw Failure("the picture written does not read: " + args[1]);
        size = image.size();
    }
    nlohmann::ordered_json j;
    j["file"] = args[1];
    j["format"] = PictureFormatExt(format);
    j["width"] = size.width();
    j["height"] = size.height();
    return j;
}

const Registrar reg("picture", {"picture FILE.xyz OUT [WIDTH HEIGHT] [--aa] [--crop]",
                                "writes the picture of a plain XYZ file as the Save picture dialog does, "
                                "BMP, JPEG, GIF or SVG by OUT's extension",
                                Picture});

}  // namespace
}  // namespace qmprobe
