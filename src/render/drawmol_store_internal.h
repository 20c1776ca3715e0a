#pragma once
// Helpers of the scene store shared by its sources (not for other units).
#include <memory>

#include "render/drawmol.h"

namespace qm::detail {

// Appends a figure to the scene, which takes it; returns it.
template <class Figure>
Figure* AppendFigure(std::unique_ptr<Figure> figure) {
    Figure* res = figure.get();
    GrowScene();
    scene[static_cast<std::size_t>(numberoffigures - 1)] = std::move(figure);
    return res;
}

// The fields every cylinder creation sets: ends, ranges, radius, identity, surfaces,
// the colour split and the shadow switch.
void SetCylinderFields(TCylinder& cylinder, const TVect& pos1, const TVect& pos2, double range11, double range12,
                       double rad, Ident id, const tSurface& col1, const tSurface& col2, double kcol1,
                       double kmidcol, bool withshadows);

}  // namespace qm::detail
