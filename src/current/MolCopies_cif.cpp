// The current molecule placed in a crystal cell.
#include <array>

#include "current/MolCopies.h"
#include "current/MolQueries.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

// Builds a copy of the current molecule laid out in a crystal cell, together with the cell
// parameters. The short overload forwards to the long one, which turns the molecule and vectors
// into the cell's frame, works on fractional coordinates to filter, thin out and wrap atoms, then
// goes back to Cartesian. The outputs are written only once the vectors have been accepted, so a
// refusal leaves them as they were.
constexpr const char* LeftHandedVectorsMessage =
    "This combination of lattice vectors is incorrect, since it leads to enantiomers formation. If you need "
    "these lattice vectors anyway, invert the coordinates in your molecule before building them, or change the "
    "vectors order via \"Edit/Operations.../Edit vectors and planes in text format\" menu item.";

// The 1e-10 margin keeps atoms that rounding has put just outside a face.
bool Within(double v, double from, double to) { return v >= from - 1e-10 && v <= to + 1e-10; }

}  // namespace

bool PrepareDataForCif(const TVect& centcoord, const TVect& vecta, const TVect& vectb, const TVect& vectc,
                       bool showerrmess, TMolData& moldata, TCrystABCParams& cellabc, double cutthreshold) {
    return PrepareDataForCif(centcoord, vecta, vectb, vectc, showerrmess, false, true, true, 0.0, 0.0, 1.0, moldata,
                             cellabc, cutthreshold);
}

bool PrepareDataForCif(const TVect& centcoord, const TVect& vecta, const TVect& vectb, const TVect& vectc,
                       bool showerrmess, bool extractabplane, bool cropxy, bool cropz, double newtop,
                       double newthickness, double newgap, TMolData& moldata, TCrystABCParams& cellabc,
                       double cutthreshold) {
    TRotMatrix rot;
    if (!UnderMatrixToVectsForXY(vecta, vectb, vectc, rot)) {
        if (showerrmess) Ui().ShowMessage(LeftHandedVectorsMessage);
        return false;
    }
    TMolData mol = GetCurMolData();
    mol.MoveCoords(MinVect(centcoord));
    mol.RotateCoords(rot);
    TLatticeVects lattice;
    lattice.vects = {RotateVect(vecta, rot), RotateVect(vectb, rot), RotateVect(vectc, rot)};
    const TRotMatrix fractocart = GetFracToCartRotMatrixFromLatVects(lattice);
    const TRotMatrix carttofrac = GetCartToFracRotMatrixFromLatVects(lattice);
    ComputeABCFromLatticeVectors(lattice.vects[0], lattice.vects[1], lattice.vects[2], cellabc);
    mol.RecountCartesianToFractionalByRotMatrix(carttofrac);
    // Coordinates are fractional here, so newtop is a fraction of c and becomes the slab's zero:
    // with newtop 0.25 and newthickness 0.5, an atom at z 0.6 moves to 0.35 and stays, one at 0.8
    // moves to 0.55 and goes.
    if (extractabplane && newtop != 0) mol.MoveCoords({0, 0, -newtop});
    if (!extractabplane) {
        cropxy = true;
        cropz = true;
    }
    const bool filterxy = !cropxy;
    // With cropxy off, z is filtered even if cropz is set, because the wrapping below runs only
    // with cropxy.
    const bool filterz = !(cropxy && cropz);
    if (filterxy || filterz) {
        TBoolArray out;
        out.SetCount(mol.AtomsCount());
        for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
            const TVect& p = mol.Atom(i).Pos;
            const bool inxy = !filterxy || (Within(p.x, 0, 1) && Within(p.y, 0, 1));
            const bool inz = !filterz || Within(p.z, 0, newthickness);
            out[i] = !(inxy && inz);
        }
        mol.RemoveAtoms(out);
    }
    mol.CutOverlappingAtoms(cutthreshold);
    if (cropxy) mol.WrapFracCoordsWithSmartCut(cutthreshold, cropz);
    mol.RecountFractionalToCartesianByRotMatrix(fractocart);
    // Only the cell length grows; the atoms were already converted with the unstretched vectors,
    // so their distances stay.
    if (extractabplane) cellabc.c *= newgap;
    moldata = std::move(mol);
    return true;
}

}  // namespace qm
