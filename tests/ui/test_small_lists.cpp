// Small list windows: closing when another window becomes active or the list is clicked,
// staying open while one of their own dialogs is up, their places written on close (the
// notice with its lower-case keys), the listing's item colours and the histogram window
// brought back.
#include "ui/SmallLists.h"

#include "core/Config.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm21.h"
#include "core/forms/TForm27.h"
#include "core/forms/TForm32.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "tests/support/TestSupport.h"
#include "ui/DescriptionTables.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Qt::StringLiterals;

// Readable failure messages for texts.

namespace {

class SmallLists : public testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        SetDefaultLanguageCzech(false);
        OpenConfig(home.file(u"Ormeta.INI"_s));
        Application->CreateForm(Form2);
        Application->CreateForm(Form13);
        Application->CreateForm(Form14);
        Application->CreateForm(Form21);
        Application->CreateForm(Form27);
        Application->CreateForm(Form32);
        InstallSmallLists();
        InstallDescriptionTables();
    }
    void TearDown() override
    {
        ResetApplication();
        CloseConfig();
        Form2 = nullptr;
        Form13 = nullptr;
        Form14 = nullptr;
        Form21 = nullptr;
        Form27 = nullptr;
        Form32 = nullptr;
        SetDefaultLanguageCzech(true);
    }
    // The user turns to another window.
    static void Activate(TForm* f) { Screen->SetActiveForm(f); }

    testsupport::TempHome home;
};

TEST_F(SmallLists, AnotherWindowClosesEachListWindow)
{
    for (TForm* f : std::initializer_list<TForm*>{Form13, Form14, Form21, Form27}) {
        f->Show();
        Activate(f);
        ASSERT_TRUE(f->Visible()) << f->Name().toStdString();
        Activate(Form2);
        EXPECT_FALSE(f->Visible()) << f->Name().toStdString();
    }
}

TEST_F(SmallLists, ADialogTakingTheFocusClosesTheWindowToo)
{
    for (TForm* f : std::initializer_list<TForm*>{Form13, Form14, Form21, Form27}) {
        f->Show();
        Activate(f);
        Activate(nullptr);  // a message dialog takes the focus
        EXPECT_FALSE(f->Visible()) << f->Name().toStdString();
    }
}

TEST_F(SmallLists, ClickIntoTheListClosesAndWritesThePlace)
{
    Form27->SetBounds(30, 40, 200, 500);
    Form27->Show();
    Form27->StringGrid1->Click();
    EXPECT_FALSE(Form27->Visible());
    const TIniFile& ini = *Config();
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, u"TabVypisuKT-Form27.left"_s, -1), 30);
    EXPECT_EQ(ini.ReadInteger(ConfigSection::Position, u"TabVypisuKT-Form27.Height"_s, -1), 500);
}

TEST_F(SmallLists, NoticeKeysAreLowerCase)
{
    Form32->SetBounds(11, 12, 345, 87);
    Form32->Show();
    Form32->Close();
    const QString text = QString::fromUtf8(testsupport::readFile(home.file(u"Ormeta.INI"_s)));
    EXPECT_TRUE(text.contains(u"Teplomer-Form32.width=345"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"Teplomer-Form32.height=87"_s));
    EXPECT_FALSE(Form32->Visible());
}

TEST_F(SmallLists, ListingDrawsEachLineInItsColourAndBringsTheHistogramWindowBack)
{
    AddListingLine(Form13->ListBox1, u"[   1]    [Description]"_s, 0x008000);
    AddListingLine(Form13->ListBox1, u"[   0]    5"_s, 0x0000FF);
    TRecordingCanvas canvas;
    Form13->ListBox1->OnDrawItem(nullptr, &canvas, 1, TRect{0, 20, 100, 33}, 0);
    ASSERT_EQ(canvas.ops.size(), 2u);
    EXPECT_EQ(canvas.ops[0].kind, TRecordingCanvas::Op::Fill);
    EXPECT_EQ(canvas.ops[1].fontColor, TColor(0x0000FF));
    EXPECT_EQ(canvas.ops[1].x, 2);
    EXPECT_EQ(canvas.ops[1].y, 20);
    EXPECT_EQ(canvas.ops[1].text, u"[   0]    5"_s);

    Form2->SetVisible(false);
    Form13->Show();
    Form13->Close();
    EXPECT_EQ(Form13->ListBox1->Items()->Count(), 0);
    EXPECT_TRUE(Form2->Visible());
}

// The help-viewer notice spells its size keys in lower case as the waiting notice does.
TEST_F(SmallLists, TheHelpNoticeKeysAreLowerCaseToo)
{
    TForm notice;
    notice.SetBounds(5, 6, 605, 205);
    WriteFormPosition(*Config(), 30, &notice);
    Config()->UpdateFile();
    const QString text = QString::fromUtf8(testsupport::readFile(home.file(u"Ormeta.INI"_s)));
    for (const QString& line : {u"VistaHlp-Form30.left=5"_s, u"VistaHlp-Form30.top=6"_s, u"VistaHlp-Form30.width=605"_s,
                                u"VistaHlp-Form30.height=205"_s})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
}

// Each window keeps its size limits whatever size it is given: the listing exactly 400 wide
// and at least 600 high, the value list 200 and 384, the configuration view 500 and 355,
// the notice exactly 345 x 87; the discrete description 565 wide and at least 600 high.
TEST_F(SmallLists, EachWindowKeepsItsSizeLimits)
{
    struct Case {
        TForm* form;
        int askedWidth, askedHeight, width, height;
    };
    for (const Case& c : {Case{Form13, 300, 200, 400, 600}, Case{Form13, 900, 800, 400, 800},
                          Case{Form27, 150, 100, 200, 384}, Case{Form27, 600, 700, 200, 700},
                          Case{Form14, 300, 100, 500, 355}, Case{Form14, 800, 600, 500, 600},
                          Case{Form32, 100, 40, 345, 87}, Case{Form32, 600, 300, 345, 87},
                          Case{Form21, 300, 200, 565, 600}, Case{Form21, 900, 700, 565, 700}}) {
        c.form->SetBounds(0, 0, c.askedWidth, c.askedHeight);
        EXPECT_EQ(c.form->Width(), c.width) << c.form->Name().toStdString() << " " << c.askedWidth;
        EXPECT_EQ(c.form->Height(), c.height) << c.form->Name().toStdString() << " " << c.askedHeight;
    }
    EXPECT_EQ(Form27->StringGrid1->RowHeights(1), 17);
}

}  // namespace
