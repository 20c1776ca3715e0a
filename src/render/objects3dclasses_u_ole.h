#pragma once
// An embedded picture over the scene (in place of an OLE object): the user drags a
// rectangle with the object tool, chooses a picture file, and the picture is drawn in
// that frame at its own size from the frame's top-left corner, cut to the frame. The
// frame can be moved as a whole or resized by its borders with the mouse like the other
// overlay objects; a double click opens the file in the program the desktop associates
// with it, and when that program saves the file the picture is read again and the frame
// takes the picture's size. The picture is held in memory, so it stays when the file is
// moved away. Exported pictures show it without frame.
//
// The object lives in the molecule's object list, which owns it.
#include <memory>
#include <string>

#include "foundation/simplefuncs.h"  // TPoint
#include "render/objects3dclasses_u.h"

namespace qm {

class TEmbeddedPicture;

// The file choices of the picture question.
inline constexpr const char* OlePictureFilter =
    "Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.svg *.tif *.tiff *.webp);;All files (*)";

class TPutingOle : public TPutingFigure {
public:
    // The frame with its top-left corner at (x, y) (scene coordinates, y of the top
    // edge), width x height pixels; asks for the picture file (CreateObject). Cancelled,
    // the object stays empty and shows only its frame. A file that is no picture raises
    // qm::Exception with the reason (the command inserting the object does not keep it).
    TPutingOle(int x, int y, int width, int height);
    ~TPutingOle() override;

    // Extent of the picture in 0.01 mm (its own size at PixPerInch).
    TPoint FViewSize{0, 0};
    // Top-left corner of the frame, scene coordinates (y of the top edge).
    TPoint fpos{0, 0};
    // The last hit was on the left or right border, on the top or bottom border.
    bool FHorMoving = false;
    bool FVertMoving = false;
    // That border is the left one, the bottom one.
    bool FLeftMove = false;
    bool FBottomMove = false;
    // The frame covers x from fpos.x to fpos.x + fwidth and y from fpos.y - fheight to
    // fpos.y.
    int fwidth = 0;
    int fheight = 0;
    // The outcome of the picture question (stored only).
    bool Res = false;

    // Draws the picture cut to the frame on the scene bitmap, or on the recording while
    // DrawToMetafile; on screen (not DrawingExport) also the frame, black when the
    // object is SelectedObject and light grey otherwise; the frame's area is recorded
    // as drawn under the identity 65535.
    void Put() override;
    void WatchPos(bool /*recount*/) override {}
    void UpdateSize() {}
    // Hit within two pixels around the frame; records which borders (within three
    // pixels inside, two outside) were hit, also when missed.
    bool TryToSelect(int x, int y) override;
    // Moves the object, or the borders the last hit marked.
    void AddToPos(int x, int y, int dx, int dy) override;

    // The picture question; true when the question was answered (also with a picture
    // that then did not load, which raises). Cancelled: false, the object stays empty.
    bool CreateObject();
    // Embeds the picture of a file; raises qm::Exception with the reason when it cannot
    // be read.
    void CreateObjectFromFile(const std::string& filename);
    // Opens the file in its program; nothing for an empty object.
    void EditObject();
    // No properties dialog is offered.
    void EditProperties() {}
    // The picture changed: FViewSize and the frame take its size, and a redraw is asked
    // for (UpdatePic).
    void UpdateView();

    bool HasObject() const;
    // The embedded picture, or null for an empty object.
    const TEmbeddedPicture* Picture() const { return FPicture.get(); }

private:
    std::unique_ptr<TEmbeddedPicture> FPicture;
};

// Pixels of PixPerInch from 0.01 mm and back (MulDiv rounding).
TPoint HimetricToPixels(TPoint p);
TPoint PixelsToHimetric(TPoint p);

}  // namespace qm
