// The owner-drawn list of a chart's series: per row the series' class picture, an active
// check box (or radio button), its colour and its title or name. It follows the chart's
// series events and offers the editor's series commands: add through the gallery,
// delete, clone, change type, rename (by dialog or in place), reorder, show or hide and
// change colour.
#pragma once

#include "chart/engine/DuzPanel.h"
#include "platform/ui/StdControls.h"

#include <array>
#include <functional>
#include <memory>

class TEdit;

namespace duz {

class TCustomAxisPanel;
class TChartSeries;
class TSeriesGroup;
struct TClassInfo;


// Set by the series gallery: adds a series to the chart (returns it, or none), and
// changes the class of a series (replacing it; returns the chosen class, or none).
extern std::function<TChartSeries*(::TComponent* Owner, TCustomAxisPanel* Chart, TChartSeries* Selected)>
    DuzAddGalleryProc;
extern std::function<const TClassInfo*(::TComponent* Owner, TChartSeries*& Series)> DuzChangeGalleryProc;

struct TListBoxSection {
    int Width = 0;
    bool Visible = true;
};

class TChartListBox : public ::TListBox, public IDuzEventListener {
public:
    explicit TChartListBox(::TComponent* AOwner = nullptr);
    ~TChartListBox() override;

    TCustomAxisPanel* Chart() const { return FChart; }
    void SetChart(TCustomAxisPanel* AChart);
    // A list to pick one series from: nothing added, deleted, recoloured, dragged or
    // retyped, without the active tick and the colour.
    void SetPickOnly();

    bool AllowAddSeries = true;
    bool AllowDeleteSeries = true;
    bool AskDelete = true;
    int CheckStyle() const { return FCheckStyle; }  // cbsCheck or cbsRadio
    void SetCheckStyle(int Value);
    bool EnableChangeColor = true;
    bool EnableDragSeries = true;
    bool EnableChangeType = true;
    bool FontSeriesColor = false;
    void SetShowActiveCheck(bool Value) { Sections[1].Visible = Value; }
    void SetShowSeriesColor(bool Value) { Sections[2].Visible = Value; }
    void SetShowSeriesIcon(bool Value) { Sections[0].Visible = Value; }
    void SetShowSeriesTitle(bool Value) { Sections[3].Visible = Value; }
    bool ShowSeriesNames() const { return FShowSeriesNames; }
    void SetShowSeriesNames(bool Value);
    TSeriesGroup* SeriesGroup() const { return FSeriesGroup; }
    void SetSeriesGroup(TSeriesGroup* Value);
    // A second list kept identical to the rows (the series page's combo).
    ::TStrings* OtherItems = nullptr;

    std::function<void(TChartListBox* Sender, TChartSeries* Series)> OnChangeActive;
    std::function<void(TChartListBox* Sender, TChartSeries* Series)> OnChangeColor;
    std::function<void(TChartListBox* Sender, TChartSeries* Series1, TChartSeries* Series2)> OnChangeOrder;
    std::function<void(TChartListBox* Sender, int Index)> OnDblClickSeries;
    ::TNotifyEvent OnOtherItemsChange;
    ::TNotifyEvent OnRefresh;
    std::function<void(TChartListBox* Sender, TChartSeries* Series)> OnRemovedSeries;
    // A series got a new title or name through the list (its dialog or the in-place editor).
    std::function<void(TChartListBox* Sender, TChartSeries* Series)> OnRenamedSeries;

    // Sections of a row from the left: 0 icon, 1 active check, 2 colour, 3 title.
    std::array<TListBoxSection, 4> Sections{{{26, true}, {16, true}, {26, true}, {216, true}}};
    // The left edge of a section: the widths of the visible sections before it.
    int SectionLeft(int Index) const;
    // The section under an X position (the title reaches the right edge), or -1.
    int SectionAt(int X) const;

    TChartSeries* SelectedSeries() const;
    void SetSelectedSeries(TChartSeries* ASeries);
    TChartSeries* Series(int Row) const;
    int RowOf(const TChartSeries* ASeries) const;

    void FillSeries(TChartSeries* OldSeries);
    void UpdateSeries() { FillSeries(SelectedSeries()); }
    void SwapSeries(int Row1, int Row2);
    void MoveCurrentUp();
    void MoveCurrentDown();
    TChartSeries* AddSeriesGallery();
    void ChangeTypeSeries();
    void CloneSeries();
    bool DeleteSeries();
    bool RenameSeries();
    void ShowEditor();
    void HideEditor(bool Write);
    ::TEdit* InPlaceEditor() const { return FEditor; }
    void SelectAll();
    bool AnySelected();
    void CheckLegendBoxes();
    void RefreshDesigner();

    // Drawing of one row (the list's owner draw).
    void DrawRow(::TControlCanvas* Canvas, int Index, const ::TRect& Rect, ::TOwnerDrawState State);
    // A row drawn selected: selected by the list, or the current (or a selected) row of a
    // list without the focus. The other owner-drawn editor lists colour their rows alike.
    static bool RowSelected(const ::TListBox* List, int Index, ::TOwnerDrawState State);
    static ::TColor GetBackColor(const ::TListBox* List, bool Selected, ::TOwnerDrawState State);
    static ::TColor GetFontColor(const ::TListBox* List, bool Selected);
    // The mouse and keys of the list (the peer or a test).
    void ListMouseDown(::TMouseButton Button, ::TShiftState Shift, int X, int Y);
    void ListMouseMove(int X, int Y);
    void ListDblClick();
    void ListKeyUp(::TKey Key);

    void DuzEvent(TDuzEvent* Event) override;
    bool IChanging = false;

private:
    void RemovedSeries(TChartSeries* ASeries);
    void ChartDestroyed();
    std::vector<TChartSeries*> SelectedList() const;
    TCustomAxisPanel* FChart = nullptr;
    class Watcher;
    std::unique_ptr<Watcher> FWatcher;
    int FCheckStyle = 0;
    bool FShowSeriesNames = false;
    TSeriesGroup* FSeriesGroup = nullptr;
    ::TEdit* FEditor = nullptr;
    ::TPoint FHitTest;
    bool ComingFromDoubleClick = false;
    bool FDestroying = false;
};

}  // namespace duz
