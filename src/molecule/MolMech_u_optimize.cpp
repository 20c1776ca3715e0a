// The simple force field's optimiser: steepest descent with a step coefficient chosen
// by trials, then a coordinate-by-coordinate search with a shrinking step.
#include <cmath>
#include <vector>

#include "foundation/CurrentProjectOptions_u.h"
#include "foundation/simplefuncs.h"
#include "molecule/MolMech_u.h"
#include "platform/ui_services.h"

namespace qm {

namespace {

constexpr std::int32_t kDescentSteps = 800000;
constexpr std::int32_t kSconsTrials = 101;
constexpr double kSconsShrink = 0.8;
constexpr double kSmallestScons = 1e-10;

bool StopAsked(const TMMOutProc& outproc) { return FProgramStopped || (outproc && outproc()); }

}  // namespace

void TMolMech::AddToMemory() {
    for (std::int32_t i = MemoryLength - 1; i > 0; --i) FMemory[static_cast<std::size_t>(i)] = FMemory[static_cast<std::size_t>(i - 1)];
    FMemory[0] = {FLastEnergy, FMaxDeriv, FMaxDeriv * FCurScon};
}

double TMolMech::MemoryLastDispl() const noexcept {
    double sum = 0.0;
    for (const TMMMemoryStep& step : FMemory) sum += step.MaxDispl;
    return sum;
}

void TMolMech::FindBestScons() {
    // The first trial moves the coordinate with the largest gradient component by 0.3 A.
    FCurScon = 0.3 / Safe(FMaxDeriv);
    const double e0 = CalculateEnergy();
    SaveCoords();
    double previous = 9999.0;
    for (std::int32_t trial = 0; trial < kSconsTrials; ++trial) {
        AddGradients(FCurScon);
        const double change = CalculateEnergy() - e0;
        RestoreCoords();
        if (change < 0 && change > previous) {
            // The decrease got smaller than with the previous, larger coefficient.
            FCurScon /= kSconsShrink;
            break;
        }
        FCurScon *= kSconsShrink;
        if (FCurScon < kSmallestScons) return;
        previous = change;
    }
    CalculateEnergy();
    CalculateGradient();
}

bool TMolMech::IterateGauss() {
    SaveCoords();
    const double reference = FLastEnergy;
    CalculateGradient();
    for (;;) {
        AddGradients(FCurScon);
        if (CalculateEnergy() <= reference) break;
        FCurScon *= kSconsShrink;
        RestoreCoords();
        if (FCurScon < kSmallestScons) {
            // The energy and distances of the restored coordinates, so that the next
            // step compares with them and not with the rejected trial.
            CalculateEnergy();
            return false;
        }
    }
    AddToMemory();
    return true;
}

bool TMolMech::IterateSimple() {
    TAtomTermsIndex index;
    BuildAtomTermsIndex(index);
    std::vector<std::int32_t> terms;
    for (;;) {
        double energy = CalculateEnergy();
        bool moved = false;
        for (std::int32_t a = 0; a < FAtomsCount; ++a) {
            GatherAtomTerms(index, a, terms);
            double own = AtomEnergy(terms, a);
            TVect& pos = FCoords[static_cast<std::size_t>(a)];
            for (double* coord : {&pos.x, &pos.y, &pos.z}) {
                const double old = *coord;
                bool lowered = false;
                for (const double step : {FCurSimpleStep, -FCurSimpleStep}) {
                    *coord = old + step;
                    const double trial = AtomEnergy(terms, a);
                    const double total = energy + (trial - own);
                    if (total < energy) {
                        energy = total;
                        own = trial;
                        lowered = true;
                        break;
                    }
                }
                if (lowered)
                    moved = true;
                else
                    *coord = old;
            }
        }
        if (moved) {
            CalculateEnergy();
            return true;
        }
        if (FMinSimpleStep > FCurSimpleStep) return false;
        FCurSimpleStep = FCurSimpleStep / 2 < FMinSimpleStep ? FMinSimpleStep - 1e-10 : FCurSimpleStep / 2;
    }
}

bool TMolMech::Optimize(double simplestepmin, double simplestepmax, const TMMOutProc& outproc) {
    if (FProgramStopped) return false;
    AddSomeRandom();
    FCurSimpleStep = std::sqrt(simplestepmin * simplestepmax);
    FMinSimpleStep = simplestepmin;
    CalculateEnergy();
    CalculateGradient();
    FindBestScons();

    for (std::int32_t i = 1; i <= kDescentSteps; ++i) {
        if (i % 30 == 0) FindBestScons();
        if (i % 80 == 0 && MemoryLastDispl() < simplestepmin * 0.01) break;
        IterateGauss();
        if (StopAsked(outproc)) return false;
    }

    for (;;) {
        if (FProgramStopped) return false;
        if (!IterateSimple()) break;
        if (StopAsked(outproc)) return false;
    }
    Ui().Beep();
    return true;
}

}  // namespace qm
