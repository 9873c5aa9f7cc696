// The shape series editor, embedded as on the series page.
#include "chart/editors/series/ChartShapeEditor.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/diagrams/DuzShapeSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace chartshapeeditortest {
using namespace duz;

using ChartShapeEditor = editortest::SeriesEditorsFixture;

// Types into and clicks through the shape series editor, then reads corners, style, text and
// alignment back from the shape. Corner edits are strict: a number is written, an empty text is
// ignored, and other text raises a conversion error with the shape unchanged. The text memo writes
// its lines to the shape and takes on the shape's font, with a readable colour. A modal editor for
// the same lines hands its text over only when it is closed with OK.
TEST_F(ChartShapeEditor, CornersAreStrictAndAnEmptyEditChangesNothing)
{
    // Any message box would be answered at once instead of waiting for a user. The test also
    // checks that none was shown.
    answers_.defaultMessageAnswer = mrOk;
    auto* shape = new TChartShape(&chart_);
    shape->SetParentChart(&chart_);
    // Cleared first so that the shape has exactly one point, the state in which it lacks its
    // second corner.
    shape->Clear();
    shape->AddXY(1, 2);
    auto* editor = host_.Embed<TChartShapeEditor>(shape);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->SEX0->Text().isEmpty()) << "one point: no corners shown";
    editor->SEX1->SetText(QStringLiteral("7.5"));
    EXPECT_EQ(shape->Count(), 2) << "the missing point is added";
    EXPECT_EQ(shape->X1(), 7.5);
    editor->SEY1->SetText(QStringLiteral("3"));
    EXPECT_EQ(shape->Y1(), 3.0);
    // An emptied edit is skipped silently, so 3 stays and no message appears.
    editor->SEY1->SetText(QString());
    EXPECT_EQ(shape->Y1(), 3.0);
    EXPECT_TRUE(answers_.messages().empty());
    // The exception leaves through SetText to the caller, and the corner must still be 3
    // afterwards.
    EXPECT_THROW(editor->SEY1->SetText(QStringLiteral("top")), EConvertError) << "the toolkit's conversion error";
    EXPECT_EQ(shape->Y1(), 3.0);
    EXPECT_TRUE(answers_.messages().empty()) << "the editor shows no message of its own";

    // Showing the form after the failed edit still loads the corner the shape holds.
    editor->FormShow();
    EXPECT_EQ(editor->SEX1->Text(), QStringLiteral("7.5"));
}

TEST_F(ChartShapeEditor, RoundRectangleOnlyForRectanglesOnA2DChart)
{
    auto* shape = AddSeries<TChartShape>();
    chart_.SetView3D(false);
    auto* editor = host_.Embed<TChartShapeEditor>(shape);
    ASSERT_NE(editor, nullptr);
    struct Case {
        int style;
        bool view3D, enabled;
    };
    // Only style 0 on a flat chart allows rounding. The view is set before the style is selected,
    // so the box is judged with both in place. Going from 1 back to 0 in the last case makes that
    // selection a real change, which leaves the 3D view as the only reason for the disabled box.
    for (const Case& c : {Case{0, false, true}, Case{1, false, false}, Case{0, true, false}}) {
        chart_.SetView3D(c.view3D);
        editor->CBStyle->SelectByUser(c.style);
        EXPECT_EQ(int(shape->Style()), c.style);
        EXPECT_EQ(editor->CBRound->Enabled(), c.enabled) << c.style << " " << c.view3D;
    }
}

TEST_F(ChartShapeEditor, TextAlignmentUnitsAndTabs)
{
    auto* shape = AddSeries<TChartShape>();
    auto* editor = host_.Embed<TChartShapeEditor>(shape);
    ASSERT_NE(editor, nullptr);
    // The line feed separates two lines, and the shape receives them as two list entries.
    editor->MemoText->Lines()->SetText(QStringLiteral("one\ntwo"));
    EXPECT_EQ(shape->Text(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    editor->RGAlign->SetItemIndex(2);
    EXPECT_EQ(shape->Alignment(), duz::taRightJustify);
    editor->RGVertAlign->SetItemIndex(0);
    EXPECT_EQ(shape->VertAlign(), vaTop);
    editor->CBUnits->SelectByUser(2);
    EXPECT_EQ(shape->XYStyle(), xysAxisOrigin);
    editor->CBTrans->SetChecked(true);
    EXPECT_TRUE(shape->Transparent());
    editor->TBTransp->SetPosition(15);
    EXPECT_EQ(shape->Transparency(), 15);
    editor->PageControl1->SelectPageByUser(editor->TabFont);
    EXPECT_NE(editor->IFont, nullptr);
    editor->PageControl1->SelectPageByUser(editor->TabPattern);
    EXPECT_EQ(editor->TabPattern->ControlCount(), 1);
}

TEST_F(ChartShapeEditor, MemoShowsTheTextInTheShapesFontKeptReadable)
{
    struct Case {
        TColor fontColor;
        TColor memoColor;
        TColor shown;
    };
    const Case cases[] = {
        {clRed, clWindow, clRed},
        {clWhite, clWindow, clBlack},  // white on the memo's white
        {clNavy, clNavy, clWhite},     // the font's colour on a dark memo
    };
    for (const Case& c : cases) {
        // Each case has its own shape and editor, so no font or colour is left from the case
        // before.
        auto* shape = AddSeries<TChartShape>();
        shape->Font()->SetName(QStringLiteral("Courier New"));
        shape->Font()->SetSize(14);
        // The shape's font uses the style flags from duz, while the memo's font uses the global
        // ones of the same names, so the expected value below is written with the latter.
        shape->Font()->SetStyle(FontStyle(duz::fsBold) | FontStyle(duz::fsItalic));
        shape->Font()->SetColor(c.fontColor);
        auto* editor = host_.Embed<TChartShapeEditor>(shape);
        ASSERT_NE(editor, nullptr);
        // The memo's colour is changed after the embedding, so FormShow has to run again to choose
        // the font colour against it.
        editor->MemoText->SetColor(c.memoColor);
        editor->FormShow();
        const ::TFont& font = editor->MemoText->Font();
        EXPECT_EQ(font.Name, QStringLiteral("Courier New"));
        EXPECT_EQ(font.Size, 14);
        EXPECT_EQ(font.Style, ::fsBold | ::fsItalic);
        // Red on the window colour is kept. White there becomes black, and navy on navy becomes
        // white, because the text would vanish into its background.
        EXPECT_EQ(font.Color, c.shown) << std::hex << c.fontColor << " on " << c.memoColor;
    }
}

TEST_F(ChartShapeEditor, EditButtonOpensTheLinesAndOkGivesThemToTheShape)
{
    auto* shape = AddSeries<TChartShape>();
    auto* editor = host_.Embed<TChartShapeEditor>(shape);
    ASSERT_NE(editor, nullptr);
    editor->MemoText->Lines()->SetText(QStringLiteral("one"));
    // Cancel comes first: it must leave "one" in place, and the OK pass then expects to find that
    // same text when the dialog opens.
    for (const int result : {mrCancel, mrOk}) {
        QStringList shown;
        // Registered before the click, because the click opens the modal form and the callback
        // runs while it is open.
        DriveModal([&](TForm* form) {
            auto* lines = dynamic_cast<TStringsEditor*>(form);
            ASSERT_NE(lines, nullptr);
            // Read before the memo is overwritten, so it holds what the dialog was given and not
            // what is typed into it.
            shown = lines->Memo1->Lines()->ToStringList();
            lines->Memo1->Lines()->SetText(QStringLiteral("first\r\nsecond"));
            form->SetModalResult(result);
        });
        editor->Button1->Click();
        EXPECT_EQ(shown, QStringList{QStringLiteral("one")});
        // The text typed with a carriage return and line feed must arrive as two clean entries
        // after OK; after Cancel the shape keeps its single line.
        EXPECT_EQ(shape->Text(), result == mrOk ? (QStringList{QStringLiteral("first"), QStringLiteral("second")})
                                                : QStringList{QStringLiteral("one")})
            << result;
    }
}

}  // namespace chartshapeeditortest
