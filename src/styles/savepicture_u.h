#pragma once
// Saving and copying pictures of the shown molecule at a size the user chose: the work
// behind the "Save picture" and "Image capture" dialogs (styles/ui/savepicture.h,
// styles/ui/imcap_u.h). Nothing here rasterises itself: every picture comes from the
// renderer's exports (render/drawmol_export.h) at the requested size, optionally
// anti-aliased and cropped to its drawn part.
//
// One picture goes to one file; in multi-file mode every job of the loaded result data
// in turn becomes the current molecule (its main geometry) and gets its own numbered
// file, name_01.jpg .. name_NN.jpg (InsertDigitIntoFile).
//
// The vector format, in place of Windows metafiles, is SVG: the figures as one image,
// labels, lines and other overlay objects as vectors, the document declaring the formal
// size.
#include <cstdint>
#include <string>

namespace qm {

// The formats of the "Save file as" group, in its order.
enum class TPictureFormat : std::int32_t { Bitmap, Jpeg, Gif, Svg };

// The extension and the file-dialog filter of a format.
const char* PictureFormatExt(TPictureFormat format);
const char* PictureFormatFilter(TPictureFormat format);

// What to render: the picture's pixel size, the size an SVG document declares, the
// anti-aliasing by temporary enlargement and the cropping of free edges (raster
// formats only).
struct TPictureSaveParams {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t formalwidth = 0;
    std::int32_t formalheight = 0;
    bool antialias = true;
    bool crop = true;
};

// The refusal of a picture smaller than 1 x 1 pixel; empty when the size is fine.
std::string CheckPictureSize(std::int32_t width, std::int32_t height);
inline constexpr const char* PictureSizeTooSmall = "The picture must be at least 1 x 1 pixel.";

// The overwrite question of an existing file: File "NAME" exists. Overwrite it?
std::string OverwriteQuestion(const std::string& filename);

// Writes one picture of the current scene to filename in the format, then draws the
// screen picture again. False when it could not be rendered or written (the reason was
// shown; no partial file is left).
bool SavePictureFile(TPictureFormat format, const std::string& filename, const TPictureSaveParams& params);
// Multi-file mode: for every job k = 1 .. N of ResultData its main geometry becomes the
// current molecule, the scene is generated and the picture written to
// InsertDigitIntoFile(filename, k, N), without asking about existing files. The
// current molecule keeps the last job's geometry. Returns the number of files written;
// 0 without jobs. Stops at the first file that fails.
std::int32_t SavePictureFilesOfAllJobs(TPictureFormat format, const std::string& filename,
                                       const TPictureSaveParams& params);

// The picture on the clipboard (CopyToClipbrd): with savemet an SVG document of width x
// height (no cropping), otherwise with savejpg a JPEG picture (image/jpeg), otherwise
// the bitmap. False when it could not be rendered.
bool CopyPictureToClipboard(std::int32_t width, std::int32_t height, bool savemet, bool savejpg, bool antialias,
                            bool cropedges);

}  // namespace qm
