#pragma once
// The predefined search strings of the source view: the list offered by its
// search-strings menu, kept in the program file searchstrings.txt (one string per line,
// empty lines included).
//
// The file is read whole. A byte-order mark says how it is encoded (UTF-8, or UTF-16 in
// either byte order, which is converted to UTF-8); a file without a mark keeps its
// bytes. The list is written back in the encoding it was read with, every line ended by
// LF (a list that did not come from a file is written without a mark). A missing file
// is no error: the list then holds the six built-in strings.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Name of the list as a program file.
inline constexpr std::string_view SearchStringsFileName = "searchstrings.txt";

// The strings the list holds when the file is missing, in this order.
inline constexpr std::array<std::string_view, 6> BuiltInSearchStrings = {
    "EXCITED STATES",
    "ABSORPTION SPECTRUM",
    "Thermal correction to",
    "Excitation energies and oscillator strengths",
    "instability",
    "The wavefunction is stable"};

// How a text file was encoded when it was read.
enum class TTextFileEncoding { Bytes, Utf8Bom, Utf16LE, Utf16BE };

class TSearchStringsList {
public:
    // The built-in strings.
    TSearchStringsList();

    // Reads the file: every line an entry (a last line break adds no entry). A missing
    // file gives the built-in strings; a file that exists but cannot be read too. True
    // when the list came from the file.
    bool LoadFromFile(const std::filesystem::path& filename);
    // Start-up: the program file searchstrings.txt (the user's copy, else a shipped one).
    bool Load();
    // Writes the whole list in the encoding it was read with, through a temporary file
    // and a rename. False with the reason in *error when it cannot be written.
    bool SaveToFile(const std::filesystem::path& filename, std::string* error = nullptr) const;
    // Writes the list into the user folder.
    bool Save(std::string* error = nullptr) const;

    // Appends the string when it is not in the list yet; true when added. An empty text
    // is refused with the message "String not filled!".
    bool AddString(const std::string& text);
    // Removes the string when it is in the list. An empty text is refused with the
    // message "String not filled!" and changes nothing. True when removed.
    bool RemoveString(const std::string& text);
    // Index of the first entry equal to the string without regard to case (the texts
    // taken as UTF-8), -1 when absent.
    int IndexOf(std::string_view text) const;
    // Orders the entries without regard to case (equal ones keep their order), as the
    // search-strings menu shows them.
    void Sort();

    const std::vector<std::string>& Strings() const { return FStrings; }
    TTextFileEncoding Encoding() const { return FEncoding; }

private:
    std::vector<std::string> FStrings;
    TTextFileEncoding FEncoding = TTextFileEncoding::Bytes;
};

}  // namespace qm
