// The camera: projection, camera moves and turns, and turning the scene about the
// rotation point.
#include <cmath>

#include "render/bitmapfuncs32b3d.h"

namespace qm {

TPosition Kamera{NilVect(), BlankMatrix()};
TVect RotationPoint = NilVect();
double kamzx = 1.0;
double kamzy = 1.0;
double optionsvycoef = 1.0;
double xsred = 0.0;
double ysred = 0.0;
std::array<double, 2> ViewAngles = {40.0, 0.5};
bool Isometry = false;

TVPos CountVPos(const TVect& v) {
    const TVect c = RotateVect(SubstrVects(v, Kamera.pos), Kamera.rotmatrix);
    TVPos res{BehindCameraCoord, BehindCameraCoord, c.z};
    if (c.z > 1e-6) {
        const double vx = xsred + kamzx * c.x / c.z;
        const double vy = ysred + kamzy * c.y / c.z;
        // A projection that is no finite number is as unusable as a point behind
        // the camera.
        if (std::isfinite(vx) && std::isfinite(vy)) {
            res.vx = vx;
            res.vy = vy;
        }
    }
    return res;
}

TVect RotPointToKamera() {
    return RotateVect(SubstrVects(RotationPoint, Kamera.pos), Kamera.rotmatrix);
}

void MoveKamera(double dx, double dy, double dz) { MoveKamera(Vector(dx, dy, dz)); }

void MoveKamera(const TVect& d) {
    Kamera.pos = SumVects(Kamera.pos, UnderRotateVect(d, Kamera.rotmatrix));
}

void RotateKameraByx(double angle) { Kamera.rotmatrix = RotateMatrixByx(Kamera.rotmatrix, angle); }
void RotateKameraByy(double angle) { Kamera.rotmatrix = RotateMatrixByy(Kamera.rotmatrix, angle); }
void RotateKameraByz(double angle) { Kamera.rotmatrix = RotateMatrixByz(Kamera.rotmatrix, angle); }

namespace {

// The camera steps to the rotation point, turns, and steps back by the same
// camera-space offset with its new axes.
template <class Turn>
void TurnSceneAboutRotationPoint(Turn turn) {
    const TVect v = RotPointToKamera();
    MoveKamera(v);
    turn();
    MoveKamera(MinVect(v));
}

}  // namespace

void RotateSceneByx(double angle) {
    TurnSceneAboutRotationPoint([angle] { RotateKameraByx(-angle); });
}
void RotateSceneByy(double angle) {
    TurnSceneAboutRotationPoint([angle] { RotateKameraByy(-angle); });
}
void RotateSceneByz(double angle) {
    TurnSceneAboutRotationPoint([angle] { RotateKameraByz(-angle); });
}

}  // namespace qm
