// The editors of the water-fall, iso-surface, colour grid, tower, vector and bubble cloud
// series, embedded as on the series page, each with the "Grid 3D" page beside it.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/BubbleCloudEditor.h"
#include "chart/editors/series/ColorGridEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/series/IsoSurfaceEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/editors/series/TowerEditor.h"
#include "chart/editors/series/VectorEditor.h"
#include "chart/editors/series/WaterFallEditor.h"
#include "chart/engine/SeriesSource.h"
#include "chart/series/BubbleCloud.h"
#include "chart/series/ColorGrid.h"
#include "chart/series/IsoSurface.h"
#include "chart/series/Tower.h"
#include "chart/series/Vector3D.h"
#include "chart/series/WaterFall.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QFile>
#include <QImage>

namespace grid3dfamilyeditorstest {
using namespace duz;

// Embeds each editor in a series page host and checks both directions of the binding: values set
// on the series beforehand must show in the controls, and changes made through the controls must
// reach the series. Tests follow one order, since an editor reads its series when embedded:
// prepare the series, embed, then operate the controls. Message and file dialogs are answered from
// the fixture's prepared answers, so these have to be in place before the click or text that opens
// a dialog. The two helpers return nullptr when a page or pen editor is absent, which lets a test
// assert on them before using the result.
class Grid3DFamilyEditors : public editortest::SeriesEditorsFixture {
protected:
    // The palette editor on the "Grid 3D" page beside the series' editor.
    TGrid3DSeriesEditor* PalettePage() const
    {
        // The page is looked up on each call, so a test can ask again after the host's pages
        // changed instead of holding a stale pointer.
        TTabSheet* page = host_.Page(QStringLiteral("Grid 3D"));
        // The count is tested before Controls(0) is read, and the cast yields nullptr if the first
        // control is of another type.
        return page && page->ControlCount() > 0 ? dynamic_cast<TGrid3DSeriesEditor*>(page->Controls(0)) : nullptr;
    }
    // The pen editor a tab received on its first visit, or nullptr.
    static TPenDialog* PenOn(TTabSheet* Tab)
    {
        // Looks at direct children only and takes the first match, so other controls on the tab,
        // such as a panel, are passed over.
        for (int i = 0; i < Tab->ControlCount(); ++i)
            if (auto* pen = dynamic_cast<TPenDialog*>(Tab->Controls(i)))
                return pen;
        return nullptr;
    }
};

TEST_F(Grid3DFamilyEditors, WaterFallLinesTabEditsTheWaterLines)
{
    auto* series = AddSeries<TWaterFallSeries>();
    auto* editor = host_.Embed<TWaterFallEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    EXPECT_EQ(PalettePage()->Grid3D, series);
    // Must be checked before the tab is selected, because selecting it is what creates the pen
    // editor.
    EXPECT_EQ(editor->TabLines->ControlCount(), 0) << "filled on the first visit only";
    editor->PageControl1->SelectPageByUser(editor->TabLines);
    TPenDialog* pen = PenOn(editor->TabLines);
    ASSERT_NE(pen, nullptr);
    // Compares pointers: the dialog has to edit the series' own pen, not an equal copy.
    EXPECT_EQ(pen->ThePen, series->WaterLines());
    // The surface's own tabs still get theirs.
    editor->PageControl1->SelectPageByUser(editor->TabBorder);
    ASSERT_NE(PenOn(editor->TabBorder), nullptr);
    EXPECT_EQ(PenOn(editor->TabBorder)->ThePen, series->Pen());
}

TEST_F(Grid3DFamilyEditors, IsoSurfaceYPositionConvertsStrictly)
{
    // Bad texts below raise messages, and this is the answer they get.
    answers_.defaultMessageAnswer = mrOk;
    auto* series = AddSeries<TIsoSurfaceSeries>();
    // Set before embedding, so the text 2.5 can only come from the form reading the series.
    series->SetYPosition(2.5);
    auto* editor = host_.Embed<TIsoSurfaceEditor>(series);
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->CBSmooth->Visible());
    EXPECT_EQ(editor->EYPosition->Text(), QStringLiteral("2.5"));
    EXPECT_FALSE(editor->EYPosition->Enabled()) << "only with Use Y";
    editor->CBUseY->SetChecked(true);
    EXPECT_TRUE(series->UseYPosition());
    EXPECT_TRUE(editor->EYPosition->Enabled());

    editor->EYPosition->SetText(QStringLiteral("-4"));
    EXPECT_EQ(series->YPosition(), -4.0);
    // The valid text must raise nothing, which also makes the count of 2 after the loop belong to
    // the two bad texts alone.
    EXPECT_TRUE(answers_.messages().empty());
    // A lone minus sign is the start of a valid number such as -4, yet it counts as bad text just
    // like "abc" and is not read as zero.
    for (const char* bad : {"abc", "-"}) {
        editor->EYPosition->SetText(QString::fromLatin1(bad));
        EXPECT_EQ(series->YPosition(), -4.0) << bad << ": the position stays";
    }
    EXPECT_EQ(answers_.messages().size(), 2u) << "each bad text is reported";

    editor->PageControl1->SelectPageByUser(editor->TabBands);
    ASSERT_NE(PenOn(editor->TabBands), nullptr);
    EXPECT_EQ(PenOn(editor->TabBands)->ThePen, series->BandPen());
}

TEST_F(Grid3DFamilyEditors, ColorGridOptionsAndPlane)
{
    auto* series = AddSeries<TColorGridSeries>();
    // Plane and grid step are given before the form exists. The plane list runs in the order cpX,
    // cpY, so cpX shows as index 0 and choosing index 1 below gives cpY.
    series->SetDrawPlane3D(cpX);
    series->SetXGridEvery(3);
    auto* editor = host_.Embed<TColorGridEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    EXPECT_EQ(editor->CBPlane->ItemIndex(), 0);
    EXPECT_EQ(editor->UDX->Position(), 3);
    editor->CBPlane->SelectByUser(1);
    EXPECT_EQ(series->DrawPlane3D(), cpY);
    // The Z step is changed by typing and the X step by its up-down, so both ways into the series
    // are exercised.
    editor->Edit1->SetText(QStringLiteral("4"));
    EXPECT_EQ(series->ZGridEvery(), 4);
    editor->UDX->SetPosition(2);
    EXPECT_EQ(series->XGridEvery(), 2);
    editor->UDTransp->SetPosition(35);
    EXPECT_EQ(series->Transparency(), 35);
    // The draw position takes negative values, so its edit must accept a leading minus.
    editor->Edit4->SetText(QStringLiteral("-250"));
    EXPECT_EQ(series->DrawPosition(), -250);
    editor->CBCentered->SetChecked(true);
    EXPECT_TRUE(series->CenteredPoints());
    editor->CBSmooth->SetChecked(true);
    EXPECT_TRUE(series->SmoothBitmap());

    // The grid tab keeps its "Every" panel and gets the grid pen below it.
    editor->PageControl1->SelectPageByUser(editor->TabGrid);
    EXPECT_EQ(editor->TabGrid->ControlCount(), 2);
    ASSERT_NE(PenOn(editor->TabGrid), nullptr);
    EXPECT_EQ(PenOn(editor->TabGrid)->ThePen, series->Pen());
    editor->PageControl1->SelectPageByUser(editor->TabFrame);
    ASSERT_NE(PenOn(editor->TabFrame), nullptr);
    EXPECT_EQ(PenOn(editor->TabFrame)->ThePen, series->Frame());

    // Shown again after the series changed, the controls follow it.
    series->SetZGridEvery(7);
    editor->FormShow();
    EXPECT_EQ(editor->UDZ->Position(), 7);
}

TEST_F(Grid3DFamilyEditors, ColorGridLoadsAPictureAsItsCells)
{
    answers_.defaultMessageAnswer = mrOk;
    auto* series = AddSeries<TColorGridSeries>();
    auto* editor = host_.Embed<TColorGridEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    // The baseline for the check after loading: without colours of its own the series gives the
    // button nothing to remove.
    EXPECT_FALSE(PalettePage()->BRemove->Enabled());

    // 3 by 2 pixels become 6 cells, one for each pixel. The single blue pixel keeps the picture
    // from being one flat colour.
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.setPixel(1, 1, qRgb(0, 0, 255));
    const QString file = home_.file(QStringLiteral("cells.bmp"));
    ASSERT_TRUE(picture.save(file, "BMP"));
    // Assigned rather than appended, so exactly one answer is waiting for the next file dialog:
    // accepted, with this file.
    answers_.fileAnswers = {{true, file}};
    editor->Button2->Click();
    EXPECT_EQ(series->Count(), 6);
    EXPECT_TRUE(HasColors(series));
    // The button sits on the other page, so loading in this editor has to update the palette
    // editor too.
    EXPECT_TRUE(PalettePage()->BRemove->Enabled());

    // A file that is no picture is reported, and the grid stays.
    const QString bad = home_.file(QStringLiteral("bad.bmp"));
    QFile out(bad);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a picture");
    // Closed before the click so that the bytes are on disk when the editor opens the file.
    out.close();
    answers_.fileAnswers = {{true, bad}};
    editor->Button2->Click();
    // Exactly one message: the good picture loaded earlier must not have raised one.
    EXPECT_EQ(answers_.messages().size(), 1u);
    EXPECT_EQ(series->Count(), 6);
    // Cancelled: nothing happens.
    answers_.fileAnswers = {{false, QString()}};
    editor->Button2->Click();
    EXPECT_EQ(series->Count(), 6);
}

TEST_F(Grid3DFamilyEditors, TowerOptions)
{
    auto* series = AddSeries<TTowerSeries>();
    series->SetOrigin(1.5);
    series->SetTowerStyle(tsCylinder);
    auto* editor = host_.Embed<TTowerSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    // The list index equals the enum's numeric value, so the order of the style list and of the
    // enum must stay in step.
    EXPECT_EQ(editor->CBStyle->ItemIndex(), int(tsCylinder));
    EXPECT_EQ(editor->EOrigin->Text(), QStringLiteral("1.5"));

    editor->CBStyle->SelectByUser(int(tsSlantCube));
    EXPECT_EQ(series->TowerStyle(), tsSlantCube);
    editor->EOrigin->SetText(QStringLiteral("3"));
    EXPECT_EQ(series->Origin(), 3.0);
    // Unlike the iso-surface position, a bad origin raises no message; the last good value, 3, is
    // kept.
    editor->EOrigin->SetText(QStringLiteral("three"));
    EXPECT_EQ(series->Origin(), 3.0) << "not a number: the origin stays, silently";
    EXPECT_TRUE(answers_.messages().empty());
    editor->CBOrigin->SetChecked(true);
    EXPECT_TRUE(series->UseOrigin());
    editor->CBDark3D->SetChecked(false);
    EXPECT_FALSE(series->Dark3D());
    editor->UDDepth->SetPosition(45);
    EXPECT_EQ(series->PercentDepth(), 45);
    editor->Edit2->SetText(QStringLiteral("60"));
    EXPECT_EQ(series->PercentWidth(), 60);
    // The third entry of the list, index 2, stands for tsStacked100.
    editor->CBStacked->SelectByUser(2);
    EXPECT_EQ(series->Stacked(), tsStacked100);
    // The box switches between two values: checked stores tnIgnore, unchecked stores tnDontPaint.
    editor->CBIgnoreNulls->SetChecked(true);
    EXPECT_EQ(series->TreatNulls(), tnIgnore);
    editor->CBIgnoreNulls->SetChecked(false);
    EXPECT_EQ(series->TreatNulls(), tnDontPaint);
    editor->TBTransp->SetPosition(20);
    EXPECT_EQ(series->Transparency(), 20);
    // The label beside the bar has to follow each move, not only the first display.
    EXPECT_EQ(editor->LTransp->Caption(), QStringLiteral("20"));

    series->SetTreatNulls(tnIgnore);
    editor->FormShow();
    EXPECT_TRUE(editor->CBIgnoreNulls->Checked());
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    EXPECT_EQ(editor->TabPattern->ControlCount(), 1);
}

TEST_F(Grid3DFamilyEditors, VectorArrowsAndDefaultColours)
{
    auto* series = AddSeries<TVector3DSeries>();
    // One arrow starts with the default colour 0x20000000 and the other with a plain colour, so
    // both states of the check boxes are seen on opening.
    series->StartArrow()->SetColor(0x20000000);
    series->EndArrow()->SetColor(0x0000FF);
    auto* editor = host_.Embed<TVectorSeriesEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    EXPECT_EQ(editor->BStart->GetPen(), series->StartArrow());
    EXPECT_EQ(editor->BEnd->GetPen(), series->EndArrow());
    EXPECT_TRUE(editor->CBStart->Checked());
    EXPECT_FALSE(editor->CBEnd->Checked());

    // The width is remembered rather than written as a number, so the test holds whatever width a
    // new series starts with.
    const int width = series->ArrowWidth();
    editor->UDHeight->SetPosition(9);
    EXPECT_EQ(series->ArrowHeight(), 9);
    EXPECT_EQ(series->ArrowWidth(), width) << "the height alone changes";
    editor->Edit1->SetText(QStringLiteral("12"));
    EXPECT_EQ(series->ArrowWidth(), 12);

    editor->CBEnd->SetChecked(true);
    // Checking the box stores the default colour over the arrow's former 0x0000FF.
    EXPECT_EQ(series->EndArrow()->Color(), 0x20000000);
    editor->CBStart->SetChecked(false);
    // Unchecking stores 0x000000; it does not bring back an earlier colour.
    EXPECT_EQ(series->StartArrow()->Color(), 0x000000);
}

TEST_F(Grid3DFamilyEditors, BubbleCloudTrackBars)
{
    auto* series = AddSeries<TBubbleCloudSeries>();
    series->SetSizeRatio(0.8);
    auto* editor = host_.Embed<TBubbleCloudEditor>(series);
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(PalettePage(), nullptr);
    // The bar counts hundredths of the ratio: 0.8 shows as 80, and position 150 gives 1.5. The
    // label shows the ratio itself, not the bar's position.
    EXPECT_EQ(editor->TBRatio->Position(), 80);
    EXPECT_EQ(editor->LRatio->Caption(), QStringLiteral("0.8"));

    editor->TBRatio->SetPosition(150);
    EXPECT_DOUBLE_EQ(series->SizeRatio(), 1.5);
    EXPECT_EQ(editor->LRatio->Caption(), QStringLiteral("1.5"));
    editor->TBRotation->SetPosition(90);
    EXPECT_EQ(series->Rotation(), 90);
    EXPECT_EQ(editor->LRotation->Caption(), QStringLiteral("90"));
    editor->TBSeparation->SetPosition(12);
    EXPECT_EQ(series->Separation(), 12);
    editor->CBUnits->SelectByUser(1);
    EXPECT_EQ(series->SeparationUnits(), muPixels);
    editor->TBTransp->SetPosition(40);
    EXPECT_EQ(series->Transparency(), 40);

    // Shown again, the palette page is re-bound, not added twice.
    const int pages = host_.Pages->PageCount();
    series->SetRotation(200);
    editor->FormShow();
    EXPECT_EQ(editor->TBRotation->Position(), 200);
    EXPECT_EQ(host_.Pages->PageCount(), pages);
}

}  // namespace grid3dfamilyeditorstest
