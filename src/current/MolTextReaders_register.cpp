// The molecule texts (XYZ, MSI, HIN) as jobs of the loading dispatch.
#include <optional>

#include "current/MolTextReaders.h"
#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"

namespace qm {

namespace {

// One job named by the molecule's gross formula, keeping the molecule's bonds; none for
// a molecule without atoms. Returns the job added, or none.
TJobData* AddMoleculeJob(TResultData& store, const TMolData& mol) {
    if (mol.AtomsCount() == 0) return nullptr;
    store.AddSimpleGeomJob(mol, mol.GetName(false), true, false);
    return store.JobPtr(store.JobsCount() - 1);
}

void InstallMoleculeKind(TJobFileType kind, TStoreListReader reader) {
    TLoadReaders readers;
    readers.store = std::move(reader);
    SetLoadReaders(kind, std::move(readers));
}

}  // namespace

void RegisterMoleculeTextReaders() {
    InstallCoordTextHooks();
    InstallMoleculeKind(jftxyz, [](TResultData& store, const TParserList& list) {
        TMolTextData data;
        stringstomolarray(list, false, true, true, data);
        TJobData* job = AddMoleculeJob(store, MolTextToMolData(data, true, true));
        if (job != nullptr && data.badline > 0) {
            job->FNonSignificantReadError = true;
            AddReadErrorStringToName(*job);
        }
    });
    InstallMoleculeKind(jftmsi, [](TResultData& store, const TParserList& list) {
        if (const std::optional<TMolData> mol = MsiStringsToMolData(list)) AddMoleculeJob(store, *mol);
    });
    InstallMoleculeKind(jfthin, [](TResultData& store, const TParserList& list) {
        if (const std::optional<TMolData> mol = HinStringsToMolData(list)) AddMoleculeJob(store, *mol);
    });
}

}  // namespace qm
