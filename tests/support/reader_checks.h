#pragma once
// Loading a reader's fixture and looking into what it stored: property columns by name
// and abstract lines.
#include <cstdint>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include <string>

#include "results/parserlist_u.h"
#include "results/resultdata_load.h"
#include "results/resultdata_step.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {

// Loads the fixture tests/data/<relative> as the program opens it, as a file of `kind`
// (the kind's reader installed by the caller).
inline TResultData LoadFixture(const std::string& relative, TJobFileType kind) {
    TResultData store;
    std::string error;
    EXPECT_TRUE(LoadFileIntoStore(store, TestData(relative), kind, error)) << error;
    return store;
}

// The values of the first column of that name, empty without one.
inline std::vector<double> Column(const TStepGeometry& step, std::string_view name) {
    for (std::int32_t i = 0; i < step.PropsCount(); ++i)
        if (step.Prop(i).name == name) return step.Prop(i).values;
    return {};
}

// How many columns carry that name.
inline std::int32_t ColumnCount(const TStepGeometry& step, std::string_view name) {
    std::int32_t count = 0;
    for (std::int32_t i = 0; i < step.PropsCount(); ++i) count += step.Prop(i).name == name ? 1 : 0;
    return count;
}

// Some line of the abstract contains the text.
inline bool DescriptionHas(const TParserList& description, std::string_view text) {
    for (std::int32_t i = 0; i < description.Count(); ++i)
        if (description.AnsiLine(i).find(text) != std::string_view::npos) return true;
    return false;
}

}  // namespace qm::test
