/*
 * Edits one chart series through a tabbed form: its own format editor, general options, marks and
 * data source. Picking a row in the series combo runs CBSeriesChange, which hands over to
 * ChangeSeriesForms to drop the previous series' forms, build the new ones and fill the active
 * tab; the other tabs fill when they are opened. TheSeries and TheChart are shared by nearly all
 * handlers, and a watcher plus the chart's event listener clear them when those objects go away.
 * CreatingForm is raised while controls are loaded from the series, so that their change handlers
 * do not write the values back. The data source tab swaps its content by row number, with four
 * fixed rows followed by the registered source classes. EditSeriesDialog reuses the same form as a
 * modal dialog for a single series.
 */
#include "chart/editors/shell/SeriesPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/shell/FunctionEditors.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/properties/VisualsEditor.h"
#include "chart/engine/Axis.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "chart/engine/ElementPictures.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesSource.h"
#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzPath.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>

namespace duz {

namespace {


// Combo rows carry a duz::TObject pointer stored as an integer, so the value goes back through
// that base before the checked cast. An index of -1 (nothing selected), a row without an object
// and an object of another class all give null.
TChartSeries* seriesOfItem(const ::TStrings* Items, int Index)
{
    if (Index < 0 || Index >= Items->Count())
        return nullptr;
    return dynamic_cast<TChartSeries*>(reinterpret_cast<duz::TObject*>(Items->ObjectValue(Index)));
}

// The data-source combo's fixed items.
enum { dsManual, dsRandom, dsSeries, dsFunction };
}  // namespace

// Optional hook, empty until something assigns it; OnShow tests it before calling, and calls it
// only when a series is being edited.
std::function<void(TFormDuzSeries*, TCustomAxisPanel*)> TFormDuzSeries::InternalOnCreateEditSeries;

// Hears of the chart's destruction.
class TFormDuzSeries::Watcher : public duz::TComponent {
public:
    // Created without an owner, because the page holds it in a unique_ptr and would otherwise
    // share its deletion with an owner.
    explicit Watcher(TFormDuzSeries* APage) : duz::TComponent(nullptr), Page(APage) {}
    TFormDuzSeries* Page;

protected:
    // Clears the page's raw pointers when the object behind them is destroyed. It hears only of
    // objects on which FreeNotification was called with this watcher, so each change of TheChart
    // or TheSeries has to move that registration too.
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        if (Operation != duz::opRemove)
            return;
        // Losing the chart drops the series pointers as well, since the page edits a series only
        // as part of its chart.
        if (AComponent == static_cast<duz::TComponent*>(Page->TheChart)) {
            Page->TheChart = nullptr;
            Page->TheSeries = nullptr;
            Page->LastSeries = nullptr;
            // Called once the pointers are null; the embedded editors are then told to let go of
            // the sub-objects they were showing.
            Page->ForgetSeriesObjects();
        } else if (AComponent == static_cast<duz::TComponent*>(Page->TheSeries)) {
            Page->TheSeries = nullptr;
            Page->ForgetSeriesObjects();
        }
    }
};

TFormDuzSeries::TFormDuzSeries(::TComponent* AOwner) : ::TForm(AOwner), FWatcher(std::make_unique<Watcher>(this))
{
    SetName(QStringLiteral("FormDuzSeries"));
    SetClientWidth(530);
    SetClientHeight(360);
    ChangingPage = false;
    // Stays true until the form is first shown or a series is first chosen, so handlers set off
    // while the controls are being built leave the series alone.
    CreatingForm = true;
    MakeTop();
    PageSeries = MakeCtl<::TPageControl>(this, this, "PageSeries", 0, 40, 470, 320);
    PageSeries->SetAlign(alClient);
    TheTabSheet = MakeSheet(this, PageSeries, "TheTabSheet", "Format");
    TabGeneral = MakeSheet(this, PageSeries, "TabGeneral", "General");
    TabMarks = MakeSheet(this, PageSeries, "TabMarks", "Marks");
    TabDataSource = MakeSheet(this, PageSeries, "TabDataSource", "Data Source");
    PageSeries->OnChange = [this](::TObject*) { PageSeriesChange(); };
    PageSeries->OnChanging = [this](::TObject*, bool& Allow) { PageSeriesChanging(Allow); };
    CBPersistent = MakeCtl<::TCheckBox>(this, PanelTop, "CBPersistent", 380, 28, 80, 17, QStringLiteral("Persistent"));
    CBPersistent->Hide();
    // The persistent flag is one bit of the Style mask: it is set or cleared by itself and the
    // other style bits keep their values.
    CBPersistent->OnClick = [this](::TObject*) {
        if (!TheSeries || CreatingForm)
            return;
        if (CBPersistent->Checked())
            TheSeries->Style |= tssIsPersistent;
        else
            TheSeries->Style &= ~TChartSeriesStyle(tssIsPersistent);
    };
    // One-shot timer, off until CreateDataSourceForm starts it after placing a source editor. It
    // puts off the layout until control is back in the message loop.
    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](::TObject*) {
        // Switched off first, so each start gives a single pass instead of one every millisecond.
        Timer1->SetEnabled(false);
        // The new source editor lays out when its tab is shown again.
        PageSeries->SetActivePage(TabDataSource);
        TabDataSource->AlignControls();
    };
    // The builders run before the two SetActivePage calls below, because MakeGeneral is what
    // creates PageControl1 and TabOptions.
    MakeGeneral();
    MakeMarks();
    MakeDataSource();
    MakeMarkTemplates();
    PageSeries->SetActivePage(TheTabSheet);
    PageControl1->SetActivePage(TabOptions);
    // Showing the form ends the creating phase: from here on, a change in a control counts as an
    // edit by the user.
    OnShow = [this](::TObject*) {
        CreatingForm = false;
        if (TheSeries && InternalOnCreateEditSeries)
            InternalOnCreateEditSeries(this, TheChart);
        // No form designer here: "Show in this editor" never shows.
        CBShowInEditor->Hide();
    };
    OnCloseQuery = [this](::TObject*, bool& CanClose) { CanClose = CheckCanClose(); };
}

TFormDuzSeries::~TFormDuzSeries()
{
    // The handlers are dropped first, so nothing in the teardown below can call back into a
    // half-destroyed page.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    Timer1->SetEnabled(false);
    // Going away asks nothing: the source editor goes without its close question.
    delete DataSourceStyle;
    // With the pointer null, the DestroyDataSourceForm call inside DestroySeriesForms returns at
    // once and does not delete the editor a second time.
    DataSourceStyle = nullptr;
    DestroySeriesForms();
    // A null chart takes the page off both the listener list and the free-notification list of the
    // current chart.
    ListenTo(nullptr);
    if (TheSeries)
        TheSeries->RemoveFreeNotification(FWatcher.get());
    // The embedded forms refer to the series: they go before the controls.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* form = dynamic_cast<::TForm*>(Components(i)))
            delete form;
}

// Moves the page from one chart to another, or to none when given null. Listener and free
// notification are added and removed together, so a chart being watched has both and a chart left
// behind has neither. Asking for the current chart does nothing, which avoids registering twice.
void TFormDuzSeries::ListenTo(TCustomAxisPanel* Chart)
{
    if (TheChart == Chart)
        return;
    if (TheChart) {
        TheChart->RemoveListener(this);
        TheChart->RemoveFreeNotification(FWatcher.get());
    }
    TheChart = Chart;
    if (TheChart) {
        TheChart->AddListener(this);
        TheChart->FreeNotification(FWatcher.get());
    }
}

void TFormDuzSeries::MakeTop()
{
    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 470, 50);
    ImageSeries = MakeCtl<::TImage>(this, PanelTop, "ImageSeries", 6, 6, 24, 24);
    ImageSeries->SetCenter(true);
    LabelSeriesClass = MakeCtl<::TLabel>(this, PanelTop, "LabelSeriesClass", 38, 4, 300, 13);
    LabelSeriesClass->SetAutoSize(true);
    CBSeries = MakeCtl<::TComboBox>(this, PanelTop, "CBSeries", 38, 22, 260, 21);
    CBSeries->SetStyle(csDropDownList);
    CBSeries->SetDropDownCount(16);
    CBSeries->OnChange = [this](::TObject*) { CBSeriesChange(); };
    PaintBox1 = MakeCtl<::TCustomPaintControl>(this, PanelTop, "PaintBox1", 306, 22, 40, 21);
    PaintBox1->SetCursor(crHandPoint);
    PaintBox1->OnPaint = [this](::TObject*, QPainter* Painter) { PaintSwatch(Painter); };
    PaintBox1->OnMouseUp = [this](::TObject*, ::TMouseButton Button, ::TShiftState, int, int) {
        if (!TheSeries || Button != ::mbLeft)
            return;
        // The dialog edits this local copy; the series gets the colour only when the dialog
        // returns true.
        TColor colour = TheSeries->SeriesColor();
        if (EditColorDialog(nullptr, colour)) {
            TheSeries->SetSeriesColor(colour);
            RepaintSwatch();
        }
    };
}

void TFormDuzSeries::RepaintSwatch()
{
    PaintBox1->Invalidate();
}

// Draws into an off-screen bitmap and copies it over in one go. A box without width or height is
// skipped before a bitmap of that size is made.
void TFormDuzSeries::PaintSwatch(QPainter* Painter)
{
    const int w = PaintBox1->Width(), h = PaintBox1->Height();
    if (w <= 0 || h <= 0)
        return;
    // The series' legend symbol on the swatch's own colour, 4 pixels in from top and bottom.
    TBitmap bitmap(w, h);
    bitmap.Canvas()->Brush()->SetColor(PaintBox1->Color());
    // The background is filled first because the legend symbol need not cover the whole box.
    bitmap.Canvas()->FillRect({0, 0, w, h});
    // The height test keeps the inset rectangle from being empty: at 21 pixels the symbol runs
    // from 4 to 17, while at 8 pixels top and bottom would both be 4.
    if (TheSeries && h > 8)
        PaintSeriesLegend(TheSeries, bitmap.Canvas(), {0, 4, w, h - 4});
    Painter->drawImage(0, 0, bitmap.Image());
}

void TFormDuzSeries::MakeGeneral()
{
    PageControl1 = MakeCtl<::TPageControl>(this, TabGeneral, "PageControl1", 0, 0, 460, 290);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabLegend = MakeSheet(this, PageControl1, "TabLegend", "Legend");
    TabHover = MakeSheet(this, PageControl1, "TabHover", "Hover");
    // The legend and hover editors are made when their sub-tab is first opened, not when the form
    // is built.
    PageControl1->OnChange = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabLegend)
            LegendTabShow();
        else if (PageControl1->ActivePage() == TabHover)
            HoverTabShow();
    };

    ::TTabSheet* o = TabOptions;
    CBCursor = MakeCtl<::TComboBox>(this, o, "CBCursor", 70, 8, 130, 21);
    CBCursor->SetStyle(csDropDownList);
    CBCursor->SetSorted(true);
    MakeLabelFor(this, o, "LabelCursor", 8, 12, "&Cursor:", CBCursor);
    SpeedButton1 = MakeCtl<::TButton>(this, o, "SpeedButton1", 204, 8, 24, 22, QStringLiteral("..."));
    // The edit covers 0 to 1200. Automatic depth is stored in the series as -1, outside that
    // range, so the Auto check box stands for it.
    UDDepth = MakeNumberEdit(this, o, "EDepth", "UDDepth", 70, 36, 0, 1200, EDepth);
    LabelDepth = MakeLabelFor(this, o, "LabelDepth", 8, 40, "&Depth:", EDepth);
    CBDepth = MakeCtl<::TCheckBox>(this, o, "CBDepth", 140, 38, 60, 17, QStringLiteral("Auto"));
    CBFormat = MakeCtl<::TComboBox>(this, o, "CBFormat", 70, 64, 130, 21);
    MakeLabelFor(this, o, "LabelValues", 8, 68, "&Values:", CBFormat);
    Button1 = MakeCtl<::TButton>(this, o, "Button1", 204, 64, 24, 22, QStringLiteral("..."));
    EPercentFormat = MakeCtl<::TEdit>(this, o, "EPercentFormat", 70, 92, 130, 21);
    MakeLabelFor(this, o, "LabelPercents", 8, 96, "&Percents:", EPercentFormat);
    Button2 = MakeCtl<::TButton>(this, o, "Button2", 204, 92, 24, 22, QStringLiteral("..."));

    GBHorizAxis = MakeCtl<::TGroupBox>(this, o, "GBHorizAxis", 240, 4, 200, 70, QStringLiteral("Horizontal Axis:"));
    // The order of these three entries is part of the logic: AxisComboChange casts rows 0 to 2
    // straight to the axis enum, and custom axes are appended from row 3. The vertical combo works
    // the same way.
    CBHorizAxis = MakeListCombo(this, GBHorizAxis, "CBHorizAxis", 8, 18, 180, {"Top", "Bottom", "Top and Bottom"});
    CBXDateTime = MakeCtl<::TCheckBox>(this, GBHorizAxis, "CBXDateTime", 8, 46, 120, 17, QStringLiteral("Dat&eTime"));
    GBVertAxis = MakeCtl<::TGroupBox>(this, o, "GBVertAxis", 240, 78, 200, 70, QStringLiteral("Vertical Axis:"));
    CBVertAxis = MakeListCombo(this, GBVertAxis, "CBVertAxis", 8, 18, 180, {"Left", "Right", "Left and Right"});
    CBYDateTime = MakeCtl<::TCheckBox>(this, GBVertAxis, "CBYDateTime", 8, 46, 120, 17, QStringLiteral("D&ateTime"));
    CBZDateTime = MakeCtl<::TCheckBox>(this, o, "CBZDateTime", 248, 154, 120, 17, QStringLiteral("&Z DateTime"));
    CBShowInEditor = MakeCtl<::TCheckBox>(this, o, "CBShowInEditor", 248, 176, 160, 17,
                                          QStringLiteral("Show in this editor"));
    CBShowInEditor->Hide();

    auto* sortBox = MakeCtl<::TGroupBox>(this, o, "GBSort", 8, 122, 222, 72, QStringLiteral("&Sort:"));
    // Two fixed rows: 0 for no sorting, 1 for sorting by label text. FillGeneral appends the named
    // value lists from row 2, and SortChange relies on these positions.
    CBSortBy = MakeListCombo(this, sortBox, "CBSortBy", 8, 18, 100, {"None", "Text"});
    CBSortOrder = MakeListCombo(this, sortBox, "CBSortOrder", 114, 18, 100, {"Ascending", "Descending"});
    CBCaseSensitive = MakeCtl<::TCheckBox>(this, sortBox, "CBCaseSensitive", 8, 46, 130, 17,
                                           QStringLiteral("Case Sensitive"));
    BVisual = MakeCtl<::TButton>(this, o, "BVisual", 8, 204, 80, 25, QStringLiteral("Visual..."));
    BVisual->Hide();

    CBShowInLegend = MakeCtl<::TCheckBox>(this, TabLegend, "CBShowInLegend", 8, 8, 90, 17, QStringLiteral("&Visible"));
    ELegendText = MakeCtl<::TEdit>(this, TabLegend, "ELegendText", 150, 6, 200, 21);
    MakeLabelFor(this, TabLegend, "LabelLegendText", 110, 10, "&Text:", ELegendText);

    // Handlers
    CBCursor->OnChange = [this](::TObject*) {
        // Needs a selected row, as the new cursor is worked out from the row's text and the
        // present cursor.
        if (TheSeries && CBCursor->ItemIndex() >= 0)
            TheSeries->SeriesCursor = DuzSetCursor(TheSeries->SeriesCursor, CBCursor->Text());
    };
    SpeedButton1->OnClick = [this](::TObject*) {
        if (!TheSeries)
            return;
        TheSeries->SeriesCursor = TMouseCursorEdit::Choose(this, TheSeries->SeriesCursor);
        // The combo is filled again from the chosen cursor, so that its list and selection agree
        // with the series after the dialog.
        DuzFillCursors(CBCursor, TheSeries->SeriesCursor);
    };
    EDepth->OnChange = [this](::TObject*) { DepthChange(); };
    CBDepth->OnClick = [this](::TObject*) { CBDepthClick(); };
    CBFormat->OnChange = [this](::TObject*) {
        // The combo shows formats in local notation and the series stores the toolkit's, so the
        // text is converted here on the way in and in FillGeneral on the way out.
        if (TheSeries && !CreatingForm)
            TheSeries->SetValueFormat(LocalToToolkitFormat(CBFormat->Text()));
    };
    EPercentFormat->OnChange = [this](::TObject*) {
        if (TheSeries && !CreatingForm)
            TheSeries->SetPercentFormat(LocalToToolkitFormat(EPercentFormat->Text()));
    };
    Button1->OnClick = [this](::TObject*) {
        QString result;
        TFormatEditor::Change(this, CBFormat->Text(), result, false);
        CBFormat->SetText(result);
        if (TheSeries)
            TheSeries->SetValueFormat(LocalToToolkitFormat(result));
    };
    Button2->OnClick = [this](::TObject*) {
        QString result;
        TFormatEditor::Change(this, EPercentFormat->Text(), result, false);
        EPercentFormat->SetText(result);
    };
    CBHorizAxis->OnChange = [this](::TObject*) { AxisComboChange(true); };
    CBVertAxis->OnChange = [this](::TObject*) { AxisComboChange(false); };
    CBXDateTime->OnClick = [this](::TObject*) {
        if (CanModifySeries())
            TheSeries->XValues()->SetDateTime(CBXDateTime->Checked());
    };
    CBYDateTime->OnClick = [this](::TObject*) {
        if (CanModifySeries())
            TheSeries->YValues()->SetDateTime(CBYDateTime->Checked());
    };
    CBZDateTime->OnClick = [this](::TObject*) {
        if (!CanModifySeries() || !TheChart)
            return;
        // The depth list exists only for series with values on a depth axis; for the others
        // ZValueList gives null and the click has no effect.
        if (TChartValueList* z = ZValueList())
            z->SetDateTime(CBZDateTime->Checked());
    };
    CBSortBy->OnChange = [this](::TObject*) { SortChange(); };
    CBSortOrder->OnChange = [this](::TObject*) { SortChange(); };
    CBCaseSensitive->OnClick = [this](::TObject*) {
        if (!CanModifySeries())
            return;
        // The comparison rule is changed before the sort, so that the labels are put in order
        // under the new rule.
        TheSeries->Labels().SetCaseSensitive(CBCaseSensitive->Checked());
        TheSeries->SortByLabels(CBSortOrder->ItemIndex() == 1 ? loDescending : loAscending);
    };
    BVisual->OnClick = [this](::TObject*) {
        if (TheSeries)
            TVisualsEditor::ModalShow(this, TheSeries->Visuals());
    };
    CBShowInLegend->OnClick = [this](::TObject*) {
        // Besides the usual guards this asks for the form to be showing, so setting the box on a
        // hidden form does not reach the series.
        if (Showing() && TheSeries && !CreatingForm && !ChangingPage)
            TheSeries->SetShowInLegend(CBShowInLegend->Checked());
    };
    ELegendText->OnChange = [this](::TObject*) {
        if (CanModifySeries())
            TheSeries->Legend()->SetText(ELegendText->Text());
    };
}

void TFormDuzSeries::MakeDataSource()
{
    PanTop = MakeFlatPanel(this, TabDataSource, "PanTop", alTop, 0, 0, 460, 34);
    // Rows 0 to 3 match the ds constants one for one and are compared with them directly; changing
    // the order here means changing the enum too. Registered sources follow from row 4.
    CBDataSourcestyle = MakeListCombo(this, PanTop, "CBDataSourcestyle", 6, 6, 150, {"Manual", "Random", "Series", "Function"});
    CBDataSourcestyle->SetDropDownCount(12);
    // Starting with no row selected makes the first SetTabDataSource see a change and build the
    // matching panel.
    CBDataSourcestyle->SetItemIndex(-1);
    NewDataButton = MakeCtl<::TButton>(this, PanTop, "NewDataButton", 164, 5, 70, 24, QStringLiteral("&New..."));
    EditDataButton = MakeCtl<::TButton>(this, PanTop, "EditDataButton", 238, 5, 70, 24, QStringLiteral("&Edit..."));
    DeleteDataButton = MakeCtl<::TButton>(this, PanTop, "DeleteDataButton", 312, 5, 70, 24, QStringLiteral("&Delete"));
    for (::TControl* c : std::initializer_list<::TControl*>{NewDataButton, EditDataButton, DeleteDataButton})
        c->Hide();
    CBAggregate = MakeListCombo(this, PanTop, "CBAggregate", 370, 6, 84, {"Sum", "Count", "Average", "Min", "Max"});
    CBAggregate->Hide();
    // Keeps the combo 6 pixels from the right edge: a panel 460 wide and a combo 84 wide give a
    // left of 370, the position it was created at.
    PanTop->OnResize = [this](::TObject*) { CBAggregate->SetLeft(PanTop->Width() - CBAggregate->Width() - 6); };
    CBDataSourcestyle->OnChange = [this](::TObject*) { CBDataSourcestyleChange(); };
    CBAggregate->OnChange = [this](::TObject*) {
        if (TheSeries && TheSeries->HasDetail() && CBAggregate->ItemIndex() >= 0) {
            // The row number is cast to the aggregate enum, so the combo's entries have to stay in
            // the enum's order.
            TheSeries->Detail()->SetAggregate(TDetailAggregate(CBAggregate->ItemIndex()));
            // The points are computed from their detail, so the total shown for the current row is
            // read again after the aggregate changes.
            ShowDetailRow();
        }
    };

    PanelDetail = MakeCtl<::TPanel>(this, TabDataSource, "PanelDetail", 300, 34, 160, 250);
    PanelDetail->SetAlign(alRight);
    PanelDetail->Hide();
    LabelDetail = MakeCtl<::TLabel>(this, PanelDetail, "LabelDetail", 6, 6, 140, 13);
    LabelDetailTotal = MakeCtl<::TLabel>(this, PanelDetail, "LabelDetailTotal", 6, 24, 140, 13);
    DetailGrid = new TChartGrid(this);
    DetailGrid->SetName(QStringLiteral("DetailGrid"));
    DetailGrid->SetParent(PanelDetail);
    DetailGrid->SetBounds(0, 44, 160, 206);
    DetailGrid->AllowInsertSeries = false;
    // Under the two labels, over the rest of the panel.
    PanelDetail->OnResize = [this](::TObject*) {
        // At a height of 250 the grid gets 206 pixels. The floor of zero covers a panel shorter
        // than the labels' 44 pixels.
        DetailGrid->SetBounds(0, 44, PanelDetail->ClientWidth(), std::max(0, PanelDetail->ClientHeight() - 44));
    };

    PanelGrid = MakeFlatPanel(this, TabDataSource, "PanelGrid", alClient, 0, 34, 300, 250);

    PanelRandomSource = MakeFlatPanel(this, PanelGrid, "PanelRandomSource", alClient, 0, 0, 300, 100);
    PanelRandomSource->Hide();
    ESamples = MakeCtl<::TEdit>(this, PanelRandomSource, "ESamples", 170, 10, 60, 21);
    MakeLabelFor(this, PanelRandomSource, "LabelSamples", 8, 14, "&Number of sample values:", ESamples);
    CBSamplesDefault = MakeCtl<::TCheckBox>(this, PanelRandomSource, "CBSamplesDefault", 240, 12, 80, 17,
                                            QStringLiteral("&Default"));
    BApplyRandom = MakeCtl<::TButton>(this, PanelRandomSource, "BApplyRandom", 8, 44, 75, 25, QStringLiteral("&Apply"));
    // Enabled by ESamplesChange once a count has been edited, and disabled again after it is
    // applied.
    BApplyRandom->SetEnabled(false);
    Button3 = MakeCtl<::TButton>(this, PanelRandomSource, "Button3", 90, 44, 75, 25, QStringLiteral("&Clear"));
    ESamples->OnChange = [this](::TObject*) { ESamplesChange(); };
    CBSamplesDefault->OnClick = [this](::TObject*) {
        // Only ticking the box acts, by putting the series' own sample count into the edit;
        // clearing it changes nothing.
        if (CreatingForm || !TheSeries || !CBSamplesDefault->Checked())
            return;
        ESamples->SetText(QString::number(TheSeries->NumSampleValues()));
    };
    BApplyRandom->OnClick = [this](::TObject*) { BApplyRandomClick(); };
    Button3->OnClick = [this](::TObject*) { BClearRandomClick(); };

    PanelSeriesSource = MakeFlatPanel(this, PanelGrid, "PanelSeriesSource", alClient, 0, 0, 300, 100);
    PanelSeriesSource->Hide();
    CBSeriesSource = MakeCtl<::TComboBox>(this, PanelSeriesSource, "CBSeriesSource", 70, 10, 180, 21);
    CBSeriesSource->SetStyle(csDropDownList);
    MakeLabelFor(this, PanelSeriesSource, "LabelSeriesSource", 8, 14, "&Series:", CBSeriesSource);
    BApplySource = MakeCtl<::TButton>(this, PanelSeriesSource, "BApplySource", 8, 44, 75, 25, QStringLiteral("&Apply"));
    BClearSource = MakeCtl<::TButton>(this, PanelSeriesSource, "BClearSource", 90, 44, 75, 25, QStringLiteral("&Clear"));
    BApplySource->SetEnabled(false);
    BClearSource->SetEnabled(false);
    CBSeriesSource->OnChange = [this](::TObject*) {
        BApplySource->SetEnabled(true);
        // Clear makes sense only with a series selected, while Apply is enabled for any change,
        // including a change to no selection.
        BClearSource->SetEnabled(CBSeriesSource->ItemIndex() >= 0);
    };
    BApplySource->OnClick = [this](::TObject*) { BApplySourceClick(); };
    BClearSource->OnClick = [this](::TObject*) {
        // Clearing is applying an empty selection: with row -1, BApplySourceClick finds no series
        // and sets a null source.
        CBSeriesSource->SetItemIndex(-1);
        BApplySourceClick();
    };
}

// --- the page ---------------------------------------------------------------------------

bool TFormDuzSeries::CanModifySeries() const
{
    // Handlers ask this before writing to the series. It is false while the page loads its own
    // controls, so a value just read from the series does not come back as an edit, and true only
    // with a series at hand.
    return !CreatingForm && !ChangingPage && TheSeries != nullptr;
}

// Selects the row of the series already held in TheSeries, for when the list or the series was
// changed from code. A series missing from the list gives row -1, which hides the page.
void TFormDuzSeries::SetCBSeries()
{
    int row = -1;
    // The test on row ends the loop at the first match.
    for (int i = 0; i < CBSeries->Items()->Count() && row < 0; ++i)
        if (seriesOfItem(CBSeries->Items(), i) == TheSeries)
            row = i;
    CBSeries->SetItemIndex(row);
    // Called directly so that the page follows whether or not setting the index raises the combo's
    // change event.
    CBSeriesChange();
    PageSeries->SetVisible(TheSeries != nullptr);
}

void TFormDuzSeries::HideSeriesPage()
{
    ImageSeries->Hide();
    LabelSeriesClass->SetCaption(QString());
    PageSeries->Hide();
}

void TFormDuzSeries::CBSeriesChange()
{
    QString keep;
    // The current tab's caption is remembered only during creation. Later it stays empty, and
    // ChangeSeriesForms then starts on the format tab.
    if (CreatingForm && PageSeries->ActivePage())
        keep = PageSeries->ActivePage()->Caption();
    TChartSeries* series = seriesOfItem(CBSeries->Items(), CBSeries->ItemIndex());
    if (!series) {
        HideSeriesPage();
        CreatingForm = false;
        return;
    }
    // The free notification moves with the pointer: the old series is released before the new one
    // is registered, so the watcher reports on the current series only.
    if (TheSeries != series) {
        if (TheSeries)
            TheSeries->RemoveFreeNotification(FWatcher.get());
        TheSeries = series;
        TheSeries->FreeNotification(FWatcher.get());
    }
    if (TheListBox) {
        // The old selection is cleared first so that the list box ends up with just this series
        // selected.
        TheListBox->ClearSelection();
        TheListBox->SetSelectedSeries(series);
    }
    // Choosing the same series again keeps its forms. An empty format sheet forces a rebuild,
    // which also covers forms that were destroyed in the meantime; a series without an editor of
    // its own is therefore rebuilt each time.
    if (series != LastSeries || TheTabSheet->ControlCount() == 0) {
        ChangeSeriesForms(keep);
        LastSeries = series;
    }
    CreatingForm = false;
}

// Finds the registered editor for the series' class. Null means there is none to show: no series,
// an empty class name, or a name the registry does not return a class for.
const TEditorFormClass* TFormDuzSeries::SeriesEditorForm(const TChartSeries* Series)
{
    if (!Series)
        return nullptr;
    const QString name = Series->GetEditorClass();
    return name.isEmpty() ? nullptr : DuzGetFormClass(name);
}

void TFormDuzSeries::AddToTab(::TForm* Form, ::TTabSheet* Sheet, duz::TObject* Edited)
{
    Form->SetAlign(alClient);
    DuzTranslateControl(Form);
    AddFormTo(Form, Sheet, Edited);
}

::TForm* TFormDuzSeries::InsertSeriesForm(::TWinControl* Parent, const QString& EditorClass, duz::TObject* Edited,
                                          const QString& Caption, int Position)
{
    const TEditorFormClass* editor = DuzGetFormClass(EditorClass);
    // An editor class that is not registered yields null and adds no page, so callers have to
    // check the result.
    return editor ? InsertSeriesEditorPage(Parent, editor->Create, Edited, Caption, Position) : nullptr;
}

// Rebuilds everything that depends on the series: available sources, header, tab visibility,
// embedded forms and the active tab. TheSeries must be set. TabCaption names the tab to return to;
// empty means the format tab.
void TFormDuzSeries::ChangeSeriesForms(const QString& TabCaption)
{
    // Comes first because the sources below are asked whether they are available for TheChart.
    ListenTo(TheSeries->ParentChart());
    // Registered data sources available for the chart and not yet listed.
    while (CBDataSourcestyle->Items()->Count() > 4)
        CBDataSourcestyle->Items()->Delete(4);
    // Each source class is instantiated briefly, just to ask whether it is available and how it
    // describes itself; the instance is freed at the end of the pass. A class without a factory,
    // or of another kind, is skipped.
    for (const TClassInfo* source : DuzSources()) {
        std::unique_ptr<duz::TObject> probe(source->Factory ? source->Factory(nullptr) : nullptr);
        auto* instance = dynamic_cast<TDuzSeriesSource*>(probe.get());
        if (!instance || !instance->Available(TheChart))
            continue;
        const int row = CBDataSourcestyle->Items()->Add(instance->Description());
        // The row keeps the class description, not the temporary instance, so the value stays
        // usable after the probe is gone. SetTabDataSource and CreateDataSourceForm cast it back.
        CBDataSourcestyle->Items()->SetObjectValue(row, reinterpret_cast<std::intptr_t>(source));
    }

    ImageSeries->SetPicture(std::make_shared<const QImage>(DuzClassPicture(TheSeries->ClassInfo())));
    PaintBox1->SetVisible(TheSeries->IUseSeriesColor);
    QString gallery = GetGallerySeriesName(TheSeries);
    // A single ampersand in a caption marks the shortcut letter, so the gallery name's ampersands
    // are doubled to show as text: "A & B" becomes "A && B".
    gallery.replace(QLatin1Char('&'), QStringLiteral("&&"));
    LabelSeriesClass->SetCaption(gallery + QStringLiteral(": ") + SeriesTitleOrName(TheSeries, false));

    ImageSeries->Show();
    PageSeries->Show();
    TabGeneral->SetTabVisible(ShowTabGeneral);
    TabMarks->SetTabVisible(ShowTabMarks);
    // The data source tab needs both the page's own switch and a series that is neither a template
    // nor marked to hide its source.
    TabDataSource->SetTabVisible(ShowTabDataSource &&
                                 !(TheSeries->Style & (tssIsTemplate | tssHideDataSource)));
    QString caption = TabCaption;
    // A request for the data source tab falls back to the format tab when that tab has just been
    // hidden for this series.
    if (caption.isEmpty() || (caption == TabDataSource->Caption() && !TabDataSource->TabVisible()))
        caption = TheTabSheet->Caption();

    GBHorizAxis->SetVisible(TheSeries->UseAxis());
    GBVertAxis->SetVisible(TheSeries->UseAxis());
    CBPersistent->SetVisible(IsDssGraph && !(TheSeries->Style & tssIsTemplate));
    {
        // The guard used throughout the page: save the flag, raise it, load the control, restore
        // it. Restoring the old value rather than writing false keeps an outer loading phase
        // intact when such calls nest.
        const bool creating = std::exchange(CreatingForm, true);
        CBPersistent->SetChecked(TheSeries->Style & tssIsPersistent);
        CreatingForm = creating;
    }

    // The previous series' forms go before new ones are created, as both use the same sheets.
    DestroySeriesForms();
    if (const TEditorFormClass* editor = SeriesEditorForm(TheSeries)) {
        // The format tab is shown only for series with a registered editor; without one it is
        // hidden and the general tab takes its place below.
        TheTabSheet->SetTabVisible(true);
        if (::TForm* form = editor->Create(this, TheSeries))
            AddToTab(form, TheTabSheet, TheSeries);
    } else {
        TheTabSheet->SetTabVisible(false);
    }

    ::TTabSheet* active = nullptr;
    // The page is looked up by caption after the editor was created, so a page that editor
    // inserted can be found as well.
    for (int i = 0; i < PageSeries->PageCount() && !active; ++i)
        if (PageSeries->Pages(i)->Caption() == caption)
            active = PageSeries->Pages(i);
    if (!active)
        active = TheTabSheet;
    // Reached for example by a series without an editor: its format tab is hidden, so the general
    // tab is opened.
    if (!active->TabVisible())
        active = TabGeneral;
    PageSeries->SetActivePage(active);
    // Resetting the row makes the next SetTabDataSource see a change and build the source form
    // again, even when the new series has the same kind of source as the last one.
    CBDataSourcestyle->SetItemIndex(-1);
    FDataSourceItem = -1;
    // Called directly to fill the tab now active, without depending on SetActivePage to raise the
    // change event.
    PageSeriesChange();
    RepaintSwatch();
}

void TFormDuzSeries::DestroySeriesForms()
{
    if (!PageSeries)
        return;
    RemoveControls(TheTabSheet);
    // Removes what editors added while keeping the four permanent sheets. It counts down because
    // deleting a sheet takes it out of the page list.
    for (int i = PageSeries->PageCount() - 1; i >= 0; --i) {
        ::TTabSheet* sheet = PageSeries->Pages(i);
        if (sheet == TheTabSheet || sheet == TabGeneral || sheet == TabMarks || sheet == TabDataSource)
            continue;
        RemoveControls(sheet);
        if (i > 0)
            delete sheet;
    }
    DestroyDataSourceForm();
}

void TFormDuzSeries::PageSeriesChanging(bool& Allow)
{
    // Leaving a tab is subject to the source editor's consent, so edits not yet applied there can
    // hold the user on the tab.
    Allow = CheckCanClose();
}

bool TFormDuzSeries::CheckCanClose()
{
    // Without a source editor, or with one that has no close question, there is nothing to ask and
    // closing is allowed.
    if (!DataSourceStyle || !DataSourceStyle->OnCloseQuery)
        return true;
    // Starts as true, so a close handler that leaves the flag alone counts as consent.
    bool can = true;
    DataSourceStyle->OnCloseQuery(DataSourceStyle, can);
    return can;
}

void TFormDuzSeries::PageSeriesChange()
{
    ::TTabSheet* active = PageSeries->ActivePage();
    // Tabs are loaded from the series each time they are opened, so they show changes made
    // elsewhere. The format tab needs nothing here, as its form received the series on creation.
    if (active == TabGeneral)
        FillGeneral();
    else if (active == TabMarks)
        SetTabSeriesMarks();
    else if (active == TabDataSource)
        SetTabDataSource();
    ChangingPage = false;
}

// --- General tab ------------------------------------------------------------------------

void TFormDuzSeries::FillAxes()
{
    // The first three rows are the fixed choices; what follows belongs to the previous chart and
    // is dropped before the early return for a missing chart.
    while (CBHorizAxis->Items()->Count() > 3)
        CBHorizAxis->Items()->Delete(3);
    while (CBVertAxis->Items()->Count() > 3)
        CBVertAxis->Items()->Delete(3);
    if (!TheChart)
        return;
    TChartCustomAxes* custom = TheChart->CustomAxes();
    for (int i = 0; i < custom->Count(); ++i) {
        TChartAxis* axis = custom->Get(i);
        ::TComboBox* combo = axis->Horizontal() ? CBHorizAxis : CBVertAxis;
        const int row = combo->Items()->Add(DuzMsg_CustomAxesEditor + QStringLiteral(" ") + QString::number(i));
        // The row stores the axis itself, which FillGeneral uses to find the selected one and
        // AxisComboChange to assign it.
        combo->Items()->SetObjectValue(row, ObjectToTag(axis));
    }
}

// Loads the general tab and its sub-tabs from the series. The whole load runs with CreatingForm
// raised, since setting the controls can fire handlers that would write to the series.
void TFormDuzSeries::FillGeneral()
{
    if (!TheSeries)
        return;
    const bool creating = std::exchange(CreatingForm, true);
    CBShowInLegend->SetChecked(TheSeries->ShowInLegend());
    // HasLegend is asked first, so that Legend() is not called just to show an empty text.
    ELegendText->SetText(TheSeries->HasLegend() ? TheSeries->Legend()->Text() : QString());
    CBDepth->SetChecked(TheSeries->Depth() == -1);
    // A depth of -1 shows as Auto ticked and 0 in the edit; a depth of 20 shows as Auto clear and
    // 20.
    UDDepth->SetPosition(TheSeries->Depth() == -1 ? 0 : TheSeries->Depth());

    CBFormat->Items()->Clear();
    TFormatEditor::AddDefaultFormats(CBFormat->Items());
    const QString local = ToolkitToLocalFormat(TheSeries->ValueFormat());
    // A format outside the default list is added, so the series' own format is also among the
    // choices.
    if (CBFormat->Items()->IndexOf(local) < 0)
        CBFormat->Items()->Add(local);
    CBFormat->SetText(local);
    EPercentFormat->SetText(ToolkitToLocalFormat(TheSeries->PercentFormat()));

    FillAxes();
    // Axis kinds 0 to 2 are row numbers. A higher value means a custom axis, whose row is found by
    // comparing the stored pointer from row 3 on; if it is not listed, nothing is selected.
    auto select = [](::TComboBox* Combo, int Choice, TChartAxis* Custom) {
        int row = Choice;
        if (Choice > 2) {
            row = -1;
            for (int i = 3; i < Combo->Items()->Count() && row < 0; ++i)
                if (Combo->Items()->ObjectValue(i) == ObjectToTag(Custom))
                    row = i;
        }
        Combo->SetItemIndex(row);
    };
    select(CBHorizAxis, int(TheSeries->HorizAxis()), TheSeries->CustomHorizAxis());
    select(CBVertAxis, int(TheSeries->VertAxis()), TheSeries->CustomVertAxis());
    CBXDateTime->SetChecked(TheSeries->XValues()->DateTime());
    CBYDateTime->SetChecked(TheSeries->YValues()->DateTime());
    TChartValueList* z = ZValueList();
    CBZDateTime->SetVisible(z != nullptr);
    if (z)
        CBZDateTime->SetChecked(z->DateTime());

    // Sorting: the last named list with an order wins.
    while (CBSortBy->Items()->Count() > 2)
        CBSortBy->Items()->Delete(2);
    // Row 0, None, stands unless a value list has an order. With lists named "X" and "Y" at rows 2
    // and 3 and an order on "Y", row 3 is selected.
    int sortRow = 0;
    TChartListOrder order = loNone;
    TChartValueLists& lists = TheSeries->ValuesList();
    for (int i = 0; i < lists.Count(); ++i) {
        TChartValueList* list = lists.Get(i);
        if (list->Name().isEmpty())
            continue;
        const int row = CBSortBy->Items()->Add(list->Name());
        // The row keeps a pointer into the series' own lists, so it is valid only for this series;
        // the rows are rebuilt on each fill.
        CBSortBy->Items()->SetObjectValue(row, reinterpret_cast<std::intptr_t>(list));
        if (list->Order() != loNone) {
            sortRow = row;
            order = list->Order();
        }
    }
    CBSortBy->SetItemIndex(sortRow);
    CBSortOrder->SetItemIndex(order == loDescending ? 1 : 0);
    CBSortOrder->SetEnabled(sortRow != 0);
    CBCaseSensitive->SetChecked(TheSeries->Labels().CaseSensitive());
    // Case matters only when sorting by text, and that row is never preselected here; SortChange
    // enables the box once the user picks it.
    CBCaseSensitive->SetEnabled(false);

    // The depth controls are offered only to series with fewer than three value lists.
    const bool depth = lists.Count() < 3;
    ShowControls(depth, {LabelDepth, EDepth, UDDepth, CBDepth});
    // The embedded legend and hover editors exist only after their sub-tab was opened once; from
    // then on they are pointed at the current series here.
    if (ILegend && TheSeries)
        ILegend->RefreshControls(TheSeries->Legend()->Picture());
    if (IHover && TheSeries)
        IHover->RefreshControls(TheSeries->Selected()->Hover());
    DuzFillCursors(CBCursor, TheSeries->SeriesCursor);
    auto* chart = TheChart;
    BVisual->SetVisible(TheSeries && DuzOnChangeVisual && chart && !Form3DClass(chart).isEmpty());
    CreatingForm = creating;
}

TChartValueList* TFormDuzSeries::ZValueList() const
{
    if (!TheSeries || !TheChart)
        return nullptr;
    // The depth axis is tried first and the top depth axis second, so the result is null only when
    // neither has a value list in this series.
    TChartValueList* z = TheSeries->ValueListOfAxis(TheChart->DepthAxis());
    return z ? z : TheSeries->ValueListOfAxis(TheChart->DepthTopAxis());
}

void TFormDuzSeries::DepthChange()
{
    // The hidden edit is ignored: FillGeneral hides it for series with three or more value lists.
    if (!CanModifySeries() || !UDDepth->Visible())
        return;
    TheSeries->SetDepth(UDDepth->Position());
    // A typed depth ends automatic mode. The guard keeps clearing the box from running
    // CBDepthClick, which would set the depth a second time.
    const bool creating = std::exchange(CreatingForm, true);
    CBDepth->SetChecked(false);
    CreatingForm = creating;
}

void TFormDuzSeries::CBDepthClick()
{
    // Ticking Auto stores -1; clearing it goes back to the number still standing in the edit.
    if (CanModifySeries())
        TheSeries->SetDepth(CBDepth->Checked() ? -1 : UDDepth->Position());
}

void TFormDuzSeries::AxisComboChange(bool Horizontal)
{
    if (!CanModifySeries())
        return;
    ::TComboBox* combo = Horizontal ? CBHorizAxis : CBVertAxis;
    const int row = combo->ItemIndex();
    if (row < 0)
        return;
    // Rows 0 to 2 are enum values; higher rows carry a custom axis. The axis is assigned before
    // the kind is switched, so the series already has it when it starts using a custom axis.
    if (row > 2) {
        auto* axis = dynamic_cast<TChartAxis*>(reinterpret_cast<duz::TObject*>(combo->Items()->ObjectValue(row)));
        if (Horizontal) {
            TheSeries->SetCustomHorizAxis(axis);
            TheSeries->SetHorizAxis(aCustomHorizAxis);
        } else {
            TheSeries->SetCustomVertAxis(axis);
            TheSeries->SetVertAxis(aCustomVertAxis);
        }
    } else if (Horizontal) {
        TheSeries->SetHorizAxis(THorizAxis(row));
    } else {
        TheSeries->SetVertAxis(TVertAxis(row));
    }
}

// Applies the sort combos to the series: row 0 is none, row 1 is label text, and from row 2 on
// each row is a value list.
void TFormDuzSeries::SortChange()
{
    if (!CanModifySeries())
        return;
    const int by = CBSortBy->ItemIndex();
    const TChartListOrder order = CBSortOrder->ItemIndex() == 1 ? loDescending : loAscending;
    TChartValueLists& lists = TheSeries->ValuesList();
    // All lists lose their order first, so at most one list ends up ordering the points.
    for (int i = 0; i < lists.Count(); ++i)
        lists.Get(i)->SetOrder(loNone);
    TChartValueList* chosen = nullptr;
    if (by > 1) {
        // Rows above 1 hold the list pointer that FillGeneral stored for the current series.
        chosen = reinterpret_cast<TChartValueList*>(CBSortBy->Items()->ObjectValue(by));
        chosen->SetOrder(order);
    }
    // A direction is of use only with something to sort by, and the case option only with text.
    CBSortOrder->SetEnabled(by > 0);
    CBCaseSensitive->SetEnabled(by == 1);
    // Labels are sorted directly, while a value list has only been given its order and CheckOrder
    // then applies it. With None neither runs, so the points stay where they are.
    if (by == 1)
        TheSeries->SortByLabels(order);
    else if (chosen)
        TheSeries->CheckOrder();
}

void TFormDuzSeries::LegendTabShow()
{
    // The editor is created once and kept; FillGeneral points it at the next series' picture.
    if (ILegend || !TheSeries)
        return;
    ILegend = TBackImageEditor::InsertForm(TabLegend, TheSeries->Legend()->Picture());
    if (ILegend) {
        ILegend->SetAlign(alNone);
        // Leaves 34 pixels at the top for the Visible box and the text edit, which sit on the same
        // sheet.
        ILegend->SetBounds(0, 34, TabLegend->Width(), std::max(0, TabLegend->Height() - 34));
        if (ILegend->TabBounds)
            ILegend->TabBounds->SetTabVisible(false);
    }
}

void TFormDuzSeries::HoverTabShow()
{
    if (!TheSeries)
        return;
    TDuzHover* hover = TheSeries->Selected()->Hover();
    // Unlike the legend tab, opening this one again refreshes the existing editor from the current
    // series.
    if (IHover)
        IHover->RefreshControls(hover);
    else
        IHover = TFormDuzShape::CreateForm(this, hover, TabHover);
}

// Makes the embedded editors let go of objects that belong to the series. It works without
// TheSeries, which the watcher has already set to null by the time it calls this.
void TFormDuzSeries::ForgetSeriesObjects()
{
    if (IHover)
        IHover->RefreshControls(nullptr);
    if (IMarksSymbol)
        IMarksSymbol->RefreshControls(nullptr);
    if (IMarksMargins) {
        // The tag is cleared along with the edited object, so that the editor does not keep the
        // old reference in either place.
        IMarksMargins->SetTag(0);
        IMarksMargins->RefreshControls(nullptr);
    }
    if (ILegend) {
        ILegend->SetTag(0);
        ILegend->RefreshControls(nullptr);
    }
    // The marks' rows and format editor are made again for the next series.
    delete IMarksObject;
    // Null tells later code that there is no marks editor, and makes a repeated call harmless.
    IMarksObject = nullptr;
    LBChildren->Items()->Clear();
}

// --- Data Source tab --------------------------------------------------------------------

void TFormDuzSeries::SetTabDataSource()
{
    if (!TheSeries)
        return;
    // The row before the update tells whether the kind of source changed; only then is the source
    // form rebuilt, so returning to the tab keeps the form already there.
    const int before = CBDataSourcestyle->ItemIndex();
    int item = dsManual;
    duz::TComponent* source = TheSeries->DataSource();
    // A function is tested before the data source, so a series that has both is shown as Function.
    if (TheSeries->FunctionType()) {
        item = dsFunction;
    } else if (!source) {
        // Without a source, points count as random unless ManualData is set. A series without
        // points is shown as Manual.
        item = TheSeries->Count() > 0 && !TheSeries->ManualData ? dsRandom : dsManual;
    } else if (dynamic_cast<TChartSeries*>(source)) {
        item = dsSeries;
    } else {
        // Registered sources begin at row 4, and the first class the source descends from is
        // taken. If none matches, the row stays at Manual.
        for (int i = 4; i < CBDataSourcestyle->Items()->Count(); ++i) {
            auto* cls = reinterpret_cast<const TClassInfo*>(CBDataSourcestyle->Items()->ObjectValue(i));
            if (cls && source->ClassInfo().InheritsFrom(*cls)) {
                item = i;
                break;
            }
        }
    }
    CBDataSourcestyle->SetItemIndex(item);
    if (item != before)
        CreateDataSourceForm();
}

// Frees the series from its source and its function. The points themselves are not cleared here.
void TFormDuzSeries::DetachSource()
{
    if (!TheSeries)
        return;
    duz::TComponent* source = TheSeries->DataSource();
    // A source owned by the series has no other keeper, so it is deleted, after being unlinked so
    // that the series does not point at a freed object. A source owned elsewhere is only unlinked.
    if (source && source->Owner() == TheSeries) {
        TheSeries->SetDataSource(nullptr);
        delete source;
    }
    TheSeries->SetDataSource(nullptr);
    if (TheSeries->FunctionType())
        TheSeries->SetFunction(nullptr);
}

void TFormDuzSeries::CBDataSourcestyleChange()
{
    // The old editor's Apply button is disabled before CreateDataSourceForm asks that editor
    // whether it may close.
    if (DataSourceStyle)
        if (auto* apply = dynamic_cast<::TButton*>(DataSourceStyle->FindComponent(QStringLiteral("BApply"))))
            apply->SetEnabled(false);
    if (TheSeries) {
        if (CBDataSourcestyle->ItemIndex() == dsManual) {
            // The flag is what makes SetTabDataSource report a series with points and no source as
            // Manual rather than Random.
            TheSeries->ManualData = true;
            DetachSource();
        } else if (CBDataSourcestyle->ItemIndex() == dsRandom) {
            // Manual and Random take effect on selection. For the other rows the present source
            // stays until the user applies a new one in its panel.
            DetachSource();
        }
    }
    CreateDataSourceForm();
}

// Deletes the source editor if it agrees to close, and tells whether the place is free. On false
// the editor is still there and the caller must not put another in its place.
bool TFormDuzSeries::DestroyDataSourceForm()
{
    if (!DataSourceStyle)
        return true;
    bool can = true;
    if (DataSourceStyle->OnCloseQuery)
        DataSourceStyle->OnCloseQuery(DataSourceStyle, can);
    if (!can)
        return false;
    delete DataSourceStyle;
    DataSourceStyle = nullptr;
    return true;
}

// Shows the detail behind the grid's current point: the child series in the side grid and the
// point's value as the total. It acts only with the manual data grid present and the detail panel
// visible.
void TFormDuzSeries::ShowDetailRow()
{
    auto* data = dynamic_cast<TChartDataPage*>(ChartGrid1);
    if (!data || !TheSeries || !TheSeries->HasDetail() || !PanelDetail->Visible())
        return;
    // Turns the grid row into a point index by taking off the rows above the data: with a first
    // data row of 2, row 5 is point 3. A heading row gives a negative index and shows no detail.
    const int index = data->ChartGrid1->Row() - data->ChartGrid1->FirstRowNum();
    TSeriesDetail* detail = TheSeries->Detail();
    const bool point = index >= 0 && index < TheSeries->Count();
    // Null when the row is no point or the point has no detail; the side grid is then emptied.
    TChartSeries* child = point && index < detail->Count() ? detail->Get(index) : nullptr;
    // The grid is reloaded only when the child changes, so clicking again within the same row does
    // not reset it.
    if (DetailGrid->Series() != child)
        DetailGrid->SetSeries(child);
    LabelDetailTotal->SetCaption(point ? FormatFloat(TheSeries->ValueFormat(), TheSeries->MandatoryValueList()->GetValue(index))
                                       : QString());
}

// Rebuilds the lower part of the data source tab for the selected row: close the old editor, hide
// all panels, then show or create the one needed.
void TFormDuzSeries::CreateDataSourceForm()
{
    // When the old editor refuses to close, nothing has been touched yet and the tab keeps its
    // content.
    if (!DestroyDataSourceForm())
        return;
    delete ChartGrid1;
    ChartGrid1 = nullptr;
    for (::TControl* c : std::initializer_list<::TControl*>{PanelRandomSource, PanelSeriesSource, PanelDetail,
                                                           CBAggregate, NewDataButton, EditDataButton,
                                                           DeleteDataButton})
        c->Hide();
    // The side grid lets go of the former child series before anything new is shown.
    DetailGrid->SetSeries(nullptr);
    LabelDetailTotal->SetCaption(QString());
    // Remembers which row the form was built for; the switch below works from it.
    FDataSourceItem = CBDataSourcestyle->ItemIndex();
    if (!TheSeries)
        return;
    const bool creating = std::exchange(CreatingForm, true);
    switch (FDataSourceItem) {
    case dsManual: {
        // The data grid comes with the print-preview library; without it the tab is empty.
        ChartGrid1 = DuzCreateEditorForm(QString::fromLatin1("TChartGrid"), this, TheSeries);
        if (ChartGrid1) {
            ChartGrid1->SetAlign(alClient);
            AddFormTo(ChartGrid1, PanelGrid, TheSeries);
            if (auto* data = dynamic_cast<TChartDataPage*>(ChartGrid1)) {
                if (PopupData)
                    data->ChartGrid1->SetPopupMenu(PopupData);
                data->ChartGrid1->OnClick = [this](::TObject*) { ShowDetailRow(); };
                // A cell typed in the grid shows on the chart at once.
                data->ChartGrid1->OnSetEditText = [this](::TObject*, int, int, const QString&) {
                    if (TheSeries)
                        TheSeries->Repaint();
                };
            }
        }
        if (TheSeries->HasDetail() && TheSeries->Detail()->Count() > 0) {
            PanelDetail->Show();
            CBAggregate->Show();
            CBAggregate->SetItemIndex(int(TheSeries->Detail()->Aggregate()));
            LabelDetail->SetCaption(SeriesTitleOrName(TheSeries->Detail()->Get(0), false));
            // The points are the aggregates of their detail: edited there, not here.
            if (auto* data = dynamic_cast<TChartDataPage*>(ChartGrid1))
                data->ChartGrid1->SetReadOnly(true);
            // Has to follow PanelDetail->Show(), because ShowDetailRow does nothing while that
            // panel is hidden.
            ShowDetailRow();
        }
        break;
    }
    case dsRandom: {
        PanelRandomSource->Show();
        // The source panels fill the same area, so the one in use is also raised above the others.
        PanelRandomSource->BringToFront();
        // The count asked for; classes with a default of their own do not give it back
        // through NumSampleValues.
        const int count = TheSeries->INumSampleValues > 0 ? TheSeries->INumSampleValues : TheSeries->NumSampleValues();
        ESamples->SetText(QString::number(count));
        // A stored count of 0 means that none was typed. A count equal to the series' own number
        // is treated as the default as well.
        const bool isDefault = TheSeries->INumSampleValues == 0 || count == TheSeries->NumSampleValues();
        CBSamplesDefault->SetChecked(isDefault);
        // The box can only lead back to the default, so it is disabled when the default is already
        // in force.
        CBSamplesDefault->SetEnabled(!isDefault);
        BApplyRandom->SetEnabled(false);
        break;
    }
    case dsSeries: {
        PanelSeriesSource->Show();
        PanelSeriesSource->BringToFront();
        CBSeriesSource->Items()->Clear();
        FillSeriesSources(CBSeriesSource->Items(), nullptr, TheSeries, true);
        // Null when the present source is not a series.
        auto* current = dynamic_cast<TChartSeries*>(TheSeries->DataSource());
        int row = -1;
        for (int i = 0; i < CBSeriesSource->Items()->Count() && row < 0; ++i)
            if (seriesOfItem(CBSeriesSource->Items(), i) == current)
                row = i;
        CBSeriesSource->SetItemIndex(row);
        BClearSource->SetEnabled(row >= 0);
        // Nothing differs from the series yet; choosing another row enables the button.
        BApplySource->SetEnabled(false);
        break;
    }
    // Takes the function row, the registered sources and also no selection at all, in which case
    // neither branch applies and the tab stays empty.
    default: {
        QString editorClass;
        // The function editor is not looked up by name: this page knows its class.
        if (FDataSourceItem == dsFunction) {
            DataSourceStyle = new TDuzFuncEditor(this);
        } else if (FDataSourceItem > dsFunction) {
            auto* cls = reinterpret_cast<const TClassInfo*>(CBDataSourcestyle->Items()->ObjectValue(FDataSourceItem));
            // As in ChangeSeriesForms, the source is instantiated only to be asked, here for its
            // editor's name and whether it supports the New button; it is freed at the end of this
            // block.
            std::unique_ptr<duz::TObject> probe(cls && cls->Factory ? cls->Factory(nullptr) : nullptr);
            if (auto* source = dynamic_cast<TDuzSeriesSource*>(probe.get())) {
                editorClass = source->Editor();
                const bool hasNew = source->HasNew();
                // A button shows only when the source supports it and a handler is assigned, so a
                // button that would do nothing stays hidden.
                NewDataButton->SetVisible(hasNew && NewDataButton->OnClick != nullptr);
                EditDataButton->SetVisible(hasNew && EditDataButton->OnClick != nullptr);
                DeleteDataButton->SetVisible(hasNew && DeleteDataButton->OnClick != nullptr);
            }
        }
        if (!editorClass.isEmpty())
            DataSourceStyle = DuzCreateEditorForm(editorClass, this, TheSeries);
        if (DataSourceStyle) {
            DataSourceStyle->SetAlign(alClient);
            AddFormTo(DataSourceStyle, PanelGrid, TheSeries);
            // The function editor's single-source combo lists series titles.
            if (auto* functions = dynamic_cast<TDuzFuncEditor*>(DataSourceStyle))
                DuzTranslateControl(DataSourceStyle, {functions->CBSingle});
            else
                DuzTranslateControl(DataSourceStyle);
            // Started only when an editor was placed; the timer then selects the tab again and
            // aligns its controls.
            Timer1->SetEnabled(true);
        }
        break;
    }
    }
    CreatingForm = creating;
}

void TFormDuzSeries::ESamplesChange()
{
    if (CreatingForm || !TheSeries)
        return;
    bool ok = false;
    // Surrounding blanks are allowed: " 25 " gives 25. Text that is no number leaves ok false and
    // is stored as 0, which asks for the default.
    const int count = ESamples->Text().trimmed().toInt(&ok);
    TheSeries->INumSampleValues = ok ? count : 0;
    // Compared after the typed count was stored, since NumSampleValues may answer with that count.
    const bool isDefault = !ok || count == 0 || count == TheSeries->NumSampleValues();
    // Raised so that ticking Default here does not run its handler, which would overwrite the text
    // being typed.
    const bool creating = std::exchange(CreatingForm, true);
    CBSamplesDefault->SetChecked(isDefault);
    CBSamplesDefault->SetEnabled(!isDefault);
    CreatingForm = creating;
    BApplyRandom->SetEnabled(true);
}

void TFormDuzSeries::BApplyRandomClick()
{
    if (!TheSeries)
        return;
    // The source is unlinked before the fill, so the sample points do not stand beside a source
    // still attached.
    TheSeries->SetDataSource(nullptr);
    // 0 asks for the typed count, or the class's own default when none was typed; a class
    // with a default of its own does not read the typed count through NumSampleValues.
    TheSeries->FillSampleValues(0);
    BApplyRandom->SetEnabled(false);
}

void TFormDuzSeries::BClearRandomClick()
{
    if (!TheSeries)
        return;
    // Empties the points, then takes the same path as choosing Manual: the flag is set, the source
    // is detached and the grid replaces this panel.
    TheSeries->Clear();
    CBDataSourcestyle->SetItemIndex(dsManual);
    CBDataSourcestyleChange();
}

void TFormDuzSeries::BApplySourceClick()
{
    if (!TheSeries)
        return;
    // No selection gives null, which removes the source. That is how the Clear button gets its
    // effect.
    TChartSeries* source = seriesOfItem(CBSeriesSource->Items(), CBSeriesSource->ItemIndex());
    TheSeries->SetDataSource(source);
    BApplySource->SetEnabled(false);
    BClearSource->SetEnabled(source != nullptr);
}

// --- chart events -----------------------------------------------------------------------

void TFormDuzSeries::DuzEvent(TDuzEvent* Event)
{
    if (auto* e = dynamic_cast<TDuzSeriesEvent*>(Event)) {
        // Any series' colour change repaints the swatch without a check of which one it was, which
        // costs no more than a redraw.
        if (e->Event == seChangeColor) {
            RepaintSwatch();
        } else if (e->Event == seRemove && e->Series && e->Series == static_cast<TCustomChartSeries*>(TheSeries)) {
            // On removal from the chart the forms go first, while TheSeries is still set; only
            // then are the sub-objects forgotten and the pointers cleared.
            DestroySeriesForms();
            ForgetSeriesObjects();
            // Done before the pointer is dropped, as afterwards there would be no way to reach the
            // series to unregister.
            TheSeries->RemoveFreeNotification(FWatcher.get());
            TheSeries = nullptr;
            LastSeries = nullptr;
            // Takes the series' row out of the combo, so that it cannot be picked again through a
            // stale pointer. The loop ends right after the deletion, which has shifted the
            // remaining rows.
            for (int i = 0; i < CBSeries->Items()->Count(); ++i)
                if (seriesOfItem(CBSeries->Items(), i) == static_cast<TCustomChartSeries*>(e->Series)) {
                    CBSeries->Items()->Delete(i);
                    break;
                }
            CBSeries->SetItemIndex(-1);
            // With no row selected this hides the page until another series is chosen.
            CBSeriesChange();
        }
    }
    // Events are passed on in every case, after the page has updated itself, so the outside
    // handler sees the new state.
    if (OnDuzEvent)
        OnDuzEvent(this, Event);
}

// --- the dialog -------------------------------------------------------------------------

void EditSeriesDialog(::TComponent* AOwner, TChartSeries* ASeries)
{
    std::unique_ptr<TFormDuzSeries> page(DuzCreateForm<TFormDuzSeries>(AOwner));
    // Both the owner and the unique_ptr would delete the form; taking it out of the owner's list
    // leaves the unique_ptr as the only one.
    if (page->Owner())
        page->Owner()->RemoveComponent(page.get());
    DuzTranslateControl(page.get());
    page->SetBorderIcons(biSystemMenu);
    page->SetBorderStyle(::bsSizeable);
    page->SetCaption(QString(DuzMsg_Editing).replace(QLatin1String("%s"), ASeries ? ASeries->Name() : QString()));
    page->SetTag(ObjectToTag(ASeries));
    // With just one series to edit, the header with the series combo is not needed. The combo
    // still exists and is used below to drive the page.
    page->PanelTop->Hide();
    // Has to be set before CBSeriesChange, because ChangeSeriesForms reads it to decide which tabs
    // to show.
    page->ShowTabDataSource = false;
    page->TheSeries = ASeries;
    page->CBSeries->Items()->Clear();
    // A null series still gets a row, with empty text and a zero object; CBSeriesChange then finds
    // no series and hides the tabs.
    const int row = page->CBSeries->Items()->Add(ASeries ? SeriesTitleOrName(ASeries, false) : QString());
    page->CBSeries->Items()->SetObjectValue(row, ObjectToTag(ASeries));
    page->CBSeries->SetItemIndex(row);
    // LastSeries is still unset, so this builds the forms even though TheSeries already equals the
    // selected row's series.
    page->CBSeriesChange();
    // Returns when the dialog closes; the form is then destroyed on leaving the function.
    page->ShowModal();
}

}  // namespace duz
