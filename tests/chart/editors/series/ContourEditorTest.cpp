// The contour series editor, embedded as on the series page: levels one by one, marks,
// the plane's position and the pens.
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/ContourEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/series/Contour.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Shape.h"
#include "platform/ui/StdControls.h"

#include <vector>

namespace contoureditortest {
using namespace duz;

// Each test starts from a fresh contour series with its number of levels fixed, and embeds the
// editor itself. That leaves room to change the series first and see what the editor loads from
// it, then to work the controls and read the series back, or to change the series behind the
// editor and call SetLevel.
class ContourEditor : public editortest::SeriesEditorsFixture {
protected:
    void SetUp() override
    {
        SeriesEditorsFixture::SetUp();
        contour_ = AddSeries<TContourSeries>(8);
        // Six levels give the indexes 0 to 5, which the tests below count on.
        contour_->SetNumLevels(6);
    }
    // The check for null only records a failure, because GoogleTest's fatal assertions need a
    // function that returns void. Callers therefore assert again before they use the pointer.
    TContourSeriesEditor* Embed()
    {
        auto* editor = host_.Embed<TContourSeriesEditor>(contour_);
        EXPECT_NE(editor, nullptr);
        return editor;
    }
    TContourSeries* contour_ = nullptr;
};

TEST_F(ContourEditor, OpenedAloneItIsCentredOnTheScreen)
{
    TContourSeriesEditor editor(nullptr);
    EXPECT_EQ(editor.Position(), poScreenCenter);
}

TEST_F(ContourEditor, AutomaticLevelsEnableTheNumberAndColorEach)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(host_.Page(QStringLiteral("Grid 3D")), nullptr);
    EXPECT_EQ(editor->TabPointer->ControlCount(), 1);
    EXPECT_TRUE(editor->CBAutoLevels->Checked());
    EXPECT_TRUE(editor->SENum->Enabled());
    EXPECT_TRUE(editor->CBColorEach->Enabled());
    EXPECT_EQ(editor->UDNum->Position(), 6);
    // UDNum holds a count and UDLevel an index from zero, so six levels read as 6 in the one and
    // as a maximum of 5 in the other.
    EXPECT_EQ(editor->UDLevel->Max(), 5);

    // One click takes the number from 6 to 7. The level list must have grown by the next line,
    // with no drawing in between, and the highest index moves from 5 to 6.
    editor->SBAdd->Click();
    EXPECT_EQ(contour_->NumLevels(), 7);
    EXPECT_EQ(contour_->Levels()->Count(), 7) << "recreated at once";
    EXPECT_EQ(editor->UDLevel->Max(), 6);

    // Read before the automatic levels end, so that the exact comparison below shows the value was
    // kept and not worked out anew.
    const double second = contour_->Levels()->Get(1)->UpToValue();
    editor->CBAutoLevels->SetChecked(false);
    EXPECT_FALSE(contour_->AutomaticLevels());
    EXPECT_FALSE(editor->SENum->Enabled());
    EXPECT_FALSE(editor->CBColorEach->Enabled());
    EXPECT_EQ(contour_->Levels()->Get(1)->UpToValue(), second) << "the levels keep their values";
}

TEST_F(ContourEditor, LevelControlsFollowTheIndex)
{
    contour_->SetAutomaticLevels(false);
    // Uses the levels that are there and adds only those lacking, so it works with an empty list
    // as well as a full one. The values become 0, 1.25, 2.5, 3.75, 5 and 6.25.
    for (int i = 0; i < 6; ++i) {
        TContourLevel* level = contour_->Levels()->Count() > i ? contour_->Levels()->Get(i)
                                                                : contour_->Levels()->AddLevel(clDefault, i);
        level->SetUpToValue(i * 1.25);
        level->SetText(QStringLiteral("L%1").arg(i));
    }
    // Level 2 gets a colour of its own but keeps the default pen, while level 3 gets a pen of its
    // own through the width. The checks below tell the two cases apart by these indexes.
    contour_->Levels()->Get(2)->SetColor(0x00FF00);
    contour_->Levels()->Get(3)->Pen()->SetWidth(3);
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);

    editor->UDLevel->SetPosition(2);
    // Index 2 gives 2 * 1.25 = 2.5, written without trailing zeros.
    EXPECT_EQ(editor->EValue->Text(), QStringLiteral("2.5"));
    EXPECT_EQ(editor->EText->Text(), QStringLiteral("L2"));
    EXPECT_EQ(editor->SHColor->BrushColor(), 0x00FF00);
    EXPECT_TRUE(editor->cbDefaultPen->Checked());
    EXPECT_FALSE(editor->BLevelPen->Enabled());
    EXPECT_EQ(editor->SBLevel->Position(), 2);

    // A level in the automatic colour shows the chart's colour of its index.
    editor->UDLevel->SetPosition(1);
    // The mask keeps the three colour bytes, so that bits above them do not count in the
    // comparison.
    EXPECT_EQ(editor->SHColor->BrushColor(), chart_.GetDefaultColor(1) & 0xFFFFFF);
    // The other direction: above, the up-down moved the scroll bar; here the scroll bar must move
    // the up-down.
    editor->SBLevel->SetPosition(3);
    EXPECT_EQ(editor->UDLevel->Position(), 3);
    EXPECT_FALSE(editor->cbDefaultPen->Checked());
    EXPECT_EQ(editor->BLevelPen->GetPen(), contour_->Levels()->Get(3)->Pen());

    // The levels went down to 3 behind the editor: index 3 shows nothing.
    while (contour_->Levels()->Count() > 3)
        contour_->Levels()->Delete(contour_->Levels()->Count() - 1);
    // The levels were deleted straight from the list, so the editor has to be told to load its
    // index again. It still stands at 3, while only 0 to 2 are left.
    editor->SetLevel();
    for (TControl* c : std::initializer_list<TControl*>{editor->ELevel, editor->EValue, editor->EText,
                                                       editor->SHColor, editor->SBLevel, editor->BLevelPen,
                                                       editor->cbDefaultPen})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_EQ(editor->BLevelPen->GetPen(), nullptr);
    // Empty is no control of a level's: it stays enabled and, without a level, changes nothing.
    EXPECT_TRUE(editor->CBEmpty->Enabled());
    // Set to the opposite of its state, so that the change is a real one whatever the box showed.
    // On a level, ticking it would store clNone, which none of the three remaining levels may have
    // afterwards.
    editor->CBEmpty->SetChecked(!editor->CBEmpty->Checked());
    for (int i = 0; i < contour_->Levels()->Count(); ++i)
        EXPECT_NE(contour_->Levels()->Get(i)->Color(), clNone) << i;
}

TEST_F(ContourEditor, AnIndexPastTheLevelsShowsNoLevel)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    const std::vector<TControl*> levelControls{editor->ELevel,  editor->UDLevel, editor->EValue,    editor->EText,
                                               editor->SHColor, editor->SBLevel, editor->BLevelPen, editor->cbDefaultPen};
    editor->UDLevel->SetPosition(5);

    // Fewer levels: the edit keeps showing index 5, which no level has any more.
    editor->UDNum->SetPosition(3);
    ASSERT_EQ(contour_->Levels()->Count(), 3);
    EXPECT_EQ(editor->ELevel->Text(), QStringLiteral("5"));
    // The up-down's maximum drops to 2 but the edit's text is left alone. The two disagree until
    // there are enough levels again.
    EXPECT_EQ(editor->UDLevel->Max(), 2);
    for (TControl* c : levelControls)
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_EQ(editor->BLevelPen->GetPen(), nullptr);

    // More levels again: index 5 is a level once more.
    editor->UDNum->SetPosition(8);
    // Eight levels end at index 7, so the 5 still standing in the edit is valid without being
    // typed again.
    EXPECT_EQ(editor->ELevel->Text(), QStringLiteral("5"));
    // The pen button is left out because it depends on the level's pen too: with the default pen
    // it stays disabled even when the level exists.
    for (TControl* c : levelControls)
        if (c != editor->BLevelPen)
            EXPECT_TRUE(c->Enabled()) << c->Name().toStdString();
    // The levels were made anew for the new number, so the expected text is taken from the level
    // itself, with at most three decimals.
    EXPECT_EQ(editor->EValue->Text(),
              FormatFloat(QStringLiteral("0.###"), contour_->Levels()->Get(5)->UpToValue()));
    EXPECT_EQ(editor->SBLevel->Position(), 5);

    // An index typed past the last level shows none either.
    editor->ELevel->SetText(QStringLiteral("9"));
    EXPECT_FALSE(editor->EValue->Enabled());
    EXPECT_FALSE(editor->SHColor->Enabled());
}

TEST_F(ContourEditor, SegmentsAreCountedBeforeTheChartDraws)
{
    // Nothing may have traced the segments yet, or the check after embedding would prove nothing.
    ASSERT_TRUE(contour_->SegmentsDirty());
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(contour_->SegmentsDirty()) << "traced on opening";
    int total = 0;
    for (int i = 0; i < contour_->Levels()->Count(); ++i) {
        editor->UDLevel->SetPosition(i);
        const int count = contour_->Levels()->Get(i)->SegmentCount();
        EXPECT_EQ(editor->LSegmentCount->Caption(), QString::number(count)) << i;
        total += count;
    }
    // With no segments at all, every caption above would match as "0"; the sum rules that out.
    EXPECT_GT(total, 0);
    // A changed level is traced again when it is shown.
    editor->UDLevel->SetPosition(2);
    // One above the largest value, so no contour line can cross the data at this level. Changing
    // it marks the segments as out of date, and SetLevel below has them counted again.
    contour_->Levels()->Get(2)->SetUpToValue(contour_->MandatoryValueList()->MaxValue() + 1);
    EXPECT_TRUE(contour_->SegmentsDirty());
    editor->SetLevel();
    EXPECT_EQ(editor->LSegmentCount->Caption(), QStringLiteral("0")) << "above every value";
}

TEST_F(ContourEditor, UpToValueIsStrictAndEndsAutomaticLevels)
{
    // Answers the message boxes that the bad texts below bring up, so that the test does not wait
    // for a person.
    answers_.defaultMessageAnswer = mrOk;
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    ASSERT_GT(contour_->Levels()->Count(), 1);
    editor->UDLevel->SetPosition(1);
    // Typing a value does two things at once: it writes the level and ends the automatic levels,
    // with all the controls that belong to them.
    editor->EValue->SetText(QStringLiteral("0.75"));
    EXPECT_EQ(contour_->Levels()->Get(1)->UpToValue(), 0.75);
    EXPECT_FALSE(contour_->AutomaticLevels());
    EXPECT_FALSE(editor->CBAutoLevels->Checked());
    EXPECT_FALSE(editor->SENum->Enabled()) << "the number belongs to automatic levels";
    EXPECT_FALSE(editor->UDNum->Enabled());
    EXPECT_FALSE(editor->CBColorEach->Enabled());
    EXPECT_EQ(editor->EValue->Text(), QStringLiteral("0.75"));
    for (const char* bad : {"x", "-"}) {
        editor->EValue->SetText(QString::fromLatin1(bad));
        EXPECT_EQ(contour_->Levels()->Get(1)->UpToValue(), 0.75) << bad;
    }
    // One message for each of the two bad texts, and none for the valid 0.75 before them.
    EXPECT_EQ(answers_.messages().size(), 2u);
    editor->EText->SetText(QStringLiteral("low"));
    EXPECT_EQ(contour_->Levels()->Get(1)->Text(), QStringLiteral("low"));
}

TEST_F(ContourEditor, LevelColourEmptyAndPen)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    editor->UDLevel->SetPosition(0);
    TContourLevel* level = contour_->Levels()->Get(0);

    // The answer is queued before the handler runs, which takes it as the colour picked in the
    // dialog.
    answers_.colorAnswers.push_back({true, 0x1234AB});
    editor->SHColorMouseUp();
    EXPECT_EQ(level->Color(), 0x1234AB);
    EXPECT_EQ(editor->SHColor->BrushColor(), 0x1234AB);
    EXPECT_FALSE(editor->CBAutoLevels->Checked()) << "a colour of one's own ends the automatic levels";
    EXPECT_FALSE(editor->SENum->Enabled());
    EXPECT_FALSE(editor->CBColorEach->Enabled());

    // Empty is stored as the colour clNone and shown as a clear brush. Unticking it goes back to
    // clDefault, not to the 0x1234AB picked before.
    editor->CBEmpty->SetChecked(true);
    EXPECT_EQ(level->Color(), clNone);
    EXPECT_TRUE(editor->SHColor->BrushClear());
    editor->CBEmpty->SetChecked(false);
    EXPECT_EQ(level->Color(), clDefault);
    EXPECT_FALSE(editor->SHColor->BrushClear());

    editor->cbDefaultPen->SetChecked(false);
    EXPECT_TRUE(editor->BLevelPen->Enabled());
    EXPECT_FALSE(level->DefaultPen());
    EXPECT_EQ(editor->BLevelPen->GetPen(), level->Pen());
    editor->cbDefaultPen->SetChecked(true);
    EXPECT_TRUE(level->DefaultPen());
    EXPECT_FALSE(editor->BLevelPen->Enabled());
    // The button holds a pen only while the level has one of its own, so going back to the default
    // pen must take it away again.
    EXPECT_EQ(editor->BLevelPen->GetPen(), nullptr);
}

TEST_F(ContourEditor, OptionsAndMarks)
{
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    // Interpolation is a part of smoothing, so its box waits until smoothing is on.
    EXPECT_FALSE(editor->CBInterpolate->Enabled());
    editor->CBSmooth->SetChecked(true);
    EXPECT_TRUE(contour_->Smoothing()->Active());
    EXPECT_TRUE(editor->CBInterpolate->Enabled());
    editor->CBInterpolate->SetChecked(true);
    EXPECT_TRUE(contour_->Smoothing()->Interpolate());
    editor->CBFill->SetChecked(true);
    EXPECT_TRUE(contour_->Filled());
    editor->TBTransp->SetPosition(15);
    EXPECT_EQ(contour_->Transparency(), 15);

    editor->CBMarks->SetChecked(true);
    EXPECT_TRUE(contour_->ContourMarks()->Visible());
    editor->CBMarksColor->SetChecked(true);
    EXPECT_TRUE(contour_->ContourMarks()->ColorLevel());
    // When the marks take the colours of their levels, a single colour for them has no use.
    EXPECT_FALSE(editor->BMarksColor->Enabled());
    editor->CBMarksSegments->SetChecked(!contour_->ContourMarks()->AtSegments());
    EXPECT_EQ(contour_->ContourMarks()->AtSegments(), editor->CBMarksSegments->Checked());
    editor->UDDensity->SetPosition(12);
    EXPECT_EQ(contour_->ContourMarks()->Density(), 12);
    // A negative margin is valid and must reach the marks with its sign.
    editor->Edit2->SetText(QStringLiteral("-40"));
    EXPECT_EQ(contour_->ContourMarks()->Margin(), -40);
    editor->CBOverlap->SetChecked(true);
    EXPECT_TRUE(contour_->ContourMarks()->AntiOverlap());

    editor->CBColorEach->SetChecked(true);
    EXPECT_TRUE(contour_->ColorEachPoint());
}

TEST_F(ContourEditor, VerticalPositionAndBottom)
{
    const double bottom = contour_->MinYValue();
    // Puts the plane at the bottom before the editor opens, so that the ticked and disabled box
    // comes from loading and not from a click.
    contour_->SetYPosition(bottom);
    auto* editor = Embed();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->CBBottom->Checked());
    EXPECT_FALSE(editor->CBBottom->Enabled()) << "already at the bottom";

    editor->SEYPos->SetText(QStringLiteral("100.5"));
    EXPECT_EQ(contour_->YPosition(), 100.5);
    EXPECT_FALSE(editor->CBBottom->Checked());
    EXPECT_TRUE(editor->CBBottom->Enabled());
    editor->SEYPos->SetText(QStringLiteral("up"));
    EXPECT_EQ(contour_->YPosition(), 100.5) << "not a number: kept silently";
    // Unlike the edit of a level's value, which answers bad text with a message, this one raises
    // none.
    EXPECT_TRUE(answers_.messages().empty());
    // Moves the plane off the bottom with a text that can be told from the bottom's value, so that
    // the check after the tick shows the edit was not rewritten.
    editor->SEYPos->SetText(QStringLiteral("123.25"));
    editor->CBBottom->SetChecked(true);
    EXPECT_EQ(contour_->YPosition(), bottom);
    EXPECT_FALSE(editor->CBBottom->Enabled());
    EXPECT_EQ(editor->SEYPos->Text(), QStringLiteral("123.25")) << "the plane moves, the edit keeps its text";

    editor->CBYPosLevel->SetChecked(true);
    EXPECT_TRUE(contour_->YPositionLevel());
    // With the plane placed by level, a typed position has no use.
    EXPECT_FALSE(editor->SEYPos->Enabled());

    editor->PageControl1->SelectPageByUser(editor->TabCellsPen);
    auto* cells = dynamic_cast<TPenDialog*>(editor->TabCellsPen->Controls(0));
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->ThePen, contour_->CellPen());
    editor->PageControl1->SelectPageByUser(editor->TabFrame);
    ASSERT_EQ(editor->TabFrame->ControlCount(), 1);
}

}  // namespace contoureditortest
