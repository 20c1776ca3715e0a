#pragma once
// The shape of the result tree: which nodes the result store gives, in which order,
// under which parent, with which caption and picture, and what each node stands for.
// The result tree window turns a plan into tree items and node objects; the plan itself
// needs no window, so that the rules of the tree can be checked on their own.
//
// The rules, per job in store order:
//  - a job node (none for a grid job, for the jobs of a PDB file, or when the job hides
//    it) under the store's node when the store is shown as one node above its jobs;
//  - the start geometry, then the modes of the first mode section when the job has
//    sections;
//  - for jobs with steps: per scan step a scan node (none when the job hides scan
//    steps; the steps then hang under the job's parent) and its step nodes (none when
//    the job hides them), the steps of one scan closed into a ring;
//  - the final geometry unless hidden, captioned "Single point geometry" or "Optimized
//    geometry" when it has no name; for a grid job a grid node instead, for a PDB job a
//    PDB node (with "Mol N" nodes when it has two molecules or more, and residue nodes
//    under them or under it), for a final geometry with a cavity surface a cavity node;
//    then a grid node per extra grid listed after the final geometry;
//  - the modes: of the second section with sections, else all of them.
// The first node of a job (its job node, else its final-geometry node) is the one the
// tree focuses for that job.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class TResultData;
class TStepGeometry;

// Node pictures, by index.
inline constexpr int NodeImageJob = 0;       // the store's node and job nodes
inline constexpr int NodeImageStep = 1;      // step nodes
inline constexpr int NodeImageGeometry = 2;  // start and final geometries
inline constexpr int NodeImageFreq = 3;      // modes
inline constexpr int NodeImageScan = 4;      // scan steps
inline constexpr int NodeImagesCount = 5;

// Captions of final geometries without a name.
inline constexpr std::string_view SinglePointGeometryCaption = "Single point geometry";
inline constexpr std::string_view OptimizedGeometryCaption = "Optimized geometry";

enum class TTreeNodeKind : std::uint8_t {
    Result,    // the whole store (TResultNodeData)
    Job,       // a job (TJobNodeData)
    Geometry,  // a start or final geometry (TMainNodeData)
    Step,      // a step geometry (TStepNodeData)
    Scan,      // a scan step (TStepsCommonNodeData)
    Freq,      // a vibrational mode (TFreqNodeData)
    Surf,      // a grid: a cube job's final geometry or an extra grid (TSurfNodeData)
    Cav,       // the solvent cavity of a job's final geometry (TCavNodeData)
    PDB,       // a whole PDB structure (TPDBNodeData)
    PDBItem,   // a molecule or residue of a PDB structure (TPDBItemNodeData)
};

struct TTreeNodePlan {
    TTreeNodeKind kind = TTreeNodeKind::Job;
    std::string caption;
    int image = NodeImageJob;
    std::int32_t parent = -1;  // index of the parent node in the plan; -1 top level
    std::int32_t jobnum = 0;
    TStepGeometry* geometry = nullptr;  // Geometry and Step nodes: the geometry shown
    // Step nodes: the step's index in the job, whether it is its scan's first step, and
    // the plan index of the next step of the scan (the last one names the first).
    std::int32_t stepnum = -1;
    bool first = false;
    std::int32_t nextstep = -1;
    // Scan nodes: the scan step's index, the step index of its last step node and the
    // plan index of its first step node (-1 without step nodes).
    std::int32_t scannum = -1;
    std::int32_t lastgeometry = -1;
    std::int32_t firststep = -1;
    // Mode nodes: the mode's index in the job.
    std::int32_t freqnum = -1;
    // PDB molecule and residue nodes: their first and last atom (0-based, inclusive).
    std::int32_t atomsbeg = -1;
    std::int32_t atomslast = -1;
};

struct TResultTreePlan {
    std::vector<TTreeNodePlan> nodes;  // in the order the tree shows them (depth first)
    // Per job the plan index of its first node (-1: none).
    std::vector<std::int32_t> jobsnodes;
    // The store's node (-1: none).
    std::int32_t resultnode = -1;
    // The building was stopped from the progress window (the nodes made so far stay).
    bool stopped = false;
};

// The progress window used for jobs with more than 1000 scan steps or a first scan step
// longer than 1000 steps. Empty functions show nothing and never stop.
struct TTreeBuildProgress {
    std::function<void(const std::string& caption, int subprocesses)> Prepare;
    // Fraction of the current scan step done; true means stop.
    std::function<bool(double fraction)> OutProc;
    std::function<void()> Finish;
};

// The plan of the tree of `data`. The geometries named in it belong to `data`.
TResultTreePlan BuildResultTreePlan(TResultData& data, const TTreeBuildProgress& progress = {});

// ---- The frequency lists of the result tree window.

// Displacement scales offered for the vibration.
inline constexpr std::array<std::string_view, 7> FreqScaleItems = {"0.05", "0.2", "0.5", "1", "2", "5", "10"};
inline constexpr std::int32_t FreqThresholdItemsCount = 7;
// The largest scale that keeps the largest displacement `maxdispl` below 0.5 angstrom
// (item 0 when none does): the index into FreqScaleItems.
std::int32_t ChooseFreqScaleIndex(double maxdispl);
// Item i of the vector threshold list: maxdispl x 0.0001 x 4^i with five decimals.
std::string FreqThresholdText(double maxdispl, std::int32_t i);

}  // namespace qm
