// Records of the structures of a trajectory.
#include "molecule/MolData_mxyz.h"

namespace qm {

void TMXYZMol::Clear() noexcept {
    MolData.reset();
    description.reset();
    FileDataForQJL.reset();
    str.clear();
}

void TMXYZMol::Assign(const TMXYZMol& other) {
    if (this == &other) return;
    // Copies are made before this record lets go of anything.
    auto mol = other.MolData ? std::make_unique<TMolData>(*other.MolData) : nullptr;
    auto lines = other.description ? std::make_unique<std::vector<std::string>>(*other.description) : nullptr;
    std::unique_ptr<TFileReadDataForQJL> filedata;
    if (other.FileDataForQJL) {
        filedata = std::make_unique<TFileReadDataForQJL>();
        filedata->Assign(*other.FileDataForQJL);
    }
    std::string name = other.str;

    Clear();
    MolData = std::move(mol);
    str = std::move(name);
    HasEnergy = other.HasEnergy;
    Energy = other.Energy;
    sourcestripbeg = other.sourcestripbeg;
    sourcestriplast = other.sourcestriplast;
    description = std::move(lines);
    FileDataForQJL = std::move(filedata);
}

}  // namespace qm
