/*
 * Ties each crystal or periodic-code file kind to its reader in the loading dispatch. Kinds that
 * fill one given job go through SetJobReader, while the two kinds holding many structures go
 * through SetLoadReaders. Every reader is wrapped in a guard first, so a std::exception raised
 * inside it does not reach the dispatch.
 */
#include "structfiles/register_crystal_files.h"

#include "structfiles/read_guards.h"
#include "structfiles/cif_reader.h"
#include "structfiles/crystal_cell_file.h"
#include "structfiles/crystal_output.h"
#include "structfiles/espresso.h"
#include "structfiles/shelx_reader.h"
#include "structfiles/vasp_readers.h"

namespace qm {

void RegisterCrystalFileReaders() {
    SetJobReader(jftCIF, GuardedJobReader(ReadFromCIFList));
    SetJobReader(jftShellxOut, GuardedJobReader(ReadFromShellxOutList));
    SetJobReader(jftCrystalCell, GuardedJobReader(ReadCrystCellFromList));
    SetJobReader(jftVaspCar, GuardedJobReader(ReadFromVaspCarList));
    SetJobReader(jftVaspOut, GuardedJobReader(ReadFromVaspOutList));
    SetJobReader(jftVaspXML, GuardedJobReader(ReadFromVaspXMLList));
    // ReadFromCrystalList takes no line window, so the lambda accepts the two line numbers and
    // drops them.
    SetJobReader(jftCrystal, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
                     ReadFromCrystalList(job, list);
                 }));
    SetJobReader(jftQuantumEspresso, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t,
                                                         std::int32_t) { ReadFromQuantumEspressoList(job, list); }));
    SetJobReader(jftNEBCrd, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
                     ReadFromNEBCRDList(job, list);
                 }));
    // A failure before the first structure is added marks nothing, as the guard then has no new
    // job.
    SetLoadReaders(jftVaspXDatCar, TLoadReaders{{}, GuardedStoreReader(AddVaspXDatCarMultXYZFromList), {}});
    SetLoadReaders(jftVaspMovie, TLoadReaders{{}, GuardedStoreReader(ReadFromVaspMovieList), {}});
}

}  // namespace qm
