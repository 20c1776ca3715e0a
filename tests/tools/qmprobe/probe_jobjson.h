#pragma once
// The job schema of qmprobe load: one JSON object per job (name, type, charge and
// multiplicity, energy, steps, final geometry with bonds and properties, modes,
// thermochemistry, ...), shared by the subcommands that print jobs.
#include <nlohmann/json.hpp>

#include "results/resultdata_job.h"

namespace qmprobe {

nlohmann::ordered_json JobJson(const qm::TJobData& job);

}  // namespace qmprobe
