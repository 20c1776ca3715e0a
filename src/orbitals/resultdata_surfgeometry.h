#pragma once
// TSurfGeometry: the program's volumetric grid: a rectangular, axis-aligned lattice of
// values together with the atoms of the molecule the values belong to. It is the final
// geometry of every cube job, the target into which orbitals and densities are
// evaluated, and the source of isosurfaces.
//
// Node (i, j, k) lies at (fxbeg + i fxstep, fybeg + j fystep, fzbeg + k fzstep),
// angstrom; i runs along x (outermost), k along z (innermost). Values are stored as
// computed or read, never rescaled.
//
// This header holds the model (layout, box, copying and the value range); it is
// header-only so that the grid can derive from the job's main geometry while the
// orbital library stays below the result data. The operations that need more (the box
// around the atoms, values at any point, the readers and the cube writer, isosurfaces,
// arithmetic and mapped surfaces, orbitals on grids) are free functions of the grid
// library (orbitals/grids/).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "foundation/qm_exception.h"
#include "results/resultdata_maingeom.h"

namespace qm {

class TSurfGeometry : public TMainGeometry {
public:
    explicit TSurfGeometry(TJobData* parentjob = nullptr) : TMainGeometry(parentjob) {}
    ~TSurfGeometry() override = default;

    // Releases all values and allocates nx x ny x nz zero values; negative counts raise
    // "NewCount=", a lattice beyond the 32-bit value count raises qm::Exception.
    void SetCubeCount(std::int32_t nx, std::int32_t ny, std::int32_t nz) {
        if (nx < 0 || ny < 0 || nz < 0)
            throw Exception("NewCount=" + std::to_string(std::min({nx, ny, nz})));
        const std::int64_t total = std::int64_t{nx} * ny * nz;
        if (total > std::int64_t{0x7FFFFFFF}) throw Exception("The grid is too large");
        fValues.assign(static_cast<std::size_t>(total), 0.0);
        fcountx = nx;
        fcounty = ny;
        fcountz = nz;
    }
    // Origin and steps (angstrom), then SetCubeCount.
    void SetCubeCoords(double xbeg, double ybeg, double zbeg, double xstep, double ystep, double zstep,
                       std::int32_t nx, std::int32_t ny, std::int32_t nz) {
        fxbeg = xbeg;
        fybeg = ybeg;
        fzbeg = zbeg;
        fxstep = xstep;
        fystep = ystep;
        fzstep = zstep;
        SetCubeCount(nx, ny, nz);
    }
    // Origin + step x count / 2 on each axis (the count, not count - 1).
    TVect CubeCenter() const noexcept {
        return {fxbeg + fxstep * fcountx * 0.5, fybeg + fystep * fcounty * 0.5, fzbeg + fzstep * fcountz * 0.5};
    }
    double AvgStep() const noexcept { return (fxstep + fystep + fzstep) / 3; }

    // The value at node (i, j, k) (unchecked).
    double& Value(std::int32_t i, std::int32_t j, std::int32_t k) noexcept { return fValues[Index(i, j, k)]; }
    double Value(std::int32_t i, std::int32_t j, std::int32_t k) const noexcept { return fValues[Index(i, j, k)]; }
    bool HasNode(std::int32_t i, std::int32_t j, std::int32_t k) const noexcept {
        return i >= 0 && j >= 0 && k >= 0 && i < fcountx && j < fcounty && k < fcountz;
    }

    // FMinValue, FMaxValue and fRangeobr from all values; an equal-valued grid gives a
    // range inverse of +-1e10 instead of dividing by zero.
    void SetMinMax() noexcept {
        double mn = 1e11;
        double mx = -1e11;
        for (const double v : fValues) {
            mn = std::min(mn, v);
            mx = std::max(mx, v);
        }
        FMinValue = mn;
        FMaxValue = mx;
        double range = mx - mn;
        if (std::fabs(range) < 1e-10) range = range < 0 ? -1e-10 : 1e-10;
        fRangeobr = 1 / range;
    }
    void MultiplyCube(double factor) noexcept {
        for (double& v : fValues) v *= factor;
    }
    // A copy of the source's box, caption, coordinates, abstract, source-line range,
    // existing flag, atom-list reference and values; not the value range, the orbital
    // flags or the auxiliary grid.
    void AssignSurfGeometry(const TSurfGeometry& source) {
        if (this == &source) return;
        fxbeg = source.fxbeg;
        fybeg = source.fybeg;
        fzbeg = source.fzbeg;
        fxstep = source.fxstep;
        fystep = source.fystep;
        fzstep = source.fzstep;
        Name = source.Name;
        TVectsArray::Assign(source);
        Description = source.Description;
        sourcebeg = source.sourcebeg;
        sourcelast = source.sourcelast;
        existing = source.existing;
        FAtomsPointers = source.FAtomsPointers;
        SetCubeCount(source.fcountx, source.fcounty, source.fcountz);
        fValues = source.fValues;
    }

    const TIntArray* FAtomsPointers = nullptr;  // the job's atom list, shared, never owned
    std::int32_t fcountx = 0;
    std::int32_t fcounty = 0;
    std::int32_t fcountz = 0;
    double fxbeg = 0, fybeg = 0, fzbeg = 0;
    double fxstep = 0, fystep = 0, fzstep = 0;
    std::vector<double> fValues;  // fcountx x fcounty x fcountz, z fastest
    bool FIsBeta = false;
    bool FHasMONum = false;
    std::int32_t FMONum = 0;
    bool FMOIsBeta = false;
    bool FReadxyz = false;
    std::unique_ptr<TSurfGeometry> FFiguresCube;  // auxiliary grid of mapped surfaces
    double FLastRangeKoef = 0;
    TVect FLastPlanePos;
    TVect FLastPlaneNorm;
    std::int32_t FLastFigure = 0;  // 0 nothing yet, 1 scaled van der Waals surface, 2 plane
    double FMinValue = 0;
    double FMaxValue = 0;
    double fRangeobr = 0;

private:
    std::size_t Index(std::int32_t i, std::int32_t j, std::int32_t k) const noexcept {
        return (static_cast<std::size_t>(i) * static_cast<std::size_t>(fcounty) + static_cast<std::size_t>(j)) *
                   static_cast<std::size_t>(fcountz) +
               static_cast<std::size_t>(k);
    }
};

}  // namespace qm
