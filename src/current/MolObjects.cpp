// The current molecule's overlay objects.
#include "current/MolObjects.h"

#include <algorithm>
#include <vector>

#include "render/drawmol.h"
#include "render/objects3dclasses_u_puting.h"

namespace qm {

namespace {

// Keeps the molecule's overlay objects in two file-wide lists, the active one and a parked one.
// Objects are owned through unique_ptr, and a parallel array of plain pointers serves callers and
// searches, so a change to the owners must be followed by Sync. Before objects are freed or
// parked, a selection pointing at them is dropped; after that, UnitePuting rebuilds the scene's
// united list, while appending leaves that call to the caller.
struct TObjectList {
    std::vector<std::unique_ptr<TPutingFigure>> owned;
    // The same objects as plain pointers, for the scene's united list.
    std::vector<TPutingFigure*> view;

    void Sync() {
        view.resize(owned.size());
        std::transform(owned.begin(), owned.end(), view.begin(), [](const auto& p) { return p.get(); });
    }
};

TObjectList List;
TObjectList Parked;
// A separate flag, since a parked list may be empty and must still block a second parking.
bool HasParked = false;

void Forget(const TPutingFigure* object) {
    if (SelectedObject == object) SelectedObject = nullptr;
}

}  // namespace

std::span<TPutingFigure* const> Objects() { return List.view; }
std::int32_t ObjectsCount() { return static_cast<std::int32_t>(List.owned.size()); }

TPutingFigure* ObjectAt(std::int32_t index) {
    if (index < 0 || index >= ObjectsCount()) return nullptr;
    return List.owned[static_cast<std::size_t>(index)].get();
}

TPutingFigure* AddObject(std::unique_ptr<TPutingFigure> figure) {
    TPutingFigure* res = figure.get();
    if (res == nullptr) return nullptr;
    List.owned.push_back(std::move(figure));
    List.Sync();
    return res;
}

std::int32_t FindObject(const TPutingFigure* figure) {
    if (figure == nullptr) return -1;
    const auto it = std::find(List.view.begin(), List.view.end(), figure);
    return it == List.view.end() ? -1 : static_cast<std::int32_t>(it - List.view.begin());
}

void RemoveObject(std::int32_t objectnum) {
    if (objectnum < 0 || objectnum >= ObjectsCount()) return;
    TPutingFigure* object = List.owned[static_cast<std::size_t>(objectnum)].get();
    // Labels are remembered by pointer, as erasing the legend shifts the indices: with the legend
    // at 2 and labels at 3 and 4, the labels move to 2 and 3.
    std::vector<TPutingFigure*> labels;
    if (auto* legend = dynamic_cast<TPutingColorMap*>(object)) {
        std::int32_t n1 = -1, n2 = -1;
        legend->verifyLabelsExistence(n1, n2);
        for (const std::int32_t n : {n1, n2})
            if (n >= 0) labels.push_back(List.owned[static_cast<std::size_t>(n)].get());
    }
    Forget(object);
    List.owned.erase(List.owned.begin() + objectnum);
    List.Sync();
    for (TPutingFigure* label : labels) {
        const std::int32_t n = FindObject(label);
        if (n < 0) continue;
        Forget(label);
        List.owned.erase(List.owned.begin() + n);
        List.Sync();
    }
    // Until this call the united list may still hold pointers to the freed objects, so nothing may
    // draw before it.
    UnitePuting();
}

void ClearObjects() {
    for (const auto& object : List.owned) Forget(object.get());
    List.owned.clear();
    List.Sync();
    UnitePuting();
}

bool SaveDeleteObjects() {
    if (HasParked) return false;
    for (const auto& object : List.owned) Forget(object.get());
    // Moving the owners leaves the objects at their addresses, so pointers to them held elsewhere
    // stay valid while parked.
    Parked.owned = std::move(List.owned);
    Parked.Sync();
    List.owned.clear();
    List.Sync();
    HasParked = true;
    UnitePuting();
    return true;
}

bool RestoreSavedObjects() {
    if (!HasParked) return false;
    // Frees the objects added since parking and drops a selection among them before their owners
    // are replaced.
    ClearObjects();
    List.owned = std::move(Parked.owned);
    List.Sync();
    Parked.owned.clear();
    Parked.Sync();
    HasParked = false;
    UnitePuting();
    return true;
}

bool ObjectsParked() { return HasParked; }

TPutingMovingLine* AddLineToObjects(const TVect& pos1, const TVect& pos2, double r1, double r2, bool clickable) {
    auto line = std::make_unique<TPutingMovingLine>();
    line->fVectPos1 = pos1;
    line->fVectPos2 = pos2;
    line->id = 65535;
    line->FUnClickable = !clickable;
    const double d = SubstrVects(pos2, pos1).VectRad();
    // The trims are stored as fractions of the length: for a length of 5, r1 = 1 and r2 = 0.5 give
    // fk1 = 0.2 and fk2 = 0.9. Coinciding points would divide by zero, so they keep the line's
    // initial fractions.
    if (d > 1e-10) {
        line->fk1 = r1 / d;
        line->fk2 = 1.0 - r2 / d;
    }
    TPutingMovingLine* res = line.get();
    AddObject(std::move(line));
    return res;
}

TPutingMovingLine* AddBlackLineToObjects(const TVect& pos1, const TVect& pos2, double r1, double r2,
                                         bool clickable) {
    TPutingMovingLine* line = AddLineToObjects(pos1, pos2, r1, r2, clickable);
    line->fpen.Color = clBlack;
    line->fpen.Style = TPenStyle::psSolid;
    return line;
}

}  // namespace qm
