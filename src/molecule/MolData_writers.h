#pragma once
// The lines of the structure files that TMolData writes (its SaveTo... methods save
// exactly these lines), and the column placement they share.
//
// Numbers are placed by column, the way every writer of the program does it: a real
// number by the column of its decimal point, an integer by the column it ends in. A
// text that does not fit before its column never overwrites what the line holds: it
// follows the text before it after one blank, so the line stays readable.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"

namespace qm {

namespace writers {

// Writes `text` so that it begins at column `startcol` (1-based), padding the line with
// blanks. Fields of fixed-column formats may touch the text before them (`mingap` 0);
// formats read by blanks ask for `mingap` 1. When fewer than `mingap` blanks would stay
// before the text, when it would overwrite the line's text, or when it would begin
// before column 1, it follows the line's text after one blank instead.
void PutFrom(std::string& line, std::string_view text, std::int32_t startcol, std::int32_t mingap = 0);
// The same for a text that ends at column `endcol`.
void PutEndingAt(std::string& line, std::string_view text, std::int32_t endcol, std::int32_t mingap = 0);
// The same for a number text whose first "." stands at column `pointcol`; a text without
// "." ends at column pointcol - 1.
void PutAtPoint(std::string& line, std::string_view text, std::int32_t pointcol, std::int32_t mingap = 0);
// Formats of fixed columns cannot widen a field. Raises qm::Exception naming the atom
// (0-based `atomnum`), the format and the range when x, y or z written with `decimals`
// decimals needs more than `intwidth` characters before its decimal point (sign
// included): "Atom 7 lies too far from the origin for the columns of a PDB file: ...".
void RequireCoordsFit(const TVect& pos, std::int32_t decimals, std::int32_t intwidth, std::int32_t atomnum,
                      std::string_view formatname);

}  // namespace writers

// The bond letter of the XYZ bond list: S, A, D, T or H.
char XYZBondLetter(TBondType bondtype) noexcept;
// The bond type field of MDL V2000, V3000 and SD files: 1 single, 2 double, 3 triple,
// 4 aromatic; 0 for a hydrogen bond, which these files leave out.
std::int32_t MDLBondType(TBondType bondtype) noexcept;

// The whole files, one entry per line. The MDL V2000, SD and PDB lines raise
// qm::Exception for an atom whose coordinates do not fit their columns (MDL and SD:
// -9999.9999 to 99999.9999; PDB: -999.999 to 9999.999); the other formats widen a field
// that is too narrow and keep a blank between fields.
std::vector<std::string> GetXYZFileLines(const TMolData& mol);
// Raises qm::Exception when the molecule holds dummy atoms.
std::vector<std::string> GetxtbXYZFileLines(const TMolData& mol);
std::vector<std::string> GetMDLFileLines(const TMolData& mol);
std::vector<std::string> GetMDL3000FileLines(const TMolData& mol);
// `atprops` may be null; when given it needs a value for every atom (qm::Exception).
std::vector<std::string> GetSDFFileLines(const TMolData& mol, std::string_view jobname, const TDoubleArray* atprops,
                                         std::string_view atpropsname);
// `types` needs an entry for every atom (qm::Exception).
std::vector<std::string> GetTinkerFileLines(const TMolData& mol, const TIntArray& types);
std::vector<std::string> GetPDBFileLines(const TMolData& mol);

// Writes the lines, each ended by LF, as one new file that replaces `filename` only when
// complete. A failure raises qm::Exception with the reason and the file name
// ("Cannot create file: NAME").
void SaveLinesToFile(const std::filesystem::path& filename, std::span<const std::string> lines);

}  // namespace qm
