#pragma once
// Steps shared by the picture outputs of the scene (render/drawmol_export.h).
class QPicture;
class QPoint;

namespace qm {

// The switches of an export: no selection frame, DrawingExport and DrawToMetafile set,
// PutingAutomove = recount2d, every sphere shaded per pixel unless softing (always while
// dihedral planes are on), shadows as the scheme and the options say, the lights and
// ring lines of the scheme.
void SetExportSwitches(bool softing, bool recount2d);
// The closed overlay recording scaled to fit a picture of bitmapwidth x bitmapheight
// (the smaller of the two ratios) and the position that centres it; false when there is
// no recording.
bool ScaledOverlayRecording(int bitmapwidth, int bitmapheight, QPicture& scaled, QPoint& pos);

}  // namespace qm
