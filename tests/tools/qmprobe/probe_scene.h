#pragma once
// The scene of a plain XYZ file as the program shows it, for the picture commands: the
// molecule read, its bonds perceived and put into the current molecule as opening a
// file does, the display schemes read, the camera fitted, the scene generated and the
// screen picture of the given size drawn. Qt's GUI is started (offscreen without a
// display) when it is not running.
#include <string>

namespace qmprobe {

struct OpenedScene {
    int atoms = 0;
    int bonds = 0;
};

void EnsureGuiApplication();
OpenedScene OpenXyzScene(const std::string& filename, int screenwidth, int screenheight);

// A picture side from the command line, 16..8192 (Failure otherwise).
int SizeArg(const std::string& text, const char* what);

}  // namespace qmprobe
