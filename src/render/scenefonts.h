#pragma once
// The fonts of the text drawn over and into the scene (labels, captions, shown values).
//
// The program's files name Windows faces ("Courier new", "Tahoma", "Arial", ...). The
// scene draws every face with the DejaVu fonts of the system (Debian fonts-dejavu-core),
// which the program registers with Qt itself, so that a picture looks the same on every
// machine and in offscreen tests: fixed-pitch faces (Courier New and its kin, or any
// font record marked fixed) become "DejaVu Sans Mono", every other face "DejaVu Sans".
//
// Sizes: a negative font height is the character height in pixels (the font's em
// size); a positive one is the cell height (ascent plus descent), turned into the em
// size through the family's proportions; 0 gives the default height of 13 pixels.
// Hinting is fixed (full hinting) and glyphs are never drawn with subpixel colours, so
// pictures do not depend on the desktop's font settings.
//
// Everything here needs Qt's GUI (a QGuiApplication); without one no text is drawn and
// every extent is empty.
#include <QFont>
#include <QString>

#include "foundation/MyStreams_u.h"  // TFont

namespace qm {

// The family the scene draws a font record with.
QString SceneFontFamily(const TFont& font);
// The Qt font of a font record for the scene; antialias false draws glyphs with pixels
// of the pen colour only (caption bitmaps).
QFont SceneQFont(const TFont& font, bool antialias = true);
// The pixel (em) size SceneQFont gives a font record, 1..4096.
int SceneFontPixelSize(const TFont& font);
// Qt's GUI runs, so that fonts can be measured and drawn. Registers the DejaVu files with
// Qt on the first call that finds the GUI running.
bool SceneFontsAvailable();

}  // namespace qm
