#pragma once
// The published sets of van der Waals radii the program knows, one text file each in the
// program folder VanDerWaalsRadiiTables, listed in that folder's tables.txt with the set
// in use marked by a trailing "*". The radii of the current set serve the van der Waals
// spheres and contact computations (the radii molecule of AdvMolData_u.h).
//
// Table file: line 1 the set's name, line 2 the unit ("bohr", any case, or anything else
// for angstrom), then comment lines beginning with "//" and lines of exactly two words,
// an element symbol and its radius (the radius may stand in square brackets, "[1.70]",
// and may have "," as decimal separator). A later line for the same element replaces
// the earlier one.
//
// The list and the tables are found as every program file is: the user's copy first,
// then the shipped one; the list is written to the user folder.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "molecule/chemdata_u.h"

namespace qm {

// The list file and the folder of the tables, as program-file names.
inline constexpr const char* VanRadiiTablesFolder = "VanDerWaalsRadiiTables";
inline constexpr const char* VanRadiiTablesListName = "VanDerWaalsRadiiTables/tables.txt";

struct TVanRadiiTableItem {
    bool HasRad = false;  // the set gives this element a radius
    double Rad = 0;       // angstrom
};

class TVanRadiiTable {
public:
    // Fills Name, FileName and Atoms from one table file (the elements it does not name
    // have no radius). Raises "Error readin van-der-waals radii." for a line that is not
    // a comment and not two words (an empty line included), "Incorrect atom type" for an
    // unknown element, EConvertError for a radius that is no number, and the file error
    // of the text loader for a file that cannot be read. The table is filled only when
    // the whole file read.
    void LoadFromFile(const std::filesystem::path& fname);

    std::string Name;                    // the first line of the file
    std::filesystem::path FileName;      // the full path
    std::array<TVanRadiiTableItem, AtomTypesCount> Atoms{};
};

class TVanRadiiAllData {
public:
    // The store holds at most this many sets; further lines of the list are not read.
    static constexpr std::int32_t MaxTablesCount = 21;

    // Reads the list and every table it names, replacing the sets held. A missing list
    // means no sets. A listed table that does not read is left out and a line that goes
    // beyond the 21 sets is not read; either is reported in one warning, and the start-up
    // goes on. The current set is the one of the last line ending with "*" (the first
    // set read when that one is left out or no line is marked). True when every listed
    // table was read.
    bool ReadTables();
    // CurTableNum := newnum and CurTable := that set; a number outside the sets leaves
    // no current set.
    void SetCurTableNum(std::int32_t newnum);
    // Writes the list to the user folder: the file name of each set in order, the
    // current one followed by two blanks and "*". Raises when the file cannot be written.
    void SaveMainFileWithDef() const;
    // Frees every set.
    void Finalize();

    std::int32_t TablesCount() const noexcept { return static_cast<std::int32_t>(Tables.size()); }

    std::vector<std::unique_ptr<TVanRadiiTable>> Tables;  // in the order of the list
    std::int32_t CurTableNum = 0;
    const TVanRadiiTable* CurTable = nullptr;  // none while no set is held
};

// The program's sets, read at start-up (ReadTables).
extern TVanRadiiAllData VanRadiiTables;

}  // namespace qm
