// The scene as a GIF frame, as a vector picture, as an animated GIF of bitmaps and as
// an STL model.
#include <QPainter>
#include <QPicture>

#include "foundation/outproc_u.h"
#include "platform/metafile.h"
#include "render/SchemeProps_u.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/drawmol.h"
#include "render/drawmol_export.h"
#include "render/drawmol_export_internal.h"
#include "render/objects3dclasses_u.h"
#include "render/stlsurfaces_u.h"
#include "render/vampgif_u.h"

namespace qm {

namespace {

// Closes the progress dialog however the STL preparation ends.
class TProgressGuard {
public:
    explicit TProgressGuard(bool show) : show_(show) {
        if (show_) OutProcForm().Prepare("Preparing the .stl file");
    }
    ~TProgressGuard() {
        if (show_) OutProcForm().Finish();
    }
    // A copy would run the destructor too and call Finish a second time for one Prepare.
    TProgressGuard(const TProgressGuard&) = delete;
    TProgressGuard& operator=(const TProgressGuard&) = delete;

private:
    bool show_;
};

}  // namespace

std::unique_ptr<TGifSaver> DrawSceneOnGif(int bitmapwidth, int bitmapheight, bool softing, bool cutedges,
                                          bool recount2d) {
    if (!DrawSceneOnBitmap(bitmapwidth, bitmapheight, softing, cutedges, recount2d)) return nullptr;
    auto saver = std::make_unique<TGifSaver>();
    saver->SetImagesCapacity(1);
    saver->AddBitmap(SceneBitmap);
    return saver;
}

std::unique_ptr<TMetafile> DrawSceneOnMetafile(int metwidth, int metheight, int bitmapwidth, int bitmapheight,
                                               bool softing) {
    // PutPuting reads this switch to decide whether the figures that can draw on metafiles are
    // drawn as vectors, so it stays set until the recording is closed. The failure return has to
    // clear it as well.
    IsDrawingToMetafile = true;
    SetExportSwitches(softing, false);
    RememberDrawing = false;

    // The figures as one image.
    if (!DrawShown(bitmapwidth, bitmapheight, softing)) {
        IsDrawingToMetafile = false;
        return nullptr;
    }
    ffullfilling = true;
    // Has to come before the picture is taken into figures, which would otherwise keep the
    // colours.
    if (info->Monochrome) SetGray();
    TMetafile figures(bitmapwidth, bitmapheight);
    {
        QPainter painter(&figures.Picture());
        // The pixels are recorded now because the next step prepares SceneBitmap again at the
        // screen's size.
        painter.drawImage(0, 0, SceneBitmap.ToImage());
    }

    // The overlay objects and the figures that draw on metafiles, at the screen's size.
    PrepareFullBitmap(ImageWidth, ImageHeight, info->backcolor, sceneoverlapping || fullzbuffering,
                      hasfigurelabels || info->DrawAtomsEdges, true, true);
    NewMetToImage();
    // Walks the visible list left by DrawShown and projects those figures again, since their
    // coordinates still belong to the export's size. The view centre is set from the screen's size
    // for this call: an ImageWidth of 801 gives xsred = 400.
    PutPuting();
    if (ExportMetafileHooks.FinishMetafile != nullptr) ExportMetafileHooks.FinishMetafile();
    IsDrawingToMetafile = false;

    TMetafile overlay(bitmapwidth, bitmapheight);
    {
        QPicture scaled;
        QPoint pos;
        if (ScaledOverlayRecording(bitmapwidth, bitmapheight, scaled, pos)) {
            QPainter painter(&overlay.Picture());
            painter.drawPicture(pos, scaled);
        }
    }
    // Only after the scaled copy is drawn, because ScaledOverlayRecording reads the held
    // recording.
    if (ExportMetafileHooks.ClearMetafile != nullptr) ExportMetafileHooks.ClearMetafile();

    // Both stretched into the declared size.
    figures.SetSize(metwidth, metheight);
    // Both pictures start at bitmapwidth x bitmapheight, so the same stretch keeps labels on their
    // figures.
    overlay.SetSize(metwidth, metheight);
    auto res = std::make_unique<TMetafile>(metwidth, metheight);
    {
        QPainter painter(&res->Picture());
        const QRectF target(0, 0, res->FrameWidth(), res->FrameHeight());
        figures.Play(painter, target);
        // Played second so that the overlay lies above the opaque figure image; with no recording
        // it is empty and adds nothing.
        overlay.Play(painter, target);
    }
    return res;
}

bool SaveBitmapsToAniGifOld(std::span<const TBitmap> bitmaps, bool saveonlytoclipboard, const std::string& filename,
                            int frameintervalms) {
    TGifSaver saver;
    saver.SetImagesCapacity(static_cast<std::int32_t>(bitmaps.size()));
    for (const TBitmap& bitmap : bitmaps) saver.AddBitmap(bitmap);
    if (saveonlytoclipboard) {
        // The filename is not used on this path.
        saver.hfCopyToClipboard(frameintervalms, TGifClipboardMode::gcmFile);
        return true;
    }
    return saver.SaveMultyGifFileFromBitmaps(filename, frameintervalms);
}

bool DrawSceneOnSTL(TStlSurface& stlsurf, bool showprogress) {
    PrepareShown();
    {
        TProgressGuard progress(showprogress);
        for (std::int32_t i = 0; i < numberofshown; ++i) {
            shown[static_cast<std::size_t>(i)]->DrawAddToSTL(stlsurf);
            // The share done runs from 0 to just below 1: with 4 figures 0, 0.25, 0.5, 0.75.
            // Returning here still closes the dialog through the guard.
            if (showprogress && OutProcForm().OutProc(static_cast<double>(i) / numberofshown)) return false;
        }
    }
    const double coef = StlHooks.GetStlAngsTommCoef != nullptr ? StlHooks.GetStlAngsTommCoef() : 1.0;
    // Scaled once after the loop; inside it, earlier figures would be multiplied again with each
    // later one.
    stlsurf.MultAllVects(coef);
    return true;
}

}  // namespace qm
