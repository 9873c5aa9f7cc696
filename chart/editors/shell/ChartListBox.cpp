/*
 * Shows the series of a chart, or of one series group, as owner-drawn rows with four sections:
 * type picture, active box, colour swatch and text. Each row carries the address of its series,
 * and nearly every operation goes from row to series or back through that link. FillSeries
 * rebuilds the rows, while DuzEvent keeps them in step as the chart reports series added, swapped,
 * removed, retitled or recoloured. Mouse and key handlers turn input into changes on the series
 * themselves, and most of the redrawing follows from the resulting events. The chart is not owned:
 * the list must leave its listeners and free notifications before either side goes away.
 */
#include "chart/editors/shell/ChartListBox.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ElementPictures.h"
#include "chart/engine/Legend.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesGroups.h"
#include "chart/engine/SeriesSource.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

#include <QImage>

#include <map>

namespace duz {

// Hook that lets the user choose and add a new series. While it is empty, AddSeriesGallery returns
// null and does nothing.
std::function<TChartSeries*(::TComponent* Owner, TCustomAxisPanel* Chart, TChartSeries* Selected)> DuzAddGalleryProc;
// Hook that changes the type of one series. Series is passed by reference because the change may
// put another object in its place. A null result leaves the other selected series as they are.
std::function<const TClassInfo*(::TComponent* Owner, TChartSeries*& Series)> DuzChangeGalleryProc;

// Hears of the chart's destruction for the list (the chart is a chart component).
class TChartListBox::Watcher : public duz::TComponent {
public:
    explicit Watcher(TChartListBox* AList) : duz::TComponent(nullptr), List(AList) {}
    TChartListBox* List;

protected:
    void Notification(duz::TComponent* AComponent, duz::TOperation Operation) override
    {
        duz::TComponent::Notification(AComponent, Operation);
        // Notifications can concern other components too, so the address is compared before the
        // list lets go of its chart.
        if (Operation == duz::opRemove && List->FChart && AComponent == static_cast<duz::TComponent*>(List->FChart))
            List->ChartDestroyed();
    }
};

namespace {

std::shared_ptr<const QImage> bitmapImage(TBitmap& Bitmap)
{
    // The deep copy gives the picture pixels of its own, so it can outlive the local TBitmap it
    // was drawn in.
    return std::make_shared<const QImage>(Bitmap.Image().copy());
}

}  // namespace

// Routes the list box events to the methods below. The watcher exists from the start, so SetChart
// can register it with any chart.
TChartListBox::TChartListBox(::TComponent* AOwner) : ::TListBox(AOwner), FWatcher(std::make_unique<Watcher>(this))
{
    SetStyle(lbOwnerDrawFixed);
    SetItemHeight(24);
    SetMultiSelect(true);
    OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, ::TOwnerDrawState State) {
        DrawRow(Canvas, Index, Rect, State);
    };
    OnMouseDown = [this](::TObject*, ::TMouseButton Button, ::TShiftState Shift, int X, int Y) {
        ListMouseDown(Button, Shift, X, Y);
    };
    OnMouseMove = [this](::TObject*, ::TShiftState, int X, int Y) { ListMouseMove(X, Y); };
    OnDblClick = [this](::TObject*) { ListDblClick(); };
    OnKeyUp = [this](::TObject*, ::TKey& Key, ::TShiftState) { ListKeyUp(Key); };
    OnDragOver = [this](::TObject*, ::TObject* Source, int, int, ::TDragState, bool& Accept) {
        // Only rows of this same list can be dropped here, as a drop means an exchange of two of
        // its rows.
        Accept = Source == this && EnableDragSeries;
    };
    OnDragDrop = [this](::TObject*, ::TObject* Source, int X, int Y) {
        if (Source != this)
            return;
        const int target = ItemAtPos(X, Y);
        // A drop below the last row or on the dragged row itself changes nothing.
        if (target >= 0 && ItemIndex() >= 0 && target != ItemIndex())
            SwapSeries(ItemIndex(), target);
    };
}

// FDestroying makes DuzEvent ignore whatever the chart still sends, and clearing OnDrawItem keeps
// a late paint from reaching DrawRow. The chart holds plain pointers to the list and to the
// watcher, so both are withdrawn here, before the members are freed.
TChartListBox::~TChartListBox()
{
    FDestroying = true;
    OnDrawItem = nullptr;
    if (FChart) {
        FChart->RemoveListener(this);
        FChart->RemoveFreeNotification(FWatcher.get());
    }
}

// The chart is already going away, so nothing is unregistered from it. The rows are cleared
// because their series addresses must not be used any more.
void TChartListBox::ChartDestroyed()
{
    FChart = nullptr;
    Items()->Clear();
}

// Turns the list into a plain chooser of one series. A double click on the text section still
// reaches OnDblClickSeries.
void TChartListBox::SetPickOnly()
{
    SetMultiSelect(false);
    AllowAddSeries = false;
    AllowDeleteSeries = false;
    EnableChangeColor = false;
    EnableDragSeries = false;
    EnableChangeType = false;
    SetShowActiveCheck(false);
    SetShowSeriesColor(false);
}

// Leaves the old chart completely before joining the new one, so that events from only one chart
// reach the list. Setting the same chart again returns early and keeps rows and selection.
void TChartListBox::SetChart(TCustomAxisPanel* AChart)
{
    if (FChart == AChart)
        return;
    if (FChart) {
        FChart->RemoveListener(this);
        FChart->RemoveFreeNotification(FWatcher.get());
    }
    FChart = AChart;
    if (FChart) {
        FChart->AddListener(this);
        FChart->FreeNotification(FWatcher.get());
        FillSeries(nullptr);
    } else {
        Items()->Clear();
    }
}

void TChartListBox::SetCheckStyle(int Value)
{
    if (FCheckStyle == Value)
        return;
    FCheckStyle = Value;
    if (Value == cbsRadio && Parent() && Parent()->Showing() && FChart) {
        // Radio style allows one active series, so the first active one stays and the others are
        // switched off. With series 0, 2 and 3 active, 0 is kept and 2 and 3 are turned off.
        bool first = true;
        for (TChartSeries* s : FChart->SeriesList().Items()) {
            if (!s->Active())
                continue;
            if (!first)
                s->SetActive(false);
            first = false;
        }
    }
    Repaint();
}

void TChartListBox::SetShowSeriesNames(bool Value)
{
    FShowSeriesNames = Value;
    FillSeries(SelectedSeries());
}

// A null group brings back all series of the chart. The selected series is read before FillSeries
// clears the rows, and is selected again if it is in the new set.
void TChartListBox::SetSeriesGroup(TSeriesGroup* Value)
{
    FSeriesGroup = Value;
    FillSeries(SelectedSeries());
}

// Hidden sections take no room. With widths 30, 20 and 25 and section 1 hidden, section 3 starts
// at 55.
int TChartListBox::SectionLeft(int Index) const
{
    int left = 0;
    for (int i = 0; i < Index; ++i)
        if (Sections[std::size_t(i)].Visible)
            left += Sections[std::size_t(i)].Width;
    return left;
}

int TChartListBox::SectionAt(int X) const
{
    for (int i = 0; i < 4; ++i) {
        if (!Sections[std::size_t(i)].Visible)
            continue;
        const int left = SectionLeft(i);
        // The text section reaches to the right edge of the control whatever its own width, so a
        // click beyond a short title still counts as section 3.
        const int right = i == 3 ? Width() : left + Sections[std::size_t(i)].Width;
        if (X >= left && X < right)
            return i;
    }
    return -1;
}

// Accepts any row number, including the -1 of an empty selection or a missed hit test, and answers
// null for it. Callers rely on this instead of checking the range.
TChartSeries* TChartListBox::Series(int Row) const
{
    if (Row < 0 || Row >= Items()->Count())
        return nullptr;
    return reinterpret_cast<TChartSeries*>(Items()->ObjectValue(Row));
}

// Compares addresses only and never reads through ASeries, so it may be asked about a series that
// has just been removed.
int TChartListBox::RowOf(const TChartSeries* ASeries) const
{
    for (int i = 0; i < Items()->Count(); ++i)
        if (Series(i) == ASeries)
            return i;
    return -1;
}

TChartSeries* TChartListBox::SelectedSeries() const
{
    return Series(ItemIndex());
}

// A series without a row leaves no current row. In multi-select mode the row is added to the
// selection, so callers that want it alone call ClearSelection first.
void TChartListBox::SetSelectedSeries(TChartSeries* ASeries)
{
    const int row = RowOf(ASeries);
    SetItemIndex(row);
    if (row >= 0 && MultiSelect())
        SetSelected(row, true);
}

// Rebuilds all rows and then selects OldSeries again, or the first row if OldSeries is null or no
// longer listed. OldSeries is only looked up by address.
void TChartListBox::FillSeries(TChartSeries* OldSeries)
{
    Items()->BeginUpdate();
    Items()->Clear();
    if (OtherItems)
        OtherItems->Clear();
    if (FChart) {
        QStringList texts;
        std::vector<duz::TObject*> objects;
        const std::vector<TChartSeries*>& list =
            FSeriesGroup ? FSeriesGroup->Series()->Items() : FChart->SeriesList().Items();
        FillSeriesItems(texts, objects, list, !FShowSeriesNames);
        // texts and objects run in parallel: entry i of both describes the same row.
        for (int i = 0; i < texts.size(); ++i) {
            const int row = Items()->Add(texts[i]);
            Items()->SetObjectValue(row, ObjectToTag(objects[std::size_t(i)]));
        }
    }
    Items()->EndUpdate();
    if (FChart)
        CheckLegendBoxes();
    // The second list is copied before the selection and the callbacks, so handlers find both
    // lists with the same rows.
    if (OtherItems)
        OtherItems->Assign(*Items());
    const int keep = RowOf(OldSeries);
    if (keep >= 0)
        SetSelectedSeries(OldSeries);
    else if (Items()->Count() > 0)
        SetSelectedSeries(Series(0));
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
    if (OnRefresh)
        OnRefresh(this);
}

void TChartListBox::SwapSeries(int Row1, int Row2)
{
    // Both series are fetched before the rows change places, as the row numbers mean something
    // else afterwards.
    TChartSeries* a = Series(Row1);
    TChartSeries* b = Series(Row2);
    if (!a || !b || !FChart)
        return;
    Items()->Exchange(Row1, Row2);
    if (OtherItems && Row1 < OtherItems->Count() && Row2 < OtherItems->Count())
        OtherItems->Exchange(Row1, Row2);
    if (auto* chart = dynamic_cast<TCustomChart*>(FChart))
        chart->ExchangeSeries(FChart->SeriesIndexOf(a), FChart->SeriesIndexOf(b));
    if (OnChangeOrder)
        OnChangeOrder(this, a, b);
    if (CanFocus())
        SetFocus();
    ClearSelection();
    // The series that started at Row1 now stands at Row2, so it stays current. Moving row 3 up
    // swaps 3 and 2 and leaves 2 current, and a further MoveCurrentUp carries the same series on
    // to 1.
    SetItemIndex(Row2);
    if (OnRefresh)
        OnRefresh(this);
    RefreshDesigner();
}

void TChartListBox::MoveCurrentUp()
{
    if (ItemIndex() > 0)
        SwapSeries(ItemIndex(), ItemIndex() - 1);
}

void TChartListBox::MoveCurrentDown()
{
    if (ItemIndex() >= 0 && ItemIndex() + 1 < Items()->Count())
        SwapSeries(ItemIndex(), ItemIndex() + 1);
}

TChartSeries* TChartListBox::AddSeriesGallery()
{
    if (!DuzAddGalleryProc || !FChart)
        return nullptr;
    TChartSeries* added = DuzAddGalleryProc(Owner(), FChart, SelectedSeries());
    if (!added)
        return nullptr;
    ClearSelection();
    // The row must already exist here. It comes from the seAdd event, which refills the list while
    // the hook is still running.
    SetSelectedSeries(added);
    if (OnRefresh)
        OnRefresh(this);
    RefreshDesigner();
    return added;
}

// In multi-select mode gives the selected series in row order. If that yields none, or in
// single-select mode, it falls back to the current row, and it is empty only when there is no
// current series either.
std::vector<TChartSeries*> TChartListBox::SelectedList() const
{
    std::vector<TChartSeries*> list;
    if (MultiSelect()) {
        for (int i = 0; i < Items()->Count(); ++i)
            if (Selected(i))
                list.push_back(Series(i));
    }
    if (list.empty())
        if (TChartSeries* current = SelectedSeries())
            list.push_back(current);
    return list;
}

// The hook changes the first selected series and names the class, which is then applied to the
// rest. The rows are rebuilt once at the end, and the changed series are selected again.
void TChartListBox::ChangeTypeSeries()
{
    if (!AnySelected() || !FChart || !DuzChangeGalleryProc)
        return;
    std::vector<TChartSeries*> list = SelectedList();
    // While this is set, DuzEvent neither refills on seAdd and seSwap nor repaints on colour
    // changes, so half-changed states are not shown. Removals are still followed.
    IChanging = true;
    try {
        // Resets the flag on every way out of the block, an exception included, so it is already
        // off when the catch handler refills the list.
        const ScopeExit changed([this] { IChanging = false; });
        TChartSeries* first = list.front();
        if (const TClassInfo* cls = DuzChangeGalleryProc(Owner(), first)) {
            // The hook may have replaced the object behind first, so the list must take the new
            // address before rows are looked up by it.
            list.front() = first;
            for (std::size_t i = 1; i < list.size(); ++i)
                ChangeSeriesType(list[i], *cls);
        } else {
            list.front() = first;
        }
    } catch (...) {
        FillSeries(nullptr);
        throw;
    }
    FillSeries(list.front());
    ClearSelection();
    for (TChartSeries* s : list)
        if (const int row = RowOf(s); row >= 0) {
            SetSelected(row, true);
            // Each pass moves the current row, so the last changed series that has a row ends up
            // current.
            SetItemIndex(row);
        }
    if (OnRefresh)
        OnRefresh(this);
    RefreshDesigner();
}

void TChartListBox::CloneSeries()
{
    if (TChartSeries* current = SelectedSeries()) {
        // No row is added here. The clone shows up through the seAdd event.
        CloneChartSeries(current);
        RefreshDesigner();
    }
}

bool TChartListBox::DeleteSeries()
{
    if (!AnySelected())
        return false;
    // A separate copy of the pointers is needed, because each deletion below can remove a row
    // through RemovedSeries and shift the ones after it.
    const std::vector<TChartSeries*> list = SelectedList();
    if (AskDelete) {
        const QString name = list.size() > 1 ? DuzMsg_SelectedSeries : SeriesTitleOrName(list.front());
        if (!DuzYesNoDelete(name, this))
            return false;
    }
    for (TChartSeries* s : list)
        delete s;
    if (Items()->Count() > 0) {
        ClearSelection();
        SetSelectedSeries(Series(0));
    }
    if (OnRefresh)
        OnRefresh(this);
    RefreshDesigner();
    return true;
}

// Edits the component name or the title, whichever the rows show. A blank name is refused, while a
// blank title clears the title. The result tells whether the shown text differs, so accepting the
// dialog unchanged returns false.
bool TChartListBox::RenameSeries()
{
    TChartSeries* series = SelectedSeries();
    if (!series)
        return false;
    const int row = ItemIndex();
    const QString shown = FShowSeriesNames ? series->Name() : SeriesTitleOrName(series);
    Dialogs::InputRequest request;
    request.caption = DuzMsg_ChangeSeriesTitle;
    request.prompt = DuzMsg_NewSeriesTitle;
    request.value = shown;
    const Dialogs::InputAnswer answer = Dialogs::InputBox(request);
    if (!answer.accepted)
        return false;
    const QString text = answer.value;
    if (FShowSeriesNames) {
        if (text.trimmed().isEmpty())
            return false;
        series->SetName(text);
        Items()->SetStrings(row, text);
        series->Repaint();
    } else if (!text.trimmed().isEmpty() && text != series->Name()) {
        series->SetTitle(text);
    } else {
        // The component's own name (or nothing) means no title of its own.
        series->SetTitle(QString());
    }
    const QString now = FShowSeriesNames ? series->Name() : SeriesTitleOrName(series);
    // The title event may already have updated the row, but the text is set again from the series,
    // so the row shows what the series really took.
    if (row < Items()->Count())
        Items()->SetStrings(row, now);
    SetItemIndex(row);
    if (OnRenamedSeries)
        OnRenamedSeries(this, series);
    return now != shown;
}

// Places an edit box over the text section of the current row. It is made once, owned by the list,
// and reused for later edits.
void TChartListBox::ShowEditor()
{
    TChartSeries* series = SelectedSeries();
    if (!series)
        return;
    if (!FEditor) {
        FEditor = new ::TEdit(this);
        FEditor->SetParent(this);
        FEditor->OnKeyDown = [this](::TObject*, ::TKey& Key, ::TShiftState) {
            // Return, the up and down arrows and F2 keep the text, and Escape drops it. Key is
            // zeroed first so the key is not handled further.
            if (Key == VK_RETURN || Key == VK_UP || Key == VK_DOWN || Key == VK_F2) {
                Key = 0;
                HideEditor(true);
            } else if (Key == VK_ESCAPE) {
                Key = 0;
                HideEditor(false);
            }
        };
        FEditor->OnKeyPress = [](::TObject*, QChar& Key) {
            if (Key == QChar(13) || Key == QChar(27))
                Key = QChar();
        };
    }
    const ::TRect row = ItemRect(ItemIndex());
    const int left = SectionLeft(3) - 2;
    FEditor->SetBounds(left, row.Top, Sections[3].Width, row.Height() + 1);
    // The series is remembered in the tag, so HideEditor writes to the one being edited even if
    // the current row has changed meanwhile.
    FEditor->SetTag(ObjectToTag(series));
    FEditor->SetText(SeriesTitleOrName(series));
    FEditor->Show();
    if (FEditor->CanFocus())
        FEditor->SetFocus();
}

void TChartListBox::HideEditor(bool Write)
{
    if (!FEditor || !FEditor->Visible())
        return;
    // Hidden before the title is written, so a nested call from an event returns at the visibility
    // test.
    FEditor->Hide();
    if (!Write)
        return;
    auto* series = reinterpret_cast<TChartSeries*>(FEditor->Tag());
    // The series may have been removed while the editor was open. Its address is looked up among
    // the rows before anything is read through it.
    if (series && RowOf(series) >= 0) {
        series->SetTitle(FEditor->Text());
        if (OnRenamedSeries)
            OnRenamedSeries(this, series);
    }
}

void TChartListBox::SelectAll()
{
    if (!MultiSelect())
        return;
    for (int i = 0; i < Items()->Count(); ++i)
        SetSelected(i, true);
    RefreshDesigner();
}

// More than a query: in multi-select mode it may select the current row. ChangeTypeSeries and
// DeleteSeries call it first, so that the list they then take has a front element.
bool TChartListBox::AnySelected()
{
    if (!MultiSelect())
        return ItemIndex() >= 0;
    if (SelCount() > 0)
        return true;
    // Nothing selected: the current row becomes the selection.
    if (ItemIndex() < 0)
        return false;
    SetSelected(ItemIndex(), true);
    return true;
}

// The chart legend decides the box style, and check boxes are used when it shows none or there is
// no such chart. This runs on every fill and on active and legend events, so it replaces a style
// given to SetCheckStyle.
void TChartListBox::CheckLegendBoxes()
{
    auto* chart = dynamic_cast<TCustomChart*>(FChart);
    if (chart && chart->Legend()->CheckBoxes())
        FCheckStyle = chart->Legend()->CheckBoxesStyle();
    else
        FCheckStyle = cbsCheck;
}

void TChartListBox::RefreshDesigner()
{
    // No form designer runs in this program.
}

void TChartListBox::RemovedSeries(TChartSeries* ASeries)
{
    const int row = RowOf(ASeries);
    if (row < 0)
        return;
    // OtherItems mirrors these rows by position, so the same index is removed from both.
    Items()->Delete(row);
    if (OtherItems && row < OtherItems->Count())
        OtherItems->Delete(row);
    if (OnRemovedSeries)
        OnRemovedSeries(this, ASeries);
}

// Keeps rows and drawing in step with the chart. Adding and swapping rebuild the rows, removal and
// retitling touch a single row, and colour, active and 3D changes need only a repaint.
void TChartListBox::DuzEvent(TDuzEvent* Event)
{
    if (FDestroying || Destroying())
        return;
    if (auto* e = dynamic_cast<TDuzSeriesEvent*>(Event)) {
        auto* series = dynamic_cast<TChartSeries*>(e->Series);
        switch (e->Event) {
        case seAdd:
        case seSwap:
            if (!IChanging)
                FillSeries(SelectedSeries());
            break;
        case seRemove:
            RemovedSeries(series);
            break;
        case seChangeTitle:
            if (const int row = RowOf(series); row >= 0)
                Items()->SetStrings(row, FShowSeriesNames ? series->Name() : SeriesTitleOrName(series, true));
            break;
        case seChangeColor:
            if (!IChanging)
                Repaint();
            break;
        case seChangeActive:
            CheckLegendBoxes();
            Repaint();
            break;
        default:
            break;
        }
    } else if (dynamic_cast<TDuzView3DEvent*>(Event)) {
        Repaint();
    } else if (dynamic_cast<TDuzLegendEvent*>(Event)) {
        CheckLegendBoxes();
    }
}

bool TChartListBox::RowSelected(const ::TListBox* List, int Index, ::TOwnerDrawState State)
{
    // Without focus the selection is taken from the list itself, so the chosen rows still stand
    // out while another control has the focus.
    return (State & odSelected) ||
           (!List->Focused() && (Index == List->ItemIndex() || (List->MultiSelect() && List->Selected(Index))));
}

::TColor TChartListBox::GetBackColor(const ::TListBox* List, bool Selected, ::TOwnerDrawState State)
{
    // The row with the focus rectangle stands out even when it is not selected.
    if (Selected || (State & odFocused))
        return Selected && List->Focused() ? clHighlight : clBtnFace;
    return List->Color();
}

::TColor TChartListBox::GetFontColor(const ::TListBox* List, bool Selected)
{
    // Must match the background choice: the highlight text colour goes only with the highlight
    // background, which also needs both selection and focus.
    return Selected && List->Focused() ? clHighlightText : List->Font().Color;
}

void TChartListBox::DrawRow(::TControlCanvas* Canvas, int Index, const ::TRect& Rect, ::TOwnerDrawState State)
{
    const bool focused = Focused();
    const bool selected = RowSelected(this, Index, State);
    Canvas->Brush.Color = GetBackColor(this, selected, State);
    // System colours are resolved to plain RGB here, because the swatch bitmap is filled with this
    // value separately from the row.
    const TColor rowBack = ::ColorToRGB(Canvas->Brush.Color);
    Canvas->FillRect(Rect);
    TChartSeries* series = Series(Index);
    if (!series)
        return;
    const int height = Rect.Height();
    if (Sections[0].Visible) {
        auto icon = std::make_shared<const QImage>(DuzClassPicture(series->ClassInfo()));
        Canvas->Draw(Rect.Left + SectionLeft(0), Rect.Top, icon);
    }
    if (Sections[2].Visible && series->IUseSeriesColor) {
        const int left = SectionLeft(2) - 2;
        // Leaves four pixels free above and below: in a row 24 high the swatch runs from 4 to 20,
        // so it is 16 high. The bitmap size below is held to at least 1 for very narrow sections.
        const ::TRect swatch = ::Rect(left + 4, 4, left + Sections[2].Width - 4, height - 4);
        TBitmap bitmap(std::max(1, swatch.Width()), std::max(1, swatch.Height()));
        // The symbol lies on the row as the row is filled.
        bitmap.Canvas()->Brush()->SetColor(rowBack);
        bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
        // A legend symbol shadow is drawn small in the narrow swatch.
        auto* chart = dynamic_cast<TCustomChart*>(series->ParentChart());
        TDuzShadow* shadow = chart ? chart->Legend()->Symbol()->Shadow() : nullptr;
        const bool shadowed = shadow && shadow->Visible();
        const int hs = shadowed ? shadow->HorizSize() : 0, vs = shadowed ? shadow->VertSize() : 0;
        const bool repaint = chart ? chart->AutoRepaint : false;
        if (shadowed) {
            // The shadow belongs to the chart's real legend. Automatic repainting is off while its
            // size is changed, as drawing a row must not make the chart repaint.
            chart->AutoRepaint = false;
            shadow->SetSize(3);
        }
        PaintSeriesLegend(series, bitmap.Canvas(), {0, 0, bitmap.Width(), bitmap.Height()});
        if (shadowed) {
            // Both sizes are put back separately, since they may differ, and repainting is
            // restored only after that.
            shadow->SetHorizSize(hs);
            shadow->SetVertSize(vs);
            chart->AutoRepaint = repaint;
        }
        Canvas->Draw(Rect.Left + swatch.Left, Rect.Top + swatch.Top, bitmapImage(bitmap));
    }
    if (Sections[1].Visible) {
        TBitmap box(13, 13);
        DuzDrawCheckBox(0, 0, box.Canvas(), series->Active(), Color(), FCheckStyle == cbsCheck);
        // Centres the 13 pixel box: a row 24 high puts it 5 pixels down.
        Canvas->Draw(Rect.Left + SectionLeft(1) + 2, Rect.Top + (height - 13) / 2, bitmapImage(box));
    }
    if (Sections[3].Visible) {
        TColor colour = Font().Color;
        // The highlight colour wins over the series colour, so the text stays readable on the
        // highlighted row.
        if (selected && focused)
            colour = clHighlightText;
        else if (FontSeriesColor)
            colour = series->SeriesColor() & 0xFFFFFF;
        Canvas->Font.Color = colour;
        const int textTop = Rect.Top + (height - Canvas->TextHeight(QStringLiteral("W"))) / 2;
        Canvas->TextOut(Rect.Left + SectionLeft(3) + 1, textTop, Items()->Strings(Index));
    }
}

// Finishes an open edit, remembers the position, then either toggles the active box or starts a
// drag from the text section. Only a press on the current row does either.
void TChartListBox::ListMouseDown(::TMouseButton Button, ::TShiftState Shift, int X, int Y)
{
    HideEditor(true);
    // ListDblClick gets no coordinates and reads its section from here.
    FHitTest = {X, Y};
    const bool doubleClick = ComingFromDoubleClick;
    ComingFromDoubleClick = false;
    const int row = ItemIndex();
    if (row >= 0 && row == ItemAtPos(X, Y)) {
        TChartSeries* series = Series(row);
        const int section = SectionAt(X);
        if (section == 1 && series) {
            if (FCheckStyle == cbsRadio && FChart) {
                // Radio style makes the clicked series the only active one, so clicking it again
                // does not switch it off.
                for (TChartSeries* s : FChart->SeriesList().Items())
                    s->SetActive(s == series);
            } else {
                series->SetActive(!series->Active());
            }
            // Otherwise the repaint comes with the seChangeActive event of the chart.
            if (!series->ParentChart())
                Repaint();
            if (OnChangeActive)
                OnChangeActive(this, series);
        } else if (EnableDragSeries && section == 3 && Button == mbLeft && !(Shift & (ssShift | ssCtrl)) &&
                   !doubleClick && !(Shift & ssDouble)) {
            BeginDrag(false);
        }
    }
    if (OnOtherItemsChange)
        OnOtherItemsChange(this);
}

void TChartListBox::ListMouseMove(int X, int Y)
{
    const int row = ItemAtPos(X, Y);
    const int section = SectionAt(X);
    TChartSeries* series = Series(row);
    // Uses the same conditions as ListDblClick, so the hand appears only where a double click
    // opens a chooser.
    const bool hand = series && ((section == 0 && EnableChangeType) ||
                                 (section == 2 && EnableChangeColor && series->IUseSeriesColor));
    SetCursor(hand ? crHandPoint : crDefault);
}

void TChartListBox::ListDblClick()
{
    // Read and cleared by the next mouse press, which then starts no drag.
    ComingFromDoubleClick = true;
    // Drops a drag that the first press of the double click may have begun.
    EndDrag(false);
    const int row = ItemIndex();
    TChartSeries* series = Series(row);
    if (!series)
        return;
    switch (SectionAt(FHitTest.X)) {
    case 0:
        if (EnableChangeType)
            ChangeTypeSeries();
        break;
    case 2:
        if (EnableChangeColor && series->IUseSeriesColor) {
            TColor colour = series->SeriesColor();
            if (EditColorDialog(nullptr, colour)) {
                series->SetSeriesColor(colour);
                series->SetColorEachPoint(false);
                if (OnChangeColor)
                    OnChangeColor(this, series);
            }
        }
        break;
    case 3:
        if (OnDblClickSeries)
            OnDblClickSeries(this, row);
        break;
    // The active box needs nothing here, as ListMouseDown has already acted on the presses.
    default:
        break;
    }
}

// Insert and Delete obey the Allow flags, while F2 needs only a selected series.
void TChartListBox::ListKeyUp(::TKey Key)
{
    if (Key == VK_INSERT && AllowAddSeries)
        AddSeriesGallery();
    else if (Key == VK_DELETE && AllowDeleteSeries)
        DeleteSeries();
    else if (Key == VK_F2 && SelectedSeries())
        ShowEditor();
}

}  // namespace duz
