// Molecular orbitals and densities on a grid: the separable evaluation on the grid
// worker threads.
#include "orbitals/grids/orbitals_on_grid.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

namespace {

constexpr double cBohrPerAngstrom = 1.8897259885789233;
// A one-dimensional Gaussian factor with alpha d^2 at or above this counts as 0.
constexpr double cExpCutOff = 50;
// Powers d^0..d^5 of a distance, per centre.
constexpr std::int32_t cPowers = 6;

// One AO whose coefficient in the MO is kept.
struct TKeptAO {
    double coef = 0;  // the MO coefficient times the component's AdditionNormCoef
    std::int32_t strip = 0;
    std::int32_t centre = 0;
    std::int32_t a = 0, b = 0, c = 0;  // exponents of x, y and z
};

// One (exponent, centre) pair.
struct TPair {
    double exp = 0;
    std::int32_t centre = 0;
};

// One primitive of a strip: its pair and coefficient (raw primitive).
struct TStripEntry {
    std::int32_t pair = 0;
    double coef = 0;
};

// What one evaluation of one MO needs, built once on the calling thread and read by
// every worker.
struct TCubeTables {
    std::int32_t ncentres = 0;
    std::vector<TKeptAO> aos;
    std::vector<TPair> pairs;
    std::vector<std::int32_t> stripbeg;  // strip s holds entries[stripbeg[s] .. stripbeg[s + 1])
    std::vector<TStripEntry> entries;
    std::vector<std::int32_t> maxdeg;  // per centre, -1 without kept AOs
    // Per plane and pair the Gaussian factor (0 past the cut-off): [plane * pairs + pair].
    std::vector<double> xexp, yexp, zexp;
    // Per plane and centre the powers of the signed distance: [(plane * centres + centre) * 6 + k].
    std::vector<double> xpow, ypow, zpow;

    std::int32_t Strips() const { return static_cast<std::int32_t>(stripbeg.size()) - 1; }
    std::int32_t Pairs() const { return static_cast<std::int32_t>(pairs.size()); }
};

// An AO of the current column: its coefficient times its x-y monomial.
struct TColumnAO {
    double cx = 0;
    std::int32_t slot = 0;  // the strip's place among the column's strips
    std::int32_t zoff = 0;  // centre * 6 + exponent of z
};

// One thread's tables of the current column.
struct TColumnWork {
    std::vector<double> qw;               // per pair: x factor times y factor
    std::vector<double> xy;               // per centre 6 x 6 x-y monomials
    std::vector<TStripEntry> actentries;  // the column's strips' entries with coef x qw
    std::vector<std::int32_t> actbeg;     // per column strip its first entry (and the end)
    std::vector<std::int32_t> slotof;     // per strip its place in the column, -1 when left out
    std::vector<double> sumvals;          // per column strip its radial sum at the point
    std::vector<TColumnAO> actaos;

    explicit TColumnWork(const TCubeTables& t)
        : qw(static_cast<std::size_t>(t.Pairs())),
          xy(static_cast<std::size_t>(t.ncentres) * cPowers * cPowers),
          actentries(t.entries.size()),
          actbeg(static_cast<std::size_t>(t.Strips()) + 1),
          slotof(static_cast<std::size_t>(t.Strips())),
          sumvals(static_cast<std::size_t>(t.Strips())),
          actaos(t.aos.size()) {}
};

// Where the values of a column go: stored, or added as weight x value^2.
struct TStore {
    bool square = false;
    double weight = 1;
};

void FillAxis(std::int32_t count, double beg, double step, double TVect::*axis, const TVectsArray& centres,
              const TCubeTables& t, std::vector<double>& exps, std::vector<double>& pows) {
    const auto n = static_cast<std::size_t>(std::max(count, 0));
    const auto np = static_cast<std::size_t>(t.Pairs());
    const auto nc = static_cast<std::size_t>(t.ncentres);
    exps.assign(n * np, 0.0);
    pows.assign(n * nc * cPowers, 0.0);
    for (std::size_t plane = 0; plane < n; ++plane) {
        const double value = beg + static_cast<double>(plane) * step;
        for (std::size_t c = 0; c < nc; ++c) {
            const double d = (value - centres[static_cast<std::int32_t>(c)].*axis) * cBohrPerAngstrom;
            double* p = &pows[(plane * nc + c) * cPowers];
            p[0] = 1;
            for (int k = 1; k < cPowers; ++k) p[k] = p[k - 1] * d;
        }
        for (std::size_t q = 0; q < np; ++q) {
            const TPair& pair = t.pairs[q];
            const double d = pows[(plane * nc + static_cast<std::size_t>(pair.centre)) * cPowers + 1];
            const double f = pair.exp * d * d;
            exps[plane * np + q] = f < cExpCutOff ? std::exp(-f) : 0.0;
        }
    }
}

// The pair of an exponent on a centre: the entries of the centre are searched from the
// last one back (tolerance 1e-10); a new pair is appended.
std::int32_t PairOf(std::vector<TPair>& pairs, double exp, std::int32_t centre) {
    for (auto i = static_cast<std::int32_t>(pairs.size()) - 1; i >= 0; --i) {
        const TPair& p = pairs[static_cast<std::size_t>(i)];
        if (p.centre != centre) break;
        if (std::fabs(p.exp - exp) < 1e-10) return i;
    }
    pairs.push_back({exp, centre});
    return static_cast<std::int32_t>(pairs.size()) - 1;
}

// The strip of a list of entries: an existing one of the same entries, else a new one.
std::int32_t StripOf(TCubeTables& t, const std::vector<TStripEntry>& strip) {
    for (std::int32_t s = 0; s < t.Strips(); ++s) {
        const auto beg = static_cast<std::size_t>(t.stripbeg[static_cast<std::size_t>(s)]);
        const auto end = static_cast<std::size_t>(t.stripbeg[static_cast<std::size_t>(s) + 1]);
        if (end - beg != strip.size()) continue;
        bool same = true;
        for (std::size_t e = 0; e < strip.size() && same; ++e)
            same = t.entries[beg + e].pair == strip[e].pair && t.entries[beg + e].coef == strip[e].coef;
        if (same) return s;
    }
    t.entries.insert(t.entries.end(), strip.begin(), strip.end());
    t.stripbeg.push_back(static_cast<std::int32_t>(t.entries.size()));
    return t.Strips() - 1;
}

// The tables of MO orbnum of a set whose AOs are all Cartesian; false when the set keeps
// no AO.
bool BuildTables(const TOrbitalsMatrix& set, std::int32_t orbnum, const TBasisData& basis, const TSurfGeometry& g,
                 TCubeTables& t) {
    const TVectsArray& centres = *set.FCenters;
    t.ncentres = centres.Count();
    t.maxdeg.assign(static_cast<std::size_t>(std::max(t.ncentres, 0)), -1);
    t.stripbeg.assign(1, 0);
    std::vector<TStripEntry> strip;
    for (std::int32_t i = 0; i < set.FYCount && i < static_cast<std::int32_t>(set.FAtomOrbitalsData.size()); ++i) {
        const double c = set.Coef(i, orbnum);
        if (!(std::fabs(c) > 1e-10)) continue;
        const TAtomOrbitalData& ao = set.FAtomOrbitalsData[static_cast<std::size_t>(i)];
        if (ao.atomnum < 0 || ao.atomnum >= t.ncentres || ao.shellnum < 0 || ao.shellnum >= basis.ShellsCount())
            continue;
        const TOrbitalType type = ao.orbtype;
        if (type.typenum < 0 || type.typenum > 5 || type.subnum < 0 ||
            type.subnum >= ShellComponentsCount(type.typenum, false))
            continue;
        TKeptAO kept;
        kept.coef = c * AdditionNormCoef(type);
        kept.centre = ao.atomnum;
        GetOrbTypePowers(type, kept.a, kept.b, kept.c);
        auto& deg = t.maxdeg[static_cast<std::size_t>(kept.centre)];
        deg = std::max(deg, kept.a + kept.b + kept.c);
        strip.clear();
        const TBasisShell& shell = basis.Shell(ao.shellnum);
        const auto nprims = std::min<std::size_t>(static_cast<std::size_t>(std::max(shell.primscount, 0)),
                                                  shell.prims.size());
        for (std::size_t p = 0; p < nprims; ++p) {
            const TBasisPrimitive& prim = shell.prims[p];
            if (!(prim.exponent > 0) || !std::isfinite(prim.exponent) || !std::isfinite(prim.coef)) continue;
            strip.push_back({PairOf(t.pairs, prim.exponent, kept.centre), prim.coef});
        }
        kept.strip = StripOf(t, strip);
        t.aos.push_back(kept);
    }
    if (t.aos.empty()) return false;
    FillAxis(g.fcountx, g.fxbeg, g.fxstep, &TVect::x, centres, t, t.xexp, t.xpow);
    FillAxis(g.fcounty, g.fybeg, g.fystep, &TVect::y, centres, t, t.yexp, t.ypow);
    FillAxis(g.fcountz, g.fzbeg, g.fzstep, &TVect::z, centres, t, t.zexp, t.zpow);
    return true;
}

// One (x, y) column: the strips and AOs that reach it, then every z.
void EvaluateColumn(const TCubeTables& t, TColumnWork& w, TSurfGeometry& g, std::int32_t ix, std::int32_t iy,
                    const TStore& store) {
    const auto np = static_cast<std::size_t>(t.Pairs());
    const auto nc = static_cast<std::size_t>(t.ncentres);
    const double* xe = &t.xexp[static_cast<std::size_t>(ix) * np];
    const double* ye = &t.yexp[static_cast<std::size_t>(iy) * np];
    for (std::size_t q = 0; q < np; ++q) w.qw[q] = xe[q] * ye[q];

    // Strips with an entry above the cut-off in x and y.
    std::int32_t nent = 0;
    std::int32_t nslots = 0;
    for (std::int32_t s = 0; s < t.Strips(); ++s) {
        const std::int32_t beg = nent;
        for (std::int32_t e = t.stripbeg[static_cast<std::size_t>(s)]; e < t.stripbeg[static_cast<std::size_t>(s) + 1];
             ++e) {
            const TStripEntry& entry = t.entries[static_cast<std::size_t>(e)];
            const double q = w.qw[static_cast<std::size_t>(entry.pair)];
            if (q != 0) w.actentries[static_cast<std::size_t>(nent++)] = {entry.pair, entry.coef * q};
        }
        if (nent > beg) {
            w.actbeg[static_cast<std::size_t>(nslots)] = beg;
            w.slotof[static_cast<std::size_t>(s)] = nslots++;
        } else {
            w.slotof[static_cast<std::size_t>(s)] = -1;
        }
    }
    w.actbeg[static_cast<std::size_t>(nslots)] = nent;

    // The x-y monomials of every centre, then the AOs of the column's strips.
    for (std::size_t c = 0; c < nc; ++c) {
        const std::int32_t m = t.maxdeg[c];
        if (m < 0) continue;
        const double* xp = &t.xpow[(static_cast<std::size_t>(ix) * nc + c) * cPowers];
        const double* yp = &t.ypow[(static_cast<std::size_t>(iy) * nc + c) * cPowers];
        double* xy = &w.xy[c * cPowers * cPowers];
        for (std::int32_t a = 0; a <= m; ++a)
            for (std::int32_t b = 0; a + b <= m; ++b) xy[a * cPowers + b] = xp[a] * yp[b];
    }
    std::int32_t naos = 0;
    for (const TKeptAO& ao : t.aos) {
        const std::int32_t slot = w.slotof[static_cast<std::size_t>(ao.strip)];
        if (slot < 0) continue;
        const double mono = w.xy[static_cast<std::size_t>(ao.centre) * cPowers * cPowers +
                                 static_cast<std::size_t>(ao.a * cPowers + ao.b)];
        w.actaos[static_cast<std::size_t>(naos++)] = {ao.coef * mono, slot, ao.centre * cPowers + ao.c};
    }

    double* out = &g.Value(ix, iy, 0);
    const std::size_t zstride = nc * cPowers;
    for (std::int32_t iz = 0; iz < g.fcountz; ++iz) {
        const double* ze = &t.zexp[static_cast<std::size_t>(iz) * np];
        for (std::int32_t s = 0; s < nslots; ++s) {
            double sum = 0;
            for (std::int32_t e = w.actbeg[static_cast<std::size_t>(s)]; e < w.actbeg[static_cast<std::size_t>(s) + 1];
                 ++e) {
                const TStripEntry& entry = w.actentries[static_cast<std::size_t>(e)];
                sum += entry.coef * ze[entry.pair];
            }
            w.sumvals[static_cast<std::size_t>(s)] = sum;
        }
        const double* zp = &t.zpow[static_cast<std::size_t>(iz) * zstride];
        double value = 0;
        for (std::int32_t a = 0; a < naos; ++a) {
            const TColumnAO& ao = w.actaos[static_cast<std::size_t>(a)];
            value += ao.cx * zp[ao.zoff] * w.sumvals[static_cast<std::size_t>(ao.slot)];
        }
        if (store.square)
            out[iz] += store.weight * (value * value);
        else
            out[iz] = value;
    }
}

bool ValuesHeld(const TSurfGeometry& g) {
    return g.fcountx >= 0 && g.fcounty >= 0 && g.fcountz >= 0 &&
           g.fValues.size() == static_cast<std::size_t>(g.fcountx) * static_cast<std::size_t>(g.fcounty) *
                                   static_cast<std::size_t>(g.fcountz);
}

// MO orbnum of a set whose AOs are Cartesian into the grid (stored or squared and
// added); false after a cancellation. A set that keeps no AO gives zeros.
bool EvaluateCartesian(const TOrbitalsMatrix& set, std::int32_t orbnum, const TBasisData& basis, TSurfGeometry& g,
                       const TGridProgress& outproc, const TStore& store) {
    TCubeTables t;
    if (!BuildTables(set, orbnum, basis, g, t)) {
        if (!store.square) std::fill(g.fValues.begin(), g.fValues.end(), 0.0);
        return !(outproc && outproc(1.0));
    }
    const std::int64_t points = static_cast<std::int64_t>(g.fValues.size());
    const std::int64_t pointcost = static_cast<std::int64_t>(t.entries.size() + 2 * t.aos.size());
    const std::int32_t threads = GridThreadsFor(g.fcountx, points, pointcost);
    std::vector<std::unique_ptr<TColumnWork>> work;
    for (std::int32_t i = 0; i < threads; ++i) work.push_back(std::make_unique<TColumnWork>(t));
    return RunGridColumns(
        g.fcountx, g.fcounty, threads,
        [&](std::int32_t worker, std::int32_t ix, std::int32_t iy) {
            EvaluateColumn(t, *work[static_cast<std::size_t>(worker)], g, ix, iy, store);
        },
        outproc);
}

// GetCube's evaluation; `store` chooses between the value and its weighted square.
bool EvaluateMO(const TOrbitalsMatrix& set, std::int32_t orbnum, TSurfGeometry& geom, const TGridProgress& outproc,
                const TStore& store) {
    if (!set.MatExisting || set.FBasisData == nullptr || set.FCenters == nullptr || orbnum < 0 ||
        orbnum >= set.FXCount || set.FCoefs.size() < static_cast<std::size_t>(set.FXCount) * set.FYCount ||
        !ValuesHeld(geom))
        return false;
    if (set.HasInternalFuncs()) {
        // The one MO in Cartesian form; its AOs keep the numbers of the basis's shells.
        const std::unique_ptr<TOrbitalsMatrix> cartesian = set.DublicateWithoutInternalFuncs(orbnum);
        if (!cartesian->MatExisting || cartesian->FCenters == nullptr) return false;
        if (!EvaluateCartesian(*cartesian, orbnum, *set.FBasisData, geom, outproc, store)) return false;
    } else if (!EvaluateCartesian(set, orbnum, *set.FBasisData, geom, outproc, store)) {
        return false;
    }
    geom.Tag = orbnum;
    return true;
}

// ---- Densities.

struct TDensityTerm {
    const TOrbitalsMatrix* set = nullptr;
    std::int32_t mo = 0;
    double weight = 0;
};

// The MOs of a single restricted set that hold one electron: those beyond the beta
// electrons of an open-shell job, else those with an occupation between 0.5 and 1.5
// when the set has such.
std::vector<bool> SinglyOccupied(const TOrbitalsMatrixList& list, const TOrbitalsMatrix& set) {
    const auto mos = std::min<std::int32_t>(set.FXCount, static_cast<std::int32_t>(set.FMolOrbitalsData.size()));
    std::vector<bool> single(static_cast<std::size_t>(std::max(mos, 0)), false);
    const TJobData* job = list.FParentGeometry != nullptr ? list.FParentGeometry->ParentJob() : nullptr;
    if (job != nullptr && job->FHasAlphaBetaElectronsCount && job->FAlphaElectronsCount != job->FBetaElectronsCount) {
        const std::int32_t unpaired = std::abs(job->FAlphaElectronsCount - job->FBetaElectronsCount);
        const std::int32_t occupied = set.GetOccupiedCount();
        for (std::int32_t mo = std::max(occupied - unpaired, 0); mo < occupied && mo < mos; ++mo)
            single[static_cast<std::size_t>(mo)] = true;
    } else if (set.GetBetaOccupiedCountForROHF() != set.GetOccupiedCount()) {
        for (std::int32_t mo = 0; mo < mos; ++mo) {
            const TMolOrbitalData& d = set.FMolOrbitalsData[static_cast<std::size_t>(mo)];
            single[static_cast<std::size_t>(mo)] = d.OccupiedVal > 0.5 && d.OccupiedVal < 1.5;
        }
    }
    return single;
}

// The occupied MOs of the leading ordinary sets with their weights.
std::vector<TDensityTerm> DensityTerms(const TOrbitalsMatrixList& list, bool spin) {
    std::vector<TDensityTerm> terms;
    const bool restricted = list.GetUsualMatrixesCount() == 1;
    for (std::int32_t m = 0; m < list.Count(); ++m) {
        const TOrbitalsMatrix& set = list.GetMatrix(m);
        if (!set.FIsNormal) break;
        const std::vector<bool> single = restricted ? SinglyOccupied(list, set) : std::vector<bool>{};
        const auto mos = std::min<std::int32_t>(set.FXCount, static_cast<std::int32_t>(set.FMolOrbitalsData.size()));
        for (std::int32_t mo = 0; mo < mos && set.FMolOrbitalsData[static_cast<std::size_t>(mo)].occupied; ++mo) {
            const bool one = restricted && single[static_cast<std::size_t>(mo)];
            double weight = 0;
            if (spin)
                weight = restricted ? (one ? 1.0 : 0.0) : (m == 1 ? -1.0 : 1.0);
            else
                weight = restricted ? (one ? 1.0 : 2.0) : 1.0;
            if (weight != 0) terms.push_back({&set, mo, weight});
        }
    }
    return terms;
}

bool AddDensity(const TOrbitalsMatrixList& list, TSurfGeometry& geom, const TGridProgress& outproc, bool spin) {
    if (!list.OrbExisting || list.GetAllOccupoedCount() == 0 || !ValuesHeld(geom)) return false;
    const std::vector<TDensityTerm> terms = DensityTerms(list, spin);
    if (terms.empty()) return false;
    const double n = static_cast<double>(terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k) {
        bool cancelled = false;
        const TGridProgress part = [&](double f) {
            cancelled = outproc && outproc((static_cast<double>(k) + f) / n);
            return cancelled;
        };
        const TDensityTerm& term = terms[k];
        if (!EvaluateMO(*term.set, term.mo, geom, part, {true, term.weight}) && cancelled) return false;
    }
    return true;
}

}  // namespace

bool GetCube(const TOrbitalsMatrix& set, std::int32_t orbnum, TSurfGeometry& geom, const TGridProgress& outproc) {
    return EvaluateMO(set, orbnum, geom, outproc, {});
}

double GetValue1(const TOrbitalsMatrix& set, std::int32_t orbnum, double x, double y, double z) {
    if (!set.MatExisting || set.FBasisData == nullptr || set.FCenters == nullptr || orbnum < 0 ||
        orbnum >= set.FXCount)
        return 0;
    const TBasisData& basis = *set.FBasisData;
    const TVectsArray& centres = *set.FCenters;
    double value = 0;
    for (std::int32_t i = 0; i < set.FYCount && i < static_cast<std::int32_t>(set.FAtomOrbitalsData.size()); ++i) {
        const TAtomOrbitalData& ao = set.FAtomOrbitalsData[static_cast<std::size_t>(i)];
        if (ao.atomnum < 0 || ao.atomnum >= centres.Count() || ao.shellnum < 0 || ao.shellnum >= basis.ShellsCount())
            continue;
        const TVect& r = centres[ao.atomnum];
        const double dx = (x - r.x) * cBohrPerAngstrom;
        const double dy = (y - r.y) * cBohrPerAngstrom;
        const double dz = (z - r.z) * cBohrPerAngstrom;
        const TOrbitalType cart{ao.orbtype.typenum, ao.orbtype.subnum, false};
        const TBasisShell& shell = basis.Shell(ao.shellnum);
        double radial = 0;
        const auto nprims = std::min<std::size_t>(static_cast<std::size_t>(std::max(shell.primscount, 0)),
                                                  shell.prims.size());
        for (std::size_t p = 0; p < nprims; ++p)
            radial += shell.prims[p].coef * std::exp(-shell.prims[p].exponent * (dx * dx + dy * dy + dz * dz));
        value += set.Coef(i, orbnum) * AdditionNormCoef(cart) * GetOrbitalSumxyz(cart, dx, dy, dz) * radial;
    }
    return value;
}

bool GetSumDensity(const TOrbitalsMatrixList& list, TSurfGeometry& geom, const TGridProgress& outproc) {
    return AddDensity(list, geom, outproc, false);
}

bool GetAlBetDiffDensity(const TOrbitalsMatrixList& list, TSurfGeometry& geom, const TGridProgress& outproc) {
    return AddDensity(list, geom, outproc, true);
}

}  // namespace qm
