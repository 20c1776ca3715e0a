// The grid, cavity and PDB nodes of the tree plan.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orbitals/resultdata_surfgeometry.h"
#include "readers/register_readers.h"
#include "resulttree/ResultTreePlan.h"
#include "results/PDBData_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {
namespace {

// Checks the plan that BuildResultTreePlan makes for PDB data, grids and cavities, from one loaded
// file and from stores filled by hand. The plan is a flat list in which parent is the index of
// another node, or -1 at the top, so the order of the nodes is part of the result. Nodes cuts each
// planned node down to this struct, whose defaulted comparison lets a whole tree be matched at
// once.
struct Node {
    TTreeNodeKind kind;
    std::string caption;
    std::int32_t parent;
    // Nodes without an atom range are expected to carry -1 in both fields, so they can be written
    // with three values.
    std::int32_t atomsbeg = -1;
    std::int32_t atomslast = -1;
    friend bool operator==(const Node&, const Node&) = default;
};

std::vector<Node> Nodes(const TResultTreePlan& plan) {
    std::vector<Node> out;
    for (const TTreeNodePlan& n : plan.nodes) out.push_back({n.kind, n.caption, n.parent, n.atomsbeg, n.atomslast});
    return out;
}

TEST(TreePlanGrids, TwoChainPdbGivesMoleculeNodesWithTheirResidues) {
    RegisterAllReaders();
    TResultData store;
    std::string error;
    ASSERT_TRUE(LoadFileIntoStore(store, TestData("resulttree/two_chains.pdb"), jftUnknown, error)) << error;
    const TResultTreePlan plan = BuildResultTreePlan(store);
    using K = TTreeNodeKind;
    // Depth first: "Mol 1" is node 1 and its residues name 1 as parent; they take places 2 and 3,
    // so "Mol 2" is node 4 and ALA hangs under 4. Atom ranges are 0-based and include both ends.
    const std::vector<Node> want = {
        {K::PDB, "PDB data", -1},        {K::PDBItem, "Mol 1", 0, 0, 8}, {K::PDBItem, "GLY", 1, 0, 3},
        {K::PDBItem, "GLY", 1, 4, 8},    {K::PDBItem, "Mol 2", 0, 9, 14}, {K::PDBItem, "ALA", 4, 9, 14},
    };
    EXPECT_EQ(Nodes(plan), want);
    // No Job node is made here, so the PDB node stands for the job.
    EXPECT_EQ(plan.jobsnodes[0], 0);
}

TEST(TreePlanGrids, OneMoleculeHangsItsResiduesUnderThePdbNode) {
    TResultData store;
    store.fType = jftPDB;
    TJobData& job = store.AddNewJob();
    job.ftype = jtpdb;
    job.MainGeometry().existing = true;
    job.MainGeometry().Name = "PDB data";
    auto pdb = std::make_unique<TPDBData>();
    // A residue is its first atom, last atom and name; a molecule is its first and last residue.
    // {0, 1} therefore covers both waters, and being the only molecule it gets no node of its own.
    pdb->FReses = {{0, 2, "HOH"}, {3, 5, "HOH"}};
    pdb->FMols = {{0, 1}};
    job.MainGeometry().FPDBData = std::move(pdb);
    using K = TTreeNodeKind;
    EXPECT_EQ(Nodes(BuildResultTreePlan(store)),
              (std::vector<Node>{{K::PDB, "PDB data", -1}, {K::PDBItem, "HOH", 0, 0, 2}, {K::PDBItem, "HOH", 0, 3, 5}}));
}

TEST(TreePlanGrids, GridJobsExtraGridsAndCavities) {
    TResultData store;
    for (const char* name : {"MO 5", "MO 6"}) {
        TJobData& job = store.AddNewJob();
        job.ftype = jtcube;
        // The grid is built with a pointer to its job and then handed over to that job as its main
        // geometry.
        auto grid = std::make_unique<TSurfGeometry>(&job);
        grid->existing = true;
        grid->Name = name;
        job.SetMainGeometry(std::move(grid));
    }
    TJobData& solvated = store.AddNewJob();
    solvated.ftype = jtsingle;
    solvated.MainGeometry().existing = true;
    solvated.MainGeometry().Name = "Solvated";
    // This flag turns the job's geometry node into a Cav node; the expected list has no Geometry
    // node beside it.
    solvated.MainGeometry().FHasOffData = true;
    const TResultTreePlan plan = BuildResultTreePlan(store);
    std::vector<TTreeNodeKind> kinds;
    std::vector<std::string> captions;
    for (const TTreeNodePlan& n : plan.nodes) {
        if (n.kind == TTreeNodeKind::Job) continue;
        kinds.push_back(n.kind);
        captions.push_back(n.caption);
    }
    EXPECT_EQ(kinds, (std::vector<TTreeNodeKind>{TTreeNodeKind::Surf, TTreeNodeKind::Surf, TTreeNodeKind::Cav}));
    EXPECT_EQ(captions, (std::vector<std::string>{"MO 5", "MO 6", "Solvated"}));
    // jobsnodes maps a job number to a node index, and the node points at the job's own geometry
    // rather than at a copy.
    EXPECT_EQ(plan.nodes[static_cast<std::size_t>(plan.jobsnodes[1])].geometry, &store.Job(1).MainGeometry());
}

}  // namespace
}  // namespace qm::test
