/*
 * Runs the chart editor dialog: a series list, pages for the parts of the chart, and main tabs for
 * series, data, tools, animations, export and print. The constructor builds only the frame, the
 * list and the menus; SetChart binds a chart, FormShow decides which tabs are seen and which opens
 * first, and the page change handlers create a page when its tab is first opened. The tree beside
 * the pages is driven through optional hooks. A watcher clears TheChart when the chart is
 * destroyed.
 */
#include "chart/editors/shell/ChartEditForm.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/AnimationListEvents.h"
#include "chart/editors/shell/ChartDataPage.h"
#include "chart/editors/shell/ChartGrid.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/shell/DataPages.h"
#include "chart/editors/shell/DuzExportForm.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/pages/AxisPage.h"
#include "chart/editors/pages/Page3D.h"
#include "chart/editors/pages/TitlesPage.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/shell/SeriesPage.h"
#include "chart/editors/shell/ToolsPage.h"
#include "chart/engine/Axis.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/ScreenPoint.h"

#include <QFontMetrics>
#include <QGuiApplication>

namespace duz {

namespace {
// Indexed by the number of a sub page, so the order must match the tabs made in the constructor
// and the cetMain to cet3D numbers. The first entry is null because the series list is built by
// this form itself and needs no registered class.
const char* const kSubPageForms[] = {nullptr,
                                     editorpages::General,
                                     editorpages::Axis,
                                     editorpages::Titles,
                                     editorpages::Legend,
                                     editorpages::Panel,
                                     editorpages::Paging,
                                     editorpages::Walls,
                                     editorpages::View3D};

bool registered(const char* Name)
{
    return Name && DuzGetFormClass(QString::fromLatin1(Name)) != nullptr;
}
}  // namespace

// The list is a local static, made at the first call, so that code running during static
// initialisation can add to it whatever the order of the source files. The reference returned is
// the list itself.
std::vector<TDuzShowEditorProc>& DuzOnShowEditor()
{
    static std::vector<TDuzShowEditorProc> procs;
    return procs;
}

bool DuzSeriesNamesRuntime = false;

// One set of hooks shared by all editors, with the functions empty until somebody sets them. That
// is why callers test a hook before calling it.
TChartEditorTreeHooks& ChartEditorTreeHooks()
{
    static TChartEditorTreeHooks hooks;
    return hooks;
}

// Hears of the chart's destruction for the dialog.
class TChartEditForm::Watcher : public duz::TComponent {
public:
    // Made without an owner: the form holds it through FWatcher and it goes with the form.
    explicit Watcher(TChartEditForm* AForm) : duz::TComponent(nullptr), Form(AForm) {}
    TChartEditForm* Form;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        // The removed component is compared with the chart held now, so news of another component
        // is ignored. Once TheChart is null, handlers that test it do nothing.
        if (Operation == duz::opRemove && AComponent == static_cast<duz::TComponent*>(Form->TheChart))
            Form->TheChart = nullptr;
    }
};

TChartEditForm::TChartEditForm(::TComponent* AOwner) : TCustomChartEditForm(AOwner), FWatcher(std::make_unique<Watcher>(this))
{
    SetName(QStringLiteral("ChartEditForm"));
    SetBorderStyle(::bsSizeable);
    SetBorderIcons(biSystemMenu | biMaximize);
    HelpContexts::Set(this, 726);
    // The default size is stated for 96 pixels per inch and scaled to the screen: a width of 600
    // at 144 gives 600 * 144 / 96 = 900. Multiplying first keeps the integer division from losing
    // the fraction. Without a screen object the size stays as stated.
    const int ppi = Screen ? Screen->PixelsPerInch() : 96;
    // The height would add the caption buttons' height less their usual 18: the window
    // manager draws the caption here and tells no such height, so nothing is added. Pages
    // larger than this scroll. A stored size is taken as it is.
    SetBounds(0, 0, DuzMsg_DefaultEditorSize.toInt() * ppi / 96, DuzMsg_DefaultEditorHeight.toInt() * ppi / 96);
    SetPosition(poScreenCenter);

    PanBottom = MakeCtl<::TPanel>(this, this, "PanBottom", 0, 0, Width(), 35);
    PanBottom->SetAlign(alBottom);
    PanBottom->SetBevelOuter(::bvNone);
    BClose = MakeCtl<::TButton>(this, PanBottom, "BClose", Width() - 88, 5, 80, 25, QStringLiteral("Close"));
    // Being both the default and the cancel button, it answers Enter as well as Escape.
    BClose->SetDefault(true);
    BClose->SetCancel(true);
    BClose->OnClick = [this](::TObject*) { SetModalResult(mrCancel); };

    // The tree and its companions are made hidden. Whether the tree is visible later tells the
    // form which layout is in force: the destructor then leaves it out of the stored width, and
    // the data page leaves the focus alone.
    Tree = MakeCtl<::TTreeView>(this, this, "Tree", 0, 0, TreeWidth, 100);
    Tree->SetAlign(alLeft);
    Tree->Hide();
    TreeSplitter = MakeCtl<::TSplitter>(this, this, "TreeSplitter", TreeWidth, 0, 4, 100);
    TreeSplitter->SetAlign(alLeft);
    TreeSplitter->Hide();
    TreePanel = MakeCtl<::TPanel>(this, this, "TreePanel", 0, 0, 100, 100);
    TreePanel->SetAlign(alClient);
    TreePanel->SetBevelOuter(::bvNone);
    TreePanel->Hide();

    MainPage = MakeCtl<::TPageControl>(this, this, "MainPage", 0, 0, Width(), Height() - 35);
    MainPage->SetAlign(alClient);
    auto main = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, MainPage, name, 0, 0, 0, 0, QString::fromLatin1(caption));
    };
    TabChart = main("TabChart", "Chart");
    TabSeries = main("TabSeries", "Series");
    TabData = main("TabData", "Data");
    TabTools = main("TabTools", "Tools");
    TabAnimations = main("TabAnimations", "Animations");
    TabExport = main("TabExport", "Export");
    TabPrint = main("TabPrint", "Print");
    MainPage->SetActivePage(TabChart);
    MainPage->OnChange = [this](::TObject*) { MainPageChange(); };
    MainPage->OnChanging = [this](::TObject*, bool& Allow) {
        // The series page may refuse to let go (a data source being edited), also when it
        // is docked under the series list.
        if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries))
            page->PageSeriesChanging(Allow);
    };

    SubPage = MakeCtl<::TPageControl>(this, TabChart, "SubPage", 0, 0, 0, 0);
    SubPage->SetAlign(alClient);
    auto sub = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, SubPage, name, 0, 0, 0, 0, QString::fromLatin1(caption));
    };
    // The position of a tab is its page number: SubTab looks tabs up by it and CreatePage takes
    // the form's name from kSubPageForms with it. The tab at position 2 gets the axis form, for
    // example, so a tab inserted here needs its entry in the table and its number too.
    TabSeriesList = sub("TabSeriesList", "Series");
    TabGeneral = sub("TabGeneral", "General");
    TabAxis = sub("TabAxis", "Axis");
    TabTitle = sub("TabTitle", "Titles");
    TabLegend = sub("TabLegend", "Legend");
    TabPanel = sub("TabPanel", "Panel");
    TabPaging = sub("TabPaging", "Paging");
    TabWalls = sub("TabWalls", "Walls");
    Tab3D = sub("Tab3D", "3D");
    SubPage->SetActivePage(TabSeriesList);
    SubPage->OnChange = [this](::TObject*) { SubPageChange(); };

    // The list comes before the menus, because MakeMenus attaches a popup menu to LBSeries.
    MakeSeriesListTab();
    MakeMenus();

    // The remembered settings.
    RememberPosition = DuzReadBoolOption(QStringLiteral("RememberPosition"), true);
    RememberSize = DuzReadBoolOption(QStringLiteral("RememberSize"), true);
    TreeMode = DuzReadBoolOption(QStringLiteral("TreeMode"), true);
    TreeWidth = DuzReadIntegerOption(QStringLiteral("TreeWidth"), Tree->Width());
    ::TFont font = Font();
    if (ReadDefaultFont(font))
        SetFont(font);
    // EditorOptions is a set of bits, one for each option number; only the bit of ceGroups is
    // touched, and only ever turned on here.
    if (DuzReadBoolOption(QStringLiteral("SeriesGroups"), false))
        EditorOptions |= 1u << ceGroups;
    OnShow = [this](::TObject*) { FormShow(); };
    OnCloseQuery = [this](::TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

// Saves the settings first, while the controls and the chart can still be asked, then cuts the
// ties to the chart and the list, and deletes the embedded pages last.
TChartEditForm::~TChartEditForm()
{
    // The handlers are dropped first, so that nothing that happens during the teardown runs
    // FormShow or the close query on a half-dismantled form.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    // The tree is added to the width at every showing: the width kept is the form's
    // without it, as the user left it.
    const bool treeShown = TreeMode && Tree->Visible();
    if (treeShown) {
        // With a form 700 wide, a tree of 150 and a splitter of 4, the width kept is 546. Storing
        // 700 would make the form grow by the tree at each opening.
        OldWidth = Width() - Tree->Width() - TreeSplitter->Width();
        DuzSaveIntegerOption(QStringLiteral("TreeWidth"), Tree->Width());
    }
    DuzSaveBoolOption(QStringLiteral("SeriesGroups"), HasOption(ceGroups));
    // The test on the bottom panel and the two settings is the one SetChart uses for loading, so a
    // place is stored only for a form that would also read it back.
    if (TheChart && PanBottom->Visible() && (RememberPosition || RememberSize)) {
        TFormPosition place{Left(), Top(), treeShown ? OldWidth : Width(), Height(), WindowState() == wsMaximized,
                            false};
        DuzSaveFormPosition(place, DuzEditorKey, RememberPosition, RememberSize);
    }
    LBSeries->SetChart(nullptr);
    // OtherItems points into the combo of the series page, which is deleted below, so the list
    // must let go of it first.
    LBSeries->OtherItems = nullptr;
    // The watcher dies with this form, so a chart that lives on must not keep it on its
    // notification list. If the chart went first, TheChart is already null.
    if (TheChart)
        TheChart->RemoveFreeNotification(FWatcher.get());
    // The pages may refer to the chart and to each other: they go before the controls.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (auto* page = dynamic_cast<::TForm*>(Components(i)))
            delete page;
}

// Reads name, size and colour from fields 1 to 3 of one stored string. An empty string returns
// false and leaves the font as it was. A size or colour that is not a number is skipped and the
// font keeps its own, yet the result is still true because the name has been taken.
bool TChartEditForm::ReadDefaultFont(::TFont& Font)
{
    const QString value = DuzReadStringOption(QStringLiteral("DefaultEditorFont"), QString());
    if (value.isEmpty())
        return false;
    Font.Name = DuzExtractField(value, 1);
    bool ok = false;
    if (const int size = DuzExtractField(value, 2).toInt(&ok); ok)
        Font.Size = size;
    if (const int colour = DuzExtractField(value, 3).toInt(&ok); ok)
        Font.Color = colour;
    return true;
}

void TChartEditForm::MakeSeriesListTab()
{
    PanelTop = MakeCtl<::TPanel>(this, TabSeriesList, "PanelTop", 0, 0, 0, 28);
    PanelTop->SetAlign(alTop);
    PanelTop->SetBevelOuter(::bvNone);
    BAddGroup = MakeCtl<::TSpeedButton>(this, PanelTop, "BAddGroup", 4, 2, 24, 24, QStringLiteral("+"));
    BDeleteGroup = MakeCtl<::TSpeedButton>(this, PanelTop, "BDeleteGroup", 30, 2, 24, 24, QStringLiteral("-"));
    BDeleteGroup->SetEnabled(false);
    BRenameGroup = MakeCtl<::TSpeedButton>(this, PanelTop, "BRenameGroup", 56, 2, 24, 24, QStringLiteral("..."));
    BRenameGroup->SetEnabled(false);
    SpeedSeries = MakeCtl<::TSpeedButton>(this, PanelTop, "SpeedSeries", 86, 2, 60, 24, QStringLiteral("View"));
    SpeedSeries->OnClick = [this](::TObject*) {
        const ::TPoint p = ControlToScreen(SpeedSeries, 0, SpeedSeries->Height());  // the menu takes a screen point
        PopupSeries->Popup(p.X, p.Y);
    };
    // Hidden until FormShow finds a use for the view button; the group buttons are not shown by
    // this code.
    for (::TControl* c : std::initializer_list<::TControl*>{BAddGroup, BDeleteGroup, BRenameGroup, SpeedSeries})
        c->Hide();

    PanBot = MakeCtl<::TPanel>(this, TabSeriesList, "PanBot", 0, 0, 0, 12);
    PanBot->SetAlign(alBottom);
    PanBot->SetBevelOuter(::bvNone);
    Splitter1 = MakeCtl<::TSplitter>(this, TabSeriesList, "Splitter1", 0, 0, 0, 4);
    Splitter1->SetAlign(alBottom);
    Splitter1->Hide();

    PanelGroups = MakeCtl<::TPanel>(this, TabSeriesList, "PanelGroups", 0, 28, 110, 100);
    PanelGroups->SetAlign(alLeft);
    PanelGroups->Hide();
    Groups = MakeCtl<::TCheckListBox>(this, PanelGroups, "Groups", 0, 0, 110, 100);
    Groups->SetAlign(alClient);
    SplitterGroups = MakeCtl<::TSplitter>(this, TabSeriesList, "SplitterGroups", 110, 28, 4, 100);
    SplitterGroups->SetAlign(alLeft);
    SplitterGroups->Hide();

    PanelButtons = MakeCtl<::TPanel>(this, TabSeriesList, "PanelButtons", 0, 28, 104, 100);
    PanelButtons->SetAlign(alRight);
    PanelButtons->SetBevelOuter(::bvNone);
    BMoveUP = MakeCtl<::TSpeedButton>(this, PanelButtons, "BMoveUP", 8, 4, 24, 24);
    BMoveDown = MakeCtl<::TSpeedButton>(this, PanelButtons, "BMoveDown", 36, 4, 24, 24);
    auto button = [this](const char* name, const char* caption, int top) {
        return MakeCtl<::TButton>(this, PanelButtons, name, 8, top, 90, 25, QString::fromLatin1(caption));
    };
    BAddSeries = button("BAddSeries", "&Add...", 34);
    BDeleteSeries = button("BDeleteSeries", "&Delete", 64);
    BRenameSeries = button("BRenameSeries", "&Title...", 94);
    BCloneSeries = button("BCloneSeries", "C&lone", 124);
    BChangeTypeSeries = button("BChangeTypeSeries", "&Change...", 154);
    // A move changes which row is current, and with it whether a further move up or down is
    // possible, so the buttons are worked out again.
    BMoveUP->OnClick = [this](::TObject*) {
        LBSeries->MoveCurrentUp();
        LBSeriesRefreshButtons();
    };
    BMoveDown->OnClick = [this](::TObject*) {
        LBSeries->MoveCurrentDown();
        LBSeriesRefreshButtons();
    };
    BAddSeries->OnClick = [this](::TObject*) { BAddSeriesClick(); };
    BDeleteSeries->OnClick = [this](::TObject*) { BDeleteSeriesClick(); };
    BRenameSeries->OnClick = [this](::TObject*) { BRenameSeriesClick(); };
    BCloneSeries->OnClick = [this](::TObject*) { BCloneSeriesClick(); };
    BChangeTypeSeries->OnClick = [this](::TObject*) { BChangeTypeSeriesClick(); };

    LBSeries = MakeCtl<TChartListBox>(this, TabSeriesList, "LBSeries", 0, 28, 100, 100);
    LBSeries->SetAlign(alClient);
    LBSeries->SetItemHeight(24);
    // Refreshing the list and clicking in it end in the same place, as either can change the
    // selected series on which the buttons depend.
    LBSeries->OnRefresh = [this](::TObject*) { LBSeriesRefreshButtons(); };
    LBSeries->OnClick = [this](::TObject*) { LBSeriesRefreshButtons(); };
    LBSeries->OnChangeOrder = [this](TChartListBox* List, TChartSeries* A, TChartSeries* B) {
        if (ChangeSeriesOrder)
            ChangeSeriesOrder(List, A, B);
    };
    // Renamed in the list, in its dialog or in place: the series' node follows.
    LBSeries->OnRenamedSeries = [this](TChartListBox*, TChartSeries* Series) {
        if (TreeMode && ChartEditorTreeHooks().RenameObjectNode)
            ChartEditorTreeHooks().RenameObjectNode(this, Series, SeriesTitleOrName(Series, true));
    };
    // The series is remembered in TheEditSeries as well, so a later showing of the form selects it
    // and opens its page again. The row passed in is not needed, since the list already has it
    // selected.
    LBSeries->OnDblClickSeries = [this](TChartListBox*, int) {
        TheEditSeries = LBSeries->SelectedSeries();
        if (TabSeries->TabVisible()) {
            MainPage->SelectPageByUser(TabSeries);
        }
    };
}

// Builds the popup menus of the view button, the series list, the data grid and the tree. The
// items are owned by the form as well as added to a parent item, and a caption of "-" makes a
// separator line.
void TChartEditForm::MakeMenus()
{
    auto item = [this](::TMenuItem* parent, const char* name, const char* caption) {
        auto* i = new ::TMenuItem(this);
        i->SetName(QString::fromLatin1(name));
        i->SetCaption(QString::fromLatin1(caption));
        parent->Add(i);
        return i;
    };
    PopupSeries = new ::TPopupMenu(this);
    PopupSeries->SetName(QStringLiteral("PopupSeries"));
    ViewSeriesNames = item(PopupSeries->Items(), "ViewSeriesNames", "View Series &Names");
    ViewSeriesGroups = item(PopupSeries->Items(), "ViewSeriesGroups", "View Series &Groups");
    EmbeddedEditor = item(PopupSeries->Items(), "EmbeddedEditor", "Embedded Editor");
    ViewSeriesNames->OnClick = [this](::TObject*) { ViewSeriesNamesClick(); };
    ViewSeriesGroups->OnClick = [this](::TObject*) {
        // The exclusive or flips just this option's bit. The check mark is then read back from the
        // option, so the two cannot drift apart.
        EditorOptions ^= 1u << ceGroups;
        ViewSeriesGroups->SetChecked(HasOption(ceGroups));
        if (ChartEditorTreeHooks().ShowHideGroups)
            ChartEditorTreeHooks().ShowHideGroups(this);
    };
    EmbeddedEditor->OnClick = [this](::TObject*) { EmbeddedEditorClick(); };

    PopupListSeries = new ::TPopupMenu(this);
    PopupListSeries->SetName(QStringLiteral("PopupListSeries"));
    ::TMenuItem* hideOther = item(PopupListSeries->Items(), "HideOther", "Hide &Other");
    item(PopupListSeries->Items(), "N1", "-");
    ::TMenuItem* showAll = item(PopupListSeries->Items(), "ShowAll", "Show &All");
    ::TMenuItem* hideAll = item(PopupListSeries->Items(), "HideAll", "&Hide All");
    item(PopupListSeries->Items(), "N2", "-");
    ::TMenuItem* selectAll = item(PopupListSeries->Items(), "SelectAll", "&Select All");
    ::TMenuItem* selectNone = item(PopupListSeries->Items(), "SelectNone", "Select &None");
    // Worked out at each opening, since the selection and the visible series may have changed
    // since the last one.
    PopupListSeries->OnPopup = [this, hideOther, showAll](::TObject*) {
        hideOther->SetEnabled(LBSeries->ItemIndex() >= 0);
        showAll->SetEnabled(TheChart && !TheChart->SeriesList().AllActive());
    };
    // Sets each listed series to the selected state of its row, so selected series that were
    // hidden come back as well. With three rows and only the middle one selected, the first and
    // third are hidden and the second is shown.
    hideOther->OnClick = [this](::TObject*) {
        for (int row = 0; row < LBSeries->Items()->Count(); ++row)
            LBSeries->Series(row)->SetActive(LBSeries->Selected(row));
    };
    // The chart is tested because it may be destroyed while the dialog is open, in which case the
    // watcher has cleared TheChart.
    showAll->OnClick = [this](::TObject*) {
        if (TheChart)
            TheChart->SeriesList().SetAllActive(true);
    };
    hideAll->OnClick = [this](::TObject*) {
        if (TheChart)
            TheChart->SeriesList().SetAllActive(false);
    };
    selectAll->OnClick = [this](::TObject*) { LBSeries->SelectAll(); };
    selectNone->OnClick = [this](::TObject*) { LBSeries->ClearSelection(); };
    LBSeries->SetPopupMenu(PopupListSeries);

    PopupData = new ::TPopupMenu(this);
    PopupData->SetName(QStringLiteral("PopupData"));
    ::TMenuItem* editColor = item(PopupData->Items(), "EditColor", "&Edit Color...");
    ::TMenuItem* defaultColor = item(PopupData->Items(), "DefaultColor", "Default &Color");
    ::TMenuItem* makeNull = item(PopupData->Items(), "MakeNull", "Make &null point");
    item(PopupData->Items(), "N3", "-");
    ::TMenuItem* appendRow = item(PopupData->Items(), "AppendRow", "&Append row");
    ::TMenuItem* deleteRow = item(PopupData->Items(), "DeleteRow", "&Delete row");
    item(PopupData->Items(), "N4", "-");
    ::TMenuItem* textFont = item(PopupData->Items(), "TextFont", "&Text font...");
    // The commands act on the grid that opened the menu, at its current cell.
    auto grid = [this] { return dynamic_cast<TCustomChartGrid*>(PopupData->PopupComponent()); };
    // Turns the current cell into a series and a point: with the first data row at 1, row 3 is
    // point 2. A heading row gives a negative index; that, a missing colour list, or an index past
    // its end counts as the default colour. Commands that would change nothing are then hidden.
    PopupData->OnPopup = [grid, editColor, defaultColor, makeNull](::TObject*) {
        TCustomChartGrid* g = grid();
        TChartSeries* series = g ? g->CellSeries(g->Col()) : nullptr;
        const int index = g ? g->Row() - g->FirstRowNum() : -1;
        // The point's own colour, not the series' colour that stands in for the default.
        const std::vector<TColor>* colours = series ? series->ColorList() : nullptr;
        const TColor colour =
            colours && index >= 0 && index < int(colours->size()) ? (*colours)[std::size_t(index)] : clDuzColor;
        editColor->SetVisible(series != nullptr);
        defaultColor->SetVisible(series != nullptr && colour != clDuzColor);
        makeNull->SetVisible(series != nullptr && colour != clNone);
    };
    editColor->OnClick = [grid](::TObject*) {
        if (TCustomChartGrid* g = grid())
            g->ChangeColor();
    };
    defaultColor->OnClick = [grid](::TObject*) {
        if (TCustomChartGrid* g = grid())
            g->ChangeColor(g->CellSeries(g->Col()), clDuzColor);
    };
    // A point is made null by giving it the colour clNone, so this takes the same path as
    // restoring the default colour, which writes clDuzColor.
    makeNull->OnClick = [grid](::TObject*) {
        if (TCustomChartGrid* g = grid())
            g->ChangeColor(g->CellSeries(g->Col()), clNone);
    };
    appendRow->OnClick = [grid](::TObject*) {
        if (TCustomChartGrid* g = grid())
            g->AppendRow();
    };
    deleteRow->OnClick = [grid](::TObject*) {
        if (TCustomChartGrid* g = grid())
            g->Delete();
    };
    // Passes the grid's font to the font dialog and writes the answer back, after which the row
    // height is set to suit. Cancelling leaves the grid untouched.
    textFont->OnClick = [this, grid](::TObject*) {
        TCustomChartGrid* g = grid();
        if (!g)
            return;
        ::TFont font = g->Font();
        Dialogs::FontRequest request;
        request.font.name = font.Name;
        request.font.size = font.Size;
        // Only the low 24 bits, the red, green and blue parts, are passed on: 0x800000FF becomes
        // 0x0000FF.
        request.font.color = font.Color & 0xFFFFFF;
        request.font.bold = font.Style & ::fsBold;
        request.font.italic = font.Style & ::fsItalic;
        request.font.underline = font.Style & ::fsUnderline;
        request.font.strikeOut = font.Style & ::fsStrikeOut;
        const Dialogs::FontAnswer answer = Dialogs::FontDialog(request);
        if (!answer.accepted)
            return;
        font.Name = answer.font.name;
        font.Size = answer.font.size;
        font.Color = answer.font.color;
        font.Style = (answer.font.bold ? ::fsBold : 0) | (answer.font.italic ? ::fsItalic : 0) |
                     (answer.font.underline ? ::fsUnderline : 0) | (answer.font.strikeOut ? ::fsStrikeOut : 0);
        g->SetFont(font);
        QFont qfont(font.Name);
        // Qt wants a point size above zero, while the font's Size may be zero or negative, so 1 is
        // the least used for measuring. The grid's own font keeps the size as answered.
        qfont.setPointSize(std::max(1, font.Size));
        qfont.setBold(font.Style & ::fsBold);
        qfont.setItalic(font.Style & ::fsItalic);
        // Two pixels are added to the height of the text, so a font 16 high gives rows of 18.
        g->SetDefaultRowHeight(QFontMetrics(qfont).height() + 2);
    };
    PopupTree = new ::TPopupMenu(this);
    PopupTree->SetName(QStringLiteral("PopupTree"));
    item(PopupTree->Items(), "AddSubAxis", "&Add Sub Axis");
    item(PopupTree->Items(), "DeleteSubAxis", "&Delete Sub Axis");
}

// Binds the editor to a chart, or with null leaves it empty with its pages disabled. The watcher
// is taken off the old chart before the pointer changes; otherwise that chart would keep notifying
// a form that no longer edits it.
void TChartEditForm::SetChart(TCustomAxisPanel* AChart)
{
    if (TheChart)
        TheChart->RemoveFreeNotification(FWatcher.get());
    TheChart = AChart;
    if (AChart)
        AChart->FreeNotification(FWatcher.get());
    LBSeries->SetChart(AChart);
    MainPage->SetEnabled(AChart != nullptr);
    SubPage->SetEnabled(AChart != nullptr);
    if (AChart && PanBottom->Visible() && (RememberPosition || RememberSize)) {
        // The record starts with the form's present bounds, so whatever the loading does not
        // change is set again as it was.
        TFormPosition place{Left(), Top(), Width(), Height(), false, false};
        DuzLoadFormPosition(place, DuzEditorKey, RememberPosition, RememberSize);
        // The constructor asked for the centre of the screen, which would override a stored place,
        // so this is changed when a position was loaded.
        if (place.DesignedPosition)
            SetPosition(poDesigned);
        SetBounds(place.Left, place.Top, place.Width, place.Height);
        if (place.Maximized)
            SetWindowState(wsMaximized);
    }
    // At least 10 pixels, so that a stored width of 0 cannot leave the tree too narrow to be seen.
    TreeWidth = std::max(10, DuzReadIntegerOption(QStringLiteral("TreeWidth"), TreeWidth));
    Tree->SetWidth(TreeWidth);
}

// Offers the help button only when the option is on and a help path was found. With the option off
// the path is emptied.
void TChartEditForm::CheckHelpFile()
{
    if (!HasOption(ceHelp)) {
        HelpFile.clear();
        return;
    }
    // No designer runs here: the help is always the end user's.
    HelpFile = GetRegistryHelpPath(QStringLiteral("DuzUser.hlp"));
    if (!HelpFile.isEmpty())
        SetBorderIcons(BorderIcons() | biHelp);
}

// Tells the registered listeners that the editor is showing. A null tab stands for the editor as a
// whole, as FormShow sends it; MainPageChange sends a tab it has no page of its own for. Empty
// entries in the list are passed over.
void TChartEditForm::BroadCastShowEditor(::TTabSheet* Tab)
{
    for (const TDuzShowEditorProc& proc : DuzOnShowEditor())
        if (proc)
            proc(this, TheChart, Tab, MainPage);
}

::TTabSheet* TChartEditForm::SubTab(int Index) const
{
    // Gives null outside the range instead of failing, which CreatePage relies on for its own
    // check.
    return Index >= 0 && Index < SubPage->PageCount() ? SubPage->Pages(Index) : nullptr;
}

bool TChartEditForm::PageAvailable(int Index) const
{
    // The series list is part of this form and so needs no registration. The range is tested
    // before the table is read, so a number outside it gives false and no read past the end.
    return Index == cetMain || (Index > 0 && Index <= cet3D && registered(kSubPageForms[Index]));
}

// Opens a page by number. Main tabs are opened directly; for a sub page that is hidden, the
// nearest usable one is taken instead.
void TChartEditForm::ActivatePage(int Index)
{
    switch (Index) {
    // MainPageChange is called by hand after the tab is set, because it is what creates or
    // refreshes the page on the tab.
    case cetSeriesData: MainPage->SetActivePage(TabData); MainPageChange(); return;
    case cetExport: MainPage->SetActivePage(TabExport); MainPageChange(); return;
    case cetTools: MainPage->SetActivePage(TabTools); MainPageChange(); return;
    case cetAnimations: MainPage->SetActivePage(TabAnimations); MainPageChange(); return;
    case cetPrintPreview: MainPage->SetActivePage(TabPrint); MainPageChange(); return;
    default: break;
    }
    // Other numbers are ignored here; the general and marks pages of a series are handled by
    // FormShow.
    if (Index < 0 || Index > cet3D)
        return;
    // Looks from the wanted page to the end first and only then backwards. If 3 is wanted and 3
    // and 4 are hidden, 5 is taken; if everything from 3 on is hidden, 2, 1 and 0 are tried in
    // that order.
    int chosen = -1;
    for (int i = Index; i <= cet3D && chosen < 0; ++i)
        if (SubTab(i)->TabVisible())
            chosen = i;
    for (int i = Index - 1; i >= 0 && chosen < 0; --i)
        if (SubTab(i)->TabVisible())
            chosen = i;
    if (chosen >= 0) {
        MainPage->SetActivePage(TabChart);
        SubPage->SetActivePage(SubTab(chosen));
        SubPageChange();
        return;
    }
    // With no sub page left, the first visible of these main tabs opens. If there is none either,
    // the active page stays.
    for (::TTabSheet* tab : {TabData, TabTools, TabAnimations, TabExport, TabPrint})
        if (tab->TabVisible()) {
            MainPage->SetActivePage(tab);
            MainPageChange();
            return;
        }
}

// Settles which tabs are visible before anything else, because the listeners, the tree hooks and
// the choice of the first page all follow. The buttons come last, as they depend on the series
// selected on the way.
void TChartEditForm::FormShow()
{
    ViewSeriesGroups->SetChecked(HasOption(ceGroups));
    BMoveUP->SetGlyphImage(DuzArrowGlyph(true));
    BMoveDown->SetGlyphImage(DuzArrowGlyph(false));
    TabTools->SetTabVisible(CheckDuzToolTypes().Count() > 0 && registered(editorpages::Tools));
    TabAnimations->SetTabVisible(CheckDuzAnimationTypes().Count() > 0 && registered(editorpages::Animations));
    if (TheChart) {
        SpeedSeries->SetVisible(DuzSeriesNamesRuntime || HasOption(ceGroups));
        LBSeries->SetChart(TheChart);
        // A caption set by the caller is kept; only an empty one is made from the chart's name.
        if (Caption().isEmpty())
            SetCaption(QString(DuzMsg_Editing).replace(QLatin1String("%s"), TheChart->Name()));
    }
    // The pages: hidden when asked, or when their form is not there.
    for (int i = cetMain; i <= cet3D; ++i)
        SubTab(i)->SetTabVisible(!IsHidden(TChartEditorTab(i)) && PageAvailable(i));
    TabSeries->SetTabVisible(!IsHidden(cetAllSeries) && registered(editorpages::Series));
    TabData->SetTabVisible(!IsHidden(cetSeriesData) && registered(editorpages::Data));
    TabExport->SetTabVisible(!IsHidden(cetExport) && registered(editorpages::Export));
    // Hiding can only take the tab away: without registered tool types and a form it was already
    // hidden above, and must not be shown again here.
    if (IsHidden(cetTools))
        TabTools->SetTabVisible(false);
    if (IsHidden(cetAnimations))
        TabAnimations->SetTabVisible(false);
    TabPrint->SetTabVisible(!IsHidden(cetPrintPreview) && registered(editorpages::Print));
    // The "Chart" tab only holds the sub pages, so it goes when none of them is left.
    bool anySub = false;
    for (int i = cetMain; i <= cet3D; ++i)
        anySub = anySub || SubTab(i)->TabVisible();
    TabChart->SetTabVisible(anySub);

    BroadCastShowEditor(nullptr);
    // The tree is prepared after the tabs are settled and before a page is opened, since opening
    // one asks the tree to select its node.
    if (TreeMode && ChartEditorTreeHooks().PrepareTree)
        ChartEditorTreeHooks().PrepareTree(this);
    if (ChartEditorTreeHooks().ShowHideGroups)
        ChartEditorTreeHooks().ShowHideGroups(this);
    // The value -1 means that the caller asked for no particular page.
    if (TheActivePageIndex != -1)
        ActivatePage(TheActivePageIndex);

    // A series to edit comes before a tool, and a tool before an animation. Only when none of them
    // applies and no page was asked for does the list get the focus, with its first series
    // selected.
    if (TheEditSeries) {
        LBSeries->SetSelectedSeries(TheEditSeries);
        if (TabSeries->TabVisible()) {
            MainPage->SetActivePage(TabSeries);
            MainPageChange();
        }
    } else if (TheTool && TabTools->TabVisible()) {
        MainPage->SetActivePage(TabTools);
        MainPageChange();
    } else if (TheAnimation && TabAnimations->TabVisible()) {
        MainPage->SetActivePage(TabAnimations);
        MainPageChange();
    } else if (TheActivePageIndex == -1 && LBSeries->Items()->Count() > 0) {
        if (LBSeries->CanFocus())
            LBSeries->SetFocus();
        LBSeries->ClearSelection();
        LBSeries->SetItemIndex(0);
        // In a list with multiple selection the current row and the selected rows are separate
        // things, so the row has to be marked as selected too.
        if (LBSeries->MultiSelect())
            LBSeries->SetSelected(0, true);
    }
    // Applies only if the series list is still in front after the choices above. A wish for the
    // general or marks page is met by opening the series tab first, as that is what creates the
    // page holding those two.
    if (LBSeries->Showing() && LBSeries->Items()->Count() > 0) {
        if (TheActivePageIndex == cetSeriesGeneral || TheActivePageIndex == cetSeriesMarks) {
            if (TabSeries->TabVisible()) {
                MainPage->SetActivePage(TabSeries);
                MainPageChange();
                if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries)) {
                    ::TTabSheet* tab = TheActivePageIndex == cetSeriesGeneral ? page->TabGeneral : page->TabMarks;
                    if (tab->TabVisible()) {
                        page->PageSeries->SetActivePage(tab);
                        // Called by hand so that the series page treats the tab set here like one
                        // the user chose.
                        if (page->PageSeries->OnChange)
                            page->PageSeries->OnChange(page->PageSeries);
                    }
                }
            }
        } else {
            LBSeries->ClearSelection();
            LBSeries->SetItemIndex(0);
            if (LBSeries->MultiSelect())
                LBSeries->SetSelected(0, true);
        }
    }
    LBSeriesRefreshButtons();
}

// Lets an open editor veto the closing by clearing CanClose. Only one is asked: the series page if
// it has such a handler, otherwise the source editor.
void TChartEditForm::FormCloseQuery(bool& CanClose)
{
    if (TheFormSeries && TheFormSeries->OnCloseQuery)
        TheFormSeries->OnCloseQuery(TheFormSeries, CanClose);
    else if (SourceEditor && SourceEditor->OnCloseQuery)
        SourceEditor->OnCloseQuery(SourceEditor, CanClose);
}

::TForm* TChartEditForm::CreatePage(int Index)
{
    ::TTabSheet* sheet = SubTab(Index);
    // A sheet that already holds a control is finished, so each page is made once. Null therefore
    // also means "already there" and not just "could not be made". Index 0 is refused because the
    // series list is built with the form.
    if (!TheChart || !sheet || sheet->ControlCount() > 0 || Index <= 0 || Index > cet3D)
        return nullptr;
    auto* chart = dynamic_cast<TCustomChart*>(TheChart);
    duz::TObject* edited = TheChart;
    // Picks the object the page edits. An axis, title or wall chosen beforehand is kept; otherwise
    // the left axis, the main title or the left wall is used. Titles, legend and walls exist only
    // on a TCustomChart, so for another kind of panel the object may be null. The remaining pages
    // edit the chart.
    switch (Index) {
    case cetAxis:
        if (!TheAxis)
            TheAxis = TheChart->LeftAxis();
        edited = TheAxis;
        break;
    case cetTitles:
        if (!TheTitle && chart)
            TheTitle = chart->Title();
        edited = TheTitle;
        break;
    case cetLegend:
        edited = chart ? static_cast<duz::TObject*>(chart->Legend()) : nullptr;
        break;
    case cetWalls:
        if (!TheWall && chart)
            TheWall = chart->LeftWall();
        edited = TheWall;
        break;
    default:
        break;
    }
    QString formClass = QString::fromLatin1(kSubPageForms[Index]);
    // A chart of its own kind may name its own 3D page.
    if (Index == cet3D)
        if (const QString own = Form3DClass(TheChart); !own.isEmpty())
            formClass = own;
    ::TForm* page = DuzCreateEditorForm(formClass, this, edited);
    if (!page)
        return nullptr;
    // Axes added or removed on the Axis page are offered on the series page at once.
    if (auto* axisPage = dynamic_cast<TFormDuzAxis*>(page))
        axisPage->NotifyCustom = [this](TChartAxis*) {
            if (auto* series = dynamic_cast<TFormDuzSeries*>(TheFormSeries))
                series->FillAxes();
        };
    // From here the form is made into part of the sheet: no border or icons, the sheet's colour,
    // and the whole area filled.
    page->SetParentColor(true);
    page->SetColor(sheet->Color());
    page->SetBorderIcons(0);
    page->SetBorderStyle(::bsNone);
    page->SetAlign(alClient);
    // The edited object travels in the tag, and is set before Show so that a page reading it in
    // its show handler finds it.
    page->SetTag(ObjectToTag(edited));
    // In less room than it was made for, the page scrolls rather than lose controls.
    page->SetAutoScroll(true);
    page->SetParent(sheet);
    DuzScaleForm(page);
    // Set after the scaling, and only for a page that follows its parent's font; a page with a
    // font of its own keeps it.
    if (page->ParentFont())
        page->SetFont(sheet->Font());
    page->Show();
    sheet->AlignControls();
    // The title's own text and the pages it brings keep their words.
    if (auto* titles = dynamic_cast<TFormDuzTitle*>(page))
        DuzTranslateControl(page, {titles->MemoText(), titles->PageControl1});
    else
        DuzTranslateControl(page);
    return page;
}

// Marks the tab, moves the tree to its node, creates the page if need be and then brings the 3D
// and axis pages up to date. That last step must follow the creation, as it looks for the form on
// the sheet.
void TChartEditForm::SubPageChange()
{
    ::TTabSheet* active = SubPage->ActivePage();
    // Only the tab left last is set back to plain, which is enough because one tab at a time is
    // bold.
    if (HighLightTabs && active) {
        if (OldSubTab && OldSubTab != active)
            OldSubTab->SetFontStyle(0);
        active->SetFontStyle(::fsBold);
    }
    // Kept even while highlighting is off, so that switching it on later finds the right tab to
    // set back.
    OldSubTab = active;
    if (TreeMode && ChartEditorTreeHooks().SelectSheetNode)
        ChartEditorTreeHooks().SelectSheetNode(this, active);
    if (active)
        CreatePage(active->PageIndex());
    if (active == Tab3D)
        if (auto* page = FormOn<TFormDuz3D>(active))
            page->CheckControls();
    // The axis may have changed while its page was away.
    if (active == TabAxis)
        if (auto* page = FormOn<TFormDuzAxis>(active))
            page->PageAxisChange();
}

// Does for the main tabs what SubPageChange does for the sub pages: marks the tab, moves the tree
// and then either embeds the tab's page or refreshes the one already there.
void TChartEditForm::MainPageChange()
{
    ::TTabSheet* active = MainPage->ActivePage();
    if (HighLightTabs && active) {
        if (OldMainTab && OldMainTab != active)
            OldMainTab->SetFontStyle(0);
        active->SetFontStyle(::fsBold);
    }
    OldMainTab = active;
    if (TreeMode && ChartEditorTreeHooks().SelectSheetNode)
        ChartEditorTreeHooks().SelectSheetNode(this, active);
    // The series page takes its own path because it may sit under the series list instead of on
    // this tab, so the content of the tab does not tell whether it exists.
    if (active == TabSeries) {
        SetTabSeries();
        return;
    }
    // Returns the page only when it was created by this call. Null means it is there already or
    // could not be made, which is why the branches below then look for a form on the sheet.
    auto embedOnce = [this](::TTabSheet* sheet, const char* name, duz::TObject* edited) -> ::TForm* {
        if (sheet->ControlCount() > 0)
            return nullptr;
        ::TForm* page = DuzCreateEditorForm(QString::fromLatin1(name), this, edited);
        if (!page)
            return nullptr;
        page->SetAlign(alClient);
        page->SetAutoScroll(true);
        AddFormTo(page, sheet, edited);
        return page;
    };
    if (active == TabData || active == TabExport) {
        embedOnce(active, active == TabData ? editorpages::Data : editorpages::Export, TheChart);
        if (active == TabData)
            if (auto* data = FormOn<TChartDataPage>(TabData)) {
                TChartGrid* grid = data->ChartGrid1;
                grid->SetPopupMenu(PopupData);
                grid->AllowInsertSeries = true;
                // Takes only the editing flag out of the grid's options and leaves the rest.
                // Repeating it at each visit does no harm.
                if (!HasOption(ceEditData))
                    grid->SetOptions(grid->Options() & ~::goEditing);
            }
        // In tree mode the keys stay with the tree, which walks on to the next page.
        ActivateDataPage(active, TheChart, IsHidden(cetExportNative), !Tree->Visible());
    } else if (active == TabTools) {
        // The first visit creates the page for the requested tool, or for the chart if none was
        // requested, and connects its events. Later visits find the page on the sheet, reload it
        // and select the tool if there is one.
        if (auto* tools = dynamic_cast<TFormDuzTools*>(embedOnce(TabTools, editorpages::Tools, TheTool ? TheTool : TheChart))) {
            // The tree follows the tools the page adds and deletes.
            tools->OnAdded = [this](TDuzCustomTool* Tool) {
                if (TreeMode && ChartEditorTreeHooks().AddObjectNode)
                    ChartEditorTreeHooks().AddObjectNode(this, TabTools, Tool, Tool->Description());
            };
            tools->OnDeleted = [this](TDuzCustomTool* Tool) {
                if (TreeMode && ChartEditorTreeHooks().RemoveObjectNode)
                    ChartEditorTreeHooks().RemoveObjectNode(this, Tool);
            };
        } else if (auto* shown = FormOn<TFormDuzTools>(TabTools)) {
            // Tools may have come or gone meanwhile.
            shown->Reload();
            if (TheTool)
                shown->SelectTool(dynamic_cast<TDuzCustomTool*>(TheTool));
        }
        // The request is used up here; otherwise each later visit would jump back to the same
        // tool.
        TheTool = nullptr;
    } else if (active == TabAnimations) {
        // A cast across to the events interface: it succeeds if the page's class derives from both
        // the form and TAnimationListEvents. This form thus needs no knowledge of the page's own
        // type.
        if (auto* animations = dynamic_cast<TAnimationListEvents*>(
                embedOnce(TabAnimations, editorpages::Animations, TheAnimation ? TheAnimation : TheChart))) {
            // The tree follows the animations the page adds and deletes.
            animations->OnAdded = [this](TDuzCustomAnimation* Animation) {
                if (TreeMode && ChartEditorTreeHooks().AddObjectNode)
                    ChartEditorTreeHooks().AddObjectNode(this, TabAnimations, Animation, Animation->Title());
            };
            animations->OnDeleted = [this](TDuzCustomAnimation* Animation) {
                if (TreeMode && ChartEditorTreeHooks().RemoveObjectNode)
                    ChartEditorTreeHooks().RemoveObjectNode(this, Animation);
            };
        } else if (auto* shown = FormOn<TAnimationListEvents>(TabAnimations)) {
            // Without a request this passes null, which the page takes as a wish to keep the group
            // it shows.
            if (shown->Reshow)
                shown->Reshow(dynamic_cast<TDuzCustomAnimation*>(TheAnimation));
        }
        // Cleared like TheTool, so that the request counts for one visit only.
        TheAnimation = nullptr;
    }
    else if (active == TabPrint) {
        // The preview is made once, at the first visit, with an hourglass shown meanwhile. The
        // cursor found before is put back, not a fixed default, in case another one was in force.
        if (!FPreview) {
            const ::TCursor cursor = Screen ? Screen->Cursor() : crDefault;
            if (Screen)
                Screen->SetCursor(crHourGlass);
            FPreview = embedOnce(TabPrint, editorpages::Print, TheChart);
            if (Screen)
                Screen->SetCursor(cursor);
        } else if (auto* preview = dynamic_cast<TChartPreview*>(FPreview)) {
            // The chart may have changed on the other tabs meanwhile.
            if (TDuzPreviewPanel* panel = preview->PreviewPanel())
                panel->Invalidate();
        }
    }
    else
        BroadCastShowEditor(active);
}

// Creates the series page if there is none and then, at each call, points it at the series
// selected in the list. LBSeriesRefreshButtons also calls it while the page is docked under the
// list, so that the page follows the selection.
void TChartEditForm::SetTabSeries()
{
    if (!TheFormSeries) {
        TheFormSeries = DuzCreateEditorForm(QString::fromLatin1(editorpages::Series), this, LBSeries->SelectedSeries());
        if (!TheFormSeries)
            return;
        TheFormSeries->SetBorderStyle(::bsNone);
        TheFormSeries->SetAlign(alClient);
        if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries)) {
            // The list and the page now refer to each other. Whoever deletes the page must clear
            // OtherItems first, as BChangeTypeSeriesClick and the destructor do.
            LBSeries->OtherItems = page->CBSeries->Items();
            page->TheListBox = LBSeries;
            // These settings are handed over before Show, so that the page knows from the start
            // which tabs it may offer.
            page->ShowTabDataSource = HasOption(ceDataSource);
            page->ShowTabGeneral = !IsHidden(cetSeriesGeneral);
            page->ShowTabMarks = !IsHidden(cetSeriesMarks);
            page->IsDssGraph = IsDssGraph;
            page->PopupData = PopupData;
            page->OnDuzEvent = [this](TFormDuzSeries*, TDuzEvent* Event) {
                auto* e = dynamic_cast<TDuzSeriesEvent*>(Event);
                // Only adding, removing and swapping series alter the set or order of the series
                // nodes; other events leave the tree as it is.
                if (e && (e->Event == seAdd || e->Event == seRemove || e->Event == seSwap) && TreeMode &&
                    ChartEditorTreeHooks().RefreshSeriesNodes)
                    ChartEditorTreeHooks().RefreshSeriesNodes(this);
            };
        }
        TheFormSeries->SetAutoScroll(true);
        // Docked under the list when the embedded editor is on, otherwise on its own tab.
        // EmbeddedEditorClick moves the page when the choice changes later.
        TheFormSeries->SetParent(EmbeddedEditor->Checked() ? static_cast<::TWinControl*>(PanBot) : TabSeries);
        if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries))
            page->PanelTop->SetVisible(!EmbeddedEditor->Checked());
        DuzScaleForm(TheFormSeries);
        TheFormSeries->Show();
        // The series combo holds the series' titles.
        if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries))
            DuzTranslateControl(TheFormSeries, {page->CBSeries});
        else
            DuzTranslateControl(TheFormSeries);
    }
    // Done at each call, also for a page that was just made. The tag is 0 after a deletion and is
    // filled again here.
    TheFormSeries->SetTag(ObjectToTag(LBSeries->SelectedSeries()));
    if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries)) {
        // The combo gets the list's entries before SetCBSeries runs, so that the series just set
        // can be found among them.
        page->CBSeries->Items()->Assign(*LBSeries->Items());
        page->TheSeries = LBSeries->SelectedSeries();
        page->SetCBSeries();
    }
}

// Works out, from the options, the selection and the style flags of the series, what the buttons
// and the list itself may do. The list gets the same answers as the buttons, so that its own ways
// to delete, change or drag follow the same rules.
void TChartEditForm::LBSeriesRefreshButtons()
{
    if (TreeMode && ChartEditorTreeHooks().SyncSeriesNodes)
        ChartEditorTreeHooks().SyncSeriesNodes(this);
    TChartSeries* series = LBSeries->SelectedSeries();
    // A chart without series, or no chart at all, counts as nothing selected and turns off the
    // commands that need a series.
    const bool selected = TheChart && TheChart->SeriesCount() > 0 && series != nullptr;
    // Renaming, cloning and moving work on one series. Deleting and changing the type do not ask
    // for this and stay on with several selected.
    const bool single = LBSeries->SelCount() <= 1;
    // Without a series there are no flags; the tests below then depend on selected alone.
    const TChartSeriesStyle style = series ? series->Style : 0;
    BAddSeries->SetEnabled(HasOption(ceAdd));
    LBSeries->AllowAddSeries = HasOption(ceAdd);
    const bool canDelete =
        selected && HasOption(ceDelete) && !(style & tssIsTemplate) && !(style & tssDenyDelete);
    BDeleteSeries->SetEnabled(canDelete);
    LBSeries->AllowDeleteSeries = canDelete;
    BRenameSeries->SetEnabled(selected && single && HasOption(ceTitle));
    const bool canChange = selected && HasOption(ceChange) && !(style & tssDenyChangeType);
    BChangeTypeSeries->SetEnabled(canChange);
    LBSeries->EnableChangeType = canChange;
    BCloneSeries->SetEnabled(selected && single && HasOption(ceClone) && !(style & tssIsTemplate) &&
                             !(style & tssDenyClone));
    const int row = LBSeries->ItemIndex();
    // In a list of three, row 2 is the last: 2 + 1 < 3 fails, so it cannot move down. Row 0 cannot
    // move up.
    BMoveDown->SetEnabled(selected && single && row + 1 < LBSeries->Items()->Count());
    BMoveUP->SetEnabled(selected && single && row > 0);
    LBSeries->AskDelete = HasOption(ceAskDelete);
    BMoveUP->SetVisible(HasOption(ceOrderSeries));
    BMoveDown->SetVisible(HasOption(ceOrderSeries));
    LBSeries->EnableDragSeries = HasOption(ceOrderSeries);
    // The docked series page is beside the list all the time, so a new selection has to reach it
    // at once instead of at the next tab change.
    if (EmbeddedEditor->Checked() && series)
        SetTabSeries();
}

void TChartEditForm::BAddSeriesClick()
{
    // Null means no series was added. The steps that follow test for it, and the buttons are
    // refreshed either way.
    TChartSeries* added = LBSeries->AddSeriesGallery();
    // A series added while a group is shown joins that group.
    if (TSeriesGroup* group = LBSeries->SeriesGroup(); added && group && group->Series()->IndexOf(added) < 0) {
        group->Add(added);
        // The list was filled before the series joined the group, so it is filled again with the
        // new series as the one to select.
        LBSeries->FillSeries(added);
    }
    if (added && added->FunctionType()) {
        TheSeries = added;
        if (TabSeries->TabVisible()) {
            MainPage->SetActivePage(TabSeries);
            MainPageChange();
            // A function series opens where its function is chosen.
            if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries); page && page->TabDataSource->TabVisible()) {
                page->PageSeries->SetActivePage(page->TabDataSource);
                page->PageSeriesChange();
            }
        }
    }
    LBSeriesRefreshButtons();
}

void TChartEditForm::BDeleteSeriesClick()
{
    // After a successful deletion the page's tag would still point at the series that is gone; 0
    // takes the place of that pointer until SetTabSeries sets a new one.
    if (LBSeries->DeleteSeries() && TheFormSeries)
        TheFormSeries->SetTag(0);
    LBSeriesRefreshButtons();
}

void TChartEditForm::BRenameSeriesClick()
{
    LBSeries->RenameSeries();
    // An embedded editor does not take the focus from the form around it.
    if (!Embedded() && LBSeries->CanFocus())
        LBSeries->SetFocus();
}

void TChartEditForm::BCloneSeriesClick()
{
    LBSeries->CloneSeries();
    LBSeriesRefreshButtons();
}

void TChartEditForm::BChangeTypeSeriesClick()
{
    LBSeries->ChangeTypeSeries();
    if (TheFormSeries) {
        // The page was made for the series before the change, so it is deleted and the next
        // SetTabSeries makes a new one. The list lets go of the combo's items first, and the
        // pointer is cleared because a null TheFormSeries is what asks for a new page. With the
        // docked editor, the refresh below creates it at once.
        LBSeries->OtherItems = nullptr;
        delete TheFormSeries;
        TheFormSeries = nullptr;
    }
    LBSeriesRefreshButtons();
}

void TChartEditForm::ViewSeriesNamesClick()
{
    ViewSeriesNames->SetChecked(!ViewSeriesNames->Checked());
    LBSeries->SetShowSeriesNames(ViewSeriesNames->Checked());
    BRenameSeries->SetCaption(ViewSeriesNames->Checked() ? QStringLiteral("&Name...") : QStringLiteral("&Title..."));
    // The caption was just set to its English text, so it has to be translated again.
    DuzTranslateControl(BRenameSeries);
}

// Moves the series page between its own tab and the panel under the list. Only a page that exists
// is moved; one not made yet gets the right parent in SetTabSeries, which reads the same check
// mark.
void TChartEditForm::EmbeddedEditorClick()
{
    EmbeddedEditor->SetChecked(!EmbeddedEditor->Checked());
    const bool embedded = EmbeddedEditor->Checked();
    Splitter1->SetVisible(embedded);
    // Docked, the panel needs 200 pixels for the page; otherwise 12 remain as a bottom margin, the
    // height it was made with.
    PanBot->SetHeight(embedded ? 200 : 12);
    if (TheFormSeries)
        TheFormSeries->SetParent(embedded ? static_cast<::TWinControl*>(PanBot) : TabSeries);
    // Docked under the list, the page's own series choice repeats the list's.
    if (auto* page = dynamic_cast<TFormDuzSeries*>(TheFormSeries))
        page->PanelTop->SetVisible(!embedded);
}

}  // namespace duz
