// The population reader of a Gaussian step: solvation spheres, NMR shieldings, charges
// and spin densities, APT charges, hyperfine couplings, electrostatic-potential charges,
// the dipole lines of the abstract, the orbital energies and coefficients, and the NBO
// analysis that follows.
#include "readers/gaussian_gamess/gaussian_populations.h"

#include <array>
#include <string>
#include <utility>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs_text.h"
#include "readers/gaussian_gamess/gaussian_nbo.h"
#include "readers/gaussian_gamess/gaussian_orbitals.h"
#include "readers/gaussian_gamess/gaussian_populations_detail.h"

namespace qm {

namespace {

using gaussprops::At;
using gaussprops::CharAt;
using gaussprops::Chars;

TGaussOrbitalCoefficientsReader& CoefficientsReaderSlot() {
    static TGaussOrbitalCoefficientsReader reader;
    return reader;
}

// The spheres of the solvation model ("Spheres list:" table).
void ReadSpheres(TStepGeometry& step, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
    const std::int32_t head = list.FindCopyFromTo("Spheres list", 2, begline, lastline);
    if (head < 0) return;
    std::int32_t first = -1;
    for (std::int32_t l = head + 1; l <= head + 5 && l <= lastline; ++l)
        if (CharAt(list.AnsiLine(l), 22) == '.') {
            first = l;
            break;
        }
    if (first < 0) return;
    std::int32_t end = list.FindCharAbsense('.', 22, first, lastline);
    if (end < 0) end = lastline + 1;
    const std::int32_t last = end - 1;

    TVectsArray coords;
    try {
        coords = list.ExtractCoordsColumn(first, last, 34, 14, 48, 14, 62, 14);
    } catch (const Exception&) {
        // A centre that does not read: the spheres are left out.
        gaussprops::MarkReadProblem(step);
        return;
    }
    TDoubleArray rads;
    try {
        const TDoubleArray base = list.ExtractDoubleColumn(first, last, 17, 10);
        const TDoubleArray scale = list.ExtractDoubleColumn(first, last, 27, 8);
        if (base.Count() == coords.Count() && scale.Count() == coords.Count())
            for (std::int32_t i = 0; i < base.Count(); ++i) rads.Add(base[i] * scale[i]);
        else
            gaussprops::MarkReadProblem(step);
    } catch (const Exception&) {
        gaussprops::MarkReadProblem(step);
    }

    TSpheresData& spheres = step.EditSpheresData();
    spheres.SpheresCount = coords.Count();
    spheres.SphereCoords = std::move(coords);
    spheres.SphereRads = std::move(rads);
    step.FHasSpheresData = true;
    step.AddSourceLineStrip(list, first, last);
}

constexpr std::array<std::string_view, 5> cPopStartHeadings{
    "Magnetic shielding tensor (ppm)", "Magnetic shielding tensor (ppm)", "Magnetic shielding (ppm)",
    "Population analysis using", "Populations using transition"};
constexpr std::array<std::int32_t, 5> cPopStartColumns{7, 11, 2, 13, 4};

// The isotropic shieldings after an NMR heading at `head`; all atoms or none.
void ReadShieldings(TStepGeometry& step, const TParserList& list, std::int32_t head, std::int32_t kind,
                    std::int32_t n) {
    const std::string_view firstrow = list.AnsiLine(head + 1);
    const std::int32_t p = gaussprops::FirstPos(Chars(firstrow, 1, 40), '.');
    const std::int32_t beg = p == 32 ? 26 : 24;
    const std::int32_t last = p == 32 ? 36 : 32;
    TDoubleArray values;
    for (std::int32_t i = 0; i < n; ++i) {
        double v = 0;
        if (!step.SafeReadDoubleSource(list, head + 1 + 5 * i, beg, last, false, v)) break;
        values.Add(v);
    }
    if (values.Count() != n) {
        gaussprops::MarkReadProblem(step);
        return;
    }
    const std::int32_t c =
        step.AddProp(kind == 2 ? "CSGT NMR isotropic shielding" : "GIAO NMR isotropic shielding");
    if (c < 0) return;
    TAtomPropRec& prop = step.Prop(c);
    prop.isNMR = true;
    for (std::int32_t i = 0; i < n && static_cast<std::size_t>(i) < prop.values.size(); ++i)
        prop.values[static_cast<std::size_t>(i)] = values[i];
}

// Orbital energies and symmetry labels in popbeg..poplast; returns the line the next
// searches start from.
std::int32_t ReadOrbitalEnergies(TStepGeometry& step, const TParserList& list, std::int32_t popbeg,
                                 std::int32_t poplast, std::int32_t lastline, std::int32_t cur) {
    const std::int32_t eigbeg = list.FindCopyFromTo("Alpha  occ. eigenvalues", 2, popbeg, poplast);
    if (eigbeg < 0) return cur;
    const std::int32_t eigend = list.FindCharAbsense('-', 26, eigbeg, poplast);
    if (eigend < 0) return cur;

    std::int32_t symbeg = -1;
    std::int32_t symend = -1;
    std::int32_t found = -1;
    const std::int32_t symhead = list.FindCopiesFromTo({"Orbital Symmetries:", "Orbital symmetries:"}, {2, 2}, 2,
                                                       popbeg, eigbeg, found);
    if (symhead >= 0) {
        for (std::int32_t l = symhead; l <= lastline && l < list.Count(); ++l)
            if (CharAt(list.AnsiLine(l), 18) == '(') {
                symbeg = l;
                break;
            }
        if (symbeg >= 0) {
            symend = list.FindCharAbsense('(', 18, symbeg, eigbeg);
            if (symend >= 0) {
                const std::string_view line = list.AnsiLine(symend);
                if (Chars(line, 4, 17) == "Beta Orbitals:" || Chars(line, 2, 16) == "Beta  Orbitals:")
                    symend = list.FindCharAbsense('(', 18, symend + 1, eigbeg);
            }
        }
    }
    // Without the end of the symmetry block the labels are not read.
    if (symend < 0) symbeg = -1;
    ReadOrbEnergiesAndSymmetries(step, list, eigbeg, eigend - 1, symbeg, symend);
    return eigend - 1;
}

void ReadSpinDipoleCouplings(TStepGeometry& step, const TParserList& list, std::int32_t cur,
                             std::int32_t poplast, std::int32_t lastline, std::int32_t n) {
    const std::int32_t head = list.FindCopyFromTo("Anisotropic Spin Dipole Couplings", 15, cur, poplast);
    if (head < 0) return;
    std::int32_t first = -1;
    for (std::int32_t l = head; l <= head + 10 && l < list.Count(); ++l)
        if (CharAt(list.AnsiLine(l), 35) == '.') {
            first = l;
            break;
        }
    if (first < 0) return;
    std::int32_t end = list.FindCopyFromTo("-------", 2, first, lastline);
    if (end < 0) end = lastline;
    std::vector<std::int32_t> rows;
    for (std::int32_t l = first; l < end; ++l) {
        const char c = CharAt(list.AnsiLine(l), 6);
        if (c >= '0' && c <= '9') rows.push_back(l);
    }
    if (static_cast<std::int32_t>(rows.size()) != n) return;
    constexpr std::array<std::string_view, 3> names{
        "Spin Dipole Couplings (Baa)", "Spin Dipole Couplings (Bbb)", "Spin Dipole Couplings (Bcc)"};
    for (std::int32_t k = 0; k < 3; ++k) {
        const std::int32_t c = step.AddProp(names[static_cast<std::size_t>(k)]);
        if (c < 0) return;
        auto& values = step.Prop(c).values;
        for (std::size_t a = 0; a < rows.size() && a < values.size(); ++a) {
            const std::string_view field = Chars(list.AnsiLine(rows[a] - 1 + k), 29, 38);
            double v = 0;
            if (!TryStrToFloat(field, v)) {
                v = 0;
                gaussprops::MarkReadProblem(step);
            }
            values[a] = v;
        }
    }
}

// Merz-Kollman charges and potentials of an electrostatic-potential fit; the NBO analysis
// after them. Returns the line the following searches start from.
std::int32_t ReadElectrostatic(TStepGeometry& step, const TParserList& list, std::int32_t cur,
                               std::int32_t lastline) {
    const std::int32_t e = list.FindCopyFromTo("Electrostatic Properties Using", 13, cur, lastline);
    if (e < 0) return cur;
    const std::int32_t charges = list.FindCopyFromTo("Charges from", 2, e + 1, lastline);
    if (charges >= 0) {
        for (std::int32_t l = charges + 1; l <= charges + 20 && l < list.Count(); ++l) {
            const std::string_view line = list.AnsiLine(l);
            if (CharAt(line, 12) == '.' || CharAt(line, 15) == '.') {
                cur = ReadAtProp(step, list, "Merz-Kollman atomic charges", l, lastline);
                break;
            }
        }
    }
    const std::int32_t pot = list.FindCopyFromTo("Center     Electric", 5, cur + 1, lastline);
    if (pot >= 0) {
        for (std::int32_t l = pot + 1; l <= pot + 20 && l < list.Count(); ++l)
            if (CharAt(list.AnsiLine(l), 18) == '.') {
                cur = ReadAtProp(step, list, "Merz-Kollman electric potential", l, lastline);
                break;
            }
    }
    return cur;
}

}  // namespace

void SetGaussOrbitalCoefficientsReader(TGaussOrbitalCoefficientsReader reader) {
    CoefficientsReaderSlot() = std::move(reader);
}

const TGaussOrbitalCoefficientsReader& GaussOrbitalCoefficientsReader() noexcept { return CoefficientsReaderSlot(); }

bool FindReadPopFromGaussList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                              std::int32_t lastline) {
    const TIntArray* atoms = gaussprops::StandardAtoms(step);
    if (!atoms) return false;
    const std::int32_t n = atoms->Count();
    std::int32_t cur = begline;

    // 1. Solvation spheres.
    ReadSpheres(step, list, begline, lastline);

    // 2. NMR shieldings, or the start of the population analysis.
    std::int32_t found = -1;
    const std::int32_t start = list.FindCopiesFromTo(cPopStartHeadings, cPopStartColumns, 5, begline, lastline, found);
    std::int32_t popbeg = -1;
    if (start >= 0) {
        if (found >= 3) {
            popbeg = start;
        } else {
            ReadShieldings(step, list, start, found, n);
            std::int32_t f2 = -1;
            popbeg = list.FindCopiesFromTo({cPopStartHeadings[3], cPopStartHeadings[4]},
                                           {cPopStartColumns[3], cPopStartColumns[4]}, 2, begline, lastline, f2);
        }
    }

    if (popbeg >= 0) {
        // 3. The extent of the analysis.
        std::int32_t poplast = list.FindCopyFromTo("Leave Link", 2, popbeg, lastline);
        if (poplast < 0) poplast = lastline;
        cur = popbeg;

        // 4. Orbital energies.
        cur = ReadOrbitalEnergies(step, list, popbeg, poplast, lastline, cur);

        // 5. Orbital coefficients, when the job has a basis set.
        if (const TJobData* job = gaussprops::JobOf(step); job && job->FBasisData.Existing) {
            if (const auto& reader = CoefficientsReaderSlot()) {
                reader(step, list, cur, poplast);
                if (!step.FHasMOEnergies) step.UpdateMOEnergiesByOrbitals();
            }
        }

        // 6. Charges, and the charges with hydrogens summed close after them.
        bool g09format = false;
        bool combined = false;
        const std::int32_t s = FindReadPopSection(list, 0, cur, poplast, g09format, combined);
        if (s >= 0) {
            cur = combined ? Read2AtProps(step, list, "Atomic charges", "Spin densities", s + 2, lastline)
                           : ReadAtProp(step, list, "Total atomic charges", s + 2, lastline);
            bool g1 = false;
            bool d1 = false;
            const std::int32_t s1 = FindReadPopSection(list, 1, cur, cur + 10, g1, d1);
            if (s1 >= 0)
                cur = combined ? Read2AtProps(step, list, "Charges with summed hydrogens",
                                              "Spin densities with summed hydrogens", s1 + 2, lastline)
                               : ReadAtProp(step, list, "Charges with summed hydrogens", s1 + 2, lastline);
        }

        // 7. Spin densities of their own table.
        if (!combined) {
            bool g2 = false;
            bool d2 = false;
            const std::int32_t s2 = FindReadPopSection(list, 2, cur, poplast, g2, d2);
            if (s2 >= 0) cur = ReadAtProp(step, list, "Total atomic spin densities", s2 + 2, lastline);
        }

        // 8. APT charges.
        if (const std::int32_t l = list.FindCopyFromTo("APT atomic charges:", 2, cur, poplast); l >= 0)
            cur = ReadAtProp(step, list, "APT atomic charges", l + 2, lastline);
        if (const std::int32_t l = list.FindCopyFromTo("APT Atomic charges with hydrogens summed into heavy atoms:",
                                                       2, cur, poplast);
            l >= 0)
            cur = ReadAtProp(step, list, "APT charges with summed hydrogens", l + 2, lastline);

        // 9. Isotropic Fermi contact couplings (the search start stays).
        std::int32_t ff = -1;
        if (const std::int32_t l = list.FindCopiesFromTo(
                {"Isotropic Fermi contact couplings:", "Isotropic Fermi Contact Couplings"}, {2, 27}, 2, cur,
                poplast, ff);
            l >= 0)
            ReadAtProp(step, list, "Isotr. Fermi contact couplings (a.u.)", l + 2, lastline);

        // 10. Anisotropic spin dipole couplings.
        ReadSpinDipoleCouplings(step, list, cur, poplast, lastline, n);

        // 11. Dipole and spatial extent into the abstract, electrostatic charges, NBO.
        if (step.SearchConspect(list, {"Dipole moment", "Electronic spatial extent (au):"}, {2, 2}, {1, 0}, 2, cur,
                                poplast))
            step.Description.Add("");
        cur = ReadElectrostatic(step, list, cur, lastline);
        std::int32_t nbobeg = cur;
        std::int32_t nbolast = lastline;
        FindReadNBO(step, list, nbobeg, nbolast);
    }

    // 12. The dipole line of the abstract.
    if (step.SearchConspect(list, {"Dipole        ="}, {2}, {0}, 1, cur, lastline)) step.Description.Add("");
    return false;
}

}  // namespace qm
