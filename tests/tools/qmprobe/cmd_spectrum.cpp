// qmprobe spectrum FILE KIND [WIDTH]: the bars, frame and broadened curve of a spectrum as
// the spectrum window builds them.
#include <cmath>
#include <string>

#include "charts/spectrum_bands.h"
#include "charts/spectrum_broadening.h"
#include "command.h"
#include "probe_input.h"
#include "readers/register_readers.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Run(const Args& args) {
    std::vector<std::string> pos;
    std::int32_t jobnum = 1;
    std::int32_t specnum = 1;
    std::string unit = "nm";
    std::string shape = "gaussian";
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw Failure(a + " needs a value");
            return args[++i];
        };
        if (a == "--job") {
            if (!ParseInt(value(), jobnum) || jobnum < 1) throw Failure("--job takes a job number from 1");
        } else if (a == "--spectrum") {
            if (!ParseInt(value(), specnum) || specnum < 1) throw Failure("--spectrum takes a number from 1");
        } else if (a == "--unit") {
            unit = value();
        } else if (a == "--shape") {
            shape = value();
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() < 2 || pos.size() > 3) throw Failure("spectrum takes FILE KIND [WIDTH]");
    const std::string& kindname = pos[1];
    std::int32_t tdunit = qm::cTdUnitNM;
    if (unit == "ev") tdunit = qm::cTdUnitEV;
    else if (unit == "cm-1") tdunit = qm::cTdUnitCM;
    else if (unit != "nm") throw Failure("--unit is ev, nm or cm-1");
    std::int32_t broadtype = 0;
    if (shape == "gaussian") broadtype = qm::cGaussianBroadening;
    else if (shape == "lorentzian") broadtype = qm::cLorentzianBroadening;
    else throw Failure("--shape is gaussian or lorentzian");
    std::int32_t kind = 0;
    if (kindname == "ir") kind = qm::gtIRSpec;
    else if (kindname == "raman") kind = qm::gtRamSpec;
    else if (kindname == "anharm") kind = qm::gtIrAnh1 + specnum - 1;
    else if (kindname == "td") kind = qm::gtTd1 + specnum - 1;
    else throw Failure("KIND is ir, raman, td or anharm");
    if (kind > qm::gtTd7 || (kindname == "anharm" && kind > qm::gtIrAnh10)) throw Failure("no such spectrum number");
    double width = -1;
    if (pos.size() == 3 && (!ParseDouble(pos[2], width) || width <= 0)) throw Failure("WIDTH must be a positive number");

    QuietUi quiet;
    qm::SetDoNotShowSpecHints(true);
    qm::RegisterAllReaders();
    qm::TResultData store;
    std::string error;
    if (!qm::LoadFileIntoStore(store, pos[0], qm::jftUnknown, error)) throw Failure(error);
    if (jobnum > store.JobsCount()) throw Failure("the file has " + std::to_string(store.JobsCount()) + " jobs");
    const qm::TJobData& job = store.Job(jobnum - 1);
    const qm::TSpectrumSource src =
        qm::GatherSpectrum(&job, &job.GetMainGeometry(), kind, tdunit, qm::cModeColorByAtomsSqrtMass);
    std::vector<qm::TSpectrumBand> bars;
    const qm::TSpectrumRanges ranges = qm::PlaceSpectrumBars(bars, src);

    nlohmann::ordered_json j;
    j["file"] = pos[0];
    j["job"] = jobnum;
    j["kind"] = kindname;
    j["x_name"] = src.xname;
    j["y_name"] = src.yname;
    auto jbars = nlohmann::ordered_json::array();
    auto jvisible = nlohmann::ordered_json::array();
    std::vector<qm::TSpectrumXY> shown;
    for (const qm::TSpectrumBand& b : bars) {
        jbars.push_back({b.x, b.y});
        jvisible.push_back(b.visible);
        if (b.visible) shown.push_back({b.x, b.y});
    }
    j["bars"] = jbars;
    j["visible"] = jvisible;
    if (const auto frame = qm::SpectrumFrame(shown))
        j["frame"] = {{"x", {frame->xmin, frame->xmax}}, {"y", {frame->ymin, frame->ymax}}};
    else
        j["frame"] = nullptr;
    // The broadening as switched on in the window: the grid of the bar range and the
    // width of the scroll bar's first position.
    const double maxbandwidth = (ranges.MaxX - ranges.MinX) * 0.15;
    qm::TSpectrumBroadening curve;
    curve.FCurBandWidth = width > 0 ? width : maxbandwidth * 20 / 200;
    if (!bars.empty()) curve.UpdateInterpolationCoordinates(true, ranges.MinX, ranges.MaxX, maxbandwidth);
    curve.BroadenBands(broadtype, src.x, src.y, nullptr);
    j["shape"] = shape;
    j["width"] = curve.FCurBandWidth;
    j["grid"] = {{"start", curve.FInterpValuesBeg}, {"step", curve.FInterpValuesStep}, {"count", curve.Count()}};
    auto jcurve = nlohmann::ordered_json::array();
    for (const qm::TSpectrumCurvePoint& p : curve.FInterpValues) jcurve.push_back(p.val);
    j["curve"] = jcurve;
    auto jpeaks = nlohmann::ordered_json::array();
    for (std::int32_t i : curve.Peaks()) jpeaks.push_back({curve.X(i), curve.FInterpValues[static_cast<std::size_t>(i)].val});
    j["peaks"] = jpeaks;
    return j;
}

const Registrar reg("spectrum", {"spectrum FILE KIND [WIDTH] [--job N] [--spectrum N] [--unit ev|nm|cm-1] "
                                 "[--shape gaussian|lorentzian]",
                                 "the bars, frame, grid, broadened curve and peaks of a spectrum as the spectrum "
                                 "window builds them (KIND ir, raman, td, anharm)",
                                 Run});

}  // namespace
}  // namespace qmprobe
