#pragma once
// One structure of a multi-structure trajectory: the molecule with its name, energy,
// description lines, CPU time, the lines of the source text it came from and, for a
// structure taken from a job-list file, that file's record.
//
// The record owns its molecule, description and file record. It moves but does not
// copy; Assign makes a deep copy.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "molecule/BasicMolDecl_u.h"
#include "molecule/MolData_u.h"

namespace qm {

struct TMXYZMol {
    TMXYZMol() = default;
    TMXYZMol(const TMXYZMol&) = delete;
    TMXYZMol& operator=(const TMXYZMol&) = delete;
    TMXYZMol(TMXYZMol&&) noexcept = default;
    TMXYZMol& operator=(TMXYZMol&&) noexcept = default;
    ~TMXYZMol() = default;

    std::unique_ptr<TMolData> MolData;                      // the structure, may be null
    std::string str;                                        // name or title line
    bool HasEnergy = false;
    double Energy = 0;                                      // hartree
    std::unique_ptr<std::vector<std::string>> description;  // extra lines, may be null
    bool HasJobCPUTime = false;
    double JobCPUTimeSecs = 0;
    std::int32_t sourcestripbeg = 0;  // first and last source line (0-based)
    std::int32_t sourcestriplast = 0;
    std::unique_ptr<TFileReadDataForQJL> FileDataForQJL;  // may be null

    // Frees the molecule, the description and the file record and empties the name;
    // the flags, energy, CPU time and line numbers keep their values.
    void Clear() noexcept;
    // Clear, then deep copies of the other's molecule, name, energy (with its flag),
    // line numbers, description and file record (the molecule, description and file
    // record only when it has them).
    // The CPU time and its flag are not copied: the record keeps its own.
    void Assign(const TMXYZMol& other);
    // Releases what the record owns (Clear); called before a record is dropped.
    void Finalize() noexcept { Clear(); }
};

}  // namespace qm
