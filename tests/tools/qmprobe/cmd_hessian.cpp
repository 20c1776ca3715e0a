// qmprobe hessian HESSIAN-FILE [XYZ-FILE]: the vibrational frequencies (cm^-1) of a
// Cartesian Hessian after mass weighting with the main isotope of every element,
// without projecting out translations and rotations: the six (five) near-zero values
// are listed with the others, sorted, an imaginary one as a negative number.
//
// An xtb `hessian` file holds no atoms; the XYZ file (xtb's xtbopt.xyz, say) gives them.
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

namespace qmprobe {
namespace {

nlohmann::ordered_json Hessian(const std::string& hessfile, const std::string& xyzfile) {
    const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
    qm::ReadNistIsotopesData();
    if (xyzfile.empty()) throw Failure("an xtb hessian file holds no atoms: give the XYZ file of its geometry");
    const XyzFile xyz = ReadXyz(xyzfile, false, 1, 10000);
    qm::TIntArray atoms;
    for (const int t : xyz.types) atoms.Add(t);

    qm::THessian hessian(atoms);
    if (!hessian.LoadFromxtbHessFile(hessfile))
        throw Failure(hessfile + " is not an xtb hessian file of " + std::to_string(atoms.Count()) + " atoms");
    qm::TSqMatrix matrix = hessian.GetSqMat(true);
    std::unique_ptr<qm::TSqMatrix> vectors;
    if (!matrix.JacDiagonalize(vectors)) throw Failure("the diagonalisation was stopped");
    std::vector<double> frequencies;
    for (std::int32_t i = 0; i < matrix.Size(); ++i) {
        const double value = matrix.At(i, i);
        frequencies.push_back(std::copysign(std::sqrt(std::abs(value)), value) * qm::autocmm1coef);
    }
    std::sort(frequencies.begin(), frequencies.end());

    nlohmann::ordered_json j;
    j["file"] = hessfile;
    j["atoms"] = atoms.Count();
    j["frequencies"] = frequencies;
    return j;
}

const Registrar reg("hessian", {"hessian HESSIAN-FILE [XYZ-FILE]",
                                "the vibrational frequencies (cm^-1, sorted, the near-zero ones of translation and "
                                "rotation included) of an xtb hessian file after mass weighting; the XYZ file gives "
                                "its atoms",
                                [](const Args& args) {
                                    if (args.empty() || args.size() > 2)
                                        throw Failure("hessian takes a Hessian file and an XYZ file");
                                    return Hessian(args[0], args.size() > 1 ? args[1] : std::string());
                                }});

}  // namespace
}  // namespace qmprobe
