#pragma once
// The MOBCAL (MFJ) output of the conversion form "quillomar -c INPUT OUT.mfj [pN]".
#include <cstdint>
#include <string>

#include "results/resultdata_store.h"

namespace qm {

// Writes every job of `store` as one MFJ file (TResultData::MFJFileLines; a job made
// from a copy of the current molecule when the store holds none), with the 0-based atom
// property column `propcolumn` (-1: none). False, with the reason in `error`, when the
// jobs' atoms differ or the file cannot be written; nothing is written then.
bool SaveJobsToMFJ(const TResultData& store, const std::string& filename, std::int32_t propcolumn,
                   std::string& error);

}  // namespace qm
