#pragma once
// Orbital lists for the window tests: real outputs opened as the program opens them, and
// small lists built in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "orbitals/resultdata_orbitals.h"
#include "platform/recording_ui_services.h"
#include "readers/register_readers.h"
#include "results/resultdata_load.h"
#include "results/resultdata_store.h"
#include "support/test_env.h"

namespace qm::test {

// A fixture file opened as the program opens it; its first job's main orbital list.
struct OpenedOrbitals {
    TResultData store;
    explicit OpenedOrbitals(const std::string& fixture) {
        RegisterAllReaders();
        SetDoNotShowSpecHints(true);
        std::string error;
        EXPECT_TRUE(LoadFileIntoStore(store, TestData(fixture), jftUnknown, error)) << error;
    }
    const TOrbitalsMatrixList& List() const { return store.Job(0).MainGeometry().Orbitals(); }
};

// Messages recorded while a test runs.
class RecordingUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto recording = std::make_unique<RecordingUiServices>();
        ui = recording.get();
        scoped = std::make_unique<ScopedUiServices>(std::move(recording));
    }
    void TearDown() override { scoped.reset(); }
    RecordingUiServices* ui = nullptr;
    std::unique_ptr<ScopedUiServices> scoped;
};

}  // namespace qm::test
