#pragma once
// Input files for Gaussian (.gjf) and ORCA (.inp) made from a template: the template's
// structure section is found, its charge and multiplicity line and atom lines are
// replaced by those of a molecule, and everything else is copied unchanged. Also the
// list of named templates the user keeps in "inputfilestemplates.txt".
//
// Line numbers are 0-based indexes into the template's lines; -1 means not found.
// Terms:
//  - a blank line holds no character above the blank; trimmed text is the line without
//    leading and trailing characters up to the blank;
//  - a number-like word holds a digit and only digits, "+", "-", "D", "E", "d", "e",
//    "." and ",";
//  - a coordinate line has at least four words, the second to fourth number-like;
//  - the placeholder lines "Atom1 X1 Y1 Z1", "Atom2 X2 Y2 Z2", "Atom3 X3 Y3 Z3" and
//    "..." (trimmed, whole, with case): once "Atom1 X1 Y1 Z1" has been met in a search,
//    that line and every later "Atom2 X2 Y2 Z2", "Atom3 X3 Y3 Z3" or "..." count as
//    coordinate lines; before it they do not, nor does a second "Atom1 X1 Y1 Z1".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/UniversalArrays_u.h"

namespace qm {

class TMolData;

// The kind of generated input and script files.
enum TInpFileType : std::uint8_t { iftGauss, iftOrca };
// The input-file extension per kind, without a point.
inline constexpr std::array<std::string_view, 2> InpFilesExts{"gjf", "inp"};

// The sections of a Gaussian input text.
void DeterminePositionsInInpFile_Gauss(const std::vector<std::string>& gjffile, std::int32_t& routebeg,
                                       std::int32_t& routelast, std::int32_t& titlebeg, std::int32_t& titlelast,
                                       std::int32_t& chargespinline, std::int32_t& coordbeg,
                                       std::int32_t& coordlast);
// The sections of an ORCA input text (the closing "*" line belongs to the coordinates).
void DeterminePositionsInInpFile_Orca(const std::vector<std::string>& inpfile, std::int32_t& routebeg,
                                      std::int32_t& routelast, std::int32_t& chargemultbeg, std::int32_t& coordlast);

// Places the molecule into the template (not changed). With `usechargemultfromtext` the
// charge and multiplicity come from the template's charge line, else they are 0 and 1.
// True with the new text in `restext`. False for a molecule without atoms (no message),
// for a template without a coordinate section ("The section with coordinates was not
// found in the input file template." and `nocoordsintext`), and for a charge line whose
// numbers do not read (`nocoordsintext`, no message). Other file types give false.
bool AlterInpFileText(TInpFileType filetype, const std::vector<std::string>& firstinpfiletext,
                      bool usechargemultfromtext, const TMolData& moldata, std::vector<std::string>& restext,
                      bool& nocoordsintext);
bool AlterInpFileText(std::int32_t filetype, const std::vector<std::string>& firstinpfiletext,
                      bool usechargemultfromtext, const TMolData& moldata, std::vector<std::string>& restext,
                      bool& nocoordsintext);
bool AlterInpFileText_Gauss(const std::vector<std::string>& firstinpfiletext, bool usechargemultfromtext,
                            const TMolData& moldata, std::vector<std::string>& restext, bool& nocoordsintext);
bool AlterInpFileText_Orca(const std::vector<std::string>& firstinpfiletext, bool usechargemultfromtext,
                           const TMolData& moldata, std::vector<std::string>& restext, bool& nocoordsintext);

// The file of the templates, a program file of the user folder.
inline constexpr std::string_view InputFilesTemplatesFileName = "inputfilestemplates.txt";

// The named input-file templates (each element: `Str` the name shown in lists, `Text`
// the template's lines), for both input kinds. The file holds them in the text form of
// TTextsArray.
class TQLInpFilesTemplates : public TTextsArray {
public:
    // Loads the file; when that fails, the two default templates.
    TQLInpFilesTemplates();

    // Clears the list and reads the user's file. False when it is missing or an element
    // is cut short (the list is then empty). Reading stops without error at a line that
    // is not a count, so an empty file gives an empty list.
    bool Load();
    // Writes the whole list to the user's file, replacing it (through a temporary file).
    void Save() const;
    // Empties the list and appends the two default templates.
    void SetDefaultTemplates();
};

// The one template list, created by CompInitAll or on first use.
TQLInpFilesTemplates& QLInpFilesTemplates();
// Creates the template list anew (from its file); CompInitAll calls it.
void RecreateQLInpFilesTemplates();

}  // namespace qm
