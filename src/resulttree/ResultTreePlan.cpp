/*
 * Turns a result store into a flat list of planned tree nodes that refer to each other by index.
 * Each job adds, in this order, its own node, the start geometry, scans with their steps, the
 * final geometry, surfaces and vibrational modes, and a parent is added before its children. Nodes
 * point at geometries owned by the store, so the plan must not be used after those are gone. Two
 * small helpers at the end choose a displacement scale and format a threshold for vibrations.
 */
#include "resulttree/ResultTreePlan.h"

#include <cmath>

#include "foundation/simplefuncs_text.h"
#include "orbitals/resultdata_surfgeometry.h"
#include "results/PDBData_u.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// Above these sizes the scan and step nodes are made under the progress window.
constexpr std::int32_t ManyScans = 1000;
constexpr std::int32_t LongScan = 1000;
// The progress window is asked every this many steps.
constexpr std::int32_t ProgressEverySteps = 100;

// Good for one Build call, which moves the plan out. The store and the progress callbacks are held
// by reference and must outlive the builder.
class TPlanBuilder {
public:
    TPlanBuilder(TResultData& data, const TTreeBuildProgress& progress) : FData(data), FProgress(progress) {}

    TResultTreePlan Build() {
        // Every job starts at -1, meaning no node stands for it yet. A store without jobs returns
        // an empty node list.
        FPlan.jobsnodes.assign(static_cast<std::size_t>(FData.JobsCount()), -1);
        if (FData.JobsCount() == 0) return std::move(FPlan);
        // Stays -1 when the store has no node of its own, which makes the jobs' nodes top-level
        // ones.
        std::int32_t top = -1;
        if (FData.FShowAsUpNode) {
            top = Add(TTreeNodeKind::Result, FData.fName, NodeImageJob, -1, 0);
            FPlan.resultnode = top;
        }
        for (std::int32_t q = 0; q < FData.JobsCount(); ++q) BuildJob(q, top);
        return std::move(FPlan);
    }

private:
    // Returns the new node's index. The push_back may move the whole vector, so callers keep
    // indices and must not hold a node reference across another Add.
    std::int32_t Add(TTreeNodeKind kind, std::string caption, int image, std::int32_t parent, std::int32_t jobnum) {
        TTreeNodePlan node;
        node.kind = kind;
        node.caption = std::move(caption);
        node.image = image;
        node.parent = parent;
        node.jobnum = jobnum;
        FPlan.nodes.push_back(std::move(node));
        return static_cast<std::int32_t>(FPlan.nodes.size()) - 1;
    }

    // Both ends are included, and a last below first adds nothing, as happens for a job with 0
    // modes and the range 0 to -1.
    void AddModes(std::int32_t q, std::int32_t first, std::int32_t last, std::int32_t parent) {
        TJobData& job = FData.Job(q);
        for (std::int32_t i = first; i <= last; ++i) {
            const TFreqGeometry* mode = i >= 0 && i < job.FrequenciesCount() ? &job.Frequency(i) : nullptr;
            if (mode == nullptr) continue;  // a mode that cannot be made is skipped
            const std::int32_t n = Add(TTreeNodeKind::Freq, mode->Name, NodeImageFreq, parent, q);
            FPlan.nodes[static_cast<std::size_t>(n)].freqnum = i;
        }
    }

    void BuildJob(std::int32_t q, std::int32_t top) {
        TJobData& job = FData.Job(q);
        std::int32_t jobnode = -1;
        if (job.ftype != jtcube && FData.fType != jftPDB && !job.FHideJobNode) {
            jobnode = Add(TTreeNodeKind::Job, job.fname, NodeImageJob, top, q);
        }
        // Without a job node the job's children hang directly on the result node, or at the top
        // level if there is none.
        const std::int32_t parent = jobnode >= 0 ? jobnode : top;
        FPlan.jobsnodes[static_cast<std::size_t>(q)] = jobnode;

        std::int32_t placedsections = 0;
        if (job.StartGeometry().existing) {
            const std::int32_t n = Add(TTreeNodeKind::Geometry, job.StartGeometry().Name, NodeImageGeometry, parent, q);
            FPlan.nodes[static_cast<std::size_t>(n)].geometry = &job.StartGeometry();
            // Modes in sections are split around the final geometry: section 0 follows the start
            // geometry here, section 1 is added at the end of the job.
            if (job.JobHasFreq() && job.FHasFreqSections) {
                AddModes(q, job.FFreqSections[0].first, job.FFreqSections[0].last, parent);
                placedsections = 1;
            }
        }
        if (job.JobTypeHasOpt() && job.GeometriesCount() > 0) BuildSteps(q, parent);

        TMainGeometry& main = job.MainGeometry();
        // Grids, PDB structures and cavities need another node kind than a plain geometry, so they
        // are picked out first.
        if (main.existing && !main.fhide && (job.ftype == jtcube || job.ftype == jtpdb || main.FHasOffData)) {
            BuildSpecialMain(q, parent);
        } else if (main.existing && !main.fhide) {
            std::string caption = main.Name;
            if (caption.empty()) {
                const bool single = job.ftype == jtsingle || job.ftype == jtfreq || job.ftype == jtelse;
                caption = std::string(single ? SinglePointGeometryCaption : OptimizedGeometryCaption);
            }
            const std::int32_t n = Add(TTreeNodeKind::Geometry, std::move(caption), NodeImageGeometry, parent, q);
            FPlan.nodes[static_cast<std::size_t>(n)].geometry = &main;
            // A job that got no node of its own is represented by its final geometry.
            if (FPlan.jobsnodes[static_cast<std::size_t>(q)] < 0) FPlan.jobsnodes[static_cast<std::size_t>(q)] = n;
        }

        // Surface geometries flagged to stand outside the scans get their nodes here, after the
        // final geometry. The cast leaves out ordinary steps that carry the flag.
        for (std::int32_t i = 0; i < job.GeometriesCount(); ++i) {
            TStepGeometry* step = job.GeometryPtr(i);
            if (step == nullptr || !step->FShowWithoutScanBordersAfterMainGeom ||
                dynamic_cast<TSurfGeometry*>(step) == nullptr)
                continue;
            const std::int32_t n = Add(TTreeNodeKind::Surf, step->Name, NodeImageGeometry, parent, q);
            FPlan.nodes[static_cast<std::size_t>(n)].geometry = step;
            FPlan.nodes[static_cast<std::size_t>(n)].stepnum = i;
        }

        if (job.JobHasFreq()) {
            if (job.FHasFreqSections) {
                if (job.FFreqSectionsCount - 1 >= placedsections && job.FFreqSectionsCount >= 2)
                    AddModes(q, job.FFreqSections[1].first, job.FFreqSections[1].last, parent);
            } else {
                // Without sections all modes come after the final geometry: 9 modes give the range
                // 0 to 8.
                AddModes(q, 0, job.FrequenciesCount() - 1, parent);
            }
        }
    }

    // The grid, PDB or cavity node that stands for a job's final geometry.
    void BuildSpecialMain(std::int32_t q, std::int32_t parent) {
        TJobData& job = FData.Job(q);
        TMainGeometry& main = job.MainGeometry();
        // The caller admits only grid jobs, PDB jobs and geometries with FHasOffData, so the last
        // case is the cavity.
        const TTreeNodeKind kind = job.ftype == jtcube  ? TTreeNodeKind::Surf
                                   : job.ftype == jtpdb ? TTreeNodeKind::PDB
                                                        : TTreeNodeKind::Cav;
        const std::int32_t n = Add(kind, main.Name, NodeImageGeometry, parent, q);
        FPlan.nodes[static_cast<std::size_t>(n)].geometry = &main;
        if (FPlan.jobsnodes[static_cast<std::size_t>(q)] < 0) FPlan.jobsnodes[static_cast<std::size_t>(q)] = n;
        if (kind != TTreeNodeKind::PDB || !main.FPDBData) return;
        const TPDBData& pdb = *main.FPDBData;
        const auto rescount = static_cast<std::int32_t>(pdb.FReses.size());
        const auto addres = [&](std::int32_t r, std::int32_t under) {
            if (r < 0 || r >= rescount) return;
            const TPDBRes& res = pdb.FReses[static_cast<std::size_t>(r)];
            const std::int32_t node = Add(TTreeNodeKind::PDBItem, res.name, NodeImageGeometry, under, q);
            FPlan.nodes[static_cast<std::size_t>(node)].atomsbeg = res.begatom;
            FPlan.nodes[static_cast<std::size_t>(node)].atomslast = res.lastatom;
        };
        // A single molecule gets no level of its own; its residues go straight under the PDB node.
        if (pdb.FMols.size() < 2) {
            for (std::int32_t r = 0; r < rescount; ++r) addres(r, n);
            return;
        }
        for (std::size_t m = 0; m < pdb.FMols.size(); ++m) {
            const TPDBMol& mol = pdb.FMols[m];
            // Tested before begres and lastres are used as indices. Skipped molecules still count
            // in the captions, so if the first is skipped the next one is "Mol 2".
            if (mol.begres < 0 || mol.lastres >= rescount || mol.begres > mol.lastres) continue;
            const std::int32_t molnode = Add(TTreeNodeKind::PDBItem, "Mol " + std::to_string(m + 1), NodeImageGeometry, n, q);
            FPlan.nodes[static_cast<std::size_t>(molnode)].atomsbeg = pdb.FReses[static_cast<std::size_t>(mol.begres)].begatom;
            FPlan.nodes[static_cast<std::size_t>(molnode)].atomslast = pdb.FReses[static_cast<std::size_t>(mol.lastres)].lastatom;
            for (std::int32_t r = mol.begres; r <= mol.lastres; ++r) addres(r, molnode);
        }
    }

    void BuildSteps(std::int32_t q, std::int32_t parent) {
        TJobData& job = FData.Job(q);
        // Only the first scan's length is examined. The comparison uses last minus first, so it
        // takes 1002 steps to pass the limit of 1000.
        const bool useprogress =
            job.ScanCount() > ManyScans ||
            (job.ScanCount() > 0 && job.ScanBorder(0).lastgeometry - job.ScanBorder(0).firstgeometry > LongScan);
        if (useprogress && FProgress.Prepare) FProgress.Prepare("Updating the tree", job.ScanCount());
        bool stop = false;
        for (std::int32_t i = 0; i < job.ScanCount() && !stop; ++i) {
            const TScanBorderData& scan = job.ScanBorder(i);
            std::int32_t scannode = -1;
            if (!job.FHideScanSteps) {
                scannode = Add(TTreeNodeKind::Scan, scan.name, NodeImageScan, parent, q);
                FPlan.nodes[static_cast<std::size_t>(scannode)].scannum = i;
            }
            // The scan node then stands alone, without steps or a first step.
            if (job.FHideScanSubNodes) continue;
            const std::int32_t stepsparent = scannode >= 0 ? scannode : parent;
            // At least 1, since a scan of one step has equal borders and the progress fraction
            // divides by this.
            const std::int32_t span = std::max(scan.lastgeometry - scan.firstgeometry, 1);
            std::int32_t firstnode = -1;
            std::int32_t prevnode = -1;
            for (std::int32_t j = scan.firstgeometry; j <= scan.lastgeometry; ++j) {
                TStepGeometry* step = job.GeometryPtr(j);
                if (step == nullptr) continue;  // a scan step reaching past the steps
                const std::int32_t n = Add(TTreeNodeKind::Step, step->Name, NodeImageStep, stepsparent, q);
                // Valid only until the next Add, hence taken afresh for each step.
                TTreeNodePlan& node = FPlan.nodes[static_cast<std::size_t>(n)];
                node.geometry = step;
                node.stepnum = j;
                node.first = j == scan.firstgeometry;
                if (prevnode >= 0) FPlan.nodes[static_cast<std::size_t>(prevnode)].nextstep = n;
                if (firstnode < 0) firstnode = n;
                prevnode = n;
                // Asked after the step is added and linked, so a stopped scan still holds a usable
                // chain. True from OutProc means stop.
                if (useprogress && j % ProgressEverySteps == 0 && FProgress.OutProc &&
                    FProgress.OutProc(static_cast<double>(j) / span)) {
                    // Ends the remaining scans of this job only; its final geometry and modes and
                    // the later jobs are still added.
                    stop = true;
                    FPlan.stopped = true;
                    break;
                }
            }
            // Nodes 5, 6 and 7 end up linked 5 to 6 to 7 to 5, and a lone step points to itself. A
            // scan that produced no steps has nothing to close.
            if (firstnode >= 0) {
                // The steps of a scan form a ring.
                FPlan.nodes[static_cast<std::size_t>(prevnode)].nextstep = firstnode;
                if (scannode >= 0) {
                    TTreeNodePlan& scanplan = FPlan.nodes[static_cast<std::size_t>(scannode)];
                    // Taken from the last node made, which lies before the scan's border if the
                    // user stopped or steps are missing.
                    scanplan.lastgeometry = FPlan.nodes[static_cast<std::size_t>(prevnode)].stepnum;
                    scanplan.firststep = firstnode;
                }
            }
        }
        // Reached after a stop too, so Prepare is matched by Finish.
        if (useprogress && FProgress.Finish) FProgress.Finish();
    }

    TResultData& FData;
    const TTreeBuildProgress& FProgress;
    TResultTreePlan FPlan;
};

}  // namespace

TResultTreePlan BuildResultTreePlan(TResultData& data, const TTreeBuildProgress& progress) {
    return TPlanBuilder(data, progress).Build();
}

// Searches from the end for the last scale that keeps the largest displacement under 0.5: a
// maxdispl of 2 needs a scale below 0.25. If none is small enough, the first item is used; a
// maxdispl of 0 selects the last one.
std::int32_t ChooseFreqScaleIndex(double maxdispl) {
    for (std::int32_t i = static_cast<std::int32_t>(FreqScaleItems.size()) - 1; i >= 0; --i) {
        const double v = SafeStrToFloat(FreqScaleItems[static_cast<std::size_t>(i)], 0);
        if (maxdispl * v < 0.5) return i;
    }
    return 0;
}

// Each step of i multiplies the threshold by 4, starting from a ten-thousandth of the largest
// displacement: 1.5 with i = 2 gives 1.5 * 0.0001 * 16 = 0.0024.
std::string FreqThresholdText(double maxdispl, std::int32_t i) {
    return FormatFixed(maxdispl * 0.0001 * std::pow(4.0, i), 5);
}

}  // namespace qm
