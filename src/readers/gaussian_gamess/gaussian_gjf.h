#pragma once
// The Gaussian input file (.gjf): one job holding the structure of its Cartesian
// molecule specification (plain or ONIOM form), the translation vectors "Tv" of a
// periodic system as the cell, bohr units when the input says so, and the connectivity
// section as bonds with their orders. A Z-matrix is not converted: the job then says
// that no Cartesian coordinates were printed.
#include <cstdint>
#include <string>
#include <string_view>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The first run of the letters A-Z and a-z ("C-CA--0.25" gives "C"); empty without one.
std::string ExtractAtomStrFromString(std::string_view str);
// A line of the Cartesian molecule specification: an atom (or "tv") followed, after any
// other words, by three numbers with a decimal point or comma (plain form), or an atom
// word, a freeze code, three such numbers and a layer letter l, m or h (ONIOM form, which
// sets `oniom`). Letter case does not matter.
bool StringIsCoordLine(std::string_view str, bool& oniom);
// A line of the connectivity section: an atom number followed by pairs of a partner
// atom number and a bond order (a line of one atom number qualifies).
bool StringIsConnectLine(std::string_view str);

// Reads lines begline..lastline (the whole input) into the job: the atoms and final
// geometry of the coordinate block (a line that does not read gives a dummy atom at the
// origin), one to three translation vectors as the cell, the bonds of the connectivity
// section (entries naming an atom outside the molecule are left out) or bonds perceived
// from the distances; the job and its geometry are named "Gaussian job file". Without a
// coordinate block the job is named "Gaussian job file (no Cartesian coordinates
// printed)" and marked not correct. Nothing raises.
void ReadFromGaussGJFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
