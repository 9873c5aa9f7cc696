// What the histogram window tests keep around a RUN: every dialog answered from a script,
// the RUN's main and progress windows recorded, and its charts drawn into the real
// histogram window.
#pragma once
#include "core/ProjectData.h"
#include "engine/RunState.h"
#include "platform/sys/Seam.h"
#include "platform/ui/Form.h"
#include "platform/ui/Dialogs.h"
#include "support/RunWindowsRecorder.h"
#include "ui/ProgramSeams.h"

namespace uitest {

struct RunIntoHistogramWindow {
    // A fresh application, project and RUN, nothing recorded yet.
    void ResetForRun()
    {
        ResetApplication();
        ResetProjectData();
        ResetRunState();
        runWindows.reset();
    }

    Dialogs::ScriptedResponder dialogs;
    Dialogs::ResponderGuard guard{&dialogs};
    testsupport::RunWindowsRecorder runWindows;
    ProgramRunCharts runCharts;
    SeamGuard<IRunCharts> runChartsSeam{&runCharts};
};

}  // namespace uitest
