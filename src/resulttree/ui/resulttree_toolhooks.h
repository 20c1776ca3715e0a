#pragma once
// What the result tree's frequency, trajectory and graph commands ask of windows that
// come later: the isotope chooser, the thermodynamic-functions window, the point-group
// chooser and the input files per structure. Each window installs its function when it
// is made; while a function is empty its menu item is disabled, except the point-group
// chooser, without which the proximity graph takes the best-fitting candidate of the
// named group itself.
//
// InputQuery asks for one line of text (caption, prompt, the text in and out) and is
// true after "OK"; the default is a plain input dialog, tests put their answers in.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/ui_services.h"

namespace qm {

class THessian;
class TMoldataWithA;
class TPointGroup;
class TNumsGroup;
class TGeomsTrajectory;

struct TResultTreeToolHooks {
    // Edits the Hessian's isotope choice in place for the molecule.
    std::function<void(const TMoldataWithA& moldata, THessian& hessian)> DoEditCurrIsotopes;
    // The thermodynamic functions of a job without its low frequencies.
    std::function<void(std::int32_t jobnum)> ComputeThermodFuncs;
    // Lets the user choose one of the groups named `groupname` ("Auto": every group)
    // found for the molecule (in its principal axes); false when cancelled.
    std::function<bool(const std::string& groupname, const TMoldataWithA& moldata, TPointGroup& group,
                       TNumsGroup& nums)>
        ShowGroupsListForNums;
    // Input files for every structure of the trajectory.
    std::function<void(TGeomsTrajectory& trajectory)> CreateMultImpFiles;
};
extern TResultTreeToolHooks ResultTreeToolHooks;

extern std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)> InputQuery;

// Runs a command of the window; an error it raises is shown as the application shows
// errors, and the command ends there.
template <class F>
void RunShowingErrors(F&& command) {
    try {
        command();
    } catch (const std::exception& e) {
        Ui().ShowError(e.what());
    }
}

}  // namespace qm
