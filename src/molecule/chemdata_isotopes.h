#pragma once
// The isotope table: for every element its natural isotopes with mass number, exact
// mass and abundance. Every mass of the program derives from it (average masses, main
// isotopes, isotope patterns, the masses of frequency computations). It is read at
// start-up from atomicmasses.txt, a text table in the layout of the NIST table of
// atomic weights and isotopic compositions; the user may read another file of the
// same layout instead.
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "molecule/chemdata_u.h"

namespace qm {

// Room for the isotopes of one element.
inline constexpr int MaxIsotopesCount = 21;
inline constexpr const char* IsotopesDataFileName = "atomicmasses.txt";

struct TIsotopeRec {
    std::int32_t intmass = 0;  // mass number (the rounded mass)
    double mass = 0;           // amu
    double percent = 0;        // natural abundance as a fraction of 1
};

// The isotopes of one element.
struct TIsotopeData {
    std::int32_t SelfNum = 0;        // the atom type (set when the element has isotopes)
    std::int32_t IsotopesCount = 0;  // 0..21
    std::array<TIsotopeRec, MaxIsotopesCount> Isotopes{};  // in file order
    std::int32_t CurrChosenIsotopeInd = 0;                  // kept; nothing reads it

    // Sum of mass x abundance; 0 for an element without isotopes.
    double AverMass() const;
    // Index of the most abundant isotope (the first on a tie); 0 without isotopes.
    // Raises "Problem with isotopes identification." when no isotope has an abundance.
    std::int32_t MainIsotopeInd() const;
    // The mass of the main isotope (0 for an element without isotopes).
    double MainIsotopeMass() const;
    // Index of the first isotope with that mass number; raises "Problem with isotopes
    // identification." when there is none.
    std::int32_t FindIsotopeIndByIntMass(std::int32_t intmass) const;
};

using TIsotopesTable = std::array<TIsotopeData, AtomTypesCount>;

// Empty until the first read.
extern TIsotopesTable IsotopesData;
// The file last read (its text is IsotopesDataSourceText of chemdata_u.h); empty for
// the compiled-in table.
extern std::filesystem::path IsotopesDataSourceFileName;
// True when the table is the program's own (the standard file or the compiled-in copy).
extern bool IsotopesDataSourceFileIsStandard;

// The type 1..105 whose average mass, rounded, is nearest to the rounded mass (the
// first on a tie); 1 when nothing is nearer than 9999999.
int GetAtomChargeFromMass(double mass);

// Parses the lines of an isotope file into `table`, which receives the isotopes of the
// elements 1..105 (the entries start empty; type 0 is left alone). Raises
// qm::Exception("NIST atomic masses read error") for a data line that does not give
// two numbers, an element with more than 21 isotopes, or an element whose abundances
// do not sum to 1; EConvertError for an element line whose first word is not an
// integer. An element line outside 0..105 is skipped (the element before it stays
// current); data lines while no element is current are ignored.
void ParseNistIsotopesData(std::span<const std::string> lines, TIsotopesTable& table);

// Reads an isotope file into IsotopesData. With stfile the program file
// atomicmasses.txt is read and filename is ignored. The table, its source text and
// file name are replaced only when the whole file was read; otherwise the error is
// raised (EFOpenError for a file that cannot be opened) and everything stays as it was.
void ReadNistIsotopesData(bool stfile, const std::filesystem::path& filename);
// Start-up: the user's atomicmasses.txt, else the shipped one, else the compiled-in
// table, with one warning when a fallback was needed. True when the first file tried
// was read.
bool ReadNistIsotopesData();

// The text of the compiled-in table (the same as the shipped atomicmasses.txt).
std::string_view BuiltInIsotopesDataText();

}  // namespace qm
