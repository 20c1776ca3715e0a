/*
 * Connects the structure, surface and trajectory file kinds to their readers in the loading
 * dispatch. Two templates take the reader as a compile-time argument and wrap it in a guard: one
 * for readers that fill a given job, one for readers that add jobs to the store. Kinds that need
 * the line window, or another treatment of errors, are installed by hand.
 */
#include "structfiles/register_structfiles.h"

#include "results/resultdata_load.h"
#include "structfiles/read_guards.h"
#include "structfiles/gromacs_files.h"
#include "structfiles/mdl_molfile.h"
#include "structfiles/meshes.h"
#include "structfiles/molden.h"
#include "structfiles/moldraw_nbo31.h"
#include "structfiles/multstruct_texts.h"
#include "structfiles/pdb.h"
#include "structfiles/sdf.h"

namespace qm {

namespace {

// A reader of one job over the whole text.
template <void (*Read)(TJobData&, const TParserList&)>
void InstallWholeTextReader(TJobFileType kind) {
    // Read is a template argument, not a captured variable, so the lambda needs no capture; the
    // line window is ignored.
    SetJobReader(kind, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
                     Read(job, list);
                 }));
}

// A reader of the store's jobs over the whole text.
template <void (*Read)(TResultData&, const TParserList&)>
void InstallStoreReader(TJobFileType kind) {
    // Only the store member is set; the other readers of the kind keep their defaults.
    TLoadReaders readers;
    readers.store = GuardedStoreReader([](TResultData& store, const TParserList& list) { Read(store, list); });
    SetLoadReaders(kind, std::move(readers));
}

}  // namespace

void RegisterStructFileReaders() {
    InstallWholeTextReader<ReadMDL>(jftMDL);
    InstallWholeTextReader<ReadMDL3000>(jftMDL3000);
    InstallWholeTextReader<ReadMDLMol>(jftMDLMol);
    InstallWholeTextReader<ReadMDLMol2>(jftMDLMol2);
    InstallWholeTextReader<ReadPDB>(jftPDB);
    // The window must be passed on here: one SDF text holds many records, and each call reads only
    // its own.
    SetJobReader(jftSDF, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t begline,
                                             std::int32_t lastline) { ReadFromSDFList(job, list, begline, lastline); }));
    SetJobReader(jftMolden, GuardedJobReader([](TJobData& job, const TParserList& list, std::int32_t begline,
                                                std::int32_t lastline) { ReadMolDen(job, list, begline, lastline); }));
    InstallWholeTextReader<ReadMol>(jftMoldraw);
    InstallWholeTextReader<ReadFromNBO31List>(jftNBO31);
    InstallWholeTextReader<ReadFromOffList>(jftOFF);
    // A binary STL file ends the opening with its message; other faults mark the job.
    SetJobReader(jftSTLSurf, [](TJobData& job, const TParserList& list, std::int32_t, std::int32_t) {
        // GuardedJobReader would catch EBinaryStl together with the rest, so this reader carries
        // its own try block.
        try {
            ReadFromstlList(job, list);
        } catch (const EBinaryStl&) {
            // This handler has to stand before the general one, because handlers are tried in
            // order.
            throw;
        } catch (const std::exception&) {
            MarkJobNotReadProperly(job);
        }
    });
    InstallStoreReader<AddMFJStructuresFromList>(jftMFJ);
    InstallStoreReader<AddMultXYZTurbomoleFromList>(jftMultXYZTurbomole);
    InstallStoreReader<AddMultXYZWithGradientFromTurbomoleList>(jftTurbomoleGradient);
    InstallStoreReader<AddTinkerMultXYZFromList>(jftTinker);
    InstallStoreReader<AddMultXYZFromGromacsList>(jftGromacsgro);
}

}  // namespace qm
