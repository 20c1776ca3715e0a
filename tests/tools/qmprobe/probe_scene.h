#pragma once
// The scene of a plain XYZ file as the program shows it, for the picture commands: the
// molecule read, its bonds perceived and put into the current molecule as opening a
// file does, the display schemes read, the camera fitted, the scene generated and the
// screen picture of the given size drawn. Qt's GUI is started (offscreen without a
// display) when it is not running.
#include <functional>
#include <string>

namespace qmprobe {

struct OpenedScene {
    int atoms = 0;
    int bonds = 0;
};

void EnsureGuiApplication();
// Ends Qt's GUI before the program's own ending (its fonts must go before Qt's caches).
void CloseGuiApplication();
// The program's start-up for pictures: Qt's GUI, the bond and isotope tables, the current
// molecule, the display schemes and a screen of the given size.
void PrepareScene(int screenwidth, int screenheight);
// The scene of the current molecule generated and drawn on the screen picture;
// beforescene runs first (captions, shown parameters).
void DrawScreenScene(const std::function<void()>& beforescene = {});
// beforescene runs on the opened molecule, after the camera is fitted and before the
// scene is generated (captions, shown parameters).
OpenedScene OpenXyzScene(const std::string& filename, int screenwidth, int screenheight,
                         const std::function<void()>& beforescene = {});

// A picture side from the command line, 16..8192 (Failure otherwise).
int SizeArg(const std::string& text, const char* what);

}  // namespace qmprobe
