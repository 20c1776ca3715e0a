// The main window: atom captions that another window borrows.
#include "app/ui/Form.h"
#include "current/Molecules.h"

namespace qm {

void TMainForm::SaveAtomicCaptions() {
    FSavedCaptions.clear();
    FSavedCaptions.reserve(static_cast<std::size_t>(std::max(AtomsCount, 0)));
    for (std::int32_t i = 0; i < AtomsCount; ++i) FSavedCaptions.push_back(atoms[static_cast<std::size_t>(i)]->caption.ftext);
}

void TMainForm::RestoreAtomicCaptions() {
    // A molecule that changed meanwhile may have more atoms than were kept: those keep
    // their captions.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(AtomsCount, 0)), FSavedCaptions.size());
    for (std::size_t i = 0; i < n; ++i) {
        TAtom& atom = *atoms[i];
        atom.caption.ftext = FSavedCaptions[i];
        atom.StyleChanged();
    }
    FSavedCaptions.clear();
}

void TMainForm::SaveAtomicCaptionsAndShowNumbers() {
    SaveAtomicCaptions();
    SetDefaultAtomsCapInfo();
    for (std::int32_t i = 0; i < AtomsCount; ++i) {
        TAtom& atom = *atoms[static_cast<std::size_t>(i)];
        atom.caption.ftext = std::to_string(i + 1);
        atom.StyleChanged();
    }
}

}  // namespace qm
