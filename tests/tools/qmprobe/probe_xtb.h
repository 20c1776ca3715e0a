#pragma once
// What the xtb subcommands (xtb, xtbjob) share: their options and the setting up of a
// run without windows (an application object for the message pump, the program's
// messages collected, the bond table, the computation preferences, the options' xtb
// fields).
#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "platform/ui_services.h"
#include "probe_input.h"

namespace qmprobe {

struct XtbProbeOptions {
    std::int32_t charge = 0;
    std::int32_t mult = 1;
    std::int32_t gfn = 2;
    std::int32_t level = 1;
    double fconst = 0.5;
    std::string scan;            // --scan "TEXT"
    bool intrinsic = false;      // --intrinsic
    std::int32_t stopafter = 0;  // --stop-after N
    std::vector<std::string> positional;
};

// --chrg C, --mult M, --gfn N, --level 0|1|2, --fconst K and, with `jobextras`, --scan
// TEXT, --intrinsic and --stop-after N; other words are positional. The force constant
// starts at `fconst`.
XtbProbeOptions ParseXtbProbeOptions(const Args& args, double fconst, bool jobextras);

// A run of the xtb commands without windows, set up while it lives.
class XtbProbeSession {
public:
    explicit XtbProbeSession(const XtbProbeOptions& o);
    CollectingUi& ui() { return *ui_; }

private:
    std::unique_ptr<QCoreApplication> app_;
    CollectingUi* ui_ = nullptr;
    std::unique_ptr<qm::ScopedUiServices> scoped_;
};

}  // namespace qmprobe
