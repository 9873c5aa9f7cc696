// The example project's RUN as the program makes it, with the histogram window, the
// failure detail and the distribution function rendered offscreen: each chart is 2D
// without a legend and draws its axis labels on its first drawing; a modal dialog opens
// above the window it belongs to.
#include "chart/canvas/Canvas3D.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/Legend.h"
#include "core/Config.h"
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "engine/RunChecks.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtDialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/ChartBridge.h"
#include "ui/DistributionFunction.h"
#include "ui/FailureDetail.h"
#include "ui/HistogramWindowForm.h"
#include "ui/Wiring.h"
#include "ui/ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct DrawnLabel {
    int x, y;
    QString text;
};

class ResultWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const QString project = uitest::CopyExampleProject(home);
        ASSERT_FALSE(project.isEmpty());
        responder.defaultMessageAnswer = Dialogs::mrYes;
        uitest::StartProgramOnScreen(home);
        ASSERT_NE(Form1, nullptr);
        Project().CisVerze = ProductVersion();
        ASSERT_TRUE(OpenProjectFile(project));
        ShowWithPeers(Form1);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        UninstallProgram();
        UninstallChartBridge();
    }

    // The labels an axis draws on the chart's next drawing, each at the middle of its
    // first line (the event tells a y one line above the label's top).
    static void recordLabels(duz::TChartAxis* axis, std::vector<DrawnLabel>& into)
    {
        axis->OnDrawLabel = [&into](duz::TChartAxis* a, int& x, int& y, int&, QString& text, bool& draw) {
            const int h = a->ParentChart()->Canvas()->TextHeight(u"W"_s);
            if (draw)
                into.push_back({x, y + h + h / 2, text});
        };
    }

    // Records the labels of the chart's drawings from before the command that opens its
    // window, so that whatever event first draws it, that drawing is the one checked.
    void watchLabels(TChartSlot* slot)
    {
        left.clear();
        bottom.clear();
        if (duz::TChart* chart = ChartIn(slot)) {
            recordLabels(chart->GetLeftAxis(), left);
            recordLabels(chart->GetBottomAxis(), bottom);
        }
    }

    // Shows the window and checks its chart's first picture: 2D, no legend, labels on both
    // axes drawn where the picture has ink. Returns the left axis' label texts.
    QStringList checkFirstDrawing(TForm* form, TChartSlot* slot, const char* name)
    {
        duz::TChart* chart = ChartIn(slot);
        EXPECT_NE(chart, nullptr);
        if (!chart)
            return {};
        EXPECT_FALSE(chart->View3D()) << name;
        EXPECT_FALSE(chart->Legend()->Visible()) << name;
        if (!chart->GetLeftAxis()->OnDrawLabel) {
            left.clear();
            bottom.clear();
            recordLabels(chart->GetLeftAxis(), left);
            recordLabels(chart->GetBottomAxis(), bottom);
        }

        ShowWithPeers(form);
        QApplication::processEvents();
        QWidget* w = WidgetOf(slot);
        EXPECT_NE(w, nullptr);
        if (!w)
            return {};
        const QImage shot = w->grab().toImage();
        chart->GetLeftAxis()->OnDrawLabel = nullptr;
        chart->GetBottomAxis()->OnDrawLabel = nullptr;
        const QString shots = QString::fromLocal8Bit(qgetenv("ORMETA_SCREENSHOTS"));
        if (!shots.isEmpty())
            WidgetOf(form)->grab().toImage().save(shots + u"/run-"_s + QString::fromLatin1(name) + u".png"_s);

        EXPECT_GE(left.size(), 2u) << name << ": left axis labels on the first drawing";
        EXPECT_GE(bottom.size(), 2u) << name << ": bottom axis labels on the first drawing";
        auto inkNear = [&](const DrawnLabel& l) {
            for (int y = l.y - 12; y <= l.y + 12; ++y)
                for (int x = l.x - 40; x <= l.x + 40; ++x)
                    if (shot.rect().contains(x, y) && qGray(shot.pixel(x, y)) < 110)
                        return true;
            return false;
        };
        int inked = 0;
        for (const DrawnLabel& l : left)
            inked += inkNear(l);
        EXPECT_GT(inked, 0) << name << ": no label ink on the left axis";
        // Where a legend would stand, right of the plotting area, no text is drawn.
        const auto plot = chart->ChartRect;
        int marked = 0;
        for (int y = plot.Top; y < plot.Bottom; y += 2)
            for (int x = plot.Right + 4; x < shot.width() - 4; ++x)
                marked += qGray(shot.pixel(x, y)) < 110;
        EXPECT_LT(marked, 20) << name << ": something is drawn right of the chart";
        QStringList texts;
        for (const DrawnLabel& l : left)
            texts << l.text;
        return texts;
    }

    std::vector<DrawnLabel> left, bottom;
    QTemporaryDir home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(ResultWindows, HistogramFailureDetailAndDistributionChartsAsDesigned)
{
    ASSERT_NE(Form2, nullptr);
    watchLabels(Form2->Chart1);
    RunModeluClick();
    // The Min/Max estimate table comes first; its button says that it goes on with the RUN.
    if (Form11 && Form11->Visible()) {
        ShowWithPeers(Form11);
        QApplication::processEvents();
        EXPECT_FALSE(Form11->ExitProgram->Caption().isEmpty());
        if (const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS"); !shots.isEmpty())
            WidgetOf(Form11)->grab().toImage().save(shots + u"/run-estimate-table.png"_s);
        Form11->ExitProgram->Click();
    }
    QStringList said;
    for (const Dialogs::MessageRequest& m : responder.messages())
        said << m.text;
    ASSERT_NE(Form2, nullptr);
    ASSERT_TRUE(Form2->Visible()) << said.join(u" | "_s).toStdString() << " results: " << Project().VyslHist;
    checkFirstDrawing(Form2, Form2->Chart1, "histogram");

    PosudekClick();
    ASSERT_TRUE(Form2->Panel3->Visible());
    // The assessment's design values fit their boxes.
    for (TEdit* e : {Form2->Edit1, Form2->Edit2, Form2->Edit3, Form2->Edit7, Form2->Edit12, Form2->Uroven}) {
        QWidget* w = WidgetOf(e);
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->fontMetrics().horizontalAdvance(e->Text()), e->Width() - 6) << e->Name().toStdString();
    }
    if (const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS"); !shots.isEmpty()) {
        QApplication::processEvents();
        WidgetOf(Form2)->grab().toImage().save(shots + u"/run-assessment.png"_s);
    }
    ASSERT_NE(Form20, nullptr);
    watchLabels(Form20->Chart1);
    DetailClick();
    ASSERT_TRUE(Form20->Visible());
    const QStringList detail = checkFirstDrawing(Form20, Form20->Chart1, "failure-detail");
    // The failure detail's values are tiny: its left axis must still tell them apart.
    EXPECT_GT(QSet<QString>(detail.begin(), detail.end()).size(), 1) << detail.join(u" | "_s).toStdString();
    Form20->Close();

    ASSERT_NE(Form23, nullptr);
    watchLabels(Form23->Chart1L);
    KrivkaTrvaniClick();
    ASSERT_TRUE(Form23->Visible());
    checkFirstDrawing(Form23, Form23->Chart1L, "distribution");
}

TEST_F(ResultWindows, AModalDialogOpensAboveTheWindowItBelongsTo)
{
    // The histogram window stays on top; its question must not open behind it.
    ShowWithPeers(Form2);
    QApplication::processEvents();
    QWidget* owner = WidgetOf(Form2);
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(owner->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_TRUE(owner->isVisible());
    Screen->SetActiveForm(Form2);
    ASSERT_EQ(Dialogs::OwnerWindow(), owner);

    // Read while the dialog is up (it is gone when the question returns).
    QWidget* shown = nullptr;
    QWidget* parent = nullptr;
    bool staysOnTop = false;
    QWindow* transientParent = nullptr;
    QTimer::singleShot(0, [&] {
        shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        parent = shown->parentWidget();
        staysOnTop = shown->windowFlags() & Qt::WindowStaysOnTopHint;
        if (shown->windowHandle())
            transientParent = shown->windowHandle()->transientParent();
        if (auto* box = qobject_cast<QMessageBox*>(shown))
            box->done(QMessageBox::Ok);
    });
    Dialogs::QtResponder real;
    Dialogs::MessageRequest question;
    question.text = u"?"_s;
    real.message(question);

    ASSERT_NE(shown, nullptr) << "no dialog came up";
    EXPECT_EQ(parent, owner);
    EXPECT_EQ(transientParent, owner->windowHandle());
    // Above its owner through the window system, not above every other program's windows.
    EXPECT_FALSE(staysOnTop);
}

}  // namespace
