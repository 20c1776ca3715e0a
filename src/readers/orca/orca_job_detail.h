#pragma once
// The pieces of the ORCA job reader and the positions they share.
#include <cstdint>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm::orcajob {

// Row of the job-type table that names a conical intersection optimisation.
inline constexpr std::int32_t cConicalIntersectionMarker = 9;

struct TJobReading {
    TJobData& job;
    const TParserList& list;
    std::int32_t begline;
    std::int32_t lastline;
    std::int32_t typeline = -1;    // the job-type line
    std::int32_t typemarker = -1;  // its row in the job-type table
    std::int32_t coordtype = 0;    // 0: coordinates with "." at column 10, 1: at column 11
    std::int32_t lastused = 0;     // where the run time is looked for
    std::int32_t freqline = -1;    // "VIBRATIONAL FREQUENCIES" followed by "NORMAL MODES"
    std::int32_t geomend = 0;      // the last line of the geometries' windows
    bool earlyfreq = false;        // the frequencies belong to the initial geometry
};

// orca_job_geoms.cpp: the geometries of the job by its kind.
void ReadGeometries(TJobReading& r);

// orca_job_modes.cpp: normal modes, frequencies, IR and Raman intensities, the
// frequency section, thermochemistry.
void ReadModes(TJobReading& r);
void ReadThermochemistry(TJobReading& r);

}  // namespace qm::orcajob
