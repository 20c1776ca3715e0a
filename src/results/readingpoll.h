#pragma once
// Stopping a long read on request. The reading of a file adds jobs, step geometries and
// modes one after another; at each of these points it calls PollReading(). While an
// opening road has installed a poll function (TReadingPollScope), that function runs
// there (it pumps the busy window's messages) and, when it answers true, the read is
// abandoned by raising TReadingCancelled.
//
// TReadingCancelled deliberately does not derive from std::exception: readers that
// catch std::exception to mark a job as badly read and go on must not swallow it. Its
// only catcher is the road that installed the poll function; the store being filled is
// then discarded (the roads read into a store aside), so what was read is never shown.
#include <functional>

namespace qm {

struct TReadingCancelled {};

// True means: stop reading.
using TReadingPollFunc = std::function<bool()>;

// Runs the installed poll function; raises TReadingCancelled when it answers true.
// Nothing without one.
void PollReading();

// Installs a poll function for its lifetime (the previous one comes back after).
class TReadingPollScope {
public:
    explicit TReadingPollScope(TReadingPollFunc poll);
    ~TReadingPollScope();
    TReadingPollScope(const TReadingPollScope&) = delete;
    TReadingPollScope& operator=(const TReadingPollScope&) = delete;

private:
    TReadingPollFunc FPrevious;
};

}  // namespace qm
