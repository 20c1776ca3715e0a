// qmprobe render-test OUT.png: a small fixed scene drawn by the renderer's rasterisers
// and saved as a PNG picture, to look at.
//
// A water molecule (stamped spheres, line-bundle bonds) hangs in front of and above a
// tilted benzene ring (shaded spheres, per-pixel bonds) with a large ion behind it; the
// main light casts shadows through the shadow map, so the water's shadow falls on the
// ring and the ring's on the ion.
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "command.h"
#include "render/bitmapfuncs32b3d.h"
#include "render/bitmapfuncs32b3d_cylinders.h"
#include "render/bitmapfuncs32b3d_lights.h"
#include "render/bitmapfuncs32b3d_spheres.h"
#include "render/withidbuffer.h"
#include "render/withshadows.h"
#include "render/zbuffer_u.h"

namespace qmprobe {
namespace {

using namespace qm;

constexpr int ImageWidth = 640;
constexpr int ImageHeight = 400;

enum class Look { Stamped, Shaded };

struct Atom {
    TVect pos;  // world, angstrom
    double radius;
    tSurface surf;
    Look look;
};

struct Bond {
    int a1, a2;
    Look look;
};

tSurface Element(char symbol) {
    switch (symbol) {
        case 'O': return Surface({0.85, 0.1, 0.1}, {0.9, 0.15, 0.1}, GrayColor(0.8), 4.0);
        case 'H': return Surface({0.85, 0.85, 0.85}, {0.6, 0.6, 0.6}, GrayColor(0.8), 4.0);
        default: return Surface({0.35, 0.35, 0.38}, {0.4, 0.4, 0.45}, GrayColor(0.9), 5.0);  // carbon
    }
}

// The world scene: benzene tilted about x and y, a water molecule between it and the
// main light, so that the oxygen's shadow falls on a ring carbon, and a large ion
// behind the ring that takes the ring's shadow.
void BuildScene(std::vector<Atom>& atoms, std::vector<Bond>& bonds) {
    const TVect toward = NormalizedVect(light.vect);  // from the scene towards the light
    const TVect centre{-0.6, -0.7, 0.0};
    const TRotMatrix tilt = RotateMatrixByy(RotateMatrixByx(BlankMatrix(), -0.9), 0.25);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3.0;
        const TVect c = RotateVect({1.39 * std::cos(a), 1.39 * std::sin(a), 0.0}, tilt);
        const TVect h = RotateVect({2.47 * std::cos(a), 2.47 * std::sin(a), 0.0}, tilt);
        atoms.push_back({SumVects(c, centre), 0.36, Element('C'), Look::Shaded});
        atoms.push_back({SumVects(h, centre), 0.24, Element('H'), Look::Shaded});
    }
    for (int i = 0; i < 6; ++i) {
        bonds.push_back({2 * i, 2 * ((i + 1) % 6), Look::Shaded});
        bonds.push_back({2 * i, 2 * i + 1, Look::Shaded});
    }
    const int o = static_cast<int>(atoms.size());
    const TVect wpos = SumVects(atoms[2].pos, MultVect(toward, 3.0));
    const TRotMatrix turn = RotateMatrixByz(RotateMatrixByy(BlankMatrix(), 0.5), 0.3);
    atoms.push_back({wpos, 0.4, Element('O'), Look::Stamped});
    atoms.push_back({SumVects(wpos, RotateVect({0.757, 0.586, 0.0}, turn)), 0.25, Element('H'), Look::Stamped});
    atoms.push_back({SumVects(wpos, RotateVect({-0.757, 0.586, 0.0}, turn)), 0.25, Element('H'), Look::Stamped});
    bonds.push_back({o, o + 1, Look::Stamped});
    bonds.push_back({o, o + 2, Look::Stamped});
    atoms.push_back({SumVects(centre, MultVect(toward, -3.6)), 1.3,
                     Surface({0.15, 0.75, 0.2}, {0.2, 0.8, 0.25}, GrayColor(0.7), 3.0), Look::Shaded});
}

struct Projected {
    TVPos vpos;
    TVect cam;  // camera space
    double vr = 0.0;
};

Projected Project(const TVect& world, double radius) {
    Projected p;
    p.vpos = CountVPos(world);
    p.cam = world;
    MoveRotate(p.cam);
    p.vr = p.cam.z > 1e-6 ? kamzx * radius / p.cam.z : 0.0;
    return p;
}

// The shadow pass: the light camera fitted to the casters, then every caster written
// into the map, the farthest from the light first.
void CastShadows(const std::vector<Atom>& atoms, const std::vector<Bond>& bonds, double bondradius) {
    ShadowBuffering = true;
    AllocShadows();
    SetFirstLightKamera();
    SetLightVect(light.vect);
    double extent = 1e-3;
    double zmin = 1e30;
    double zmax = -1e30;
    for (const Atom& a : atoms) {
        TVect c = a.pos;
        MoveRotate(c);
        MoveRotateToShadow(c.x, c.y, c.z);
        extent = std::max({extent, std::fabs(c.x) + a.radius, std::fabs(c.y) + a.radius});
        zmin = std::min(zmin, c.z - a.radius);
        zmax = std::max(zmax, c.z + a.radius);
    }
    Shadk = 480.0 / extent;
    ShadZKoef = 26213.6 / std::max(zmax - zmin, 1e-3);
    // Shift the light camera to the nearest depth, so the scaled depths start at 0.
    LightKamera.pos = SumVects(LightKamera.pos, UnderRotateVect({0.0, 0.0, zmin}, LightKamera.rotmatrix));
    CountQuickMatrix();

    struct Caster {
        double depth;
        int atom;  // or -1 - bond
    };
    std::vector<Caster> casters;
    const auto lightpos = [](const TVect& world) {
        TVect c = world;
        MoveRotate(c);
        MoveRotateToShadow(c.x, c.y, c.z);
        return TVect{Shadk * c.x + 499.5, Shadk * c.y + 499.5, c.z};
    };
    for (int i = 0; i < static_cast<int>(atoms.size()); ++i)
        casters.push_back({lightpos(atoms[static_cast<std::size_t>(i)].pos).z, i});
    for (int i = 0; i < static_cast<int>(bonds.size()); ++i) {
        const Bond& b = bonds[static_cast<std::size_t>(i)];
        const double d = 0.5 * (lightpos(atoms[static_cast<std::size_t>(b.a1)].pos).z +
                                lightpos(atoms[static_cast<std::size_t>(b.a2)].pos).z);
        casters.push_back({d, -1 - i});
    }
    std::sort(casters.begin(), casters.end(), [](const Caster& a, const Caster& b) { return a.depth > b.depth; });
    for (const Caster& c : casters) {
        if (c.atom >= 0) {
            const Atom& a = atoms[static_cast<std::size_t>(c.atom)];
            const TVect s = lightpos(a.pos);
            PutCountedSphereShadow(s.x, s.y, s.z + a.radius / 20.0, Shadk * a.radius + 2.0);
        } else {
            const Bond& b = bonds[static_cast<std::size_t>(-1 - c.atom)];
            const TVect s1 = lightpos(atoms[static_cast<std::size_t>(b.a1)].pos);
            const TVect s2 = lightpos(atoms[static_cast<std::size_t>(b.a2)].pos);
            PutCountedCylinderShadow(s1.x, s1.y, s1.z, s2.x, s2.y, s2.z, Shadk * bondradius);
        }
    }
}

nlohmann::ordered_json RenderTest(const Args& args) {
    if (args.size() != 1) throw Failure("render-test takes one argument: the PNG file to write");
    const std::string out = args[0];

    // Camera: looking along +z from 10 angstrom in front of the scene, 40-degree view.
    optionsvycoef = 1.0;
    Kamera.pos = {0.0, 0.2, -10.0};
    Kamera.rotmatrix = BlankMatrix();
    kamzx = ImageHeight / std::tan(40.0 * M_PI / 180.0);
    kamzy = kamzx * optionsvycoef;
    if (!PrepareFullBitmap(ImageWidth, ImageHeight, 0x00FFFFFF, true, true, false, false))
        throw Failure("the picture could not be prepared");
    ClearSceneBitmap();
    Fogging = true;
    FoggingBegZ = 7.0;

    std::vector<Atom> atoms;
    std::vector<Bond> bonds;
    BuildScene(atoms, bonds);
    const double bondradius = 0.13;

    // Sphere maps of the stamped atoms, lit and in shadow (before the shadow switch).
    ShadowBuffering = false;
    std::vector<TSphereMap> maps(atoms.size());
    std::vector<TSphereMap> shmaps(atoms.size());
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (atoms[i].look != Look::Stamped) continue;
        GetSphereMap(atoms[i].surf, nullptr, maps[i]);
        AlwaysInShadow = true;
        GetSphereMap(atoms[i].surf, nullptr, shmaps[i]);
        AlwaysInShadow = false;
    }

    CastShadows(atoms, bonds, bondradius);

    // The bonds first; the depth buffer sorts out what is in front.
    for (const Bond& b : bonds) {
        const Atom& a1 = atoms[static_cast<std::size_t>(b.a1)];
        const Atom& a2 = atoms[static_cast<std::size_t>(b.a2)];
        const Projected e1 = Project(a1.pos, bondradius);
        const Projected e2 = Project(a2.pos, bondradius);
        // The end circles, seen from the camera, shrink along the axis by the cosine
        // between the axis and the line of sight.
        const TVect axis = NormalizedVect(SubstrVects(e2.cam, e1.cam));
        const TVect sight = NormalizedVect(MidOfVects(e1.cam, e2.cam));
        const double kparr = std::fabs(ScalMult(axis, sight));
        const double kc1 = a1.radius / (a1.radius + a2.radius);
        const Ident id = NewId();
        if (b.look == Look::Stamped)
            PutCountedFast3dCylinder(e1.vpos.vx, e1.vpos.vy, e2.vpos.vx, e2.vpos.vy, e1.vr, e2.vr, kparr,
                                     e1.vpos.z, e2.vpos.z, bondradius, id, a1.surf, a2.surf, kc1, 0.08, false);
        else
            PutCountedCool3dCylinder(e1.vpos.vx, e1.vpos.vy, e2.vpos.vx, e2.vpos.vy, e1.vr, e2.vr, kparr,
                                     e1.vpos.z, e2.vpos.z, bondradius, id, a1.surf, a2.surf, kc1, 0.08, false);
    }

    // Then the atoms, farthest first, so that their soft rims blend into what lies
    // behind them.
    std::vector<Projected> proj;
    for (const Atom& a : atoms) proj.push_back(Project(a.pos, a.radius));
    std::vector<std::size_t> order(atoms.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return proj[a].vpos.z > proj[b].vpos.z; });
    for (const std::size_t i : order) {
        const Atom& a = atoms[i];
        const Projected& p = proj[i];
        if (a.look == Look::Stamped)
            PutSphereMap(p.vpos.vx, p.vpos.vy, p.vpos.z, p.vr, a.radius, NewId(), maps[i], shmaps[i], false);
        else
            PutCountedCool3dSphere(p.vpos.vx, p.vpos.vy, p.vpos.z, p.vr, a.radius, NewId(), a.surf, true);
    }
    const QImage image = SceneBitmap.ToImage();
    ShadowBuffering = false;
    AllocShadows();
    if (!image.save(QString::fromStdString(out), "PNG")) throw Failure("cannot write " + out);
    nlohmann::ordered_json j;
    j["file"] = out;
    j["width"] = image.width();
    j["height"] = image.height();
    return j;
}

const Registrar reg("render-test", {"render-test OUT.png",
                                    "draws a fixed test scene of shaded spheres and cylinders with "
                                    "shadows and saves it as a PNG picture",
                                    RenderTest});

}  // namespace
}  // namespace qmprobe
