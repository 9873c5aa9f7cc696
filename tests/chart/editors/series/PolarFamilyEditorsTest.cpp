// The clock, polar grid, polar contour and Smith series editors, embedded as on the
// series page: controls change the series, and the series' values come back on showing.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/series/CircledSeriesEditor.h"
#include "chart/editors/series/ClockEditor.h"
#include "chart/editors/series/ContourEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/series/PolarContourEditor.h"
#include "chart/editors/series/PolarGridEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/SmithEditor.h"
#include "chart/canvas/Bitmap.h"
#include "chart/engine/Axis.h"
#include "chart/polar/DuzPolarContour.h"
#include "chart/polar/DuzPolarGrid.h"
#include "chart/polar/DuzRose.h"
#include "chart/polar/DuzSmith.h"
#include "chart/series/SeriesColorPalette.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/DateTimePicker.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StdControls.h"

#include <memory>
#include <vector>

namespace polarfamilyeditorstest {
using namespace duz;

using PolarFamilyEditors = editortest::SeriesEditorsFixture;

// One set of hand controls serves several hands, and TabControl1 decides which one they read and
// write. The test edits the minute hand, makes sure that the hour hand is untouched, then goes
// back and expects the hour hand's values.
TEST_F(PolarFamilyEditors, ClockHidesWhatAClockLacksAndEditsTheChosenHand)
{
    auto* clock = AddSeries<TClockSeries>();
    auto* editor = host_.Embed<TClockEditor>(clock);
    ASSERT_NE(editor, nullptr);
    // The list is typed as base control pointers because the controls have different classes,
    // which a plain braced list could not deduce.
    for (::TControl* c : std::initializer_list<::TControl*>{editor->SERadiusInc, editor->CBClose, editor->CBNulls,
                                                            editor->CBColorEach})
        EXPECT_FALSE(c->Visible()) << c->Name().toStdString();
    ASSERT_NE(clock->GetHorizAxis(), nullptr);
    // The radius pen is not a pen of the clock itself but the grid pen of its horizontal axis,
    // hence the null check on the axis first.
    EXPECT_EQ(editor->BRadius->GetPen(), clock->GetHorizAxis()->Grid());

    // The size is changed before the tab is selected, so a position of 40 proves that choosing a
    // hand loads its values from the series.
    clock->Minutes()->SetSize(40);
    editor->TabControl1->SelectTabByUser(1);
    EXPECT_EQ(editor->TBSize->Position(), 40) << "the minute hand's values";
    editor->TBSize->SetPosition(70);
    EXPECT_EQ(clock->Minutes()->Size(), 70);
    EXPECT_EQ(editor->LabelSize->Caption(), QStringLiteral("70 %"));
    editor->TBWidth->SetPosition(12);
    editor->TBHeight->SetPosition(8);
    editor->TBArrow->SetPosition(30);
    EXPECT_EQ(clock->Minutes()->Width(), 12);
    EXPECT_EQ(clock->Minutes()->Height(), 8);
    EXPECT_EQ(clock->Minutes()->Arrow(), 30);
    editor->CBHandVisible->SetChecked(false);
    EXPECT_FALSE(clock->Minutes()->Visible());
    EXPECT_TRUE(clock->Hours()->Visible()) << "only the chosen hand";
    EXPECT_NE(clock->Hours()->Size(), 70);

    // The minute hand was just hidden, so a checked box here shows that the controls were loaded
    // again from the hour hand and not left over.
    editor->TabControl1->SelectTabByUser(0);
    EXPECT_TRUE(editor->CBHandVisible->Checked());
    EXPECT_EQ(editor->TBSize->Position(), clock->Hours()->Size());
    EXPECT_EQ(editor->LabelSize->Caption(), QStringLiteral("%1 %").arg(clock->Hours()->Size()));
}

// The pen and brush dialogs are made once and pointed at another hand when the tab changes. The
// same two dialog pointers are therefore used before and after the switch to the third tab, the
// second hand.
TEST_F(PolarFamilyEditors, ClockHandPenAndBrushFollowTheChosenHand)
{
    auto* clock = AddSeries<TClockSeries>();
    auto* editor = host_.Embed<TClockEditor>(clock);
    ASSERT_NE(editor, nullptr);
    editor->PageControl1->SelectPageByUser(editor->TabHands);
    // Both inner pages are visited first, so that both dialogs exist by the time the hand changes
    // and both must follow it.
    editor->PageHand->SelectPageByUser(editor->TabHandBorder);
    editor->PageHand->SelectPageByUser(editor->TabHandBrush);
    ASSERT_EQ(editor->TabHandBorder->ControlCount(), 1);
    ASSERT_EQ(editor->TabHandBrush->ControlCount(), 1);
    auto* pen = dynamic_cast<TPenDialog*>(editor->TabHandBorder->Controls(0));
    auto* brush = dynamic_cast<TBrushDialog*>(editor->TabHandBrush->Controls(0));
    ASSERT_TRUE(pen && brush);
    EXPECT_EQ(pen->ThePen, clock->Hours()->Pen());
    EXPECT_EQ(brush->TheBrush, clock->Hours()->Brush());
    editor->TabControl1->SelectTabByUser(2);
    EXPECT_EQ(pen->ThePen, clock->Seconds()->Pen());
    EXPECT_EQ(brush->TheBrush, clock->Seconds()->Brush());

    editor->PageControl1->SelectPageByUser(editor->TabCenter);
    ASSERT_EQ(editor->TabCenter->ControlCount(), 1);
    EXPECT_NE(dynamic_cast<TSeriesPointerEditor*>(editor->TabCenter->Controls(0)), nullptr);
}

// The custom box, the time picker and the clock's CustomTime flag must stay in step from whichever
// side the change comes: from the box, from the picker, or from the clock when the editor is shown
// again.
TEST_F(PolarFamilyEditors, ClockCustomTimeAndRomanLabels)
{
    auto* clock = AddSeries<TClockSeries>();
    clock->SetStyle(cssDecimal);
    auto* editor = host_.Embed<TClockEditor>(clock);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBRoman->Checked());
    editor->CBRoman->SetChecked(true);
    EXPECT_EQ(clock->Style(), cssRoman);

    EXPECT_FALSE(editor->CBCustom->Checked());
    EXPECT_FALSE(editor->DateTimePicker1->Enabled());
    EXPECT_EQ(editor->DateTimePicker1->Kind(), dtkTime);
    EXPECT_EQ(editor->DateTimePicker1->Left(), editor->CBCustom->Left());
    // The picker is placed relative to the custom box: same left edge, top 10 below the box's
    // bottom edge.
    EXPECT_EQ(editor->DateTimePicker1->Top(), editor->CBCustom->Top() + editor->CBCustom->Height() + 10);
    editor->CBCustom->SetChecked(true);
    EXPECT_TRUE(clock->CustomTime());
    EXPECT_TRUE(editor->DateTimePicker1->Enabled());
    editor->DateTimePicker1->SetTime(0.25);
    EXPECT_DOUBLE_EQ(clock->Time(), 0.25);
    // Switching the custom time off disables the picker, which sets up the next step: a time set
    // there must bring the custom time back.
    editor->CBCustom->SetChecked(false);
    EXPECT_FALSE(clock->CustomTime());
    EXPECT_FALSE(editor->DateTimePicker1->Enabled());

    // Setting the time in the picker switches the custom time on.
    editor->DateTimePicker1->SetTime(0.5);
    EXPECT_TRUE(clock->CustomTime());
    EXPECT_DOUBLE_EQ(clock->Time(), 0.5);
    // Time and style are changed directly on the clock. ClockShow must load them into the
    // controls, 0.75 in the picker and no tick for Roman, while the custom time stays on.
    clock->SetTime(0.75);
    clock->SetStyle(cssDecimal);
    editor->ClockShow();
    EXPECT_TRUE(editor->CBCustom->Checked());
    EXPECT_TRUE(editor->DateTimePicker1->Enabled());
    EXPECT_DOUBLE_EQ(editor->DateTimePicker1->Time(), 0.75);
    EXPECT_FALSE(editor->CBRoman->Checked());
}

// The polar editor's controls that don't suit a grid are hidden, and a 3D grid editor is placed on
// the palette tab to edit the grid's palette. That inner editor works on the series inside the
// palette, so its changes are checked on grid->Palette().
TEST_F(PolarFamilyEditors, PolarGridCentredStyleAndPalette)
{
    auto* grid = AddSeries<TPolarGridSeries>();
    auto* editor = host_.Embed<TPolarGridEditor>(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBClose->Visible());
    EXPECT_FALSE(editor->CBDrawStyle->Visible());
    EXPECT_FALSE(editor->LDrawStyle->Visible());
    EXPECT_TRUE(editor->CBCentered->Visible());
    EXPECT_EQ(editor->CBCentered->Checked(), grid->Centered());
    editor->CBCentered->SetChecked(!grid->Centered());
    EXPECT_EQ(grid->Centered(), editor->CBCentered->Checked());
    editor->CBGridStyle->SelectByUser(1);
    EXPECT_EQ(grid->GridStyle(), gsCircled);
    // The style is set back on the series itself, so row 0 after PolarGridShow must have been read
    // from the series.
    grid->SetGridStyle(gsSquared);
    editor->PolarGridShow();
    EXPECT_EQ(editor->CBGridStyle->ItemIndex(), 0);

    ASSERT_NE(editor->PaletteEditor, nullptr);
    EXPECT_EQ(editor->PaletteEditor->Parent(), editor->TabPalette);
    EXPECT_EQ(editor->PaletteEditor->Grid3D, grid->Palette()->Series.get());
    EXPECT_FALSE(editor->PaletteEditor->TabGrid->TabVisible()) << "the palette is no grid";
    // The enum value doubles as the row index, so the list of palette styles must keep the enum's
    // order.
    editor->PaletteEditor->CBPalStyle->SelectByUser(int(psRainbow));
    EXPECT_EQ(grid->Palette()->PaletteStyle(), psRainbow);
    answers_.colorAnswers.push_back({true, 0x00AA00});
    editor->PaletteEditor->BFromColor->Click();
    EXPECT_EQ(grid->Palette()->StartColor(), 0x00AA00) << "the colour buttons reach the palette";
    // The pointer is kept to show that a second PolarGridShow reuses the palette editor and does
    // not replace it.
    TGrid3DSeriesEditor* palette = editor->PaletteEditor;
    editor->PolarGridShow();
    EXPECT_EQ(editor->PaletteEditor, palette) << "made once";
}

// The editor borrows a contour editor for the levels: its level controls are moved to TabLevels
// and its own sheet is left empty. They still act through the contour editor, which works on the
// contour inside the polar series.
TEST_F(PolarFamilyEditors, PolarContourLevelsAndPalettePage)
{
    auto* series = AddSeries<TPolarContourSeries>();
    auto* editor = host_.Embed<TPolarContourSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Caption(), QStringLiteral("Polar Contour"));
    ASSERT_NE(editor->ContourEditor, nullptr);
    TContourSeriesEditor* contour = editor->ContourEditor.get();
    EXPECT_EQ(contour->Contour, series->Contour());
    EXPECT_EQ(contour->CBAutoLevels->Parent(), editor->TabLevels);
    EXPECT_EQ(contour->TabSheet2->ControlCount(), 0) << "every level control moved";

    // Automatic levels are switched on first and the contour editor is shown again to pick that
    // up, before the number of levels is set to 7.
    series->SetAutomaticLevels(true);
    contour->FormShow();
    contour->UDNum->SetPosition(7);
    EXPECT_EQ(series->NumLevels(), 7);

    TTabSheet* page = host_.Page(QStringLiteral("Grid 3D"));
    ASSERT_NE(page, nullptr);
    auto* grid3D = dynamic_cast<TGrid3DSeriesEditor*>(page->Controls(0));
    ASSERT_NE(grid3D, nullptr);
    // The Grid 3D page also works on the inner contour, not on the polar series, so both editors
    // share one object.
    EXPECT_EQ(grid3D->Grid3D, series->Contour());
    const int pages = host_.Pages->PageCount();
    editor->PolarContourShow();
    EXPECT_EQ(host_.Pages->PageCount(), pages);
    EXPECT_EQ(editor->ContourEditor.get(), contour);
}

// The editors open showing what the chart shows once drawn, though it has not been yet.
TEST_F(PolarFamilyEditors, ContourLevelsAndGridPaletteAreMadeOnOpening)
{
    // Everything the editors show is recorded first, then the chart is drawn and the recorded
    // values are compared with the drawn series. Drawing any earlier would hide an editor that
    // opens with values not yet calculated.
    auto* contour = AddSeries<TPolarContourSeries>();
    auto* contourEditor = host_.Embed<TPolarContourSeriesEditor>(contour);
    ASSERT_NE(contourEditor, nullptr);
    TContourSeriesEditor* levels = contourEditor->ContourEditor.get();
    ASSERT_NE(levels, nullptr);
    const TColor swatch = levels->SHColor->BrushColor();
    const QString segments = levels->LSegmentCount->Caption();
    // Plain counts are copied, not level pointers, so the numbers from before drawing are still
    // there to compare afterwards.
    std::vector<int> traced;
    for (int i = 0; i < contour->Contour()->Levels()->Count(); ++i)
        traced.push_back(contour->Contour()->Levels()->Get(i)->SegmentCount());

    editortest::SeriesEditorHost gridHost;
    auto* grid = AddSeries<TPolarGridSeries>();
    auto* gridEditor = gridHost.Embed<TPolarGridEditor>(grid);
    ASSERT_NE(gridEditor, nullptr);
    TGrid3DSeriesEditor* palette = gridEditor->PaletteEditor;
    // The palette page is selected before its series is read, so the values taken are those a user
    // would see on that page.
    palette->PageControl1->SelectPageByUser(palette->TabPalette);
    std::vector<double> upTo;
    for (int i = 0; i < palette->PaletteSeries->Count(); ++i)
        upTo.push_back(palette->PaletteSeries->YValues()->GetValue(i));

    chart_.SetBounds(0, 0, 400, 300);
    // The bitmap is held only so that it gets freed; it is made for its side effect, a full
    // drawing of the chart at 400 by 300.
    std::unique_ptr<TBitmap> drawn(chart_.DuzCreateBitmap(0xFFFFFF, chart_.GetRectangle()));
    const TContourLevel* first = contour->Contour()->Levels()->Get(0);
    // The mask keeps the low 24 bits, the colour itself, so that flag bits above them don't spoil
    // the comparison.
    EXPECT_EQ(swatch, levels->VisualColor(first) & 0xFFFFFF);
    EXPECT_NE(swatch, TColor(clWhite)) << "the level's own colour, not the stand-in";
    EXPECT_EQ(segments, QString::number(first->SegmentCount()));
    // The sizes must match before the loop reads both lists with one index.
    ASSERT_EQ(int(traced.size()), contour->Contour()->Levels()->Count());
    int total = 0;
    for (std::size_t i = 0; i < traced.size(); ++i) {
        EXPECT_EQ(traced[i], contour->Contour()->Levels()->Get(int(i))->SegmentCount()) << "level " << i;
        total += traced[i];
    }
    // Without this, levels that all have zero segments before and after drawing would pass the
    // loop.
    EXPECT_GT(total, 0);

    const TCustom3DPalette& entries = grid->Palette()->Palette();
    ASSERT_EQ(upTo.size(), entries.size());
    // At least two entries are needed, or the first and last values compared at the end would be
    // the same one.
    ASSERT_GE(entries.size(), 2u);
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_DOUBLE_EQ(upTo[i], entries[i].UpToValue) << i;
    // Equal ends would mean that the palette was built over an empty range, even though both sides
    // agree.
    EXPECT_NE(upTo.front(), upTo.back()) << "spanned over the cell values";
}

// Circle and resistance options go from the controls to the series, then the series is changed and
// FormShow has to bring the values back without writing over them. The sub-pages are visited last,
// before their pen dialogs are read.
TEST_F(PolarFamilyEditors, SmithCirclesLabelsAndOptions)
{
    auto* smith = AddSeries<TSmithSeries>();
    auto* editor = host_.Embed<TSmithSeriesEdit>(smith);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Circled")), nullptr);
    EXPECT_EQ(editor->BCPen->GetPen(), smith->CCirclePen());
    EXPECT_EQ(editor->BRPen->GetPen(), smith->RCirclePen());

    // Both label boxes are flipped from their current state, so the handlers run whatever the
    // defaults are.
    editor->CBC->SetChecked(!smith->CLabels());
    EXPECT_EQ(smith->CLabels(), editor->CBC->Checked());
    editor->CBR->SetChecked(!smith->RLabels());
    EXPECT_EQ(smith->RLabels(), editor->CBR->Checked());
    editor->EImag->SetText(QStringLiteral("j"));
    EXPECT_EQ(smith->ImagSymbol(), QStringLiteral("j"));
    editor->TBTransp->SetPosition(30);
    EXPECT_EQ(smith->Transparency(), 30);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("30")) << "the number alone";
    // Row 1 is tnSkip in this list, the neighbour of the row 2 that the polar test maps to
    // tnIgnore.
    editor->CBNulls->SelectByUser(1);
    EXPECT_EQ(smith->TreatNulls(), tnSkip);
    editor->CBPointerBehind->SetChecked(true);
    EXPECT_TRUE(smith->PointerBehind());
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(smith->ColorEachPoint());
    EXPECT_TRUE(editor->CBEachLine->Enabled());
    editor->CBColorEach->SetChecked(false);
    EXPECT_FALSE(editor->CBEachLine->Enabled());

    // Each font button opens the font editor on its own labels' font.
    std::vector<TDuzFont*> edited;
    // The handler must be in place before the font buttons are clicked, as it acts on the form
    // they open. It notes which font is being edited and sets a modal result so that the form
    // closes; cancelling leaves the fonts as they were.
    DriveModal([&](TForm* Form) {
        if (auto* font = dynamic_cast<TDuzFontEditor*>(Form))
            edited.push_back(font->TheFont);
        Form->SetModalResult(mrCancel);
    });
    editor->BCFont->Click();
    editor->BRFont->Click();
    // Comparing the whole list checks the order too, and that each click opened exactly one font
    // editor.
    EXPECT_EQ(edited, (std::vector<TDuzFont*>{smith->CLabelsFont(), smith->RLabelsFont()}));

    smith->SetImagSymbol(QStringLiteral("i"));
    smith->SetCLabels(false);
    // The symbol goes from "j" back to "i" on the series alone, while the edit still holds "j". If
    // showing wrote the edit's text to the series, the last of the three checks would find "j".
    editor->FormShow();
    EXPECT_EQ(editor->EImag->Text(), QStringLiteral("i"));
    EXPECT_FALSE(editor->CBC->Checked());
    EXPECT_EQ(smith->ImagSymbol(), QStringLiteral("i")) << "showing writes nothing back";

    // Selecting the tabs comes before the casts below, which read the first child of two of them
    // without a null check.
    for (TTabSheet* tab : {editor->TabPointer, editor->TabBorder, editor->TabBack, editor->TabCircle}) {
        editor->PageControl1->SelectPageByUser(tab);
        EXPECT_EQ(tab->ControlCount(), 1) << tab->Caption().toStdString();
    }
    EXPECT_EQ(dynamic_cast<TPenDialog*>(editor->TabCircle->Controls(0))->ThePen, smith->CirclePen());
    EXPECT_EQ(dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0))->ThePen, smith->Pen());
}

}  // namespace polarfamilyeditorstest
