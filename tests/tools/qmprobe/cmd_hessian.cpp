// qmprobe hessian HESSIAN-FILE [XYZ-FILE]: the vibrational frequencies (cm^-1) of a
// Cartesian Hessian after mass weighting, without projecting out translations and
// rotations: the six (five) near-zero values are listed with the others, sorted, an
// imaginary one as a negative number.
//
// An xtb `hessian` file holds no atoms; the XYZ file (xtb's xtbopt.xyz, say) gives them,
// and every element weighs its main isotope. An ORCA Hessian file (.hess) and a formatted
// checkpoint (.fchk, .fch) are opened as the program opens them: their atoms (and the
// masses of a .hess file) come from the file.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "probe_input.h"
#include "foundation/matrices_u.h"
#include "molecule/NucSE_u_hessian.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"
#include "results/filetypes_u.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// The sorted frequencies of a Hessian with the masses it holds.
std::vector<double> Frequencies(const qm::THessian& hessian) {
    qm::TSqMatrix matrix = hessian.GetSqMat(true);
    std::unique_ptr<qm::TSqMatrix> vectors;
    if (!matrix.JacDiagonalize(vectors)) throw Failure("the diagonalisation was stopped");
    std::vector<double> frequencies;
    for (std::int32_t i = 0; i < matrix.Size(); ++i) {
        const double value = matrix.At(i, i);
        frequencies.push_back(std::copysign(std::sqrt(std::abs(value)), value) * qm::autocmm1coef);
    }
    std::sort(frequencies.begin(), frequencies.end());
    return frequencies;
}

nlohmann::ordered_json Json(const std::string& hessfile, std::int32_t atoms, const qm::THessian& hessian) {
    nlohmann::ordered_json j;
    j["file"] = hessfile;
    j["atoms"] = atoms;
    j["frequencies"] = Frequencies(hessian);
    return j;
}

// The force constants of the first job of a file the program opens (an ORCA Hessian
// file, a formatted checkpoint).
nlohmann::ordered_json OpenedHessian(const std::string& hessfile) {
    qm::TResultData store;
    LoadAsProgram(hessfile, store);
    if (store.JobsCount() == 0 || !store.Job(0).FHessian)
        throw Failure(hessfile + " holds no Hessian the program can read");
    const qm::TJobData& job = store.Job(0);
    return Json(hessfile, job.fatoms.Count(), *job.FHessian);
}

nlohmann::ordered_json XtbHessian(const std::string& hessfile, const std::string& xyzfile) {
    if (xyzfile.empty()) throw Failure("an xtb hessian file holds no atoms: give the XYZ file of its geometry");
    const XyzFile xyz = ReadXyz(xyzfile, false, 1, 10000);
    qm::TIntArray atoms;
    for (const int t : xyz.types) atoms.Add(t);
    qm::THessian hessian(atoms);
    if (!hessian.LoadFromxtbHessFile(hessfile))
        throw Failure(hessfile + " is not an xtb hessian file of " + std::to_string(atoms.Count()) + " atoms");
    return Json(hessfile, atoms.Count(), hessian);
}

nlohmann::ordered_json Hessian(const std::string& hessfile, const std::string& xyzfile) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::ReadNistIsotopesData();
    RequireInputFile(hessfile);
    const qm::TJobFileType kind = qm::WatchFileType(hessfile);
    if (kind == qm::jftOrcaHess || kind == qm::jftFCH) {
        if (!xyzfile.empty()) throw Failure(hessfile + " holds its atoms: give no XYZ file");
        return OpenedHessian(hessfile);
    }
    return XtbHessian(hessfile, xyzfile);
}

const Registrar reg("hessian", {"hessian HESSIAN-FILE [XYZ-FILE]",
                                "the vibrational frequencies (cm^-1, sorted, the near-zero ones of translation and "
                                "rotation included) of an xtb hessian file (the XYZ file gives its atoms), an ORCA "
                                ".hess file or a formatted checkpoint after mass weighting",
                                [](const Args& args) {
                                    if (args.empty() || args.size() > 2)
                                        throw Failure("hessian takes a Hessian file and, for an xtb hessian, an XYZ file");
                                    return Hessian(args[0], args.size() > 1 ? args[1] : std::string());
                                }});

}  // namespace
}  // namespace qmprobe
