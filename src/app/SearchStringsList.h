#pragma once
// The predefined search strings of the source view: a list the user extends, trims and
// saves, kept in the program file "searchstrings.txt" (one string a line; read through
// the program-file resolver, written into the user folder).
#include <QString>
#include <QStringList>

#include <filesystem>

namespace qm {

class TSearchStringsList {
public:
    static constexpr const char* FileName = "searchstrings.txt";

    // Starts with the built-in strings.
    TSearchStringsList();

    // The built-in strings: "EXCITED STATES", "ABSORPTION SPECTRUM", "Thermal correction
    // to", "Excitation energies and oscillator strengths", "instability", "The
    // wavefunction is stable".
    static QStringList DefaultStrings();

    // The program file when it exists, else the built-in strings.
    void Load();
    void LoadFromFile(const std::filesystem::path& path);
    // Writes the list to the user folder. Raises EFCreateError when it cannot be written.
    void Save() const;
    void SaveToFile(const std::filesystem::path& path) const;

    const QStringList& Strings() const noexcept { return FStrings; }
    // Orders the list without regard to case.
    void Sort();
    // What Add and Remove did.
    enum class TEditResult { Done, NotFilled, Unchanged };
    // Appends the text unless it is there already (compared without regard to case);
    // NotFilled for a text without a visible character.
    TEditResult Add(const QString& text);
    // Removes the text (compared without regard to case); NotFilled as above, Unchanged
    // when it is not in the list.
    TEditResult Remove(const QString& text);

private:
    QStringList FStrings;
};

}  // namespace qm
