// qmprobe orbitals FILE [job]: loads a file as the program opens it and prints the basis
// and the orbital sets of one job (those of its main geometry, else of its last step that
// has orbital sets).
#include <cmath>
#include <cstdint>
#include <string>

#include "command.h"
#include "probe_input.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qmprobe {
namespace {

// Gives null for a value that is absent, infinite or not a number, since JSON has no way to write
// the last two as numbers.
nlohmann::ordered_json Number(bool has, double value) {
    if (!has || !std::isfinite(value)) return nullptr;
    return value;
}

// Null needs both conditions, no shells and no Existing flag. A basis marked as existing but
// without shells is still written, with a shell count of 0.
nlohmann::ordered_json BasisJson(const qm::TBasisData& basis) {
    if (basis.ShellsCount() == 0 && !basis.Existing) return nullptr;
    std::int32_t spherical = 0;
    // Counts the shells whose finternal flag is set.
    for (const qm::TBasisShell& shell : basis.FFuncs) spherical += shell.finternal ? 1 : 0;
    return {{"existing", basis.Existing}, {"shells", basis.ShellsCount()}, {"spherical", spherical},
            {"ecp", basis.FHasEcp}};
}

// The energies of a set, null where absent.
nlohmann::ordered_json Energies(const qm::TOrbitalsMatrix& set) {
    // Absent energies keep their place as null, so entry i belongs to orbital i of the set.
    auto res = nlohmann::ordered_json::array();
    for (const qm::TMolOrbitalData& mo : set.FMolOrbitalsData) res.push_back(Number(mo.HasEnergy, mo.Energy));
    return res;
}

// Describes one orbital set in a form short enough to compare: the counts, the energies and
// occupations, and two samples of the coefficients in place of the full matrix.
nlohmann::ordered_json SetJson(const qm::TOrbitalsMatrix& set) {
    nlohmann::ordered_json j;
    j["name"] = set.FSecName;
    j["beta"] = set.FIsBeta;
    j["ordinary"] = set.FIsNormal;
    j["mos"] = set.FXCount;
    j["aos"] = set.FYCount;
    j["first_mo"] = set.FMolOrbitalsData.empty() ? nlohmann::ordered_json(nullptr)
                                                 : nlohmann::ordered_json(set.FMolOrbitalsData.front().name);
    const std::int32_t occupied = set.GetOccupiedCount();
    j["occupied"] = occupied;
    j["energies"] = Energies(set);
    auto occupations = nlohmann::ordered_json::array();
    for (const qm::TMolOrbitalData& mo : set.FMolOrbitalsData)
        occupations.push_back(Number(mo.HasOccupiedVal, mo.OccupiedVal));
    j["occupations"] = occupations;
    // Sums absolute values, so the result does not depend on the sign of an orbital: coefficients
    // 0.5 and -0.5 give 1.0, as do -0.5 and 0.5.
    double sum = 0;
    for (const double c : set.FCoefs) sum += std::abs(c);
    j["abs_sum"] = sum;
    // The sample is the start of the last occupied orbital, at most five coefficients. With 5
    // occupied orbitals "mo" is 5 and the column read is 4, as columns count from 0. A set with no
    // occupied orbital has no such column and gets null.
    if (occupied > 0) {
        auto first = nlohmann::ordered_json::array();
        for (std::int32_t ao = 0; ao < set.FYCount && ao < 5; ++ao) first.push_back(set.Coef(ao, occupied - 1));
        j["slice"] = {{"mo", occupied}, {"first", first}};
    } else {
        j["slice"] = nullptr;
    }
    return j;
}

nlohmann::ordered_json Orbitals(const Args& args) {
    if (args.empty() || args.size() > 2) throw Failure("orbitals takes a file name and optionally a job number");
    std::int32_t jobnum = 1;
    if (args.size() == 2) {
        try {
            // std::stoi throws when the text has no number or the number does not fit; both end as
            // the same message.
            jobnum = std::stoi(args[1]);
        } catch (const std::exception&) {
            throw Failure("\"" + args[1] + "\" is not a job number");
        }
    }
    qm::TResultData store;
    const qm::TJobData& job = LoadedJob(store, args[0], jobnum);

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["job"] = jobnum;
    const std::int32_t step = ShownOrbitalsStep(job);
    j["step"] = step >= 0 ? nlohmann::ordered_json(step) : nlohmann::ordered_json(nullptr);
    // Depends on the Existing flag alone, so it can be null while "basis" below still reports
    // shells.
    j["basis_functions"] = job.FBasisData.Existing ? nlohmann::ordered_json(job.FBasisData.GetAOsCount())
                                                   : nlohmann::ordered_json(nullptr);
    j["basis"] = BasisJson(job.FBasisData);
    // No step has orbitals to show. The same keys are written as at the end of the function, so a
    // reader of the output finds each of them in both cases.
    if (step < 0) {
        j["list"] = nullptr;
        j["sets"] = nlohmann::ordered_json::array();
        j["alpha_energies"] = nullptr;
        j["beta_energies"] = nullptr;
        j["homo"] = nullptr;
        j["beta_homo"] = nullptr;
        return j;
    }
    // Step 0 is the main geometry, and step k is Geometry(k - 1).
    const qm::TOrbitalsMatrixList& list =
        step == 0 ? job.MainGeometry().Orbitals() : job.Geometry(step - 1).Orbitals();
    j["list"] = {{"name", list.FName}, {"usable", list.OrbExisting}};
    auto sets = nlohmann::ordered_json::array();
    for (std::int32_t i = 0; i < list.Count(); ++i) sets.push_back(SetJson(list.GetMatrix(i)));
    j["sets"] = sets;
    // -1 means that there is no such set, and the tests below rely on it.
    std::int32_t alpha = -1;
    std::int32_t beta = -1;
    list.GetNormalAplhaBetaOrbSectionNums(alpha, beta);
    // The number of occupied orbitals doubles as the 1-based number of the HOMO: 5 occupied
    // orbitals make it orbital 5. A missing set or one without occupied orbitals gives null.
    const auto homo = [&](std::int32_t index) -> nlohmann::ordered_json {
        if (index < 0) return nullptr;
        const std::int32_t n = list.GetMatrix(index).GetOccupiedCount();
        return n > 0 ? nlohmann::ordered_json(n) : nlohmann::ordered_json(nullptr);
    };
    // Taken before the fallback below changes alpha, so a list without ordinary sets has null
    // energies here even if it gets a HOMO.
    j["alpha_energies"] = alpha >= 0 ? Energies(list.GetMatrix(alpha)) : nlohmann::ordered_json(nullptr);
    j["beta_energies"] = beta >= 0 ? Energies(list.GetMatrix(beta)) : nlohmann::ordered_json(nullptr);
    // Without ordinary sets, the first set that is not a beta set answers for the HOMO.
    if (alpha < 0 && beta < 0)
        for (std::int32_t i = 0; i < list.Count() && alpha < 0; ++i)
            if (!list.GetMatrix(i).FIsBeta) alpha = i;
    j["homo"] = homo(alpha);
    j["beta_homo"] = homo(beta);
    return j;
}

const Registrar reg("orbitals", {"orbitals FILE [job]",
                                 "loads FILE as the program opens it and prints the basis and the orbital sets of "
                                 "one job (1-based, default 1)",
                                 Orbitals});

}  // namespace
}  // namespace qmprobe
