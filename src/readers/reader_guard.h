#pragma once
// The guard every output reader of the other programs runs its job under. A strictly
// converted field that does not convert (an element label, a coordinate, a bond order)
// raises inside the reader; here it ends the reading of that job only: what was read
// stays, the job is marked as not read properly and named, and the next jobs of the file
// still load.
#include <exception>
#include <string>

#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"

namespace qm {

template <class Read>
void ReadJobGuarded(TJobData& job, Read&& read) {
    try {
        read();
    } catch (const std::exception&) {
        job.FSignificantReadError = true;
        job.fCorrect = false;
        job.fname = std::string(JobTypeName(job.ftype));
        AddReadErrorStringToName(job);
    }
}

// The common end of a job: existence of the start and final geometry, the correctness
// flag, the standard-orientation coordinates, the bonds, the name of the job type and the
// read-problem suffix.
inline void FinishReadJob(TJobData& job) {
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = std::string(JobTypeName(job.ftype));
    AddReadErrorStringToName(job);
}

}  // namespace qm
