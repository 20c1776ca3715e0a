// The values a Gaussian step takes from its own abstract: maximum and RMS force, dipole
// moment, and the time and energies of a dynamics step.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "readers/gaussian_gamess/gaussian_step.h"
#include "readers/gaussian_gamess/gaussian_step_detail.h"

namespace qm {

using namespace gaussstep;

namespace {

// Debye per atomic unit of the two dipole lines that print atomic units.
constexpr double cDipoleEqualsToDebye = 2.541765;
constexpr double cDipoleFieldToDebye = 2.54179;

// Converts the given fields of a line one after the other into `values`; false at the
// first field that does not convert (the fields before it are kept).
template <std::size_t N>
bool ReadFields(std::string_view line, const std::array<std::int32_t, N>& firsts, std::int32_t count,
                std::array<double*, N> values) {
    for (std::size_t i = 0; i < N; ++i)
        if (!TryNumber(Field(line, firsts[i], count), *values[i])) return false;
    return true;
}

void ReadMaxRMSForce(TStepGeometry& step) {
    const TParserList& d = step.Description;
    const std::int32_t line = d.FindCopyFromTo("Maximum Force", 2, 0, d.Count() - 2);
    if (line < 0) return;
    double maxforce = 0;
    double rmsforce = 0;
    const bool hasmax = TryNumber(Field(d.AnsiLine(line), 15, 20), maxforce);
    const bool hasrms = TryNumber(Field(d.AnsiLine(line + 1), 15, 20), rmsforce);
    if (hasmax) step.FMaxGradient = maxforce;
    if (hasrms) step.FRMSGradient = rmsforce;
    step.FHasMaxRMSGradient = hasmax && hasrms;
}

// "Dipole moment (...)" with the components on the next line, in the newer (19
// characters a field) or the older (10 characters) layout.
void ReadDipoleTable(TStepGeometry& step, std::int32_t line) {
    const std::string_view next = step.Description.AnsiLine(line + 1);
    TVect dipole = step.FDipole;
    double total = step.FDipoleVal;
    bool ok = false;
    if (CharAt(next, 22) == '.')
        ok = ReadFields<4>(next, {8, 34, 60, 86}, 19, {&dipole.x, &dipole.y, &dipole.z, &total});
    else
        ok = ReadFields<4>(next, {8, 25, 42, 59}, 10, {&dipole.x, &dipole.y, &dipole.z, &total});
    step.FDipole = dipole;
    step.FDipoleVal = total;
    step.FHasDipole = ok;
}

// "Dipole moment=" with three numbers in atomic units; the line gets the value in Debye.
void ReadDipoleEquals(TStepGeometry& step, std::int32_t line) {
    const std::string text(step.Description.AnsiLine(line));
    const std::vector<std::string_view> words = Words(Field(text, 16, static_cast<std::int32_t>(text.size())));
    if (words.size() < 3) return;
    TVect dipole;
    if (!TryNumber(words[0], dipole.x) || !TryNumber(words[1], dipole.y) || !TryNumber(words[2], dipole.z)) return;
    step.FDipole = dipole;
    step.FDipoleVal = dipole.VectRad() * cDipoleEqualsToDebye;
    step.FHasDipole = true;
    char value[64];
    std::snprintf(value, sizeof value, "%.4f", step.FDipoleVal);
    step.Description.Delete(line);
    step.Description.Insert(line, text + "     {" + value + " D}");
}

// "Dipole        =" with Fortran exponents, atomic units.
void ReadDipoleField(TStepGeometry& step) {
    const TParserList& d = step.Description;
    const std::int32_t line = d.FindCopyFromTo("Dipole        =", 2, 0, d.Count() - 1);
    if (line < 0) return;
    std::string text(d.AnsiLine(line));
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == 'd') c = 'E';
    }
    TVect dipole;
    if (!TryNumber(Field(text, 17, 15), dipole.x) || !TryNumber(Field(text, 32, 15), dipole.y) ||
        !TryNumber(Field(text, 47, 15), dipole.z))
        return;
    step.FHasDipole = true;
    step.FDipole = MultVect(dipole, cDipoleFieldToDebye);
}

void ReadDynamics(TStepGeometry& step) {
    const TParserList& d = step.Description;
    const std::int32_t timeline = d.FindCopyFromTo("Time (fs)", 2, 0, d.Count() - 1);
    if (timeline >= 0) {
        const std::vector<std::string_view> words = Words(d.AnsiLine(timeline));
        double time = 0;
        if (!words.empty() && TryNumber(words.back(), time)) {
            step.FBOMDTimeFS = time;
            step.FHasBOMDTimeFS = true;
        }
    }
    const std::int32_t ekin = d.FindCopyFromTo("EKin =", 2, 0, d.Count() - 1);
    if (ekin >= 0) {
        double kin = 0, pot = 0, tot = 0;
        if (ReadFields<3>(d.AnsiLine(ekin), {8, 32, 56}, 16, {&kin, &pot, &tot})) {
            step.FBOMDKinEnergy = kin;
            step.FBOMDPotEnergy = pot;
            step.FBOMDTotEnergy = tot;
            step.FHasBOMDKinPotEnergy = true;
        }
    }
}

}  // namespace

void UpdateDataFromConspectGauss(TStepGeometry& step) {
    ReadMaxRMSForce(step);

    std::int32_t found = -1;
    const std::int32_t dipole = step.Description.FindCopiesFromTo({"Dipole moment (", "Dipole moment="}, {2, 2}, 2, 0,
                                                                   step.Description.Count() - 1, found);
    if (dipole >= 0) {
        if (found == 0)
            ReadDipoleTable(step, dipole);
        else
            ReadDipoleEquals(step, dipole);
    }
    if (!step.FHasDipole) ReadDipoleField(step);

    ReadDynamics(step);
}

}  // namespace qm
