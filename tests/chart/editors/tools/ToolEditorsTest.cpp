// The tool editor forms, embedded as the chart editor's tools page embeds them (the tool
// in the form's Tag) and driven headless through their controls.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/editors/tools/AnnToolEdit.h"
#include "chart/editors/tools/ArrowToolEditor.h"
#include "chart/editors/tools/AxisArrowEdit.h"
#include "chart/editors/tools/AxisBreaksEditor.h"
#include "chart/editors/tools/ColorLineEditor.h"
#include "chart/editors/tools/CursorEdit.h"
#include "chart/editors/tools/DragMarksEdit.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/ToolEditorFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/tools/NearestToolEdit.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/pages/LegendPage.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/tools/RotateToolEditor.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/tools/ToolSeriesEdit.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisTool.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/Titles.h"
#include "chart/support/CountingChart.h"
#include "chart/series/BarSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/ExtraLegendTool.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace tooleditorstest {
using namespace duz;
using editortest::ToolEditors;

// Every page of every page control of the form, as the user clicks through them.
void VisitPages(::TWinControl* Control)
{
    // Nested forms are not skipped here, so the pages of embedded sub-editors are selected as
    // well.
    for (int i = 0; i < Control->ControlCount(); ++i) {
        auto* child = dynamic_cast<::TWinControl*>(Control->Controls(i));
        if (!child)
            continue;
        if (auto* pages = dynamic_cast<::TPageControl*>(child))
            for (int p = 0; p < pages->PageCount(); ++p)
                if (pages->Pages(p)->TabVisible())
                    pages->SelectPageByUser(pages->Pages(p));
        // Goes down after the pages were selected, so an editor that is embedded only when its
        // page is chosen already exists and has its own pages visited.
        VisitPages(child);
    }
}

// The tool's stored property names are taken before and after its form is embedded and clicked
// through. A property that starts or stops being stored shows as a difference between the two
// lists.
TEST_F(ToolEditors, EveryToolClassOpensItsEditorWithoutChangingTheTool)
{
    TDuzToolTypes& types = CheckDuzToolTypes();
    ASSERT_GT(types.Count(), 0);
    for (int i = 0; i < types.Count(); ++i) {
        const TClassInfo* cls = types.Get(i);
        SCOPED_TRACE(cls->Name);
        auto* tool = dynamic_cast<TDuzCustomTool*>(CreateObject(*cls, &owner_));
        ASSERT_NE(tool, nullptr);
        tool->SetParentChart(chart_);
        if (auto* series = dynamic_cast<TDuzCustomToolSeries*>(tool))
            series->SetSeries(line_);
        // The axis editor applies the left axis to a tool that has none as soon as it is shown.
        // Setting one beforehand keeps that from appearing as a change made by the editor.
        if (auto* axis = dynamic_cast<TDuzCustomToolAxis*>(tool))
            axis->SetAxis(chart_->LeftAxis());
        if (auto* bar = dynamic_cast<TAxisScrollBarTool*>(tool))
            bar->SetAxis(chart_->LeftAxis());
        const QString name = tool->GetEditorClass();
        // An empty editor name is accepted for the full-screen tool alone; another class without a
        // name fails here and the loop goes on.
        if (name.isEmpty()) {
            EXPECT_EQ(cls, &TFullScreenTool::StaticClassInfo()) << "only the full-screen tool has no editor";
            continue;
        }
        // The registry matches the name without regard to case.
        ::TForm* form = DuzCreateEditorForm(name.toLower(), &host_, tool);
        ASSERT_NE(form, nullptr) << name.toStdString();
        // Taken after the form is created but before it is embedded, so what showing, the timer
        // and the page visits do to the tool falls between the two lists.
        const QStringList before = StoredPropertyNames(tool);
        form->SetAlign(alClient);
        AddFormTo(form, panel_, tool);
        // Fired before the visit, since pages filled by the timer would otherwise be missing from
        // the walk.
        if (auto* editor = dynamic_cast<TToolEditorForm*>(form))
            editor->Timer1->Fire();
        VisitPages(form);
        QStringList after = StoredPropertyNames(tool);
        // The legend page makes the extra legend's title, whose bold font is then written.
        if (cls == &TExtraLegendTool::StaticClassInfo())
            after.removeAll(QStringLiteral("Legend.Title.Font.Style"));
        EXPECT_EQ(after, before) << name.toStdString();
        // Empties the panel for the next class. The tool itself stays with owner_.
        delete form;
    }
}

// The direct children of Parent of class T.
template <class T>
int CountChildren(::TWinControl* Parent)
{
    // Each successful cast adds one, and objects of classes derived from T count too.
    int n = 0;
    for (int i = 0; i < Parent->ControlCount(); ++i)
        n += dynamic_cast<T*>(Parent->Controls(i)) != nullptr;
    return n;
}

// True when the caption underlines a letter ("&x"; "&&" is a plain ampersand).
bool HasAccelerator(const QString& Caption)
{
    // Stopping one short of the end keeps the look at the next character in range. An empty
    // caption and a lone "&" at the very end therefore both give false.
    for (int i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != u'&')
            continue;
        if (Caption[i + 1] != u'&')
            return true;
        // Steps over the second half of the pair. In "A&&B" the pair is at 1 and 2 and the loop
        // goes on at 3; without the step the "&" at 2 would be read as underlining "B".
        ++i;
    }
    return false;
}

TEST_F(ToolEditors, AnUnderlinedLetterOfALabelTakesTheFocusToItsControl)
{
    // The editor forms of the series, axis, annotation, selector, band, gantt, pie, axis
    // breaks, data table, drag point, scroll bar and sub-chart tools.
    const char* forms[] = {"TSeriesToolEditor", "TAxisToolEditor", "TCursorToolEditor", "TNearestToolEdit",
                           "TMarksTipToolEdit", "TDragMarksToolEditor", "TDrawLineEdit", "TChartImageToolEditor",
                           "TRotateToolEditor", "TAnnotationToolEdit", "TPageNumToolEdit", "TColorLineToolEditor",
                           "TColorBandToolEditor", "TAxisArrowToolEditor", "TGridBandToolEdit", "TSelectorToolEditor",
                           "TSeriesBandToolEdit", "TGanttToolEditor", "TPieToolEditor", "TAxisBreaksEditor",
                           "TDataTableEditor", "TDragPointToolEdit", "TScrollbarEditor", "TSubChartEditor"};
    // The forms are created without a tool and are not shown, so the link from label to control
    // has to exist from construction and cannot depend on filling the form.
    for (const char* name : forms) {
        SCOPED_TRACE(name);
        ::TForm* form = DuzCreateEditorForm(QString::fromLatin1(name), &host_, nullptr);
        ASSERT_NE(form, nullptr);
        // Counts the labels that were really checked, so that a form where the loop finds none
        // fails instead of passing with nothing tested.
        int underlined = 0;
        // Walks the components the form owns rather than its direct controls, which also reaches
        // labels lying on panels and pages.
        for (int i = 0; i < form->ComponentCount(); ++i) {
            auto* label = dynamic_cast<::TLabel*>(form->Components(i));
            if (!label || !HasAccelerator(label->Caption()))
                continue;
            ++underlined;
            EXPECT_NE(label->FocusControl(), nullptr) << label->Caption().toStdString();
        }
        EXPECT_GT(underlined, 0) << "every one of these forms has a label with an underlined letter";
        delete form;
    }
}

TEST_F(ToolEditors, AFormGivenAnotherKindOfToolEditsNothing)
{
    auto* other = AddTool<TAxisScrollTool>();
    // The axis is set before the names are recorded, because an axis editor gives the left axis to
    // a tool without one when it is shown, and that would count as a change.
    other->SetAxis(chart_->LeftAxis());
    const QStringList before = StoredPropertyNames(other);
    auto* cursor = Open<TCursorToolEditor>(other);
    // Check boxes are clicked and texts typed, so both ways of writing to a tool are tried on a
    // tool the form was not made for.
    cursor->CBFollow->Click();
    cursor->Click.Edit->SetText(QStringLiteral("9"));
    auto* line = Open<TColorLineToolEditor>(other);
    line->CBAllowDrag->Click();
    line->EValue->SetText(QStringLiteral("3"));
    auto* rotate = Open<TRotateToolEditor>(other);
    rotate->CBInverted->Click();
    auto* table = Open<TDataTableEditor>(other);
    table->CBInverted->Click();
    EXPECT_EQ(StoredPropertyNames(other), before);
}

TEST_F(ToolEditors, TheSeriesListOffersNoneAndTheChartsSeries)
{
    auto* tool = AddTool<TDragMarksTool>();
    auto* base = Open<TSeriesToolEditor>(tool);
    // The three items are the none item and the fixture's two series, so a series stands one place
    // further down than its own index: item 1 is line_ and item 2 is bar_.
    ASSERT_EQ(base->CBSeries->Items()->Count(), 3);
    EXPECT_EQ(base->CBSeries->Items()->Strings(0), DuzMsg_None);
    EXPECT_EQ(base->CBSeries->Items()->Strings(1), QStringLiteral("Sales"));
    EXPECT_EQ(base->CBSeries->Items()->Strings(2), QStringLiteral("Bar1")) << "a series without title shows its name";
    EXPECT_EQ(base->CBSeries->ItemIndex(), 0) << "a tool without series selects the none item";
    EXPECT_EQ(HelpContexts::Effective(base->CBSeries), 1121) << "F1 on the list opens the series tools' topic";
    base->CBSeries->SelectByUser(2);
    EXPECT_EQ(tool->Series(), bar_);
    base->CBSeries->SelectByUser(0);
    EXPECT_EQ(tool->Series(), nullptr);

    // On a chart without series the list still holds its none item but is disabled, as there is
    // nothing to choose.
    TChart empty;
    auto* lonely = new TDragMarksTool(&owner_);
    lonely->SetParentChart(&empty);
    auto* form = Open<TSeriesToolEditor>(lonely);
    EXPECT_FALSE(form->CBSeries->Enabled());
    EXPECT_EQ(form->CBSeries->Items()->Count(), 1);
    // The tool belongs to owner_ and outlives the local chart, so it is taken off the chart before
    // the chart is destroyed.
    lonely->SetParentChart(nullptr);
}

TEST_F(ToolEditors, TheAxisListNamesSixAxesAndAppliesTheLeftOneWhenNoneIsSet)
{
    // Two custom axes are added so that the list has entries after the four standard ones, which
    // makes the six items.
    chart_->CustomAxes()->Add();
    chart_->CustomAxes()->Add();
    auto* tool = AddTool<TAxisScrollTool>();
    ASSERT_EQ(tool->Axis(), nullptr);
    auto* form = Open<TAxisToolEditor>(tool);
    EXPECT_EQ(tool->Axis(), chart_->LeftAxis()) << "no axis: the left one is applied on show";
    EXPECT_EQ(form->CBAxis->Items()->Count(), 6);
    // Item 4 of the list is entry 6 of the chart's axes, because the list leaves out two entries
    // that come before the custom axes. An index taken over unchanged would pick the wrong axis.
    form->CBAxis->SelectByUser(4);
    EXPECT_EQ(tool->Axis(), chart_->Axes().Items(6)) << "the fifth item is the first custom axis";
    EXPECT_EQ(tool->Axis(), chart_->CustomAxes()->Get(0));
    form->CBAxis->SelectByUser(3);
    EXPECT_EQ(tool->Axis(), chart_->BottomAxis());
    EXPECT_FALSE(form->BPen->Visible()) << "the axis scroll tool publishes no Pen";

    auto* arrows = AddTool<TAxisArrowTool>();
    // The second custom axis has index 1 and follows the four standard items, so the list has to
    // select 4 + 1 = 5.
    arrows->SetAxis(chart_->CustomAxes()->Get(1));
    auto* base = Open<TAxisToolEditor>(arrows);
    EXPECT_EQ(base->CBAxis->ItemIndex(), 5);
    EXPECT_TRUE(base->BPen->Visible());
    EXPECT_TRUE(base->BPen->Enabled());
    EXPECT_EQ(HelpContexts::Effective(base->CBAxis), 1130);
    EXPECT_EQ(HelpContexts::Effective(base->BPen), 514);

    auto* deep = AddTool<TAxisArrowTool>();
    // The tool has an axis, though one the list does not offer. The form must not mistake the
    // missing item for a missing axis and apply the left one.
    deep->SetAxis(chart_->DepthAxis());
    auto* depth = Open<TAxisToolEditor>(deep);
    EXPECT_EQ(depth->CBAxis->ItemIndex(), -1) << "a depth axis the list leaves out is not \"Top Axis\"";
    EXPECT_EQ(deep->Axis(), chart_->DepthAxis()) << "and the tool keeps it";
    depth->IncludeDepthAxes = true;
    // The flag takes effect when the list is filled, so the show handler is run again by hand to
    // rebuild it with the depth axes.
    depth->FormShow();
    EXPECT_EQ(depth->CBAxis->Text(), DuzMsg_DepthAxis);

    // A form opened without a tool still comes up, with its list and pen button disabled.
    auto* empty = Open<TAxisToolEditor>(nullptr);
    EXPECT_FALSE(empty->CBAxis->Enabled());
    EXPECT_FALSE(empty->BPen->Enabled());
}

TEST_F(ToolEditors, CursorEditorSnapAndScopeRules)
{
    auto* tool = AddTool<TCursorTool>();
    auto* form = Open<TCursorToolEditor>(tool);
    // The controls depend on one another in steps: a series enables the snap box and the Z box,
    // ticking snap enables the snap style, and the scope style of the cursor enables the scope
    // controls.
    EXPECT_FALSE(form->CBSnap->Enabled()) << "no series: no snapping";
    EXPECT_FALSE(form->CBSnapStyle->Enabled());
    // The list follows the order of the enum, so the item index is the value itself and no mapping
    // is needed.
    EXPECT_EQ(form->CBStyle->ItemIndex(), int(cssBoth));
    EXPECT_FALSE(form->CBScopeStyle->Enabled());
    EXPECT_FALSE(form->Scope.Edit->Enabled());
    EXPECT_TRUE(form->Scope.Label->Enabled()) << "only the box and its up-down follow the rule";
    form->CBStyle->SelectByUser(int(cssScope));
    EXPECT_EQ(tool->Style(), cssScope);
    EXPECT_TRUE(form->CBScopeStyle->Enabled());
    EXPECT_TRUE(form->Scope.UpDown->Enabled());

    // Item 0 is the none item, so item 1 is the first series.
    form->CBSeries->SelectByUser(1);
    EXPECT_EQ(tool->Series(), line_);
    EXPECT_TRUE(form->CBSnap->Enabled());
    EXPECT_TRUE(form->CBZ->Enabled()) << "Use Series Z follows the snap box";
    EXPECT_FALSE(form->CBSnapStyle->Enabled()) << "snap is off";
    form->CBSnap->Click();
    EXPECT_TRUE(tool->Snap);
    EXPECT_TRUE(form->CBSnapStyle->Enabled());

    form->Scope.Edit->SetText(QStringLiteral("30"));
    EXPECT_EQ(tool->ScopeSize(), 30);
    // The typed 5000 lies above the up-down's maximum, and the tool receives the limited value of
    // 1000 rather than the text.
    form->Click.Edit->SetText(QStringLiteral("5000"));
    EXPECT_EQ(tool->ClickTolerance, 1000) << "the up-down's range holds";

    form->PageControl1->SelectPageByUser(form->TabAnnotation);
    ASSERT_NE(form->IAnnotation, nullptr);
    EXPECT_FALSE(form->IAnnotation->TabPosition->TabVisible());
    // The inner annotation editor puts its shape editor off to its own timer, so the shape editor
    // can be looked at only after this.
    form->IAnnotation->Timer1->Fire();
    ASSERT_NE(form->IAnnotation->IShapeEditor, nullptr);
    EXPECT_FALSE(form->IAnnotation->IShapeEditor->TabText->TabVisible());
    // Leaves the tab and comes back to it. If the embedding were repeated on each selection, the
    // tab would then hold two controls.
    form->PageControl1->SelectPageByUser(form->TabStyle);
    form->PageControl1->SelectPageByUser(form->TabAnnotation);
    EXPECT_EQ(form->TabAnnotation->ControlCount(), 1) << "the annotation editor is embedded once";
}

TEST_F(ToolEditors, ListsStoreTheirItemsAsTheToolsValues)
{
    auto* rotate = AddTool<TRotateTool>();
    auto* rotation = Open<TRotateToolEditor>(rotate);
    EXPECT_EQ(rotation->CBButton->ItemIndex(), 0);
    // This list runs left, middle, right while the enum has right before middle, so the editor has
    // to map items to values. Storing the index directly would swap the middle and right buttons.
    rotation->CBButton->SelectByUser(1);
    EXPECT_EQ(rotate->Button, dmbMiddle) << "\"Middle\" is item 1 and value 2";
    rotation->CBButton->SelectByUser(2);
    EXPECT_EQ(rotate->Button, dmbRight);
    // One move of the slider has to reach both the tool and the label beside it.
    rotation->SBInertia->SetPosition(40);
    EXPECT_EQ(rotate->Inertia, 40);
    EXPECT_EQ(rotation->LabelInertia->Caption(), QStringLiteral("40"));

    auto* draw = AddTool<TDrawLineTool>();
    auto* lines = Open<TDrawLineEdit>(draw);
    // Here item 2 is the middle button, whereas item 2 of the rotate editor's list is the right
    // one. The two lists cannot share a mapping.
    lines->CBButton->SelectByUser(2);
    EXPECT_EQ(draw->Button, dmbMiddle) << "the draw line list is in value order";
    lines->CBStyle->SelectByUser(4);
    EXPECT_EQ(draw->Style, dlEllipse);

    auto* nearest = AddTool<TNearestTool>();
    auto* near = Open<TNearestToolEdit>(nearest);
    EXPECT_EQ(near->CBHintStyle->Items()->Count(), 15);
    near->CBHintStyle->SelectByUser(int(smsXY));
    EXPECT_EQ(nearest->HintStyle, smsXY);
    // Typed above the limit on purpose: 250 reaches the tool as 200.
    near->Size.Edit->SetText(QStringLiteral("250"));
    EXPECT_EQ(nearest->Size(), 200);
}

// The marks style lists hold the names of the series editor's marks page, in the language
// that page is translated to; showing the form again does not add them twice.
TEST_F(ToolEditors, MarksStyleListsAreTheSeriesMarksPagesTranslatedNames)
{
    // Takes the place of a translator and puts each style name in angle brackets. Brackets in the
    // tool editors' lists then show that the names were read after the marks page had been
    // translated.
    DuzTranslateFormHook = [](::TControl* Control, const std::vector<::TControl*>&) {
        // On a form without a component of this name the cast gives null and the form is left as
        // it is.
        if (auto* styles = dynamic_cast<::TComboBox*>(Control->FindComponent(QStringLiteral("RGMarkStyle"))))
            for (int i = 0; i < styles->Items()->Count(); ++i)
                styles->Items()->SetStrings(i, QStringLiteral("<%1>").arg(styles->Items()->Strings(i)));
    };
    // The hook is global, so it is cleared by a destructor. That also happens when a failed ASSERT
    // leaves the test early, and later tests are not run with the bracketed names.
    struct Unhook {
        ~Unhook() { DuzTranslateFormHook = nullptr; }
    } unhook;
    auto* nearest = AddTool<TNearestTool>();
    // Set before the form opens, so the last two checks can tell whether filling the list twice
    // loses the selection or writes another style to the tool.
    nearest->HintStyle = smsXY;
    auto* near = Open<TNearestToolEdit>(nearest);
    auto* tips = Open<TMarksTipToolEdit>(AddTool<TMarksTipTool>());
    // Showing the form again fills the list a second time. Names added without clearing would make
    // 30 items instead of 15.
    near->Hide();
    near->Show();
    for (::TComboBox* list : {near->CBHintStyle, tips->CBMarkStyle}) {
        SCOPED_TRACE(list->Name().toStdString());
        ASSERT_EQ(list->Items()->Count(), 15);
        // One pair of brackets also shows that the name went through the hook once; a second pass
        // would give "<<Value>>".
        EXPECT_EQ(list->Items()->Strings(0), QStringLiteral("<Value>"));
        EXPECT_EQ(list->Items()->Strings(14), QStringLiteral("<Label Or Value>"));
    }
    EXPECT_EQ(near->CBHintStyle->ItemIndex(), int(smsXY));
    EXPECT_EQ(nearest->HintStyle, smsXY);
}

TEST_F(ToolEditors, AllSeriesItemOfTheMarksTools)
{
    auto* tips = AddTool<TMarksTipTool>();
    // A series is chosen first, so that picking item 0 afterwards really has something to clear.
    // bar_ is the second series and so stands at item 2.
    tips->SetSeries(bar_);
    auto* form = Open<TMarksTipToolEdit>(tips);
    EXPECT_EQ(form->CBSeries->Items()->Strings(0), DuzMsg_All);
    EXPECT_EQ(form->CBSeries->ItemIndex(), 2);
    form->CBSeries->SelectByUser(0);
    EXPECT_EQ(tips->Series(), nullptr) << "(all): tips for every series";
    form->RGMouseAction->SetItemIndex(1);
    EXPECT_EQ(tips->MouseAction(), mtmClick);

    // The casts to the common base give the braced list a single element type. Both series get a
    // custom mark position, so the reset has something to remove in each.
    for (TChartSeries* s : {static_cast<TChartSeries*>(line_), static_cast<TChartSeries*>(bar_)})
        s->Marks()->Positions().Ensure(0)->Custom = true;
    auto* drag = AddTool<TDragMarksTool>();
    auto* marks = Open<TDragMarksToolEditor>(drag);
    EXPECT_EQ(marks->CBSeries->Items()->Strings(0), DuzMsg_All);
    EXPECT_EQ(marks->CBSeries->ItemIndex(), 0);
    marks->Button1->Click();
    EXPECT_FALSE(line_->Marks()->Positions().ExistCustom());
    EXPECT_FALSE(bar_->Marks()->Positions().ExistCustom()) << "(all) resets the marks of every series";

    // The first reset cleared both series, so both are marked again before the button is tried
    // with one series chosen.
    line_->Marks()->Positions().Ensure(0)->Custom = true;
    bar_->Marks()->Positions().Ensure(0)->Custom = true;
    marks->CBSeries->SelectByUser(1);
    marks->Button1->Click();
    EXPECT_FALSE(line_->Marks()->Positions().ExistCustom());
    EXPECT_TRUE(bar_->Marks()->Positions().ExistCustom()) << "one series chosen: only its marks";
}

TEST_F(ToolEditors, ImageButtonBrowsesThenClears)
{
    // The size is not square, and the width of 8 checked after loading shows that this file was
    // read.
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = home_.file(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(picture.save(file));
    auto* tool = AddTool<TChartImageTool>();
    auto* form = Open<TChartImageToolEditor>(tool);
    EXPECT_EQ(form->Button1->Caption(), DuzMsg_BrowseImage);
    EXPECT_FALSE(form->BSave->Enabled());
    // The answer is queued before the click, because the click opens the file dialog and the
    // answer has to be waiting by then.
    answers_.fileAnswers = {{true, file, {}, 1}};
    form->Button1->Click();
    ASSERT_NE(tool->Picture()->Graphic(), nullptr);
    EXPECT_EQ(tool->Picture()->Width(), 8);
    EXPECT_EQ(form->Button1->Caption(), DuzMsg_ClearImage);
    EXPECT_TRUE(form->BSave->Enabled());
    EXPECT_NE(form->Image1->Picture(), nullptr);
    // The same button clears when the tool has a picture, so no file answer is queued for this
    // click.
    form->Button1->Click();
    EXPECT_EQ(tool->Picture()->Graphic(), nullptr);
    EXPECT_EQ(form->Button1->Caption(), DuzMsg_BrowseImage);
    EXPECT_FALSE(form->BSave->Enabled());

    // The first field is false, which stands for a cancelled dialog. The tool is empty at this
    // point, so the click browses again.
    answers_.fileAnswers = {{false, {}, {}, 1}};
    form->Button1->Click();
    EXPECT_EQ(tool->Picture()->Graphic(), nullptr) << "a cancelled dialog loads nothing";
}

// The picture and the shape tell the chart themselves: the editor asks no second repaint.
TEST_F(ToolEditors, FilteringOrClearingThePictureOrTickingCustomRepaintsTheChartOnce)
{
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString file = home_.file(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(picture.save(file));
    charttest::CountingChart chart;
    // The tools have no owner and are declared after the chart, so they are destroyed before the
    // chart they are attached to.
    auto image = std::make_unique<TChartImageTool>(nullptr);
    image->SetParentChart(&chart);
    image->Picture()->LoadFromFile(file);
    auto note = std::make_unique<TAnnotationTool>(nullptr);
    note->SetParentChart(&chart);
    auto* images = Open<TChartImageToolEditor>(image.get());
    auto* notes = Open<TAnnotationToolEdit>(note.get());
    ASSERT_EQ(images->Button1->Caption(), DuzMsg_ClearImage);

    // Set up before the click, since the Filters button runs a modal form and the test would
    // otherwise have nothing to close it.
    DriveModal([](::TForm* filters) { filters->SetModalResult(mrOk); });
    // Reset before each action, so repaints caused by opening the editors or by the step before
    // are not counted.
    chart.invalidated = 0;
    images->Button2->Click();
    EXPECT_EQ(chart.invalidated, 1) << "Filters";
    chart.invalidated = 0;
    images->Button1->Click();
    EXPECT_EQ(image->Picture()->Graphic(), nullptr);
    EXPECT_EQ(chart.invalidated, 1) << "Clear";
    chart.invalidated = 0;
    notes->CBCustPos->Click();
    EXPECT_TRUE(note->Shape()->CustomPosition());
    EXPECT_EQ(chart.invalidated, 1) << "Custom";
    // The forms keep the tools in their Tag and would outlive these local tools, so they are
    // deleted while the tools still exist.
    delete images;
    delete notes;
}

// The callout's pointer page needs no registered pointer editor: it embeds its own.
TEST_F(ToolEditors, CalloutPointerPageEmbedsThePointerEditorItself)
{
    UnRegisterEditorForm(QStringLiteral("TSeriesPointerEditor"));
    auto* tool = AddTool<TAnnotationTool>();
    auto* form = Open<TAnnotationToolEdit>(tool);
    ASSERT_TRUE(form->TabCalloutPointer->TabVisible());
    // The pointer page lies in a page control on the callout page, so the outer page is selected
    // first, as a user would have to do.
    form->PageControl1->SelectPageByUser(form->TabCallout);
    form->PageCallout->SelectPageByUser(form->TabCalloutPointer);
    ASSERT_EQ(form->TabCalloutPointer->ControlCount(), 1);
    auto* pointer = dynamic_cast<TSeriesPointerEditor*>(form->TabCalloutPointer->Controls(0));
    ASSERT_NE(pointer, nullptr);
    // The embedded editor gets the callout in its Tag, not the annotation tool, because the
    // pointer settings belong to the callout.
    EXPECT_EQ(TagObject<TAnnotationCallout>(pointer), tool->Callout());
}

// Showing an editor, the first time or again, fills its controls without writing them back,
// so a value outside an up-down's range stays as the tool has it.
TEST_F(ToolEditors, ShowingAnEditorWritesNoClampedValueBack)
{
    auto* arrows = AddTool<TAxisArrowTool>();
    arrows->SetAxis(chart_->LeftAxis());
    // Zero is below the editor's minimum of 1 %. If filling the box wrote its value back, the tool
    // would hold 1 after the show.
    arrows->ScrollPercent = 0;
    Open<TAxisArrowToolEditor>(arrows);
    EXPECT_EQ(arrows->ScrollPercent, 0) << "the first show";

    auto* note = AddTool<TAnnotationTool>();
    auto* notes = Open<TAnnotationToolEdit>(note);
    // The values are changed while the form is hidden, so the box still has old contents and the
    // second show has to fill it again.
    notes->Hide();
    note->SetZ(20000);
    note->Callout()->SetArrowHeadSize(-20000);
    notes->Show();
    // The box stops at its own limit of 10000 while the tool keeps 20000. That difference is
    // expected and shows that filling the box did not reach the tool.
    EXPECT_EQ(notes->PosZ.Position(), 10000);
    EXPECT_EQ(note->Z(), 20000) << "shown again";
    EXPECT_EQ(note->Callout()->ArrowHeadSize(), -20000);
}

// A cursor picked with "..." shows in the list and, on the rotate editor, in the preview.
TEST_F(ToolEditors, ThePickedCursorShowsInTheListAndThePreview)
{
    auto* tool = AddTool<TRotateTool>();
    auto* form = Open<TRotateToolEditor>(tool);
    // Has to be in place before the dots button is clicked, because the click runs the picker as a
    // modal form. The cursor is looked up by its name, so the test does not depend on its place in
    // the list.
    DriveModal([](::TForm* picker) {
        auto* edit = dynamic_cast<TMouseCursorEdit*>(picker);
        ASSERT_NE(edit, nullptr);
        edit->CBCursor->SelectByUser(edit->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
        picker->SetModalResult(mrOk);
    });
    // Found by its component name among what the form owns, then checked for null before it is
    // clicked.
    auto* dots = dynamic_cast<::TSpeedButton*>(form->FindComponent(QStringLiteral("SpeedButton1")));
    ASSERT_NE(dots, nullptr);
    dots->Click();
    EXPECT_EQ(tool->Cursor, ::crCross);
    EXPECT_EQ(form->CBCursor->Text(), QStringLiteral("Cross"));
    TPicture cross;
    // Draws the expected preview with the same helper and compares image contents, so the check
    // needs no stored picture.
    DuzPreviewCursor(::crCross, &cross);
    ASSERT_NE(cross.Graphic(), nullptr);
    ASSERT_NE(form->ImageCursor->Picture(), nullptr);
    EXPECT_EQ(*form->ImageCursor->Picture(), cross.Graphic()->ToImage());
}

TEST_F(ToolEditors, AnnotationPositionSizeAndCallout)
{
    auto* tool = AddTool<TAnnotationTool>();
    tool->SetText(QStringLiteral("Note"));
    auto* form = Open<TAnnotationToolEdit>(tool);
    EXPECT_FALSE(form->Left.Edit->Enabled());
    // The position boxes are usable only while the position is custom, so the box is ticked before
    // a number is typed.
    form->CBCustPos->Click();
    EXPECT_TRUE(tool->Shape()->CustomPosition());
    EXPECT_TRUE(form->Left.Edit->Enabled());
    form->Left.Edit->SetText(QStringLiteral("250"));
    EXPECT_EQ(tool->Left(), 250);
    // Going to percent narrows the range from pixels to at most 100. The 250 typed before becomes
    // 100 in the box and also in the tool, unlike when a form is merely shown, where the tool
    // keeps its value.
    form->CBUnits->SelectByUser(int(muPercent));
    EXPECT_EQ(tool->PositionUnits(), muPercent);
    EXPECT_EQ(form->Left.Position(), 100) << "percent holds at most 100";
    EXPECT_EQ(tool->Left(), 100);

    // A fixed position and a custom one exclude each other: choosing from the list unticks the
    // custom box and disables the coordinate boxes again.
    form->CBPos->SelectByUser(int(ppRightBottom));
    EXPECT_EQ(tool->Position(), ppRightBottom);
    EXPECT_FALSE(tool->Shape()->CustomPosition()) << "choosing a position leaves the custom one";
    EXPECT_FALSE(form->CBCustPos->Checked());
    EXPECT_FALSE(form->Left.Edit->Enabled());
    EXPECT_FALSE(form->Top.UpDown->Enabled());
    EXPECT_TRUE(form->Left.Label->Enabled()) << "the captions stay";
    EXPECT_TRUE(form->Top.Label->Enabled());

    // Automatic size is switched off first, so that the width typed next is the one the tool
    // keeps.
    form->CBAutoSize->Click();
    EXPECT_FALSE(tool->AutoSize());
    form->Width.Edit->SetText(QStringLiteral("120"));
    EXPECT_EQ(tool->Width(), 120);

    form->EX->SetText(QStringLiteral("40"));
    EXPECT_EQ(tool->Callout()->XPosition(), 40);
    // The callout's boxes ignore a text that is no number and show no message; the Z box below
    // also keeps the old value but reports the error.
    form->EX->SetText(QStringLiteral("4x"));
    EXPECT_EQ(tool->Callout()->XPosition(), 40) << "a text that is no number changes nothing";
    form->PosZ.Edit->SetText(QStringLiteral("7"));
    EXPECT_EQ(tool->Z(), 7);
    for (const char* bad : {"1.5", "x"}) {
        // An answer is queued on each pass before the text is set, because the bad text brings up
        // a message box that has to be closed.
        answers_.messageAnswers = {mrOk};
        form->PosZ.Edit->SetText(QString::fromLatin1(bad));
        EXPECT_EQ(tool->Z(), 7) << bad;
        // Stops here when no message came, since taking the last element of an empty list is not
        // allowed.
        ASSERT_FALSE(answers_.messages().empty()) << "the conversion error is told";
        EXPECT_EQ(answers_.messages().back().text,
                  QStringLiteral("'%1' is not a valid integer value").arg(QString::fromLatin1(bad)));
    }
    form->CBHead->SelectByUser(int(ahSolid));
    EXPECT_EQ(tool->Callout()->ArrowHead(), ahSolid);

    EXPECT_EQ(form->IShapeEditor, nullptr) << "the text page is made once the form is on screen";
    form->Timer1->Fire();
    ASSERT_NE(form->IShapeEditor, nullptr);
    EXPECT_TRUE(form->IShapeEditor->TabText->TabVisible());
    // Trimmed because the text of a memo may end in a line break that the tool's text does not
    // have.
    EXPECT_EQ(form->IShapeEditor->MemoText->Lines()->Text().trimmed(), QStringLiteral("Note"));
}

TEST_F(ToolEditors, ColourLineValueAndStyle)
{
    auto* tool = AddTool<TColorLineTool>();
    tool->SetAxis(chart_->LeftAxis());
    tool->SetValue(4);
    auto* form = Open<TColorLineToolEditor>(tool);
    EXPECT_FALSE(form->BPen->Visible());
    EXPECT_EQ(form->EValue->Text(), QStringLiteral("4"));
    // The value box follows the style: it is disabled for the centred line and enabled again for
    // the custom one.
    form->CBStyle->SelectByUser(int(clCenter));
    EXPECT_EQ(tool->Style(), clCenter);
    EXPECT_FALSE(form->EValue->Enabled());
    form->CBStyle->SelectByUser(int(clCustom));
    EXPECT_TRUE(form->EValue->Enabled());
    form->EValue->SetText(QStringLiteral("12.5"));
    EXPECT_DOUBLE_EQ(tool->Value(), 12.5);
    // The editor takes over a text only if it can be read as a number, so a half-typed or wrong
    // entry leaves the line at 12.5.
    form->EValue->SetText(QStringLiteral("twelve"));
    EXPECT_DOUBLE_EQ(tool->Value(), 12.5) << "a bad text keeps the line where it was";
    form->CBDraw3D->Click();
    EXPECT_FALSE(tool->Draw3D());
}

TEST_F(ToolEditors, ColourBandEdgesAndTheirLineEditors)
{
    auto* band = AddTool<TColorBandTool>();
    band->SetAxis(chart_->LeftAxis());
    band->SetStartValue(2);
    band->SetEndValue(5);
    // Only the start line is active, so the two check boxes must differ and a mix-up of start and
    // end would show.
    band->StartLine()->SetActive(true);
    auto* form = Open<TColorBandToolEditor>(band);
    EXPECT_TRUE(form->CBStartActive->Checked());
    EXPECT_FALSE(form->CBEndActive->Checked());
    EXPECT_EQ(form->EStart->Text(), QStringLiteral("2"));
    form->EEnd->SetText(QStringLiteral("7.5"));
    EXPECT_DOUBLE_EQ(band->EndValue(), 7.5);
    form->EEnd->SetText(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(band->EndValue(), 7.5);
    form->CBStartActive->Click();
    EXPECT_FALSE(band->StartLine()->Active()) << "unticking hides the start line";

    // Selecting the tab makes a complete colour line editor that edits the band's own start line.
    // Its value page and top panel are hidden, as the band's form has the edge's value itself.
    form->PageControl1->SelectPageByUser(form->TabStart);
    ASSERT_NE(form->IStart, nullptr);
    TColorLineToolEditor* first = form->IStart;
    EXPECT_EQ(TagObject<TColorLineTool>(first), band->StartLine());
    EXPECT_FALSE(first->TabValue->TabVisible());
    EXPECT_FALSE(first->PanelTop->Visible());
    // A round trip through another tab. Both the pointer and the number of editors on the page
    // must stay the same, since a second editor could be added without the pointer showing it.
    form->PageControl1->SelectPageByUser(form->TabOptions);
    form->PageControl1->SelectPageByUser(form->TabStart);
    EXPECT_EQ(form->IStart, first) << "the start tab embeds one line editor";
    int editors = 0;
    for (int i = 0; i < form->TabStart->ControlCount(); ++i)
        editors += dynamic_cast<TColorLineToolEditor*>(form->TabStart->Controls(i)) != nullptr;
    EXPECT_EQ(editors, 1);
    // With the value page hidden, the timer has to leave the border page as the active one.
    first->Timer1->Fire();
    EXPECT_EQ(first->PageControl1->ActivePage(), first->TabBorder);

    // Counts the components the line reports as its children, which are the ones written out with
    // it.
    const auto children = [](TColorLineTool* Line) {
        int n = 0;
        Line->GetChildren([&n](duz::TComponent*) { ++n; }, nullptr);
        return n;
    };
    // Starts from zero, so the one child found after the click is known to come from the click.
    ASSERT_EQ(children(band->StartLine()), 0);
    form->CBStartAnnValue->Click();
    EXPECT_TRUE(band->StartLine()->AnnotationValue());
    EXPECT_EQ(children(band->StartLine()), 1) << "the value's annotation is made at once and stored with the line";

    form->Trans.Edit->SetText(QStringLiteral("30"));
    EXPECT_EQ(band->Transparency(), 30);
}

TEST_F(ToolEditors, GridBandSlidersShowTheBandsTransparency)
{
    auto* grid = AddTool<TGridBandTool>();
    grid->SetAxis(chart_->LeftAxis());
    // The first band is set before the form opens and tests reading; the second is changed through
    // its slider and tests writing. Different numbers, 40 and 15, would reveal crossed sliders.
    grid->Band1()->SetTransparency(40);
    auto* form = Open<TGridBandToolEdit>(grid);
    EXPECT_EQ(form->TBTransp1->Position(), 40);
    EXPECT_EQ(form->LTransp1->Caption(), QStringLiteral("40"));
    EXPECT_EQ(form->TabBand1->ControlCount(), 2) << "the brush editor joins the slider panel";
    form->TBTransp2->SetPosition(15);
    EXPECT_EQ(grid->Band2()->Transparency(), 15);
    EXPECT_EQ(form->LTransp2->Caption(), QStringLiteral("15"));
}

TEST_F(ToolEditors, AxisArrowAndAxisScrollEditors)
{
    auto* arrows = AddTool<TAxisArrowTool>();
    arrows->SetAxis(chart_->BottomAxis());
    auto* form = Open<TAxisArrowToolEditor>(arrows);
    form->Length.Edit->SetText(QStringLiteral("30"));
    EXPECT_EQ(arrows->Length(), 30);
    // A typed zero is raised to the minimum of 1 and stored. This is the opposite of showing the
    // form, which leaves a zero in the tool alone.
    form->Scroll.Edit->SetText(QStringLiteral("0"));
    EXPECT_EQ(arrows->ScrollPercent, 1) << "the scroll step is at least 1 %";
    form->CBPos->SelectByUser(int(aaEnd));
    EXPECT_EQ(arrows->Position(), aaEnd);

    auto* scroll = AddTool<TAxisScrollTool>();
    auto* scrolling = Open<TAxisScrollEditor>(scroll);
    EXPECT_FALSE(scrolling->BPen->Visible());
    scrolling->CBLimit->SelectByUser(3);
    EXPECT_EQ(scroll->Limit, slBoth);
    scrolling->CBInverted->Click();
    EXPECT_TRUE(scroll->ScrollInverted);
}

TEST_F(ToolEditors, AxisBreaksListAndValues)
{
    auto* tool = AddTool<TAxisBreaksTool>();
    tool->SetAxis(chart_->LeftAxis());
    auto* form = Open<TAxisBreaksEditor>(tool);
    EXPECT_TRUE(form->BPen->Visible());
    EXPECT_FALSE(form->EStart->Enabled()) << "no breaks, nothing selected";
    // The list in its group, the buttons and gap on a bar, the edges on a lower panel.
    EXPECT_EQ(form->LBreaks->Parent()->Name(), QStringLiteral("GroupBreaks"));
    // The element type is written out because the controls are of different classes, and a plain
    // braced list could not deduce a common one.
    for (::TControl* c : std::initializer_list<::TControl*>{form->SpeedButton1, form->SBDelete, form->TrackBar1})
        EXPECT_EQ(c->Parent()->Name(), QStringLiteral("PanelBar")) << c->Name().toStdString();
    for (::TControl* c : std::initializer_list<::TControl*>{form->EStart, form->EEnd})
        EXPECT_EQ(c->Parent()->Name(), QStringLiteral("PanelLower")) << c->Name().toStdString();
    // Adding a break also selects and ticks it, which is why the edge boxes become usable without
    // a click in the list.
    form->SpeedButton1->Click();
    ASSERT_EQ(tool->Breaks()->Count(), 1);
    TAxisBreak* added = tool->Breaks()->Get(0);
    EXPECT_DOUBLE_EQ(added->StartValue(), 0);
    EXPECT_DOUBLE_EQ(added->EndValue(), 0);
    EXPECT_TRUE(form->EStart->Enabled());
    EXPECT_TRUE(form->LBreaks->Checked(0));

    // The end is raised first, so the start of 5 then lies below it and neither edge pushes the
    // other: the break runs from 5 to 20.
    form->EEnd->SetText(QStringLiteral("20"));
    form->EStart->SetText(QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(added->StartValue(), 5);
    EXPECT_DOUBLE_EQ(added->EndValue(), 20);
    // The edges may meet but not cross. An end of 3 pulls the start down from 5 to 3; the start of
    // 9 typed next pushes the end up from 3 to 9.
    form->EEnd->SetText(QStringLiteral("3"));
    EXPECT_EQ(form->EStart->Text(), QStringLiteral("3")) << "an end before the start moves the start too";
    EXPECT_DOUBLE_EQ(added->StartValue(), 3);
    EXPECT_DOUBLE_EQ(added->EndValue(), 3);
    form->EStart->SetText(QStringLiteral("9"));
    EXPECT_EQ(form->EEnd->Text(), QStringLiteral("9"));
    form->EStart->SetText(QStringLiteral("nine"));
    EXPECT_DOUBLE_EQ(added->StartValue(), 9);

    // Unticking a line disables the break but keeps it in the list, so it can still be deleted
    // below.
    form->LBreaks->ToggleByUser(0);
    EXPECT_FALSE(added->Enabled());
    form->TrackBar1->SetPosition(40);
    EXPECT_EQ(tool->GapSize(), 40);
    form->SBDelete->Click();
    EXPECT_EQ(tool->Breaks()->Count(), 0);
    EXPECT_FALSE(form->SBDelete->Enabled());
}

// Deleting a break selects the line above it, none when the first goes.
TEST_F(ToolEditors, AxisBreaksDeleteSelectsTheLineAbove)
{
    // With three breaks, deleting number d selects d - 1. Deleting the first gives -1, so the edge
    // boxes and the delete button are disabled although two breaks remain.
    struct Case {
        int deleted;
        int selected;
    } cases[] = {{2, 1}, {1, 0}, {0, -1}};
    for (const Case& c : cases) {
        // Each case has its own tool and form, so a selection left by the case before cannot
        // influence the result.
        auto* tool = AddTool<TAxisBreaksTool>();
        tool->SetAxis(chart_->LeftAxis());
        // Makes the breaks 0 to 5, 10 to 15 and 20 to 25, in the order of the list.
        for (int i = 0; i < 3; ++i)
            tool->Breaks()->Add(i * 10, i * 10 + 5);
        auto* form = Open<TAxisBreaksEditor>(tool);
        form->LBreaks->ClickItem(c.deleted);
        form->SBDelete->Click();
        ASSERT_EQ(tool->Breaks()->Count(), 2) << c.deleted;
        EXPECT_EQ(form->LBreaks->ItemIndex(), c.selected) << c.deleted;
        EXPECT_EQ(form->EStart->Enabled(), c.selected >= 0) << c.deleted;
        EXPECT_EQ(form->SBDelete->Enabled(), c.selected >= 0) << c.deleted;
    }
}

TEST_F(ToolEditors, AxisBreaksOnADateTimeAxis)
{
    // The bottom axis becomes a date-time axis through the X values of the line series.
    line_->XValues()->SetDateTime(true);
    auto* tool = AddTool<TAxisBreaksTool>();
    tool->SetAxis(chart_->BottomAxis());
    tool->Breaks()->Add(45000, 45010);
    // Without this the boxes might show plain numbers, and the checks below would fail for a
    // reason that has nothing to do with the editor.
    ASSERT_TRUE(chart_->BottomAxis()->IsDateTime());
    auto* form = Open<TAxisBreaksEditor>(tool);
    EXPECT_EQ(form->EStart->Text(), DateToStr(45000));
    answers_.messageAnswers = {mrOk};
    // On a date-time axis a bad text brings up a message naming the text, and the start of the
    // break stays. On the numeric axis above, the bad text is only tested for leaving the value
    // alone.
    form->EStart->SetText(QStringLiteral("not a date"));
    EXPECT_DOUBLE_EQ(tool->Breaks()->Get(0)->StartValue(), 45000);
    ASSERT_FALSE(answers_.messages().empty());
    EXPECT_TRUE(answers_.messages().back().text.contains(QStringLiteral("not a date")));
}

TEST_F(ToolEditors, DataTableAutomaticPositionOffKeepsThePlace)
{
    auto* table = AddTool<TDataTableTool>();
    // Both coordinates are set before the form opens. They must come through unchanged when
    // automatic placing is switched off and the boxes become usable.
    table->SetLeft(30);
    table->SetTop(12);
    auto* form = Open<TDataTableEditor>(table);
    // The legend's symbol and font pages and the table's font page are filled on showing.
    EXPECT_EQ(form->PageControl1->ActivePage(), form->TabFormat);
    EXPECT_EQ(CountChildren<TSymbolEditor>(form->TabLegendSymbol), 1);
    EXPECT_EQ(CountChildren<TDuzFontEditor>(form->TabLegendText), 1);
    EXPECT_EQ(CountChildren<TDuzFontEditor>(form->TabText), 1);
    form->PageControl1->SelectPageByUser(form->TabText);
    EXPECT_EQ(CountChildren<TDuzFontEditor>(form->TabText), 1) << "not a second time";
    EXPECT_TRUE(form->CBAutoPos->Checked());
    EXPECT_FALSE(form->Left.Edit->Enabled());
    form->CBAutoPos->Click();
    EXPECT_FALSE(table->AutoPosition());
    EXPECT_TRUE(form->Left.Edit->Enabled());
    EXPECT_EQ(form->Left.Position(), 30);
    EXPECT_EQ(form->Top.Position(), 12);
    EXPECT_EQ(table->Left(), 30) << "switching automatic off keeps the table where it was";
    // Negative positions are allowed, so the box must not stop at zero.
    form->Top.Edit->SetText(QStringLiteral("-20"));
    EXPECT_EQ(table->Top(), -20);
    form->CBOtherSide->Click();
    EXPECT_TRUE(table->Legend()->OtherSide());
}

TEST_F(ToolEditors, ScrollBarEditorsFoundByEitherSpelling)
{
    auto* legendBar = AddTool<TLegendScrollBar>();
    // The form is not embedded here, only created and looked up, and the smart pointer destroys it
    // at the end of the test while the host still exists.
    std::unique_ptr<::TForm> byTool(DuzCreateEditorForm(legendBar->GetEditorClass(), &host_, legendBar));
    auto* legendForm = dynamic_cast<TScrollbarEditor*>(byTool.get());
    ASSERT_NE(legendForm, nullptr) << "TScrollBarEditor finds TScrollbarEditor";
    EXPECT_EQ(legendForm->FindComponent(QStringLiteral("LThumbSize")), legendForm->ThumbSize.Label);

    auto* axisBar = AddTool<TAxisScrollBarTool>();
    // The right axis is chosen because it is item 1; a list left at its first item would show 0
    // and fail.
    axisBar->SetAxis(chart_->RightAxis());
    auto* form = Open<TAxisScrollBarEditor>(axisBar);
    EXPECT_EQ(form->CBAxis->ItemIndex(), 1) << "the bar's own axis";
    form->CBAxis->SelectByUser(3);
    EXPECT_EQ(axisBar->Axis(), chart_->BottomAxis());
    form->Margin.Edit->SetText(QStringLiteral("12"));
    EXPECT_EQ(axisBar->Margin(), 12);
    form->PageControl1->SelectPageByUser(form->TabFormat);
    // The nested editor holds the same bar in its Tag, so what is typed on the format page reaches
    // axisBar directly.
    ASSERT_EQ(TagObject<TAxisScrollBarTool>(form->IScrollBar), axisBar);
    EXPECT_FALSE(form->IScrollBar->ThumbSize.Edit->Visible()) << "the axis bar sizes its thumb itself";
    form->IScrollBar->Size.Edit->SetText(QStringLiteral("24"));
    EXPECT_EQ(axisBar->Size(), 24);
    form->IScrollBar->CBStyle->SelectByUser(2);
    EXPECT_EQ(axisBar->Thumb()->Style(), stsThumb2);
}

TEST_F(ToolEditors, ArrowComboAndRepaintMonitorEditors)
{
    auto* arrow = AddTool<TArrowTool>();
    arrow->FromPoint()->SetPoint(duz::TPoint{10, 20});
    arrow->ToPoint()->SetPoint(duz::TPoint{200, 120});
    // Not a whole number on purpose: the slider shows 44.6 rounded to 45, where cutting off the
    // fraction would give 44.
    arrow->SetAngle(44.6);
    auto* arrows = Open<TArrowToolEditor>(arrow);
    EXPECT_EQ(arrows->TBAngle->Position(), 45);
    EXPECT_EQ(arrow->FromPoint()->Point(), (duz::TPoint{10, 20})) << "filling the boxes writes nothing back";
    arrows->ToY.Edit->SetText(QStringLiteral("150"));
    EXPECT_EQ(arrow->ToPoint()->Y(), 150);
    arrows->TBTransp->SetPosition(30);
    EXPECT_EQ(arrow->Transparency(), 30);

    auto* combo = AddTool<TDuzCombo>();
    combo->SetItems({QStringLiteral("Red"), QStringLiteral("Blue")});
    combo->SetItemIndex(1);
    auto* combos = Open<TComboToolEditor>(combo);
    EXPECT_EQ(combos->ComboSelected->Items()->Count(), 2);
    // Replaces all lines at once. The number of items goes from 2 to 3 and the selected index 1
    // still points to "Blue".
    combos->Items->Lines()->SetText(QStringLiteral("Red\nBlue\nGreen"));
    EXPECT_EQ(combo->Count(), 3);
    EXPECT_EQ(combos->ComboSelected->Items()->Count(), 3) << "the selectable items follow the memo at once";
    EXPECT_EQ(combos->ComboSelected->ItemIndex(), 1);
    combos->ComboSelected->SelectByUser(2);
    EXPECT_EQ(combo->ItemIndex(), 2);

    auto* monitor = AddTool<TRepaintMonitor>();
    auto* monitors = Open<TRepaintMonitorEditor>(monitor);
    EXPECT_EQ(monitors->LInterval->Caption(), QStringLiteral("1000 msec"));
    EXPECT_EQ(monitors->TBInterval->LineSize(), 10) << "the arrow keys step by 10 ms";
    EXPECT_EQ(monitors->TBInterval->PageSize(), 250) << "PgUp/PgDn step by a tick";
    // The slider's position is the interval in milliseconds, and the label has to follow it along
    // with the tool.
    monitors->TBInterval->SetPosition(250);
    EXPECT_EQ(monitor->Interval(), 250);
    EXPECT_EQ(monitors->LInterval->Caption(), QStringLiteral("250 msec"));
    monitors->RGMode->SetItemIndex(2);
    EXPECT_EQ(monitor->Mode(), rmMemory);
    // The timer selects the monitor page and makes the shape editor, so both can be checked only
    // after it has fired.
    monitors->Timer1->Fire();
    EXPECT_EQ(monitors->PageControl1->ActivePage(), monitors->TabMonitor) << "the monitor page is the main one";
    ASSERT_NE(monitors->IShapeEditor, nullptr);
    EXPECT_FALSE(monitors->IShapeEditor->TabText->TabVisible());
}

}  // namespace tooleditorstest
