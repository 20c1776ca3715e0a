// Camera set-up and view fitting for the current molecule.
#include "current/CameraFitting.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "current/MolQueries.h"
#include "current/Molecules.h"
#include "molecule/MolData_axes.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/drawmol.h"

namespace qm {

namespace {

// Gives false when no hook is installed or the hook reports no midpoint; mid is meant for use only
// after true.
bool MeshMid(TVect& mid) {
    return CurrentHooks.PrimaryMeshMidOfPoints != nullptr && CurrentHooks.PrimaryMeshMidOfPoints(mid);
}

// The atoms MoveToScale and the best view work on: the selection in its order, else
// the visible atoms in index order.
std::vector<std::int32_t> ListedAtoms() {
    std::vector<std::int32_t> list;
    if (selected.selnum > 0) {
        // Selection entries count from 1, and those that name no existing atom are skipped.
        for (std::int32_t k = 1; k <= selected.selnum; ++k) {
            const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
            if (a >= 0 && a < AtomsCount) list.push_back(a);
        }
    } else {
        for (std::int32_t i = 0; i < AtomsCount; ++i)
            if (AtomIsVisible(i)) list.push_back(i);
    }
    return list;
}

// Uses the camera as it stands at the call, so the same atom gives other coordinates after each
// MoveKamera.
TVect CameraCoords(const TVect& world) {
    TVect c = world;
    MoveRotate(c);
    return c;
}

}  // namespace

void InitKamera() {
    Kamera.pos = NilVect();
    // Starting from the blank matrix makes the two quarter turns give the same orientation
    // whatever the view was before.
    Kamera.rotmatrix = BlankMatrix();
    RotateKameraByy(std::numbers::pi / 2);
    RotateKameraByx(std::numbers::pi / 2);
    SetAngleOfView(ViewAngles[Isometry ? 1 : 0]);
    KameraInitiated = true;
}

void SetAngleOfView(double viewangle) {
    // This is the projection scale in pixels: a point lands kamzx * x / z from the image centre.
    // It depends on ImageHeight and has to be set again when that changes; 600 pixels at 45
    // degrees give 600.
    kamzx = ImageHeight / std::tan(viewangle * std::numbers::pi / 180.0);
    kamzy = kamzx * optionsvycoef;
}

void SetBetterView() {
    if (AtomsCount >= 3) Kamera = NewKamPosForBestView();
}

void WatchMolSize() {
    if (AtomsCount > 0) {
        double minx = 1e9, miny = 1e9, minz = 1e9;
        double maxx = -1e9, maxy = -1e9, maxz = -1e9;
        for (std::int32_t i = 0; i < AtomsCount; ++i) {
            const TVect& p = atoms[static_cast<std::size_t>(i)]->pos;
            minx = std::min(minx, p.x);
            maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y);
            maxy = std::max(maxy, p.y);
            minz = std::min(minz, p.z);
            maxz = std::max(maxz, p.z);
        }
        // The longest side of the box around the atom centres; sides of 10, 4 and 2 end as 15
        // after the margin below.
        MolSize = std::max({maxx - minx, maxy - miny, maxz - minz});
    }
    MolSize += 5.0;
}

TVect MidOfSelected() {
    TVect sum = NilVect();
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= selected.selnum; ++k) {
        const std::int32_t a = selected.selatoms[static_cast<std::size_t>(k)].atomnum;
        if (a < 0 || a >= AtomsCount) continue;
        sum = SumVects(sum, atoms[static_cast<std::size_t>(a)]->pos);
        ++n;
    }
    // Divides by the entries actually summed, not by selnum, and gives the origin when none was
    // valid.
    return n > 0 ? MultVect(sum, 1.0 / n) : NilVect();
}

TVect MidOfAll() {
    if (AtomsCount <= 0) {
        // With no atoms, the midpoint of a loaded mesh stands in, and failing that the origin.
        TVect mid = NilVect();
        return MeshMid(mid) ? mid : NilVect();
    }
    TVect sum = NilVect();
    for (std::int32_t i = 0; i < AtomsCount; ++i) sum = SumVects(sum, atoms[static_cast<std::size_t>(i)]->pos);
    return MultVect(sum, 1.0 / AtomsCount);
}

TVect MidOfVisible() {
    if (AtomsCount <= 0) return MidOfAll();
    TVect sum = NilVect();
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (!AtomIsVisible(i)) continue;
        sum = SumVects(sum, atoms[static_cast<std::size_t>(i)]->pos);
        ++n;
    }
    return n > 0 ? MultVect(sum, 1.0 / n) : NilVect();
}

// The lower bound keeps the size above zero when the radius is zero.
double GetCurMolSize() { return std::max(2.0 * GetCurMolData().MaxRad(), 0.1); }

bool HasAtomsOutOfImage() {
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        const TVPos v = CountVPos(atoms[static_cast<std::size_t>(i)]->pos);
        // Atoms behind the camera or nearer than 1.0 are passed over and do not count as outside.
        // Only centres are tested here, whereas AtomsInsidePicture also takes the radii into
        // account.
        if (v.z < 1.0) continue;
        if (v.vx < Scenebegx || v.vx > Scenelastx || v.vy < Scenebegy || v.vy > Scenelasty) return true;
    }
    return false;
}

bool AtomsInsidePicture() {
    const double xs = (ImageWidth - 1) / 2.0;
    const double ys = (ImageHeight - 1) / 2.0;
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        if (!AtomIsVisible(i)) continue;
        const TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        const TVect c = CameraCoords(atom.pos);
        const double r = atom.FCurStyle ? atom.FCurStyle->Radius : 0.0;
        // An atom whose sphere reaches the camera plane counts as not inside. This also keeps zero
        // depth out of the divisions below.
        if (c.z <= r) return false;
        const double x = xs + kamzx * c.x / c.z;
        const double y = ys + kamzy * c.y / c.z;
        const double rx = std::fabs(kamzx) * r / c.z;
        const double ry = std::fabs(kamzy) * r / c.z;
        // Written as a negated "inside" test, so a coordinate that is not a number also gives
        // false.
        if (!(x - rx >= 0 && x + rx <= ImageWidth - 1 && y - ry >= 0 && y + ry <= ImageHeight - 1)) return false;
    }
    return true;
}

// Returns the move, in camera axes, that centres and fits the listed atoms; the caller applies it
// with MoveKamera. Kamera.pos is shifted while measuring and put back before the return, and the
// orientation is not touched.
TVect MoveToScale() {
    const TVect oldkampos = Kamera.pos;
    TVect m = selected.selnum > 0 ? MidOfSelected() : MidOfVisible();
    MoveRotate(m);
    if (AtomsCount <= 0) {
        // Backs off until a half-size of 3.0 would span 0.45 of the image height; with kamzx equal
        // to ImageHeight that is about 6.67.
        m.z -= kamzx * 3.0 / 0.45 / ImageHeight;
        return m;
    }
    const std::vector<std::int32_t> list = ListedAtoms();
    if (list.empty()) {
        // Nothing to fit: centre on m, keep the distance.
        m.z = 0.0;
        return m;
    }
    MoveKamera(m);
    double minx = 1e50, maxx = -1e50, miny = 1e50, maxy = -1e50;
    for (const std::int32_t a : list) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(a)];
        const double r = atom.FCurStyle->Radius;
        const TVect c = CameraCoords(atom.pos);
        minx = std::min(minx, c.x - r);
        maxx = std::max(maxx, c.x + r);
        miny = std::min(miny, c.y - r);
        maxy = std::max(maxy, c.y + r);
    }
    // Centres on the box of the atoms with their radii, which can differ from the mean position
    // used so far. The shift goes into both the camera and m, so the depths below are measured
    // from the final centre.
    const double dx = (minx + maxx) * 0.5;
    const double dy = (miny + maxy) * 0.5;
    MoveKamera(dx, dy, 0.0);
    m.x += dx;
    m.y += dy;
    const double w = ImageWidth;
    const double h = ImageHeight;
    double zmin = 1e50;
    for (const std::int32_t a : list) {
        const TAtom& atom = *atoms[static_cast<std::size_t>(a)];
        const double r = atom.FCurStyle->Radius;
        const TVect c = CameraCoords(atom.pos);
        // The distance at which the atom's outer edge lies 0.45 of the width from the centre. With
        // kamzx and width both 600 and |x| + r = 9, that is 20.
        double safew = std::fabs(kamzx) * (std::fabs(c.x) + r) / 0.45 / w;
        // Keeps an atom's projected radius within a tenth of the width, so a lone atom does not
        // fill the picture. A radius of 1.5 asks for 15 in the same setting.
        const double minw = std::fabs(kamzx) * r / 0.1 / w;
        if (!(safew > minw)) safew = minw;
        double safeh = std::fabs(kamzy) * (std::fabs(c.y) + r) / 0.45 / h;
        const double minh = std::fabs(kamzy) * r / 0.1 / h;
        if (!(safeh > minh)) safeh = minh;
        safew = std::max(safew, r + 1.0);
        safeh = std::max(safeh, r + 1.0);
        // Each atom sets the furthest forward the camera may stand; the smallest value satisfies
        // them all.
        zmin = std::min(zmin, c.z - std::max(safew, safeh));
    }
    Kamera.pos = oldkampos;
    m.z += zmin;
    return m;
}

// Computes a new camera without leaving Kamera changed. When there are no atoms to measure or the
// principal axes cannot be found, the current camera is returned.
TPosition NewKamPosForBestView() {
    if (AtomsCount <= 0) return Kamera;
    TMoldataWithA m;
    m.Assign(selected.selnum > 0 ? GetSelectedMolData() : GetCurVisibleMolData());
    if (m.AtomsCount() == 0) return Kamera;
    try {
        m.SetPrincipalAxes();
    } catch (const std::exception&) {
        return Kamera;
    }
    const TTranslation& p = m.PrincipalAxesTrans();
    const TVect molcenter = MinVect(p.pos);
    const double oldmolcentz = MoveRotateVect(molcenter, Kamera).z;

    double maxsquare = 0.0;
    std::size_t maxsquarenum = 0;
    // Tries each axis order and keeps the one whose projected box has the largest area, so the
    // molecule shows its broadest side. On a tie the earlier order stays.
    for (std::size_t mq = 0; mq < axeschangevariants.size(); ++mq) {
        double minx = 0.0, maxx = 0.0, miny = 0.0, maxy = 0.0;
        for (const TAtomInfo& a : m.Atoms()) {
            const TVect v = RotateVect(a.Pos, axeschangevariants[mq]);
            minx = std::min(minx, v.x);
            maxx = std::max(maxx, v.x);
            miny = std::min(miny, v.y);
            maxy = std::max(maxy, v.y);
        }
        const double cursquare = (maxx - minx) * (maxy - miny);
        if (cursquare > maxsquare) {
            maxsquare = cursquare;
            maxsquarenum = mq;
        }
    }
    // R = V P: the principal-axes turn, then the axis order.
    const TRotMatrix r = MultMatrixes(p.rotmatrix, axeschangevariants[maxsquarenum]);
    // The turn from the current orientation to the new one, kept from flipping the view.
    TRotMatrix turn = MultMatrixes(UnderMatrix(Kamera.rotmatrix), r);
    if (turn.cz < 0) turn = RotateMatrixByx(turn, std::numbers::pi);
    if (turn.ax < 0) turn = RotateMatrixByz(turn, std::numbers::pi);
    const TRotMatrix neworient = MultMatrixes(Kamera.rotmatrix, turn);

    // MoveToScale reads the global camera, so the trial orientation is installed there and the old
    // camera restored afterwards.
    const TPosition saved = Kamera;
    Kamera = TPosition{NilVect(), neworient};
    const double tmpmolcentz = MoveRotateVect(molcenter, Kamera).z;
    TVect kamaddmove = MoveToScale();
    // Only the sideways part of the fit is used. The depth is replaced so that the molecule's
    // centre stays as far away as before: a trial depth of 3 and an old one of 20 give a move of
    // -17.
    kamaddmove.z = tmpmolcentz - oldmolcentz;
    MoveKamera(kamaddmove);
    const TPosition result = Kamera;
    Kamera = saved;
    return result;
}

// The order matters: InitKamera sets the projection scale, the orientation is chosen next, and
// only then is the distance fitted to it. The fog start comes last because it needs the final
// camera position, RotationPoint and MolSize.
void UpdateShownKoordinates() {
    InitKamera();
    if (AtomsCount <= 0) {
        TVect mid;
        if (MeshMid(mid)) {
            MoveKamera(MoveToScale());
            RotationPoint = MidOfAll();
        } else {
            MoveKamera(0.0, 0.0, -10.0);
            RotationPoint = NilVect();
        }
        KameraUpdatedForMol = false;
        return;
    }
    // From 100 atoms on, the starting orientation is kept.
    if (AtomsCount < 100) SetBetterView();
    MoveKamera(MoveToScale());
    RotationPoint = MidOfAll();
    WatchMolSize();
    // Half the size in front of the centre, moved 1.5 inwards: a distance of 40 and a MolSize of
    // 15 give 34.
    FoggingBegZ = CoordsDist(RotationPoint, Kamera.pos) - MolSize * 0.5 + 1.5;
    KameraInitiated = false;
    KameraUpdatedForMol = true;
}

TVect PosForAtomAddition(int vx, int vy) {
    TVect p = MidOfAll();
    MoveRotate(p);
    // The new atom takes the depth of the molecule's centre; a centre behind the camera or too
    // close is replaced by 20.
    if (p.z < 1.0) p.z = 20.0;
    // Inverts the projection: at depth 20 with kamzx 600, a click 30 pixels right of xsred gives x
    // = 1. The two calls below then take the point back to world coordinates.
    p.x = (vx - xsred) * p.z / kamzx;
    p.y = (vy - ysred) * p.z / kamzy;
    UnderRotate(p.x, p.y, p.z);
    UnderMove(p.x, p.y, p.z);
    return p;
}

}  // namespace qm
