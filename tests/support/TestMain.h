// The part of the test entry points shared by the headless and the window suites.
#pragma once
#include "support/GlobalState.h"

#include <gtest/gtest.h>

namespace testsupport {

// Every test starts from the program's start state, whatever ran before it in the same
// process (whole runs and shuffled runs as well as one test per process); the last test
// leaves no window behind.
class GlobalStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetGlobalState(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { ReleaseGlobalState(); }
};

inline void InstallGlobalStateReset()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateReset);
}

}  // namespace testsupport
