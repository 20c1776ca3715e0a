// The options and the set-up of the xtb subcommands (probe_xtb.h).
#include "probe_xtb.h"

#include "app/optionsdata.h"
#include "compute/ComputPrefs_u.h"
#include "molecule/chemdata_possiblebonds.h"

namespace qmprobe {

// Turns the words of an xtb command into an option record, then sets up a run without windows from
// it. Parsing changes no global state; the session constructor copies method, level, charge and
// multiplicity into the shared qm::Options, so a later session overwrites them. The force
// constant, scan text, stop count and positional words stay in the record for the caller.
XtbProbeOptions ParseXtbProbeOptions(const Args& args, double fconst, bool jobextras) {
    XtbProbeOptions o;
    o.fconst = fconst;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so a value is never tested as an option: in "--chrg -1"
        // the "-1" is consumed here.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        const auto integer = [&](std::int32_t& out) {
            if (!ParseInt(value(), out)) throw Failure(a + " takes an integer");
        };
        if (a == "--chrg") {
            integer(o.charge);
        } else if (a == "--mult") {
            integer(o.mult);
        } else if (a == "--gfn") {
            integer(o.gfn);
        } else if (a == "--level") {
            integer(o.level);
            if (o.level < 0 || o.level > 2) throw Failure("--level takes 0, 1 or 2");
        } else if (a == "--fconst") {
            if (!ParseDouble(value(), o.fconst)) throw Failure("--fconst takes a number");
        } else if (jobextras && a == "--stop-after") {
            integer(o.stopafter);
        } else if (jobextras && a == "--scan") {
            o.scan = value();
        } else if (jobextras && a == "--intrinsic") {
            o.intrinsic = true;
        } else if (a.rfind("--", 0) == 0) {
            throw Failure("unknown option " + a);
        } else {
            o.positional.push_back(a);
        }
    }
    return o;
}

XtbProbeSession::XtbProbeSession(const XtbProbeOptions& o) {
    if (QCoreApplication::instance() == nullptr) {
        // Qt keeps references to argc and argv, so both must outlive the application object.
        static int argc = 1;
        static char name[] = "qmprobe";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    ui_ = new CollectingUi;
    // scoped_ takes ownership, so ui_ is a plain pointer valid only while scoped_ lives.
    scoped_ = std::make_unique<qm::ScopedUiServices>(std::unique_ptr<qm::UiServices>(ui_));
    qm::LoadAndPrepareBondsData();
    qm::CompInitAll();
    qm::Options.FMMCalculatorPrefs.gfnNum = o.gfn;
    qm::Options.FMMCalculatorPrefs.MMOptConvergence = o.level;
    qm::Options.FMMCalculatorCalcParams = {o.charge, o.mult};
}

}  // namespace qmprobe
