#pragma once
// Shown geometric parameters: distances, bond angles and dihedral angles of the current
// molecule drawn on the picture. A distance is a thin line between its atoms (only
// where they are not bonded) with its value at the middle; an angle two such lines and
// an arc with its value; a dihedral an arc around its central bond between the two arms
// with its value, the arms and the bond (the bond only where not bonded), and, when the
// options ask for it, the two planes of the dihedral in ShownVectors.
//
// Two lists live for the whole run: ShownVaries, what the user chose, and
// InstantVaries, the transient parameters of the last edit or atom drag. Each entry
// owns its overlay figures: they are made at the entry's first generation, moved to the
// atoms' places by every later one and lent to the scene (PutingPointers); a figure
// leads back to its entry through its VariNum and InstVari.
//
// The lists grow as needed (no fixed room). Figures of dropped entries (Delete, Clear)
// are kept until the next generation, because the scene may still draw them until then.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "molecule/varigeometry.h"
#include "render/objects3dclasses_u.h"

namespace qm {

// One shown parameter with its figures (positions as in the table of figures below) and
// the text shown instead of its value (empty: the value).
//   distance: [0] line num1-num2 (TPutingMovingLine), [1] value label (TOverlappingLabel)
//   angle:    [0] line num2-num1, [1] line num2-num3, [2] arc (tputingarc), [3] its label
//   dihedral: [0] arc around the bond num2-num3, [1] its label, [2] [3] the arms from the
//             bond's middle, [4] line num2-num3
struct TVisVariInfo {
    TVariInfo vari;
    bool fHasObjects = false;
    std::array<std::unique_ptr<TPutingFigure>, 5> fObjects;
    std::string FCaption;
};

struct TShownVariEntry {
    TVisVariInfo variinfo;
    // No value label is drawn.
    bool ValNotVisible = false;
    // The lines along bonds are drawn even where the atoms are bonded.
    bool BondsAlwaysVisible = false;
    // 0 structural style, 1 the style of internal parameters (demonstration entries).
    std::int32_t VariType = 0;
};

class tshownvaries {
public:
    explicit tshownvaries(bool instant) : fInstant(instant) {}
    ~tshownvaries();
    tshownvaries(const tshownvaries&) = delete;
    tshownvaries& operator=(const tshownvaries&) = delete;

    // The transient list (InstantVaries).
    const bool fInstant;

    std::int32_t Count() const { return static_cast<std::int32_t>(fvaries.size()); }
    TShownVariEntry& Entry(std::int32_t i) { return fvaries[static_cast<std::size_t>(i)]; }
    const TShownVariEntry& Entry(std::int32_t i) const { return fvaries[static_cast<std::size_t>(i)]; }

    // Appends a new entry (no figures, no caption, the flags false, VariType 0) unless
    // the parameter is shown already or its kind is vtUnknown; true when appended.
    bool AddVari(const TVariInfo& vari);
    // Appends the parameter and caption without any check (figures of its own later).
    void AddVari(const TVisVariInfo& visvari);
    // AddVari, and the appended entry shows caption.
    void AddVariWithText(const TVariInfo& vari, const std::string& caption);
    // One entry per element of the first variescount, without checks.
    void AddVaries(std::span<const TValuedVari> varies, std::int32_t variescount);
    // Deletes the parameter when shown, else appends it (without the kind check).
    void AddRemoveVari(const TVariInfo& vari);
    // As AddVari, with no value shown, the bond lines always drawn and VariType 1.
    void AddVariToDemonstrate(const TVariInfo& vari);
    // The index of the entry equal to vari (same kind, same atoms in either order); -1.
    std::int32_t VariNum(const TVariInfo& vari) const;
    // Drops the entry and its figures; later entries move down (nothing for an index out
    // of range).
    void Delete(std::int32_t varinum);
    // No entries.
    void Clear();
    // Positions every entry's figures at the atoms and lends them to the scene (the
    // shown list first drops the dihedral planes of the previous generation).
    void Generate();
    // Lines, arcs and labels take the current scheme's pens and font again.
    void UpdateStyle();
    // The figure's VariNum when it belongs to this list, else -1.
    std::int32_t FindVariFromFigure(const TPutingFigure& figure) const;
    // Dihedral planes are drawn and some entry is a dihedral.
    bool HavePlanesToDraw() const;
    // dest gets every entry's parameter and caption (its own figures later).
    void AssignTo(tshownvaries& dest) const;
    // Exchanges the entries (with their figures) of the two lists.
    void Swap(tshownvaries& other) noexcept;

private:
    std::vector<TShownVariEntry> fvaries;
    // Figures of dropped entries, freed at the next generation.
    std::vector<std::unique_ptr<TPutingFigure>> fretired;

    void Retire(TVisVariInfo& info);
    void GenerateEntry(std::int32_t q);
};

extern tshownvaries ShownVaries;
extern tshownvaries InstantVaries;

// Clears both lists (what the current molecule does when it is emptied).
void ClearShownVaries();

}  // namespace qm
