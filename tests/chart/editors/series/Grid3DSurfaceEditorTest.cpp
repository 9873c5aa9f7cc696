// The palette editor of the 3D series ("Grid 3D") and the surface editor that adds it.
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/SurfaceEditor.h"
#include "chart/engine/Chart.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/Surface.h"
#include "platform/text/Format.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QFile>

namespace grid3dsurfaceeditortest {
using namespace duz;

// Checks the palette page that the surface editor adds beside itself, together with the surface
// editor's own drawing modes. Most tests embed the surface editor first, as that creates the page,
// and then work on the palette editor and compare the results on the shared surface. The listener
// test instead makes palette editors directly, so that their lifetimes and that of the chart can
// be ended in a chosen order. In the palette grid, row 0 is the header, so grid row n stands for
// palette entry n - 1 throughout.
class Grid3DSurfaceEditor : public editortest::SeriesEditorsFixture {
protected:
    // Runs before each test, so palette, colours and size start afresh. The base set-up comes
    // first, before the surface is attached to the fixture's chart and given sample values for the
    // editors to show.
    void SetUp() override
    {
        SeriesEditorsFixture::SetUp();
        surface_ = new TSurfaceSeries(&chart_);
        surface_->SetParentChart(&chart_);
        surface_->FillSampleValues(6);
    }
    // The palette page beside the surface editor, brought to the front.
    TGrid3DSeriesEditor* PalettePage()
    {
        TTabSheet* page = host_.Page(QStringLiteral("Grid 3D"));
        // Returns before Controls(0) is read on an empty page; callers assert on the nullptr.
        if (!page || page->ControlCount() == 0)
            return nullptr;
        // Selecting the page is part of the helper's effect: tests that call it go on with the
        // palette page in front and not the surface editor.
        host_.Pages->SelectPageByUser(page);
        return dynamic_cast<TGrid3DSeriesEditor*>(page->Controls(0));
    }
    TSurfaceSeries* surface_ = nullptr;
};

TEST_F(Grid3DSurfaceEditor, SurfaceDrawingModes)
{
    // Chosen before embedding so that the radio group must derive index 2 from the series. Index 0
    // then clears both frame flags, and index 1 turns WireFrame on.
    surface_->SetDotFrame(true);
    auto* editor = host_.Embed<TSurfaceSeriesEditor>(surface_);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->RadioGroup1->ItemIndex(), 2) << "opens on DotFrame";
    editor->RadioGroup1->SetItemIndex(0);
    EXPECT_FALSE(surface_->DotFrame());
    EXPECT_FALSE(surface_->WireFrame());
    editor->RadioGroup1->SetItemIndex(1);
    EXPECT_TRUE(surface_->WireFrame());
    editor->CBHideCells->SetChecked(true);
    EXPECT_TRUE(surface_->HideCells());
    editor->TBTransp->SetPosition(30);
    EXPECT_EQ(surface_->Transparency(), 30);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("30"));

    // Opening the outer tab fills the inner border page at once, while the pattern page gets its
    // editor when it is selected itself.
    editor->PageControl1->SelectPageByUser(editor->TabSides);
    EXPECT_EQ(editor->TabSideBorder->ControlCount(), 1);
    editor->PageSides->SelectPageByUser(editor->TabSidePattern);
    EXPECT_EQ(editor->TabSidePattern->ControlCount(), 1);
}

TEST_F(Grid3DSurfaceEditor, GridTabOnlyForGridSeries)
{
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr) << "the surface editor adds the Grid 3D page";
    EXPECT_EQ(palette->Grid3D, surface_);
    EXPECT_TRUE(palette->TabGrid->TabVisible());
    EXPECT_EQ(palette->UDXGrid->Position(), surface_->NumXValues());

    // A local series on the same chart, handed to the palette editor directly: it has a palette
    // but no X by Z grid.
    TBubbleCloudSeries cloud;
    cloud.SetParentChart(&chart_);
    palette->RefreshControls(&cloud);
    EXPECT_FALSE(palette->TabGrid->TabVisible()) << "a palette series that is no grid";
    // The cloud is a local object, so it is taken off the chart before it goes out of scope.
    cloud.SetParentChart(nullptr);
}

// The palette page listens to the series' chart (a colour changed elsewhere shows on its
// colour button) while it edits the series, and stops when it goes or the chart goes.
TEST_F(Grid3DSurfaceEditor, ThePalettePageListensToTheSeriesChart)
{
    // Counts are compared with this start value, so listeners the chart already has do not matter.
    const int before = chart_.ListenerCount();
    {
        // The inner block ends the editor's life while the chart lives on; the count after the
        // block shows that it unregistered itself.
        TGrid3DSeriesEditor palette;
        palette.RefreshControls(surface_);
        EXPECT_EQ(chart_.ListenerCount(), before + 1);
        palette.RefreshControls(surface_);
        EXPECT_EQ(chart_.ListenerCount(), before + 1) << "once";
        // Changes the colour while the editor listens, so a notification reaches a live editor
        // that was never embedded in a host.
        surface_->SetSeriesColor(0x3366CC);
    }
    EXPECT_EQ(chart_.ListenerCount(), before);

    // A chart of its own, held by a unique_ptr, so it can be destroyed while the editor bound to
    // its series is still alive.
    auto other = std::make_unique<TChart>();
    auto* series = new TSurfaceSeries(other.get());
    series->SetParentChart(other.get());
    TGrid3DSeriesEditor palette;
    palette.RefreshControls(series);
    // An absolute count works here because the chart is new and this editor is its only listener.
    EXPECT_EQ(other->ListenerCount(), 1);
    other.reset();
    series = nullptr;
    // Binding to another series has to work although the former chart is gone, so the editor must
    // have dropped its link to it by now.
    palette.RefreshControls(surface_);
    EXPECT_EQ(chart_.ListenerCount(), before + 1) << "after its first chart went";
}

TEST_F(Grid3DSurfaceEditor, PalettePageRebuildsStylesAndKeepsCustom)
{
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    surface_->SetPaletteStyle(psStrong);
    surface_->ClearPalette();
    // One entry is deliberately fewer than the style would make, so a rebuild can be seen by the
    // size. The style is set first because the entry is meant to be out of step with it.
    surface_->AddPalette(1, 0x123456);
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    EXPECT_TRUE(surface_->UsePalette());
    EXPECT_FALSE(surface_->UseColorRange());
    EXPECT_EQ(int(surface_->Palette().size()), surface_->PaletteSteps()) << "rebuilt from the style";
    // One row for each step plus the header row.
    EXPECT_EQ(palette->ChartGrid1->RowCount(), surface_->PaletteSteps() + 1);
    EXPECT_FALSE(palette->CBPalettes->Enabled());

    // From here the palette belongs to the user. The same single entry is put in again to show
    // that the style decides between rebuilding and keeping.
    palette->CBPalStyle->SelectByUser(int(psCustom));
    surface_->ClearPalette();
    surface_->AddPalette(1, 0x123456);
    // Leaving for the range tab and returning makes the palette tab be entered again, which is the
    // moment the first half of the test saw a rebuild.
    palette->PageControl1->SelectPageByUser(palette->TabRange);
    EXPECT_TRUE(surface_->UseColorRange());
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    ASSERT_EQ(surface_->Palette().size(), 1u) << "a custom palette stays";
    EXPECT_TRUE(palette->CBPalettes->Enabled());
    // Grid row 1 is the first entry, index 0.
    palette->GridColorChanged(1, 0x00FF00);
    EXPECT_EQ(surface_->Palette()[0].Color, 0x00FF00);
}

TEST_F(Grid3DSurfaceEditor, PaletteGridShowsTheEntriesAndTakesTheirColours)
{
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    surface_->SetPaletteStyle(psStrong);
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    TChartGrid* grid = palette->ChartGrid1;
    // Held by value: the entries as they were are compared with the palette after single colours
    // have changed.
    const TCustom3DPalette entries = surface_->Palette();
    // Grid rows 2 and 3 are edited below, which are entries 1 and 2, so three entries are the
    // least the test can work with.
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(grid->FirstRowNum(), 1) << "no field row";
    ASSERT_GE(grid->ColorsColumn(), 1);
    EXPECT_EQ(grid->LabelsColumn(), -1);
    EXPECT_EQ(grid->ColCount(), 3) << "number, colour and upper value";
    EXPECT_EQ(grid->Cells(2, 0), DuzMsg_UpToValue);
    // Cells takes the column first: column 2 is the upper value, row 2 is entry 1, formatted with
    // the value format of the grid's own series.
    EXPECT_EQ(grid->Cells(2, 2), FormatFloat(palette->PaletteSeries->ValueFormat(), entries[1].UpToValue));
    EXPECT_TRUE(grid->ReadOnly());
    EXPECT_FALSE(grid->CanEditCell(2, 1));

    // The read-only grid of a palette of a style still takes a colour for an entry, and
    // the entry keeps it; the other entries and the style stay.
    answers_.colorAnswers.push_back({true, 0x0000FF});
    grid->DblClickCell(grid->ColorsColumn(), 2);
    EXPECT_EQ(surface_->Palette()[1].Color, 0x0000FF);
    // The colour must arrive in the series behind the grid as well as in the surface's palette, or
    // the two would show different colours.
    EXPECT_EQ(palette->PaletteSeries->GetValueColor(1), 0x0000FF);
    EXPECT_EQ(surface_->Palette()[0].Color, entries[0].Color);
    EXPECT_EQ(surface_->PaletteStyle(), psStrong);
    // ChangeColor works on the current row, so the row is moved first; row 3 is entry 2.
    grid->SetRow(3);
    grid->ChangeColor(0x00FF00);
    EXPECT_EQ(surface_->Palette()[2].Color, 0x00FF00);

    palette->CBPalStyle->SelectByUser(int(psCustom));
    EXPECT_FALSE(grid->ReadOnly());
    EXPECT_FALSE(grid->CanEditCell(2, 1)) << "the upper values are not typed";
    grid->SetRow(2);
    grid->ChangeColor(0x00FF00);
    EXPECT_EQ(surface_->Palette()[1].Color, 0x00FF00);
    EXPECT_EQ(grid->RowCount(), int(entries.size()) + 1);
    grid->AppendRow();
    EXPECT_EQ(grid->RowCount(), int(entries.size()) + 1) << "no rows appended";

    // The grid's pop-up inverts the palette like the button.
    palette->CBPalStyle->SelectByUser(int(psStrong));
    ASSERT_NE(grid->PopupMenu(), nullptr);
    ASSERT_EQ(grid->PopupMenu()->Items()->Count(), 1);
    // Read before the click: after the inversion the first colour is expected at the end.
    const TColor first = surface_->Palette().front().Color;
    grid->PopupMenu()->Items()->Items(0)->Click();
    // An inverted palette no longer matches its style, so the style becomes psCustom and the order
    // is not lost to a rebuild.
    EXPECT_EQ(surface_->PaletteStyle(), psCustom);
    EXPECT_EQ(surface_->Palette().back().Color, first);
}

TEST_F(Grid3DSurfaceEditor, LoadedPaletteFileSwitchesToCustom)
{
    const QString file = home_.file(QStringLiteral("palette.txt"));
    {
        TSurfaceSeries source;
        source.ClearPalette();
        source.AddPalette(0.5, 0x0000FF);
        source.AddPalette(2.5, 0x00FF00);
        source.SavePaletteToFile(file);
    }
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    // Selects a named palette first; otherwise index -1 after loading would prove nothing.
    palette->CBPalettes->SelectByUser(1);
    answers_.fileAnswers.push_back({true, file, {}, 1});
    palette->SBLoadClick();
    EXPECT_EQ(surface_->PaletteStyle(), psCustom);
    EXPECT_EQ(palette->CBPalStyle->ItemIndex(), int(psCustom));
    EXPECT_EQ(palette->CBPalettes->ItemIndex(), -1) << "no named palette selected";
    ASSERT_EQ(surface_->Palette().size(), 2u);
    EXPECT_EQ(surface_->Palette()[1].UpToValue, 2.5);
    // Two loaded entries and the header row.
    EXPECT_EQ(palette->ChartGrid1->RowCount(), 3);
}

TEST_F(Grid3DSurfaceEditor, StepMinimumAndMiddleColour)
{
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    // Automatic step is on at first and its box is disabled, as there is no step to give up.
    // Typing 0.25 turns it off.
    EXPECT_TRUE(palette->CBAutoStep->Checked());
    EXPECT_FALSE(palette->CBAutoStep->Enabled());
    palette->EPaletteStep->SetText(QStringLiteral("0.25"));
    EXPECT_EQ(surface_->PaletteStep(), 0.25);
    EXPECT_FALSE(palette->CBAutoStep->Checked());
    palette->EPaletteStep->SetText(QStringLiteral("x1"));
    EXPECT_EQ(surface_->PaletteStep(), 0.25) << "not a number: the step stays";
    palette->CBAutoStep->SetChecked(true);
    // A step of 0 is how the series stores "automatic", so checking the box writes 0 and the edit
    // follows.
    EXPECT_EQ(surface_->PaletteStep(), 0.0);
    EXPECT_EQ(palette->EPaletteStep->Text(), QStringLiteral("0"));

    EXPECT_FALSE(palette->EPaletteMin->Enabled());
    palette->CBUseMin->SetChecked(true);
    EXPECT_TRUE(surface_->UsePaletteMin());
    palette->EPaletteMin->SetText(QStringLiteral("-2"));
    EXPECT_EQ(surface_->PaletteMin(), -2.0);

    // Set directly on the series, so RefreshControls is needed before the box can show that a
    // middle colour exists.
    surface_->SetMidColor(0x808080);
    palette->RefreshControls(surface_);
    EXPECT_FALSE(palette->CheckBox1->Checked());
    palette->CheckBox1->SetChecked(true);
    EXPECT_EQ(surface_->MidColor(), clNone);
    // The box only takes the colour away. With none left it is disabled, so it cannot be unchecked
    // by hand.
    EXPECT_FALSE(palette->CheckBox1->Enabled());
    // Both colours are kept beforehand, since the swap overwrites each of them.
    const TColor start = surface_->StartColor(), end = surface_->EndColor();
    palette->SwapClick();
    EXPECT_EQ(surface_->StartColor(), end);
    EXPECT_EQ(surface_->EndColor(), start);
}

// Without a middle colour the middle transparency bar shows the alpha byte of "none";
// moving it gives a middle colour of that transparency and unchecks "No middle", which
// takes the colour away again and puts the bar to 0.
TEST_F(Grid3DSurfaceEditor, TheMiddleTransparencyBarMakesAMiddleColour)
{
    surface_->SetMidColor(clNone);
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    EXPECT_TRUE(palette->CheckBox1->Checked());
    EXPECT_EQ(palette->TBMid->Position(), int(TDuzCanvas::ColorAlpha(clNone)));
    palette->TBMid->SetPosition(100);
    // The new colour is built from clNone with the bar's value as its transparency, so 100 on the
    // bar gives ColorFrom(clNone, 100).
    EXPECT_EQ(surface_->MidColor(), TDuzCanvas::ColorFrom(clNone, 100));
    EXPECT_FALSE(palette->CheckBox1->Checked());
    EXPECT_TRUE(palette->CheckBox1->Enabled());
    palette->CheckBox1->SetChecked(true);
    EXPECT_EQ(surface_->MidColor(), clNone);
    EXPECT_EQ(palette->TBMid->Position(), 0);
    EXPECT_TRUE(palette->CheckBox1->Checked());
    EXPECT_FALSE(palette->CheckBox1->Enabled());
}

// The range colours go through the gradient editor without its top panel (Visible and
// Direction); the gallery button shows no colour page.
TEST_F(Grid3DSurfaceEditor, TheGradientDialogShowsOnlyTheColourPages)
{
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    for (const bool galleryOnly : {false, true}) {
        SCOPED_TRACE(galleryOnly);
        // The first two flags start at the failing value: if no gradient editor opens, both "seen"
        // and "topPanel" make the test fail.
        bool seen = false, topPanel = true, colours = false;
        // Set up before the click, because the click opens a modal form and the test's own code
        // could not reach it then.
        DriveModal([&](TForm* form) {
            auto* gradient = dynamic_cast<TDuzGradientEditor*>(form);
            // A failed ASSERT leaves only this lambda; "seen" then stays false and the check after
            // the click reports it too.
            ASSERT_NE(gradient, nullptr);
            seen = true;
            topPanel = gradient->Panel1->Visible();
            colours = gradient->TabColors->TabVisible();
            // Closes the form as cancelled, so the second round begins with unchanged colours.
            form->SetModalResult(mrCancel);
        });
        if (galleryOnly)
            palette->GalleryClick();
        else
            palette->SBNewClick();
        EXPECT_TRUE(seen);
        EXPECT_FALSE(topPanel);
        EXPECT_EQ(colours, !galleryOnly);
    }
}

TEST_F(Grid3DSurfaceEditor, RemoveClearsPointColoursOnce)
{
    // Coloured before embedding, since the button is enabled only for a series that has point
    // colours when shown.
    surface_->SetValueColor(2, 0x0000FF);
    ASSERT_NE(host_.Embed<TSurfaceSeriesEditor>(surface_), nullptr);
    TGrid3DSeriesEditor* palette = PalettePage();
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(palette->BRemove->Enabled());
    palette->BRemoveClick();
    EXPECT_EQ(surface_->GetValueColor(2) == 0x0000FF, false);
    EXPECT_FALSE(palette->BRemove->Enabled()) << "disabled until shown again";
    // A new size makes the values again from the series' value event.
    surface_->OnGetYValue = [](TChartSeries*, int X, int Z) { return double(X + Z); };
    palette->UDXGrid->SetPosition(4);
    palette->UDZGrid->SetPosition(5);
    // Both sizes are read after both changes, so setting the Z size must leave the X size at 4.
    EXPECT_EQ(surface_->NumXValues(), 4);
    EXPECT_EQ(surface_->NumZValues(), 5);
    palette->UDDepth->SetPosition(7);
    EXPECT_EQ(surface_->TimesZOrder(), 7);
}

}  // namespace grid3dsurfaceeditortest
