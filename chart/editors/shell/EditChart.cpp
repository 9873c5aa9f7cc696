/*
 * Opens the chart editing dialog and the print preview, and embeds the editing dialog in a panel.
 * The free functions show a dialog once for a given chart. The component editors keep a chart, a
 * series and options between calls, and their Execute copies these into a new form, shows it
 * modally and destroys it. The embedding panel keeps one dialog for its whole life and forwards
 * chart, series and options to it. The chart and series are borrowed, so small watcher objects
 * listen for their destruction and clear the pointers.
 */
#include "chart/editors/shell/EditChart.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/ChartPreviewForm.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/ComControls.h"

namespace duz {

// The returned form belongs to AOwner when there is one; with a null owner the caller must delete
// it.
TChartEditForm* GetChartEditClass(::TComponent* AOwner, TCustomAxisPanel* AChart)
{
    auto* editor = new TChartEditForm(AOwner);
    editor->SetChart(AChart);
    editor->CheckHelpFile();
    DuzTranslateControl(editor, {editor->LBSeries});
    return editor;
}

void EditChartPage(::TComponent* AOwner, TCustomAxisPanel* AChart, int PageIndex)
{
    std::unique_ptr<TChartEditForm> editor(GetChartEditClass(AOwner, AChart));
    // The unique_ptr deletes the form on return, so the owner has to give it up first; otherwise
    // two parties would hold the right to delete it.
    if (editor->Owner())
        editor->Owner()->RemoveComponent(editor.get());
    editor->TheActivePageIndex = PageIndex;
    editor->ShowModal();
}

void EditChart(::TComponent* AOwner, TCustomAxisPanel* AChart)
{
    EditChartPage(AOwner, AChart, cetMain);
}

// --- TCustomChartEditor ---------------------------------------------------------------------

class TCustomChartEditor::Watcher : public duz::TComponent {
public:
    // The editor derives from the platform's TComponent while charts and series derive from
    // duz::TComponent, so this helper receives the duz notifications and hands removals to the
    // editor's virtual Removed.
    explicit Watcher(TCustomChartEditor* AEditor) : duz::TComponent(nullptr), Editor(AEditor) {}
    TCustomChartEditor* Editor;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        if (Operation == duz::opRemove)
            Editor->Removed(AComponent);
    }
};

TCustomChartEditor::TCustomChartEditor(::TComponent* AOwner)
    : ::TComponent(AOwner), FWatcher(std::make_unique<Watcher>(this))
{
}

// Takes the watcher off the chart's notification list before FWatcher is destroyed; the chart
// would otherwise notify a dead object later.
TCustomChartEditor::~TCustomChartEditor()
{
    if (FChart)
        FChart->RemoveFreeNotification(FWatcher.get());
}

void TCustomChartEditor::Watch(duz::TComponent* AComponent)
{
    if (AComponent)
        AComponent->FreeNotification(FWatcher.get());
}

void TCustomChartEditor::Unwatch(duz::TComponent* AComponent)
{
    if (AComponent)
        AComponent->RemoveFreeNotification(FWatcher.get());
}

void TCustomChartEditor::Removed(duz::TComponent* AComponent)
{
    // One watcher serves each component passed to Watch, so the sender must be compared. The cast
    // brings both pointers to the same base type first.
    if (AComponent == static_cast<duz::TComponent*>(FChart))
        FChart = nullptr;
}

void TCustomChartEditor::SetChart(TCustomAxisPanel* Value)
{
    if (FChart == Value)
        return;
    Unwatch(FChart);
    FChart = Value;
    Watch(FChart);
}

// --- TChartEditor ---------------------------------------------------------------------------

void TChartEditor::Removed(duz::TComponent* AComponent)
{
    if (AComponent == static_cast<duz::TComponent*>(FSeries))
        FSeries = nullptr;
    TCustomChartEditor::Removed(AComponent);
}

void TChartEditor::SetChart(TCustomAxisPanel* Value)
{
    TCustomChartEditor::SetChart(Value);
    // A series is kept only while it belongs to the new chart. Moving from chart A to chart B
    // drops a series of A, and so does setting a null chart.
    if (FSeries && FSeries->ParentChart() != Value) {
        Unwatch(FSeries);
        FSeries = nullptr;
    }
}

void TChartEditor::SetSeries(TChartSeries* Value)
{
    Unwatch(FSeries);
    FSeries = Value;
    Watch(FSeries);
    // The chart follows the series, but only when a chart is already set. The base SetChart is
    // enough here because FSeries has just been made to match that parent.
    if (Value && FChart && Value->ParentChart() != FChart)
        TCustomChartEditor::SetChart(Value->ParentChart());
}

void TChartEditor::Execute()
{
    if (!FChart)
        return;
    TCustomAxisPanel* chart = FChart;
    // Whichever way the dialog ends, the click that closed it must not act on the chart; set
    // once the dialog is gone.
    const ScopeExit cancelMouse([this] {
        // Declared before the editor, so it runs after the form's destruction even when an
        // exception leaves Execute. FChart is tested again because the watcher clears it if the
        // chart is destroyed meanwhile.
        if (FChart)
            FChart->CancelMouse = true;
    });
    auto editor = std::make_unique<TChartEditForm>(nullptr);
    editor->TreeMode = TreeView;
    editor->RememberPosition = RememberPosition;
    editor->SetCaption(Title);
    editor->EditorOptions = Options;
    editor->SetChart(chart);
    editor->HighLightTabs = HighLightTabs;
    editor->TheEditSeries = FSeries;
    editor->CheckHelpFile();
    editor->TheActivePageIndex = DefaultTab;
    editor->TheHiddenTabs = HideTabs;
    // Looks up OnChangeSeriesOrder at each call, so a handler assigned while the dialog is open is
    // used too.
    editor->ChangeSeriesOrder = [this](TChartListBox* List, TChartSeries* A, TChartSeries* B) {
        if (OnChangeSeriesOrder)
            OnChangeSeriesOrder(List, A, B);
    };
    const bool repaint = chart->AutoRepaint;
    // Becomes true only once the chart's AutoRepaint has really been switched off, so an OnShow
    // that throws leaves the chart's flag as the handler left it.
    bool repaintHeld = false;
    {
        // OnClose hears of every ending, a failing OnShow's too.
        const ScopeExit closed([&] {
            if (repaintHeld && FChart) {
                FChart->AutoRepaint = repaint;
                FChart->Invalidate();
            }
            if (OnClose)
                OnClose(editor.get());
        });
        // The handler runs before translation, scaling and sizing, so controls it adds already
        // exist for those steps.
        if (OnShow)
            OnShow(editor.get());
        if (!AutoRepaint) {
            chart->AutoRepaint = false;
            repaintHeld = true;
        }
        DuzTranslateControl(editor.get());
        // Scales by the ratio of wanted to current density, then stores the new density; 144
        // against 96 enlarges by 1.5. Storing it first would make the ratio 1.
        if (PixelsPerInch != 0 && PixelsPerInch != editor->PixelsPerInch()) {
            editor->ScaleBy(PixelsPerInch, editor->PixelsPerInch());
            editor->SetPixelsPerInch(PixelsPerInch);
        }
        // Applied after scaling, so the size is taken as given. Both values must be positive: 600
        // by 0 keeps the dialog's own size.
        if (Height > 0 && Width > 0) {
            editor->RememberSize = false;
            editor->SetBounds(editor->Left(), editor->Top(), Width, Height);
        }
        editor->FGalleryHeight = GalleryHeight;
        editor->FGalleryWidth = GalleryWidth;
        editor->ShowModal();
    }
    // The inner block has ended by now, so OnClose received a form that still existed.
    editor.reset();
}

// --- TChartPreviewer --------------------------------------------------------------------------

void TChartPreviewer::Execute()
{
    if (!FChart)
        return;
    std::unique_ptr<::TForm> preview(DuzCreateEditorForm(QString::fromLatin1(editorpages::Print), nullptr, FChart));
    if (!preview)
        return;
    FPreviewForm = preview.get();
    const ScopeExit gone([this] { FPreviewForm = nullptr; });
    if (!Title.isEmpty())
        preview->SetCaption(Title);
    preview->SetWindowState(WindowState);
    // Options is a bit set indexed by the option's ordinal: an option with ordinal 3 is tested
    // with mask 8. It is read at each call, not copied.
    const auto allows = [this](TChartPreviewOption Option) { return (Options & (1u << Option)) != 0; };
    if (auto* form = dynamic_cast<TChartPreview*>(preview.get())) {
        if (TDuzPreviewPanel* panel = form->PreviewPanel()) {
            panel->AllowResize = allows(cpoResizeChart);
            panel->AllowMove = allows(cpoMoveChart);
            panel->DragImage = allows(cpoDragChart);
            panel->SetAsBitmap(allows(cpoAsBitmap));
            panel->SetPaperColor(PaperColor);
            panel->OnAfterDraw = OnAfterDraw;
        }
        // What the options forbid stays off after the dialog enabled its controls as it showed.
        const ::TNotifyEvent shown = form->OnShow;
        // Wraps the form's own handler, which is copied first and runs first. The options are read
        // as the form shows, so a change made in this component's OnShow still counts for these
        // controls.
        form->OnShow = [form, shown, allows](::TObject* Sender) {
            if (shown)
                shown(Sender);
            if (!allows(cpoChangePrinter))
                form->CBPrinters->SetEnabled(false);
            if (!allows(cpoSetupPrinter))
                form->BSetupPrinter->SetEnabled(false);
            if (!allows(cpoChangeDetail))
                form->GBDetail->SetEnabled(false);
            if (!allows(cpoChangePaperOrientation))
                form->Orientation->SetEnabled(false);
            if (!allows(cpoChangeMargins)) {
                form->GBMargins->SetEnabled(false);
                form->BReset->SetEnabled(false);
            }
        };
    }
    // PrintDuzPanel lives outside this object, so its value is saved here and put back when the
    // dialog ends, also after an exception.
    const bool printPanel = PrintDuzPanel;
    PrintDuzPanel = Options & (1u << cpoPrintPanel);
    // A chart prints proportionally only when the previewer allows it.
    if (!(Options & (1u << cpoProportional)))
        FChart->PrintProportional = false;
    {
        // The chart is drawn again once the preview is closed, whichever way.
        const ScopeExit redraw([this] { FChart->Invalidate(); });
        {
            // Runs before the form is released, so OnClose gets a live form, and sees
            // PrintDuzPanel already restored.
            const ScopeExit closed([&] {
                PrintDuzPanel = printPanel;
                if (OnClose)
                    OnClose(preview.get());
            });
            if (OnShow)
                OnShow(preview.get());
            preview->ShowModal();
        }
        preview.reset();
    }
    FChart->CancelMouse = true;
}

// Gives a panel only while Execute has its form open, and null at other times or when the form is
// not a TChartPreview.
TDuzPreviewPanel* TChartPreviewer::GetPreview() const
{
    auto* form = dynamic_cast<TChartPreview*>(FPreviewForm);
    return form ? form->PreviewPanel() : nullptr;
}

void HideChartEditorTree(TChartEditForm* Editor)
{
    Editor->TreeMode = false;
    // The pages must leave TreePanel before it is hidden, since a child of a hidden parent is not
    // visible either.
    if (Editor->MainPage->Parent() == Editor->TreePanel) {
        Editor->MainPage->SetParent(Editor);
        Editor->MainPage->SetAlign(alClient);
    }
    Editor->Tree->Hide();
    Editor->TreeSplitter->Hide();
    Editor->TreePanel->Hide();
}

// --- TChartEditorPanel --------------------------------------------------------------------------

// Hears of the linked series' destruction for the panel.
class TChartEditorPanel::SeriesWatcher : public duz::TComponent {
public:
    explicit SeriesWatcher(TChartEditorPanel* APanel) : duz::TComponent(nullptr), Panel(APanel) {}
    TChartEditorPanel* Panel;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        if (Operation == duz::opRemove && AComponent == static_cast<duz::TComponent*>(Panel->FSeries))
            Panel->SeriesRemoved();
    }
};

TChartEditorPanel::TChartEditorPanel(::TComponent* AOwner)
    : ::TPanel(AOwner), FSeriesWatcher(std::make_unique<SeriesWatcher>(this))
{
    SetBevelOuter(::bvLowered);
    SetBounds(0, 0, 409, 291);
    // Owned by this panel, which frees it with its other components; there is no delete here.
    FEditor = new TChartEditForm(this);
    FEditor->SetAlign(alClient);
    DuzTranslateControl(FEditor);
    FEditor->RememberPosition = false;
    FEditor->RememberSize = false;
    FEditor->PanBottom->Hide();
    AddFormTo(FEditor, this);
}

TChartEditorPanel::~TChartEditorPanel()
{
    // Both setters withdraw their notifications while the watcher and the panel still exist; then
    // the dialog lets go of the chart.
    SetSeries(nullptr);
    SetChartEditor(nullptr);
    if (FEditor)
        FEditor->SetChart(nullptr);
}

void TChartEditorPanel::SetChart(TCustomAxisPanel* Value)
{
    if (FEditor)
        FEditor->SetChart(Value);
}

void TChartEditorPanel::SetSeries(TChartSeries* Value)
{
    if (Value != FSeries) {
        if (FSeries)
            FSeries->RemoveFreeNotification(FSeriesWatcher.get());
        // The dialog does not keep a series the panel no longer names.
        if (FEditor && FEditor->TheEditSeries == FSeries)
            FEditor->TheEditSeries = nullptr;
        FSeries = Value;
        if (Value)
            Value->FreeNotification(FSeriesWatcher.get());
    }
    // Reached for an unchanged series too, so setting the same one again brings the dialog back to
    // its chart and tree node. A null series leaves the dialog's chart as it is.
    if (!Value || !FEditor)
        return;
    FEditor->SetChart(Value->ParentChart());
    FEditor->TheEditSeries = Value;
    if (ChartEditorTreeHooks().SelectTreeNodeData)
        ChartEditorTreeHooks().SelectTreeNodeData(FEditor, Value);
}

void TChartEditorPanel::SeriesRemoved()
{
    // Compared before FSeries is cleared, so a different series chosen in the dialog stays
    // selected.
    if (FEditor && FEditor->TheEditSeries == FSeries)
        FEditor->TheEditSeries = nullptr;
    FSeries = nullptr;
}

void TChartEditorPanel::Notification(::TComponent* AComponent, ::TOperation Operation)
{
    ::TPanel::Notification(AComponent, Operation);
    if (Operation == ::opRemove && AComponent == FChartEditor)
        FChartEditor = nullptr;
}

void TChartEditorPanel::SetChartEditor(TChartEditor* Value)
{
    if (Value == FChartEditor)
        return;
    if (FChartEditor)
        FChartEditor->RemoveFreeNotification(this);
    FChartEditor = Value;
    if (Value)
        Value->FreeNotification(this);
    if (FEditor && Value) {
        // The options are copied once, and later changes to Value are not followed. Hiding and
        // showing makes the dialog go through its showing again with them. A null Value leaves the
        // current options in place.
        FEditor->EditorOptions = Value->Options;
        FEditor->Hide();
        FEditor->Show();
    }
}

void TChartEditorPanel::SelectUnderMouse()
{
    auto* chart = dynamic_cast<TCustomChart*>(Chart());
    if (!FEditor || !chart)
        return;
    TChartClickedPart part;
    chart->CalcClickedPart(chart->GetCursorPos(), part);
    // Stays null when no selectable part was hit. In that case, or when no tree hook is installed,
    // control falls through to the Panel page below.
    duz::TObject* data = nullptr;
    switch (part.Part) {
    case cpLegend:
        // The legend has no node of its own: its page's.
        if (ChartEditorTreeHooks().SelectSheetNode)
            ChartEditorTreeHooks().SelectSheetNode(FEditor, FEditor->TabLegend);
        return;
    case cpAxis: data = part.AAxis; break;
    case cpSeries:
    case cpSeriesMarks:
    case cpSeriesPointer: data = part.ASeries; break;
    case cpTitle: data = chart->Title(); break;
    case cpFoot: data = chart->Foot(); break;
    case cpSubTitle: data = chart->SubTitle(); break;
    case cpSubFoot: data = chart->SubFoot(); break;
    default: break;
    }
    if (data && ChartEditorTreeHooks().SelectTreeNodeData) {
        ChartEditorTreeHooks().SelectTreeNodeData(FEditor, data);
        return;
    }
    // Empty chart space: the Panel page, when its tab is there.
    if (FEditor->TabPanel->TabVisible()) {
        // The outer page is chosen first, then the tab within it, and SubPageChange runs last so
        // that it sees both in place.
        FEditor->MainPage->SetActivePage(FEditor->TabChart);
        FEditor->SubPage->SetActivePage(FEditor->TabPanel);
        FEditor->SubPageChange();
    }
}

}  // namespace duz
