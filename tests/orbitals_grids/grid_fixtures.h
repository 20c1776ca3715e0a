#pragma once
// Grids for the grid tests: cube jobs of a store of their own, filled from a function of
// the node position.
#include <functional>
#include <memory>

#include "orbitals/resultdata_surfgeometry.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include <gtest/gtest.h>

namespace qm::test {

// A cube job of `store` with the given atoms (element, position) and lattice.
struct GridJob {
    TJobData* job = nullptr;
    TSurfGeometry* grid = nullptr;
};

inline GridJob AddGrid(TResultData& store, const TVect& origin, double step, std::int32_t nx, std::int32_t ny,
                       std::int32_t nz, const std::vector<std::pair<std::int32_t, TVect>>& atoms = {}) {
    TJobData& job = store.AddNewJob();
    job.ftype = jtcube;
    auto owned = std::make_unique<TSurfGeometry>(&job);
    TSurfGeometry& g = *owned;
    job.SetMainGeometry(std::move(owned));
    for (const auto& [type, pos] : atoms) {
        job.fatoms.Add(type);
        g.Add(pos);
    }
    g.FAtomsPointers = &job.fatoms;
    g.existing = true;
    g.SetCubeCoords(origin.x, origin.y, origin.z, step, step, step, nx, ny, nz);
    job.fname = "grid";
    g.Name = "grid";
    return {&job, &g};
}

// The position of node (i, j, k).
inline TVect NodePos(const TSurfGeometry& g, std::int32_t i, std::int32_t j, std::int32_t k) {
    return {g.fxbeg + i * g.fxstep, g.fybeg + j * g.fystep, g.fzbeg + k * g.fzstep};
}

// Every node's value from its position.
inline void Fill(TSurfGeometry& g, const std::function<double(const TVect&)>& f) {
    for (std::int32_t i = 0; i < g.fcountx; ++i)
        for (std::int32_t j = 0; j < g.fcounty; ++j)
            for (std::int32_t k = 0; k < g.fcountz; ++k) g.Value(i, j, k) = f(NodePos(g, i, j, k));
    g.SetMinMax();
}

// The jobs of a file opened as the program opens it (the readers must be installed).
inline TResultData OpenedAsProgram(const std::filesystem::path& file) {
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, file, jftUnknown, error)) << file << ": " << error;
    return store;
}

// The usable orbital list of the first job: its main geometry's, else its last step's.
inline const TOrbitalsMatrixList* FirstOrbitals(const TResultData& store) {
    for (std::int32_t j = 0; j < store.JobsCount(); ++j) {
        const TJobData& job = store.Job(j);
        if (job.MainGeometry().Orbitals().OrbExisting) return &job.MainGeometry().Orbitals();
        for (std::int32_t i = job.GeometriesCount() - 1; i >= 0; --i)
            if (job.Geometry(i).Orbitals().OrbExisting) return &job.Geometry(i).Orbitals();
    }
    return nullptr;
}

}  // namespace qm::test
