// The series pointer editor, driven headless: 3D enabling by style and view, the series'
// own options, the sizes and the default colour.
#include "chart/canvas/DuzEditors.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/Chart.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/series/LineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace pointereditortest {
using namespace duz;
using editortest::EditorsFixture;

// Gives every test a chart with one point series, and helpers that open the editor on its own,
// without a series page around it. Tests change a control and read series_, or change series_
// before opening and read the controls. The editors are locals of the test body, so they are
// destroyed before chart_ and series_.
class PointerEditor : public EditorsFixture {
protected:
    void SetUp() override
    {
        EditorsFixture::SetUp();
        series_ = new TPointSeries(&chart_);
        series_->SetParentChart(&chart_);
    }
    // The editor learns what it edits from its Tag, so the tag must be set before Show. The
    // argument is a plain TObject because both a series and a bare pointer are passed in. The
    // caller owns the returned editor.
    std::unique_ptr<TSeriesPointerEditor> Open(duz::TObject* edited)
    {
        auto editor = std::make_unique<TSeriesPointerEditor>(nullptr);
        editor->SetTag(ObjectToTag(edited));
        editor->Show();
        return editor;
    }
    // Finds the row by the style stored as its object value, so tests don't depend on the order of
    // the list. If no row holds the style, nothing is selected and nothing fails here; the
    // caller's own checks have to notice.
    void ChooseStyle(TSeriesPointerEditor* editor, TSeriesPointerStyle style)
    {
        for (int i = 0; i < editor->CBStyle->Items()->Count(); ++i)
            if (editor->CBStyle->Items()->ObjectValue(i) == int(style))
                editor->CBStyle->SelectByUser(i);
    }
    TChart chart_;
    TPointSeries* series_ = nullptr;
};

// The 3D box needs two things at once: a chart in 3D view and a style that can be drawn in 3D. The
// first half takes away the view, the second keeps the view and varies the style.
TEST_F(PointerEditor, ThreeDFollowsTheViewAndTheStyle)
{
    chart_.SetView3D(false);
    auto editor = Open(series_);
    EXPECT_FALSE(editor->CB3dPoint->Enabled()) << "2D chart";
    EXPECT_FALSE(editor->CBPoDark->Enabled());

    // The view changes while the editor is open. The box is read again only after a style has been
    // chosen, so the loop proves the state after a style choice, not after the view change alone.
    chart_.SetView3D(true);
    struct Case {
        TSeriesPointerStyle style;
        bool enabled;
    };
    // Rectangle and down triangle must enable the box, star and circle must disable it. An enabled
    // case comes first, so the box has to go from disabled to enabled and back again.
    for (const Case& c : {Case{psRectangle, true}, Case{psDownTriangle, true}, Case{psStar, false},
                          Case{psCircle, false} /* the canvas cannot rotate fully */}) {
        ChooseStyle(editor.get(), c.style);
        EXPECT_EQ(series_->Pointer()->Style(), c.style);
        EXPECT_EQ(editor->CB3dPoint->Enabled(), c.enabled) << int(c.style);
    }
}

// The same editor serves a series or a lone pointer. Null treatment and colour each belong to the
// series, so their boxes must vanish when a pointer is opened by itself.
TEST_F(PointerEditor, TheSeriesOptionsShowOnlyForASeries)
{
    auto editor = Open(series_);
    EXPECT_TRUE(editor->CBColorEach->Visible());
    editor->CBIgnoreNulls->SetChecked(true);
    EXPECT_EQ(series_->TreatNulls(), tnIgnore);
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(series_->ColorEachPoint());

    // The tag now holds the pointer itself. ThePointer must be that same object, although the
    // editor was reached without naming the series.
    auto alone = Open(series_->Pointer());
    EXPECT_EQ(alone->ThePointer, series_->Pointer());
    EXPECT_FALSE(alone->CBColorEach->Visible());
    EXPECT_FALSE(alone->CBIgnoreNulls->Visible());
}

// The size edit stands for width and height together. Setting it to 9 makes both 9; width 5 and
// then height 5 make the pair equal again, so it shows 5; height 7 gives the pair 5 and 7, which
// has no common size, and the edit keeps 5.
TEST_F(PointerEditor, EqualWidthAndHeightShowAsTheSize)
{
    auto editor = Open(series_);
    editor->UDSize->SetPosition(9);
    EXPECT_EQ(series_->Pointer()->HorizSize(), 9);
    EXPECT_EQ(editor->UDPointVertSize->Position(), 9);
    editor->UDPointHorizSize->SetPosition(5);
    editor->UDPointVertSize->SetPosition(5);
    EXPECT_EQ(editor->UDSize->Position(), 5);
    editor->UDPointVertSize->SetPosition(7);
    EXPECT_EQ(series_->Pointer()->VertSize(), 7);
    EXPECT_EQ(editor->UDSize->Position(), 5) << "unequal sizes leave the size edit";
    EXPECT_EQ(editor->TBTransp->PageSize(), 5);
    editor->TBTransp->SetPosition(40);
    EXPECT_EQ(series_->Pointer()->Transparency(), 40);
    EXPECT_EQ(editor->LColorTransp->Caption(), QStringLiteral("40 %"));
}

// The default brush box governs two colours, the pointer's and its pen's. Clearing it must give
// the pen a real colour, black, and ticking it again must put both back to clDefault.
TEST_F(PointerEditor, LeavingTheDefaultColourGivesABlackPen)
{
    // Both colours are set to the default before opening, so that the box comes up checked and
    // clearing it is a real change.
    series_->Pointer()->SetColor(clDefault);
    series_->Pointer()->Pen()->SetColor(clDefault);
    auto editor = Open(series_);
    EXPECT_TRUE(editor->CBDefBrushColor->Checked());
    editor->CBDefBrushColor->SetChecked(false);
    EXPECT_EQ(series_->Pointer()->Pen()->Color(), clBlack);
    editor->CBDefBrushColor->SetChecked(true);
    EXPECT_EQ(series_->Pointer()->Color(), clDefault);
    EXPECT_EQ(series_->Pointer()->Pen()->Color(), clDefault);
}

// Combo and gallery are two views of one style, and cell i stands for combo row i. The test checks
// that pairing cell by cell, then drives a change from each side and expects the other to follow.
TEST_F(PointerEditor, TheStyleGalleryHasACellPerLineAndFollowsTheCombo)
{
    series_->Pointer()->SetStyle(psDiamond);
    auto editor = Open(series_);
    EXPECT_EQ(editor->StyleGallery, nullptr) << "made on the tab's first visit";
    EXPECT_NE(dynamic_cast<TComboFlat*>(editor->CBStyle), nullptr) << "a flat drop-down";
    EXPECT_EQ(editor->CBStyle->Style(), csOwnerDrawFixed);
    EXPECT_EQ(editor->CBStyle->ItemHeight(), 15);
    EXPECT_EQ(editor->CBStyle->DropDownCount(), 12);
    editor->PageControl1->SelectPageByUser(editor->TabStyle);
    TChartGalleryPanel* gallery = editor->StyleGallery;
    ASSERT_NE(gallery, nullptr);
    // The counts must agree before the loop, which uses one index for both the gallery and the
    // combo rows.
    ASSERT_EQ(gallery->ChartCount(), editor->CBStyle->Items()->Count());
    for (int i = 0; i < gallery->ChartCount(); ++i) {
        auto* cell = dynamic_cast<TCustomSeries*>(gallery->GetChart(i)->Series(0));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(int(cell->Pointer()->Style()), editor->CBStyle->Items()->ObjectValue(i)) << "cell " << i;
        EXPECT_EQ(gallery->GetChart(i)->Hint(), editor->CBStyle->Items()->Strings(i));
    }
    ASSERT_NE(gallery->SelectedChart(), nullptr);
    EXPECT_EQ(gallery->Charts().IndexOf(gallery->SelectedChart()), editor->CBStyle->ItemIndex())
        << "the current style is selected";

    // The combo is changed while the gallery exists, so the selected cell has to move without the
    // tab being visited again.
    ChooseStyle(editor.get(), psStar);
    EXPECT_EQ(gallery->Charts().IndexOf(gallery->SelectedChart()), editor->CBStyle->ItemIndex());

    // A cell chosen in the gallery sets the style and the combo.
    int hexagon = -1;
    for (int i = 0; i < editor->CBStyle->Items()->Count(); ++i)
        if (editor->CBStyle->Items()->ObjectValue(i) == int(psHexagon))
            hexagon = i;
    // The index stays -1 when no row holds psHexagon; stopping here keeps it from being passed to
    // GetChart.
    ASSERT_GE(hexagon, 0);
    gallery->SelectChart(gallery->GetChart(hexagon));
    EXPECT_EQ(series_->Pointer()->Style(), psHexagon);
    EXPECT_EQ(editor->CBStyle->ItemIndex(), hexagon);
}

// Row 0 is drawn onto a recording canvas and the recorded operations are searched, so no pixels
// are compared. The symbol must start at x 0 and the text at x 14, inside a row 15 high like the
// combo's ItemHeight.
TEST_F(PointerEditor, EachStyleLineShowsItsSymbolBeforeItsName)
{
    auto editor = Open(series_);
    TRecordingCanvas canvas;
    editor->CBStyle->DrawItem(&canvas, 0, ::Rect(0, 0, 150, 15), 0);
    bool symbol = false, text = false;
    // The flags gather matches over the whole list, so other operations may come between. The
    // order of drawing is not checked, only the positions.
    for (const TRecordingCanvas::Op& op : canvas.ops) {
        symbol = symbol || (op.kind == TRecordingCanvas::Op::Picture && op.x == 0);
        text = text || (op.kind == TRecordingCanvas::Op::Text && op.x == 14 &&
                        op.text == editor->CBStyle->Items()->Strings(0));
    }
    EXPECT_TRUE(symbol);
    EXPECT_TRUE(text);
}

// Where a host makes visual blocks the Visual tab shows: choosing a block there makes the
// pointer draw it, clearing it brings the circle back.
TEST_F(PointerEditor, TheVisualTabEditsTheSeriesBlockAndTheStyleFollows)
{
    // This editor is a temporary that is gone at the end of the statement, and it is opened before
    // the host exists to show the tab hidden.
    EXPECT_FALSE(Open(series_)->TabVisual->TabVisible()) << "no host makes blocks";
    // The host has to be there before the next Open, since the tab's visibility is checked right
    // after it. Declared before the editor, it also outlives it.
    editortest::VisualBlocksHost host;
    auto editor = Open(series_);
    ASSERT_TRUE(editor->TabVisual->TabVisible());
    editor->PageControl1->SelectPageByUser(editor->TabVisual);
    ASSERT_EQ(editor->TabVisual->ControlCount(), 1);
    auto* visuals = dynamic_cast<TVisualsEditor*>(editor->TabVisual->Controls(0));
    ASSERT_NE(visuals, nullptr);
    // One click has three results that must agree: the series gets a template, the pointer's style
    // becomes psVisual, and the combo moves to the row that holds psVisual.
    visuals->Button3->Click();
    EXPECT_NE(series_->Visuals()->Template(), nullptr);
    EXPECT_EQ(series_->Pointer()->Style(), psVisual);
    EXPECT_EQ(editor->CBStyle->Items()->ObjectValue(editor->CBStyle->ItemIndex()), int(psVisual));
    visuals->BClearVisual->Click();
    EXPECT_EQ(series_->Pointer()->Style(), psCircle);
}

}  // namespace pointereditortest
