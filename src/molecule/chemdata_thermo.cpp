#include "molecule/chemdata_thermo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "foundation/withtext.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"

namespace qm {

namespace {

constexpr double kR = PhysicsAndChemistryConstantsSi_R;
constexpr double kk = PhysicsAndChemistryConstantsSi_k;
constexpr double kh = PhysicsAndChemistryConstantsSi_h;
constexpr double kc = PhysicsAndChemistryConstantsSi_C;
constexpr double kPi = std::numbers::pi;
// J/mol to hartree per particle.
constexpr double kJMolToHartree = 0.001 / autokdzhcoef;

// One frequency that entered the vibrational sums.
struct TVibTerm {
    std::int32_t outfnum = 0;
    double freq = 0.0;  // cm^-1, after the threshold
    double E = 0.0;
    double C = 0.0;
    double S = 0.0;
};

struct TUnitsInfo {
    const char* energyunit;
    const char* entropyunit;
    double fE;
    double fS;
    double fH;
    bool entropyasenergy;  // entropy and heat capacity are written times T
};

TUnitsInfo GetUnitsInfo(tthermrecountunits units, double T) {
    switch (units) {
        case truCalMolK: return {"KCal/Mol", "Cal/(Mol*K)", 1.0 / 4184.0, 1.0 / kcaltokdhcoef, autoccalcoef, false};
        case truJouleMol: return {"KJoule/Mol", "kJoule/Mol", 0.001, T * 0.001, autokdzhcoef, true};
        case truCalMol: return {"KCal/Mol", "kCal/Mol", 1.0 / 4184.0, T * 0.001 / kcaltokdhcoef, autoccalcoef, true};
        case truau:
            return {"Hartree/particle", "Hartree/particle", kJMolToHartree, T * kJMolToHartree, 1.0, true};
        case truEV:
            return {"EV/particle", "EV/particle", kJMolToHartree * autoevcoef, T * kJMolToHartree * autoevcoef,
                    autoevcoef, true};
        case truJouleMolK:
        default: return {"KJoule/Mol", "Joule/(Mol*K)", 0.001, 1.0, autokdzhcoef, false};
    }
}

bool PositiveNumber(double x) { return std::isfinite(x) && x > 0.0; }

[[noreturn]] void Refuse(const std::string& reason) {
    throw Exception("Thermochemistry can't be computed: " + reason);
}

std::string Num(double value) { return FloatToStr(value); }

// `text` with the value placed so that its decimal point stands in column `col`.
std::string AtCol(const std::string& text, double value, std::int32_t col) {
    return InsertDigitToStr(text, Num(value), col);
}

// The vibrational terms of one frequency at temperature T (harmonic oscillator).
TVibTerm VibrationalTerm(std::int32_t outfnum, double freq, double T) {
    TVibTerm term;
    term.outfnum = outfnum;
    term.freq = freq;
    const double eps = 100.0 * freq * kh * kc;  // J
    const double theta = eps / kk;
    const double x = eps / (kk * T);
    const double zpe = 0.5 * kR * theta;
    if (x > 700.0) {  // the excited levels are empty
        term.E = zpe;
        return term;
    }
    const double em1 = std::expm1(x);          // e^x - 1
    const double oneminus = -std::expm1(-x);   // 1 - e^-x
    term.E = kR * theta * (1.0 / em1 + 0.5);
    term.C = kR * x * x * std::exp(-x) / (oneminus * oneminus);
    term.S = kR * x / em1 - kR * std::log(oneminus);
    return term;
}

}  // namespace

void TThermDataCalculator::ComputeThermFunc(std::vector<std::string>& outstrlist, tthermrecountunits recunits,
                                            bool briefout) {
    FComputedData.HasGh = false;
    const double T = FTemterK;
    const double P = FPressurePa;
    const double m = FMasskg;
    if (!PositiveNumber(T)) Refuse("the temperature must be above 0 K");
    if (!PositiveNumber(P)) Refuse("the pressure must be above 0 Pa");
    if (!PositiveNumber(m)) Refuse("the molecular mass must be above 0");
    if (!FIsSingleAtom) {
        if (FIsLinear) {
            if (!PositiveNumber(FIvaluesSi.y)) Refuse("the moment of inertia of a linear molecule must be above 0");
        } else if (!PositiveNumber(FIvaluesSi.x) || !PositiveNumber(FIvaluesSi.y) || !PositiveNumber(FIvaluesSi.z)) {
            Refuse("the moments of inertia of a non-linear molecule must be above 0");
        }
    }

    TThermComponents res;
    res.sigma = GetPointGroupSigma(FPointGroupFullNum);
    // The spherical "group" of a single atom has no rotational symmetry number.
    const double sigmarot = res.sigma >= 1 ? res.sigma : 1.0;
    for (const FreqsArrData& f : FFrequencies)
        if (f.freqval < 0) ++res.negativefreqscount;

    // Electronic: the spin degeneracy (a multiplicity below 1 counts as 1).
    res.Sel = FMultiplicity > 1 ? kR * std::log(static_cast<double>(FMultiplicity)) : 0.0;

    // Translational.
    const double kT = kk * T;
    res.Str = kR * (1.5 * std::log(2.0 * kPi * m) + 2.5 * std::log(kT) - 3.0 * std::log(kh) - std::log(P) + 2.5);
    res.Ctr = 1.5 * kR;
    res.Etr = 1.5 * kR * T;

    // Rotational.
    if (FIsSingleAtom) {
        // nothing
    } else if (FIsLinear) {
        const double I = FIvaluesSi.y;
        res.Srot = kR * (std::log(8.0 * kPi * kPi * I * kT / (kh * kh * sigmarot)) + 1.0);
        res.Crot = kR;
        res.Erot = kR * T;
    } else {
        const double logq = 4.5 * std::log(2.0) + 3.5 * std::log(kPi) + 1.5 * std::log(kT) +
                            0.5 * (std::log(FIvaluesSi.x) + std::log(FIvaluesSi.y) + std::log(FIvaluesSi.z)) -
                            3.0 * std::log(kh) - std::log(sigmarot);
        res.Srot = kR * (logq + 1.5);
        res.Crot = 1.5 * kR;
        res.Erot = 1.5 * kR * T;
    }

    // Vibrational.
    std::vector<TVibTerm> vibterms;
    for (const FreqsArrData& f : FFrequencies) {
        double nu = f.freqval;
        if (FUseFreqsThreshold && nu < FFreqsThreshold) nu = FFreqsThreshold;
        if (!std::isfinite(nu) || std::fabs(nu) <= 1e-10 || nu < 0) continue;
        const TVibTerm term = VibrationalTerm(f.outfnum, nu, T);
        res.Evib += term.E;
        res.ZPE += 0.5 * kR * (100.0 * nu * kh * kc) / kk;
        res.Cvib += term.C;
        res.Svib += term.S;
        vibterms.push_back(term);
    }
    res.usedfreqscount = static_cast<std::int32_t>(vibterms.size());

    res.Etherm = res.Etr + res.Erot + res.Evib;
    res.Stot = res.Str + res.Srot + res.Svib + res.Sel;
    res.Ctot = res.Ctr + res.Crot + res.Cvib;
    res.RT = kR * T;
    res.Uh = FElEnergyh + res.Etherm * kJMolToHartree;
    res.Hh = res.Uh + res.RT * kJMolToHartree;
    res.Gh = res.Hh - res.Stot * T * kJMolToHartree;
    const double G = res.Gh;

    // ---- The report.
    const TUnitsInfo u = GetUnitsInfo(recunits, T);
    const std::string eunit = u.energyunit;
    const std::string sunit = u.entropyunit;
    const std::string clabel = u.entropyasenergy ? "C*T, " : "C, ";
    const std::string slabel = u.entropyasenergy ? "S*T, " : "S, ";
    auto& out = outstrlist;

    out.push_back("Thermochemistry computation at T=" + Num(T) + " K, P=" + Num(P) + " Pa");
    if (!briefout) {
        out.emplace_back();
        out.emplace_back("Atomic masses and coordinates:");
        const std::int32_t atoms = std::min(FAtomTypes.Count(), FCoords.Count());
        for (std::int32_t i = 0; i < atoms; ++i) {
            const std::int32_t type = FAtomTypes[i];
            const double mass = IsValidAtomType(type) ? IsotopesData[static_cast<std::size_t>(type)].AverMass() : 0.0;
            std::string line = Num(mass);
            line = AppendDigitToStr(line, StandCoordToStr(FCoords[i].x), 20);
            line = AppendDigitToStr(line, StandCoordToStr(FCoords[i].y), 40);
            line = AppendDigitToStr(line, StandCoordToStr(FCoords[i].z), 60);
            out.push_back(std::move(line));
        }
        out.emplace_back();
        out.push_back("Molecular mass in kg: " + Num(m));
        out.emplace_back();
        if (FUseCustomAtomMasses)
            out.emplace_back("The rotational entropy was computed using custom masses of atoms");
        else
            out.emplace_back(
                "The rotational entropy was computed with masses of atoms corresponding to most abundant isotopes "
                "(e.g. 12.00 for C)");
        out.emplace_back();
        if (res.sigma < 0)
            out.emplace_back("Spherical symmetry");
        else
            out.push_back("Symmetry number (sigma): " + std::to_string(res.sigma) + " (" +
                          GetAnyPointGroupName(FPointGroupFullNum) + ")");
        out.emplace_back();
        out.push_back("Moments of inertia: Ixx=" + Num(FIvaluesSi.x) + " ;Iyy=" + Num(FIvaluesSi.y) +
                      " ;Izz=" + Num(FIvaluesSi.z) + " (in SI)");
    }
    out.emplace_back();
    out.push_back("Multiplicity: " + std::to_string(FMultiplicity));

    if (!briefout) {
        out.emplace_back();
        out.emplace_back("Vibrational components of energy, heat capacity and entropy:");
        out.emplace_back();
        std::string header = AddSpacesToString("I    Frequency i, cm^-1   E(Thermal), " + eunit, 50);
        header = AddSpacesToString(header + clabel + sunit, 74);
        out.push_back(header + slabel + sunit);
        for (const TVibTerm& term : vibterms) {
            std::string line = AddSpacesToString(std::to_string(std::int64_t{term.outfnum} + 1), 8);
            line = AddSpacesToString(line + Num(term.freq), 26);
            line = AddSpacesToString(line + Num(term.E * u.fE), 50);
            line = AddSpacesToString(line + Num(term.C * u.fS), 74);
            out.push_back(line + Num(term.S * u.fS));
        }

        if (res.negativefreqscount > 0) {
            out.emplace_back();
            out.push_back("This job contains " + std::to_string(res.negativefreqscount) + " negative frequencies.");
            if (FUseFreqsThreshold)
                out.push_back("They were increased to the specified threshold of " + Num(FFreqsThreshold) + " cm-1");
            else
                out.emplace_back("They were excluded from the sum for Svib.");
        }

        out.emplace_back();
        header = AddSpacesToString("             E (Thermal), " + eunit, 49);
        header = AddSpacesToString(header + clabel + sunit, 79);
        out.push_back(header + slabel + sunit);
        const auto row = [&](const std::string& name, double e, double c, double s) {
            out.push_back(AtCol(AtCol(AtCol(name, e * u.fE, 20), c * u.fS, 50), s * u.fS, 80));
        };
        out.push_back(AtCol(InsertDigitToStr(InsertDigitToStr("Electronic", "0.0", 20), "0.0", 50), res.Sel * u.fS, 80));
        row("Translational", res.Etr, res.Ctr, res.Str);
        row("Rotational         ", res.Erot, res.Crot, res.Srot);
        row("Vibrational         ", res.Evib, res.Cvib, res.Svib);
        row("Total         ", res.Etherm, res.Ctot, res.Stot);
    }

    out.emplace_back();
    if (!FHasElEnergy) {
        out.emplace_back("No electronic energy: the total energies and the Gibbs energy are not computed.");
        out.push_back(AtCol("Zero point energy, " + eunit, res.ZPE * u.fE, 80));
        out.push_back(AtCol("Thermal correction to energy (tr. + rot. + vibr), " + eunit, res.Etherm * u.fE, 80));
        out.push_back(AtCol("R*T, " + eunit, res.RT * u.fE, 80));
        out.push_back(AtCol("Total entropy S, Cal/(Mol*K)", res.Stot / kcaltokdhcoef, 80));
        FComputedComponents = res;
        return;
    }
    out.push_back(AtCol("SCF energy from file, " + eunit, FElEnergyh * u.fH, 80));
    out.push_back(AtCol("Zero point energy, " + eunit, res.ZPE * u.fE, 80));
    out.push_back(AtCol("Thermal correction to energy (tr. + rot. + vibr), " + eunit, res.Etherm * u.fE, 80));
    out.push_back(AtCol("Total thermal energy, " + eunit, res.Uh * u.fH, 80));
    out.push_back(AtCol("R*T, " + eunit, res.RT * u.fE, 80));
    out.push_back(AtCol("Total enthalpy H (E(tot. therm.) + R*T), " + eunit, res.Hh * u.fH, 80));
    out.push_back(AtCol("Total entropy S, Cal/(Mol*K)", res.Stot / kcaltokdhcoef, 80));

    const std::string underscores(99, '_');
    if (recunits == truau) {
        out.push_back(underscores);
        out.push_back(AtCol("Total Gibbs energy G (H-T*S), " + eunit, G * u.fH, 80));
        out.push_back(underscores);
    } else {
        out.push_back(AtCol("Total Gibbs energy G (H-T*S), " + eunit, G * u.fH, 80));
        out.push_back(underscores);
        out.push_back(AtCol("Total Gibbs energy G (H-T*S), Hartree/particle", G, 80));
        out.push_back(underscores);
    }

    if (FHasGEnFromFileh) {
        std::string line =
            AtCol("Difference between our Gibbs energy and the one from file, " + eunit, (G - FGEnFromFileh) * u.fH, 80);
        // A relative difference to a zero energy means nothing; it is left out.
        if (FGEnFromFileh != 0.0 && std::isfinite(FGEnFromFileh))
            line += " (" + FormatFixed(100.0 * (G - FGEnFromFileh) / FGEnFromFileh, 9) + "%)";
        out.push_back(std::move(line));
    }

    FComputedComponents = res;
    FComputedData.HasGh = true;
    FComputedData.Gh = G;
}

}  // namespace qm
