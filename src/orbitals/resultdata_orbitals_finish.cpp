// Finishing orbital sets of particular sources (formatted checkpoint, Molden, ORCA, NBO)
// once the basis is known, their MO names, and the composition text of chosen MOs.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "foundation/simplefuncs_text.h"
#include "molecule/chemdata_u.h"
#include "orbitals/resultdata_orbitals.h"

namespace qm {

namespace {

// The smallest coefficient the composition text names, and the share of an MO's
// squared coefficients after which it stops.
constexpr double kAnalyzeMinCoef = 5e-4;
constexpr double kAnalyzeShare = 0.9;

// "Alpha molecular orbital " or "alpha molecular orbital " and the like.
std::string MOWords(bool capital, const char* spin) {
    std::string res = spin;
    if (!res.empty()) res += ' ';
    res += "molecular orbital ";
    // The text is never empty here, so the first character exists even without a spin word.
    if (capital) res[0] = static_cast<char>(CharToUpper(res[0]));
    return res;
}

// The element symbol of an atom type, "X" for a type outside the element table.
std::string SymbolOf(std::int32_t type) {
    // Analyze passes 0 when it can't look up the atom, which also ends up as "X".
    if (type < 1 || type > 105) return "X";
    return AtomTypeName(type);
}

}  // namespace

// Adds a suffix such as " (Occ., E=-0.5000)" to `name` and leaves `briefname` short. It appends,
// so the names have to be freshly assigned before each call. A missing energy is printed as zero.
void TOrbitalsMatrix::AppendOccEnergyToNames() {
    for (TMolOrbitalData& mo : FMolOrbitalsData)
        mo.name += std::string(mo.occupied ? " (Occ." : " (Unocc.") + ", E=" +
                   FormatFixed(mo.HasEnergy ? mo.Energy : 0.0, 4) + ")";
}

// The order matters: the binding stores the shell numbers from which the atom numbers are taken,
// and the renaming of f, g and h components needs the subnums to be settled already.
void TOrbitalsMatrixList::AssignFCHBasisData() {
    for (auto& m : FMatrixes) {
        m->AssignBasisData();
        m->AssignAtomNumsFromBasisData();
        m->ChangeGaussianFGOrder();
    }
    UpdateExisting();
    // Names are built only if OrbExisting still holds after the binding.
    if (!OrbExisting) return;
    for (auto& m : FMatrixes) {
        // A single set gets no spin word; with several sets the word tells them apart.
        const char* spin = FCount == 1 ? "" : (m->FIsBeta ? "beta" : "alpha");
        for (std::int32_t w = 0; w < m->FXCount; ++w) {
            TMolOrbitalData& mo = m->FMolOrbitalsData[static_cast<std::size_t>(w)];
            const std::string n = UniformNumberString(w + 1, m->FXCount);
            mo.name = MOWords(true, spin) + n;
            mo.briefname = MOWords(false, spin) + n;
        }
        m->AppendOccEnergyToNames();
    }
}

void TOrbitalsMatrixList::AssignMoldenBasisData() {
    // Binding, atom numbers and f order follow each other for the same reasons as in
    // AssignFCHBasisData.
    for (auto& m : FMatrixes) m->AssignMoldenBasisData();
    for (auto& m : FMatrixes) m->AssignAtomNumsFromBasisData();
    for (auto& m : FMatrixes) m->ChangeMoldenFGOrder();
    UpdateExisting();
    if (!OrbExisting) return;
    for (auto& m : FMatrixes) {
        for (std::int32_t w = 0; w < m->FXCount; ++w) {
            TMolOrbitalData& mo = m->FMolOrbitalsData[static_cast<std::size_t>(w)];
            // Sets kept apart by spin take the word from the set. A single set may still hold MOs
            // of both spins, and then each MO carries its own flag.
            const char* spin = "";
            if (FCount > 1)
                spin = m->FIsBeta ? "beta" : "alpha";
            else if (mo.HasMixedSpinData)
                spin = mo.MixedSpinDataBeta ? "beta" : "alpha";
            const std::string n = UniformNumberString(w + 1, m->FXCount);
            mo.name = MOWords(true, spin) + n;
            mo.briefname = MOWords(false, spin) + n;
        }
        m->AppendOccEnergyToNames();
    }
}

// Flips the sign of certain spherical coefficients to change their phase convention. It needs the
// orbital types to be known, and a second call would undo the first.
void TOrbitalsMatrixList::AlterCoefsForOrcaFGHFuncs() {
    for (auto& m : FMatrixes)
        for (std::int32_t ao = 0; ao < m->FYCount; ++ao) {
            const TOrbitalType& t = m->FAtomOrbitalsData[static_cast<std::size_t>(ao)].orbtype;
            if (!t.Internal || t.typenum < 3 || t.typenum > 5) continue;
            const std::int32_t absm = std::abs(t.GetM());
            // Affected are components with |m| = 3 in f, g and h shells and |m| = 4 in g and h
            // shells. A g function with m = -4 and coefficient 0.3 becomes -0.3, while those with
            // |m| up to 2 or equal to 5 keep their sign.
            if (absm != 3 && !(absm == 4 && t.typenum >= 4)) continue;
            for (std::int32_t mo = 0; mo < m->FXCount; ++mo) m->Coef(ao, mo) = -m->Coef(ao, mo);
        }
}

void TOrbitalsMatrixList::AssignNBOBasisData() {
    if (!OrbExisting) return;
    for (auto& m : FMatrixes) {
        // Set before the binding so that it assigns shells without replacing the components; these
        // come from the basis's own component lists two calls later.
        m->FOrbTypesSet = true;
        m->AssignBasisData();
        m->AssignAtomNumsFromBasisData();
        m->AssignGaussiansOrderFromBasisData();
    }
    UpdateExisting();
}

void TOrbitalsMatrix::Analyze(const std::vector<std::int32_t>& orbs, std::vector<std::string>& list) const {
    // No MOs chosen means no heading either, and `list` stays untouched.
    if (orbs.empty()) return;
    list.push_back("Analysis of data from \"" + FSecName + "\" section:");
    list.emplace_back();
    const TIntArray* atoms = FParentMatrixList ? &FParentMatrixList->FAtoms : nullptr;
    std::vector<std::int32_t> order(static_cast<std::size_t>(FYCount));
    std::vector<double> squares(static_cast<std::size_t>(FYCount));
    for (const std::int32_t j : orbs) {
        if (j < 0 || j >= FXCount) continue;
        double total = 0;
        for (std::int32_t ao = 0; ao < FYCount; ++ao) {
            const double c = Coef(ao, j);
            // Squares serve both for sorting by size regardless of sign and as the measure of an
            // AO's share; overlap between AOs is not included.
            squares[static_cast<std::size_t>(ao)] = c * c;
            total += c * c;
        }
        std::iota(order.begin(), order.end(), 0);
        // The stable sort keeps AOs of equal weight in their original order, so the text comes out
        // the same each time.
        std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            return squares[static_cast<std::size_t>(a)] > squares[static_cast<std::size_t>(b)];
        });

        const TMolOrbitalData& mo = FMolOrbitalsData[static_cast<std::size_t>(j)];
        std::string line = "In " + mo.briefname + " (";
        if (mo.HasOccupiedVal)
            line += "occ.=" + FormatFixed(mo.OccupiedVal, 2);
        else
            line += mo.occupied ? "occupied" : "unoccupied";
        if (!mo.sym.empty()) line += ", " + mo.sym;
        if (mo.HasEnergy) line += ", E=" + FormatFixed(mo.Energy, 6);
        line += ") main atomic orbitals are: ";

        double sum = 0;
        for (const std::int32_t ao : order) {
            const double c = Coef(ao, j);
            // The AOs come in falling order of size, so once one is too small all the rest are
            // too, and the loop can stop.
            if (std::abs(c) < kAnalyzeMinCoef) break;
            const TAtomOrbitalData& rec = FAtomOrbitalsData[static_cast<std::size_t>(ao)];
            const std::int32_t type =
                atoms && rec.atomnum >= 0 && rec.atomnum < atoms->Count() ? (*atoms)[rec.atomnum] : 0;
            line += "N" + std::to_string(ao + 1) + " (" + OrbTypeName(rec.orbtype) + " on atom " + SymbolOf(type) +
                    std::to_string(rec.atomnum + 1) + ") [" + FormatFixed(c, 3) + "], ";
            sum += c * c;
            // Tested after the AO has been added, so the one that crosses the limit is still
            // named. With squares 0.64, 0.25, 0.09 and 0.02 the sum runs 0.64, 0.89, 0.98, and
            // three AOs are listed.
            if (sum > kAnalyzeShare * total) break;
        }
        // Removes the ", " after the last AO. If no AO was named, the line ends in ": " and is
        // left as it is.
        if (line.size() > 2 && line[line.size() - 2] == ',') line.resize(line.size() - 2);
        list.push_back(std::move(line));
        list.emplace_back();
    }
}

}  // namespace qm
