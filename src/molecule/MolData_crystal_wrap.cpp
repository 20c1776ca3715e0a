// Wrapping fractional coordinates into the first cell and removing the atoms and
// molecules that a crystal repeats.
#include <cmath>
#include <string>
#include <vector>

#include "foundation/progressshow_u.h"
#include "molecule/MolData_crystal_grid.h"
#include "molecule/MolData_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Above this many atoms the search for equal places shows its progress and can be
// stopped.
constexpr std::int32_t kMaxAtomsWithoutProgress = 5000;

// x - floor(x) in [0, 1). A tiny negative x rounds to exactly 1 in that formula; that
// is the place 0 of the next cell, so it becomes 0.
double WrapFrac(double x) noexcept {
    const double w = SafeFrac(x);
    return w >= 1.0 ? 0.0 : w;
}

TVect WrapFracVect(const TVect& v) noexcept { return {WrapFrac(v.x), WrapFrac(v.y), WrapFrac(v.z)}; }

// Closes the stages dialog on every way out of the search.
class TProgressFinisher {
public:
    explicit TProgressFinisher(TProgressShowForm* form) noexcept : form_(form) {}
    TProgressFinisher(const TProgressFinisher&) = delete;
    TProgressFinisher& operator=(const TProgressFinisher&) = delete;
    ~TProgressFinisher() {
        if (form_ != nullptr) form_->Finish();
    }

private:
    TProgressShowForm* form_;
};

}  // namespace

std::optional<TIntArray> TMolData::GetFracEqualAtomsNums(double mindist, bool checkz) {
    const std::int32_t n = FAtomsCount;
    TProgressShowForm* form = nullptr;
    if (n > kMaxAtomsWithoutProgress) {
        form = &ProgressShowForm();
        form->PrepareWithCaption(1, "Checking atoms with equal fractional coordinates", "Stop");
    }
    const TProgressFinisher finisher(form);

    for (TAtomInfo& atom : Atoms()) atom.Pos = WrapFracVect(atom.Pos);

    // Each atom is compared with the earlier atoms of its own and the neighbouring grid
    // cells only; among those the lowest-numbered match is the entry, exactly as when
    // every earlier atom is tried in order.
    TIntArray res;
    res.SetCount(n);
    detail::TAtomCellGrid grid = detail::TAtomCellGrid::Periodic(mindist);
    // A negative or NaN tolerance matches no pair; the list is then all -1.
    const bool cansearch = mindist >= 0;
    const double n2 = static_cast<double>(n) * static_cast<double>(n);
    for (std::int32_t q = 0; q < n; ++q) {
        const TAtomInfo& atom = FAtoms[static_cast<std::size_t>(q)];
        res[q] = -1;
        detail::TAtomCellGrid::Cell cell;
        if (cansearch && grid.CellOf(atom.Pos, cell)) {
            std::int32_t best = q;
            grid.ForNeighbours(atom.AtomType, cell, [&](std::int32_t w) {
                if (w >= best) return false;
                if (FracCoordsEqual(FAtoms[static_cast<std::size_t>(w)].Pos, atom.Pos, mindist, checkz)) {
                    best = w;
                    return false;
                }
                return true;
            });
            if (best < q) res[q] = best;
            grid.Insert(atom.AtomType, cell, q);
        }
        if (form != nullptr && form->OutProc(static_cast<double>(q) * static_cast<double>(q) / n2))
            return std::nullopt;
    }
    return res;
}

void TMolData::WrapFracCoordsWithSmartCut(double mindist, bool checkz) {
    const std::optional<TIntArray> equal = GetFracEqualAtomsNums(mindist, checkz);
    if (!equal) return;
    TBoolArray removed;
    removed.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) removed[i] = (*equal)[i] != -1;
    ClearBonds();
    RemoveAtoms(removed);
}

void TMolData::WrapFracCoordMolsWithSmartCut(double mindist) {
    const std::int32_t n = FAtomsCount;

    // Residues: the covalently bonded pieces.
    const std::vector<TIntArray> residues = GetAllNonBondedFragsAsAtNumbers(false);
    std::vector<std::int32_t> residueof(static_cast<std::size_t>(n), -1);
    for (std::size_t r = 0; r < residues.size(); ++r)
        for (const std::int32_t a : residues[r])
            if (a >= 0 && a < n) residueof[static_cast<std::size_t>(a)] = static_cast<std::int32_t>(r);

    // The places, found on a copy so that this molecule keeps its coordinates.
    std::optional<TIntArray> equal;
    {
        TMolData copy(*this);
        equal = copy.GetFracEqualAtomsNums(mindist, true);
    }
    if (!equal) return;

    std::vector<std::vector<std::int32_t>> places;
    std::vector<std::int32_t> placeof(static_cast<std::size_t>(n), -1);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t e = (*equal)[i];
        std::int32_t p;
        if (e < 0) {
            p = static_cast<std::int32_t>(places.size());
            places.emplace_back();
        } else {
            p = placeof[static_cast<std::size_t>(e)];
        }
        placeof[static_cast<std::size_t>(i)] = p;
        places[static_cast<std::size_t>(p)].push_back(i);
    }

    const auto placesize = [&](std::int32_t atom) {
        return places[static_cast<std::size_t>(placeof[static_cast<std::size_t>(atom)])].size();
    };
    const auto consistentpair = [&](const TIntArray& r1, const TIntArray& r2) {
        if (r1.Count() != r2.Count()) return false;
        for (std::int32_t i = 0; i < r1.Count(); ++i)
            if (placesize(r1[i]) != 2 || placesize(r2[i]) != 2) return false;
        return true;
    };

    TBoolArray removed;
    removed.SetCount(n);
    for (std::int32_t i = 0; i < n; ++i) removed[i] = false;
    std::int32_t removedcount = 0;
    std::int32_t nonconsistentcount = 0;
    bool toolarge = false;
    for (bool changed = true; changed && !toolarge;) {
        changed = false;
        for (std::size_t p = 0; p < places.size(); ++p) {
            if (places[p].size() < 2) continue;
            const std::int32_t r1 = residueof[static_cast<std::size_t>(places[p][0])];
            const std::int32_t r2 = residueof[static_cast<std::size_t>(places[p][1])];
            if (r1 == r2) {
                // One molecule reaches this place twice: it spans more cells than are
                // compared, and removing copies of it would cut it apart.
                toolarge = true;
                break;
            }
            const TIntArray& res1 = residues[static_cast<std::size_t>(r1)];
            const TIntArray& res2 = residues[static_cast<std::size_t>(r2)];
            if (!consistentpair(res1, res2)) nonconsistentcount += 2;
            for (const std::int32_t a : res2) {
                auto& place = places[static_cast<std::size_t>(placeof[static_cast<std::size_t>(a)])];
                std::erase(place, a);
                removed[a] = true;
            }
            ++removedcount;
            changed = true;
        }
    }

    if (toolarge) {
        Ui().ShowMessage("Operation not finished, because large residues have been found, which occupy more "
                         "than 2 cells.");
        return;
    }
    RemoveAtoms(removed);
    Ui().ShowMessage("Operation finished, " + std::to_string(removedcount) +
                     " dublicated residues (molecules) have been deleted," + " " +
                     std::to_string(nonconsistentcount) + " non-consistent residues have been found.");
}

void TMolData::CropFracCoords() {
    // Exact comparison: equal within 1e-10 in each wrapped coordinate.
    detail::TAtomCellGrid kept = detail::TAtomCellGrid::Periodic(1e-10);
    TBoolArray removed;
    removed.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        TAtomInfo& atom = FAtoms[static_cast<std::size_t>(i)];
        atom.Pos = WrapFracVect(atom.Pos);
        removed[i] = false;
        detail::TAtomCellGrid::Cell cell;
        if (!kept.CellOf(atom.Pos, cell)) continue;
        bool same = false;
        kept.ForNeighbours(atom.AtomType, cell, [&](std::int32_t k) {
            const TVect& other = FAtoms[static_cast<std::size_t>(k)].Pos;
            same = Equal(other.x, atom.Pos.x) && Equal(other.y, atom.Pos.y) && Equal(other.z, atom.Pos.z);
            return !same;
        });
        if (same)
            removed[i] = true;
        else
            kept.Insert(atom.AtomType, cell, i);
    }
    ClearBonds();
    RemoveAtoms(removed);
}

}  // namespace qm
