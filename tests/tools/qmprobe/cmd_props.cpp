// qmprobe props FILE [JOB [STEP]]: what the result tree's geometry panel shows for the
// main geometry of a job (1-based, default the last), or for one of its steps (1-based),
// with nothing selected: every atomic
// property as atom captions, every bond property as bond captions, every vector set with
// its values (captions and 1 angstrom arrows), the dipole arrow and the solvation spheres
// added as dummy atoms.
#include <string>

#include "command.h"
#include "current/CurShownVectors.h"
#include "current/Molecules.h"
#include "molecule/chemdata_possiblebonds.h"
#include "probe_input.h"
#include "render/SchemeProps_u.h"
#include "resulttree/GeomPropsDisplay.h"

namespace qmprobe {
namespace {

nlohmann::ordered_json Point(const qm::TVect& v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); }

// Reads the captions of the current molecule, which is shared state, so the result is whatever the
// display last put there. Call it between a Show call and its Hide call.
std::vector<std::string> AtomCaptions() {
    std::vector<std::string> res;
    for (std::int32_t i = 0; i < qm::AtomsCount; ++i) res.push_back(qm::atoms[static_cast<std::size_t>(i)]->caption.ftext);
    return res;
}

// Drives the panel's display object through the global current molecule: each property is shown,
// read back from the atoms, bonds or vectors, and hidden before the next. The order matters, since
// all displays write to the same globals. The file is loaded into the program's global store, not
// a local one.
nlohmann::ordered_json Run(const Args& args) {
    if (args.empty() || args.size() > 3) throw Failure("props takes FILE [JOB [STEP]]");
    const qm::ScopedUiServices scoped(std::make_unique<QuietUi>());
    qm::LoadAndPrepareBondsData();
    qm::InitCurrentMolecule();
    qm::ReadSchemes();
    LoadAsProgram(args[0], qm::ResultData);
    // The count doubles as the default, the last job. A file without jobs leaves 0 here, which the
    // check after the next one catches when no JOB is given.
    std::int32_t jobnum = qm::ResultData.JobsCount();
    if (args.size() >= 2 && (!ParseInt(args[1], jobnum) || jobnum < 1 || jobnum > qm::ResultData.JobsCount()))
        throw Failure("the file has " + std::to_string(qm::ResultData.JobsCount()) + " jobs");
    if (jobnum < 1) throw Failure("the file has no jobs");
    qm::TJobData& job = qm::ResultData.Job(jobnum - 1);
    if (!job.HasMainGeometry()) throw Failure("job " + std::to_string(jobnum) + " has no geometry");
    // 0 stands for the main geometry; a STEP argument has to be at least 1, so the two cannot be
    // confused.
    std::int32_t stepnum = 0;
    if (args.size() == 3 && (!ParseInt(args[2], stepnum) || stepnum < 1 || stepnum > job.GeometriesCount()))
        throw Failure("job " + std::to_string(jobnum) + " has " + std::to_string(job.GeometriesCount()) + " steps");
    qm::TStepGeometry& geom = stepnum > 0 ? job.Geometry(stepnum - 1) : job.GetMainGeometry();
    qm::TGeomPropsDisplayOf display(job, geom, job.GetFirstOrient());
    // Puts the geometry into the current molecule, so the atom count and the captions below are
    // read only after it.
    display.ApplyGeom();

    nlohmann::ordered_json j;
    j["file"] = args[0];
    j["job"] = jobnum;
    if (stepnum > 0) j["step"] = stepnum;
    j["atoms"] = qm::AtomsCount;
    auto& atomprops = j["atom_props"] = nlohmann::ordered_json::array();
    for (std::int32_t p = 0; p < geom.PropsCount(); ++p) {
        display.ShowProps(p);
        atomprops.push_back({{"name", geom.Prop(p).name}, {"captions", AtomCaptions()}});
        display.HideProps();
    }
    auto& bondprops = j["bond_props"] = nlohmann::ordered_json::array();
    for (std::int32_t p = 0; p < geom.BondPropsCount(); ++p) {
        display.ShowBondProps(p);
        auto list = nlohmann::ordered_json::array();
        for (std::int32_t b = 0; b < qm::BondsCount; ++b) {
            const qm::TBond& bond = *qm::bonds[static_cast<std::size_t>(b)];
            // Bond ends are stored 0-based and printed 1-based.
            list.push_back({bond.Atom1 + 1, bond.Atom2 + 1, bond.caption->ftext});
        }
        bondprops.push_back({{"name", geom.BondProp(p).name}, {"bonds", list}});
        display.HideBondProps();
    }
    auto& vectorsets = j["vector_sets"] = nlohmann::ordered_json::array();
    if (geom.HasGrad()) {
        // The vectors have an orientation of their own, FGradOrient, so they get a second display
        // built with it.
        qm::TGeomPropsDisplayOf graddisplay(job, geom, job.FGradOrient);
        graddisplay.ApplyGeom();
        // The loop selects each vector set by changing CurGrad in the geometry itself, so the old
        // choice is kept and put back afterwards.
        const std::int32_t saved = geom.Gradients().CurGrad;
        for (std::int32_t k = 0; k < geom.Gradients().GradsCount; ++k) {
            geom.EditGradients().CurGrad = k;
            graddisplay.ShowGradient(true);
            // Asked for only to learn which atom an arrow belongs to: arrow v is paired with shown
            // vector v by position. A shown vector without a partner gets atom 0, which no real
            // atom has in 1-based numbering.
            const std::vector<qm::TGradArrow> arrows = qm::GradientArrows(
                job, geom, true, [](std::int32_t i) { return i < qm::AtomsCount && qm::AtomIsVisible(i); });
            auto list = nlohmann::ordered_json::array();
            for (std::int32_t v = 0; v < qm::ShownVectors.VectorsCount(); ++v) {
                const qm::TShownVector& vect = qm::ShownVectors.Vector(v);
                // A shown vector holds its start and its extent, while the output wants both ends:
                // start (0, 0, 1) with extent (0, 0, 2) ends at (0, 0, 3).
                const qm::TVect end = qm::SumVects(vect.pos1, vect.vect);
                list.push_back({v < static_cast<std::int32_t>(arrows.size()) ? arrows[static_cast<std::size_t>(v)].atom + 1 : 0,
                                vect.pos1.x, vect.pos1.y, vect.pos1.z, end.x, end.y, end.z});
            }
            vectorsets.push_back({{"name", geom.Gradients().GradNames[static_cast<std::size_t>(k)]},
                                  {"captions", AtomCaptions()},
                                  {"arrows", list}});
            graddisplay.HideGradient();
        }
        geom.EditGradients().CurGrad = saved;
        // The second display has applied its own orientation to the shared molecule, so the first
        // is applied again before the dipole and the spheres are shown.
        display.ApplyGeom();
    }
    display.ShowDipole();
    // Vector 0 is taken to be the dipole, which holds only because the gradient arrows were hidden
    // before.
    if (geom.FHasDipole && qm::ShownVectors.VectorsCount() > 0) {
        const qm::TShownVector& v = qm::ShownVectors.Vector(0);
        j["dipole"] = {Point(v.pos1), Point(qm::SumVects(v.pos1, v.vect))};
    } else {
        j["dipole"] = nullptr;
    }
    display.HideDipole();
    if (geom.FHasSpheresData) {
        display.ShowPCMSpheres();
        auto list = nlohmann::ordered_json::array();
        // The spheres are the atoms added behind the molecule's own. With 3 atoms before and 5
        // now, indices 3 and 4 are spheres.
        for (std::int32_t i = display.FOldAtomsCount; i < qm::AtomsCount; ++i) {
            const qm::TAtom& a = *qm::atoms[static_cast<std::size_t>(i)];
            // An atom without a style of its own is written with radius 0.
            list.push_back({a.pos.x, a.pos.y, a.pos.z, a.FIndividStyle ? a.FIndividStyle->Radius : 0.0});
        }
        j["pcm_spheres"] = list;
        display.HidePCMSpheres();
        // Read after hiding, so it can be compared with "atoms" to see whether the added atoms are
        // gone.
        j["atoms_after_spheres"] = qm::AtomsCount;
    } else {
        j["pcm_spheres"] = nullptr;
    }
    return j;
}

const Registrar reg("props", {"props FILE [JOB [STEP]]",
                              "The captions and vectors the geometry panel shows for a job's main geometry", Run});

}  // namespace
}  // namespace qmprobe
