#pragma once
// Helpers of the NWChem reader tests: loading a fixture of tests/data/nwchem as the
// program opens it.
#include <gtest/gtest.h>

#include <string>

#include "readers/nwchem/register_nwchem.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/column_text.h"
#include "support/reader_checks.h"
#include "support/test_env.h"

namespace qm::test {

inline TResultData LoadNWChem(const std::string& name) {
    RegisterNWChemReaders();
    return LoadFixture("nwchem/" + name, jftNWChem);
}

}  // namespace qm::test
