// The volume and point-and-figure series editors, embedded as on the series page.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/PointFigureEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/VolumeSeriesEditor.h"
#include "chart/series/PointFigureSeries.h"
#include "chart/series/VolumeSeries.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace volumepointfigureeditortest {
using namespace duz;

using VolumePointFigureEditor = editortest::SeriesEditorsFixture;

// Tests the volume editor and the point-and-figure editor, mainly how their edits treat good and
// bad numbers. Text set in an edit goes straight to the series when it can be read as a number,
// and otherwise the series keeps its last good value. The volume editor is also a pen editor,
// working on the series' own pen.
TEST_F(VolumePointFigureEditor, VolumePenColourEachAndOrigin)
{
    auto* volume = AddSeries<TVolumeSeries>();
    auto* editor = host_.Embed<TVolumeSeriesEditor>(volume);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ThePen, volume->Pen());
    EXPECT_FALSE(editor->PanelButtons->Visible());
    // The origin edit follows the box: it is disabled while no origin is used and becomes usable
    // once the box is checked.
    EXPECT_FALSE(editor->EOrigin->Enabled());
    editor->CBUseOrigin->SetChecked(true);
    EXPECT_TRUE(volume->UseYOrigin());
    EXPECT_TRUE(editor->EOrigin->Enabled());
    editor->EOrigin->SetText(QStringLiteral("12.5"));
    EXPECT_EQ(volume->YOrigin(), 12.5);
    editor->EOrigin->SetText(QStringLiteral("1,2,x"));
    EXPECT_EQ(volume->YOrigin(), 12.5) << "not a number: the origin stays";
    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(volume->ColorEachPoint());
    EXPECT_FALSE(editor->BColor->Enabled());
    // Colour-each disables the colour button, so it is switched off before the click.
    editor->CBColorEach->SetChecked(false);
    answers_.colorAnswers.push_back({true, 0x3366CC});
    editor->BColor->Click();
    // One picked colour has to reach both the pen and the series colour.
    EXPECT_EQ(volume->Pen()->Color(), 0x3366CC);
    EXPECT_EQ(volume->SeriesColor(), 0x3366CC);
}

TEST_F(VolumePointFigureEditor, PointFigureSizesKeepTheirValueOnBadText)
{
    auto* series = AddSeries<TPointFigureSeries>(20);
    // Set before embedding, so the "2" in the edit shows that the editor reads the series when it
    // opens.
    series->SetBoxSize(2);
    auto* editor = host_.Embed<TPointFigureEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EBoxSize->Text(), QStringLiteral("2"));
    editor->EBoxSize->SetText(QStringLiteral("0.5"));
    EXPECT_EQ(series->BoxSize(), 0.5);
    // The box size keeps the 0.5 accepted just before, which also shows that sizes below one are
    // allowed.
    editor->EBoxSize->SetText(QStringLiteral("big"));
    EXPECT_EQ(series->BoxSize(), 0.5) << "not a number: the box size stays";
    editor->EReversal->SetText(QStringLiteral("4"));
    EXPECT_EQ(series->ReversalAmount(), 4.0);
}

}  // namespace volumepointfigureeditortest
