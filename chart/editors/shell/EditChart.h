// The ways to the chart editor: the routines the chart command bar calls, the components
// a form drops beside a chart to configure the editor or the print preview, and the panel
// that embeds the whole editor.
#pragma once

#include "chart/canvas/Persistent.h"
#include "chart/editors/shell/ChartEditForm.h"
#include "platform/ui/ExtControls.h"

#include <memory>

namespace duz {

class TChartListBox;
class TDuzPreviewPanel;

// The editor dialog for the chart, translated (but its series list).
TChartEditForm* GetChartEditClass(::TComponent* AOwner, TCustomAxisPanel* AChart);
// Shows the editor on a page (a TChartEditorTab ordinal) and frees it.
void EditChartPage(::TComponent* AOwner, TCustomAxisPanel* AChart, int PageIndex);
void EditChart(::TComponent* AOwner, TCustomAxisPanel* AChart);

class TCustomChartEditor : public ::TComponent {
public:
    explicit TCustomChartEditor(::TComponent* AOwner = nullptr);
    ~TCustomChartEditor() override;
    TCustomAxisPanel* Chart() const { return FChart; }
    virtual void SetChart(TCustomAxisPanel* Value);
    virtual void Execute() {}
    QString Title;
    ::TNotifyEvent OnClose;
    ::TNotifyEvent OnShow;

protected:
    // The chart (or another watched chart object) went away.
    virtual void Removed(duz::TComponent* AComponent);
    void Watch(duz::TComponent* AComponent);
    void Unwatch(duz::TComponent* AComponent);
    TCustomAxisPanel* FChart = nullptr;

private:
    class Watcher;
    std::unique_ptr<Watcher> FWatcher;
};

class TChartEditor : public TCustomChartEditor {
public:
    explicit TChartEditor(::TComponent* AOwner = nullptr) : TCustomChartEditor(AOwner) {}
    void SetChart(TCustomAxisPanel* Value) override;
    void Execute() override;
    TChartSeries* Series() const { return FSeries; }
    void SetSeries(TChartSeries* Value);

    bool AutoRepaint = true;
    TChartEditorTab DefaultTab = cetMain;
    TChartEditorHiddenTabs HideTabs = 0;
    bool HighLightTabs = false;
    TChartEditorOptions Options = eoDefault;
    int PixelsPerInch = 0;
    bool RememberPosition = false;
    bool TreeView = false;
    int GalleryHeight = 0;
    int GalleryWidth = 0;
    int Height = 0;
    int Width = 0;
    std::function<void(TChartListBox*, TChartSeries*, TChartSeries*)> OnChangeSeriesOrder;

protected:
    void Removed(duz::TComponent* AComponent) override;

private:
    TChartSeries* FSeries = nullptr;
};

enum TChartPreviewOption {
    cpoChangePrinter, cpoSetupPrinter, cpoResizeChart, cpoMoveChart, cpoChangeDetail, cpoChangePaperOrientation,
    cpoChangeMargins, cpoProportional, cpoDragChart, cpoPrintPanel, cpoAsBitmap
};
using TChartPreviewOptions = unsigned;

// The print preview's form comes with the storage and printing library ("TChartPreview"
// in the editor registry); without it Execute shows nothing.
class TChartPreviewer : public TCustomChartEditor {
public:
    explicit TChartPreviewer(::TComponent* AOwner = nullptr) : TCustomChartEditor(AOwner) {}
    void Execute() override;
    TChartPreviewOptions Options = 0xFF;  // the first eight
    TColor PaperColor = 0xFFFFFF;
    TWindowState WindowState = wsNormal;
    // Handed to the preview panel.
    duz::TNotifyEvent OnAfterDraw;
    // The preview panel of the open preview form, else none.
    TDuzPreviewPanel* GetPreview() const;

private:
    ::TForm* FPreviewForm = nullptr;
};

// An embedded chart editor shows its pages without the tree beside them.
void HideChartEditorTree(TChartEditForm* Editor);

class TChartEditorPanel : public ::TPanel {
public:
    explicit TChartEditorPanel(::TComponent* AOwner = nullptr);
    ~TChartEditorPanel() override;
    TCustomAxisPanel* Chart() const { return FEditor ? FEditor->TheChart : nullptr; }
    void SetChart(TCustomAxisPanel* Value);
    TChartSeries* Series() const { return FSeries; }
    // Links the series (none drops the link); a series destroyed meanwhile is let go.
    void SetSeries(TChartSeries* Value);
    TChartEditor* ChartEditor() const { return FChartEditor; }
    void SetChartEditor(TChartEditor* Value);
    // Selects the chart part under the mouse in the editor (its tree; else the Panel page).
    void SelectUnderMouse();
    TChartEditForm* Editor() const { return FEditor; }

private:
    void Notification(::TComponent* AComponent, ::TOperation Operation) override;
    void SeriesRemoved();

    TChartEditForm* FEditor = nullptr;
    TChartEditor* FChartEditor = nullptr;
    TChartSeries* FSeries = nullptr;
    class SeriesWatcher;
    std::unique_ptr<SeriesWatcher> FSeriesWatcher;
};

}  // namespace duz
