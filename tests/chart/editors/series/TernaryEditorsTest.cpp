// The ternary and triangle surface series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/series/TernaryEditors.h"
#include "chart/engine/Axis.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/triangulation/DuzTernary.h"
#include "chart/triangulation/DuzTriSurface.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

namespace ternaryeditorstest {
using namespace duz;

// Tests the ternary editor and the triangle surface editor through their controls, reading results
// from the series, its pens and the chart's bottom axis. The ternary tests start with
// EmbedTernary, which creates the series, keeps it in ternary_ and returns the embedded editor.
// The triangle surface test makes its own series and leaves ternary_ unset. Pages that are filled
// on demand are checked empty before they are selected, so the order of those steps counts.
class TernaryEditors : public editortest::SeriesEditorsFixture {
protected:
    // Returns what Embed gives, which the callers check for null before going on. It has to run
    // before ternary_ is used.
    TTernarySeriesEditor* EmbedTernary()
    {
        ternary_ = AddSeries<TTernarySeries>();
        return host_.Embed<TTernarySeriesEditor>(ternary_);
    }
    // Null until EmbedTernary has run.
    TTernarySeries* ternary_ = nullptr;
};

TEST_F(TernaryEditors, AxisIncrementFromTheListOrTyped)
{
    auto* editor = EmbedTernary();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    TChartAxis* axis = chart_.BottomAxis();
    // An increment of 0 stands for automatic: the list shows "0", and the automatic box is checked
    // but disabled, as there is nothing to switch back from.
    EXPECT_EQ(editor->CBAxisIncr->Text(), QStringLiteral("0"));
    EXPECT_TRUE(editor->CBAuto->Checked());
    EXPECT_FALSE(editor->CBAuto->Enabled());

    // Entry 5 sets an increment of 25, which is 100 split into four. With a fixed increment, the
    // automatic box is unchecked and can be used.
    editor->CBAxisIncr->SelectByUser(5);
    EXPECT_EQ(axis->Increment(), 25.0) << "four divisions";
    EXPECT_FALSE(editor->CBAuto->Checked());
    EXPECT_TRUE(editor->CBAuto->Enabled());

    struct Case {
        double before, after;
    };
    // The increment is set on the axis directly, then the text is emptied and an unusable "x" is
    // typed. An increment of 20 stays 20, while 12.5 comes back as the whole number 12.
    for (const Case& c : {Case{20, 20}, Case{12.5, 12}}) {
        axis->SetIncrement(c.before);
        editor->CBAxisIncr->SetText(QString());
        editor->CBAxisIncr->TextEditedByPeer(QStringLiteral("x"));
        EXPECT_EQ(axis->Increment(), c.after) << c.before;
    }
    // Going back to automatic writes 0 to the axis and returns the list and the box to the state
    // they had at the start.
    editor->CBAuto->SetChecked(true);
    EXPECT_EQ(axis->Increment(), 0.0);
    EXPECT_EQ(editor->CBAxisIncr->Text(), QStringLiteral("0"));
    EXPECT_FALSE(editor->CBAuto->Enabled());
}

TEST_F(TernaryEditors, StylesPointerColourAndCornerTitles)
{
    auto* editor = EmbedTernary();
    ASSERT_NE(editor, nullptr);
    editor->ComboTStyle->SelectByUser(1);
    EXPECT_EQ(ternary_->TernaryStyle(), tsBubble);
    editor->ComboTLStyle->SelectByUser(5);
    EXPECT_EQ(ternary_->TernaryLegendStyle(), tlsWeight);
    editor->CBoxPointer->SetChecked(true);
    EXPECT_EQ(ternary_->Pointer()->Pen()->Color(), clDuzColor);
    // Unchecking gives the pen a fixed black, not the colour it had before the box was checked.
    editor->CBoxPointer->SetChecked(false);
    EXPECT_EQ(ternary_->Pointer()->Pen()->Color(), TColor(clBlack));
    editor->CBRotate->SetChecked(true);
    EXPECT_TRUE(ternary_->RotateLabels());
    editor->TBTransp->SetPosition(45);
    EXPECT_EQ(ternary_->Transparency(), 45);

    // The first corner has two lines and the others one, so the edit that follows can show that
    // only the first line is replaced and "second" survives.
    ternary_->SetVertexTitles({{QStringLiteral("A"), QStringLiteral("second")}, {QStringLiteral("B")},
                               {QStringLiteral("C")}});
    // The titles were set on the series after the editor was embedded, so its show step is run
    // again before an edit is changed.
    editor->FormShow();
    editor->EditVertTitleA->SetText(QStringLiteral("Sand"));
    EXPECT_EQ(ternary_->VertexTitles()[0], (QStringList{QStringLiteral("Sand"), QStringLiteral("second")}));
    EXPECT_EQ(ternary_->VertexTitles()[1], QStringList{QStringLiteral("B")});

    // The corner format tab lies inside another page, so the outer tab is selected first. The
    // shape editor behind IVertex is checked after that, with its text tab hidden.
    editor->PageControl1->SelectPageByUser(editor->TabSheet2);
    editor->PageVertex->SelectPageByUser(editor->TabVertexFormat);
    ASSERT_NE(editor->IVertex, nullptr);
    EXPECT_FALSE(editor->IVertex->TabText->TabVisible());
}

TEST_F(TernaryEditors, PointerAndBorderTabsAreMadeOnTheirFirstVisit)
{
    auto* editor = EmbedTernary();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TabPointer->ControlCount(), 0);
    EXPECT_EQ(editor->TabBorder->ControlCount(), 0);

    editor->PageControl1->SelectPageByUser(editor->TabPointer);
    ASSERT_EQ(editor->TabPointer->ControlCount(), 1);
    auto* pointer = dynamic_cast<TSeriesPointerEditor*>(editor->TabPointer->Controls(0));
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->ThePointer, ternary_->Pointer());

    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    auto* border = dynamic_cast<TPenDialog*>(editor->TabBorder->Controls(0));
    ASSERT_NE(border, nullptr);
    // The border tab edits the pen of the series' pointer, the same object that the pointer tab
    // works on.
    EXPECT_EQ(border->ThePen, ternary_->Pointer()->Pen());

    // A second visit keeps the one editor.
    editor->PageControl1->SelectPageByUser(editor->TabPointer);
    EXPECT_EQ(editor->TabPointer->ControlCount(), 1);
}

TEST_F(TernaryEditors, TriangleSurfaceOptionsAndPens)
{
    auto* series = AddSeries<TTriSurfaceSeries>();
    auto* editor = host_.Embed<TTriSurfaceSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    editor->CBHide->SetChecked(true);
    EXPECT_TRUE(series->HideTriangles());
    editor->CBFastBrush->SetChecked(true);
    EXPECT_TRUE(series->FastBrush());
    // Unchecking is tested as well, so the box has to carry both values to the series and not just
    // switch the option on.
    editor->CBFastBrush->SetChecked(false);
    EXPECT_FALSE(series->FastBrush());
    editor->TBTransp->SetPosition(30);
    EXPECT_EQ(series->Transparency(), 30);
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("30"));
    editor->PageControl1->SelectPageByUser(editor->TabOutline);
    auto* outline = dynamic_cast<TPenDialog*>(editor->TabOutline->Controls(0));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->ThePen, series->Border());
}

}  // namespace ternaryeditorstest
