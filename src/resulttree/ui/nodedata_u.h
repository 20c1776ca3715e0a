#pragma once
// The node objects of the result tree. Every tree item carries one of them; it knows
// which job (and which geometry, scan step, step or mode) the item stands for, and
// implements what happens when the item gets or loses the focus:
//
//   ApplyGeom  puts the node's geometry into the current molecule (one undo step named
//              "Apply geometry from file");
//   GotFocus   makes the node the focused one (selectednode), shows the window's bottom
//              panel of its kind and fills the main window: the abstract, the geometry,
//              the file and the source lines, then the scene and the picture;
//   LostFocus  takes back what GotFocus showed (its panel; a running vibration).
//
// The result tree window owns the node objects and frees them all with every rebuild;
// they hold nothing but indices and pointers into ResultData, which stay valid while the
// tree is not rebuilt.
#include <cstdint>

#include "resulttree/GeomPropsDisplay.h"

class QTreeWidgetItem;

namespace qm {

class TJobData;
class TStepGeometry;

class TNodeData {
public:
    // Stores the item and itself in the item's data.
    explicit TNodeData(QTreeWidgetItem* node);
    virtual ~TNodeData() = default;
    TNodeData(const TNodeData&) = delete;
    TNodeData& operator=(const TNodeData&) = delete;

    virtual void ApplyGeom() {}
    // The base focus: selectednode := this; the tree selects this node without telling
    // its change handler.
    virtual void GotFocus();
    virtual void LostFocus() {}

    // The node's job, or none when the index is outside the store.
    TJobData* Job() const;

    QTreeWidgetItem* fnode = nullptr;
    std::int32_t fjobnum = 0;
};

// The whole store: shows the last job's final geometry.
class TResultNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void ApplyGeom() override;
    void GotFocus() override;
};

// A job: its abstract, source lines and final geometry, and the job panel.
class TJobNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void ApplyGeom() override;
    void GotFocus() override;
    void LostFocus() override;
};

// A start or final geometry (and, as TStepNodeData, a step): the geometry panel, which
// shows the geometry's values (resulttree/GeomPropsDisplay.h) as its check boxes ask.
class TMainNodeData : public TNodeData, public TGeomPropsDisplay {
public:
    TMainNodeData(QTreeWidgetItem* node, TStepGeometry* geometry) : TNodeData(node), TGeomPropsDisplay(geometry) {}
    void ApplyGeom() override;
    void GotFocus() override;
    void LostFocus() override;
    TJobData* DisplayJob() const override { return Job(); }
};

// A step of a scan step; the steps of one scan step form a ring through fnextstep.
class TStepNodeData : public TMainNodeData {
public:
    using TMainNodeData::TMainNodeData;
    void LostFocus() override;
    // The light focus change of the steps animation: the step's geometry, abstract and
    // source lines are shown, the panels and menus stay, no undo step is recorded.
    void SafeGotFocus();
    void SafeLostFocus() {}

    TStepNodeData* fnextstep = nullptr;
    std::int32_t fstepnum = 0;
    bool first = false;
};

// A scan step: shows its last step, and the scan panel.
class TStepsCommonNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void ApplyGeom() override;
    void GotFocus() override;
    void LostFocus() override;

    std::int32_t flastgeometry = 0;
    TStepNodeData* ffirststep = nullptr;
    std::int32_t fscannum = 0;
};

// A vibrational mode: its abstract and source lines, the frequency panel, and the
// vibration in the picture while it has the focus.
class TFreqNodeData : public TNodeData {
public:
    using TNodeData::TNodeData;
    void GotFocus() override;
    void LostFocus() override;
    // The mode's displacement arrows at the rest positions (cleared when show is false):
    // each 1 angstrom long, or with scalevectors the longest 1 angstrom.
    void ShowVectors(bool show, bool scalevectors);

    std::int32_t ffreqnum = 0;
};

// The node that has the focus, or none. Only GotFocus sets it; clearing the tree resets
// it.
extern TNodeData* selectednode;

}  // namespace qm
