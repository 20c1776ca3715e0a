#pragma once
// The molecular properties table: every bond length and bond angle of a molecule, the
// frequencies of a vibrational job with their symmetry labels, and the mean bond length
// of every pair of elements, as rows of a name and a value.
//
// The names come first ("R(O1-H2)", "A(H2-O1-H3)", "W1(A1)"); the values are then read
// back from the names, so that a name column and its values never disagree.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/arrays.h"
#include "molecule/MolData_u.h"
#include "results/resultdata_job.h"

namespace qm {

class TResultData;

struct TMolPropsRow {
    std::string name;
    std::string value;
    friend bool operator==(const TMolPropsRow&, const TMolPropsRow&) = default;
};

// The texts of the three "Number of digits after decimal point:" edits.
struct TMolPropsDigits {
    std::string distances = "3";
    std::string angles = "1";
    std::string frequencies = "1";
};

struct TMolPropsTable {
    std::vector<TMolPropsRow> rows;
    // Why the value column is empty (a digits edit that holds no integer), else "".
    std::string error;
};

// The names: one "R(...)" per bond in bond order, one "A(X-Y-Z)" per pair of bonds
// i < j sharing the atom Y (X of bond i, Z of bond j), then with `freqjob` one
// "W<n>(<label>)" per mode. Atoms are written as element symbol and 1-based number in
// the current molecule (oldnums: measured atom -> current atom).
std::vector<std::string> MolPropsNames(const TMolData& mol, const TIntArray& oldnums, const TJobData* freqjob);

// The whole table: the names of MolPropsNames (frequencies only with `allatoms`), their
// values measured in `mol` (newnums: current atom -> measured atom) or taken from the
// frequencies job, then one "R(Heavy-Light) average" row per element pair with bonds.
// A name that cannot be read ends the filling (the rows after it keep empty values).
TMolPropsTable MolPropsTable(const TMolData& mol, const TIntArray& oldnums, const TIntArray& newnums,
                             const TJobData* freqjob, bool allatoms, const TMolPropsDigits& digits);

// The job whose frequencies the table lists, or -1: the one job with modes when the
// store holds at most two jobs, else the current job when it has modes.
std::int32_t MolPropsFreqJobNum(const TResultData& store, std::int32_t curjob);

}  // namespace qm
