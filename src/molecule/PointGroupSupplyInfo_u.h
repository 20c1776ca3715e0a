#pragma once
// Candidate point groups of a molecule: the ways in which a named group, or every named
// group, can be laid onto a molecule that is only nearly symmetric and lies in any
// direction. Each candidate is an orientation of the group with the atom
// correspondences of its generators and its mean displacement. Orientations come from
// the principal moments of inertia, the six axis permutations and many random
// orientations; duplicates are removed and the survivors refined. The symmetry tools
// show the list and impose the candidate the user picks; GetGroupsListQuick names the
// group the molecule already has.
//
// Progress callbacks receive the fraction of the whole work (0 .. 1) and return true to
// cancel; an empty callback never cancels. The searches set the process-wide matching
// tolerances (SetMaxPossibleDistances) before every trial and leave the last values in
// place. Random orientations and perturbations come from the program's one generator.
// Without perturbations the trials of a group are made at once on a few threads (the
// calling thread, which alone reports progress, among them) and give the very list the
// trials one by one give.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/simplefuncs.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroup_U.h"

namespace qm {

class TWorkPool;

// The searches without random perturbations make their trials on up to this many
// threads, for molecules of at least cAtomsForSearchThreads atoms.
inline constexpr unsigned cMaxSearchThreads = 8;
inline constexpr std::int32_t cAtomsForSearchThreads = 8;

enum TSearchMode : std::uint8_t {
    smstan,     // 4000 random orientations
    smironman,  // 200000 random orientations on perturbed copies, loose tolerances
    smquick     // 2000 random orientations
};

class TPointGroupApplInformation {
public:
    // The molecule is not owned and must outlive the object; callers pass it turned into
    // its principal-axes frame.
    explicit TPointGroupApplInformation(const TMoldataWithA& moldata) : FMolData(&moldata) {}
    TPointGroupApplInformation(const TPointGroupApplInformation&) = delete;
    TPointGroupApplInformation& operator=(const TPointGroupApplInformation&) = delete;
    ~TPointGroupApplInformation() { Clear(); }

    const TMoldataWithA& MolData() const noexcept { return *FMolData; }
    std::int32_t Count() const noexcept { return FCount; }
    TPointGroupSupplDescr& Item(std::int32_t index) { return FItems[static_cast<std::size_t>(index)]; }
    const TPointGroupSupplDescr& Item(std::int32_t index) const { return FItems[static_cast<std::size_t>(index)]; }

    // The threads the trials of later searches use: 0 (the default) as many as the
    // machine has, at most cMaxSearchThreads; 1 makes them one by one on the calling
    // thread (the tests compare the two).
    static void SetSearchThreads(unsigned threads) noexcept;

    // ---- List handling.

    std::int32_t GetCapacity() const noexcept { return FCapacity; }
    // A capacity below the count lowers the count; a negative one raises "NewCapacity=".
    void SetCapacity(std::int32_t newcapacity);
    // Capacity := 3 x capacity + 10000.
    void Grow();
    // Appends a deep copy (Deleted not copied).
    void AddItem(const TPointGroupSupplDescr& newitem);
    void AddList(const TPointGroupApplInformation& otherappinf);
    // Clears, then `newcount` empty items.
    void SetCount(std::int32_t newcount);
    // Frees every item; count and capacity 0.
    void Clear() noexcept;
    void Assign(const TPointGroupApplInformation& othergroupinf);
    void AssignWithoutDeleted(const TPointGroupApplInformation& othergroupinf);
    // Rebuilds the list from the items not marked Deleted.
    void RemoveDeletedItems();

    std::int32_t ItemsWithBadBondsCount() const noexcept;
    std::int32_t ItemsWithNotBadBondsCount() const noexcept;
    std::int32_t GetNotDeletedItemsCount() const noexcept;
    // The smallest DisplVal of the items without bad bonds; 999999999999.0 when none.
    double GetMinGroupDispl() const noexcept;
    // Item `ind` exists, has lists and a DisplVal below `maxpossibledispl`.
    bool HasItem(std::int32_t ind, double maxpossibledispl) const noexcept;

    // ---- Bad bonds.

    // Every item not yet marked gets BadBonds from BadBondsWithGroup.
    void FindMoreItemsWithBadBonds();
    // Removes the items with bad bonds.
    void DeleteItemsWithBadBonds();
    // True when imposing item `itemnum` (ApplyPointGroup, which refits the item's
    // orientation) changes the perceived bonds of the molecule. False for an index
    // outside the list.
    bool CheckItemHasPossiblyProblematicBonds(std::int32_t itemnum);

    // ---- Pruning and refining. An item is treated when (applyfornormal or it has bad
    // bonds) and (applyforbadbonds or it has none).

    bool IdentifyAndDeleteEqualByDescr(bool applyfornormal, bool applyforbadbonds,
                                       const TPercentOutProc& progressshowproccancel, double begperc, double allperc);
    bool IdentifyAndDeleteEqualByNums(bool applyfornormal, bool applyforbadbonds,
                                      const TPercentOutProc& progressshowproccancel, double begperc, double allperc);
    bool FindAndDeleteEqualGroups(bool applyfornormal, bool applyforbadbonds,
                                  const TPercentOutProc& progressshowproccancel, double progshowpercbeg,
                                  double progshowpercint);
    bool FineTuneGroups(bool applyfornormal, bool applyforbadbonds, const TPercentOutProc& progressshowproccancel,
                        double progshowpercbeg, double progshowpercint);

    // ---- Searches.

    // The candidates of one named group. Raises "Incorrect point group name!" for an
    // unknown name; false, with an empty list, after a cancellation.
    bool GetGroupsListFromNameAndTest_NoAuto(std::string_view groupname, const TVect& inertvalues,
                                             bool discardbadbonds, TSearchMode searchmode,
                                             bool randomgeommodifications, bool loosekriteria,
                                             const TPercentOutProc& progressshowproccancel, double progshowpercbeg,
                                             double progshowpercint);
    // One named group, or every named group for "auto" (any case). `discardequal` has
    // no effect.
    bool GetGroupsListFromNameAndTest(std::string_view groupname, const TVect& inertvalues,
                                      bool discardbadbondsunlessnothingelse, bool discardequal,
                                      TSearchMode searchmode, const TPercentOutProc& progressshowproccancel);
    // The number of the group the molecule has (GetAnyPointGroupName): the last group of
    // AllPointGroups that fits within 4e-5 A, under one of the axis permutations, in the
    // principal-axes frame or in the molecule's own orientation about its mass centre;
    // 101 for one atom, 99 or 100 for a linear molecule, -1 without atoms or when
    // nothing fits.
    std::int32_t GetGroupsListQuick() const;

private:
    bool Cancelled(const TPercentOutProc& progress, double fraction) const;
    bool Treated(const TPointGroupSupplDescr& item, bool applyfornormal, bool applyforbadbonds) const noexcept;
    // One trial orientation of `group`; appends a candidate when it fits.
    void TryOrientation(const TPointGroup& group, const TRotMatrix& trialmatrix, bool discardbadbonds,
                        bool randomgeommodifications, bool loosekriteria);
    // The trials of `group` in the given orientations, then in the random ones drawn as
    // `randomdraws`, at once on the pool; false, with nothing added, after a cancellation.
    bool TryOrientationsAtOnce(const TPointGroup& group, const std::vector<TRotMatrix>& orientations,
                               const std::vector<TRandomMatrixDraws>& randomdraws, bool discardbadbonds,
                               const TPercentOutProc& progressshowproccancel, double progshowpercbeg,
                               double progshowpercint);
    TWorkPool& Pool();
    void BeginDiscarding(bool& discarding);

    const TMoldataWithA* FMolData;
    std::int32_t FCount = 0;
    std::int32_t FCapacity = 0;
    std::vector<TPointGroupSupplDescr> FItems;  // FCount items; storage reserved to FCapacity
    std::shared_ptr<TWorkPool> FPool;           // the threads of the trials, made on first use
};

}  // namespace qm
