#pragma once
// The residue record of a PDB structure: residues as ranges of atoms and molecules as
// ranges of residues. The PDB reader fills it; the step geometry that holds it owns it.
#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// One residue: atoms begatom .. lastatom (0-based, inclusive) and its name.
struct TPDBRes {
    std::int32_t begatom = 0;
    std::int32_t lastatom = 0;
    std::string name;
    friend bool operator==(const TPDBRes&, const TPDBRes&) = default;
};

// One molecule (chain): residues begres .. lastres (0-based, inclusive).
struct TPDBMol {
    std::int32_t begres = 0;
    std::int32_t lastres = 0;
    friend bool operator==(const TPDBMol&, const TPDBMol&) = default;
};

class TPDBData {
public:
    std::vector<TPDBRes> FReses;
    std::vector<TPDBMol> FMols;
};

}  // namespace qm
