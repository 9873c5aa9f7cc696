// The main window with its grids, the parametric, raw-data and fit-table windows with
// their behaviour wired, empty project tables and scripted dialog answers.
#pragma once
#include "core/ChartHooks.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamRozdel.h"
#include "sources/PrvotniData.h"
#include "platform/sys/Seam.h"
#include "sources/SourceCharts.h"
#include "support/SourceChartsRecorder.h"
#include "sources/TabChar.h"

#include <gtest/gtest.h>
#include <memory>

// Builds four windows for each test and publishes them through the global Form pointers that the
// tested code reads, while the unique_ptr members own them. SetUp empties the project tables,
// creates the windows, wires their handlers and then installs the scripted dialog answers.
// TearDown goes backwards. A derived fixture calls this SetUp before its own and this TearDown
// after its own.
class SourceWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        main = std::make_unique<TForm1>(nullptr);
        Form1 = main.get();
        // Nine columns give indexes 0 to 8, and tests read column 8 of row 1.
        Form1->StrGrProm->SetRowCount(11);
        Form1->StrGrProm->SetColCount(9);
        Form1->StrGrFunSpoProm->SetRowCount(3);
        Form1->StrGrFunSpoProm->SetColCount(9);
        Form1->index1->SetChecked(false);
        param = std::make_unique<TForm26>(nullptr);
        Form26 = param.get();
        raw = std::make_unique<TForm28>(nullptr);
        Form28 = raw.get();
        table = std::make_unique<TForm33>(nullptr);
        Form33 = table.get();
        WireForm26();
        WireForm28();
        WireForm33();
        // A test that needs another answer queues it in dialogs.messageAnswers.
        dialogs.defaultMessageAnswer = 1;
        guard = std::make_unique<Dialogs::ResponderGuard>(&dialogs);
    }

    void TearDown() override
    {
        guard.reset();
        // Unwiring comes while the windows and their globals still exist; after that a global is
        // cleared before its window is destroyed, so it never dangles.
        UnwireForm26();
        UnwireForm28();
        Form33 = nullptr;
        table.reset();
        Form28 = nullptr;
        raw.reset();
        Form26 = nullptr;
        param.reset();
        Form1 = nullptr;
        main.reset();
    }

    // Message texts asked so far.
    QStringList messageTexts() const
    {
        QStringList t;
        for (const auto& m : dialogs.messages())
            t << m.text;
        return t;
    }

    // Types a text into an edit and leaves it, as a user does.
    static void Enter(TEdit* edit, const QString& text)
    {
        edit->SetFocus();
        edit->SetText(text);
        // The handler is called by hand; an edit without one is left quietly, with void() matching
        // the handler's type.
        edit->OnExit ? edit->OnExit(edit) : void();
    }

    std::unique_ptr<TForm1> main;
    std::unique_ptr<TForm26> param;
    std::unique_ptr<TForm28> raw;
    std::unique_ptr<TForm33> table;
    Dialogs::ScriptedResponder dialogs;
    std::unique_ptr<Dialogs::ResponderGuard> guard;
    testsupport::SourceChartsRecorder charts;
    // Declared after charts, so it is destroyed first and the seam never outlives its recorder.
    SeamGuard<ISourceCharts> chartsSeam{&charts};
};
