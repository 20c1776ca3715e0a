// Optimisation parameters, numerically estimated gradients, scan and IRC values of a
// Gaussian job, and the change of a rigid scan into a non-relaxed scan.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "foundation/withtextsimple.h"
#include "molecule/varigeometry.h"
#include "readers/gaussian_gamess/gaussian_job_detail.h"
#include "readers/gaussian_gamess/gaussian_step.h"

namespace qm::gaussjob {

namespace {

constexpr double cMissingScanValue = -111111;

bool HasConvergenceTable(const TStepGeometry& g) {
    for (std::int32_t i = 0; i < g.Description.Count(); ++i) {
        const std::string_view line = g.Description.AnsiLine(i);
        if (AtColumn(line, "Item               Value     Threshold  Converged?", 10) ||
            AtColumn(line, "Item               Value     Threshold  Pt", 10) ||
            AtColumn(line, "ITEM               VALUE     THRESHOLD  CONVERGED?", 10))
            return true;
    }
    return false;
}

std::int32_t FindParamTable(const TParserList& list, std::int32_t from, std::int32_t to) {
    for (std::int32_t i = from; i <= to && i < list.Count(); ++i) {
        const std::string_view t = list.CuttenString(i);
        if (t == "!   Optimized Parameters   !" || t == "! Non-Optimized Parameters !") return i;
    }
    return -1;
}

std::string ShortValue(double v) { return v <= -111110 ? std::string("?") : FloatToStr(v); }

}  // namespace

void ReadOptParams(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t head =
        list.FindCopyFromTo("Name  Definition              Value          Derivative Info", 4, begline, lastline);
    if (head < 0) return;
    const std::int32_t first = list.FindCopyFromTo("!", 2, head + 1, std::min(head + 10, lastline));
    if (first < 0) return;
    std::int32_t last = lastline;
    for (std::int32_t i = first; i <= lastline; ++i)
        if (!AtColumn(list.AnsiLine(i), "!", 2)) {
            last = i - 1;
            break;
        }
    job.FOptParams.clear();
    for (std::int32_t i = first; i <= last; ++i) {
        const std::string_view row = list.AnsiLine(i);
        const std::size_t open = row.find('(');
        const std::size_t close = row.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || open == 0) return;
        TVariInfo vari;
        switch (row[open - 1]) {
            case 'R': vari.typ = vtRange; break;
            case 'A': vari.typ = vtAngle; break;
            case 'D': vari.typ = vtAngle2; break;
            default: vari.typ = vtUnknown; break;
        }
        std::vector<std::int32_t> nums;
        if (close > open) {
            std::string_view inner = row.substr(open + 1, close - open - 1);
            for (;;) {
                const std::size_t comma = inner.find(',');
                nums.push_back(SafeStrToInt(inner.substr(0, comma), 0));
                if (comma == std::string_view::npos) break;
                inner.remove_prefix(comma + 1);
            }
        }
        bool negative = false;
        for (std::int32_t n : nums) negative = negative || n < 0;
        if (vari.typ != vtUnknown && static_cast<std::int32_t>(nums.size()) == VariTypeDigsCount(vari.typ) && !negative) {
            std::int32_t* fields[4] = {&vari.num1, &vari.num2, &vari.num3, &vari.num4};
            for (std::size_t k = 0; k < nums.size(); ++k) *fields[k] = nums[k] - 1;
            job.AddSourceLine(i, static_cast<std::int32_t>(open), static_cast<std::int32_t>(close + 2));
        } else {
            vari.typ = vtUnknown;
        }
        job.FOptParams.push_back(vari);
    }
    job.FHasOptParams = true;
}

void CheckDeleteJobHasNumOptGeoms(TJobData& job, const TParserList& list, std::int32_t begline,
                                  std::int32_t lastline, const TGaussJobState& state) {
    const std::int32_t n = job.GeometriesCount();
    std::vector<bool> table(static_cast<std::size_t>(n));
    std::int32_t with = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        table[static_cast<std::size_t>(i)] = HasConvergenceTable(job.Geometry(i));
        with += table[static_cast<std::size_t>(i)] ? 1 : 0;
    }
    if (with == 0 || n - with <= 2) return;
    const std::int32_t numerical = state.hits ? state.hits->numerical
                                              : list.FindCopyFromTo("NUMERICALLY ESTIMATING GRADIENTS", 2, begline, lastline);
    if (numerical < 0) return;
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const bool prevtable = i == 0 || table[static_cast<std::size_t>(i - 1)];
        if (!(prevtable && !table[static_cast<std::size_t>(i)])) job.ExtractGeometry(i);
    }
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        TStepGeometry& g = job.Geometry(i);
        const std::int32_t next = i + 1 < job.GeometriesCount() ? job.Geometry(i + 1).sourcebeg : lastline;
        FindReadRMSMaxForceDescrFromGaussList(g, list, g.sourcebeg, next);
    }
}

void ReadScanData(TJobData& job, const TParserList& list, std::int32_t lastline, const TGaussJobState& state) {
    if (job.ftype == jtirc) {
        job.FScanParams.AddParam("react. coord");
        double sign = 1;
        bool firstmissing = false;
        for (std::int32_t s = 0; s < job.ScanCount(); ++s) {
            TScanBorderData& scan = job.ScanBorder(s);
            scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
            TStepGeometry* lastgeom = job.GeometryPtr(scan.lastgeometry);
            const std::int32_t from = lastgeom != nullptr ? lastgeom->sourcebeg : scan.sourcebeg;
            const std::int32_t line = list.FindCopyFromTo("NET REACTION COORDINATE", 4, from, scan.sourcelast);
            double value = cMissingScanValue;
            if (line < 0) {
                if (s == 0) firstmissing = true;
            } else {
                if (lastgeom != nullptr) {
                    lastgeom->sourcelines.AddSourceLine(line, list);
                    lastgeom->Description.Add(list.AnsiLine(line));
                }
                value = SafeStrToFloat(Chars(list.AnsiLine(line), 46, 56), cMissingScanValue);
                if (value != cMissingScanValue) value *= sign;
            }
            scan.scandata.paramsvalues->Add(value);
            std::int32_t found = -1;
            const std::int32_t flip = list.FindCopiesFromTo(
                {"Searching in the other side of the path", "Begining calculation of the REVERSE path",
                 "Beginning calculation of the REVERSE path"},
                {2, 2, 2}, 3, scan.sourcelast - 2, std::min(scan.sourcelast + 8, lastline), found);
            if (flip >= 0) sign = -sign;
        }
        if (firstmissing && job.ScanCount() > 2) {
            const double v1 = job.ScanBorder(1).scandata.paramsvalues->GetItem(0);
            const double v2 = job.ScanBorder(2).scandata.paramsvalues->GetItem(0);
            if (v1 > -111110 && v2 > -111110) job.ScanBorder(0).scandata.paramsvalues->SetItem(0, 2 * v1 - v2);
        }
        for (std::int32_t s = 0; s < job.ScanCount(); ++s) {
            const double v = job.ScanBorder(s).scandata.paramsvalues->GetItem(0);
            job.ScanBorder(s).name = "react. coord=" + (v <= -111110 ? std::string("?") : FormatFixed(v, 3));
        }
        return;
    }
    if (job.ftype != jtscan || state.route.initparamsbeg < 0) return;
    for (std::int32_t i = state.route.initparamsbeg; i <= state.route.initparamslast; ++i) {
        const std::string_view row = list.AnsiLine(i);
        if (!AtColumn(row, "Scan", 31) && !AtColumn(row, "Scan", 49)) continue;
        if (!job.FScanParams.AddParam(GetSubStringByNumInString(row, 1))) break;
        TScanParamRec& p = job.FScanParams.FParams[static_cast<std::size_t>(job.FScanParams.FParamsCount - 1)];
        p.ParamNum = i - state.route.initparamsbeg;
        p.HasVari = TryGetVariFromString(GetSubStringByNumInString(row, 2), p.Vari);
    }
    for (std::int32_t s = 0; s < job.ScanCount(); ++s) {
        TScanBorderData& scan = job.ScanBorder(s);
        scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        TStepGeometry* lastgeom = job.GeometryPtr(scan.lastgeometry);
        const std::int32_t from = lastgeom != nullptr ? lastgeom->sourcebeg : scan.sourcebeg;
        const std::int32_t table = FindParamTable(list, from, scan.sourcelast);
        if (table < 0) {
            scan.scandata.paramsvalues->Add(cMissingScanValue);
        } else {
            const std::size_t vpos = list.AnsiLine(table + 3).find("Value");
            const std::int32_t col = vpos == std::string_view::npos ? 30 : static_cast<std::int32_t>(vpos) + 1 - 4;
            for (std::int32_t k = 0; k < job.FScanParams.FParamsCount; ++k) {
                const std::int32_t rowline = table + job.FScanParams.FParams[static_cast<std::size_t>(k)].ParamNum + 5;
                scan.scandata.paramsvalues->Add(
                    SafeStrToFloat(Chars(list.AnsiLine(rowline), col, col + 9), cMissingScanValue));
                if (lastgeom != nullptr) lastgeom->sourcelines.AddSourceLine(rowline, list);
            }
        }
        std::string name = std::to_string(s + 1);
        if (job.FScanParams.FParamsCount > 0) {
            name += ": ";
            for (std::int32_t k = 0; k < job.FScanParams.FParamsCount; ++k) {
                if (k > 0) name += ", ";
                const double v = k < scan.scandata.paramsvalues->Count() ? scan.scandata.paramsvalues->GetItem(k)
                                                                         : cMissingScanValue;
                name += job.FScanParams.FParams[static_cast<std::size_t>(k)].ParamName + "=" + ShortValue(v);
            }
        }
        scan.name = name;
    }
}

void ConvertRigidScan(TJobData& job) {
    if (job.ftype != jtopt || job.FScanParams.FParamsCount <= 0) return;
    job.ftype = jtnonrelscan;
    job.FHideScanSteps = true;
    job.SetScanCount(job.GeometriesCount());
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        const TStepGeometry& g = job.Geometry(i);
        TScanBorderData& scan = job.ScanBorder(i);
        scan.firstgeometry = i;
        scan.lastgeometry = i;
        scan.scandata.HasEnergy = g.FHasEnergy;
        scan.scandata.Energy = g.FEnergy;
        scan.scandata.paramsvalues = std::make_unique<TDoubleArray>();
        const bool variabletable = Chars(g.Description.AnsiLine(0), 2, 17) == "Variable   Value";
        for (std::int32_t k = 0; k < job.FScanParams.FParamsCount; ++k) {
            const std::string_view line = g.Description.AnsiLine(k + 2);
            double v = 0;
            if (variabletable) {
                // The first point's table gives the start value in input units: degrees
                // for an angle (of either sign), angstrom for a distance. Later tables
                // print bohr and radians.
                v = SafeStrToFloat(GetSubStringByNumInString(line, 1), 0);
                v = std::fabs(v) > 15 ? v * std::numbers::pi / 180.0 : v / 0.529177249;
            } else {
                v = SafeStrToFloat(LastString(line), 0);
            }
            scan.scandata.paramsvalues->Add(v);
        }
    }
}

}  // namespace qm::gaussjob
