// The colour window: a confirmed colour reaches the sample, the controls or colour
// variable of its slot and the configuration file; a cancelled one changes nothing; the
// reset brings every slot back to its default and every window to its default size.
#include "core/Config.h"

#include "ui/ProgramStart.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm18.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm25.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm9.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/Colours.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ColoursTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        uitest::CreateMainWindows();
        OpenConfig(iniPath());
        Colours::InstallColourWindow();
    }
    void TearDown() override
    {
        CloseConfig();
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;
    }
    QString iniPath() const { return dir.filePath(QStringLiteral("Ormeta.INI")); }
    // Presses the button of a slot with the dialog answering `answer`.
    void pick(int slot, bool accepted, TColor colour)
    {
        responder.colorAnswers.push_back({accepted, colour});
        TButton* buttons[] = {Form9->Button1,  Form9->Button2,  Form9->Button3,  Form9->Button4,
                              Form9->Button5,  Form9->Button6,  Form9->Button7,  Form9->Button8,
                              Form9->Button9,  Form9->Button10, Form9->Button11, Form9->Button12,
                              Form9->Button13, Form9->Button14, Form9->Button15, Form9->Button16,
                              Form9->Button17, Form9->Button18, Form9->Button19, Form9->Button20,
                              Form9->Button21};
        buttons[slot]->Click();
    }
    TColor readSetting(const char* key)
    {
        TIniFile ini(iniPath());
        return ColorFromConfig(ini.ReadInteger(ConfigSection::Setting, QString::fromUtf8(key), -12345));
    }

    QTemporaryDir dir;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

// Each slot's colour lands where the chart routines, the windows and the writer look.
TEST_F(ColoursTest, ConfirmedColourReachesItsSlotAndIsPersisted)
{
    const TColor c = 0x123456;
    const struct {
        int slot;
        const char* key;  // a configuration key the colour is written under
        std::function<TColor()> where;
    } cases[] = {
        {0, "Color- FORM1 pozadi", [] { return Form2->Color(); }},
        {1, "Color- FORM1 Texty - panelu", [] { return Form2->Label13->Font().Color; }},
        {2, "Color- FORM1 Texty - tabulek", [] { return Form1->StrGrProm->Font().Color; }},
        {3, "Color- FORM1 Pozadi - editacnich oken", [] { return Form1->MaxIntervalu->Color(); }},
        {4, "Color- FORM1 Texty - editacnich oken", [] { return Form1->Nazev->Font().Color; }},
        {5, "Color- FORM2 Graf - text - zahlavi", [] { return Project().ColorNadpis; }},
        {6, "Color- pozadi", [] { return Form2->CBMarks->Color(); }},
        {7, "Color- histogram", [] { return Project().ColorChart; }},
        {8, "Color- FORM2 x - pozadi", [] { return Form2->EditP->Color(); }},
        {9, "Color- Histogram model", [] { return Project().ColorChartVysl; }},
        {10, "Color- FORM2 Graf - Hodnota x", [] { return Form2->EditXY->Font().Color; }},
        {11, "Color- velikost kvantilu Qp", [] { return Form2->EditP->Font().Color; }},
        {12, "Color- FORM2 Posudek - pozadi", [] { return Form2->Edit8->Color(); }},
        {13, "Color- Histogram OPT (pozadi)", [] { return Form17->Chart2->Color(); }},
        {14, "Color- Histogram OPT", [] { return Project().ColorChartOpt; }},
        {16, "Color- Histogram KTZ", [] { return Project().ColorKTZ; }},
        {17, "Color- Histogram PR  (pozadi)", [] { return Form26->CBMarks->Color(); }},
        {18, "Color- Histogram PR", [] { return Project().ColorPR; }},
        {19, "Color- Histogram DP  (pozadi)", [] { return Form20->Chart1->Color(); }},
        {20, "Color- Histogram detailu poruchy", [] { return Project().ColorPor; }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.slot);
        pick(k.slot, true, c);
        EXPECT_EQ(Colours::Sample(k.slot), c);
        EXPECT_EQ(k.where(), c);
        EXPECT_EQ(Colours::CurrentColour(k.slot), c);
        Ulozit();
        EXPECT_EQ(readSetting(k.key), c);
    }
    // And they come back at the next start.
    ResetProjectData();
    Napln();
    EXPECT_EQ(Project().ColorChart, c);
    EXPECT_EQ(Form1->Nazev->Font().Color, c);
}

// The edit colours reach the edit boxes of the listed windows and not those of the 3D
// window or of the continuation dialog, which keep their own.
TEST_F(ColoursTest, EditColoursReachOnlyTheirWindows)
{
    const TColor own = Form18->EdDX->Color(), ownFont = Form25->EdMinP->Font().Color;
    pick(3, true, 0x123456);
    pick(4, true, 0x654321);
    EXPECT_EQ(Form26->EdEps->Color(), TColor(0x123456));
    EXPECT_EQ(Form26->EdEps->Font().Color, TColor(0x654321));
    EXPECT_EQ(Form1->EditVstupu1->Color(), TColor(0x123456));
    for (TEdit* kept : {Form18->EdDX, Form18->EdDY, Form25->EdMinP, Form25->EdPosudekP}) {
        SCOPED_TRACE(kept->Name().toStdString());
        EXPECT_EQ(kept->Color(), own);
        EXPECT_EQ(kept->Font().Color, ownFont);
    }
}

TEST_F(ColoursTest, CancelledDialogChangesNothing)
{
    Colours::NastavBarvyClick();
    const TColor before = Project().ColorChart;
    pick(7, false, 0x654321);
    ASSERT_EQ(responder.asked.size(), 1u);
    EXPECT_EQ(responder.asked[0].color.color, before);  // the dialog opens on the sample
    EXPECT_EQ(Project().ColorChart, before);
    EXPECT_EQ(Colours::Sample(7), before);
}

TEST_F(ColoursTest, OpeningTheWindowFillsTheSamplesFromThePresentColours)
{
    Project().ColorPor = 0x010203;
    Form1->StrGrModel->SetFontColor(0x0A0B0C);
    Form17->Chart2->SetColor(0x112233);
    Colours::NastavBarvyClick();
    EXPECT_EQ(Colours::Sample(20), TColor(0x010203));
    EXPECT_EQ(Colours::Sample(2), TColor(0x0A0B0C));
    EXPECT_EQ(Colours::Sample(13), TColor(0x112233));
    // The windows' button-face background shows as that colour, not as an edit's white.
    EXPECT_EQ(Colours::Sample(0), Form9->Color());
    EXPECT_EQ(Form9->Samples[0]->Color(), ColorToRGB(Form9->Color()));
    EXPECT_EQ(Form9->Samples[13]->Color(), TColor(0x112233));
    EXPECT_TRUE(Form9->Visible());
    EXPECT_FALSE(Form1->StrGrReOpen->Visible());
}

TEST_F(ColoursTest, ResetGivesEveryDefaultAndTheDefaultSizes)
{
    // The failure detail's background slot leaves its data-label box alone; the reset
    // whitens that too.
    const TColor box = Form20->CheckBox1->Color();
    Colours::ApplySlot(19, 0x0F0F0E);
    EXPECT_EQ(Form20->CheckBox1->Color(), box);
    for (int slot = 0; slot < Colours::SlotCount; ++slot)
        Colours::ApplySlot(slot, 0x0F0F0F);
    Form33->SetBounds(50, 60, 100, 100);
    Form18->EdDX->SetText(QStringLiteral("3"));
    // The main window's headers start blue from the configuration's defaults.
    TGroupBox* headers[] = {Form1->GrBoxZad, Form1->GroupModel, Form1->GroupPROM, Form1->GrBoxTlacA1,
                            Form1->GroupBox1};
    for (TGroupBox* box : headers)
        box->SetFontColor(0xFF0000);
    Colours::ResetColours();
    Colours::Minim();
    for (int slot = 0; slot < Colours::SlotCount; ++slot) {
        SCOPED_TRACE(slot);
        if (slot != 0) {  // slot 0 reads the colour window's own colour, checked below
            EXPECT_EQ(Colours::CurrentColour(slot), Colours::DefaultColour(slot));
        }
    }
    EXPECT_EQ(Form9->Color(), clBtnFace);
    EXPECT_EQ(Form33->Left(), 0);
    EXPECT_EQ(Form33->Width(), Screen->Width());
    EXPECT_EQ(Form12->Left(), 424);
    EXPECT_EQ(Form12->Top(), 89);
    EXPECT_EQ(Form18->EdDX->Text(), QStringLiteral("10"));
    EXPECT_EQ(Form20->CheckBox1->Color(), TColor(0xFFFFFF));
    // Every header caption of the main window takes the panel-text colour, the input
    // panel's included.
    for (TGroupBox* box : headers)
        EXPECT_EQ(box->Font().Color, TColor(0)) << box->Name().toStdString();
}

}  // namespace
