// The series gallery dialog (choosing a kind of series, changing one, templates, search,
// the list style, its remembered size) and the two-list selection form.
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/shell/Gallery.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/forms/SelectList.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/Palettes.h"
#include "chart/engine/Titles.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/analysis/DuzFunci.h"
#include "chart/series/BarSeries.h"
#include "chart/series/GeometryFunctions.h"
#include "chart/series/HistogramSeries.h"
#include "chart/series/LineSeries.h"
#include "chart/series/PieSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace gallerydialogtest {
using namespace duz;
using editortest::EditorsFixture;

// Runs the series gallery from a script. Answer sets up a handler for the next modal form; the
// case then calls the function that opens the gallery, and the handler works its controls and sets
// the modal result before that call returns. The outcome is read from the chart, the returned
// series or the choice record. Other cases make the dialog without running it modally and call its
// handlers themselves, mostly for the functions tab, whose list comes from a registry shared by
// the process. The later classes check the scroll steps on screen and the form that moves rows
// between two lists.
class GalleryDialog : public EditorsFixture {
protected:
    // Answers the gallery with `drive` (which closes it).
    void Answer(std::function<void(TDuzGallery*)> drive)
    {
        // The handler is copied into the lambda, because it runs only when the gallery opens,
        // after Answer has returned. A failed ASSERT inside leaves just the handler and not the
        // case.
        DriveModal([drive](::TForm* form) {
            auto* gallery = dynamic_cast<TDuzGallery*>(form);
            ASSERT_NE(gallery, nullptr);
            drive(gallery);
        });
    }
    // Finds the first cell whose first series is of the given class, skipping empty cells. Class
    // descriptions are compared by address, so a derived class with its own description does not
    // match. Gives null when there is no such cell.
    static TGalleryChart* CellOf(TChartGalleryPanel* panel, const TClassInfo& cls)
    {
        for (int i = 0; i < panel->ChartCount(); ++i)
            if (panel->GetChart(i)->SeriesCount() > 0 && &panel->GetChart(i)->Series(0)->ClassInfo() == &cls)
                return panel->GetChart(i);
        return nullptr;
    }
    TChart chart_;
};

TEST_F(GalleryDialog, TheChosenKindIsAddedToTheChart)
{
    // Turned on first, so that clearing the 3D box in the gallery has an effect that can be seen
    // on the chart.
    chart_.SetView3D(true);
    Answer([this](TDuzGallery* g) {
        EXPECT_TRUE(g->TabTemplates->TabVisible());
        TGalleryChart* bar = CellOf(g->ChartGalleryPanel1, TBarSeries::StaticClassInfo());
        ASSERT_NE(bar, nullptr);
        g->ChartGalleryPanel1->SelectChart(bar);
        g->CB3D->SetChecked(false);
        g->SetModalResult(mrOk);
    });
    // Starts at a value the gallery should not return, so the 0 checked at the end shows that the
    // call wrote it.
    int sub = -1;
    TChartSeries* added = CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub);
    ASSERT_NE(added, nullptr);
    // Compared by address, which asks for the bar class itself and not for one derived from it.
    EXPECT_EQ(&added->ClassInfo(), &TBarSeries::StaticClassInfo());
    EXPECT_EQ(added->ParentChart(), &chart_);
    // In a running program (the chart is not being designed) the new series starts empty:
    // its points come from the Data Source tab or the data grid.
    EXPECT_EQ(added->Count(), 0);
    EXPECT_FALSE(chart_.View3D());
    EXPECT_EQ(sub, 0);
}

// The palette rows are the registered palettes themselves: row n is palette n, for the
// cells at once and for the chart on OK. A chart with a palette of its own keeps it.
TEST_F(GalleryDialog, ThePaletteRowIsThePaletteIndex)
{
    QStringList names;
    ColorPalettes().AddTo(names, false);
    // The case picks row 5, so at least six palettes have to be registered.
    ASSERT_GT(names.size(), 5);
    chart_.SetColorPaletteIndex(3);
    Answer([&](TDuzGallery* g) {
        ASSERT_EQ(g->CBPalette->Items()->Count(), names.size());
        EXPECT_EQ(g->CBPalette->Items()->Strings(0), names[0]);
        EXPECT_EQ(g->CBPalette->ItemIndex(), 3);
        // Chosen as a user does, so the cells must follow at once, while the dialog is still open.
        // The chart started with 3 and gets 5 on OK.
        g->CBPalette->SelectByUser(5);
        ASSERT_GT(g->ChartGalleryPanel1->ChartCount(), 0);
        EXPECT_EQ(g->ChartGalleryPanel1->GetChart(0)->ColorPaletteIndex(), 5);
        g->ChartGalleryPanel1->SelectChart(CellOf(g->ChartGalleryPanel1, TBarSeries::StaticClassInfo()));
        g->SetModalResult(mrOk);
    });
    int sub = 0;
    ASSERT_NE(CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub), nullptr);
    EXPECT_EQ(chart_.ColorPaletteIndex(), 5);

    // An index of -2 together with a colour list of its own. No row stands for that, so the list
    // shows -1, and OK must leave both the index and the colours as they were.
    chart_.SetColorPaletteIndex(-2);
    chart_.ColorPalette() = {0x123456, 0x654321};
    Answer([&](TDuzGallery* g) {
        EXPECT_EQ(g->CBPalette->ItemIndex(), -1);
        g->ChartGalleryPanel1->SelectChart(CellOf(g->ChartGalleryPanel1, TBarSeries::StaticClassInfo()));
        g->SetModalResult(mrOk);
    });
    ASSERT_NE(CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub), nullptr);
    EXPECT_EQ(chart_.ColorPaletteIndex(), -2);
    EXPECT_EQ(chart_.ColorPalette(), (std::vector<TColor>{0x123456, 0x654321}));
}

TEST_F(GalleryDialog, CancelAddsNothing)
{
    Answer([](TDuzGallery* g) { g->SetModalResult(mrCancel); });
    int sub = 0;
    // After a cancel there is no series to return, and the chart stays empty.
    EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub), nullptr);
    EXPECT_EQ(chart_.SeriesCount(), 0);
}

TEST_F(GalleryDialog, ChangingASeriesReplacesItAndHidesFunctionsAndTemplates)
{
    auto* line = new TLineSeries(&chart_);
    line->SetParentChart(&chart_);
    line->Add(3);
    line->Add(5);
    // The call takes this pointer by reference and sets it to the replacement. The variable "line"
    // is not used after the change, since the series it names has been replaced.
    TChartSeries* series = line;
    Answer([](TDuzGallery* g) {
        EXPECT_FALSE(g->TabFunctions->TabVisible());
        EXPECT_FALSE(g->TabTemplates->TabVisible());
        EXPECT_EQ(g->ChartGalleryPanel1->SelectedSeriesClass(), &TLineSeries::StaticClassInfo())
            << "the series' own kind is selected";
        // A kind other than the one already selected, so that OK really has something to replace.
        g->ChartGalleryPanel1->SelectChart(CellOf(g->ChartGalleryPanel1, TBarSeries::StaticClassInfo()));
        g->SetModalResult(mrOk);
    });
    ChangeSeriesTypeGallery(nullptr, series);
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(&series->ClassInfo(), &TBarSeries::StaticClassInfo());
    // Replaced and not added: the chart still has one series, and it is the one the pointer now
    // names.
    EXPECT_EQ(chart_.SeriesCount(), 1);
    EXPECT_EQ(chart_.Series(0), series);
    EXPECT_EQ(series->Count(), 2) << "the data comes along";
}

TEST_F(GalleryDialog, InTheListStyleTheOwnClassWithoutAVariantCreatesNothing)
{
    // The stored mode is read when the gallery opens, so it has to be saved before the call; 1
    // gives the list style.
    DuzSaveIntegerOption(QStringLiteral("GalleryMode"), 1);
    auto* pie = new TPieSeries(&chart_);
    pie->SetParentChart(&chart_);
    TChartSeries* series = pie;
    Answer([](TDuzGallery* g) {
        EXPECT_TRUE(g->AlternateStyle);
        EXPECT_TRUE(g->ChartListBox1->Visible());
        ASSERT_NE(g->ChartListBox1->SelectedSeries(), nullptr);
        EXPECT_EQ(&g->ChartListBox1->SelectedSeries()->ClassInfo(), &TPieSeries::StaticClassInfo());
        // OK with the series' own class and no variant picked asks for no change, which is what
        // keeps the object alive below.
        EXPECT_EQ(g->ChartSubGallery->SelectedChart(), nullptr) << "no variant is chosen until one is picked";
        g->SetModalResult(mrOk);
    });
    ChangeSeriesTypeGallery(nullptr, series);
    // The same object and not merely the same class: nothing was created and swapped in.
    EXPECT_EQ(series, pie);
    EXPECT_EQ(chart_.SeriesCount(), 1);
    EXPECT_EQ(chart_.Series(0), pie);
}

// Changing the kind of several series at once: the first one's choice is handed on to the
// others, also when it is the first one's own kind (which keeps the first series); a
// cancel hands on nothing.
TEST_F(GalleryDialog, TheChosenKindOfTheFirstSeriesGoesToTheOthers)
{
    DuzSaveIntegerOption(QStringLiteral("GalleryMode"), 1);
    // The second field makes the handler cancel; the third is the class expected of the second
    // series afterwards.
    struct Case {
        const char* what;
        bool cancel;
        const TClassInfo* second;
    };
    // The first series is a line and the second a bar. Accepting the line turns the second into a
    // line; cancelling leaves it a bar.
    for (const Case& c : {Case{"own kind chosen", false, &TLineSeries::StaticClassInfo()},
                          Case{"cancelled", true, &TBarSeries::StaticClassInfo()}}) {
        SCOPED_TRACE(c.what);
        // Both turns use the same chart, so the first turn's series go before new ones are made.
        chart_.FreeAllSeries();
        auto* line = new TLineSeries(&chart_);
        line->SetParentChart(&chart_);
        auto* bar = new TBarSeries(&chart_);
        bar->SetParentChart(&chart_);
        ::TForm form(nullptr);
        // The form owns the list box and frees it at the end of the turn.
        auto* list = new TChartListBox(&form);
        list->SetParent(&form);
        // Switched on before the rows are selected, since a single-selection list could not hold
        // both.
        list->SetMultiSelect(true);
        list->SetChart(&chart_);
        list->SetSelected(0, true);
        list->SetSelected(1, true);
        // The list box reaches the gallery through these hooks. They are in place only around the
        // call, so that other cases are not affected.
        InstallGalleryHooks();
        // Capturing the case by reference holds because the gallery opens and closes within this
        // turn of the loop.
        Answer([&c](TDuzGallery* g) {
            ASSERT_NE(g->ChartListBox1->SelectedSeries(), nullptr);
            EXPECT_EQ(&g->ChartListBox1->SelectedSeries()->ClassInfo(), &TLineSeries::StaticClassInfo());
            g->SetModalResult(c.cancel ? mrCancel : mrOk);
        });
        list->ChangeTypeSeries();
        RemoveGalleryHooks();
        ASSERT_EQ(chart_.SeriesCount(), 2);
        EXPECT_EQ(chart_.Series(0), line) << "the first series keeps its own kind";
        EXPECT_EQ(&chart_.Series(1)->ClassInfo(), c.second);
        // The list lets go of the chart before the form is destroyed and before the next turn
        // frees the series that the list shows.
        list->SetChart(nullptr);
    }
}

TEST_F(GalleryDialog, InTheListStyleAVariantIsPassedOn)
{
    DuzSaveIntegerOption(QStringLiteral("GalleryMode"), 1);
    Answer([](TDuzGallery* g) {
        TChartListBox* list = g->ChartListBox1;
        // Stays at -1 when no row holds a bar series, and the check after the loop then ends the
        // handler.
        int barRow = -1;
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (&list->Series(i)->ClassInfo() == &TBarSeries::StaticClassInfo())
                barRow = i;
        ASSERT_GE(barRow, 0);
        // The list opens with a row already selected, so that is cleared first to leave the bar as
        // the only one.
        list->ClearSelection();
        list->SetSelectedSeries(list->Series(barRow));
        // Called by hand after selecting from code, so that the variants shown belong to the bar.
        g->ListSelected();
        // Picking cell 2 needs at least three variants.
        ASSERT_GT(g->ChartSubGallery->ChartCount(), 2);
        g->ChartSubGallery->SelectChart(g->ChartSubGallery->GetChart(2));
        g->SetModalResult(mrOk);
    });
    TGalleryChoice choice;
    EXPECT_TRUE(GetChartGalleryClass(nullptr, nullptr, true, choice, false, 0, 0, &chart_));
    EXPECT_EQ(choice.SeriesClass, &TBarSeries::StaticClassInfo());
    // The position of the picked cell comes back as the variant, here 2, while the class comes
    // from the list row.
    EXPECT_EQ(choice.SubIndex, 2);
    EXPECT_EQ(choice.FunctionClass, nullptr);
}

TEST_F(GalleryDialog, ATemplateWithoutATargetChartChangesNothing)
{
    auto* bar = new TBarSeries(&chart_);
    bar->SetParentChart(&chart_);
    TChartSeries* series = bar;
    (void)series;
    Answer([](TDuzGallery* g) {
        g->TabTypes->SetActivePage(g->TabTemplates);
        g->TabTypesChange();
        ASSERT_EQ(g->Templates->ChartCount(), 4) << "stacked bars, line and point, concentric donuts, Pareto";
        g->Templates->SelectChart(g->Templates->GetChart(0));
        // Takes the target away after a template is chosen. With null also passed as the chart
        // below, the template has nowhere to go and the call must report no choice.
        g->ITargetChart = nullptr;
        g->SetModalResult(mrOk);
    });
    TGalleryChoice choice;
    EXPECT_FALSE(GetChartGalleryClass(nullptr, nullptr, true, choice, false, 0, 0, nullptr));
    // The bar's chart was never handed to the gallery, so it must still have its one series.
    EXPECT_EQ(chart_.SeriesCount(), 1);
}

TEST_F(GalleryDialog, ATemplateIsCopiedIntoTheTargetChartKeepingItsTitle)
{
    // The title text and the three settings after it belong to the chart and must come through the
    // copy, although the template has its own.
    chart_.Title()->SetLines({QStringLiteral("Mine")});
    chart_.Zoom()->Allow = false;
    chart_.AllowPanning = pmNone;
    chart_.ClipPoints = false;
    Answer([](TDuzGallery* g) {
        g->TabTypes->SetActivePage(g->TabTemplates);
        g->TabTypesChange();
        g->Templates->SelectChart(g->Templates->GetChart(0));
        g->SetModalResult(mrOk);
    });
    int sub = 0;
    // A template brings several series at once, so there is no single new one to return; the chart
    // itself is checked instead.
    EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub), nullptr);
    EXPECT_EQ(chart_.SeriesCount(), 3) << "the stacked bars";
    EXPECT_EQ(chart_.Title()->Lines(), QStringList{QStringLiteral("Mine")});
    EXPECT_FALSE(chart_.Zoom()->Allow) << "the chart keeps its zoom and panning permissions";
    EXPECT_EQ(chart_.AllowPanning, pmNone);
    EXPECT_FALSE(chart_.ClipPoints);
}

// The basic functions in the registry for the length of a test (this program's start-up
// does not register them).
struct BasicFunctions {
    BasicFunctions()
    {
        for (const auto& [cls, name] : kFunctions)
            RegisterDuzBasicFunction(*cls, name);
    }
    // Lists the table's entries one by one, while the constructor loops over the table. A function
    // added to the table must be added here too, or it stays registered after the test.
    ~BasicFunctions() { UnRegisterDuzFunctions({kFunctions[0].first, kFunctions[1].first, kFunctions[2].first}); }
    // Pairs each function class with a pointer to its name. The constructor and the destructor
    // both use this table, so what is registered and what is removed are the same classes.
    inline static const std::pair<const TClassInfo*, const QString*> kFunctions[] = {
        {&TAverageDuzFunction::StaticClassInfo(), &DuzMsg_FunctionAverage},
        {&TMultiplyDuzFunction::StaticClassInfo(), &DuzMsg_FunctionMultiply},
        {&TCustomDuzFunction::StaticClassInfo(), &DuzMsg_FunctionCustom},
    };
};

// The Functions tab of a dialog made without showing it, with the function of the class
// chosen in the list.
static TDuzFunction* ShowFunction(TDuzGallery& g, const TClassInfo& cls)
{
    // Selecting the tab is followed by its change handler, called by hand; the rows are read only
    // after that.
    g.TabTypes->SetActivePage(g.TabFunctions);
    g.TabTypesChange();
    TDuzSeriesTypes& types = CheckDuzSeriesTypes();
    for (int row = 0; row < g.LBFuncs->Items()->Count(); ++row) {
        // A row's object is not a pointer here but a number, the function's index among the
        // registered types, so the rows need not follow the registry's order.
        const int index = int(g.LBFuncs->Items()->ObjectValue(row));
        if (types[index]->FunctionClass == &cls) {
            g.LBFuncs->SetItemIndex(row);
            // Setting the row from code is followed by the click handler, after which the
            // demonstration function can be asked for.
            g.LBFuncsClick();
            return g.DemoFunction();
        }
    }
    // Fails the case and returns null; the callers check for null before they use the function.
    ADD_FAILURE() << "not listed among " << g.LBFuncs->Items()->Count() << " functions";
    return nullptr;
}

TEST_F(GalleryDialog, ThePeriodEditShowsAndSetsTheDemonstratedFunctionsPeriod)
{
    BasicFunctions registered;
    // Declared after the registration and so destroyed before it ends: the dialog never outlives
    // the functions it lists.
    TDuzGallery g(nullptr);
    TDuzFunction* average = ShowFunction(g, TAverageDuzFunction::StaticClassInfo());
    ASSERT_NE(average, nullptr);
    // The edit holds whole numbers, so the period is rounded before the two are compared.
    EXPECT_EQ(g.EPeriod->Text(), QString::number(std::nearbyint(average->Period())));
    // Setting the text is enough for the function to take the 7; no button or key is needed.
    g.EPeriod->SetText(QStringLiteral("7"));
    EXPECT_EQ(average->Period(), 7.0);
    EXPECT_TRUE(answers_.messages().empty());
    // A negative period: the function refuses it, and the refusal is told.
    answers_.defaultMessageAnswer = mrOk;
    g.EPeriod->SetText(QStringLiteral("-3"));
    // The 7 set before must survive the refused -3, and exactly one message may tell of it.
    EXPECT_EQ(average->Period(), 7.0);
    ASSERT_EQ(answers_.messages().size(), 1u);
    EXPECT_TRUE(answers_.messages()[0].text.contains(DuzMsg_FunctionPeriod)) << answers_.messages()[0].text.toStdString();
    ASSERT_NE(g.CBPeriod, nullptr);
    EXPECT_EQ(g.CBPeriod->Name(), QStringLiteral("CBPeriod"));
    EXPECT_EQ(g.CBPeriod->Parent(), g.PanelFuncTop) << "in the top bar, beside the period edit";
    // The box starts at or after the edit's right edge, so the two do not overlap.
    EXPECT_GE(g.CBPeriod->Left(), g.EPeriod->Left() + g.EPeriod->Width());
}

// Without the average among the functions, the tab opens with no function chosen and no
// demonstration.
TEST_F(GalleryDialog, WithoutTheAverageNoFunctionIsChosenAtFirst)
{
    RegisterDuzBasicFunction(TMultiplyDuzFunction::StaticClassInfo(), &DuzMsg_FunctionMultiply);
    // A local guard, so that the function is removed also when an ASSERT ends the case early.
    struct Unregister {
        ~Unregister() { UnRegisterDuzFunctions({&TMultiplyDuzFunction::StaticClassInfo()}); }
    } unregister;
    TDuzGallery g(nullptr);
    g.TabTypes->SetActivePage(g.TabFunctions);
    g.TabTypesChange();
    ASSERT_GT(g.LBFuncs->Items()->Count(), 0);
    // Shows that the case is set up as meant: the list has rows, but the average is not among
    // them.
    EXPECT_EQ(g.LBFuncs->Items()->IndexOf(DuzMsg_FunctionAverage), -1);
    EXPECT_EQ(g.LBFuncs->ItemIndex(), -1);
    EXPECT_EQ(g.ChartFunctions->SeriesCount(), 0);
}

// The function gallery of a chart: its one button applies the demonstration to the chart,
// tells the caller and, as the dialog's OK, ends it.
TEST_F(GalleryDialog, TheFunctionGalleryAppliesAndClosesOnItsOneButton)
{
    BasicFunctions registered;
    bool told = false;
    // The last argument is the caller's notice, which must have run by the time the button's click
    // returns.
    std::unique_ptr<TDuzGallery> g(TDuzGallery::AddFunctionGallery(nullptr, &chart_, [&] { told = true; }));
    EXPECT_FALSE(g->BCancel->Visible());
    EXPECT_EQ(g->BOK->Caption(), DuzMsg_Apply);
    EXPECT_FALSE(g->TabSeries->TabVisible());
    EXPECT_FALSE(g->TabTemplates->TabVisible());
    // Shown without a modal loop, so the click below can be made from here and the modal result
    // read afterwards.
    g->Show();
    ASSERT_GT(g->ChartFunctions->SeriesCount(), 0) << "a function is demonstrated";
    g->BOK->Click();
    EXPECT_TRUE(told);
    // The target chart was empty before, so equal counts mean that the whole demonstration was
    // applied, its source series included.
    EXPECT_EQ(chart_.SeriesCount(), g->ChartFunctions->SeriesCount());
    EXPECT_EQ(g->ModalResult(), mrOk);
    g->Hide();
}

TEST_F(GalleryDialog, TheDemonstrationFollowsTheSamplesBar)
{
    struct Case {
        const char* name;
        const TClassInfo* cls;
    };
    const Case cases[] = {
        {"average of sample values", &TAverageDuzFunction::StaticClassInfo()},
        {"multiply: a walk near 1", &TMultiplyDuzFunction::StaticClassInfo()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Registered anew for each turn and ahead of the dialog, so that the dialog is gone before
        // the functions are.
        BasicFunctions registered;
        TDuzGallery g(nullptr);
        TDuzFunction* function = ShowFunction(g, *c.cls);
        ASSERT_NE(function, nullptr);
        // Series 0 carries the sample values and the function's own series is drawn from them, so
        // the sample count is read here.
        TChartSeries* source = g.ChartFunctions->Series(0);
        EXPECT_EQ(source->Count(), 50);
        // The bar's position is the number of samples itself: 50 at the start, and 20 as soon as
        // it is moved.
        g.TBData->SetPosition(20);
        EXPECT_EQ(source->Count(), 20);
        if (c.cls == &TMultiplyDuzFunction::StaticClassInfo()) {
            // Starts in [0, 1) and moves by at most 0.025 a step.
            EXPECT_GE(source->YValues()->Value[0], 0.0);
            EXPECT_LT(source->YValues()->Value[0], 1.0);
            // The limit is a little above the largest step, so rounding in the subtraction cannot
            // fail a step of exactly 0.025.
            for (int i = 1; i < source->Count(); ++i)
                EXPECT_LE(std::abs(source->YValues()->Value[i] - source->YValues()->Value[i - 1]), 0.0251);
        }
        EXPECT_FALSE(function->ParentSeries()->GetVertAxis()->Grid()->Visible());
    }
}

// The centroid's demonstration fixes the axes to its point cloud; the demonstration of
// the function chosen after it must scale to its own data again, not stay squashed.
TEST_F(GalleryDialog, AFunctionAfterTheCentroidGetsAutomaticAxesAgain)
{
    BasicFunctions registered;
    // The centroid is not among the basic functions, so it is registered here and gets a guard of
    // its own.
    RegisterDuzFunction(TCentroidDuzFunction::StaticClassInfo(), &DuzMsg_FunctionCentroid, &DuzMsg_GalleryStats, 1);
    struct Unregister {
        ~Unregister() { UnRegisterDuzFunctions({&TCentroidDuzFunction::StaticClassInfo()}); }
    } unregister;
    TDuzGallery g(nullptr);
    // Both functions are shown in this one chart, so axis settings left by the first could reach
    // the second.
    TChart* demo = g.ChartFunctions.get();
    ASSERT_NE(ShowFunction(g, TCentroidDuzFunction::StaticClassInfo()), nullptr);
    ASSERT_FALSE(demo->BottomAxis()->Automatic()) << "the centroid shows its cloud in a fixed range";
    // Makes sure the first demonstration leaves a range far wider than the 50 samples need.
    // Without this the check at the end would prove nothing.
    ASSERT_GT(demo->BottomAxis()->Maximum(), 500.0);

    ASSERT_NE(ShowFunction(g, TAverageDuzFunction::StaticClassInfo()), nullptr);
    // All four axes are checked, and the minimum and maximum on their own as well, since either
    // end could stay fixed by itself.
    for (TChartAxis* axis : {demo->LeftAxis(), demo->RightAxis(), demo->TopAxis(), demo->BottomAxis()}) {
        SCOPED_TRACE(axis == demo->BottomAxis() ? "bottom" : axis == demo->TopAxis() ? "top" : "left/right");
        EXPECT_TRUE(axis->Automatic());
        EXPECT_TRUE(axis->AutomaticMinimum());
        EXPECT_TRUE(axis->AutomaticMaximum());
    }
    // The 50 samples (X 0..49) fill the bottom axis.
    demo->BottomAxis()->AdjustMaxMin();
    // Samples that end at X 49 keep the maximum well under 100, while the centroid's leftover
    // range would be above 500.
    EXPECT_LT(demo->BottomAxis()->Maximum(), 100.0);
}

TEST_F(GalleryDialog, TheSamplesBarSetsTheCustomFunctionsPointCount)
{
    BasicFunctions registered;
    TDuzGallery g(nullptr);
    auto* custom = dynamic_cast<TCustomDuzFunction*>(ShowFunction(g, TCustomDuzFunction::StaticClassInfo()));
    ASSERT_NE(custom, nullptr);
    // The steps of the samples bar with the custom function shown: 5 for a line and 20 for a page.
    EXPECT_EQ(g.TBData->LineSize(), 5);
    EXPECT_EQ(g.TBData->PageSize(), 20);
    g.TBData->SetPosition(30);
    // Moving the bar changes the function's own setting, and its series is recalculated at once to
    // the same 30 points.
    EXPECT_EQ(custom->NumPoints, 30);
    EXPECT_EQ(custom->ParentSeries()->Count(), 30);
}

TEST_F(GalleryDialog, TheParetoTemplateBringsFallingBarsAndTheirCumulativeShare)
{
    Answer([](TDuzGallery* g) {
        g->TabTypes->SetActivePage(g->TabTemplates);
        g->TabTypesChange();
        ASSERT_EQ(g->Templates->ChartCount(), 4);
        // The Pareto is the last of the four templates; its title is checked so that a change of
        // order is noticed here.
        TGalleryChart* pareto = g->Templates->GetChart(3);
        EXPECT_EQ(pareto->Title()->Lines(), QStringList{QStringLiteral("Pareto")});
        g->Templates->SelectChart(pareto);
        g->SetModalResult(mrOk);
    });
    int sub = 0;
    CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub);
    ASSERT_EQ(chart_.SeriesCount(), 2);
    auto* bars = dynamic_cast<TBarSeries*>(chart_.Series(0));
    auto* line = dynamic_cast<TLineSeries*>(chart_.Series(1));
    ASSERT_NE(bars, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(bars->Count(), 8);
    // X must not be kept in order, as the bars are sorted by falling Y and only one of the two can
    // decide the sequence.
    EXPECT_EQ(bars->XValues()->Order(), loNone);
    EXPECT_EQ(bars->YValues()->Order(), loDescending);
    for (int i = 1; i < bars->Count(); ++i)
        EXPECT_LE(bars->YValues()->GetValue(i), bars->YValues()->GetValue(i - 1)) << i;
    ASSERT_NE(dynamic_cast<TParetoDuzFunction*>(line->FunctionType()), nullptr);
    // The line calculates from the copied bars in the target chart and not from those in the
    // gallery's cell.
    EXPECT_EQ(line->DataSource(), bars);
    EXPECT_TRUE(line->Pointer()->Visible());
    // The share has the right axis to itself, as its percentages are on another scale than the
    // bars' values.
    EXPECT_EQ(line->VertAxis(), aRightAxis);
    EXPECT_EQ(line->ValueFormat(), QStringLiteral("##0.## %"));
    ASSERT_EQ(line->Count(), 8);
    // The shares add up along the bars, so the last of the eight points, index 7, stands at 100.
    EXPECT_DOUBLE_EQ(line->YValues()->GetValue(7), 100) << "the running share ends at the whole";
}

// The template's function belongs to the dialog that made the templates, not to the cell:
// freeing the cells leaves it to the dialog, without a series.
TEST_F(GalleryDialog, TheParetoFunctionBelongsToTheDialog)
{
    Answer([](TDuzGallery* g) {
        g->TabTypes->SetActivePage(g->TabTemplates);
        g->TabTypesChange();
        ASSERT_EQ(g->Templates->ChartCount(), 4);
        TGalleryChart* pareto = g->Templates->GetChart(3);
        ASSERT_EQ(pareto->SeriesCount(), 2);
        TDuzFunction* function = pareto->Series(1)->FunctionType();
        ASSERT_NE(dynamic_cast<TParetoDuzFunction*>(function), nullptr);
        ASSERT_NE(g->TemplatesOwner, nullptr);
        // The owner is a separate component of the dialog, not the cell's chart, and this decides
        // who frees the function.
        EXPECT_EQ(function->Owner(), g->TemplatesOwner.get());
        EXPECT_EQ(function->ParentSeries(), pareto->Series(1));
        EXPECT_EQ(pareto->Series(1)->DataSource(), pareto->Series(0));
        // Frees the cells with their series while the dialog lives on. The function must stay as
        // the owner's one component and must have let go of its freed series, so that no stale
        // pointer is left.
        g->Templates->FreeAllCharts();
        ASSERT_EQ(g->TemplatesOwner->ComponentCount(), 1);
        EXPECT_EQ(g->TemplatesOwner->Components(0), function);
        EXPECT_EQ(function->ParentSeries(), nullptr);
        g->SetModalResult(mrCancel);
    });
    TGalleryChoice choice;
    EXPECT_FALSE(GetChartGalleryClass(nullptr, nullptr, true, choice, false, 0, 0, nullptr));
}

// A whole-chart template replaces what the chart shows: a histogram series that its window
// keeps (owned there, not by the chart) leaves the chart but lives on; the chart keeps its
// title text and takes the rest of the template's title, its font too.
TEST_F(GalleryDialog, TheParetoTemplateTakesTheChartOverButLeavesOwnedSeriesAlive)
{
    duz::TComponent window(nullptr);
    // Owned by the window and only shown in the chart. Taking it off the chart must therefore not
    // free it, and the checks at the end still read it.
    auto* histogram = new THistogramSeries(&window);
    histogram->SetParentChart(&chart_);
    histogram->AddXY(1, 2);
    chart_.Title()->SetLines({QStringLiteral("Histogram")});
    // Smaller than the template's title, so that a font which was not taken over shows up as a
    // difference.
    chart_.Title()->Font()->SetSize(8);
    // Copied out inside the handler, because the cell belongs to the gallery and is not to be read
    // after the call.
    int cellSize = 0;
    bool cellBold = false;
    Answer([&](TDuzGallery* g) {
        g->TabTypes->SetActivePage(g->TabTemplates);
        g->TabTypesChange();
        TGalleryChart* pareto = g->Templates->GetChart(3);
        g->Templates->SelectChart(pareto);
        cellSize = pareto->Title()->Font()->Size();
        cellBold = pareto->Title()->Font()->Style() & FontStyle(duz::fsBold);
        g->SetModalResult(mrOk);
    });
    int sub = 0;
    EXPECT_EQ(CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub), nullptr);
    ASSERT_EQ(chart_.SeriesCount(), 2);
    EXPECT_NE(dynamic_cast<TBarSeries*>(chart_.Series(0)), nullptr);
    EXPECT_EQ(histogram->ParentChart(), nullptr) << "taken off the chart";
    // Reading the count also shows that the object is still there, with its one point.
    EXPECT_EQ(histogram->Count(), 1) << "and not freed: its window still holds it";
    EXPECT_EQ(chart_.Title()->Lines(), QStringList{QStringLiteral("Histogram")});
    // Guards the next comparison: if the template's title were also of size 8, equal sizes would
    // prove nothing.
    EXPECT_GT(cellSize, 8);
    EXPECT_EQ(chart_.Title()->Font()->Size(), cellSize);
    const bool bold = chart_.Title()->Font()->Style() & FontStyle(duz::fsBold);
    EXPECT_EQ(bold, cellBold);
}

TEST_F(GalleryDialog, ASearchMatchingNothingLeavesAnEmptyPanel)
{
    Answer([](TDuzGallery* g) {
        // The box opens with a hint as its text, which must be gone before a search is typed, or
        // it would be part of it.
        g->ESearch->Click();
        EXPECT_TRUE(g->ESearch->Text().isEmpty()) << "the hint goes at the first click";
        g->ESearch->SetText(QStringLiteral("bar"));
        EXPECT_GT(g->ChartGalleryPanel1->ChartCount(), 0);
        // Matches are gathered from the whole gallery, so the page tabs go away while a search is
        // on and return when the text is emptied.
        EXPECT_EQ(g->TabPages->Tabs()->Count(), 0);
        g->ESearch->SetText(QStringLiteral("zzzz"));
        EXPECT_EQ(g->ChartGalleryPanel1->ChartCount(), 0);
        // With no cells left, the selection must be null and not the cell chosen before.
        EXPECT_EQ(g->ChartGalleryPanel1->SelectedChart(), nullptr);
        g->ESearch->SetText(QString());
        EXPECT_GT(g->TabPages->Tabs()->Count(), 0) << "back to the pages";
        g->SetModalResult(mrCancel);
    });
    int sub = 0;
    CreateNewSeriesGallery(nullptr, nullptr, &chart_, true, false, sub);
}

TEST_F(GalleryDialog, ARememberedSizeBelowAHundredIsRaised)
{
    // Both sides are below the limit and differ from each other, so 50 and 60 must each come up to
    // 100.
    DuzSaveIntegerOption(QStringLiteral("GalleryWidth"), 50);
    DuzSaveIntegerOption(QStringLiteral("GalleryHeight"), 60);
    int width = 0, height = 0;
    // The size is taken while the gallery is open, since the dialog is not available after the
    // call.
    Answer([&](TDuzGallery* g) {
        width = g->Width();
        height = g->Height();
        g->SetModalResult(mrCancel);
    });
    TGalleryChoice choice;
    GetChartGalleryClass(nullptr, nullptr, true, choice, false, 0, 0, &chart_);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 100);
}

TEST_F(GalleryDialog, FromTheChartEditorItOpensAtTheSizeTheEditorWasGiven)
{
    TChartEditForm editor;
    editor.FGalleryWidth = 520;
    editor.FGalleryHeight = 430;
    int width = 0, height = 0;
    Answer([&](TDuzGallery* g) {
        width = g->Width();
        height = g->Height();
        g->SetModalResult(mrCancel);
    });
    int sub = 0;
    // The last two arguments also give a size, 300 by 200. The editor's own 520 by 430 must win
    // over it.
    EXPECT_EQ(CreateNewSeriesGallery(&editor, nullptr, &chart_, true, false, sub, 300, 200), nullptr);
    EXPECT_EQ(width, 520);
    EXPECT_EQ(height, 430);
}

// On screen an arrow step moves the kinds' gallery by 30 pixels and the variants' by 3.
class ShownGallery : public editortest::PeersFixture {};

TEST_F(ShownGallery, EachGalleryStepsByItsOwnAmount)
{
    TDuzGallery gallery(nullptr);
    ShowWithPeers(&gallery);
    // Reads the step from the real scroll bar behind a panel. A panel without a scroll area gives
    // -1, which fails the comparison instead of following a null pointer.
    const auto stepOf = [](TChartGalleryPanel* panel) {
        auto* area = qobject_cast<QAbstractScrollArea*>(WidgetOf(panel));
        return area ? area->verticalScrollBar()->singleStep() : -1;
    };
    EXPECT_EQ(stepOf(gallery.ChartGalleryPanel1), 30);
    // The flag alone changes nothing on screen; SwitchAlternate applies it and brings up the
    // variants' panel, which is measured next.
    gallery.AlternateStyle = true;
    gallery.SwitchAlternate();
    ASSERT_TRUE(gallery.ChartSubGallery->Visible());
    EXPECT_EQ(stepOf(gallery.ChartSubGallery), 3);
    gallery.Hide();
}

// Checks the form that moves rows between two lists, with helpers that fill a list and read its
// rows back; each case has its own form.
class SelectList : public EditorsFixture {
protected:
    // Each row's object is the code of its first letter made into a pointer. It is never followed
    // and serves only to show that the object travelled with its row, so the names need different
    // first letters.
    void Fill(::TListBox* list, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            list->Items()->AddObject(QString::fromLatin1(name), reinterpret_cast<::TObject*>(std::intptr_t(name[0])));
    }
    // Copies the rows out in list order, so that a whole list can be compared in one check.
    static QStringList Rows(::TListBox* list)
    {
        QStringList rows;
        for (int i = 0; i < list->Items()->Count(); ++i)
            rows << list->Items()->Strings(i);
        return rows;
    }
    TSelectListForm form_;
};

TEST_F(SelectList, WithBothListsEmptyEveryButtonIsDisabled)
{
    form_.Show();
    // The list needs its type spelled out, as the buttons may be of different classes with only
    // the control base in common.
    for (::TControl* button : std::initializer_list<::TControl*>{form_.BRightOne, form_.BRightAll, form_.BLeftOne,
                                                                form_.BLeftAll, form_.BMoveUP, form_.BMoveDown})
        EXPECT_FALSE(button->Enabled()) << qPrintable(button->Name());
}

TEST_F(SelectList, MovingKeepsOrderAndObjectsAndTellsTheChange)
{
    // Filled before the form is shown, so that its buttons start out matching the rows.
    Fill(form_.FromList, {"a", "b", "c", "d"});
    form_.Show();
    int changes = 0;
    form_.OnChange = [&](::TObject*) { ++changes; };
    // Has to come before the selections, as three rows are to be chosen together.
    form_.FromList->SetMultiSelect(true);
    for (int i : {0, 2, 3})
        form_.FromList->SetSelected(i, true);
    form_.BRightOne->Click();
    EXPECT_EQ(Rows(form_.ToList), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(Rows(form_.FromList), QStringList{"b"});
    EXPECT_EQ(form_.ToList->Items()->Objects(1), reinterpret_cast<::TObject*>(std::intptr_t('c')));
    // Three rows moved in one click, and the change is told once and not once for each row.
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(form_.BLeftAll->Enabled());

    form_.ToList->SetItemIndex(0);
    // Called by hand after the row was set from code. The first row cannot go up, so Up must be
    // off.
    form_.EnableButtons();
    EXPECT_FALSE(form_.BMoveUP->Enabled());
    form_.BMoveDown->Click();
    EXPECT_EQ(Rows(form_.ToList), (QStringList{"c", "a", "d"}));
    // The selection follows the moved row: "a" goes from 0 to 1, so Up becomes possible.
    EXPECT_EQ(form_.ToList->ItemIndex(), 1);
    EXPECT_TRUE(form_.BMoveUP->Enabled());

    // Moving the current row leaves the other chosen rows chosen.
    form_.ToList->SetSelected(2, true);
    form_.BMoveUP->Click();
    EXPECT_EQ(Rows(form_.ToList), (QStringList{"a", "c", "d"}));
    EXPECT_EQ(form_.ToList->ItemIndex(), 0);
    EXPECT_TRUE(form_.ToList->Selected(0));
    EXPECT_TRUE(form_.ToList->Selected(2)) << "d stays chosen";
    // One for the move to the right, one for the move down and one for the move up; selecting rows
    // tells nothing.
    EXPECT_EQ(changes, 3);

    form_.BLeftAll->Click();
    // The returning rows go behind "b" in the order they had on the right, not back to their first
    // places.
    EXPECT_EQ(Rows(form_.FromList), (QStringList{"b", "a", "c", "d"}));
    // With the right list empty, the buttons that work on it have to be off.
    EXPECT_FALSE(form_.BLeftOne->Enabled());
    EXPECT_FALSE(form_.BMoveDown->Enabled());
}

}  // namespace gallerydialogtest
