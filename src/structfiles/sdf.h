#pragma once
// One record of a structure-data file (kind jftSDF): the molecule with the bonds it lists,
// its title, an energy given as the data item ">  <energy>" or in the title, a per-atom
// property block and the "ConformerDegeneracy" note. The loading dispatch cuts the file
// into records at the "$$$$" lines and calls this reader once per record window.
//
// V2000 records are read by their atom lines; a record in the V3000 form by its "BEGIN
// ATOM" and "BEGIN BOND" blocks. A coordinate, count or atom number that does not convert,
// an element word that names no element, or a window without any atom line raises; the
// loading of the file ends with that error. A counts line that announces more atoms than
// the record holds reads only the atoms it holds and names the job with
// " (can't read properly)".
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// Reads the record of lines begline..lastline (0-based, lastline included) into `job`.
void ReadFromSDFList(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

}  // namespace qm
