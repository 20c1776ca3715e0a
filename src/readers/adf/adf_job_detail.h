#pragma once
// The state of one reading of an ADF run, shared by the pieces of the run reader.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"

namespace qm::adfjob {

struct TADFReader {
    TJobData& job;
    const TParserList& list;
    std::int32_t begline = 0;
    std::int32_t lastline = 0;

    bool bandlayout = false;        // the periodic BAND program's output
    bool transitionsearch = false;  // a "TRANSITION STATE SEARCH" task
    std::int32_t p = 0;             // where the later sections are sought

    // The first coordinate table (heading line geombeg) into `geometry` and the atom list
    // with its fragment order and lattice vectors into the job.
    void ReadMainGeomAndAtoms(TMainGeometry& geometry, std::int32_t geombeg);
    // One coordinate update of beg..last into `geometry`, with its properties and, when
    // asked, its energy and the input orientation of a frequency part. True when it was
    // read to the end.
    bool FindReadOptGeom_Prop(TStepGeometry& geometry, std::int32_t beg, std::int32_t last, bool canfindenergy,
                              bool canfindinputorient, bool deleteoldsourcelines);
    // The bonding-energy summary of beg..last into the abstract and the energy of
    // `geometry`.
    void FindReadEnergy(TStepGeometry& geometry, std::int32_t beg, std::int32_t last);

    // The normal modes of the frequency part with their IR intensities.
    void ReadFrequencies();
};

}  // namespace qm::adfjob
