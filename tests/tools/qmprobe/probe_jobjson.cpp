// The job schema of qmprobe load (probe_jobjson.h).
#include "probe_jobjson.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/geometry.h"
#include "molecule/chemdata_u.h"
#include "orbitals/offdata_u.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "render/stlsurfaces_u.h"
#include "results/resultdata_finish.h"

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

// The vector sets of a step by name ({"Velocities": [[x, y, z], ...], ...}), or null.
nlohmann::ordered_json VectorsJson(const qm::TStepGeometry& g) {
    if (!g.HasGrad()) return nullptr;
    const qm::TGradientsData& grads = g.Gradients();
    auto sets = nlohmann::ordered_json::object();
    for (std::int32_t k = 0; k < grads.GradsCount; ++k) {
        auto rows = nlohmann::ordered_json::array();
        const qm::TVectsArray& set = grads.Grads[static_cast<std::size_t>(k)];
        for (std::int32_t i = 0; i < set.Count(); ++i) rows.push_back({set[i].x, set[i].y, set[i].z});
        sets[grads.GradNames[static_cast<std::size_t>(k)]] = rows;
    }
    return sets;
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

// The bonds of a geometry: [[atom1, atom2, "Double"], ...], 1-based atoms.
nlohmann::ordered_json BondsJson(const qm::TStepGeometry& g) {
    auto bonds = nlohmann::ordered_json::array();
    for (const qm::TStepBondRec& b : g.Bonds())
        bonds.push_back({b.atom1 + 1, b.atom2 + 1, qm::IsValidBondType(b.bondtype) ? qm::BondTypeName(b.bondtype) : "?"});
    return bonds;
}

// The per-atom property columns of a geometry by name, integer columns as integers.
nlohmann::ordered_json PropertiesJson(const qm::TStepGeometry& g) {
    auto props = nlohmann::ordered_json::object();
    for (std::int32_t p = 0; p < g.PropsCount(); ++p) {
        const qm::TAtomPropRec& prop = g.Prop(p);
        auto values = nlohmann::ordered_json::array();
        for (const double v : prop.values) {
            if (prop.IsInteger)
                values.push_back(static_cast<std::int64_t>(v));
            else
                values.push_back(Number(true, v));
        }
        props[prop.name] = values;
    }
    return props;
}

// The residues and molecules of a PDB structure (1-based), or null.
nlohmann::ordered_json PDBJson(const qm::TStepGeometry& g) {
    if (!g.FPDBData) return nullptr;
    auto residues = nlohmann::ordered_json::array();
    for (const qm::TPDBRes& r : g.FPDBData->FReses) residues.push_back({r.begatom + 1, r.lastatom + 1, r.name});
    auto molecules = nlohmann::ordered_json::array();
    for (const qm::TPDBMol& m : g.FPDBData->FMols) molecules.push_back({m.begres + 1, m.lastres + 1});
    return {{"residues", residues}, {"molecules", molecules}};
}

// The mesh of a mesh file's geometry: {"kind": "stl", "triangles": n, "bounds": ...} or
// {"kind": "off", "vertices": n, "faces": n, "bounds": ...} (the file's vertices, the
// faces' centre vertices left out), bounds in angstrom; null without a mesh.
nlohmann::ordered_json MeshJson(const qm::TStepGeometry& g) {
    qm::TVect lo{1e300, 1e300, 1e300};
    qm::TVect hi{-1e300, -1e300, -1e300};
    const auto take = [&](const qm::TVect& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    };
    const auto bounds = [&](bool any) -> nlohmann::ordered_json {
        if (!any) return nullptr;
        return {{lo.x, lo.y, lo.z}, {hi.x, hi.y, hi.z}};
    };
    nlohmann::ordered_json j;
    if (g.FstlSurface) {
        const qm::TStlSurface& surface = *g.FstlSurface;
        for (std::int32_t i = 0; i < surface.Count(); ++i)
            for (const qm::TVect& p : {surface[i].pos1, surface[i].pos2, surface[i].pos3}) take(p);
        j["kind"] = "stl";
        j["triangles"] = surface.Count();
        j["bounds"] = bounds(surface.Count() > 0);
        return j;
    }
    if (!g.FHasOffData) return nullptr;
    const qm::TOffData& mesh = g.OffData();
    std::int32_t centres = 0;
    for (std::int32_t f = 0; f < mesh.FFacesCount; ++f) centres += mesh.FFaces[static_cast<std::size_t>(f)].hascentvert ? 1 : 0;
    const std::int32_t vertices = mesh.FVertices.Count() - centres;
    for (std::int32_t i = 0; i < vertices; ++i) take(mesh.FVertices[i]);
    j["kind"] = "off";
    j["vertices"] = vertices;
    j["faces"] = mesh.FFacesCount;
    j["bounds"] = bounds(vertices > 0);
    return j;
}

}  // namespace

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
    // The job's energy as the program reads it (archive or final geometry), else the one
    // a reader gave the job itself (an SDF record's energy item).
    double energy = 0;
    bool hasenergy = job.GetEnergy(energy);
    if (!hasenergy && job.fHasEnergy) {
        hasenergy = true;
        energy = job.fEnergy;
    }
    j["energy"] = Number(hasenergy, energy);
    auto steps = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
        const qm::TStepGeometry& s = job.Geometry(i);
        steps.push_back({{"name", s.Name},
                         {"energy", Number(s.FHasEnergy, s.FEnergy)},
                         {"time_fs", Number(s.FHasBOMDTimeFS, s.FBOMDTimeFS)},
                         {"geometry", GeometryJson(job, s)},
                         {"cell", CellJson(s)},
                         {"lattice_vectors", LatticeVectorsJson(s)},
                         {"vectors", VectorsJson(s)}});
    }
    j["steps"] = steps;
    const qm::TStepGeometry& finalgeom = job.GetMainGeometry();
    j["final_geometry"] = GeometryJson(job, finalgeom);
    j["cell"] = CellJson(finalgeom);
    j["lattice_vectors"] = LatticeVectorsJson(finalgeom);
    j["bonds"] = BondsJson(finalgeom);
    j["properties"] = PropertiesJson(finalgeom);
    j["pdb"] = PDBJson(finalgeom);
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
    j["mesh"] = MeshJson(job.MainGeometry());
    return j;
}

}  // namespace qmprobe
