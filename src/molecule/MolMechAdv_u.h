#pragma once
// Trajectories: ordered lists of structures (optimisation paths, scans, dynamics runs,
// conformer sets) with their names, energies and descriptions, passed between the
// readers, the result tree, the export dialogs and the tools; their text forms (the
// multi-structure XYZ text, one XYZ file per structure, one MFJ job file per structure);
// the reader of multi-structure XYZ text with its step and range filters; and the
// molecule with an energy and gradients used by the optimisers.
//
// Text files are written with LF line ends.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/UniversalArrays_u.h"
#include "foundation/arrays.h"
#include "molecule/CompareMolDatas_u.h"
#include "molecule/MolData_mxyz.h"
#include "molecule/MolData_u.h"

#include "molecule/readbyparts.h"

namespace qm {

// Line `index` (0-based) of a text into `line`; false past its end (or for a line the
// source can no longer give).
using TGetLineFunc = std::function<bool(std::int64_t index, std::string& line)>;

// The filters of reading a multi-structure text (structures numbered from 0 over the
// whole text, taken or not) and its busy window.
struct TMXYZReadOptions : TReadByParts {
    bool showprogress = false;           // the busy window "Reading the trajectory from .xyz file"
    bool hideprogressformonend = false;  // close it as the first structure opens

    TMXYZReadOptions() = default;
    explicit TMXYZReadOptions(const TReadByParts& filter, bool progress = false, bool hideonend = false)
        : TReadByParts(filter), showprogress(progress), hideprogressformonend(hideonend) {}
};

// The trajectory owns everything its items own; Clear frees it all and empties the list.
class TMXYZTrajectory : public TAnyStandardArray<TMXYZMol> {
public:
    TMXYZTrajectory() = default;
    TMXYZTrajectory(const TMXYZTrajectory&) = delete;
    TMXYZTrajectory& operator=(const TMXYZTrajectory&) = delete;
    TMXYZTrajectory(TMXYZTrajectory&&) noexcept = default;
    TMXYZTrajectory& operator=(TMXYZTrajectory&&) noexcept = default;
    ~TMXYZTrajectory() override = default;

    TMXYZMol& Item(std::int32_t index) noexcept { return (*this)[index]; }
    const TMXYZMol& Item(std::int32_t index) const noexcept { return (*this)[index]; }

    // Appends a structure whose molecule is taken over, named `str`, with nothing else.
    void AddSimpleMolData(std::unique_ptr<TMolData> moldata, std::string str);
    void DoAdd(std::unique_ptr<TMolData> moldata, std::string moldataname) {
        AddSimpleMolData(std::move(moldata), std::move(moldataname));
    }
    // Appends deep copies (TMXYZMol::Assign) of the other's structures.
    void AppendOtherTrajectory(const TMXYZTrajectory& othertraj);
    // As many structures as the other, each a deep copy (TMXYZMol::Assign).
    void Assign(const TMXYZTrajectory& othertraj);

    // True for at most one structure, or when every structure has the first one's atom
    // types in the same order.
    bool CheckAtomsEqual() const;
    // "" for no structures; the first structure's gross formula when the atoms are
    // equal; else "Molecules".
    std::string GetStandName() const;
    // Perceives the bonds of every structure (any number of atoms, slow mode, no window).
    void CountBondsForAll();
    // The sum of the CPU times given; 0 for no structures.
    double GetTotalJobsCPUTimeSecs() const;
    // Every structure has a CPU time (false for no structures).
    bool HasTotalJobsCPUTime() const;
    // One difference per pair of structures at the same place (hfSafeCompareWithMolData),
    // angle differences in degrees. Unequal counts show "Two trajectories do not contain
    // equal numbers of elements." and give none.
    std::optional<TDoubleArray> CompareRMSDsWithOtherTraj(const TMXYZTrajectory& othertrajectory,
                                                          const TMoldatasComparisonOptions& comparoptions) const;

    // ---- Text forms.

    // Per structure q = 1, 2, ...: five blanks and the atom count; "Step q", with an
    // energy followed by ": E=" and the energy (15 significant digits); one line per atom:
    // two blanks, the symbol ("X" for a dummy atom), x, y, z with 12 decimals and their
    // points on columns 12, 34 and 58.
    std::vector<std::string> CreateMultXYZFileText() const;
    // Nothing for no structures; else the multi-structure text as clipboard text.
    void CopyToClipboardAsMultXYZ() const;
    // Nothing for no structures; else the multi-structure text in the file. With
    // `checkalreadyexists` an existing file is overwritten only when the user agrees, and
    // missing folders are made. Raises when the file cannot be written.
    void SaveToMultXYZFile(const std::filesystem::path& filename, bool checkalreadyexists) const;
    // Structure q of n into InsertDigitIntoFile(template, q, n): the atom count (after
    // five blanks), the structure's name, and the atoms with 7 decimals, points on
    // columns 12, 27 and 42.
    void SaveToManyXYZFiles(const std::filesystem::path& filenametemplate) const;
    // Structure q of n as an MFJ job file (molecule/MFJText.h): into
    // InsertDigitIntoFile(template, q, n), or with `useorignames` into the template's
    // folder under the file name of the structure's name with the extension "mfj". With
    // `props`, props[q - 1] (when present and not empty) gives the property column of
    // structure q, one value per atom.
    void SaveToManyMFJFiles(const std::filesystem::path& filenametemplate, bool useorignames,
                            std::span<const std::vector<double>> props = {}) const;

    // ---- Reading multi-structure XYZ text. Structures are appended; the list is not
    // emptied first. A structure is a run of atom lines (four words, three or four of them
    // numbers: a symbol, or anything else for a dummy atom, then x, y, z); its name is the
    // last non-blank line before it that is neither an atom line nor the line that closed
    // the structure before it (the comment line of a standard XYZ file; the atom-count
    // line when the comment is blank and no name came before). Each structure's bonds are
    // perceived. A coordinate word that looks like a number but does not convert raises
    // EConvertError; the structures read before it stay.

    // From lines in memory, without window or filters. True.
    bool UpdateFromMultXYZText(const std::vector<std::string>& text);
    // From any line source (a TBigFilesParser streams big files through a window of
    // lines): `list.GetStr(index, line)` gives the lines.
    template <class TLineList>
    void UpdateFromTextWithBigPList(TLineList& list, const TMXYZReadOptions& options) {
        UpdateFromLines([&list](std::int64_t index, std::string& line) { return list.GetStr(index, line); },
                        options);
    }
    void UpdateFromLines(const TGetLineFunc& getline, const TMXYZReadOptions& options);
};

// A new trajectory from the clipboard's multi-structure text (empty when it has none).
TMXYZTrajectory GetMXYZTrajectoryFromClipboard();

// A molecule with an energy and a gradient per atom.
class TMMGeom : public TMolData {
public:
    bool FHasEnergy = false;
    double FEnergy = 0;       // hartree
    TVectsArray FGradients;   // one per atom

    // The comparisons of CompareMolDatas_u.h with this structure first.
    bool hfCompareWithMolData(const TMolData& othermoldata, const TMoldatasComparisonOptions& comparoptions,
                              bool errorifzerovals, double& resdiff) const {
        return qm::hfCompareWithMolData(*this, othermoldata, comparoptions, errorifzerovals, resdiff);
    }
    bool hfCompareByVariesWithMolData(const TMolData& othermoldata, const TAnyStandardArray<TVariInfo>& varies,
                                      bool errorifzerovals, bool findmaxinsteadofmean, double& resdiff) const {
        return qm::hfCompareByVariesWithMolData(*this, othermoldata, varies, errorifzerovals, findmaxinsteadofmean,
                                                resdiff);
    }
    double hfSafeCompareWithMolData(const TMolData& othermoldata,
                                    const TMoldatasComparisonOptions& comparoptions) const {
        return qm::hfSafeCompareWithMolData(*this, othermoldata, comparoptions);
    }
    double hfSafeCompareRMSDWithMolData(const TMolData& othermoldata) const {
        return qm::hfSafeCompareRMSDWithMolData(*this, othermoldata);
    }
};

// An owning list of TMMGeom.
using TMMGeomsTrajectory = TAnyStandardArray<std::unique_ptr<TMMGeom>>;

}  // namespace qm
