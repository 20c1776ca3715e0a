#pragma once
// The guards the job readers of the other programs' outputs run under. A reader converts
// some fields strictly (coordinates, displacements, frequencies, element labels, bond
// orders); a field that does not convert raises inside the reader. A guard ends the
// reading of that job there; nothing leaves the reader, so the other jobs of the file
// still load. Two forms:
// - ReadJobGuarded(job, read): the job is marked as not read properly (a significant
//   read error, not correct) and named with the read-problem suffix, as it was read;
// - ReadJobGuarded(job, read, finish): what was read is finished as every job is (the
//   reader's own finishing steps), and whether the job holds together is decided on that;
//   the name is marked " (can't read properly)".
#include <exception>
#include <string>
#include <string_view>

#include "results/resultdata_finish.h"
#include "results/resultdata_job.h"
#include "results/resultdata_maingeom.h"

namespace qm {

// The finishing steps of a job read into its plain atom list: the existing flags of the
// start and final geometry, the correctness, orientation slot 0 from the atoms and
// positions read, the bonds, and the name of the job's kind (without a read-problem
// suffix).
inline void FinishPlainJob(TJobData& job) {
    job.StartGeometry().WatchExisting();
    job.MainGeometry().WatchExisting();
    WatchCorrect(job);
    UnderAssignCoords(job);
    SupplyBonds(job);
    job.fname = std::string(JobTypeName(job.ftype));
}

// The common end of a job: FinishPlainJob and the read-problem suffix of the name.
inline void FinishReadJob(TJobData& job) {
    FinishPlainJob(job);
    AddReadErrorStringToName(job);
}

// Appends cCantReadProperlySuffix to the job's name unless it ends with it already.
inline void MarkJobCantReadProperly(TJobData& job) {
    const std::string_view suffix = cCantReadProperlySuffix;
    if (job.fname.empty()) job.fname = std::string(JobTypeName(job.ftype));
    if (job.fname.size() >= suffix.size() &&
        job.fname.compare(job.fname.size() - suffix.size(), suffix.size(), suffix) == 0)
        return;
    job.fname += suffix;
}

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

// Runs read(); when it raises, runs finish() on what was read (a second error there
// leaves the job not correct) and marks the name. finish() is the reader's finishing
// without the read-problem suffix.
template <class Read, class Finish>
void ReadJobGuarded(TJobData& job, Read&& read, Finish&& finish) {
    try {
        read();
        return;
    } catch (const std::exception&) {
        // Fall through to finishing what was read.
    }
    try {
        finish();
    } catch (const std::exception&) {
        job.fCorrect = false;
    }
    MarkJobCantReadProperly(job);
}

}  // namespace qm
