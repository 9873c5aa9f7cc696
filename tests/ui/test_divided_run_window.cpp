// The divided-run window: the split shows it with the run's name, files and part ranges,
// and it follows the part count.
#include "ui/DividedRunWindow.h"

#include "core/forms/TForm1.h"
#include "core/forms/TForm29.h"
#include "engine/DividedRun.h"
#include "engine/DividedRunFixture.h"
#include "platform/sys/Seam.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "ui/RunWindows.h"

namespace {

using dividedruntest::DividedRunTest;

TEST_F(DividedRunTest, TheWindowShowsThePartsAndFollowsThePartCount)
{
    MakeProject();
    TForm29 form;
    Form29 = &form;
    WireForm29(form);
    // The split shows its window as in the program.
    ProgressWindowsForRun windows;
    const SeamGuard<IRunProgressWindows> seam(&windows);
    ASSERT_TRUE(ProcRunRozdeleni());
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.StringGrid1->Cells(1, 0), QStringLiteral("Beam"));
    EXPECT_EQ(form.StringGrid1->Cells(1, 1), QStringLiteral("Beam.run"));
    EXPECT_EQ(form.StringGrid1->Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(form.LBOdDo->Items()->Count(), 2);
    EXPECT_EQ(form.LBOdDo->Items()->Strings(1), QStringLiteral("   4  -     7"));

    form.PocetDeleni->SetValue(3);
    ASSERT_EQ(form.LBVysledky->Items()->Count(), 3);
    EXPECT_EQ(form.LBVysledky->Items()->Strings(2), QStringLiteral("D03Beam.out"));
    EXPECT_EQ(form.LBOdDo->Items()->Strings(2), QStringLiteral("   5  -     7"));

    form.Close();
    EXPECT_FALSE(DividedRunWindow().visible);
    Form29 = nullptr;
}

// The window takes the main window's colours, keeps its size on top of the others, and
// its part count takes digits only: Enter moves on to the parts, other keys beep.
TEST_F(DividedRunTest, TheWindowsLookAndThePartCountsKeys)
{
    MakeProject();
    TForm1 main;
    Form1 = &main;
    main.SetColor(0x102030);
    main.RadButModel->SetFontColor(0x0000AA);
    main.Nazev->SetColor(0x405060);
    main.Nazev->SetFontColor(0x00AA00);
    main.StrGrProm->SetFontColor(0xAA0000);
    TForm29 form;
    WireForm29(form);
    Form1 = nullptr;
    EXPECT_EQ(form.Color(), TColor(0x102030));
    EXPECT_EQ(form.Label2->Font().Color, TColor(0x0000AA));
    for (TWinControl* c : {static_cast<TWinControl*>(form.LBVysledky), static_cast<TWinControl*>(form.LBOdDo),
                           static_cast<TWinControl*>(form.PocetDeleni)}) {
        SCOPED_TRACE(c->Name().toStdString());
        EXPECT_EQ(c->Color(), TColor(0x405060));
        EXPECT_EQ(c->Font().Color, TColor(0x00AA00));
    }
    EXPECT_EQ(form.StringGrid1->Font().Color, TColor(0xAA0000));
    EXPECT_EQ(form.FormStyle(), fsStayOnTop);
    EXPECT_EQ(form.Constraints().MinWidth, 415);
    EXPECT_EQ(form.Constraints().MaxWidth, 415);
    EXPECT_EQ(form.Constraints().MinHeight, 345);
    EXPECT_EQ(form.Constraints().MaxHeight, 345);

    const struct {
        QChar key;
        bool kept;
        int beeps;
    } keys[] = {{u'4', true, 0}, {u'\b', true, 0}, {u'\r', false, 0}, {u'x', false, 1}, {u'-', false, 1}};
    for (const auto& k : keys) {
        SCOPED_TRACE(int(k.key.unicode()));
        runWindows.record.beeps = 0;
        EXPECT_EQ(form.PocetDeleni->KeyPress(k.key), k.kept ? k.key : QChar());
        EXPECT_EQ(runWindows.record.beeps, k.beeps);
    }

    // Leaving the field rebuilds the lists for the count it holds.
    DividedRunWindow().classes = 7;
    form.PocetDeleni->SetValue(3);
    DividedRunWindow().parts = 2;
    form.PocetDeleni->OnExit(form.PocetDeleni);
    EXPECT_EQ(DividedRunWindow().parts, 3);
}

}  // namespace
