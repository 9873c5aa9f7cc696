/*
 * Edits organisation charts and tree maps: spacing and line style, a tree of nodes with the text,
 * size, cursor and format of the selected one, and the default format and lines. Showing the form
 * takes the series, loads the controls, fills the tree and starts listening to the series' panel,
 * so data changes rebuild the tree. A tree node carries its item's index, and the handlers look
 * the item up through it at the moment of the edit. IChanging is raised while code loads controls,
 * so that their handlers do not write the values back. The tree map editor derives from this form,
 * rearranges its tabs and adds tiling, colour, value and palette.
 */
#include "chart/editors/series/OrgSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/series/Grid3DEditor.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/editors/properties/ShapeEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"
#include "chart/series/SeriesColorPalette.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace duz {

namespace {
::TScrollBar* spacingBar(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Top)
{
    // Both spacing bars come from here, so 200 is the largest spacing that can be set from this
    // page in either direction.
    auto* bar = MakeCtl<::TScrollBar>(Owner, Parent, Name, 64, Top, 180, 17);
    bar->SetMax(200);
    return bar;
}
}  // namespace

TOrgSeriesEditor::TOrgSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("OrgSeriesEditor"));
    PageControl2 = MakeEditorPages(this, 440, 290, true, "PageControl2");
    TabOptions = MakeSheet(this, PageControl2, "TabOptions", "Options");
    TabNodes = MakeSheet(this, PageControl2, "TabNodes", "Nodes");
    TabFormat = MakeSheet(this, PageControl2, "TabFormat", "Format");
    TabLines = MakeSheet(this, PageControl2, "TabLines", "Lines");

    // Options
    LLineStyle = MakeLabelFor(this, TabOptions, "LLineStyle", 8, 12, "&Line style:");
    CBLineStyle = MakeListCombo(this, TabOptions, "CBLineStyle", 88, 8, 100, {"Squared", "Diagonal"});
    LLineStyle->SetFocusControl(CBLineStyle);
    GroupSpacing =
        MakeCtl<::TGroupBox>(this, TabOptions, "GroupSpacing", 8, 40, 260, 80, QStringLiteral("Spacing:"));
    LHoriz = MakeLabelFor(this, GroupSpacing, "LHoriz", 8, 24, "&Horiz:");
    ScrollBar1 = spacingBar(this, GroupSpacing, "ScrollBar1", 22);
    LHoriz->SetFocusControl(ScrollBar1);
    LVert = MakeLabelFor(this, GroupSpacing, "LVert", 8, 52, "&Vert:");
    ScrollBar2 = spacingBar(this, GroupSpacing, "ScrollBar2", 50);
    LVert->SetFocusControl(ScrollBar2);

    // Nodes: the tree at the left, the selected node's pages at the right
    PanelTree = MakeFlatPanel(this, TabNodes, "PanelTree", alLeft, 0, 0, 120, 262);
    PanelButtons = MakeFlatPanel(this, PanelTree, "PanelButtons", alTop, 0, 0, 120, 28);
    SBAdd = MakeCtl<::TSpeedButton>(this, PanelButtons, "SBAdd", 4, 3, 24, 22, QStringLiteral("+"));
    SBDelete = MakeCtl<::TSpeedButton>(this, PanelButtons, "SBDelete", 30, 3, 24, 22, QStringLiteral("-"));
    // Deleting stays off until FillTree finds that the series has nodes.
    SBDelete->SetEnabled(false);
    TreeNodes = MakeCtl<::TTreeView>(this, PanelTree, "TreeNodes", 0, 28, 120, 234);
    TreeNodes->SetAlign(alClient);
    TreeNodes->SetReadOnly(true);
    TreeNodes->SetHotTrack(true);
    PageNodes = MakeCtl<::TPageControl>(this, TabNodes, "PageNodes", 120, 0, 312, 262);
    PageNodes->SetAlign(alClient);
    TabText = MakeSheet(this, PageNodes, "TabText", "Text");
    TabSheet3 = MakeSheet(this, PageNodes, "TabSheet3", "Size");
    TabMargins = MakeSheet(this, PageNodes, "TabMargins", "Margins");
    PageNodes->SetActivePage(TabText);

    LText = MakeLabelFor(this, TabText, "LText", 8, 6, "&Text:");
    Memo1 = MakeCtl<::TMemo>(this, TabText, "Memo1", 8, 22, 170, 60);
    LText->SetFocusControl(Memo1);
    Button1 = MakeCtl<::TButton>(this, TabText, "Button1", 186, 22, 80, 25, QStringLiteral("&Edit..."));
    LAlign = MakeLabelFor(this, TabText, "LAlign", 8, 94, "Text &alignment:");
    ComboAlign = MakeListCombo(this, TabText, "ComboAlign", 112, 90, 90, {"Left", "Right", "Center"});
    LAlign->SetFocusControl(ComboAlign);
    LCursor = MakeLabelFor(this, TabText, "LCursor", 8, 124, "&Cursor:");
    CBCursor = MakeCtl<::TComboBox>(this, TabText, "CBCursor", 112, 120, 120, 21);
    CBCursor->SetStyle(csDropDownList);
    CBCursor->SetSorted(true);
    LCursor->SetFocusControl(CBCursor);
    SpeedButton3 = MakeCtl<::TSpeedButton>(this, TabText, "SpeedButton3", 236, 120, 24, 21, QStringLiteral("..."));
    CBVisible = MakeCtl<::TCheckBox>(this, TabText, "CBVisible", 8, 152, 120, 17, QStringLiteral("&Visible"));
    CBDefaultFormat = MakeCtl<::TCheckBox>(this, TabText, "CBDefaultFormat", 8, 176, 180, 17, QStringLiteral("Use &default format"));

    CBAutoSize = MakeCtl<::TCheckBox>(this, TabSheet3, "CBAutoSize", 8, 10, 120, 17, QStringLiteral("&Automatic"));
    LWidth = MakeLabelFor(this, TabSheet3, "LWidth", 8, 42, "&Width:");
    UDWidth = MakeUpDownEdit(this, TabSheet3, "ECustWidth", "UDWidth", 64, 38, 0, 32000, ECustWidth, 56);
    LWidth->SetFocusControl(ECustWidth);
    LHeight = MakeLabelFor(this, TabSheet3, "LHeight", 8, 72, "&Height:");
    UDHeight = MakeUpDownEdit(this, TabSheet3, "ECustHeight", "UDHeight", 64, 68, 0, 32000, ECustHeight, 56);
    LHeight->SetFocusControl(ECustHeight);
    CBClip = MakeCtl<::TCheckBox>(this, TabSheet3, "CBClip", 8, 104, 120, 17, QStringLiteral("C&lip Text"));
    PageControl2->SetActivePage(TabOptions);

    // Handlers of the options
    CBLineStyle->OnChange = [this](::TObject*) {
        // The line style is set through TOrgSeries. With another kind of series the cast gives
        // null and the choice is ignored, which is why the tree map editor can hide this combo and
        // leave the handler in place.
        if (auto* org = dynamic_cast<TOrgSeries*>(Series); org && !IChanging)
            org->SetLineStyle(TOrgLineStyle(CBLineStyle->ItemIndex()));
    };
    ScrollBar1->OnChange = [this](::TObject*) {
        if (Series && !IChanging)
            Series->Spacing()->SetHorizontal(ScrollBar1->Position());
    };
    ScrollBar2->OnChange = [this](::TObject*) {
        if (Series && !IChanging)
            Series->Spacing()->SetVertical(ScrollBar2->Position());
    };

    // Handlers of the node: format properties give the node a format of its own
    const auto onFormat = [this](bool Manual, auto apply) {
        // Wraps a format edit in the steps they share: ignore it while controls are being loaded
        // or no node is selected, switch the node to its own format, mark the data as manual if
        // Manual is set, then apply. The inner lambda copies Manual and apply because it outlives
        // this constructor, and it looks up the current item on each event, so one handler serves
        // whichever node is selected.
        return [this, Manual, apply](::TObject*) {
            if (IChanging || !CurrentItem())
                return;
            UseOwnFormat();
            if (Manual)
                SetManualData();
            apply(CurrentItem()->Format());
        };
    };
    // Picking another node by keys shows it as a click does, so edits reach the node shown.
    TreeNodes->OnChange = [this](::TObject*, ::TTreeNode*) {
        // FillTree selects a node by code and shows its properties itself. Without this test that
        // selection would also run the click path, which shows the node pages and enables the
        // buttons.
        if (!FFillingTree)
            TreeNodesClick();
    };
    TreeNodes->OnClick = [this](::TObject*) { TreeNodesClick(); };
    SBAdd->OnClick = [this](::TObject*) { SBAddClick(); };
    SBDelete->OnClick = [this](::TObject*) { SBDeleteClick(); };
    Memo1->OnChange = [this](::TObject*) { Memo1Change(); };
    // The dialog works on the memo's lines, not on the node; Memo1Change is the place that copies
    // the memo's text to the item.
    Button1->OnClick = [this](::TObject*) { DuzEditStrings(this, Memo1->Lines(), false); };
    ComboAlign->OnChange =
        onFormat(true, [this](TOrgShape* f) { f->SetTextAlign(TAlignment(ComboAlign->ItemIndex())); });
    CBCursor->OnChange = onFormat(false, [this](TOrgShape* f) {
        // An index of -1 means that no cursor is picked, and there is no list entry to read for
        // it.
        if (CBCursor->ItemIndex() >= 0)
            f->TextCursor = DuzSetCursor(f->TextCursor, CBCursor->Items()->Strings(CBCursor->ItemIndex()));
    });
    SpeedButton3->OnClick = [this](::TObject*) { SpeedButton3Click(); };
    CBVisible->OnClick = onFormat(true, [this](TOrgShape* f) { f->SetVisible(CBVisible->Checked()); });
    CBAutoSize->OnClick = onFormat(false, [this](TOrgShape* f) { f->SetAutoSize(CBAutoSize->Checked()); });
    CBClip->OnClick = onFormat(false, [this](TOrgShape* f) { f->SetClipText(CBClip->Checked()); });
    CBDefaultFormat->OnClick = [this](::TObject*) {
        // ShowNodeProperties ticks or clears this box by code and then calls the click method
        // itself, so the event is muted to keep the work from running twice.
        if (!FMuteDefault)
            CBDefaultFormatClick();
    };
    ECustWidth->OnChange = [this](::TObject*) { SizeChange(true); };
    ECustHeight->OnChange = [this](::TObject*) { SizeChange(false); };
    PageControl2->OnChange = [this](::TObject*) { PageControl2Change(); };
    PageNodes->OnChange = [this](::TObject*) { PageNodesChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TOrgSeriesEditor::~TOrgSeriesEditor()
{
    // The handlers are cleared first, so that tearing down the tree or the form cannot call back
    // into an editor that is half destroyed. Leaving the panel's listener list keeps the panel
    // from sending events to a deleted object.
    OnShow = nullptr;
    TreeNodes->OnChange = nullptr;
    TreeNodes->OnClick = nullptr;
    StopListening();
}

void TOrgSeriesEditor::StopListening()
{
    // Can be called repeatedly: with no panel recorded it does nothing, and the pointer is cleared
    // after removal so the same panel is not left twice.
    if (FListening)
        FListening->RemoveListener(this);
    FListening = nullptr;
}

void TOrgSeriesEditor::FormShow()
{
    Series = TagObject<TCustomOrgSeries>(this);
    Setup(Series);
}

// Loads the series into the controls and binds the editor to its panel. A null series is stored
// and nothing else happens, so the handlers, which test Series, stay idle.
void TOrgSeriesEditor::Setup(TCustomOrgSeries* ASeries)
{
    Series = ASeries;
    if (!Series)
        return;
    // The old value is put back rather than false, so a nested load does not end the protection of
    // an outer one.
    const bool changing = std::exchange(IChanging, true);
    ScrollBar1->SetPosition(Series->Spacing()->Horizontal());
    ScrollBar2->SetPosition(Series->Spacing()->Vertical());
    if (auto* org = dynamic_cast<TOrgSeries*>(Series))
        CBLineStyle->SetItemIndex(int(org->LineStyle()));
    IChanging = changing;
    FillTree(0);
    TCustomDuzPanel* chart = Series->ParentPanel();
    // Showing the form again with the same panel adds no second listener. With another panel the
    // old one is left first, so at most one panel is listened to.
    if (chart && chart != FListening) {
        StopListening();
        chart->AddListener(this);
        FListening = chart;
    }
}

void TOrgSeriesEditor::DuzEvent(TDuzEvent* Event)
{
    // Other events, and series events other than a data change, are ignored. The rebuild selects
    // item 0, so the earlier selection is not kept.
    auto* e = dynamic_cast<TDuzSeriesEvent*>(Event);
    if (!e || e->Event != seDataChanged || !Series)
        return;
    FillTree(0);
}

// Adds the items directly below Superior, each followed by its own subtree, scanning the whole
// list at each level. With superiors -1, 0, 0, 1 the call for -1 adds item 0; below it come 1,
// with 3 under it, and then 2.
void TOrgSeriesEditor::AddChildren(::TTreeNode* Parent, int Superior, int Count)
{
    for (int i = 0; i < Count; ++i) {
        // An item that names itself as superior is skipped, which would otherwise recurse without
        // end. Items in a longer loop are not reached from -1 and so do not appear in the tree.
        if (Series->SuperiorOf(i) != Superior || i == Superior)
            continue;
        // The tree shows just the first line of a text with several lines, the part before the
        // first separator.
        const QString text = Series->Item(i)->Text().section(DuzLineSeparator, 0, 0);
        ::TTreeNode* node = TreeNodes->AddChild(Parent, text);
        // The item's index itself is stored in the pointer, not an address. Item 0 is therefore
        // stored as null, so null data must not be read as "no item".
        node->SetData(reinterpret_cast<void*>(std::intptr_t(i)));
        AddChildren(node, i, Count);
    }
}

// Rebuilds the tree and selects the node whose item index is Selected; -1, or an index not in the
// tree, selects none. Tree positions and item indexes can differ, because children come directly
// after their parent, so the node is searched for by its data.
void TOrgSeriesEditor::FillTree(int Selected)
{
    if (!Series)
        return;
    const bool changing = std::exchange(IChanging, true);
    TreeNodes->Clear();
    // The smaller of the two counts is the limit, so the walk stays inside the item list even when
    // the series counts more points than it has items.
    AddChildren(nullptr, -1, std::min(Series->Count(), Series->Items()->Count()));
    IChanging = changing;
    const bool any = TreeNodes->NodeCount() > 0;
    TreeNodes->SetEnabled(any);
    PageNodes->SetEnabled(any);
    // An empty series hides the node pages. They come back in TreeNodesClick, not here, even when
    // nodes exist again.
    if (Series->Count() == 0) {
        PageNodes->SetVisible(false);
    } else if (Selected != -1 && any) {
        TreeNodes->Root(0)->Expand(false);
        for (int i = 0; i < TreeNodes->NodeCount(); ++i)
            if (::TTreeNode* node = TreeNodes->Node(i); std::intptr_t(node->Data()) == Selected) {
                // Only the node's properties: the node pages and the buttons wait for a
                // click in the tree.
                const bool filling = std::exchange(FFillingTree, true);
                TreeNodes->SetSelected(node);
                FFillingTree = filling;
                const bool showing = std::exchange(IChanging, true);
                ShowNodeProperties();
                IChanging = showing;
                break;
            }
    }
    SBDelete->SetEnabled(Series->Count() > 0);
}

int TOrgSeriesEditor::CurrentNode() const
{
    ::TTreeNode* node = TreeNodes->Selected();
    // With no selection the answer is -1, which is also the superior of a root node; SBAddClick
    // relies on the two meaning the same.
    return node ? int(std::intptr_t(node->Data())) : -1;
}

TOrgItem* TOrgSeriesEditor::CurrentItem() const
{
    const int node = CurrentNode();
    // The index is checked against the list as it is now, since items may have gone after the tree
    // was filled. Callers must expect null.
    return Series && node >= 0 && node < Series->Items()->Count() ? Series->Item(node) : nullptr;
}

void TOrgSeriesEditor::SetManualData()
{
    // The flag is only raised in this editor, not lowered, so one manual edit marks the series for
    // good as far as this form is concerned.
    if (Series)
        Series->ManualData = true;
}

void TOrgSeriesEditor::TreeNodesClick()
{
    if (!TreeNodes->Selected())
        return;
    if (CurrentItem()) {
        const bool changing = std::exchange(IChanging, true);
        ShowNodeProperties();
        IChanging = changing;
    }
    SBAdd->SetEnabled(true);
    SBDelete->SetEnabled(Series && Series->Count() > 0);
    PageNodes->SetVisible(true);
}

// Loads the selected item into the node pages. Callers raise IChanging first; otherwise filling
// the memo, the sizes and the boxes would count as edits by the user and be written to the item.
void TOrgSeriesEditor::ShowNodeProperties()
{
    TOrgItem* item = CurrentItem();
    if (!item)
        return;
    FMuteDefault = true;
    CBDefaultFormat->SetChecked(!item->HasFormat());
    FMuteDefault = false;
    CBDefaultFormatClick();
    Memo1->SetText(item->Text());
    UDWidth->SetPosition(item->Width());
    UDHeight->SetPosition(item->Height());
    // ActiveFormat is read instead of Format because a node without its own format must still have
    // values to show.
    TOrgShape* format = item->ActiveFormat();
    CBVisible->SetChecked(format->Visible());
    CBAutoSize->SetChecked(format->AutoSize());
    CBClip->SetChecked(format->ClipText());
    ComboAlign->SetItemIndex(int(format->TextAlignment()));
    DuzFillCursors(CBCursor, format->TextCursor);
}

// Applies the box's state to the node: ticked removes its own format, cleared opens the editors of
// that format. It runs for a user's click and also from ShowNodeProperties, and IChanging tells
// the two apart, so merely looking at a node does not mark the data as manual.
void TOrgSeriesEditor::CBDefaultFormatClick()
{
    TOrgItem* item = CurrentItem();
    if (!item)
        return;
    if (!IChanging)
        SetManualData();
    const bool useDefault = CBDefaultFormat->Checked();
    if (useDefault) {
        item->RemoveFormat();
    } else if (!NodeEditor) {
        // The shape and margin editors are made once, for the first node seen with its own format,
        // and together, so a NodeEditor that exists implies a MarginsForm. For later nodes they
        // are only pointed at the new format below.
        NodeEditor = InsertDuzObjectForm(PageNodes, item->Format());
        PageNodes->SetActivePage(TabText);
        MarginsForm = new TMarginsEditor(this);
        MarginsForm->SetAlign(alClient);
        AddFormTo(MarginsForm, TabMargins);
    }
    // The margins and the shape pages belong to a node's own format.
    for (int i = 2; i < PageNodes->PageCount(); ++i)
        PageNodes->Pages(i)->SetTabVisible(!useDefault);
    if (!useDefault) {
        NodeEditor->RefreshControls(item->Format());
        MarginsForm->RefreshControls(item->Format()->Margins());
    }
}

// Clears the box when it is ticked, leaving the box's click handler to make the switch. If the
// node already has its own format nothing happens, so edits can call this freely.
void TOrgSeriesEditor::UseOwnFormat()
{
    if (CBDefaultFormat->Checked())
        CBDefaultFormat->SetChecked(false);
}

void TOrgSeriesEditor::Memo1Change()
{
    TOrgItem* item = IChanging ? nullptr : CurrentItem();
    if (!item)
        return;
    // Lines of a node's text are kept apart by the separator alone.
    QString text = Memo1->Text();
    text.remove(QChar(10));
    item->SetText(text);
    SetManualData();
}

void TOrgSeriesEditor::SizeChange(bool Width)
{
    // Setting the up-down by code while a node is loaded must not reach the item. A size equal to
    // the item's own is dropped too, so an event without a real change does not turn automatic
    // sizing off.
    TOrgItem* item = IChanging ? nullptr : CurrentItem();
    const int size = (Width ? UDWidth : UDHeight)->Position();
    if (!item || size == (Width ? item->Width() : item->Height()))
        return;
    Width ? item->SetWidth(size) : item->SetHeight(size);
    // A size typed by hand ends automatic sizing; the box's own handler carries that to the node's
    // format.
    CBAutoSize->SetChecked(false);
}

void TOrgSeriesEditor::SpeedButton3Click()
{
    TOrgItem* item = CurrentItem();
    if (!item)
        return;
    UseOwnFormat();
    TOrgShape* format = item->Format();
    format->TextCursor = TMouseCursorEdit::Choose(this, format->TextCursor);
    // The cursor is already stored in the format, so the combo is updated under IChanging to keep
    // its handler from applying it again.
    const bool changing = std::exchange(IChanging, true);
    TMouseCursorEdit::SetComboCursor(CBCursor, format->TextCursor);
    IChanging = changing;
}

void TOrgSeriesEditor::SBAddClick()
{
    if (!Series)
        return;
    // The new node goes under the selected one, or becomes a root when none is selected. Its text
    // is made from the count before adding: in a series of 3 nodes the new one is "#3".
    const int superior = TreeNodes->Selected() ? CurrentNode() : -1;
    const int index = Series->Add(QStringLiteral("#") + QString::number(Series->Count()), superior);
    // Runs after Add, so the new node ends up selected even if the data change has already rebuilt
    // the tree with item 0 selected.
    FillTree(index);
    SetManualData();
}

void TOrgSeriesEditor::SBDeleteClick()
{
    const int node = CurrentNode();
    if (!Series || node < 0 || node >= Series->Count())
        return;
    Series->Delete(node);
    SetManualData();
    // Selects the item before the deleted one: after deleting 3 that is item 2. After deleting
    // item 0 the argument is -1 and nothing is selected.
    FillTree(node - 1);
}

void TOrgSeriesEditor::PageControl2Change()
{
    if (!Series)
        return;
    // Catches nodes added or removed without this form hearing of it. Equal counts are taken as up
    // to date, so a changed text alone does not refill the tree.
    if (Series->Count() != TreeNodes->NodeCount())
        FillTree(0);
    ::TTabSheet* page = PageControl2->ActivePage();
    // The format and line pages are built on first opening, which keeps showing the form cheap.
    // The shape is assigned before the form is placed in the tab.
    if (page == TabFormat && !IFormatEditor) {
        IFormatEditor = new TFormDuzShape(this);
        IFormatEditor->TheShape = Series->Format();
        IFormatEditor->SetAlign(alClient);
        AddFormTo(IFormatEditor, TabFormat, Series->Format());
    } else if (page == TabLines) {
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(Series->Pen(), TabLines); });
    }
}

void TOrgSeriesEditor::PageNodesChange()
{
    // The shape editor's pages sit inside PageNodes, so it learns of a page change only if it is
    // passed on. Before a node has needed its own format there is no editor to tell.
    if (NodeEditor)
        NodeEditor->PC1Change(PageNodes);
}

// --- tree map -------------------------------------------------------------------------------

TTreeMapSeriesEditor::TTreeMapSeriesEditor(::TComponent* AOwner) : TOrgSeriesEditor(AOwner)
{
    SetName(QStringLiteral("TreeMapSeriesEditor"));
    // The tree map's own options come first; the organisation options become "Spacing".
    TabTreeMap = MakeSheet(this, PageControl2, "Options", "Options");
    // Taking each sheet off and putting it back appends it after the new one. The order becomes
    // Options, Spacing, Nodes, Format, Lines, and Palette is made afterwards so that it comes
    // last.
    for (::TTabSheet* tab : {TabOptions, TabNodes, TabFormat, TabLines}) {
        tab->SetPageControl(nullptr);
        tab->SetPageControl(PageControl2);
    }
    TabOptions->SetCaption(QStringLiteral("Spacing"));
    LLineStyle->SetVisible(false);
    CBLineStyle->SetVisible(false);
    GroupSpacing->SetTop(8);
    TabPalette = MakeSheet(this, PageControl2, "TabPalette", "Palette");
    PageControl2->SetActivePage(TabTreeMap);

    LTilingStyle = MakeLabelFor(this, TabTreeMap, "LTilingStyle", 8, 12, "&Tiling style:");
    CBTilingStyle = MakeListCombo(this, TabTreeMap, "CBTilingStyle", 112, 8, 110, {"Slice & Dice", "Strip"});
    LTilingStyle->SetFocusControl(CBTilingStyle);
    LTextAlign = MakeLabelFor(this, TabTreeMap, "LTextAlign", 8, 42, "Text &alignment:");
    ComboFlat2 = MakeListCombo(this, TabTreeMap, "ComboFlat2", 112, 38, 110, {"Left", "Right", "Center"});
    LTextAlign->SetFocusControl(ComboFlat2);
    LColorStyle = MakeLabelFor(this, TabTreeMap, "LColorStyle", 8, 72, "Color &Style:");
    CBColorStyle = MakeListCombo(this, TabTreeMap, "CBColorStyle", 112, 68, 110, {"By Level", "By Value"});
    LColorStyle->SetFocusControl(CBColorStyle);
    CBoxColorEach =
        MakeCtl<::TCheckBox>(this, TabTreeMap, "CBoxColorEach", 8, 102, 160, 17, QStringLiteral("&Color each point"));

    LValue = MakeLabelFor(this, TabText, "LValue", 8, 206, "Value:");
    EValue = MakeCtl<::TEdit>(this, TabText, "EValue", 112, 202, 90, 21);
    LValue->SetFocusControl(EValue);

    // Tests Filling and the series' class once for these handlers, so the setters receive a tree
    // map that is not null and do not run while FormShow loads the controls.
    const auto bound = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && TreeMap())
                apply(TreeMap());
        };
    };
    CBTilingStyle->OnChange =
        bound([this](TTreeMapSeries* s) { s->SetMapStyle(TTreeMapTiling(CBTilingStyle->ItemIndex())); });
    CBColorStyle->OnChange =
        bound([this](TTreeMapSeries* s) { s->SetColorStyle(TTreeMapColorStyle(CBColorStyle->ItemIndex())); });
    CBoxColorEach->OnClick = bound([this](TTreeMapSeries* s) { s->SetColorEachPoint(CBoxColorEach->Checked()); });
    ComboFlat2->OnChange =
        bound([this](TTreeMapSeries* s) { s->Format()->SetTextAlign(TAlignment(ComboFlat2->ItemIndex())); });
    EValue->OnChange = [this](::TObject*) { EValueChange(); };
}

TTreeMapSeriesEditor::~TTreeMapSeriesEditor()
{
    // The palette editor was made without an owner, so this pointer alone frees it. It goes here,
    // while the tab that holds it still exists.
    I3DEditor.reset();
}

TTreeMapSeries* TTreeMapSeriesEditor::TreeMap() const
{
    return dynamic_cast<TTreeMapSeries*>(Series);
}

void TTreeMapSeriesEditor::FormShow()
{
    // The base must run first: it sets Series, which TreeMap casts. With no series, or one of
    // another class, the tree map's controls are left alone.
    TOrgSeriesEditor::FormShow();
    TTreeMapSeries* s = TreeMap();
    if (!s)
        return;
    const bool filling = std::exchange(Filling, true);
    CBTilingStyle->SetItemIndex(int(s->MapStyle()));
    CBoxColorEach->SetChecked(s->ColorEachPoint());
    CBColorStyle->SetItemIndex(int(s->ColorStyle()));
    ComboFlat2->SetItemIndex(int(s->Format()->TextAlignment()));
    Filling = filling;
    // Made on the first showing and kept, so showing the form again does not add a second palette
    // editor to the tab.
    if (!I3DEditor) {
        I3DEditor = std::make_unique<TGrid3DSeriesEditor>(nullptr);
        I3DEditor->SetAlign(alClient);
        DuzTranslateControl(I3DEditor.get());
        AddFormTo(I3DEditor.get(), TabPalette, s->Palette()->Series.get());
    }
}

void TTreeMapSeriesEditor::ShowNodeProperties()
{
    // The base loads the common properties, then the value is added in the series' own number
    // format. This relies on the caller's IChanging, which EValueChange tests in place of Filling.
    TOrgSeriesEditor::ShowNodeProperties();
    const int node = CurrentNode();
    if (TTreeMapSeries* s = TreeMap(); s && node >= 0 && node < s->Count())
        EValue->SetText(FormatFloat(s->ValueFormat(), s->GetyValue(node)));
}

void TTreeMapSeriesEditor::EValueChange()
{
    TTreeMapSeries* s = IChanging ? nullptr : TreeMap();
    const int node = CurrentNode();
    if (!s || node < 0 || node >= s->Count())
        return;
    // The present value is passed as the fallback, so text that is no number yet, such as a lone
    // minus sign while typing, leaves the value as it was.
    s->SetYValue(node, TextToRealOr(EValue->Text(), s->GetyValue(node)));
    s->Repaint();
}

}  // namespace duz
