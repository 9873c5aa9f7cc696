// The chart editor: one dialog that edits a whole chart. Its main tabs are Chart, Series,
// Data, Tools, Animations, Export and Print; the Chart tab holds the series list and the
// chart's sub-pages. Every page but the series list is a form found by class name in the
// editor registry, made the first time its tab shows; a page whose form is not registered
// keeps its tab hidden.
#pragma once

#include "chart/editors/shell/CustomChartEditForm.h"

#include <functional>
#include <memory>
#include <vector>

class TButton;
class TCheckListBox;
class TMenuItem;
class TPageControl;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TSplitter;
class TTabSheet;
class TTreeView;

namespace duz {

class TCustomAxisPanel;
class TChartSeries;
class TChartAxis;
class TChartTitle;
class TCustomChartWall;
class TChartListBox;
class TObject;

enum TChartEditorTab {
    cetMain, cetGeneral, cetAxis, cetTitles, cetLegend, cetPanel, cetPaging, cetWalls, cet3D, cetSeriesGeneral,
    cetSeriesMarks, cetAllSeries, cetSeriesData, cetExport, cetExportNative, cetTools, cetAnimations, cetPrintPreview
};
using TChartEditorHiddenTabs = unsigned;  // bit n = TChartEditorTab n
constexpr TChartEditorHiddenTabs Tabs(std::initializer_list<TChartEditorTab> tabs)
{
    TChartEditorHiddenTabs set = 0;
    for (TChartEditorTab t : tabs)
        set |= 1u << t;
    return set;
}

enum TChartEditorOption {
    ceAdd, ceDelete, ceChange, ceClone, ceDataSource, ceTitle, ceHelp, ceGroups, ceGroupAll, ceOrderSeries,
    ceAskDelete, ceEditData
};
using TChartEditorOptions = unsigned;  // bit n = TChartEditorOption n
constexpr TChartEditorOptions eoDefault = 3967;  // all but ceGroups

class TChartEditForm;
// Procedures told when the editor shows (the tab is none) or a tab of theirs is shown.
using TDuzShowEditorProc =
    std::function<void(TChartEditForm* Editor, TCustomAxisPanel* Chart, ::TTabSheet* Tab, ::TPageControl* MainPage)>;
std::vector<TDuzShowEditorProc>& DuzOnShowEditor();
// The "View" button is offered at run time too.
extern bool DuzSeriesNamesRuntime;

// The tree mode and the series groups of the editor are another unit's; these hooks are
// empty until it installs them (the dialog then shows its tabs also in tree mode).
struct TChartEditorTreeHooks {
    std::function<void(TChartEditForm*)> PrepareTree;
    std::function<void(TChartEditForm*, TObject* Data)> SelectTreeNodeData;
    std::function<void(TChartEditForm*, ::TTabSheet* Sheet)> SelectSheetNode;
    std::function<void(TChartEditForm*)> RefreshSeriesNodes;
    std::function<void(TChartEditForm*)> SyncSeriesNodes;
    std::function<void(TChartEditForm*)> ShowHideGroups;
    std::function<void(TChartEditForm*, ::TTabSheet* Sheet, TObject* Object, const QString& Caption)> AddObjectNode;
    std::function<void(TChartEditForm*, TObject* Object)> RemoveObjectNode;
    std::function<void(TChartEditForm*, TObject* Object, const QString& Caption)> RenameObjectNode;
};
TChartEditorTreeHooks& ChartEditorTreeHooks();

class TChartEditForm : public TCustomChartEditForm {
public:
    explicit TChartEditForm(::TComponent* AOwner = nullptr);
    ~TChartEditForm() override;

    void SetChart(TCustomAxisPanel* AChart);
    TCustomAxisPanel* TheChart = nullptr;
    int TheActivePageIndex = -1;
    TChartEditorHiddenTabs TheHiddenTabs = 0;
    TChartEditorOptions EditorOptions = eoDefault;
    bool HighLightTabs = false;
    bool RememberPosition = true;
    bool RememberSize = true;
    bool TreeMode = true;
    int TreeWidth = 150;
    TChartSeries* TheEditSeries = nullptr;
    duz::TObject* TheTool = nullptr;
    duz::TObject* TheAnimation = nullptr;
    TChartAxis* TheAxis = nullptr;
    TChartTitle* TheTitle = nullptr;
    TCustomChartWall* TheWall = nullptr;
    TChartSeries* TheSeries = nullptr;
    bool IsDssGraph = false;
    ::TForm* TheFormSeries = nullptr;
    int OldWidth = 0;
    // The tree hid the series list's tab while it shows the Chart node.
    bool TreeHidSeriesList = false;
    ::TForm* FPreview = nullptr;
    ::TForm* SourceEditor = nullptr;
    std::function<void(TChartListBox*, TChartSeries*, TChartSeries*)> ChangeSeriesOrder;

    bool HasOption(TChartEditorOption o) const { return EditorOptions & (1u << o); }
    bool IsHidden(TChartEditorTab t) const { return TheHiddenTabs & (1u << t); }

    // The help file of the Help option (empty: no help icon).
    void CheckHelpFile();
    QString HelpFile;
    void BroadCastShowEditor(::TTabSheet* Tab);
    static bool ReadDefaultFont(::TFont& Font);

    // The pages of the Chart tab by their TChartEditorTab ordinal (0-8).
    ::TTabSheet* SubTab(int Index) const;
    // Makes the page's form when its sheet is still empty; nullptr when its class is not
    // registered.
    ::TForm* CreatePage(int Index);
    void FormShow();
    void FormCloseQuery(bool& CanClose);
    void SubPageChange();
    void MainPageChange();
    void SetTabSeries();
    void LBSeriesRefreshButtons();
    void ActivatePage(int Index);

    void BAddSeriesClick();
    void BDeleteSeriesClick();
    void BRenameSeriesClick();
    void BCloneSeriesClick();
    void BChangeTypeSeriesClick();
    void ViewSeriesNamesClick();
    void EmbeddedEditorClick();

    ::TPanel* PanBottom = nullptr;
    ::TButton* BClose = nullptr;
    ::TTreeView* Tree = nullptr;
    ::TSplitter* TreeSplitter = nullptr;
    ::TPanel* TreePanel = nullptr;
    ::TPageControl* MainPage = nullptr;
    ::TTabSheet* TabChart = nullptr;
    ::TTabSheet* TabSeries = nullptr;
    ::TTabSheet* TabData = nullptr;
    ::TTabSheet* TabTools = nullptr;
    ::TTabSheet* TabAnimations = nullptr;
    ::TTabSheet* TabExport = nullptr;
    ::TTabSheet* TabPrint = nullptr;
    ::TPageControl* SubPage = nullptr;
    ::TTabSheet* TabSeriesList = nullptr;
    ::TTabSheet* TabGeneral = nullptr;
    ::TTabSheet* TabAxis = nullptr;
    ::TTabSheet* TabTitle = nullptr;
    ::TTabSheet* TabLegend = nullptr;
    ::TTabSheet* TabPanel = nullptr;
    ::TTabSheet* TabPaging = nullptr;
    ::TTabSheet* TabWalls = nullptr;
    ::TTabSheet* Tab3D = nullptr;
    ::TPanel* PanelTop = nullptr;
    ::TSpeedButton* BAddGroup = nullptr;
    ::TSpeedButton* BDeleteGroup = nullptr;
    ::TSpeedButton* BRenameGroup = nullptr;
    ::TSpeedButton* SpeedSeries = nullptr;
    ::TPanel* PanelGroups = nullptr;
    ::TSplitter* SplitterGroups = nullptr;
    ::TCheckListBox* Groups = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TSpeedButton* BMoveUP = nullptr;
    ::TSpeedButton* BMoveDown = nullptr;
    ::TButton* BAddSeries = nullptr;
    ::TButton* BDeleteSeries = nullptr;
    ::TButton* BRenameSeries = nullptr;
    ::TButton* BCloneSeries = nullptr;
    ::TButton* BChangeTypeSeries = nullptr;
    TChartListBox* LBSeries = nullptr;
    ::TSplitter* Splitter1 = nullptr;
    ::TPanel* PanBot = nullptr;
    ::TPopupMenu* PopupSeries = nullptr;
    ::TMenuItem* ViewSeriesNames = nullptr;
    ::TMenuItem* ViewSeriesGroups = nullptr;
    ::TMenuItem* EmbeddedEditor = nullptr;
    ::TPopupMenu* PopupListSeries = nullptr;
    ::TPopupMenu* PopupData = nullptr;
    ::TPopupMenu* PopupTree = nullptr;

private:
    void MakeSeriesListTab();
    void MakeMenus();
    bool PageAvailable(int Index) const;
    class Watcher;
    std::unique_ptr<Watcher> FWatcher;
    ::TTabSheet* OldSubTab = nullptr;
    ::TTabSheet* OldMainTab = nullptr;
};

}  // namespace duz
