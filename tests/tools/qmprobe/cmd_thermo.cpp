// qmprobe thermo FILE: the ideal-gas thermochemistry of one structure, computed as the
// program does, from a small keyword file:
//
//   # comment                      lines starting with "#" and blank lines are skipped
//   temperature 298.15             K (default 298.15)
//   pressure 101325                Pa (default 101325)
//   multiplicity 1                 (default 1)
//   energy -76.4                   electronic energy, hartree (default 0)
//   pointgroup C2v                 Schoenflies name as the program spells it ("C2v",
//                                  "Dinfh", "Td"); default C1, and for an atoms block
//                                  Spher for one atom, Cinfv or Dinfh for a linear one
//   threshold 100                  frequencies below it count as it, cm^-1 (default off)
//   units JouleMolK                report units: JouleMolK, CalMolK, JouleMol, CalMol,
//                                  au, EV (default JouleMolK)
//   gibbs -76.39                   a Gibbs energy to compare with, hartree (optional)
//   brief                          the short report
//   frequencies 1595 3657          cm^-1; more numbers may follow on lines of their own
//   3756
//   atoms                          one line per atom up to "end": element symbol (or
//   O  0.0  0.0    0.117           atomic number), x, y, z in angstrom and optionally
//   H  0.0  0.757 -0.467           the atom's mass in amu (default: the mass of the
//   H  0.0 -0.757 -0.467           element's most abundant isotope)
//   end
//
// Without an atoms block the structure is given by "mass M" (amu) and, unless "atom"
// (a single atom) is given, "moments IA IB IC" (amu * A^2, ascending) with "linear"
// for a linear molecule.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/MolData_u.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_thermo.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"

namespace qmprobe {
namespace {

struct AtomLine {
    int type = 0;
    qm::TVect pos;
    std::optional<double> mass;
};

struct Input {
    double temperature = 298.15;
    double pressure = 101325;
    std::int32_t multiplicity = 1;
    double energy = 0;
    std::optional<std::string> pointgroup;
    std::optional<double> threshold;
    qm::tthermrecountunits units = qm::truJouleMolK;
    std::optional<double> gibbs;
    bool brief = false;
    std::vector<double> frequencies;
    std::vector<AtomLine> atoms;
    bool hasatoms = false;
    std::optional<double> mass;
    std::optional<qm::TVect> moments;
    bool linear = false;
    bool singleatom = false;
};

qm::tthermrecountunits UnitsOf(const std::string& name) {
    static const std::pair<const char*, qm::tthermrecountunits> table[] = {
        {"JouleMolK", qm::truJouleMolK}, {"CalMolK", qm::truCalMolK}, {"JouleMol", qm::truJouleMol},
        {"CalMol", qm::truCalMol},       {"au", qm::truau},           {"EV", qm::truEV}};
    for (const auto& [text, units] : table)
        if (name == text) return units;
    throw Failure("unknown units \"" + name + "\"");
}

Input ReadInput(const std::filesystem::path& filename) {
    std::ifstream in = OpenInputFile(filename);
    Input input;
    std::string line;
    int lineno = 0;
    bool inatoms = false;
    bool infreqs = false;
    const auto fail = [&](const std::string& what) -> Failure {
        return Failure("line " + std::to_string(lineno) + ": " + what);
    };
    const auto number = [&](const std::vector<std::string>& w, std::size_t i) {
        double v = 0;
        if (i >= w.size() || !ParseDouble(w[i], v)) throw fail("a number is missing or wrong");
        return v;
    };
    while (std::getline(in, line)) {
        ++lineno;
        const std::vector<std::string> w = Words(line);
        if (w.empty() || w[0][0] == '#') continue;
        const std::string& key = w[0];
        if (inatoms) {
            if (key == "end") {
                inatoms = false;
                continue;
            }
            if (w.size() != 4 && w.size() != 5) throw fail("an atom line is \"El x y z [mass]\"");
            AtomLine atom;
            std::int32_t charge = 0;
            atom.type = ParseInt(key, charge) ? (qm::IsValidAtomType(charge) ? charge : -1) : qm::AtomTypeNumSafe(key);
            if (atom.type <= 0) throw fail("unknown element \"" + key + "\"");
            atom.pos = {number(w, 1), number(w, 2), number(w, 3)};
            if (w.size() == 5) {
                atom.mass = number(w, 4);
                if (!(*atom.mass > 0)) throw fail("an atom's mass must be above 0");
            }
            input.atoms.push_back(atom);
            continue;
        }
        double first = 0;
        if (infreqs && ParseDouble(key, first)) {
            for (std::size_t i = 0; i < w.size(); ++i) input.frequencies.push_back(number(w, i));
            continue;
        }
        infreqs = false;
        const auto single = [&]() {
            if (w.size() != 2) throw fail("\"" + key + "\" takes one value");
            return number(w, 1);
        };
        if (key == "temperature") {
            input.temperature = single();
        } else if (key == "pressure") {
            input.pressure = single();
        } else if (key == "multiplicity") {
            if (w.size() != 2 || !ParseInt(w[1], input.multiplicity)) throw fail("multiplicity takes one integer");
        } else if (key == "energy") {
            input.energy = single();
        } else if (key == "pointgroup") {
            if (w.size() != 2) throw fail("pointgroup takes one name");
            input.pointgroup = w[1];
        } else if (key == "threshold") {
            input.threshold = single();
        } else if (key == "units") {
            if (w.size() != 2) throw fail("units takes one name");
            input.units = UnitsOf(w[1]);
        } else if (key == "gibbs") {
            input.gibbs = single();
        } else if (key == "brief") {
            input.brief = true;
        } else if (key == "frequencies") {
            for (std::size_t i = 1; i < w.size(); ++i) input.frequencies.push_back(number(w, i));
            infreqs = true;
        } else if (key == "atoms") {
            if (input.hasatoms) throw fail("a second atoms block");
            input.hasatoms = true;
            inatoms = true;
        } else if (key == "mass") {
            input.mass = single();
        } else if (key == "moments") {
            if (w.size() != 4) throw fail("moments takes three values");
            input.moments = qm::TVect{number(w, 1), number(w, 2), number(w, 3)};
        } else if (key == "linear") {
            input.linear = true;
        } else if (key == "atom") {
            input.singleatom = true;
        } else {
            throw fail("unknown keyword \"" + key + "\"");
        }
    }
    if (inatoms) throw Failure("the atoms block has no \"end\"");
    return input;
}

// True when every atom of the molecule (centred on its mass centre) has a partner of
// the same element and mass at the opposite position: a linear molecule of Dinfh.
bool IsCentrosymmetric(const qm::TMolDataSource& mol, const qm::TDoubleArray& masses) {
    for (std::int32_t i = 0; i < mol.AtomsCount(); ++i) {
        bool found = false;
        for (std::int32_t k = 0; k < mol.AtomsCount() && !found; ++k)
            found = mol.Atom(k).AtomType == mol.Atom(i).AtomType && std::fabs(masses[k] - masses[i]) < 1e-6 &&
                    qm::CoordsDist(mol.Atom(k).Pos, qm::MinVect(mol.Atom(i).Pos)) < 1e-3;
        if (!found) return false;
    }
    return true;
}

nlohmann::ordered_json Thermo(const std::filesystem::path& filename) {
    const qm::ScopedUiServices scope(std::make_unique<QuietUi>());
    qm::ReadNistIsotopesData();
    const Input input = ReadInput(filename);

    qm::TThermDataCalculator calc;
    calc.FTemterK = input.temperature;
    calc.FPressurePa = input.pressure;
    calc.FMultiplicity = input.multiplicity;
    calc.FElEnergyh = input.energy;
    for (std::size_t i = 0; i < input.frequencies.size(); ++i)
        calc.FFrequencies.AddFreq(static_cast<std::int32_t>(i), input.frequencies[i]);
    if (input.threshold) {
        calc.FUseFreqsThreshold = true;
        calc.FFreqsThreshold = *input.threshold;
    }
    if (input.gibbs) {
        calc.FHasGEnFromFileh = true;
        calc.FGEnFromFileh = *input.gibbs;
    }

    qm::TVect moments;  // amu * A^2
    bool centrosymmetric = false;
    if (input.hasatoms) {
        if (input.atoms.empty()) throw Failure("the atoms block holds no atom");
        qm::TMoldataWithA mol;
        qm::TDoubleArray masses;
        double total = 0;
        for (const AtomLine& a : input.atoms) {
            mol.AddAtom(static_cast<qm::TAtomType>(a.type), a.pos);
            const double m = a.mass ? *a.mass : qm::IsotopesData[static_cast<std::size_t>(a.type)].MainIsotopeMass();
            if (!(m > 0)) throw Failure("no isotope data for " + qm::AtomTypeName(a.type));
            masses.Add(m);
            total += m;
            calc.FAtomTypes.Add(a.type);
            calc.FCoords.Add(a.pos);
            calc.FUseCustomAtomMasses = calc.FUseCustomAtomMasses || a.mass.has_value();
        }
        calc.FMasskg = total * qm::AmuToKgCoef;
        calc.FIsSingleAtom = input.atoms.size() == 1;
        if (!calc.FIsSingleAtom) {
            try {
                moments = mol.SetPrincipalAxesWithCustomMasses(masses);
            } catch (const qm::Exception& e) {
                throw Failure(std::string("principal axes: ") + e.what());
            }
            calc.FIsLinear = moments.x <= 1e-8 * std::max(1.0, moments.z);
            if (calc.FIsLinear && !input.pointgroup) centrosymmetric = IsCentrosymmetric(mol, masses);
        }
    } else {
        if (!input.mass) throw Failure("give either an atoms block or the mass");
        calc.FMasskg = *input.mass * qm::AmuToKgCoef;
        calc.FIsSingleAtom = input.singleatom;
        calc.FIsLinear = input.linear;
        if (!calc.FIsSingleAtom) {
            if (!input.moments) throw Failure("give the moments of inertia (or \"atom\" for a single atom)");
            moments = *input.moments;
        }
    }
    calc.FIvaluesSi = moments.GetMultVect(qm::AmuAng2ToKgM2Coef);

    std::string group = input.pointgroup.value_or(calc.FIsSingleAtom ? "Spher"
                                          : calc.FIsLinear ? (centrosymmetric ? "Dinfh" : "Cinfv")
                                                           : "C1");
    calc.FPointGroupFullNum = qm::GetAnyPointGroupNum(group);
    if (calc.FPointGroupFullNum == -2) throw Failure("unknown point group \"" + group + "\"");

    std::vector<std::string> report;
    try {
        calc.ComputeThermFunc(report, input.units, input.brief);
    } catch (const qm::Exception& e) {
        throw Failure(e.what());
    }
    const qm::TThermComponents& c = calc.FComputedComponents;

    nlohmann::ordered_json j;
    j["temperature"] = calc.FTemterK;
    j["pressure"] = calc.FPressurePa;
    j["mass_kg"] = calc.FMasskg;
    j["moments_si"] = {calc.FIvaluesSi.x, calc.FIvaluesSi.y, calc.FIvaluesSi.z};
    j["single_atom"] = calc.FIsSingleAtom;
    j["linear"] = calc.FIsLinear;
    j["point_group"] = qm::GetAnyPointGroupName(calc.FPointGroupFullNum);
    j["sigma"] = c.sigma;
    j["multiplicity"] = calc.FMultiplicity;
    j["frequencies_used"] = c.usedfreqscount;
    j["negative_frequencies"] = c.negativefreqscount;
    j["entropy"] = {{"electronic", c.Sel},     {"translational", c.Str}, {"rotational", c.Srot},
                    {"vibrational", c.Svib},   {"total", c.Stot}};
    j["heat_capacity"] = {{"translational", c.Ctr}, {"rotational", c.Crot}, {"vibrational", c.Cvib},
                          {"total", c.Ctot}};
    j["energy"] = {{"translational", c.Etr}, {"rotational", c.Erot}, {"vibrational", c.Evib},
                   {"zero_point", c.ZPE},    {"thermal", c.Etherm},  {"rt", c.RT}};
    j["units_of_terms"] = "J/mol and J/(mol*K)";
    j["U_hartree"] = c.Uh;
    j["H_hartree"] = c.Hh;
    j["G_hartree"] = calc.FComputedData.Gh;
    j["report"] = report;
    return j;
}

const Registrar reg("thermo", {"thermo FILE",
                               "the ideal-gas thermochemistry (rigid rotor, harmonic oscillator) of the structure, "
                               "frequencies and conditions of a keyword file (see cmd_thermo.cpp): every term in J/mol "
                               "and J/(mol*K), U, H and G in hartree, and the program's report lines",
                               [](const Args& args) {
                                   if (args.size() != 1) throw Failure("thermo takes one input file");
                                   return Thermo(args[0]);
                               }});

}  // namespace
}  // namespace qmprobe
