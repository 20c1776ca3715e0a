#pragma once
// ONIOM layers of a Gaussian job.
//
// An ONIOM computation divides the atoms into layers treated at different levels: high,
// medium and low. The job reader gives every geometry of such a job one integer per atom,
// the atom property "Oniom atom numbers": the layer of each atom (3 high, 2 medium,
// 1 low) as the echo of the molecule specification gives it, or, when that echo cannot
// be matched to the atoms, the groups of the "atomic type" column of the job's first
// coordinate table numbered 1, 2, ... in order of first appearance.
#include <cstdint>
#include <string_view>

#include "foundation/arrays.h"
#include "results/parserlist_u.h"
#include "results/resultdata_job.h"

namespace qm {

// The name of the per-atom property that holds the layers (or groups).
inline constexpr std::string_view cOniomPropName = "Oniom atom numbers";

// Layer values.
inline constexpr std::int32_t cOniomHighLayer = 3;
inline constexpr std::int32_t cOniomMediumLayer = 2;
inline constexpr std::int32_t cOniomLowLayer = 1;

// The layer a layer word of the molecule specification names, by its first character
// in either case: "h" high, "m" medium, "l" low; anything else (an empty word included)
// counts as high, Gaussian's default layer.
std::int32_t OniomLayerFromWord(std::string_view word) noexcept;

// Reads the layers of the atoms of the job's first orientation slot from its output
// lines begline..lastline and adds them as "Oniom atom numbers" to the start geometry,
// the final geometry and every step geometry, in that order.
//
// The layers come from the echo of the molecule specification, found by Gaussian's
// per-level charge and multiplicity lines ("... level calculation on ..."): the sixth word
// of each atom line (after the element, the freeze code and three coordinates) is the
// layer; each atom line is recorded whole as a source line of the job, and the property
// is marked as ONIOM layers. When there is no such echo, or its atom lines are not as
// many as the slot's atoms, the third word of each row of the slot's coordinate table
// gives a group instead (0 when it is not a number), renumbered 1, 2, ... in order of
// first appearance; that property is not marked as layers. Without either, nothing is
// stored.
void ReadOniomNumbersFromGaussList(TJobData& job, const TParserList& list, std::int32_t begline,
                                   std::int32_t lastline);

}  // namespace qm
