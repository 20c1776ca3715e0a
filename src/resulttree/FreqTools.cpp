/*
 * Works out harmonic frequencies and normal modes from a job's stored Hessian and reports on
 * modes. The main path takes the mass-weighted matrix, optionally projects out overall motion,
 * diagonalises it, turns the eigenvectors into Cartesian displacements and stores them in a new
 * job. The basis returned by the projection has to be kept until the eigenvectors are transformed
 * back. The ranking of modes by atoms and the Hessian table only read a job, so they do not depend
 * on that path.
 */
#include "resulttree/FreqTools.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "foundation/qm_exception.h"
#include "foundation/simplefuncs.h"
#include "foundation/simplefuncs_text.h"
#include "molecule/MolData_axes.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_thermo.h"
#include "molecule/chemdata_u.h"
#include "platform/random_source.h"
#include "results/resultdata_maingeom.h"
#include "results/resultdata_stepconv.h"
#include "results/resultdata_store.h"

namespace qm {

namespace {

// One wavenumber in hartree.
constexpr double HartreePerWavenumber = 4.556335252913292e-6;
// Shown modes of the search by atoms.
constexpr std::int32_t MaxListedModes = 26;

double Dot(const TSqMatrix& m, std::int32_t r1, std::int32_t r2) { return m.ScalMultRows(r1, r2); }

// Row p of `d` becomes a random unit vector not orthogonal to any row before it.
void FillRandomRow(TSqMatrix& d, std::int32_t p) {
    // Draws again until the dot product with each earlier row exceeds 1e-10 in size. Row 0 has
    // nothing to be checked against, so its first draw is taken.
    const std::int32_t n = d.Size();
    for (;;) {
        for (std::int32_t c = 0; c < n; ++c) d.At(p, c) = Random() - 0.5;
        d.NormalizeRow(p);
        bool good = true;
        for (std::int32_t e = 0; e < p && good; ++e)
            if (std::fabs(Dot(d, e, p)) <= 1e-10) good = false;
        if (good) return;
    }
}

// Classical Gram-Schmidt of row p against every row before it.
void OrthogonalizeRow(TSqMatrix& d, std::int32_t p) {
    const std::int32_t n = d.Size();
    // All projections are taken from the untouched row before any is subtracted. The earlier rows
    // must already be orthonormal, so the rows have to be handled in ascending order.
    std::vector<double> s(static_cast<std::size_t>(p));
    for (std::int32_t e = 0; e < p; ++e) s[static_cast<std::size_t>(e)] = Dot(d, e, p);
    for (std::int32_t e = 0; e < p; ++e) {
        const double se = s[static_cast<std::size_t>(e)];
        for (std::int32_t c = 0; c < n; ++c) d.At(p, c) -= se * d.At(e, c);
    }
    d.NormalizeRow(p);
}

// The line of an element in the isotope block.
std::string IsotopeLine(const THessian& hess, std::int32_t type) {
    const TAtomsIsotopesData& iso = hess.FAtomsIsotopesData;
    std::string line = AtomTypeName(type) + ": m=" + FloatToStr(iso.GetFinMassOfAtomType(type));
    // A negative choice means all isotopes, and an index past the element's isotope list leaves
    // just the mass. For carbon with a chosen `intmass` of 13 the line ends in "(isotope 13C)".
    const std::int32_t chosen = iso.FChosenIsotopesArr[type];
    if (chosen < 0) return line + " (all isotopes)";
    const TIsotopeData& data = IsotopesData[static_cast<std::size_t>(type)];
    if (chosen >= data.IsotopesCount) return line;
    return line + "(isotope " + std::to_string(data.Isotopes[static_cast<std::size_t>(chosen)].intmass) +
           AtomTypeName(type) + ")";
}

}  // namespace

TSqMatrix ProcessSqMatRemoveTrRot(TSqMatrix& sqmat, const THessian& hess, TMoldataWithA& moldata) {
    const std::int32_t n = sqmat.Size();
    const std::int32_t natoms = moldata.AtomsCount();
    // Each atom owns three consecutive rows, so 3 atoms need a 9 x 9 matrix. The check comes
    // before `sqmat` or `moldata` is changed.
    if (3 * natoms != n || hess.FAtomsIsotopesData.AtomsCount() != natoms) throw Exception("Error!");
    const TDoubleArray masses = hess.FAtomsIsotopesData.GetFinMassesOfAtomsAsArray();
    // The first six rows are later normalised but not orthogonalised against each other. They come
    // out orthogonal because the origin is the centre of mass, which separates translations from
    // rotations, and the axes are principal, which makes the products of inertia vanish. The same
    // masses must therefore serve here and in the square roots below.
    moldata.SetPrincipalAxesWithCustomMasses(masses);
    moldata.MoveCoords(moldata.MassCenterWithCustomAtMasses(masses).MinVect());
    const TRotMatrix& r = moldata.PrincipalAxesTrans().rotmatrix;

    TSqMatrix d(n);
    for (std::int32_t a = 0; a < natoms; ++a) {
        const double s = std::sqrt(masses[a]);
        const TVect& p = moldata.Atom(a).Pos;
        const std::int32_t c = 3 * a;
        // Rows 0 to 2 are the translations: atom 2 has c = 6, so row 1 gets its root mass in
        // column 7. Rows 3 to 5 are the rotations, built from cross products with the position.
        for (std::int32_t t = 0; t < 3; ++t) d.At(t, c + t) = s;
        d.At(3, c) = s * (p.y * r.az - p.z * r.ay);
        d.At(3, c + 1) = s * (p.y * r.bz - p.z * r.by);
        d.At(3, c + 2) = s * (p.y * r.cz - p.z * r.cy);
        d.At(4, c) = s * (p.z * r.ax - p.x * r.az);
        d.At(4, c + 1) = s * (p.z * r.bx - p.x * r.bz);
        d.At(4, c + 2) = s * (p.z * r.cx - p.x * r.cz);
        d.At(5, c) = s * (p.x * r.ay - p.y * r.ax);
        d.At(5, c + 1) = s * (p.x * r.by - p.y * r.bx);
        d.At(5, c + 2) = s * (p.x * r.cy - p.y * r.cx);
    }
    const std::int32_t fixed = std::min<std::int32_t>(6, n);
    for (std::int32_t row = 0; row < fixed; ++row) d.NormalizeRow(row);
    // The remaining rows are all drawn first and then orthogonalised in ascending order, so each
    // is cleared of the six fixed vectors and of the finished rows before it.
    for (std::int32_t p = fixed; p < n; ++p) FillRandomRow(d, p);
    for (std::int32_t p = fixed; p < n; ++p) OrthogonalizeRow(d, p);
    for (std::int32_t p = fixed; p < n; ++p) d.NormalizeRow(p);

    // H := D H D^T.
    TSqMatrix m = d;
    // `MultByMatrix` puts its argument on the left, which is why the product starts from D^T. The
    // work is done on copies because `d` itself is returned.
    m.Transponate();
    TSqMatrix h = sqmat;
    m.MultByMatrix(h);  // M := H D^T
    m.MultByMatrix(d);  // M := D H D^T
    sqmat = std::move(m);
    // The six diagonal elements stay, but their couplings to each other and to the rest go. The
    // diagonalisation then cannot mix overall motion into the vibrations.
    for (std::int32_t i = 0; i < n; ++i)
        for (std::int32_t j = 0; j < n; ++j)
            if (i != j && (i < 6 || j < 6)) sqmat.At(i, j) = 0;
    return d;
}

TFreqsByHessianResult ComputeFrequenciesByHessian(TResultData& store, std::int32_t jobnum, bool removetrrot) {
    TFreqsByHessianResult res;
    TJobData& job = store.Job(jobnum);
    if (!job.FHessian || job.fatoms.Count() <= 1) return res;
    const THessian& hess = *job.FHessian;
    TStepGeometry& maingeom = job.GetMainGeometry();
    if (removetrrot) {
        // A linear molecule has no rotation about its own axis, so one of the six basis rows would
        // vanish and could not be normalised.
        TMoldataWithA probe = GetAdvMolData_WithoutBonds(maingeom);
        if (probe.IsLinear()) {
            res.message = cLinearHessianMessage;
            return res;
        }
    }
    TSqMatrix h = hess.GetSqMat(true);
    TMoldataWithA moldata = GetAdvMolData_WithoutBonds(maingeom);
    const std::int32_t n = h.Size();
    TSqMatrix d;
    if (removetrrot) d = ProcessSqMatRemoveTrRot(h, hess, moldata);
    std::unique_ptr<TSqMatrix> v;
    if (!h.JacDiagonalize(v, false, true)) return res;
    std::int32_t first = 0;
    if (removetrrot) {
        // The eigenvectors are the columns of `v` in the projected basis, and D^T V expresses them
        // in mass-weighted Cartesian coordinates. Sorting starts at 6 so that the decoupled
        // vectors keep their places and can be skipped. A bent molecule of three atoms has n = 9
        // and yields modes 6 to 8.
        d.Transponate();
        v->MultByMatrix(d);
        h.SortDiagValsWithEigenVects(*v, true, 6, n - 1);
        first = 6;
    } else {
        h.SortDiagValsWithEigenVects(*v, true, 0, n - 1);
    }

    // The job may move in the store's list when it grows: keep what is needed first.
    const TIntArray atoms = job.fatoms;
    const TVectsArray coords = maingeom;
    const bool hasenergy = maingeom.FHasEnergy;
    const double energy = maingeom.FEnergy;
    // `hess` belongs to the old job, so it is copied before the store grows. `job`, `maingeom` and
    // `hess` must not be used after the new job is added.
    const THessian hesscopy = [&hess] {
        THessian c;
        c.Assign(hess);
        return c;
    }();

    TJobData& newjob = store.AddSimpleGeomJob(atoms, coords, "Frequencies computed by Hessian", false);
    const std::int32_t newnum = store.JobsCount() - 1;
    TMainGeometry& newmain = newjob.MainGeometry();
    newmain.FHasEnergy = hasenergy;
    newmain.FEnergy = energy;
    if (hasenergy) newmain.Description.Add("Energy: " + FloatToStr(energy));
    newjob.FHideJobNode = false;
    newjob.ftype = jtfreq;
    newmain.Name = "Molecular geometry";

    const TAtomsIsotopesData& iso = hesscopy.FAtomsIsotopesData;
    const std::int32_t natoms = n / 3;
    for (std::int32_t k = first; k < n; ++k) {
        const double lambda = h.At(k, k);
        // The sign of the eigenvalue is carried over, so an imaginary frequency appears as a
        // negative number. For lambda = -2.076e-5 the root is 4.556e-3 and `nu` is about -1000.
        const double nu = (lambda < 0 ? -1.0 : 1.0) * std::sqrt(std::fabs(lambda)) / HartreePerWavenumber;
        TFreqGeometry& mode = newjob.GrowFrequencies();
        mode.FHasFreq = true;
        mode.FFreq = nu;
        mode.Description.Add("Frequency: " + FloatToStr(nu));
        mode.Name = "Frequency " + FloatToStr(nu);
        for (std::int32_t a = 0; a < natoms; ++a) {
            // Dividing by the root of the mass undoes the mass weighting. The mode is not
            // normalised again afterwards.
            const double s = std::sqrt(iso.GetFinAtMass(a));
            mode.Add(TVect{v->At(3 * a, k) / s, v->At(3 * a + 1, k) / s, v->At(3 * a + 2, k) / s});
        }
    }

    newjob.fdescription.Add("Frequencies computed by Hessian");
    if (iso.AtomMassesBaseType() == TAtomsMassesBaseType::ambTypeIsotopes) {
        newjob.fdescription.Add("");
        newjob.fdescription.Add("This computation implies the following isotopes:");
        newjob.fdescription.Add("");
        // Collecting the types first gives each element one line, however many of its atoms there
        // are.
        std::vector<bool> present(AtomTypesCount, false);
        for (const std::int32_t t : newjob.fatoms.Items())
            if (t >= 1 && t < AtomTypesCount) present[static_cast<std::size_t>(t)] = true;
        for (std::int32_t t = 1; t < AtomTypesCount; ++t)
            if (present[static_cast<std::size_t>(t)]) newjob.fdescription.Add(IsotopeLine(hesscopy, t));
    }
    newmain.Description.Add("Masses of individual atoms in this molecule:");
    for (std::int32_t a = 0; a < hesscopy.FAtoms.Count(); ++a)
        newmain.Description.Add(AtomTypeName(hesscopy.FAtoms[a]) + std::to_string(a + 1) +
                                ": m=" + FloatToStr(iso.GetFinAtMass(a)));

    auto newhess = std::make_shared<THessian>();
    newhess->Assign(hesscopy);
    newjob.FHessian = std::move(newhess);

    if (removetrrot) {
        // Reported only after projection, when the job lists 3N - 6 modes; without it all 3N are
        // listed, overall motion included.
        TThermDataCalculator calculator;
        newjob.SetThermDataCalculator(calculator, nullptr, false, 0.0, newmain.FHasEnergy, newmain.FEnergy);
        std::vector<std::string> lines;
        calculator.ComputeThermFunc(lines, truJouleMolK, true);
        newjob.fdescription.Add("");
        for (const std::string& line : lines) newjob.fdescription.Add(line);
    }
    res.newjob = newnum;
    return res;
}

std::vector<std::string> FindFreqsWithAtomsLines(const TJobData& job, const TIntArray& atoms) {
    std::vector<std::string> lines;
    if (atoms.Count() == 0) return lines;
    const std::int32_t count = job.FrequenciesCount();
    TDoubleArray w;
    for (std::int32_t f = 0; f < count; ++f) {
        const TFreqGeometry& mode = job.Frequency(f);
        double sum = 0;
        // Indices outside the mode add nothing but still count in the divisor. That divisor is the
        // same for each mode, so it cancels in the shares.
        for (const std::int32_t a : atoms.Items())
            if (a >= 0 && a < mode.Count()) sum += mode[a].VectRad2();
        w.Add(sum / atoms.Count());
    }
    const TIntArray order = w.GetSortedNums(false);
    double total = 0;
    for (std::int32_t f = 0; f < count; ++f) total += w[f];
    total = Safe(total);
    for (std::int32_t q = 0; q < std::min(count, MaxListedModes); ++q) {
        const std::int32_t f = order[q];
        const TFreqGeometry& mode = job.Frequency(f);
        char share[64];
        // Weights 0.3 and 0.1 give 75.0000% and 25.0000%. The total covers the unlisted modes too,
        // so the lines shown may sum to less than 100.
        std::snprintf(share, sizeof share, "%.4f", w[f] / total * 100);
        std::string line = "Frequency " + std::to_string(f + 1) + " [" + share + "%]";
        if (mode.FHasIRInten) line += "; IR intens " + FloatToStr(mode.FIRInten);
        if (mode.FHasRamAct) line += "; Raman act " + FloatToStr(mode.FRamAct);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::vector<double>> HessianTable(const TJobData& job, bool masswcoords) {
    std::vector<std::vector<double>> rows;
    if (!job.FHessian) return rows;
    const TSqMatrix m = job.FHessian->GetSqMat(masswcoords);
    rows.assign(static_cast<std::size_t>(m.Size()), std::vector<double>(static_cast<std::size_t>(m.Size())));
    for (std::int32_t i = 0; i < m.Size(); ++i)
        for (std::int32_t j = 0; j < m.Size(); ++j)
            rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = m.At(i, j);
    return rows;
}

}  // namespace qm
