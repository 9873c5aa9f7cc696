// The chart command bars of the program's chart windows: each window's bar is the chart
// library's bar bound to the window's chart; on the histogram window of the example
// project's RUN it is shown with the main window's option, its buttons act on the chart,
// and its Print button opens the print preview.
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/ChartPreviewForm.h"
#include "chart/editors/DuzCommander.h"
#include "chart/editors/DuzPreviewPanel.h"
#include "chart/engine/Chart.h"
#include "core/ProjectData.h"
#include "engine/RunChecks.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/ChartBridge.h"
#include "ui/HistogramWindowForm.h"
#include "ui/ProgramStart.h"
#include "ui/Wiring.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

duz::TDuzCommander* BarOf(TPanel* panel)
{
    return dynamic_cast<duz::TDuzCommander*>(panel);
}

void SaveShot(QWidget* w, const QString& name)
{
    const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS");
    if (!shots.isEmpty() && w)
        w->grab().toImage().save(shots + u"/"_s + name + u".png"_s);
}

class CommandBars : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        project = uitest::CopyExampleProject(home);
        ASSERT_FALSE(project.isEmpty());
        responder.defaultMessageAnswer = Dialogs::mrYes;
        ResetApplication();
        ResetProjectData();
        InstallQtPeers();
        Screen->SetMetrics(1280, 1024, 96);
        uitest::StartProgram(home);
        ASSERT_NE(Form1, nullptr);
    }
    void TearDown() override
    {
        UninstallProgram();
        UninstallChartBridge();
    }

    QTemporaryDir home;
    QString project;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(CommandBars, EveryChartWindowCarriesTheChartLibrarysBar)
{
    const struct {
        const char* name;
        TPanel* bar;
        TChartSlot* slot;
    } windows[] = {
        {"2", Form2->DuzCommander1, Form2->Chart1},      {"17", Form17->DuzCommander1, Form17->Chart2},
        {"18", Form18->DuzCommander1, Form18->Chart1},   {"20", Form20->DuzCommander1, Form20->Chart1},
        {"23", Form23->DuzCommander1, Form23->Chart1L},  {"26", Form26->DuzCommander1, Form26->Chart1L},
        {"28", Form28->DuzCommander1, Form28->Chart1L},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        duz::TDuzCommander* bar = BarOf(w.bar);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->CheckPanel(), ChartIn(w.slot));
        EXPECT_TRUE(bar->ButtonSave()->Enabled());
    }
    // window 18: along the top of the window, 33 high, hidden until the option is ticked
    EXPECT_EQ(Form18->DuzCommander1->Align(), alTop);
    EXPECT_EQ(Form18->DuzCommander1->Height(), 33);
}

TEST_F(CommandBars, TheHistogramWindowsBarDrivesItsChart)
{
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    ShowWithPeers(Form1);
    QApplication::processEvents();
    Form1->TcharCom->SetChecked(true);
    RunModeluClick();
    if (Form11 && Form11->Visible())
        Form11->ExitProgram->Click();
    ASSERT_NE(Form2, nullptr);
    ASSERT_TRUE(Form2->Visible());
    Form2->SetBounds(0, 0, 1280, 900);
    PlaceCommandBar(Form2, true);
    ShowWithPeers(Form2);
    QApplication::processEvents();
    ASSERT_TRUE(Form2->Panel4->Visible());
    duz::TDuzCommander* bar = BarOf(Form2->DuzCommander1);
    ASSERT_NE(bar, nullptr);
    duz::TChart* chart = ChartIn(Form2->Chart1);
    ASSERT_EQ(bar->Panel(), chart);
    QWidget* barWidget = WidgetOf(bar->ButtonRotate());
    ASSERT_NE(barWidget, nullptr);
    EXPECT_TRUE(barWidget->isVisible());
    SaveShot(WidgetOf(Form2), u"commandbar-histogram"_s);

    // Rotate: a drag on the chart turns it into 3D and rotates it
    chart->SetView3D(false);
    const int rotation = chart->View3DOptions()->Rotation();
    bar->ButtonRotate()->Click();
    chart->MouseDown(duz::dmbLeft, 0, 200, 150);
    chart->MouseMove(0, 260, 150);
    chart->MouseUp(duz::dmbLeft, 0, 260, 150);
    EXPECT_TRUE(chart->View3D());
    EXPECT_NE(chart->View3DOptions()->Rotation(), rotation);
    QApplication::processEvents();
    SaveShot(WidgetOf(Form2), u"commandbar-histogram-rotated"_s);

    // 3D off again from the bar
    bar->Button3D()->Click();
    EXPECT_FALSE(chart->View3D());

    // Print opens the preview of this chart (answered from the modal loop)
    bool previewed = false;
    std::function<void()> answer = [&] {
        for (int i = 0; i < Screen->FormCount(); ++i) {
            auto* preview = dynamic_cast<duz::TChartPreview*>(Screen->Forms(i));
            if (!preview || !preview->Visible())
                continue;
            previewed = preview->PreviewPanel()->Panel() == chart;
            QApplication::processEvents();
            SaveShot(WidgetOf(preview), u"preview-dialog"_s);
            preview->SetModalResult(mrCancel);
            return;
        }
        QTimer::singleShot(50, answer);
    };
    QTimer::singleShot(50, answer);
    bar->ButtonPrint()->Click();
    EXPECT_TRUE(previewed);
}

}  // namespace
