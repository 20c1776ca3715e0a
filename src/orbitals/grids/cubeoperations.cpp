// Grid arithmetic and the mapped plane and sphere surfaces.
#include "orbitals/grids/cubeoperations.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "orbitals/grids/isosurface.h"
#include "results/resultdata_job.h"

namespace qm {

// PerformOperation indexes this table with the operation's enum value, so the order must follow
// the enum. The symbols for multiply and divide appear twice, once for two grids and once for a
// grid with a number.
const std::array<std::string_view, 10> CubeOperationName{"+", "-", "*", "/", "-^", "^-", "ave", "*", "/", "abs"};
const std::array<std::string_view, 10> FullCubeOperationComment{"Sum",
                                                                "Subtract",
                                                                "Multiply",
                                                                "Divide",
                                                                "Square of subtraction",
                                                                "Subtraction of squares",
                                                                "Average",
                                                                "Multiply first cube by value",
                                                                "Divide first cube by value",
                                                                "Get absolute value of the first cube"};

std::unique_ptr<TSurfGeometry> PerformOperation(const TSurfGeometry& grid, const TSurfGeometry& othersurf,
                                                const TCubeOperation& operation) {
    const TCubeOperationType op = operation.operationtype;
    const bool withnumber = op == comultby || op == codivby || op == coAbs;
    // Only a smaller second grid is refused here, since a larger one can still be read at the same
    // indices. Origins and steps are not compared; AddCubeOperationJob does that beforehand
    // through CubesCanBeCombined.
    if (!withnumber && (othersurf.fcountx < grid.fcountx || othersurf.fcounty < grid.fcounty ||
                        othersurf.fcountz < grid.fcountz || othersurf.fValues.size() < grid.fValues.size()))
        throw Exception("The cube sizes must be identical!");
    // Covers only the single number. When two grids are divided, the divisor of each node goes
    // through Safe instead.
    if (op == codivby && operation.value == 0) throw Exception("Division by zero is not possible.");

    auto res = std::make_unique<TSurfGeometry>(grid.ParentJob());
    // The copy brings over the box and atoms; the loop below then overwrites the value of every
    // node.
    res->AssignSurfGeometry(grid);
    const std::string symbol(CubeOperationName[static_cast<std::size_t>(op)]);
    res->Name = grid.Name + " " + symbol + " " + (withnumber ? FloatToStr(operation.value) : othersurf.Name);
    const double value = operation.value;
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j)
            for (std::int32_t k = 0; k < grid.fcountz; ++k) {
                const double a = grid.Value(i, j, k);
                // Operations with a number never read the second grid, which is why its size goes
                // unchecked for them.
                const double b = withnumber ? 0.0 : othersurf.Value(i, j, k);
                double r = 0;
                switch (op) {
                    case cosum: r = a + b; break;
                    case comin: r = a - b; break;
                    case comult: r = a * b; break;
                    case codiv: r = a / Safe(b); break;
                    // Easily confused with the next case: for a = 3 and b = 2 this gives (3 - 2)
                    // squared = 1, while cominsqr gives 9 - 4 = 5.
                    case cosqrmin: r = (a - b) * (a - b); break;
                    case cominsqr: r = a * a - b * b; break;
                    case coave: r = (a + b) * 0.5; break;
                    case comultby: r = a * value; break;
                    case codivby: r = a / value; break;
                    case coAbs: r = std::fabs(a); break;
                }
                res->Value(i, j, k) = r;
            }
    return res;
}

// Only atoms present in both lists count. For a scaled radius of 1.7, a node 1.2 from the centre
// has d = -0.5 and stores 0.5, while one at 2.0 stores -0.3. Without atoms every node keeps
// -1000000, so the field has no zero level.
void SetVanBearSurface(TSurfGeometry& grid, double rangekoef, const TIntArray& atoms, const TVectsArray& coords) {
    const std::int32_t n = std::min(atoms.Count(), coords.Count());
    std::vector<double> radii(static_cast<std::size_t>(std::max(n, 0)));
    // The scaled radii do not depend on the node, so they are worked out once before the grid
    // loop. An atom of no valid type takes entry 0, which keeps the table index in range.
    for (std::int32_t a = 0; a < n; ++a)
        radii[static_cast<std::size_t>(a)] = VanRadii[static_cast<std::size_t>(IsValidAtomType(atoms[a]) ? atoms[a] : 0)] *
                                             rangekoef;
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j)
            for (std::int32_t k = 0; k < grid.fcountz; ++k) {
                const TVect p{grid.fxbeg + i * grid.fxstep, grid.fybeg + j * grid.fystep, grid.fzbeg + k * grid.fzstep};
                double d = 1000000;
                for (std::int32_t a = 0; a < n; ++a)
                    d = std::min(d, CoordsDist(p, coords[a]) - radii[static_cast<std::size_t>(a)]);
                grid.Value(i, j, k) = -d;
            }
    // GenerateMappedBear compares these two marks with its request to decide whether the field can
    // be reused, so they must describe the values just written.
    grid.FLastRangeKoef = rangekoef;
    grid.FLastFigure = 1;
}

// The scalar product is a true distance only for a unit normal, which GenerateMappedPlane ensures.
// With pos (0, 0, 1) and norm (0, 0, 1), a node at z = 3 gets 2 and one at z = 0 gets -1.
void SetPlaneSurface(TSurfGeometry& grid, const TVect& pos, const TVect& norm) {
    for (std::int32_t i = 0; i < grid.fcountx; ++i)
        for (std::int32_t j = 0; j < grid.fcounty; ++j)
            for (std::int32_t k = 0; k < grid.fcountz; ++k) {
                const TVect p{grid.fxbeg + i * grid.fxstep, grid.fybeg + j * grid.fystep, grid.fzbeg + k * grid.fzstep};
                grid.Value(i, j, k) = ScalMult(SubstrVects(p, pos), norm);
            }
    grid.FLastPlanePos = pos;
    grid.FLastPlaneNorm = norm;
    grid.FLastFigure = 2;
}

namespace {

// A fresh auxiliary grid: a copy of the grid (box, atoms, values) of the same job.
TSurfGeometry& NewFiguresCube(TSurfGeometry& grid) {
    // Replaces and frees any earlier auxiliary grid, so references to the old one must not be
    // kept. The copied values are placeholders that both callers overwrite with their field at
    // once.
    grid.FFiguresCube = std::make_unique<TSurfGeometry>(grid.ParentJob());
    grid.FFiguresCube->AssignSurfGeometry(grid);
    return *grid.FFiguresCube;
}

}  // namespace

void GenerateMappedBear(TSurfGeometry& grid, double Rangekoef, bool CountMinMax, double minmapval,
                        double maxmapval, TIsoData& target) {
    // A field left by the plane, or made for another scale, is dropped here so that the next block
    // rebuilds it. Changes to atoms or coordinates are not part of this test.
    if (grid.FFiguresCube &&
        (grid.FFiguresCube->FLastFigure != 1 || std::fabs(grid.FFiguresCube->FLastRangeKoef - Rangekoef) > 1e-10))
        grid.FFiguresCube.reset();
    if (!grid.FFiguresCube) {
        static const TIntArray noatoms;
        const TIntArray* atoms = grid.FAtomsPointers;
        if (atoms == nullptr && grid.ParentJob() != nullptr) atoms = &grid.ParentJob()->fatoms;
        // The grid itself is passed as the coordinate list, since it also holds the atom centres.
        SetVanBearSurface(NewFiguresCube(grid), Rangekoef, atoms != nullptr ? *atoms : noatoms, grid);
    }
    GenerateSurface(*grid.FFiguresCube, 0, &grid, CountMinMax, minmapval, maxmapval, true, false, target);
    target.FCavSurf = false;
}

bool GenerateMappedPlane(TSurfGeometry& grid, const TVect& pos, const TVect& norm, bool CountMinMax,
                         double minmapval, double maxmapval, TIsoData& target) {
    const double len = std::sqrt(ScalMult(norm, norm));
    // The negated comparison refuses a NaN length as well as a near-zero one, before any stored
    // field is touched.
    if (!(len > 1e-10) || !std::isfinite(len)) return false;
    const TVect unit = MultVect(norm, 1 / len);
    // The null test must come first, as the later terms read the auxiliary grid. A reversed normal
    // does not count as the same, being 2 away from the stored one, so its field is rebuilt.
    const bool same = grid.FFiguresCube && grid.FFiguresCube->FLastFigure == 2 &&
                      CoordsDist(grid.FFiguresCube->FLastPlaneNorm, unit) < 1e-10;
    double s = 0;
    if (same) {
        // The stored field measures distance from the old position, so the new plane is its level
        // (pos - old) times the normal. Moving from z = 1 to z = 3 along (0, 0, 1) gives s = 2.
        // FLastPlanePos stays unchanged because the field still belongs to the old position.
        if (CoordsDist(grid.FFiguresCube->FLastPlanePos, pos) > 1e-10)
            s = -ScalMult(SubstrVects(grid.FFiguresCube->FLastPlanePos, pos), unit);
    } else {
        // A rebuilt field is already zero on the requested plane, so s remains 0.
        SetPlaneSurface(NewFiguresCube(grid), pos, unit);
    }
    GenerateSurface(*grid.FFiguresCube, s, &grid, CountMinMax, minmapval, maxmapval, false, false, target);
    target.FCavSurf = false;
    return true;
}

}  // namespace qm
