#pragma once
// The overlay objects that belong to the current molecule rather than to the scene:
// text labels, lines and pointers put with the mouse, colour-map legends and embedded
// pictures. The list owns them, in drawing order; every UnitePuting (render/drawmol.h)
// draws them after the scene's own objects that are not figure labels. The list grows
// as needed.
//
// One parking place keeps a saved list (SaveDeleteObjects, RestoreSavedObjects, and the
// molecule's save and restore): while a list is parked, parking again is refused, so
// that nothing parked is lost.
#include <cstdint>
#include <memory>
#include <span>

#include "foundation/geometry.h"
#include "render/objects3dclasses_u.h"

namespace qm {

class TPutingMovingLine;

// The objects in drawing order (not owned by the caller).
std::span<TPutingFigure* const> Objects();
std::int32_t ObjectsCount();
TPutingFigure* ObjectAt(std::int32_t index);

// Appends an object (the list takes it); the united list is not rebuilt. Returns it.
TPutingFigure* AddObject(std::unique_ptr<TPutingFigure> figure);
// The position of the object, -1 when absent.
std::int32_t FindObject(const TPutingFigure* figure);
// Frees the object at that position and moves the later ones down (nothing out of
// range); a colour legend takes its two value labels with it. The united list is
// rebuilt, so that no drawing meets a freed object.
void RemoveObject(std::int32_t objectnum);
// Frees every object; UnitePuting.
void ClearObjects();
// Parks the list (the objects are kept, not freed) and leaves it empty; UnitePuting.
// False (nothing changed) while a list is parked already.
bool SaveDeleteObjects();
// Frees the objects added since, and brings the parked list back; UnitePuting. False
// (nothing changed) when no list is parked.
bool RestoreSavedObjects();
// A list is parked.
bool ObjectsParked();
// Appends a line anchored at the 3D points pos1 and pos2 (drawn by the camera), drawn
// from r1 after pos1 to r2 before pos2 (the whole segment for coinciding points); with
// no identity of its own (65535), ignoring the mouse unless clickable.
TPutingMovingLine* AddLineToObjects(const TVect& pos1, const TVect& pos2, double r1, double r2, bool clickable);
// The same with a black solid pen.
TPutingMovingLine* AddBlackLineToObjects(const TVect& pos1, const TVect& pos2, double r1, double r2,
                                         bool clickable);

}  // namespace qm
