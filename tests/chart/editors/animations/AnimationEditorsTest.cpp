// The animation editors: filled from the animation, edits written back at once (text that
// is no number keeps the value), the series list with "(all)", and their pictures.
#include "chart/series/FastLineSeries.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/animations/AnimationEditors.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/animations/AnimationEditorLook.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Chart.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "support/Pictures.h"

#include <QApplication>
#include <QWidget>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace animationeditorstest {
using namespace duz;

using AnimationEditors = editortest::AnimationEditorLook;

// Drives the common editor both ways: first the form must show what the animation holds, then each
// accepted edit must be in the animation at once, with no step to apply it.
TEST_F(AnimationEditors, CommonFormEditsTimesSwitchesAndTiming)
{
    TTransformAnimation a;
    a.SetDuration(750);
    a.StartTime = 100;
    a.Loop = true;
    // An animation that names TTransformEditor is given the common TAnimationEditor instead, so
    // this test works on the shared fields alone. Any other editor class is used as named, and the
    // cast below then decides whether it fits.
    std::unique_ptr<::TForm> made(DuzCreateEditorForm(a.EditorClass() == QStringLiteral("TTransformEditor")
                                                          ? QStringLiteral("TAnimationEditor")
                                                          : a.EditorClass(),
                                                      nullptr, &a));
    auto* form = dynamic_cast<TAnimationEditor*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->EDuration->Text(), QStringLiteral("750"));
    EXPECT_EQ(form->EStartTime->Text(), QStringLiteral("100"));
    EXPECT_TRUE(form->CBLoop->Checked());
    int changes = 0;
    form->OnChanged = [&](TDuzAnimation*) { ++changes; };
    form->EDuration->SetText(QStringLiteral("1200"));
    EXPECT_EQ(a.Duration(), 1200);
    // Text that is no whole number keeps the value (and tells nobody of a change).
    for (const char* text : {"12x", "2.5", "1e3", "99999999999"}) {
        // The last text is all digits but lies beyond 2147483647, the largest 32-bit integer, so a
        // number that overflows is turned down like one with stray letters.
        form->EDuration->SetText(QString::fromLatin1(text));
        EXPECT_EQ(a.Duration(), 1200) << text;
        form->EStartTime->SetText(QString::fromLatin1(text));
        EXPECT_EQ(a.StartTime, 100) << text;
    }
    form->ETitle->SetText(QStringLiteral("Fly in"));
    EXPECT_EQ(a.Title, QStringLiteral("Fly in"));
    // The two changes are the duration set to 1200 and the title. The eight refused entries, four
    // texts in each of two boxes, add nothing. The count is checked before the switches below are
    // touched.
    EXPECT_EQ(changes, 2);
    form->CBTwoWay->SetChecked(true);
    EXPECT_TRUE(a.TwoWay);
    form->CBTiming->SelectByUser(4);
    EXPECT_EQ(a.Timing, atCubic);
    form->CBEasing->SelectByUser(2);
    EXPECT_EQ(a.TimingStyle, atInOut);
    Look(form, QStringLiteral("common"));
}

// Every caption with an accelerator moves the focus to its control, the one beside it.
TEST_F(AnimationEditors, AcceleratedCaptionsFocusTheirControls)
{
    // The four forms are made without an animation, so their constructors must cope with having
    // none to show.
    TAnimationEditor common;
    TSeriesAnimationEditor series;
    TExpandAnimationEdit expand;
    TTransformEditor transform;
    for (::TForm* form : std::initializer_list<::TForm*>{&common, &series, &expand, &transform}) {
        // Counted so that a form with no accelerated caption fails below instead of passing with
        // nothing checked.
        int labels = 0;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto* label = dynamic_cast<::TLabel*>(form->Components(i));
            if (!label || !label->Caption().contains(QLatin1Char('&')))
                continue;
            ++labels;
            ::TWinControl* control = label->FocusControl();
            ASSERT_NE(control, nullptr) << form->Name().toStdString() << " " << label->Name().toStdString();
            EXPECT_EQ(control->Parent(), label->Parent()) << label->Name().toStdString();
            // A caption sits about 4 lower than its control, and whole-number division by 10 puts
            // both in the same band. A label at 44 gives 40 / 10 = 4, which matches a control
            // whose top is 40 to 49.
            EXPECT_EQ(control->Top() / 10, (label->Top() - 4) / 10) << label->Name().toStdString() << ": on its row";
        }
        EXPECT_GT(labels, 0) << form->Name().toStdString();
    }
    // The checks above would accept another control on the same row, so one pair is also pinned by
    // name.
    EXPECT_EQ(dynamic_cast<::TLabel*>(common.FindComponent(QStringLiteral("LDuration")))->FocusControl(),
              common.EDuration);
}

// A grouping animation that plays its children one after the other.
class TSequenceForTest : public TDuzAnimation {
public:
    // This answer is all that sets the class apart from a plain TDuzAnimation, so the test shows
    // that the lock follows IsSequence and not the mere presence of a parent.
    bool IsSequence() const override { return true; }
};

TEST_F(AnimationEditors, StartTimeIsLockedOnlyInsideASequence)
{
    TDuzAnimation group;
    TSequenceForTest sequence;
    const struct {
        const char* name;
        TDuzAnimation* parent;
        bool enabled;
    } cases[] = {
        {"no parent", nullptr, true},
        {"a plain grouping parent", &group, true},
        {"a sequence", &sequence, false},
    };
    for (const auto& c : cases) {
        // Each case gets a new child and a new form, so the box's state can't carry over from the
        // case before. The form is declared after the child and is therefore destroyed first.
        TDuzAnimation child;
        child.SetParent(c.parent);
        std::unique_ptr<::TForm> made(DuzCreateEditorForm(QStringLiteral("TAnimationEditor"), nullptr, &child));
        auto* form = dynamic_cast<TAnimationEditor*>(made.get());
        ASSERT_TRUE(form) << c.name;
        EXPECT_EQ(form->EStartTime->Enabled(), c.enabled) << c.name;
        // The parents live on after this round while the child ends with it, so the child is taken
        // out of its parent before it is destroyed.
        child.SetParent(nullptr);
    }
}

TEST_F(AnimationEditors, SeriesFormListsTheChartsSeries)
{
    TChart chart;
    auto* s1 = new TLineSeries(&chart);
    s1->SetTitle(QStringLiteral("Zatížení"));
    s1->SetParentChart(&chart);
    auto* s2 = new TLineSeries(&chart);
    s2->SetTitle(QStringLiteral("Odolnost"));
    s2->SetParentChart(&chart);
    TSeriesAnimation a;
    a.SetChart(&chart);
    a.SetSeries(s2);
    std::unique_ptr<::TForm> made(DuzCreateEditorForm(a.EditorClass(), nullptr, &a));
    auto* form = dynamic_cast<TSeriesAnimationEditor*>(made.get());
    ASSERT_TRUE(form);
    // "(all)" takes row 0 and pushes each series down by one, so two series make three rows and
    // s2, the second, is at row 2.
    ASSERT_EQ(form->CBSeries->Items()->Count(), 3);
    EXPECT_EQ(form->CBSeries->Items()->Strings(0), QStringLiteral("(all)"));
    EXPECT_EQ(form->CBSeries->ItemIndex(), 2);
    EXPECT_FALSE(form->EStart->Enabled()) << "start at the minimum";
    // While the box for starting at the minimum is ticked the start value can't be typed. Clearing
    // it has to come before the edits of EStart below.
    form->CBStartMin->SetChecked(false);
    EXPECT_TRUE(form->EStart->Enabled());
    form->EStart->SetText(QStringLiteral("2.5"));
    EXPECT_EQ(a.StartValue, 2.5);
    form->Edit1->SetText(QStringLiteral("3"));
    EXPECT_EQ(a.DrawEvery, 3);
    for (const char* text : {"nan", "2,5x", "3.5"}) {
        form->EStart->SetText(QString::fromLatin1(text));
        // The comparison goes through string_view so that characters are compared, not the
        // addresses of two literals. "3.5" is a valid start value but no whole number, so it
        // changes StartValue and leaves DrawEvery at 3. It must stay last in the list, since the
        // other texts expect StartValue to be 2.5 still.
        EXPECT_EQ(a.StartValue, text == std::string_view("3.5") ? 3.5 : 2.5) << text;
        form->Edit1->SetText(QString::fromLatin1(text));
        EXPECT_EQ(a.DrawEvery, 3) << text << ": no whole number";
    }
    form->CBLoop->SelectByUser(2);
    EXPECT_EQ(a.LoopStyle, salCircular);
    // Row 0 stands for all series and is stored as a null series pointer.
    form->CBSeries->SelectByUser(0);
    EXPECT_EQ(a.Series(), nullptr) << "(all)";
    Look(form, QStringLiteral("series"));
}

TEST_F(AnimationEditors, SeriesFormShowsTheStartValueWhole)
{
    TSeriesAnimation a;
    // The value needs nine significant digits, so a format limited to six would show 1.23457e+06.
    // Its fraction, a quarter, is exact in binary, which lets the text be compared exactly.
    a.StartValue = 1234567.25;
    TSeriesAnimationEditor form(nullptr, &a);
    EXPECT_EQ(form.EStart->Text(), QStringLiteral("1234567.25"));
}

TEST_F(AnimationEditors, ExpandFormEditsTargetTriggerAndSize)
{
    TCustomExpandAnimation a;
    std::unique_ptr<::TForm> made(DuzCreateEditorForm(a.EditorClass(), nullptr, &a));
    auto* form = dynamic_cast<TExpandAnimationEdit*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->CBTarget->Text(), QStringLiteral("Series Pointer"));
    EXPECT_EQ(form->CBTrigger->Text(), QStringLiteral("Mouse Over"));
    form->CBTarget->SelectByUser(1);
    EXPECT_EQ(a.Target, cpLegend);
    form->CBTrigger->SelectByUser(0);
    EXPECT_EQ(a.Trigger, atMouseClick);
    // SizeBy reads 10 after this, not 1: a text below the lowest value is ignored rather than
    // raised to it.
    form->ESizeBy->SetText(QStringLiteral("0"));
    EXPECT_EQ(a.SizeBy, 10) << "at least 1";
    form->ESizeBy->SetText(QStringLiteral("15"));
    EXPECT_EQ(a.SizeBy, 15);
    Look(form, QStringLiteral("expand"));
}

TEST_F(AnimationEditors, TransformFormEditsOptionsAndTarget)
{
    TChart chart;
    auto* s1 = new TLineSeries(&chart);
    s1->SetParentChart(&chart);
    // The custom axis is added before the form is made, so that the axis list already holds it.
    chart.CustomAxes()->Add();
    TTransformAnimation a;
    a.SetChart(&chart);
    // The target list has no row for this part, which makes the form fall back to the entry
    // checked below.
    a.Target = cpChartRect;
    std::unique_ptr<::TForm> made(DuzCreateEditorForm(a.EditorClass(), nullptr, &a));
    auto* form = dynamic_cast<TTransformEditor*>(made.get());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->CBTarget->Text(), QStringLiteral("Axis Title")) << "a part not offered";
    // The zoom bar is shown only once a zoom style is chosen, so its visibility is checked before
    // and after the choice.
    EXPECT_FALSE(form->SBMaxZoom->Visible());
    form->CBZoom->SelectByUser(2);
    EXPECT_EQ(a.ZoomStyle, tzOut);
    EXPECT_TRUE(form->SBMaxZoom->Visible());
    form->SBMaxZoom->SetPosition(600);
    EXPECT_EQ(a.MaxZoom, 600);
    // The check box stands for two values of RotateMax: ticked writes 360, cleared writes 0.
    form->CBRotate->SetChecked(true);
    EXPECT_EQ(a.RotateMax, 360);
    form->CBRotate->SetChecked(false);
    EXPECT_EQ(a.RotateMax, 0);
    // The eight directions fill rows 0 to 7, so row 8 is the one for no movement.
    form->CBTranslate->SelectByUser(8);
    EXPECT_EQ(a.TranslateStyle, ttNone);
    // The target decides which of the two lists can be used. Series opens the series list and
    // closes the axes, and the axis target picked further down opens the axes.
    form->CBTarget->SelectByUser(1);
    EXPECT_EQ(a.Target, cpSeries);
    EXPECT_TRUE(form->CBSeries->Enabled());
    EXPECT_FALSE(form->CBAxes->Enabled());
    form->CBSeries->SelectByUser(1);
    EXPECT_EQ(a.Series(), s1);
    form->CBTarget->SelectByUser(7);
    EXPECT_TRUE(form->CBAxes->Enabled());
    // One row for "(all)" and six for the standard axes put the first custom axis at row 7, the
    // eighth row.
    ASSERT_EQ(form->CBAxes->Items()->Count(), 8) << "(all), six axes, one custom axis";
    EXPECT_EQ(form->CBAxes->Items()->Strings(7), QStringLiteral("Custom axis 0"));
    form->CBAxes->SelectByUser(2);
    EXPECT_EQ(a.Axis(), chart.RightAxis());
    Look(form, QStringLiteral("transform-options"));
    // A picture shows just the active page, so the target page is brought forward for a second
    // one.
    form->PageControl1->SetActivePage(form->TabTarget);
    Look(form, QStringLiteral("transform-target"));
}

// The custom axes are listed in the program's language: "Custom axis", a blank, the index.
TEST_F(AnimationEditors, TransformTargetListsCustomAxesTranslated)
{
    TChart chart;
    chart.CustomAxes()->Add();
    chart.CustomAxes()->Add();
    TTransformAnimation a;
    a.SetChart(&chart);
    // The hook is global to the program, so the old one is kept and put back.
    const auto saved = DuzTranslateStringHook;
    // Other texts leave Result as it was, so nothing but the custom axis caption changes.
    DuzTranslateStringHook = [](const QString& Text, QString& Result) {
        if (Text == QStringLiteral("Custom axis"))
            Result = QStringLiteral("Eigene Achse");
    };
    TTransformEditor form(nullptr, &a);
    // The list took its texts while the form was being built, so the hook can go back at once.
    // Doing it before the first ASSERT matters: a failed ASSERT leaves the test and would
    // otherwise leave the hook in place for later tests.
    DuzTranslateStringHook = saved;
    // One row for "(all)", six standard axes and two custom ones make nine, with the custom ones
    // at rows 7 and 8.
    ASSERT_EQ(form.CBAxes->Items()->Count(), 9);
    EXPECT_EQ(form.CBAxes->Items()->Strings(7), QStringLiteral("Eigene Achse 0"));
    EXPECT_EQ(form.CBAxes->Items()->Strings(8), QStringLiteral("Eigene Achse 1"));
}

TEST_F(AnimationEditors, TimingGalleryDrawsEachCurveAndItsPreviewFollowsTheChoice)
{
    TDuzAnimation a;
    // Sine is the second curve, so the selection checked below can't be mistaken for a default of
    // the first.
    a.Timing = atSine;
    TAnimationEditor form(nullptr, &a);
    EXPECT_EQ(form.Gallery->ChartCount(), 0) << "made on the first visit";
    // The gallery is empty until its page is chosen. The page is switched as a user would, and
    // that visit builds the eight charts and starts the preview.
    form.PageControl1->SelectPageByUser(form.TabTiming);
    ASSERT_EQ(form.Gallery->ChartCount(), 8);
    EXPECT_EQ(form.Gallery->GetChart(7)->Title()->Lines().join(QString()), QStringLiteral("Elastic"));
    EXPECT_EQ(form.Gallery->SelectedChart(), form.Gallery->GetChart(1)) << "the animation's timing";
    // Each chart looked at here pairs the curve, series 0, with the circle, series 1. The curve
    // has 101 points for x from 0 to 100, so a fraction of the way times 100 is both the x value
    // and the index of the point.
    ASSERT_EQ(form.Gallery->GetChart(1)->SeriesCount(), 2);
    EXPECT_EQ(form.Gallery->GetChart(1)->Series(0)->Count(), 101);
    auto* line = dynamic_cast<TFastLineSeries*>(form.Gallery->GetChart(1)->Series(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->DrawStyle(), flAll) << "drawn as one polyline";
    EXPECT_TRUE(form.Gallery->GetChart(1)->Series(1)->Active()) << "the circle of the chosen curve";
    EXPECT_FALSE(form.Gallery->GetChart(0)->Series(1)->Active());
    ASSERT_NE(form.PreviewPlayer(), nullptr);
    EXPECT_TRUE(form.PreviewPlayer()->Playing());

    // The preview moves the circle along the curve.
    form.PreviewFrame(0.3f);
    TChartSeries* curve = form.Gallery->GetChart(1)->Series(0);
    TChartSeries* circle = form.Gallery->GetChart(1)->Series(1);
    EXPECT_DOUBLE_EQ(circle->XValues()->GetValue(0), 30);
    EXPECT_DOUBLE_EQ(circle->YValues()->GetValue(0), curve->YValues()->GetValue(30));
    // A half rounds to the even point.
    for (const auto& [fraction, x] : {std::pair{0.125f, 12}, std::pair{0.375f, 38}}) {
        // Both fractions are exact in binary, so they land on true halves: 0.125 gives 12.5 and
        // goes down to 12, while 0.375 gives 37.5 and goes up to 38.
        form.PreviewFrame(fraction);
        EXPECT_DOUBLE_EQ(circle->XValues()->GetValue(0), x) << fraction;
    }

    // Choosing another curve sets the timing; the easing rebuilds the curves.
    form.Gallery->SelectChart(form.Gallery->GetChart(2));
    // One choice in the gallery must reach three places: the animation's timing, the row of the
    // timing list, and the circle, which leaves the chart that was chosen before.
    EXPECT_EQ(a.Timing, atSquare);
    EXPECT_EQ(form.CBTiming->ItemIndex(), 2);
    EXPECT_FALSE(form.Gallery->GetChart(1)->Series(1)->Active());
    form.CBEasing->SelectByUser(2);
    EXPECT_EQ(a.TimingStyle, atInOut);
    ASSERT_EQ(form.Gallery->ChartCount(), 8);
    for (int t = 0; t < 8; ++t) {
        // The change of easing rebuilt the curves, so the series are fetched from the gallery
        // again and the pointers curve and circle from above are not used.
        TChartSeries* s = form.Gallery->GetChart(t)->Series(0);
        // Points i and 100 - i lie equally far from the centre, so their values must add up to 1.
        // At i = 50 the point is paired with itself, which asks for 0.5 in the middle.
        for (int i = 0; i <= 50; i += 5)
            EXPECT_NEAR(s->YValues()->GetValue(i) + s->YValues()->GetValue(100 - i), 1.0, 1e-4)
                << "In Out is symmetric about the centre: timing " << t << " at " << i;
    }
    Look(&form, QStringLiteral("timing-gallery"));
    form.PageControl1->SelectPageByUser(form.TabOptions);
    EXPECT_TRUE(form.PreviewPlayer()->Paused()) << "leaving the page pauses the preview";
    form.PageControl1->SelectPageByUser(form.TabTiming);
    EXPECT_TRUE(form.PreviewPlayer()->Playing());
}

TEST_F(AnimationEditors, TransformGalleryPlaysEveryTransformAndCopiesTheChosenOne)
{
    TTransformAnimation a;
    // The demos work on cpSeries, so a legend target shows later whether choosing a demo
    // overwrites the target.
    a.Target = cpLegend;
    TTransformEditor form(nullptr, &a);
    EXPECT_EQ(form.PageControl1->ActivePage(), form.TabOptions);
    form.PageControl1->SelectPageByUser(form.TabGallery);
    // The demos come in a fixed order that the indexes below rely on: 0 to 7 are the directions, 8
    // and 9 the zooms, 10 the rotation, 11 and 12 the scales.
    ASSERT_EQ(form.Gallery->ChartCount(), 13) << "eight directions, two zooms, rotate and two scales";
    ASSERT_NE(form.Player(), nullptr);
    EXPECT_TRUE(form.Player()->Playing());
    EXPECT_EQ(form.Demo(0)->TranslateStyle, ttFromLeft);
    EXPECT_EQ(form.Demo(9)->MaxZoom, 600);
    EXPECT_EQ(form.Demo(12)->Scale, tsVertical);
    EXPECT_EQ(form.Demo(12)->Timing, atSquare);
    EXPECT_EQ(form.Demo(3)->StartTime, 300);
    EXPECT_EQ(form.Demo(3)->Target, cpSeries);
    const TChartSeries* first = form.Gallery->GetChart(0)->Series(0);
    // The first and the last chart are compared as a sample for the whole gallery.
    const TChartSeries* last = form.Gallery->GetChart(12)->Series(0);
    ASSERT_GT(first->Count(), 0);
    EXPECT_EQ(last->Count(), first->Count());
    EXPECT_DOUBLE_EQ(last->YValues()->GetValue(2), first->YValues()->GetValue(2)) << "the same values everywhere";

    // The zoom, rotate and scale demos change only their own setting: they still fly in
    // from the left as a new transform does.
    const struct {
        int demo;
        TTransformZoom zoom;
        // 300 is the MaxZoom of a demo that doesn't set its own, even where the zoom style is
        // tzNone. Only demo 9 of these five raises it, to 600.
        int maxZoom, rotateMax;
        TTransformScale scale;
    } others[] = {{8, tzIn, 300, 0, tsNone},
                  {9, tzOut, 600, 0, tsNone},
                  {10, tzNone, 300, 360, tsNone},
                  {11, tzNone, 300, 0, tsHorizontal},
                  {12, tzNone, 300, 0, tsVertical}};
    for (const auto& o : others) {
        const TTransformAnimation* d = form.Demo(o.demo);
        ASSERT_NE(d, nullptr) << o.demo;
        EXPECT_EQ(d->TranslateStyle, ttFromLeft) << o.demo;
        EXPECT_EQ(d->ZoomStyle, o.zoom) << o.demo;
        EXPECT_EQ(d->MaxZoom, o.maxZoom) << o.demo;
        EXPECT_EQ(d->RotateMax, o.rotateMax) << o.demo;
        EXPECT_EQ(d->Scale, o.scale) << o.demo;
    }

    // Set to something other than the demo's ttFromLeft, so the check below can tell a copied
    // style from an untouched one.
    a.TranslateStyle = ttFromBottom;
    form.Gallery->SelectChart(form.Gallery->GetChart(10));  // Rotate
    EXPECT_EQ(a.RotateMax, 360);
    EXPECT_EQ(a.TranslateStyle, ttFromLeft) << "the demo's translate style is copied too";
    EXPECT_TRUE(form.CBRotate->Checked()) << "the options show the copy";
    EXPECT_EQ(a.Target, cpLegend) << "the target stays";
    Look(&form, QStringLiteral("transform-gallery"));
    // Leaving the gallery page must pause the player that runs the demos.
    form.PageControl1->SelectPageByUser(form.TabTarget);
    EXPECT_TRUE(form.Player()->Paused());
}

}  // namespace animationeditorstest
