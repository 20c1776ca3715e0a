// The molecule with a radius per atom: radii from the van der Waals set, sphere
// intersections and the smallest box around the spheres.
#include <algorithm>
#include <cmath>

#include "foundation/outproc_u.h"
#include "molecule/AdvMolData_u.h"
#include "molecule/VanRadiiTables_u.h"
#include "platform/ui_services.h"

namespace qm {

void TMolDataWithRads::AssignMolData(const TMolDataSource& other) {
    TMolDataSource::Assign(other);
    UpdateRadsCount();
}

void TMolDataWithRads::UpdateRadsCount() { FAtomRads.resize(static_cast<std::size_t>(FAtomsCount), 0.0); }

void TMolDataWithRads::SetStandRadiiAsVanRadii1() {
    UpdateRadsCount();
    const TVanRadiiTable* table = VanRadiiTables.CurTable;
    bool missing = false;
    for (std::int32_t i = 0; i < FAtomsCount; ++i) {
        const TAtomType type = Atom(i).AtomType;
        const TVanRadiiTableItem item =
            table != nullptr && IsValidAtomType(type) ? table->Atoms[static_cast<std::size_t>(type)] : TVanRadiiTableItem{};
        const double radius = item.HasRad ? item.Rad : 0.0;
        FAtomRads[static_cast<std::size_t>(i)] = radius;
        if (std::abs(radius) <= 1e-10) missing = true;
    }
    if (missing)
        Ui().ShowMessage("For some atoms the data on Van-Der-Waals radii is not available. Their radii are set to zero");
}

double TMolDataWithRads::GetMaxRad() const {
    const auto n = std::min(FAtomRads.size(), static_cast<std::size_t>(FAtomsCount));
    if (n == 0) return 0;
    return *std::max_element(FAtomRads.begin(), FAtomRads.begin() + static_cast<std::ptrdiff_t>(n));
}

void TMolDataWithRads::RemoveAtom(std::int32_t atomnum) {
    if (atomnum < 0 || atomnum >= FAtomsCount) return;
    for (std::int32_t i = atomnum + 1; i < FAtomsCount; ++i) Atom(i - 1) = Atom(i);
    if (static_cast<std::size_t>(atomnum) < FAtomRads.size())
        FAtomRads.erase(FAtomRads.begin() + atomnum);
    SetAtomsCount(FAtomsCount - 1);
}

TBoolArray TMolDataWithRads::CheckAtomsIntersect(const TMolSectionsOptimizer& optimizer, bool fastmode) const {
    constexpr std::int32_t kFastAtoms = 500;
    const double maxrad = GetMaxRad();
    const auto rad = [this](std::int32_t a) {
        return static_cast<std::size_t>(a) < FAtomRads.size() ? FAtomRads[static_cast<std::size_t>(a)] : 0.0;
    };
    const bool full = !fastmode || FAtomsCount <= kFastAtoms;
    const std::int32_t tested = full ? FAtomsCount : kFastAtoms;
    TBoolArray flags;
    flags.SetCount(tested);
    std::int32_t hits = 0;
    for (std::int32_t i = 0; i < tested; ++i) {
        const TVect p = Atom(i).Pos;
        for (const std::int32_t a : optimizer.GetSecAtomsAndAllNear(p, 2 * maxrad)) {
            if (a == i || a < 0 || a >= FAtomsCount) continue;
            const double reach = rad(i) + rad(a);
            const TVect d = SubstrVects(Atom(a).Pos, p);
            if (std::abs(d.x) > reach || std::abs(d.y) > reach || std::abs(d.z) > reach) continue;
            if (d.VectRad2() <= reach * reach) {
                flags[i] = true;
                ++hits;
                break;
            }
        }
    }
    if (full) return flags;
    const bool answer = hits > 0.3 * kFastAtoms;
    flags.SetCount(FAtomsCount);
    for (std::int32_t i = 0; i < FAtomsCount; ++i) flags[i] = answer;
    return flags;
}

bool TMolDataWithRads::ComputeCollDiam(TVect& corner, TRotMatrix& rot, double& a, double& b, double& c) const {
    constexpr double kTwoPi = 6.283185307179586;
    constexpr std::int64_t kRotations = 1000000 + 9 * 1000;
    TOutProcForm& window = OutProcForm();
    window.Prepare("Computing collisional diameter");

    double best = 1e17;
    double start[3] = {0, 0, 0}, span[3] = {kTwoPi, kTwoPi, kTwoPi}, bestangles[3] = {0, 0, 0};
    TVect bestcorner = NilVect();
    TRotMatrix bestrot = BlankMatrix();
    double besta = 0, bestb = 0, bestc = 0;
    std::int64_t done = 0;
    bool stopped = false;
    for (int level = 1; level <= 10 && !stopped; ++level) {
        const int steps = level == 1 ? 100 : 10;
        for (int i = 0; i < steps && !stopped; ++i)
            for (int j = 0; j < steps && !stopped; ++j) {
                const double alpha = start[0] + i * span[0] / steps, beta = start[1] + j * span[1] / steps;
                // EulerMatrix(alpha, beta, gamma) step by step, the first two turns shared.
                const TRotMatrix ab = RotateMatrixByy(RotateMatrixByz(BlankMatrix(), alpha), beta);
                for (int k = 0; k < steps; ++k) {
                    const double angles[3] = {alpha, beta, start[2] + k * span[2] / steps};
                    const TRotMatrix m = RotateMatrixByz(ab, angles[2]);
                    TVect lo{9999999999.0, 9999999999.0, 9999999999.0};
                    TVect hi{-9999999999.0, -9999999999.0, -9999999999.0};
                    for (std::int32_t n = 0; n < FAtomsCount; ++n) {
                        const TVect p = RotateVect(Atom(n).Pos, m);
                        const double r =
                            static_cast<std::size_t>(n) < FAtomRads.size() ? FAtomRads[static_cast<std::size_t>(n)] : 0.0;
                        lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r), std::min(lo.z, p.z - r)};
                        hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r), std::max(hi.z, p.z + r)};
                    }
                    const double volume = (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
                    if (volume < best) {
                        best = volume;
                        bestrot = UnderMatrix(m);
                        besta = hi.z - lo.z;
                        bestb = hi.y - lo.y;
                        bestc = hi.x - lo.x;
                        bestcorner = RotateVect(lo, bestrot);
                        std::copy(std::begin(angles), std::end(angles), bestangles);
                    }
                    if (++done % 50 == 0 && window.OutProc(static_cast<double>(done) / kRotations)) {
                        stopped = true;
                        break;
                    }
                }
            }
        for (int d = 0; d < 3; ++d) {
            span[d] = span[d] / steps * 2;
            start[d] = bestangles[d] - span[d] / 2;
        }
    }
    window.Finish();
    if (stopped) return false;
    corner = bestcorner;
    rot = bestrot;
    a = besta;
    b = bestb;
    c = bestc;
    return true;
}

}  // namespace qm
