// The component choice of a 2D/3D histogram file: the main window is usable again however
// the window closes, a component is taken once only, and the last variable placed carries
// the joint histogram; its place is kept only with a choice.
#include "core/ProjectData.h"

#include "core/Config.h"
#include "platform/profile/IniFile.h"

#include "ui/ProgramStart.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm34.h"
#include "platform/ui/Controls.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/MainWindowForm34.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ComponentChoiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uitest::CreateMainWindows();
        Form1->StrGrProm->SetRowCount(11);
        Form1->StrGrProm->SetColCount(9);
        MainWindow::InstallForm34();
        ProjectData& P = Project();
        P.Bol2D = true;
        P.nx = 16;  // a 4 x 4 joint histogram
        P.sumax = 1;
        for (int c = 1; c <= 2; ++c) {
            P.str2D3D[c] = QStringLiteral("v%1").arg(c);
            for (int j = 1; j <= 4; ++j)
                P.MinMax2D3D[c][j] = 10 * c + j;
        }
        Form34->CBZavPar->Items()->Clear();
        Form34->CBZavPar->Items()->Add(QStringLiteral("1 : v1"));
        Form34->CBZavPar->Items()->Add(QStringLiteral("2 : v2"));
    }
    void TearDown() override
    {
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
    }
    // What the histogram reader does before it shows the window for row r.
    void readerShows(int row)
    {
        ProjectData& P = Project();
        P.AktRowP = row;
        P.Poc2D3D += 1;
        P.Index2D3D[P.Poc2D3D][2] = std::uint8_t(row);
        Form34->CBZavPar->SetItemIndex(0);
        Form1->SetEnabled(false);
        Form34->Show();
    }

    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(ComponentChoiceTest, MainWindowIsEnabledAgainHoweverTheWindowCloses)
{
    readerShows(1);
    Form34->OnDeactivate(Form34);  // focus lost without a choice
    EXPECT_FALSE(Form34->Visible());
    EXPECT_TRUE(Form1->Enabled());

    readerShows(2);
    Form34->CBZavPar->SetItemIndex(1);
    MainWindow::ZavriKonecClick();
    EXPECT_FALSE(Form34->Visible());
    EXPECT_TRUE(Form1->Enabled());

    // With no variable being placed the button only closes the window.
    ProjectData& P = Project();
    P.Poc2D3D = 0;
    for (int i = 1; i <= 3; ++i)
        P.Index2D3D[i][1] = 0;
    Form1->SetEnabled(false);
    Form34->Show();
    MainWindow::ZavriKonecClick();
    EXPECT_FALSE(Form34->Visible());
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_TRUE(Form1->StrGrProm->Cells(8, 2).startsWith(QStringLiteral("2 : ")));
}

// The window's place is written when a component is chosen, not when the window goes
// without a choice.
TEST_F(ComponentChoiceTest, PlaceIsKeptOnlyWithAChoice)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("Ormeta.INI"));
    OpenConfig(ini);
    const auto written = [&] {
        CloseConfig();
        const int left = TIniFile(ini).ReadInteger(ConfigSection::Position, QStringLiteral("OptPokrac-Form34.left"), -1);
        OpenConfig(ini);
        return left;
    };
    readerShows(1);
    Form34->SetLeft(37);
    Form34->OnDeactivate(Form34);
    EXPECT_EQ(written(), -1);
    readerShows(2);
    Form34->SetLeft(41);
    Form34->CBZavPar->SetItemIndex(1);
    MainWindow::ZavriKonecClick();
    EXPECT_EQ(written(), 41);
    CloseConfig();
}

TEST_F(ComponentChoiceTest, ComponentTakenTwiceIsRefusedAndWindowStays)
{
    responder.defaultMessageAnswer = 1;
    readerShows(1);
    MainWindow::ZavriKonecClick();  // component 1 for row 1
    readerShows(3);
    MainWindow::ZavriKonecClick();  // component 1 again
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_TRUE(responder.messages()[0].text.contains(QStringLiteral("1 : v1")));
    EXPECT_TRUE(Form34->Visible());
    EXPECT_EQ(Project().Index2D3D[2][1], 0);
}

TEST_F(ComponentChoiceTest, SecondVariableOfA2DFilePlacesTheJointHistogram)
{
    ProjectData& P = Project();
    readerShows(5);
    Form34->CBZavPar->SetItemIndex(1);
    MainWindow::ZavriKonecClick();
    EXPECT_EQ(Form1->StrGrProm->Cells(4, 5), StrNaCarku(21));
    EXPECT_EQ(Form1->StrGrProm->Cells(6, 5), QStringLiteral("4"));
    EXPECT_EQ(Form1->StrGrProm->Cells(8, 5), QStringLiteral("1 : v2"));
    EXPECT_EQ(P.PolePara[5][3], 22);

    readerShows(2);
    MainWindow::ZavriKonecClick();
    EXPECT_EQ(P.Rad2D3D, 2);
    EXPECT_EQ(P.MaxInd2D3D, 5);  // the higher row carries the joint histogram
    EXPECT_EQ(P.PolePara[5][1], 16);
    EXPECT_EQ(P.PoleHist[2][1], 1);
    EXPECT_EQ(P.nx2D3D, 4);
    EXPECT_EQ(P.nx2D3Dn2, 16);
}

}  // namespace
