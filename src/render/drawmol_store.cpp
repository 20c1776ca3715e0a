// The scene store: figure and overlay lists, figure creation, overlapping spheres and
// figure labels.
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "render/drawmol.h"
#include "render/drawmol_store_internal.h"

namespace qm {

using detail::AppendFigure;

namespace {

// Spheres and cylinders of earlier scenes, each back in its just-made state, for the
// next scene to take: a scene generation (every move of a drag) makes about as many as
// the last one did, and reusing them spares an allocation and a release per figure.
// Those from `taken` on are still to be had, in the order the last scene made them.
template <class Figure>
struct TSpareFigures {
    std::vector<std::unique_ptr<Figure>> figures;
    std::size_t taken = 0;

    // Forgets the places of the figures taken since the last call.
    void Compact() {
        figures.erase(figures.begin(), figures.begin() + static_cast<std::ptrdiff_t>(taken));
        taken = 0;
    }
    std::unique_ptr<Figure> Take() {
        if (taken == figures.size()) return std::make_unique<Figure>();
        return std::move(figures[taken++]);
    }
    // Ends the figure of the slot (as its release would) and keeps its storage, remade
    // as a new figure.
    void Recycle(std::unique_ptr<T3dfigure>& slot) {
        auto* figure = static_cast<Figure*>(slot.release());
        std::destroy_at(figure);
        try {
            std::construct_at(figure);
        } catch (...) {
            // No new figure could be made there: the storage goes back as a release would.
            ::operator delete(static_cast<void*>(figure));
            return;
        }
        figures.emplace_back(figure);
    }
};

TSpareFigures<TSphere> SpareSpheres;
TSpareFigures<TCylinder> SpareCylinders;

}  // namespace

TSceneScheme SceneScheme;
TSceneHooks SceneHooks;
thread_local constinit bool drawellipses = false;

std::vector<std::unique_ptr<T3dfigure>> scene;
std::int32_t numberoffigures = 0;
std::vector<T3dfigure*> shown;
std::int32_t numberofshown = 0;
std::vector<T3dfigure*> shownshadsorted;
std::vector<std::unique_ptr<TPutingFigure>> OwnPuting;
std::int32_t numberofownputing = 0;
std::vector<TPutingFigure*> PutingPointers;
std::int32_t numberofputingpointers = 0;
std::vector<TPutingFigure*> AllPuting;
std::int32_t numberofallputing = 0;
TShownBorders ShownBorders;
TShadowBorders FShadowBorders;
bool sceneoverlapping = false;
bool hasfigurelabels = false;
bool fullzbuffering = false;
bool NeedTotalZBuffer = false;
std::int32_t ImageWidth = 0;
std::int32_t ImageHeight = 0;

namespace {

constexpr std::size_t FigureGrowStep = 80000;
constexpr std::size_t PutingGrowStep = 12000;

// One more entry: the count grows by one, the length by 4 x length + step while it is
// below the count.
template <class List>
void GrowList(List& list, std::int32_t& count, std::size_t step) {
    ++count;
    while (list.size() < static_cast<std::size_t>(count)) list.resize(4 * list.size() + step);
}

}  // namespace

void InitShowPutingArrays() {
    GrowScene();
    GrowShown();
    GrowOwnPuting();
    GrowAllPuting();
    GrowPutingPointers();
    numberoffigures = 0;
    numberofshown = 0;
    numberofownputing = 0;
    numberofallputing = 0;
    numberofputingpointers = 0;
}

namespace {
std::uint64_t SceneEdits = 0;
}  // namespace

std::uint64_t SceneEditCount() noexcept { return SceneEdits; }

void GrowScene() {
    ++SceneEdits;
    GrowList(scene, numberoffigures, FigureGrowStep);
}
void GrowShown() { GrowList(shown, numberofshown, FigureGrowStep); }
void GrowShownBy(std::int32_t n) {
    numberofshown += n - 1;
    GrowShown();
}
void GrowOwnPuting() { GrowList(OwnPuting, numberofownputing, PutingGrowStep); }
void GrowAllPuting() { GrowList(AllPuting, numberofallputing, PutingGrowStep); }
void GrowPutingPointers() { GrowList(PutingPointers, numberofputingpointers, PutingGrowStep); }

void ClearScene() { ClearSceneFrom(0, 0); }

void ClearSceneFrom(std::int32_t figures, std::int32_t ownputing) {
    ++SceneEdits;
    figures = std::clamp(figures, 0, numberoffigures);
    ownputing = std::clamp(ownputing, 0, numberofownputing);
    // The frame's borrowed lists must not outlive the figures they point to.
    numberofshown = 0;
    shownshadsorted.clear();
    for (std::int32_t i = 0; i < numberofallputing; ++i) AllPuting[static_cast<std::size_t>(i)] = nullptr;
    SpareSpheres.Compact();
    SpareCylinders.Compact();
    for (std::int32_t i = figures; i < numberoffigures; ++i) {
        std::unique_ptr<T3dfigure>& slot = scene[static_cast<std::size_t>(i)];
        if (slot == nullptr) continue;
        // Exactly these classes: their derived ones (labelled figures) are released.
        const std::type_info& type = typeid(*slot);
        if (type == typeid(TSphere))
            SpareSpheres.Recycle(slot);
        else if (type == typeid(TCylinder))
            SpareCylinders.Recycle(slot);
        else
            slot.reset();
    }
    for (std::int32_t i = ownputing; i < numberofownputing; ++i) {
        auto& object = OwnPuting[static_cast<std::size_t>(i)];
        if (SelectedObject == object.get()) SelectedObject = nullptr;
        object.reset();
    }
    numberoffigures = figures;
    numberofownputing = ownputing;
    numberofallputing = 0;
    numberofputingpointers = 0;
}

void AddOwnPuting(std::unique_ptr<TPutingFigure> object) {
    GrowOwnPuting();
    OwnPuting[static_cast<std::size_t>(numberofownputing - 1)] = std::move(object);
}

void AddPutingPointer(TPutingFigure* object) {
    GrowPutingPointers();
    PutingPointers[static_cast<std::size_t>(numberofputingpointers - 1)] = object;
}

void UnitePuting() {
    numberofallputing = 0;
    const auto add = [](TPutingFigure* object) {
        GrowAllPuting();
        AllPuting[static_cast<std::size_t>(numberofallputing - 1)] = object;
    };
    for (std::int32_t i = 0; i < numberofownputing; ++i) {
        TPutingFigure* object = OwnPuting[static_cast<std::size_t>(i)].get();
        if (object != nullptr && !object->IsFigureLabel()) add(object);
    }
    if (SceneHooks.MoleculeObjects != nullptr)
        for (TPutingFigure* object : SceneHooks.MoleculeObjects())
            if (object != nullptr) add(object);
    for (std::int32_t i = 0; i < numberofownputing; ++i) {
        TPutingFigure* object = OwnPuting[static_cast<std::size_t>(i)].get();
        if (object != nullptr && object->IsFigureLabel()) add(object);
    }
    for (std::int32_t i = 0; i < numberofputingpointers; ++i) {
        TPutingFigure* object = PutingPointers[static_cast<std::size_t>(i)];
        if (object != nullptr) add(object);
    }
}

TPutingFigure* FindAnObject(int x, int y) {
    for (std::int32_t i = numberofallputing - 1; i >= 0; --i) {
        TPutingFigure* object = AllPuting[static_cast<std::size_t>(i)];
        if (object != nullptr && object->TryToSelect(x, y)) return object;
    }
    return nullptr;
}

bool SelectAnObject(int x, int y) {
    const bool hadselection = SelectedObject != nullptr;
    SelectedObject = FindAnObject(x, y);
    return SelectedObject != nullptr || hadselection;
}

void SetSceneOverlapping(std::int32_t seenfigures, bool spheresseen) {
    // Every sphere is compared with every sphere of its neighbourhood, itself included
    // (a sphere always meets itself: its centre is at no distance from itself), so every
    // sphere comes out flagged and spheres are always drawn with depth testing. With more
    // than 500 spheres the first 500 stand for all and are flagged as well. The
    // neighbourhood grid would only confirm this, so it is not built: a scene generation
    // during a drag does not pay for it.
    sceneoverlapping = spheresseen && seenfigures > 0;
    for (std::int32_t i = std::max(seenfigures, 0); i < numberoffigures; ++i) {
        T3dfigure* figure = scene[static_cast<std::size_t>(i)].get();
        if (figure == nullptr || figure->Kind() != TFigureKind::Sphere) continue;
        figure->Overlapping = true;
        sceneoverlapping = true;
    }
}

void SetSceneIdBuffering() {
    hasfigurelabels = false;
    for (std::int32_t i = 0; i < numberofallputing; ++i) {
        const TPutingFigure* object = AllPuting[static_cast<std::size_t>(i)];
        if (object != nullptr && object->IsFigureLabel()) {
            hasfigurelabels = true;
            return;
        }
    }
}

void WatchObjectsInScene() { SetSceneIdBuffering(); }

bool HasMetObjects() {
    if (numberofallputing > 0) return true;
    for (std::int32_t i = 0; i < numberofshown; ++i)
        if (shown[static_cast<std::size_t>(i)]->CanDrawOnMetafile()) return true;
    return false;
}

// ---------------------------------------------------------------------------------
// Figure creation

TSphere* AddSphereToFigures(double x, double y, double z, double rad, Ident id,
                            const tSurface& col, bool hideframe, PSpheremap pmap,
                            PSpheremap pshmap, bool withshadow, bool withellipse) {
    std::unique_ptr<TSphere> sphere = SpareSpheres.Take();
    sphere->scx = x;
    sphere->scy = y;
    sphere->scz = z;
    sphere->scrad = rad;
    sphere->_id = id;
    sphere->_col = col;
    sphere->mappointer = pmap;
    sphere->shmappointer = pshmap;
    sphere->WithShadow = withshadow;
    sphere->FHideFrame = hideframe;
    sphere->FWithEllipse = withellipse;
    return AppendFigure(std::move(sphere));
}

TSphere* AddDisposalSphereToFigures(double x, double y, double z, double rad, Ident id,
                                    const tSurface& col, bool withshadow, bool withellipse) {
    auto map = std::make_unique<TSphereMap>();
    auto shmap = std::make_unique<TSphereMap>();
    GetSphereMapWithScheme(col, nullptr, false, withellipse, *map);
    GetSphereMapWithScheme(col, nullptr, true, withellipse, *shmap);
    TSphere* sphere =
        AddSphereToFigures(x, y, z, rad, id, col, false, nullptr, nullptr, withshadow, withellipse);
    sphere->OwnMaps(std::move(map), std::move(shmap));
    return sphere;
}

TSphere* AddSimpleSphereToFigures(double x, double y, double z, double rad, Ident id,
                                  const tSurface& col, bool withshadow) {
    std::unique_ptr<TSphere> sphere = SpareSpheres.Take();
    sphere->scx = x;
    sphere->scy = y;
    sphere->scz = z;
    sphere->scrad = rad;
    sphere->_id = id;
    sphere->_col = col;
    sphere->WithShadow = withshadow;
    return AppendFigure(std::move(sphere));
}

void detail::SetCylinderFields(TCylinder& cylinder, const TVect& pos1, const TVect& pos2, double range11,
                               double range12, double rad, Ident id, const tSurface& col1, const tSurface& col2,
                               double kcol1, double kmidcol, bool withshadows) {
    cylinder.scpos1 = pos1;
    cylinder.scpos2 = pos2;
    cylinder.scrange1 = range11;
    cylinder.scrange2 = range12;
    cylinder.scrad = rad;
    cylinder._id = id;
    cylinder._col1 = col1;
    cylinder._col2 = col2;
    cylinder._kcol1 = kcol1;
    cylinder._kmidcol = kmidcol;
    cylinder.WithShadow = withshadows;
}

TCylinder* AddCylinderToFigures(const TVect& pos1, const TVect& pos2, double range11,
                                double range12, double rad, Ident id, const tSurface& col1,
                                const tSurface& col2, double kcol1, double kmidcol,
                                bool hideframe, bool transp, bool withshadows) {
    std::unique_ptr<TCylinder> cylinder = SpareCylinders.Take();
    detail::SetCylinderFields(*cylinder, pos1, pos2, range11, range12, rad, id, col1, col2, kcol1, kmidcol,
                              withshadows);
    cylinder->Transp = transp;
    cylinder->FHideFrame = hideframe;
    return AppendFigure(std::move(cylinder));
}

}  // namespace qm
