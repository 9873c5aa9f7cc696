// The main window's reset to the default values: nothing changes without a Yes; with it
// the window sizes, options, language, journal, panels, colours, chart marks options and
// separators come back to their defaults.
#include "core/Catalogue.h"

#include "ui/ProgramStart.h"
#include "core/Journal.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ui/MainWindow.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Moves the settings away from their defaults, runs the reset command and compares what is left.
// SetUp makes the main windows, installs the commands and sends the journal to a temporary folder.
// The command asks for confirmation and the scripted responder replies, so each test queues its
// answer before the click. The forms, project data and separators are shared state, which TearDown
// clears for the next test.
class DefaultValuesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uitest::CreateMainWindows();
        MainWindow::InstallMainWindowCommands();
        SetJournalFolder(dir.path());

        // Settings far from the defaults.
        TForm1* F = Form1;
        F->SetBounds(40, 50, 1100, 700);
        F->Cestina->SetChecked(true);
        F->OdhadMinMax1->SetChecked(false);
        F->BolFxZon1->SetChecked(true);
        F->Fortran1->SetChecked(true);
        F->Ne1->SetChecked(true);
        F->StatusBar1->SetVisible(false);
        F->GroupModel->SetWidth(600);
        Project().ColorChart = 0x123456;
        Project().ColorPor = 0x654321;
        FormatSettings().DateSeparator = u'/';
        FormatSettings().TimeSeparator = u'.';
        // The reset chooses item 2, so both lists need three items; starting at item 0 makes the
        // change visible.
        for (TComboBox* marks : {Form2->CBMarks, Form20->CBMarks}) {
            marks->Items()->Clear();
            for (const char* item : {"None", "P(x)", "x & P(x)"})
                marks->Items()->Add(QString::fromLatin1(item));
            marks->SetItemIndex(0);
        }
        // The limit comes before the value, so that the 45 set here and the 90 of the reset both
        // lie within it.
        Form2->SpinEdAngle->SetMaxValue(360);
        Form2->SpinEdAngle->SetValue(45);
        Form20->CheckBox1->SetChecked(true);
    }
    void TearDown() override
    {
        // Closed first, because its file lies in dir, which is removed when the fixture is
        // destroyed after TearDown.
        ZavriJournal();
        FormatSettings() = TFormatSettings{};
        DestroyForms();
        ResetApplication();
    }

    QTemporaryDir dir;
    Dialogs::ScriptedResponder responder;
    // Declared after the responder, so it is destroyed before the object it points to.
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(DefaultValuesTest, NoAnswerChangesNothing)
{
    responder.messageAnswers.push_back(Dialogs::mrNo);
    Form1->StrGrReOpen->SetVisible(true);
    Form1->Defaul->Click();
    ASSERT_EQ(responder.messages().size(), 1u);
    EXPECT_EQ(responder.messages()[0].text, TextCis(78));
    EXPECT_EQ(responder.messages()[0].buttons, Dialogs::mbYesNo);
    EXPECT_FALSE(Form1->StrGrReOpen->Visible());  // the lists go anyway
    EXPECT_EQ(Form1->Width(), 1100);
    EXPECT_TRUE(Form1->Cestina->Checked());
    EXPECT_EQ(Project().ColorChart, TColor(0x123456));
    EXPECT_EQ(Form1->GroupModel->Width(), 600);
}

TEST_F(DefaultValuesTest, YesBringsEverySettingBack)
{
    Form1->Journal->SetChecked(true);
    ZahajJournal();
    // Proves the file is open beforehand, so finding it closed later is the work of the reset.
    ASSERT_TRUE(JournalFileOpen());
    responder.messageAnswers.push_back(Dialogs::mrYes);
    // The No test goes through Defaul and this one through DefaultHodnoty1, so both controls are
    // covered.
    Form1->DefaultHodnoty1->Click();

    TForm1* F = Form1;
    EXPECT_EQ(F->BoundsRect(), Bounds(0, 0, 795, 600));
    EXPECT_EQ(F->WindowState(), wsNormal);
    EXPECT_FALSE(CurrentLanguageCzech());
    EXPECT_TRUE(F->Anglictina->Checked());
    EXPECT_FALSE(F->Journal->Checked());
    EXPECT_FALSE(JournalFileOpen());
    for (TMenuItem* on : {F->OdhadMinMax1, F->PrikazRadek, F->TrendOpt1, F->KontrolaDLL1, F->Delphi1, F->RunDelSpu,
                          F->VypocetGrup, F->Ano1})
        EXPECT_TRUE(on->Checked()) << on->Name().toStdString();
    for (TMenuItem* off : {F->PrubehIntOpt, F->BolFxZon1, F->C1, F->Fortran1, F->Ne1})
        EXPECT_FALSE(off->Checked()) << off->Name().toStdString();
    EXPECT_TRUE(F->StatusBar1->Visible());
    // The panels fit the default width of 795: the models take 405, and the variables run from 410
    // to 410 + 375 = 785.
    EXPECT_EQ(F->GroupModel->Width(), 405);
    EXPECT_EQ(F->GroupPROM->Left(), 410);
    EXPECT_EQ(F->GroupPROM->Width(), 375);

    EXPECT_EQ(Project().ColorChart, TColor(0x00FFFF));
    EXPECT_EQ(Project().ColorPor, TColor(0x0000FF));
    EXPECT_EQ(Form2->CBMarks->ItemIndex(), 2);
    EXPECT_EQ(Form20->CBMarks->ItemIndex(), 2);
    EXPECT_EQ(Form2->SpinEdAngle->Value(), 90);
    EXPECT_FALSE(Form20->CheckBox1->Checked());

    EXPECT_EQ(FormatSettings().DateSeparator, u'.');
    EXPECT_EQ(FormatSettings().TimeSeparator, u':');
    // The menu marks must agree with the separators just restored.
    EXPECT_TRUE(F->tecka1->Checked());
    EXPECT_TRUE(F->dvojtecka1->Checked());
    EXPECT_TRUE(F->Visible());
}

}  // namespace
