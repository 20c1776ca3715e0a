#pragma once
// What the Display menu of the main window lists: the display schemes in list order,
// each with its file and whether the picture is drawn with it.
#include <string>
#include <vector>

namespace qm {

struct TSchemeMenuItem {
    std::string name;
    // The scheme file's name (without folder).
    std::string file;
    // The applied scheme, ticked; none is while the mixed display is on.
    bool applied = false;
};

std::vector<TSchemeMenuItem> SchemeMenuItems();

}  // namespace qm
