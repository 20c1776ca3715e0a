#pragma once
// Shared state of the Priroda job and geometry readers.
#include <cstdint>

#include "readers/priroda/priroda_job.h"

namespace qm {

struct TPrirodaJobState {
    bool ircmode = false;     // the steps are IRC points ("IRC>" lines)
    bool basistaken = false;  // the job took the basis set of a Molden block
};

// Reads one geometry and its results from the window beg..last; with `watchatoms` it
// also fills the job's orientation atom lists. False when the window has no
// coordinates.
bool PrirodaFindReadGeom(TStepGeometry& geom, TPrirodaJobState& state, const TParserList& list, std::int32_t beg,
                         std::int32_t last, bool watchatoms);

}  // namespace qm
