#include <QGuiApplication>
#include <gtest/gtest.h>

#include "tests/scene/warning_watch.h"

// The thread sanitizer cannot see the locks inside Qt, and would take its own threads' work for races.
extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    testing::TestEventListeners& listeners = testing::UnitTest::GetInstance()->listeners();
    keyfold::WarningWatch warnings;
    listeners.Append(&warnings);
    const int result = RUN_ALL_TESTS();
    listeners.Release(&warnings);
    return result;
}
