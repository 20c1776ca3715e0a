#pragma once
// The cube tools of the result tree: which cube job a "Map other:" number names, new
// grids from two cube jobs, a grid's values as one column and back, the contour-value
// steps and the base name of the pictures of all cubes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orbitals/resultdata_surfgeometry.h"
#include "results/CubeOperation_u.h"
#include "results/resultdata_store.h"

namespace qm {

// The job index of cube job `cubenum` (0-based, counting only jtcube jobs in job order);
// -1 when there is none.
std::int32_t CubeJobNum(const TResultData& store, std::int32_t cubenum);
// The items of the "Map other:" list for the grid of job `jobnum`: an empty item, then
// the 1-based numbers of all cube jobs except that job.
std::vector<std::string> MapOtherCubeItems(const TResultData& store, std::int32_t jobnum);

// The message of grids that cannot be combined.
inline constexpr const char* cCubeSizesDiffer = "The cube sizes must be identical!";
// Two grids lie on one lattice: equal point counts, origins and steps within 1e-4 each.
bool CubesCanBeCombined(const TSurfGeometry& a, const TSurfGeometry& b) noexcept;
// Appends a cube job whose grid is `operation` of the grids of cube jobs job1 and job2
// (job indices), with the atoms and bonds of the first; returns its index. Raises
// qm::Exception cCubeSizesDiffer for grids not on one lattice.
std::int32_t AddCubeOperationJob(TResultData& store, std::int32_t job1, std::int32_t job2,
                                 const TCubeOperation& operation);

// The values with x outermost and z innermost: value (i, j, k) is item k + nz (j + ny i).
std::vector<double> CubeValuesColumn(const TSurfGeometry& grid);
// Puts the column back; false (grid unchanged) when its length is not nx ny nz.
bool SetCubeValuesFromColumn(TSurfGeometry& grid, const std::vector<double>& column);
inline constexpr const char* cColumnLengthDiffers =
    "The number of points in the table differs from the number of points in current cube.";

// The contour value times 1.2 (up) or divided by 1.2, as "%.6f"; none for a text that is
// no number.
std::optional<std::string> StepContourValue(const std::string& text, bool up);

// The name the pictures of all cubes start with: the chosen file name cut before the
// first "." of its file-name part (a "." of a folder stays).
std::string CubeImagesBaseName(const std::string& chosen);

}  // namespace qm
