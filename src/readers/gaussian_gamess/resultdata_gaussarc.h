#pragma once
// The archive entry that Gaussian prints at the end of a job: a compact record of
// fields that runs over several lines (each continuation line begins with one blank)
// and ends with "@". Gaussian on Windows separates the fields with "|", Gaussian on
// Linux and Unix with "\"; both are read.
//
// The job reader cuts the entry into fragments and keeps them, each with the place in
// the file where it starts, in the job's FArcLines. With a usual entry fragment 3 is the
// job kind ("SP", "FOpt", ...), fragment 4 the method, fragment 5 the basis, and the
// fragments from 16 on hold the coordinates and the results. Whenever a fragment is
// used, its characters are recorded as source lines of the job, so that the source view
// highlights exactly the used part of the entry.
#include <cstdint>
#include <string>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The field separators of an archive entry: Windows builds of Gaussian write "|",
// Linux and Unix builds "\".
inline constexpr char GaussArcSeparatorWindows = '|';
inline constexpr char GaussArcSeparatorUnix = '\\';

// The first archive fragment whose kind says whether the job was a single point, and
// the first fragment that holds results (coordinates, energies, dipole, ...).
inline constexpr std::int32_t GaussArcKindFragmentsCount = 8;
inline constexpr std::int32_t GaussArcFirstResultFragment = 16;

// Finds the archive entry of the job window begline..lastline of `list` and cuts it
// into job.FArcLines (emptied first); sets job.FArcBegLine to the entry's first line.
//
// The entry ends on the last line of the window whose last character is "@". Its route
// line is the nearest line at or above that one holding a "#" right after a field
// separator (route keywords such as "#SP" further on in old routes follow a blank; a
// "#Q" is passed over); that separator is the entry's. The entry begins on the nearest
// line up to five lines above the route line that starts with "1", separator, "1",
// separator, or else on the line before the route line or the route line itself,
// whichever first holds a separator. The fragments are the texts between separators,
// read from column 2 of each line (Gaussian puts one blank before every line), up to
// the "@".
//
// A window without a line ending in "@", without a route line or without a separator
// near it leaves FArcLines empty. Fragments of more than 1000 characters are dropped
// (the following ones take the next indices).
void WatchArc(TJobData& job, const TParserList& list, std::int32_t begline, std::int32_t lastline);

// Records the characters of fragment n as source lines of the job: the rest of its first
// line and, for a fragment that runs on, the following lines from column 1. A fragment
// without a position record, or outside the list, records nothing.
void ArcLineUsed(TJobData& job, const TParserList& list, std::int32_t n);

// Fragment n, recorded with ArcLineUsed; the empty text (nothing recorded) when n lies
// outside 0..count-1.
std::string UseArcLine(TJobData& job, const TParserList& list, std::int32_t n);

// The archive's result values in the job's abstract: when the job has fragments, one
// empty line, then " |" + fragment + "|" for every fragment from 16 on that begins with
// a prefix of GaussEnChars (once per matching prefix), each fragment recorded as used.
void AddArcValuesToDescription(TJobData& job, const TParserList& list);

// True when one of the fragments 0..7 is exactly "SP": the archive calls the job a
// single point.
bool ArcMarksSinglePoint(const TJobData& job);

}  // namespace qm
