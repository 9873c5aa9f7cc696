// The General page, driven headless: mouse buttons and wheel, zoom and scroll options,
// the fonts of all chart objects and the colour palette with its files.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/pages/GeneralPage.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/series/BarSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTextStream>

namespace generalpagetest {
using namespace duz;
using editortest::EditorsFixture;

// Opens the page on a chart that the test has prepared. The page takes its controls from the chart
// when it is shown, so chart settings come before Open, and user actions on the controls are then
// checked on the chart itself. File, colour and message dialogs are answered from answers_, which
// must be filled before the click that opens them; answers_.asked records what was asked. The page
// is local to each test and so is destroyed before chart_, which it refers to.
class GeneralPage : public EditorsFixture {
protected:
    std::unique_ptr<TFormDuzGeneral> Open()
    {
        auto page = std::make_unique<TFormDuzGeneral>(nullptr, &chart_);
        page->Show();
        return page;
    }
    // Puts the text into the fixture's home directory and returns the path. The check on opening
    // is an EXPECT because a fatal assertion cannot be used in a function that returns a value.
    // The file is closed when the QFile goes out of scope, so the text is complete before the
    // caller reads it.
    QString WriteFile(const QString& name, const QString& text)
    {
        const QString path = home_.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        file.write(text.toUtf8());
        return path;
    }
    TChart chart_;
};

TEST_F(GeneralPage, ButtonRolesMoveScrollingOrZoomingToThePartner)
{
    // In the button combos row 0 is zoom, row 1 is scroll and row 2 is nothing. The chart starts
    // with both roles on the left button.
    chart_.ScrollMouseButton = dmbLeft;
    chart_.Zoom()->MouseButton = dmbLeft;
    auto page = Open();
    EXPECT_EQ(page->CBLeftButton->ItemIndex(), 1) << "zoom and scroll on one button show as scrolling";
    EXPECT_EQ(page->CBRightButton->ItemIndex(), 2);

    // Giving the left button to zooming pushes scrolling off it, and scrolling moves to the right
    // button instead of being lost.
    page->CBLeftButton->SelectByUser(0);
    EXPECT_TRUE(chart_.Zoom()->Allow);
    EXPECT_EQ(chart_.Zoom()->MouseButton, dmbLeft);
    EXPECT_EQ(chart_.ScrollMouseButton, dmbRight);
    EXPECT_EQ(page->CBRightButton->ItemIndex(), 1) << "the right combo now shows Scroll Axes";

    // The middle button neither zooms nor scrolls: Nothing changes nothing.
    page->CBMidButton->SelectByUser(2);
    EXPECT_TRUE(chart_.Zoom()->Allow);
    EXPECT_EQ(chart_.AllowPanning, pmBoth);

    // The right button holds scrolling at this point, so choosing Nothing switches panning off
    // altogether, unlike the same choice on the middle button above.
    page->CBRightButton->SelectByUser(2);
    EXPECT_EQ(chart_.AllowPanning, pmNone);
    page->CBMidButton->SelectByUser(1);
    EXPECT_EQ(chart_.AllowPanning, pmBoth) << "scrolling is switched back on";
    EXPECT_EQ(chart_.ScrollMouseButton, dmbMiddle);
}

TEST_F(GeneralPage, TheWheelSetsOnlyTheCheckedStyle)
{
    // The wheel style lives in three places, Panning, Zoom and the chart's ZoomWheel. At most one
    // of them is other than pmwNone in these checks.
    chart_.Panning()->MouseWheel = pmwNormal;
    auto page = Open();
    EXPECT_TRUE(page->RGWheelScroll->Checked());
    page->CBInvWheel->SetChecked(true);
    EXPECT_EQ(chart_.Panning()->MouseWheel, pmwInverted);
    // Choosing another target carries the inverted style over to it and clears the one that had
    // it.
    page->RGWheelChart->Click();
    EXPECT_EQ(chart_.ZoomWheel, pmwInverted);
    EXPECT_EQ(chart_.Panning()->MouseWheel, pmwNone);
    EXPECT_EQ(chart_.Zoom()->MouseWheel, pmwNone);
    page->RBWheelNone->Click();
    EXPECT_EQ(chart_.ZoomWheel, pmwNone);
    EXPECT_TRUE(page->CBInvWheel->Enabled()) << "only showing the page sets its enabling";
    page->CBInvWheel->SetChecked(false);
    EXPECT_EQ(chart_.ZoomWheel, pmwNone) << "with Nothing checked Inverted sets no style";
    EXPECT_EQ(chart_.Panning()->MouseWheel, pmwNone);
    EXPECT_EQ(chart_.Zoom()->MouseWheel, pmwNone);
    // Hiding and showing again makes the page work out its enabling afresh from the chart.
    page->Hide();
    page->Show();
    EXPECT_FALSE(page->CBInvWheel->Enabled()) << "shown again with Nothing";
}

TEST_F(GeneralPage, ZoomOptionsAndTheirEnabling)
{
    auto page = Open();
    EXPECT_TRUE(page->CBDir->Enabled());
    page->CBAllowZoom->SetChecked(false);
    EXPECT_FALSE(chart_.Zoom()->Allow);
    EXPECT_FALSE(page->CBDir->Enabled());
    EXPECT_FALSE(page->EMinPix->Enabled());
    page->CBAllowZoom->SetChecked(true);
    // Zooming was allowed again just before, so the minimum pixel control is usable when its
    // position is set.
    page->UDMinPix->SetPosition(30);
    EXPECT_EQ(chart_.Zoom()->MinimumPixels, 30);
    page->CBDir->SelectByUser(0);
    EXPECT_EQ(chart_.Zoom()->Direction, tzdHorizontal);
    // Row 0 of the panning group means no panning, which also leaves the scroll button combo with
    // nothing to choose and disables it.
    page->RGPanning->SetItemIndex(0);
    EXPECT_EQ(chart_.AllowPanning, pmNone);
    EXPECT_FALSE(page->CBScrollMouse->Enabled());
    page->CBZoomText->SelectByUser(1);
    EXPECT_EQ(chart_.View3DOptions()->ZoomText(), ztNo);
    EXPECT_FALSE(page->ETextSize->Enabled());
}

TEST_F(GeneralPage, FontsListTheObjectsAndShareChanges)
{
    auto* bar = new TBarSeries(&chart_);
    bar->SetTitle(QStringLiteral("Bars"));
    bar->SetParentChart(&chart_);
    TStringList all;
    TFormDuzGeneral::GetChartObjects(&chart_, &all, true);
    // The series is listed by the first font among its sub-objects other than its marks'.
    ASSERT_GE(all.IndexOf(QStringLiteral("Bars")), 0);
    TDuzFont* seriesFont = TFormDuzGeneral::SelectedFont(bar);
    ASSERT_NE(seriesFont, nullptr);
    EXPECT_NE(seriesFont, bar->Marks()->Font());
    EXPECT_EQ(seriesFont, bar->Legend()->Font()) << "the series' own legend comes first in declaration order";
    EXPECT_GE(all.IndexOf(QStringLiteral("Bars (Marks)")), 0);
    EXPECT_GE(all.IndexOf(QStringLiteral("Left Axis (Axis Title)")), 0);

    // The legend gets a colour of its own so that the later size change can be shown to leave it
    // alone.
    chart_.Legend()->Font()->SetColor(0x0000FF);
    const QString legendName = chart_.Legend()->Font()->Name();
    auto page = Open();
    // Entering the fonts tab is what sets IFont, and the entry selected at first is the chart
    // title.
    page->PageControl1->SelectPageByUser(page->TabFonts);
    ASSERT_NE(page->IFont, nullptr);
    EXPECT_EQ(page->IFont, chart_.Title()->Font());
    page->CBAllFonts->SetChecked(true);
    // IFont is the title's font, but with all fonts checked a change to it is passed on to the
    // other listed objects. Only the changed property travels, here the size.
    page->IFont->SetSize(21);
    EXPECT_EQ(chart_.Legend()->Font()->Size(), 21);
    EXPECT_EQ(bar->Marks()->Font()->Size(), 21);
    EXPECT_EQ(chart_.Legend()->Font()->Color(), TColor(0x0000FF)) << "what was not changed stays";
    EXPECT_EQ(chart_.Legend()->Font()->Name(), legendName);
    page->PageControl1->SelectPageByUser(page->TabMouse);
    EXPECT_EQ(page->IFont, nullptr) << "leaving the tab removes the hook";
}

TEST_F(GeneralPage, CtrlAInTheFontListSelectsEveryEntry)
{
    auto page = Open();
    page->PageControl1->SelectPageByUser(page->TabFonts);
    ASSERT_EQ(page->LBFonts->SelCount(), 1);
    // The tab opens with one entry selected, so the full count afterwards comes from the key
    // alone.
    page->LBFonts->KeyDown('A', ::ssCtrl);
    EXPECT_EQ(page->LBFonts->SelCount(), page->LBFonts->Items()->Count());
}

TEST_F(GeneralPage, DraggingAColourOntoAnotherSwapsThem)
{
    chart_.SetColorPaletteIndex(3);
    const TColorArray registered = ColorPalettes().GetPalette(3);
    // The drag runs from row 0 to row 2, so the palette needs at least three colours.
    ASSERT_GE(registered.size(), 3u);
    auto page = Open();
    ::TListBox* list = page->LBColors;
    // Mouse positions are turned into rows by height, so the list gets fixed bounds. With row
    // height h, y = 2h + 2 falls two pixels into the third row, index 2.
    list->SetBounds(0, 0, 90, 230);
    const int h = list->ItemHeight();
    // The row is selected before the mouse goes down, and the drag has to be running before
    // DragOver and DragDrop are called. The selection ends up on the row where the colour was
    // dropped.
    list->ClickItem(0);
    list->OnMouseDown(list, mbLeft, 0, 5, 2);
    ASSERT_TRUE(list->Dragging());
    ASSERT_TRUE(list->DragOver(list, 5, 2 * h + 2, ::dsDragMove));
    list->DragDrop(list, 5, 2 * h + 2);
    EXPECT_EQ(chart_.ColorPaletteIndex(), -2) << "the palette became the chart's own";
    ASSERT_EQ(chart_.ColorPalette().size(), registered.size());
    EXPECT_EQ(chart_.ColorPalette()[0], registered[2]);
    EXPECT_EQ(chart_.ColorPalette()[2], registered[0]);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_FALSE(list->DragOver(page->LBPalette, 5, 2, ::dsDragMove)) << "only from the colour list itself";
}

TEST_F(GeneralPage, AddingToARegisteredPaletteCopiesItFirst)
{
    chart_.SetColorPaletteIndex(3);
    const TColorArray registered = ColorPalettes().GetPalette(3);
    auto page = Open();
    EXPECT_FALSE(page->CBCustom->Checked());
    // The colour dialog will be accepted with this colour. An index of -2 afterwards means the
    // chart uses its own palette, a copy of the registered one with the new colour at the end.
    answers_.colorAnswers = {{true, 0x123456}};
    page->SBAddColor->Click();
    EXPECT_EQ(chart_.ColorPaletteIndex(), -2);
    EXPECT_TRUE(page->CBCustom->Checked());
    ASSERT_EQ(chart_.ColorPalette().size(), registered.size() + 1);
    EXPECT_EQ(chart_.ColorPalette().front(), registered.front());
    EXPECT_EQ(chart_.ColorPalette().back(), TColor(0x123456));
    EXPECT_EQ(page->LBColors->Items()->Count(), int(registered.size()) + 1);
    // The caption shows the hex digits of the TColor value as stored, without swapping them into
    // RGB order.
    EXPECT_EQ(page->LColor->Caption(), QStringLiteral("123456"));
}

TEST_F(GeneralPage, LuminanceAndBackRestoresTheSnapshot)
{
    chart_.SetColorPaletteIndex(-2);
    chart_.SetColorPalette({0x102030, 0x805020, 0x00FF00});
    const std::vector<TColor> before = chart_.ColorPalette();
    auto page = Open();
    page->SBLum->SetPosition(128);
    EXPECT_NE(chart_.ColorPalette(), before);
    // Going back to 0 must give the exact colours. That works because the bar starts from a
    // snapshot; adjusting the already adjusted colours would pile up rounding and clamping errors.
    page->SBLum->SetPosition(0);
    EXPECT_EQ(chart_.ColorPalette(), before);
}

TEST_F(GeneralPage, PaletteFilesRoundTripAndABadLineKeepsWhatWasReadBeforeIt)
{
    chart_.SetColorPaletteIndex(-2);
    chart_.SetColorPalette({0x0000FF, 0x00FF00});
    auto page = Open();
    // Comment lines and blank lines are skipped, spaces around a number are ignored, and both $
    // hex and decimal are read. 65280 is 0x00FF00, so three colours remain.
    page->LoadPalette(WriteFile(QStringLiteral("good.txt"),
                                QStringLiteral("// mine\n$000000FF\n\n  65280  \n$00FF0000\n")));
    EXPECT_EQ(chart_.ColorPalette(), (std::vector<TColor>{0x0000FF, 0x00FF00, 0xFF0000}));
    EXPECT_EQ(page->LBColors->Items()->Count(), 3);

    const QString saved = home_.file(QStringLiteral("saved.txt"));
    page->SavePalette(saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    // Saving writes one colour to a line as $ and eight lower-case hex digits, a form that
    // LoadPalette reads.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("$000000ff\n$0000ff00\n$00ff0000\n"));

    // "red" is not a number, so reading stops at the second line with one colour already taken.
    const QString bad = WriteFile(QStringLiteral("bad.txt"), QStringLiteral("$00000080\nred\n"));
    answers_.fileAnswers = {{true, bad}};
    answers_.messageAnswers.push_back(mrOk);
    page->SBLoad->Click();
    // Both the file dialog and the error message count as asked.
    ASSERT_EQ(answers_.asked.size(), 2u);
    EXPECT_TRUE(answers_.asked.back().message.text.contains(QStringLiteral("red")));
    EXPECT_EQ(chart_.ColorPalette(), (std::vector<TColor>{0x000080})) << "the lines before the bad one";
    EXPECT_EQ(chart_.ColorPaletteIndex(), -2);
    EXPECT_EQ(page->LBColors->Items()->Count(), 3) << "the list is not refilled";
}

// The bars adjust the colours last loaded, not those the palette had before.
TEST_F(GeneralPage, TheBarsStartFromALoadedPalette)
{
    chart_.SetColorPaletteIndex(-2);
    chart_.SetColorPalette({0x102030});
    auto page = Open();
    page->LoadPalette(WriteFile(QStringLiteral("two.txt"), QStringLiteral("$00000080\n$00008000\n")));
    // Loading has to renew the snapshot the bars work from. Otherwise returning to 0 would bring
    // back the single colour 0x102030.
    page->SBLum->SetPosition(64);
    page->SBLum->SetPosition(0);
    EXPECT_EQ(chart_.ColorPalette(), (std::vector<TColor>{0x000080, 0x008000}));
}

TEST_F(GeneralPage, ASavedPaletteThatDoesNotReachTheDiskIsReportedAndTheOldFileStays)
{
    chart_.SetColorPaletteIndex(-2);
    chart_.SetColorPalette({0x0000FF, 0x00FF00});
    auto page = Open();
    testsupport::FullDisk disk;
    const QString path = disk.file(QStringLiteral("palette.txt"));
    // The old file has to be written before the disk is filled, since there is no room for it
    // afterwards.
    ASSERT_TRUE(testsupport::writeFile(path, "$00123456\n"));
    disk.fill();
    answers_.fileAnswers = {{true, path}};
    answers_.messageAnswers.push_back(mrOk);
    page->SBSave->Click();
    ASSERT_EQ(answers_.asked.size(), 2u);
    EXPECT_TRUE(answers_.asked.back().message.text.contains(QStringLiteral("palette.txt")))
        << answers_.asked.back().message.text.toStdString();
    // The old line survives only if saving leaves the existing file alone until the new content
    // has been written in full.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("$00123456\n"));
}

TEST_F(GeneralPage, ChoosingAPaletteAndLeavingCustom)
{
    auto page = Open();
    ASSERT_GT(page->LBPalette->Items()->Count(), 1);
    EXPECT_EQ(page->LBPalette->Items()->Strings(0), QStringLiteral("Default"));
    // Row 0 is the default entry, so the registered palettes are shifted by one: row 2 selects
    // palette 1.
    page->LBPalette->ClickItem(2);
    EXPECT_EQ(chart_.ColorPaletteIndex(), 1);
    page->CBCustom->SetChecked(true);
    EXPECT_EQ(chart_.ColorPaletteIndex(), -2);
    EXPECT_FALSE(page->LBPalette->Enabled());
    // Leaving custom goes back to the palette still selected in the disabled list, here row 2 and
    // so palette 1 again.
    page->CBCustom->SetChecked(false);
    EXPECT_EQ(chart_.ColorPaletteIndex(), 1);
    EXPECT_TRUE(page->LBPalette->Enabled());
}

TEST_F(GeneralPage, ThePaletteListShowsThePaletteInUse)
{
    // The row is the index plus one: 1 gives 2, 3 gives 4, -1 gives 0 and -2 gives -1, no
    // selection. Index 0 is the exception and shares row 0 with the default.
    const struct {
        int index;
        int row;
    } cases[] = {
        {-1, 0},  // the default palette
        {0, 0},   // the library's own first palette shows as "Default" too
        {1, 2},
        {3, 4},
        {-2, -1},  // the chart's own palette: no entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        chart_.SetColorPaletteIndex(c.index);
        // The index is set before the page opens, and each case gets a new page, so the selected
        // row comes from showing the page and not from an earlier case.
        auto page = Open();
        EXPECT_EQ(page->LBPalette->ItemIndex(), c.row);
    }
}

}  // namespace generalpagetest
