// Saving and copying pictures of the scene.
#include "styles/savepicture_u.h"

#include <QBuffer>
#include <QImage>

#include "current/JobGeometry.h"
#include "current/SceneGeneration.h"
#include "foundation/withtext.h"
#include "platform/jpeg_image.h"
#include "platform/metafile.h"
#include "platform/program_files.h"
#include "platform/ui_services.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "render/vampgif_u.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// The single picture of the GIF format is shown for 20 ms (2 hundredths).
constexpr std::int32_t kGifFrameIntervalMs = 20;

// Hands ok through, so that a caller can show the reason and return the result in one expression.
// A failure without a text stays silent.
bool Report(bool ok, const std::string& error) {
    if (!ok && !error.empty()) Ui().ShowError(error);
    return ok;
}

// The picture is encoded in memory first, so the target file is not touched when the encoding
// fails.
bool WriteSceneBitmapAsBmp(const std::string& filename) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!SceneBitmap.ToImage().save(&buffer, "BMP")) return Report(false, "Cannot make the picture: " + filename);
    std::string error;
    // Report takes the text by const reference and reads it only in its body, after the write has
    // filled it. Taken by value, it could be copied before the write, as the order of evaluating
    // arguments is not fixed.
    return Report(WriteFileAtomically(filename, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                      &error),
                  error);
}

// Renders and writes one picture; the scene bitmap holds the export afterwards.
bool WritePicture(TPictureFormat format, const std::string& filename, const TPictureSaveParams& p) {
    std::string error;
    switch (format) {
        case TPictureFormat::Bitmap:
            // The order matters: DrawSceneOnBitmap leaves its result in SceneBitmap, which
            // WriteSceneBitmapAsBmp then reads.
            return DrawSceneOnBitmap(p.width, p.height, p.antialias, p.crop, false) && WriteSceneBitmapAsBmp(filename);
        case TPictureFormat::Jpeg: {
            const auto jpeg = DrawSceneOnJPEG(p.width, p.height, p.antialias, p.crop, false);
            if (jpeg == nullptr) return false;
            // As with the bitmap, error is bound by reference and read after SaveToFile has run.
            return Report(jpeg->SaveToFile(filename, &error), error);
        }
        case TPictureFormat::Gif: {
            const auto gif = DrawSceneOnGif(p.width, p.height, p.antialias, p.crop, false);
            return gif != nullptr && gif->SaveMultyGifFileFromBitmaps(filename, kGifFrameIntervalMs);
        }
        case TPictureFormat::Svg: {
            // p.crop is not used here. The formal size is what the document declares, while width
            // and height give the size to render.
            const auto svg = DrawSceneOnMetafile(p.formalwidth, p.formalheight, p.width, p.height, p.antialias);
            if (svg == nullptr) return false;
            return Report(svg->SaveToFile(filename, &error), error);
        }
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return false;
}

}  // namespace

// The extension comes without its dot. The results are string literals, so the pointers stay valid
// for the whole run.
const char* PictureFormatExt(TPictureFormat format) {
    switch (format) {
        case TPictureFormat::Bitmap: return "bmp";
        case TPictureFormat::Jpeg: return "jpg";
        case TPictureFormat::Gif: return "gif";
        case TPictureFormat::Svg: return "svg";
    }
    return "";
}

const char* PictureFormatFilter(TPictureFormat format) {
    switch (format) {
        case TPictureFormat::Bitmap: return "Bitmap files (*.bmp)";
        case TPictureFormat::Jpeg: return "Jpeg files (*.jpg)";
        case TPictureFormat::Gif: return "Gif files (*.gif)";
        case TPictureFormat::Svg: return "SVG files (*.svg)";
    }
    return "";
}

std::string CheckPictureSize(std::int32_t width, std::int32_t height) {
    // One bad side is enough: 0 x 100 gives the message, 1 x 1 the empty string.
    return width < 1 || height < 1 ? PictureSizeTooSmall : "";
}

std::string OverwriteQuestion(const std::string& filename) {
    return "File \"" + filename + "\" exists. Overwrite it?";
}

bool SavePictureFile(TPictureFormat format, const std::string& filename, const TPictureSaveParams& params) {
    // The result is kept until after the redraw, so a failed export gives the scene bitmap back to
    // the screen too.
    const bool ok = WritePicture(format, filename, params);
    // The screen picture comes back into the scene bitmap.
    DrawImageScene(false);
    return ok;
}

std::int32_t SavePictureFilesOfAllJobs(TPictureFormat format, const std::string& filename,
                                       const TPictureSaveParams& params) {
    const std::int32_t n = ResultData.JobsCount();
    std::int32_t written = 0;
    for (std::int32_t k = 1; k <= n; ++k) {
        TJobData* job = ResultData.JobPtr(k - 1);
        // A missing job is skipped but keeps its number: with n = 3 and no second job, files 1 and
        // 3 are written and the result is 2.
        if (job == nullptr) continue;
        // Each step feeds the next: the geometry becomes the current molecule, the scene is built
        // from it, and the picture is drawn from the scene.
        ApplyMainGeometry(*job, 0);
        GenerateScene();
        // WritePicture is used instead of SavePictureFile, so the screen picture is drawn once
        // after the loop and not after each file.
        if (!WritePicture(format, InsertDigitIntoFile(filename, k, n), params)) break;
        ++written;
    }
    // Without jobs nothing was rendered, so the scene bitmap still holds the screen picture.
    if (n > 0) DrawImageScene(false);
    return written;
}

bool CopyPictureToClipboard(std::int32_t width, std::int32_t height, bool savemet, bool savejpg, bool antialias,
                            bool cropedges) {
    // savemet wins over savejpg when both are set. The one size serves as both the formal and the
    // rendered size.
    if (savemet) {
        const auto svg = DrawSceneOnMetafile(width, height, width, height, antialias);
        if (svg == nullptr) return false;
        svg->CopyToClipboard();
        return true;
    }
    if (savejpg) {
        const auto jpeg = DrawSceneOnJPEG(width, height, antialias, cropedges, false);
        if (jpeg == nullptr) return false;
        Ui().SetClipboardData({{"image/jpeg", jpeg->Bytes()}});
        return true;
    }
    if (!DrawSceneOnBitmap(width, height, antialias, cropedges, false)) return false;
    // Reads the SceneBitmap that DrawSceneOnBitmap has just filled, so the rendering has to come
    // first.
    CopyBitmapToClipboard(SceneBitmap);
    return true;
}

}  // namespace qm
