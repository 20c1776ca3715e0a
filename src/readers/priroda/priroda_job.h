#pragma once
// The Priroda output reader: one job over the whole text with the atoms and, when the
// output has them, additional (non-nuclear) points; the single, start and step
// geometries of an optimisation, IRC or scan; the final geometry of a converged
// optimisation; per geometry the energy, the orbitals printed in Molden form and the NMR
// shieldings; and the normal modes with frequencies, IR intensities and Raman
// activities.
//
// The coordinates are kept per orientation: orientation 0 holds the nuclei followed by
// the additional points ("Nucleus and additional points", or "Nucleus" without points),
// orientation 1 the nuclei only ("Nucleus only"). The job ends in orientation 0.
//
// Nothing raises out of ReadFromPrirodaList: a strictly converted field (an additional
// point, a displacement, a shielding) that does not convert ends the reading with
// " (can't read properly)" on the job's name, keeping what was read.
#include <cstdint>
#include <functional>

#include "results/parserlist_u.h"
#include "results/resultdata_job.h"
#include "results/resultdata_step.h"

namespace qm {

void ReadFromPrirodaList(TJobData& job, const TParserList& list);

// The NMR shieldings of a window into the step's property column "NMR Shielding
// Tensors", when the block has one isotropic line per atom of orientation 0.
void FindReadPropFromPrirodaList(TStepGeometry& step, const TParserList& list, std::int32_t begline,
                                 std::int32_t lastline);

// ---- The orbitals of a geometry.
//
// A Priroda geometry may print its orbitals as a Molden file, each line behind "mos>".
// The reader collects those lines (without the prefix) and hands them to the Molden
// reader installed here, which reads them as a Molden file over all its lines, gives the
// step the orbitals of its final geometry, gives the job the basis set when
// `takebasis` is set (the first Molden block of the job) and the step's orbitals their
// basis in Molden form. It returns whether the step got orbitals. Without an installed
// reader the block is only recorded as the step's source lines. An error raised by the
// installed reader is ignored: the geometry keeps everything else.
using TPrirodaMoldenReader =
    std::function<bool(const TParserList& molden, TStepGeometry& step, TJobData& job, bool takebasis)>;
void SetPrirodaMoldenReader(TPrirodaMoldenReader reader);

}  // namespace qm
