// The structure texts of the opening road and of the conversion form, and the job shown
// when no Data Explorer chooses one.
#include "app/ui/Form.h"
#include "current/BondPerception.h"
#include "current/JobGeometry.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "platform/ui_services.h"
#include "results/parserlist_u.h"
#include "results/resultdata_store.h"

namespace qm {

void TMainForm::ReadMoleculeText(TJobFileType filetype) {
    if (!FTempSourceList) return;
    switch (filetype) {
        case jftmsi:
            msistringstomolecule(*FTempSourceList);
            break;
        case jfthin:
            hinstringstomolecule(*FTempSourceList);
            CountBonds(true);
            break;
        default:
            parserlisttomolecule(*FTempSourceList);
            break;
    }
}

bool TMainForm::WriteMoleculeXyz(const std::string& filename) {
    if (Savemoleculetofile(filename, false, false, false, false)) return true;
    Ui().ShowError("Cannot write the file " + filename + ".");
    return false;
}

void TMainForm::ApplyJobWithoutDataExplorer(std::int32_t jobnum) {
    if (ResultData.JobsCount() == 0) return;
    if (jobnum < 0 || jobnum >= ResultData.JobsCount()) jobnum = 0;
    ApplyMainGeometry(ResultData.Job(jobnum), 0);
    AtomsChanged(true, ApplyGeometryModificationName);
}

}  // namespace qm
