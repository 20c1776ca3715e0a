// The structure texts of the opening road.
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/ui/Form.h"
#include "current/BondPerception.h"
#include "current/MoleculeText.h"
#include "current/Molecules.h"
#include "platform/ui_services.h"
#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"

namespace qm {

// Parses the whole text into a local result before anything of the current molecule is touched, so
// each return of false leaves the old molecule as it was, even with clearold set.
bool TMainForm::ReadMoleculeText(const std::string& filename, TJobFileType filetype, TParserList& text,
                                 bool clearold) {
    if (text.Count() == 0) {
        Ui().ShowMessage(LoadOutcomeMessage(TLoadOutcome::Empty, filetype, filename));
        return false;
    }
    std::error_code ec;
    // The error_code overload does not throw; when the size can't be read, 0 is passed on and the
    // opening continues.
    const std::uintmax_t filesize = std::filesystem::file_size(filename, ec);
    const std::int64_t size = ec ? 0 : static_cast<std::int64_t>(filesize);
    // Held back as a lambda because both branches need it, but only after their last failure test.
    // The clearing comes before the new text is taken, and the new molecule is filled in after
    // both.
    const auto take = [&] {
        if (clearold) ClearAll();
        TakeOpenedText(filename, size, text);
    };
    if (filetype == jftmsi || filetype == jfthin) {
        const std::optional<TMolData> mol = filetype == jftmsi ? MsiStringsToMolData(text) : HinStringsToMolData(text);
        if (!mol || mol->AtomsCount() == 0) {
            Ui().ShowMessage("No molecule could be read from " + filename + ": it is no valid " +
                             std::string(JobFileTypeReadableName(filetype)) + ".");
            return false;
        }
        take();
        MolDataToMolecule(*mol);
        if (filetype == jftmsi)
            AtomsChanged(true, OpenFileModificationName);
        else
            CountBonds(true);
        return true;
    }
    TMolTextData data;
    const bool read = stringstomolarray(text, false, true, true, data);
    // A bad line is reported first, with its own message, before the general failure.
    if (data.badline > 0) {
        Ui().ShowError(filename + ": " + MolTextBadLineMessage(data));
        return false;
    }
    if (!read) {
        Ui().ShowMessage(std::string(CantReadXYZMessage) + " (" + filename + ")");
        return false;
    }
    take();
    MolTextDataToMolecule(data);
    // A negative countline skips the check. A first line of 12 with 10 atoms read gives a warning,
    // yet the molecule is kept and the result is true.
    if (data.countline >= 0 && data.countline != data.atoms.Count())
        Ui().ShowWarning(filename + ": the atom count on its first line is " + std::to_string(data.countline) +
                         ", but " + std::to_string(data.atoms.Count()) + " atoms were read.");
    return true;
}

}  // namespace qm
