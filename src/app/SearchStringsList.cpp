/*
 * Keeps a list of search strings in memory and reads or writes it as text, one string a line.
 * Reading replaces the whole list, with the built-in strings standing in when the file is absent
 * or cannot be read. Adding, removing and sorting change memory alone, so a change outlives the
 * object only after a save.
 */
#include "app/SearchStringsList.h"

#include <algorithm>
#include <string>

#include "foundation/EAnsiStringList_u.h"
#include "foundation/MyStreams_u.h"
#include "platform/program_files.h"

namespace qm {

namespace {

// Space and the control characters below it count as blank, so a tab with two spaces is not
// filled.
bool Filled(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > u' '; });
}

}  // namespace

TSearchStringsList::TSearchStringsList() : FStrings(DefaultStrings()) {}

QStringList TSearchStringsList::DefaultStrings() {
    return {"EXCITED STATES",
            "ABSORPTION SPECTRUM",
            "Thermal correction to",
            "Excitation energies and oscillator strengths",
            "instability",
            "The wavefunction is stable"};
}

void TSearchStringsList::Load() {
    const std::filesystem::path path = ProgramFile(FileName);
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as no
    // file.
    if (std::filesystem::is_regular_file(path, ec))
        LoadFromFile(path);
    else
        FStrings = DefaultStrings();
}

void TSearchStringsList::LoadFromFile(const std::filesystem::path& path) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        FStrings = DefaultStrings();
        return;
    }
    TEAnsiStringList lines;
    lines.SetText(bytes);
    FStrings = lines.GetStringList();
}

void TSearchStringsList::Save() const { SaveToFile(UserFile(FileName)); }

void TSearchStringsList::SaveToFile(const std::filesystem::path& path) const {
    std::string bytes;
    for (const QString& s : FStrings) {
        bytes += s.toStdString();
        bytes += '\n';
    }
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error))
        throw EFCreateError("Cannot create file \"" + path.string() + "\". " + error);
}

void TSearchStringsList::Sort() {
    // Entries that differ only in case keep their present order.
    std::stable_sort(FStrings.begin(), FStrings.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

TSearchStringsList::TEditResult TSearchStringsList::Add(const QString& text) {
    if (!Filled(text)) return TEditResult::NotFilled;
    if (FStrings.contains(text, Qt::CaseInsensitive)) return TEditResult::Unchanged;
    // The text is stored as typed, so blanks around it make it a different entry.
    FStrings.append(text);
    return TEditResult::Done;
}

TSearchStringsList::TEditResult TSearchStringsList::Remove(const QString& text) {
    if (!Filled(text)) return TEditResult::NotFilled;
    // Only the first match goes; a loaded list may hold the text twice, and then a second call is
    // needed.
    for (qsizetype i = 0; i < FStrings.size(); ++i)
        if (FStrings[i].compare(text, Qt::CaseInsensitive) == 0) {
            FStrings.removeAt(i);
            return TEditResult::Done;
        }
    return TEditResult::Unchanged;
}

}  // namespace qm
