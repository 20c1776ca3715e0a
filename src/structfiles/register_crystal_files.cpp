#include "structfiles/register_crystal_files.h"

#include <exception>

#include "results/resultdata_finish.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "structfiles/cif_reader.h"
#include "structfiles/crystal_cell_file.h"
#include "structfiles/shelx_reader.h"
#include "structfiles/vasp_readers.h"

namespace qm {

namespace {

// A number or field that does not convert ends the reading of that job only: what was
// read stays, and the job is marked as not read properly.
template <class Reader>
TJobWindowReader Guarded(Reader reader) {
    return [reader](TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline) {
        try {
            reader(job, list, begline, lastline);
        } catch (const std::exception&) {
            job.FSignificantReadError = true;
            AddReadErrorStringToName(job);
        }
    };
}

// The same for the readers that add a job per structure: the jobs added before the
// failure stay, the last of them marked.
template <class Reader>
TStoreListReader GuardedStore(Reader reader) {
    return [reader](TResultData& store, const TParserList& list) {
        const std::int32_t before = store.JobsCount();
        try {
            reader(store, list);
        } catch (const std::exception&) {
            if (store.JobsCount() > before) {
                TJobData& job = store.Job(store.JobsCount() - 1);
                job.FSignificantReadError = true;
                AddReadErrorStringToName(job);
            }
        }
    };
}

}  // namespace

void RegisterCrystalFileReaders() {
    SetJobReader(jftCIF, Guarded(ReadFromCIFList));
    SetJobReader(jftShellxOut, Guarded(ReadFromShellxOutList));
    SetJobReader(jftCrystalCell, Guarded(ReadCrystCellFromList));
    SetJobReader(jftVaspCar, Guarded(ReadFromVaspCarList));
    SetJobReader(jftVaspOut, Guarded(ReadFromVaspOutList));
    SetJobReader(jftVaspXML, Guarded(ReadFromVaspXMLList));
    SetLoadReaders(jftVaspXDatCar, TLoadReaders{{}, GuardedStore(AddVaspXDatCarMultXYZFromList), {}});
    SetLoadReaders(jftVaspMovie, TLoadReaders{{}, GuardedStore(ReadFromVaspMovieList), {}});
}

}  // namespace qm
