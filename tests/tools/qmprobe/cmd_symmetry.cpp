// qmprobe symmetry FILE.xyz [tolerance]: the point group of the molecule of a plain XYZ
// file within a tolerance (mean displacement in angstrom, default 0.01), as the program
// names it, with its rotational symmetry number.
//
// The molecule is put into its principal-axes frame and the named groups are searched
// from the last of the program's table (Ih) backwards, as the symmetry tools search one
// group; the first group with a candidate that fits within the tolerance without making
// atoms collide is the answer (the table lists larger groups after their subgroups).
// That candidate is imposed on a copy, and a copy that is then linear is "Cinfv" or
// "Dinfh" as the program decides.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "command.h"
#include "probe_input.h"
#include "foundation/qm_exception.h"
#include "molecule/MolData_axes.h"
#include "molecule/PointGroupSupplyInfo_u.h"
#include "molecule/PointGroup_U.h"
#include "molecule/chemdata_isotopes.h"
#include "molecule/chemdata_u.h"
#include "platform/ui_services.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Symmetry(const std::string& filename, double tolerance) {
    {
        // The principal axes weigh the atoms by their isotope masses, read at start-up.
        const qm::ScopedUiServices quiet(std::make_unique<QuietUi>());
        qm::ReadNistIsotopesData();
    }
    qm::TMoldataWithA mol = ReadXyz(filename, false, 1, 100000).ToMolecule<qm::TMoldataWithA>();
    std::int32_t groupnum = qm::PointGroupNumC1;
    double displacement = 0.0;
    if (mol.AtomsCount() == 1) {
        groupnum = qm::PointGroupNumSpher;
    } else {
        const qm::TVect moments = mol.SetPrincipalAxes();
        qm::TPointGroupApplInformation info(mol);
        for (std::int32_t k = qm::PointGroupsCount - 1; k >= 0 && groupnum < 0; --k) {
            info.GetGroupsListFromNameAndTest_NoAuto(qm::AllPointGroups[static_cast<std::size_t>(k)], moments, true,
                                                     qm::smquick, false, false, {}, 0.0, 1.0);
            std::int32_t best = -1;
            for (std::int32_t i = 0; i < info.Count(); ++i)
                if (!info.Item(i).BadBonds && (best < 0 || info.Item(i).DisplVal < info.Item(best).DisplVal)) best = i;
            if (best < 0 || !(info.Item(best).DisplVal <= tolerance)) continue;
            groupnum = k;
            displacement = info.Item(best).DisplVal;
            qm::TMoldataWithA imposed(mol);
            qm::TPointGroupSupplDescr& item = info.Item(best);
            imposed.ApplyPointGroup(item.group, item.Nums);
            if (imposed.IsLinear()) groupnum = k <= 90 ? qm::PointGroupNumCinfv : qm::PointGroupNumDinfh;
        }
    }
    nlohmann::ordered_json j;
    j["file"] = filename;
    j["atoms"] = mol.AtomsCount();
    j["tolerance"] = tolerance;
    j["group"] = qm::GetAnyPointGroupName(groupnum);
    j["group_number"] = groupnum;
    j["symmetry_number"] = qm::GetPointGroupSigma(groupnum);
    j["displacement"] = displacement;
    return j;
}

const Registrar reg("symmetry",
                    {"symmetry FILE.xyz [tolerance]",
                     "the point group of the molecule of a plain XYZ file, as the program names it (\"C2v\", "
                     "\"Dinfh\", \"C1\"), found within the tolerance (mean displacement in angstrom, default 0.01), "
                     "with its group number, rotational symmetry number and the displacement of the fit",
                     [](const Args& args) {
                         if (args.empty() || args.size() > 2)
                             throw Failure("symmetry takes an XYZ file and an optional tolerance");
                         double tolerance = 0.01;
                         if (args.size() == 2 && (!ParseDouble(args[1], tolerance) || tolerance <= 0.0))
                             throw Failure("the tolerance must be a positive number");
                         try {
                             return Symmetry(args[0], tolerance);
                         } catch (const qm::Exception& e) {
                             throw Failure(e.what());
                         }
                     }});

}  // namespace
}  // namespace qmprobe
