// A main window with the grids laid out as at start-up, empty project tables, scripted
// dialog answers and the journal closed: the common ground of the project-core tests.
#pragma once
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/forms/TForm1.h"
#include "platform/ui/Dialogs.h"

#include <gtest/gtest.h>
#include <memory>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        window = std::make_unique<TForm1>(nullptr);
        Form1 = window.get();
        LayOutGrids(Form1);
        guard = std::make_unique<Dialogs::ResponderGuard>(&dialogs);
    }

    void TearDown() override
    {
        ZavriJournal();  // the file may lie in the test's own folder
        guard.reset();
        Form1 = nullptr;
        window.reset();
    }

    // Messages asked so far, in order.
    std::vector<Dialogs::MessageRequest> messages() const { return dialogs.messages(); }

    std::unique_ptr<TForm1> window;
    Dialogs::ScriptedResponder dialogs;
    std::unique_ptr<Dialogs::ResponderGuard> guard;
};
