// The energies of a Gaussian step: every energy line into the description, the SCF
// cycles, and the one energy of the step by a fixed order of precedence.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/gaussian_step_detail.h"

namespace qm {

using namespace gaussstep;

namespace {

enum EnergyMarker : std::int32_t {
    mkCycle = 0,
    mkSCF = 1,
    mkE2a = 2,
    mkE2b = 3,
    mkE3a = 4,
    mkE3b = 5,
    mkSemiEmp = 6,
    mkPCM = 7,
    mkIteration = 8,
    mkCCSD = 9,
    mkDoubleHybrid = 10,
    mkONIOM = 11,
    mkCASSCF = 12,
    mkExcited = 13,
    mkDECorr = 14,
    mkCCConverged = 15,
    mkMaxCycles = 16,
};

constexpr std::array<std::string_view, 17> EnergyMarkers{
    "Cycle ",
    "SCF",
    "E2 =",
    "E2=",
    "E3 =",
    "E3=",
    "Energy=",
    "-------------- VARIATIONAL  PCM  RESULTS -",
    "Iteration ",
    "CCSD",
    "E2(",
    "ONIOM: extrapolated energy =",
    "( 1)     EIGENVALUE",
    "Total Energy, E(",
    "DE(Corr)=",
    "Wavefunction amplitudes converged. E(Corr)=",
    "*MAX. CYCLES*",
};
constexpr std::array<std::int32_t, 17> EnergyMarkerColumns{2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 2, 2, 2, 2};

struct KeptLine {
    std::int32_t line;
    std::int32_t marker;
};

class EnergyReader {
public:
    EnergyReader(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline)
        : step_(step), list_(list), begline_(begline), lastline_(lastline) {}

    void Run() {
        if (lastline_ < begline_) return;
        TIntArray nums;
        const TIntArray lines =
            list_.FindAllCopiesFromTo(EnergyMarkers, EnergyMarkerColumns, 17, begline_, lastline_, nums);
        for (std::int32_t i = 0; i < lines.Count(); ++i) FirstPass(lines[i], nums[i]);
        ReadCycles();
        ChooseEnergy();
    }

private:
    std::string_view Line(std::int32_t line) const { return list_.AnsiLine(line); }
    void Append(std::int32_t line) { AppendLine(step_, list_, line); }
    void Blank() { step_.Description.Add(""); }

    void FirstPass(std::int32_t line, std::int32_t marker) {
        const std::string_view text = Line(line);
        switch (marker) {
            case mkCycle:
                if (scf_ < 0) Keep(line, marker);
                break;
            case mkSCF:
                if (Field(text, 2, 8) == "SCF N**3" || Field(text, 2, 11) == "SCF restart") break;
                if (scf_ < 0 || quadratic_) scf_ = line;
                Append(line);
                step_.SearchConspect(list_, {"Convg", "S**2", "Convg", "S**2"}, {14, 14, 13, 15}, {0, 0, 0, 0}, 4,
                                     line + 1, line + 4);
                Blank();
                break;
            case mkE2a:
            case mkE2b:
                if (mp2_ < 0) mp2_ = line;
                Append(line);
                Blank();
                break;
            case mkE3a:
            case mkE3b:
                if (mp3_ < 0) mp3_ = line;
                Append(line);
                Blank();
                break;
            case mkSemiEmp:
                if (semiemp_ < 0) semiemp_ = line;
                Append(line);
                step_.SearchConspect(list_, {"Dipole moment"}, {2}, {0}, 1, line + 1, line + 3);
                Blank();
                break;
            case mkPCM:
                ReadPCMBlock(line);
                break;
            case mkIteration:
                if (Field(text, 16, 3) == "EE=" && Field(text, 42, 8) == "Delta-E=") {
                    Keep(line, marker);
                    quadratic_ = true;
                }
                break;
            case mkCCSD:
                if (text.find('.') != std::string_view::npos) {
                    Append(line);
                    cc_ = line;
                }
                break;
            case mkDoubleHybrid:
                if (std::count(text.begin(), text.end(), '=') == 2) {
                    Append(line);
                    doublehybrid_ = line;
                }
                break;
            case mkONIOM:
                Append(line);
                oniom_ = line;
                break;
            case mkCASSCF:
                Append(line);
                casscf_ = line;
                break;
            case mkExcited:
                Append(line);
                excited_ = line;
                break;
            case mkDECorr:
                Keep(line, marker);
                quadratic_ = true;
                break;
            case mkCCConverged:
                if (text.find('.') != std::string_view::npos) {
                    Append(line);
                    if (cc_ < 0) cc_ = line;
                }
                break;
            case mkMaxCycles:
                maxcycles_ = true;
                break;
            default:
                break;
        }
    }

    void Keep(std::int32_t line, std::int32_t marker) { kept_.push_back({line, marker}); }

    // The block of the variational PCM results and the free-energy line in it.
    void ReadPCMBlock(std::int32_t line) {
        std::int32_t first = line;
        std::int32_t last = line + 5;
        if (!step_.SearchConspectFromToE(list_, {"VARIATIONAL  PCM  RESULTS"}, {"DeltaG (solv)"}, {17}, {6}, {20},
                                         {5}, {25}, {0}, 1, 0, false, first, last))
            return;
        Blank();
        const std::int32_t total = list_.FindCopyFromTo("Total free energy in", 5, first, last);
        if (total < 0) return;
        const std::int32_t energyline = list_.FindCopyFromTo(".", 47, total, total + 2);
        if (energyline >= 0) pcm_ = energyline;
    }

    void ReadCycles() {
        if (kept_.empty()) return;
        step_.SetScfCyclesCount(static_cast<std::int32_t>(kept_.size()));
        std::int32_t index = 0;
        for (const std::int32_t pass : {static_cast<std::int32_t>(mkCycle), static_cast<std::int32_t>(mkIteration),
                                        static_cast<std::int32_t>(mkDECorr)}) {
            for (const KeptLine& kept : kept_) {
                if (kept.marker != pass) continue;
                TSCFCycleRec& cycle = step_.FSCFCycles.Cycles[static_cast<std::size_t>(index++)];
                lastvalueline_ = kept.line;
                if (pass == mkCycle) {
                    const std::int32_t eline =
                        list_.FindCopyFromTo("E=", 2, kept.line, std::min(kept.line + 25, lastline_));
                    if (eline < 0) continue;
                    std::string text = CuttenString(Field(Line(eline), 4, 22));
                    if (text.size() > 3 && text[text.size() - 4] == 'D') text[text.size() - 4] = 'E';
                    cycle.hasval = TryNumber(text, cycle.val);
                    step_.AddSourceLine(eline, 4, 25);
                } else if (pass == mkIteration) {
                    cycle.hasval = TryNumber(Field(Line(kept.line), 19, 18), cycle.val);
                    step_.AddSourceLine(kept.line, 19, 36);
                } else {
                    cycle.hasval = TryNumber(Field(Line(kept.line), 36, 18), cycle.val);
                    step_.AddSourceLine(kept.line, list_);
                }
            }
        }
    }

    // One word of a line as the step energy: word `digitnum` (the last for a negative
    // number), "D" exponents read as "E" on request. A missing or bad word clears the
    // energy flag and keeps the earlier value.
    void ReadEnergy(std::int32_t linenum, std::int32_t digitnum, bool replaced) {
        const std::vector<std::string_view> words = Words(Line(linenum));
        step_.FHasEnergy = true;
        std::string word;
        if (digitnum < 0) {
            if (!words.empty()) word = std::string(words.back());
        } else if (static_cast<std::size_t>(digitnum) < words.size()) {
            word = std::string(words[static_cast<std::size_t>(digitnum)]);
        }
        if (replaced) std::replace(word.begin(), word.end(), 'D', 'E');
        double value = 0;
        if (!word.empty() && TryStandardStrToFloat(word, value)) {
            step_.FEnergy = value;
        } else {
            step_.FHasEnergy = false;
            MarkReadProblem(step_);
        }
    }

    void ChooseEnergy() {
        if (pcm_ >= 0) {
            double value = 0;
            step_.FHasEnergy = TryNumber(Field(Line(pcm_), 40, 14), value);
            if (step_.FHasEnergy) step_.FEnergy = value;
            return;
        }
        if (semiemp_ >= 0) {
            double value = 0;
            step_.FHasEnergy = TryNumber(Field(Line(semiemp_), 9, 19), value);
            if (step_.FHasEnergy) step_.FEnergy = value;
        }
        if (mp3_ >= 0) {
            ReadEnergy(mp3_, -1, true);
        } else if (mp2_ >= 0) {
            ReadEnergy(mp2_, -1, true);
        } else if (scf_ >= 0) {
            ReadEnergy(scf_, 4, false);
            const std::int32_t notmet =
                list_.FindCopyFromTo("Convergence criterion not met", 13, std::max(0, scf_ - 3), scf_);
            if (notmet >= 0) {
                step_.FEnergyNotConverged = true;
                step_.Description.Insert(std::max(0, step_.Description.Count() - 2), Line(notmet));
                step_.AddSourceLine(notmet, list_);
            }
        }
        if (doublehybrid_ >= 0) ReadEnergy(doublehybrid_, -1, true);
        if (cc_ >= 0) ReadEnergy(cc_, -1, true);
        if (oniom_ >= 0) ReadEnergy(oniom_, -1, true);
        if (casscf_ >= 0) ReadEnergy(casscf_, -1, true);
        if (excited_ >= 0) ReadEnergy(excited_, -1, true);
        if (scf_ < 0 && cc_ < 0) {
            std::int32_t found = -1;
            const std::int32_t eigen =
                list_.FindCopiesFromToUD({"EIGENVALUE", "Eigenvalue"}, {20, 21}, 2, lastline_, begline_, found);
            if (eigen >= 0) {
                const std::int32_t state = list_.FindCopyFromToUD("Energy state", 2, eigen, std::max(0, eigen - 20));
                if (state >= 0) {
                    ReadEnergy(state, -1, true);
                    Append(state);
                }
            }
        }
        if (maxcycles_ && step_.FSCFCycles.CyclesCount > 0) {
            const TSCFCycleRec& last = step_.FSCFCycles.Cycles.back();
            step_.FHasEnergy = last.hasval;
            step_.FEnergy = last.val;
            if (lastvalueline_ >= 0) step_.Description.Add(Line(lastvalueline_));
        }
    }

    TStepGeometry& step_;
    const TParserList& list_;
    const std::int32_t begline_;
    const std::int32_t lastline_;
    std::vector<KeptLine> kept_;
    std::int32_t scf_ = -1;
    std::int32_t mp2_ = -1;
    std::int32_t mp3_ = -1;
    std::int32_t semiemp_ = -1;
    std::int32_t cc_ = -1;
    std::int32_t doublehybrid_ = -1;
    std::int32_t oniom_ = -1;
    std::int32_t casscf_ = -1;
    std::int32_t excited_ = -1;
    std::int32_t pcm_ = -1;
    std::int32_t lastvalueline_ = -1;
    bool quadratic_ = false;
    bool maxcycles_ = false;
};

}  // namespace

bool FindReadEnergyFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline) {
    EnergyReader(step, list, begline, lastline).Run();
    return false;
}

}  // namespace qm
