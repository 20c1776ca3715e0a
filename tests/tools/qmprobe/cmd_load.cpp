// qmprobe load FILE: loads a file as the program's opening road does and prints its jobs.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Number(bool has, double value) {
    if (!has || !std::isfinite(value)) return nullptr;
    return value;
}

std::string SymbolOf(std::int32_t type) {
    if (type <= 0 || type > 105) return "X";
    return qm::AtomTypeName(type);
}

// The geometry's positions (angstrom) with the job's element symbols.
nlohmann::ordered_json GeometryJson(const qm::TJobData& job, const qm::TGeometry& g) {
    auto rows = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < g.Count(); ++i) {
        const qm::TVect& v = g[i];
        const std::int32_t type = i < job.fatoms.Count() ? job.fatoms[i] : 0;
        rows.push_back({SymbolOf(type), v.x, v.y, v.z});
    }
    return rows;
}

// The cell of a geometry: lengths (angstrom) and angles (degrees) measured on its three
// lattice vectors, or the stored cell parameters when only those are known; null without.
nlohmann::ordered_json CellJson(const qm::TStepGeometry& g) {
    if (!g.FHasCrystalData) return nullptr;
    const qm::TCrystalData& c = g.CrystalData();
    constexpr double deg = qm::DegreesPerRad;
    if (c.flatticevectscount == 3) {
        const auto& v = c.flatticevects.vects;
        return {v[0].VectRad(), v[1].VectRad(), v[2].VectRad(),
                qm::VectsAngle(v[1], v[2]) * deg, qm::VectsAngle(v[0], v[2]) * deg, qm::VectsAngle(v[0], v[1]) * deg};
    }
    if (c.fhasabc) {
        const qm::TCrystABCParams& p = c.fcellabc;
        return {p.a, p.b, p.c, p.alpha * deg, p.beta * deg, p.gamma * deg};
    }
    return nullptr;
}

// The three lattice vectors of a geometry (angstrom), or null.
nlohmann::ordered_json LatticeVectorsJson(const qm::TStepGeometry& g) {
    if (!g.FHasCrystalData || g.CrystalData().flatticevectscount != 3) return nullptr;
    auto rows = nlohmann::ordered_json::array();
    for (const qm::TVect& v : g.CrystalData().flatticevects.vects) rows.push_back({v.x, v.y, v.z});
    return rows;
}

// The per-atom property columns of a geometry.
nlohmann::ordered_json PropertiesJson(const qm::TStepGeometry& g) {
    auto props = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < g.PropsCount(); ++i) {
        const qm::TAtomPropRec& p = g.Prop(i);
        props.push_back({{"name", p.name}, {"integer", p.IsInteger}, {"values", p.values}});
    }
    return props;
}

std::string ReadErrorOf(const std::string& name) {
    for (std::string_view suffix : {qm::cCantReadProperlySuffix, qm::cPossibleReadingProblemsSuffix})
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            return std::string(suffix);
    return "";
}

// The excited states of the job's main geometry: the band's wavenumber and its value in
// the first spectrum.
nlohmann::ordered_json ExcitedStatesJson(const qm::TJobData& job) {
    auto states = nlohmann::ordered_json::array();
    const qm::TSpectrumData& sp = job.GetMainGeometry().Spectrum();
    for (std::int32_t k = 0; k < sp.FBandsCount && k < static_cast<std::int32_t>(sp.Energies.size()); ++k) {
        nlohmann::ordered_json osc = nullptr;
        if (sp.FSpectrumsCount > 0 && sp.FSpectrums[0].HasFVals &&
            static_cast<std::size_t>(k) < sp.FSpectrums[0].Bands.size())
            osc = Number(true, sp.FSpectrums[0].Bands[static_cast<std::size_t>(k)].val);
        states.push_back({{"energy_cm", sp.Energies[static_cast<std::size_t>(k)].cmm1}, {"osc_strength", osc}});
    }
    return states;
}

// The grid of a cube job: box (angstrom), counts, the orbital number the file gives and
// the value range; null for any other job.
nlohmann::ordered_json GridJson(const qm::TJobData& job) {
    const auto* g = dynamic_cast<const qm::TSurfGeometry*>(&job.MainGeometry());
    if (job.ftype != qm::jtcube || g == nullptr) return nullptr;
    nlohmann::ordered_json j;
    j["origin"] = {g->fxbeg, g->fybeg, g->fzbeg};
    j["step"] = {g->fxstep, g->fystep, g->fzstep};
    j["counts"] = {g->fcountx, g->fcounty, g->fcountz};
    j["orbital"] = g->FHasMONum ? nlohmann::ordered_json(g->FMONum + 1) : nlohmann::ordered_json(nullptr);
    if (g->fValues.empty()) {
        j["min"] = nullptr;
        j["max"] = nullptr;
    } else {
        const auto [mn, mx] = std::minmax_element(g->fValues.begin(), g->fValues.end());
        j["min"] = *mn;
        j["max"] = *mx;
    }
    return j;
}

nlohmann::ordered_json JobJson(const qm::TJobData& job) {
    nlohmann::ordered_json j;
    j["name"] = job.fname;
    j["type"] = std::string(qm::JobTypeName(job.ftype));
    j["charge"] = job.fHasChargeMult ? nlohmann::ordered_json(job.fCharge) : nlohmann::ordered_json(nullptr);
    j["multiplicity"] =
        job.fHasChargeMult ? nlohmann::ordered_json(job.fMultiplicity) : nlohmann::ordered_json(nullptr);
    j["method"] = job.fMethodString;
    j["atoms"] = job.fatoms.Count();
    j["read_error"] = ReadErrorOf(job.fname);
    double energy = 0;
    const bool hasenergy = job.GetEnergy(energy);
    j["energy"] = Number(hasenergy, energy);
    auto steps = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        const qm::TStepGeometry& s = job.Geometry(i);
        steps.push_back({{"energy", Number(s.FHasEnergy, s.FEnergy)},
                         {"time_fs", Number(s.FHasBOMDTimeFS, s.FBOMDTimeFS)},
                         {"geometry", GeometryJson(job, s)},
                         {"cell", CellJson(s)},
                         {"lattice_vectors", LatticeVectorsJson(s)}});
    }
    j["steps"] = steps;
    const qm::TStepGeometry& final = job.GetMainGeometry();
    j["final_geometry"] = GeometryJson(job, final);
    j["cell"] = CellJson(final);
    j["lattice_vectors"] = LatticeVectorsJson(final);
    j["properties"] = PropertiesJson(final);
    auto modes = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < job.FrequenciesCount(); ++i) {
        const qm::TFreqGeometry& m = job.Frequency(i);
        modes.push_back({{"frequency", m.FFreq},
                         {"ir", Number(m.FHasIRInten, m.FIRInten)},
                         {"raman", Number(m.FHasRamAct, m.FRamAct)}});
    }
    j["modes"] = modes;
    const qm::TThermochemData& t = job.FThermochemData;
    if (t.HasZPE || t.HasThermCorrToEnth || t.HasTotalG)
        j["thermo"] = {{"zpe", Number(t.HasZPE, t.ZPE)},
                       {"enthalpy", Number(t.HasThermCorrToEnth, t.ThermCorrToEnth)},
                       {"free_energy", Number(t.HasTotalG, t.TotalG)}};
    else
        j["thermo"] = nullptr;
    j["point_group"] = job.FHasPointGroup ? nlohmann::ordered_json(job.FPointGroupName) : nlohmann::ordered_json(nullptr);
    j["excited_states"] = ExcitedStatesJson(job);
    j["grid"] = GridJson(job);
    return j;
}

// "A,B": two integers.
std::pair<std::int64_t, std::int64_t> IntegerPair(const std::string& option, const std::string& text) {
    const std::size_t comma = text.find(',');
    std::int32_t a = 0;
    std::int32_t b = 0;
    if (comma == std::string::npos || !ParseInt(text.substr(0, comma), a) || !ParseInt(text.substr(comma + 1), b))
        throw Failure(option + " takes two integers, as in " + option + " 5,0");
    return {a, b};
}

// The frame filter of the options --each N,S (every N-th frame from frame S) and
// --part B,L (frames B..L); frames are 0-based.
qm::TReadByParts ReadByPartsOptions(const Args& args) {
    qm::TReadByParts parts;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) throw Failure(args[i] + " takes a value");
        const auto [a, b] = IntegerPair(args[i], args[i + 1]);
        if (args[i] == "--each") {
            if (a < 1) throw Failure("--each takes every N-th frame with N of 1 or more");
            parts.readindividsteps = true;
            parts.indivstepseach = static_cast<std::int32_t>(a);
            parts.indivstepsstart = static_cast<std::int32_t>(b);
        } else if (args[i] == "--part") {
            parts.readpart = true;
            parts.partbeg = a;
            parts.partlast = b;
        } else {
            throw Failure("unknown option " + args[i]);
        }
        parts.useconstraints = true;
    }
    return parts;
}

const Registrar reg("load",
                    {"load FILE [--each N,S] [--part B,L]",
                     "loads FILE as the program opens it and prints its kind and jobs (steps, final geometry, "
                     "modes, thermochemistry); a GAMESS BOMD or TRJ trajectory keeps every N-th frame from frame S "
                     "and frames B..L (0-based) only",
                     [](const Args& args) {
                         if (args.empty()) throw Failure("load takes one file name");
                         const qm::TReadByParts parts = ReadByPartsOptions(args);
                         qm::TResultData store;
                         LoadAsProgram(args[0], store, parts);
                         nlohmann::ordered_json j;
                         j["file"] = args[0];
                         j["kind"] = std::string(qm::JobFileTypeName(store.fType));
                         auto jobs = nlohmann::ordered_json::array();
                         for (std::int32_t i = 0; i < store.JobsCount(); ++i) jobs.push_back(JobJson(store.Job(i)));
                         j["jobs"] = jobs;
                         return j;
                     }});

}  // namespace
}  // namespace qmprobe
