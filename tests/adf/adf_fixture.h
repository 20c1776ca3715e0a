#pragma once
// Helpers of the ADF reader tests: loading a fixture of tests/data/adf, or a text
// written in the test, as the program opens it.
#include <gtest/gtest.h>

#include <string>

#include "readers/adf/register_adf.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/column_text.h"
#include "support/reader_checks.h"
#include "support/test_env.h"

namespace qm::test {

inline TResultData LoadADF(const std::string& name) {
    RegisterADFReaders();
    return LoadFixture("adf/" + name, jftADF);
}

inline TResultData LoadADFText(const std::vector<std::string>& lines) {
    RegisterADFReaders();
    const TParserList list = TextLines(lines);
    TResultData store;
    AddFromList(store, list, jftADF, 0, list.Count() - 1);
    return store;
}

}  // namespace qm::test
