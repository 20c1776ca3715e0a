// Test entry: one offscreen application object for the tests that need Qt, and a
// private user folder so that no test touches the real one.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/test_env.h"

int main(int argc, char** argv) {
    qm::test::PrepareTestEnvironment();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
