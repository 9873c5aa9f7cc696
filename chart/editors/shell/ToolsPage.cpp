/*
 * Lets the user manage a chart's tools in a list with the selected tool's editor beside it, and
 * pick the class of a new tool in a modal gallery. List lines carry a tool or class pointer as
 * their object value, and the selection is read back from there. On the page, adding, cloning and
 * selecting from code set the list index and then call LBToolsClick, which swaps the embedded
 * editor. In the gallery, LBToolClick does the same for the demo that a hook builds. FormShow
 * fills either form, so the public settings must be made before it is shown.
 */
#include "chart/editors/shell/ToolsPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/shell/ButtonPicture.h"
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/shell/PagingPage.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/AxisTool.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ElementPictures.h"
#include "chart/engine/SeriesCreate.h"
#include "platform/ui/Color.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace duz {

// Empty until assigned. A gallery built while this one is empty shows only the list and the
// description, with no demo area.
TDuzGalleryHook ToolsGalleryHook;
TDuzGalleryHook AnimationsGalleryHook;

namespace {
// The object value holds the address of a TDuzCustomTool, and the cast back adjusts nothing.
// Whatever fills the list must therefore store exactly that pointer type, not a base class
// pointer. A row outside the list, such as -1 for no selection, gives null.
TDuzCustomTool* toolAt(const ::TListBox* List, int Row)
{
    if (Row < 0 || Row >= List->Items()->Count())
        return nullptr;
    return reinterpret_cast<TDuzCustomTool*>(List->Items()->ObjectValue(Row));
}

// Asks the tool itself, while Designing() asks the chart that holds the list.
bool designed(const TDuzCustomTool* Tool)
{
    return Tool->ComponentState() & csDesigning;
}

// Counterpart of toolAt for the gallery, whose lines store a class pointer. The same range check
// turns "nothing selected" into null.
const TClassInfo* classAt(const ::TListBox* List, int Row)
{
    if (Row < 0 || Row >= List->Items()->Count())
        return nullptr;
    return reinterpret_cast<const TClassInfo*>(List->Items()->ObjectValue(Row));
}

// A temporary instance of a tool class (descriptions and pictures are the instances').
std::unique_ptr<TDuzCustomTool> probeTool(const TClassInfo* Class)
{
    // A class without a factory cannot be instantiated, so callers must be ready for null.
    if (!Class || !Class->Factory)
        return nullptr;
    duz::TObject* made = Class->Factory(nullptr);
    auto* tool = dynamic_cast<TDuzCustomTool*>(made);
    // The factory returns a plain object. One that is not a tool is freed here, as the returned
    // pointer would not own it.
    if (!tool)
        delete made;
    return std::unique_ptr<TDuzCustomTool>(tool);
}
}  // namespace

void EditTool(::TComponent* Owner, TDuzCustomTool* Tool)
{
    // Does nothing for a null tool or when no editor form can be made. Otherwise it blocks until
    // the dialog closes and then frees the form.
    if (!Tool)
        return;
    ::TForm* form = DuzCreateEditorForm(Tool->GetEditorClass(), Owner, Tool);
    if (!form)
        return;
    // An alignment left from the embedded layout would work against the centring below.
    form->SetAlign(alNone);
    // Tool editors are laid out as borderless pages; on their own they need a frame (and
    // its close button), else the modal window could not be closed.
    if (form->BorderStyle() == ::bsNone)
        form->SetBorderStyle(::bsSizeable);
    // Editors can find their subject through the tag, as TFormDuzTools::FormShow does, so it has
    // to be set before the form shows.
    form->SetTag(ObjectToTag(Tool));
    PositionToCenter(form);
    DuzTranslateControl(form);
    form->ShowModal();
    delete form;
}

void DuzDrawTool(::TListBox* ListBox, ::TControlCanvas* Canvas, int Index, const ::TRect& Rect,
                 const duz::TObject* Element, unsigned State)
{
    // Colours are set before FillRect, which paints the background with the brush. The text keeps
    // its indent of 22 even without a picture, so lines stay aligned: a line at left 0, top 36
    // puts the picture at (2, 37) and the text at (22, 38).
    const bool selected = TChartListBox::RowSelected(ListBox, Index, State);
    Canvas->Brush.Color = TChartListBox::GetBackColor(ListBox, selected, State);
    Canvas->Font.Color = TChartListBox::GetFontColor(ListBox, selected);
    Canvas->FillRect(Rect);
    if (Element)
        Canvas->Draw(Rect.Left + 2, Rect.Top + 1, std::make_shared<const QImage>(DuzClassPicture(Element->ClassInfo())));
    Canvas->TextOut(Rect.Left + 22, Rect.Top + 2, ListBox->Items()->Strings(Index));
}

// --- the page --------------------------------------------------------------------------

TFormDuzTools::TFormDuzTools(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FormDuzTools"));
    SetBorderStyle(::bsNone);
    SetBounds(0, 0, 440, 300);

    PBottom = MakeCtl<::TPanel>(this, this, "PBottom", 0, 0, 0, 20);
    PBottom->SetAlign(alBottom);
    PBottom->SetCursor(crHandPoint);
    // Shown only at design time. FormShow decides that, because the edited list is not known yet.
    PBottom->Hide();
    PBottom->OnClick = [this](::TObject*) { PBottomClick(); };

    PanelLeft = MakeFlatPanel(this, this, "PanelLeft", alLeft, 0, 0, 170, 100);
    PanelButtons = MakeFlatPanel(this, PanelLeft, "PanelButtons", alTop, 0, 0, 170, 90);
    BAdd = MakeCtl<::TButton>(this, PanelButtons, "BAdd", 4, 4, 78, 25, QStringLiteral("&Add..."));
    BAdd->SetHint(QStringLiteral("Add"));
    BDelete = MakeCtl<::TButton>(this, PanelButtons, "BDelete", 86, 4, 78, 25, QStringLiteral("&Delete"));
    BDelete->SetHint(QStringLiteral("Remove"));
    // A picture button: the hint names it.
    BClone = MakeCtl<::TSpeedButton>(this, PanelButtons, "BClone", 4, 33, 24, 24);
    BClone->SetGlyphImage(DuzButtonPicture(QStringLiteral("DuzCopy")));
    BClone->SetHint(QStringLiteral("Clone"));
    BMoveUp = MakeCtl<::TSpeedButton>(this, PanelButtons, "BMoveUp", 86, 33, 24, 24);
    BMoveDown = MakeCtl<::TSpeedButton>(this, PanelButtons, "BMoveDown", 112, 33, 24, 24);
    BMoveUp->SetGlyphImage(DuzArrowGlyph(true));
    BMoveDown->SetGlyphImage(DuzArrowGlyph(false));
    CBActive = MakeCtl<::TCheckBox>(this, PanelButtons, "CBActive", 6, 64, 100, 19, QStringLiteral("A&ctive"));
    CBShowInEditor =
        MakeCtl<::TCheckBox>(this, PanelButtons, "CBShowInEditor", 6, 64, 160, 19, QStringLiteral("Show in this editor"));
    CBShowInEditor->Hide();
    LBTools = MakeCtl<::TListBox>(this, PanelLeft, "LBTools", 0, 90, 170, 100);
    LBTools->SetAlign(alClient);
    LBTools->SetStyle(lbOwnerDrawFixed);
    LBTools->SetItemHeight(18);
    // The tool is looked up again at each drawing, so the line follows the pointer stored in the
    // list at that moment.
    LBTools->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, ::TOwnerDrawState State) {
        DuzDrawTool(LBTools, Canvas, Index, Rect, toolAt(LBTools, Index), State);
    };
    LBTools->OnClick = [this](::TObject*) { LBToolsClick(); };

    PanelToolEditor = MakeFlatPanel(this, this, "PanelToolEditor", alClient, 170, 0, 270, 100);

    BAdd->OnClick = [this](::TObject*) { BAddClick(); };
    BDelete->OnClick = [this](::TObject*) { BDeleteClick(); };
    BClone->OnClick = [this](::TObject*) { BCloneClick(); };
    BMoveUp->OnClick = [this](::TObject*) { BMoveUpClick(); };
    BMoveDown->OnClick = [this](::TObject*) { BMoveDownClick(); };
    // FFilling is set while LBToolsClick loads the boxes, so that a click event raised by
    // SetChecked is not written back to the tool.
    CBActive->OnClick = [this](::TObject*) {
        if (TDuzCustomTool* tool = SelectedTool(); tool && !FFilling)
            tool->SetActive(CBActive->Checked());
    };
    CBShowInEditor->OnClick = [this](::TObject*) {
        if (TDuzCustomTool* tool = SelectedTool(); tool && !FFilling)
            tool->ShowInEditor = CBShowInEditor->Checked();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzTools::~TFormDuzTools()
{
    // These handlers capture this page. They are cleared first so that no event during teardown
    // runs them on a half-destroyed object.
    OnShow = nullptr;
    LBTools->OnDrawItem = nullptr;
    // Freed here, while the panel it sits on still exists. Deleting null is harmless when no
    // editor is open.
    delete FEditor;
}

bool TFormDuzTools::Designing() const
{
    return Tools && Tools->Owner && (Tools->Owner->ComponentState() & csDesigning);
}

TDuzCustomTool* TFormDuzTools::SelectedTool() const
{
    return toolAt(LBTools, LBTools->ItemIndex());
}

// Starts with the chart's design owner. If one tool of the list already belongs to the chart, the
// chart becomes the owner instead, so new tools are kept the way the existing ones are. Returns
// null for a missing list or class, or when the factory makes something other than a tool.
TDuzCustomTool* TFormDuzTools::AddNewTool(TChartTools* ATools, const TClassInfo* ToolClass, const QString& DefaultName)
{
    if (!ATools || !ToolClass || !ToolClass->Factory)
        return nullptr;
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ATools->Owner);
    duz::TComponent* owner = chart ? chart->GetDesignOwner() : nullptr;
    for (TDuzCustomTool* tool : ATools->Items())
        if (tool->Owner() == ATools->Owner)
            owner = ATools->Owner;
    // A chart that nobody owns keeps its tools itself.
    if (!owner)
        owner = ATools->Owner;
    duz::TObject* made = ToolClass->Factory(owner);
    auto* tool = dynamic_cast<TDuzCustomTool*>(made);
    if (!tool) {
        delete made;
        return nullptr;
    }
    tool->SetParentChart(ATools->Owner);
    // The name is made unique among the components of the chosen owner, which is why the owner
    // must be settled first.
    tool->SetName(DuzGetUniqueName(owner, DefaultName));
    return tool;
}

void TFormDuzTools::FormShow()
{
    // A list set by the caller wins. Otherwise the tag may hold a chart or one of its tools, and a
    // tool leads to the list through its parent chart. With neither, Tools stays null and the page
    // shows an empty list.
    if (!Tools) {
        auto* object = reinterpret_cast<duz::TObject*>(Tag());
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(object))
            Tools = &chart->Tools();
        else if (auto* tool = dynamic_cast<TDuzCustomTool*>(object); tool && tool->ParentChart())
            Tools = &tool->ParentChart()->Tools();
    }
    if (Designing()) {
        CBShowInEditor->Show();
        CBShowInEditor->SetEnabled(false);
    }
    // Must come before the first LBToolsClick, since ShowBottom writes the caption only while this
    // panel is visible.
    PBottom->SetVisible(Designing());
    FillTools();
    if (LBTools->Items()->Count() > 0) {
        // The editor opened on a tool shows that one.
        auto* tool = dynamic_cast<TDuzCustomTool*>(reinterpret_cast<duz::TObject*>(Tag()));
        // Gives -1 when the tag holds no tool or the tool has no line, and max(0, -1) then selects
        // the first line.
        const int row = tool ? LBTools->Items()->IndexOfObject(reinterpret_cast<::TObject*>(tool)) : -1;
        LBTools->SetItemIndex(std::max(0, row));
        LBToolsClick();
    } else {
        // LBToolsClick would refresh the buttons, but it is not called for an empty list.
        RefreshButtons();
    }
    DuzTranslateControl(this);
}

// Rebuilds the lines in the order of the list. Tools with ShowInEditor off are left out unless
// they are being designed, so a row number is not always the tool's index in Tools. No line is
// selected here: callers set the index and call LBToolsClick afterwards.
void TFormDuzTools::FillTools()
{
    FFilling = true;
    PBottom->SetCaption(QString());
    LBTools->Items()->Clear();
    if (Tools)
        for (TDuzCustomTool* tool : Tools->Items())
            if (designed(tool) || tool->ShowInEditor)
                LBTools->Items()->SetObjectValue(LBTools->Items()->Add(tool->Description()),
                                                 reinterpret_cast<std::intptr_t>(tool));
    const bool any = LBTools->Items()->Count() > 0;
    CBActive->SetEnabled(any);
    if (CBShowInEditor->Visible())
        CBShowInEditor->SetEnabled(any);
    BDelete->SetEnabled(any);
    BClone->SetEnabled(any);
    FFilling = false;
}

void TFormDuzTools::Reload()
{
    // Only the counts are compared: 3 lines against 4 tools rebuilds the list and selects the
    // first line. With equal counts the selection stays, and LBToolsClick keeps an editor already
    // open on that tool.
    if (Tools && LBTools->Items()->Count() != Tools->Count()) {
        FillTools();
        if (LBTools->Items()->Count() > 0)
            LBTools->SetItemIndex(0);
    }
    if (SelectedTool())
        LBToolsClick();
}

// Selects the line and runs the click handling as if the user had chosen it. A tool without a line
// leaves the selection as it is.
void TFormDuzTools::SelectTool(const TDuzCustomTool* Tool)
{
    for (int row = 0; row < LBTools->Items()->Count(); ++row)
        if (toolAt(LBTools, row) == Tool) {
            LBTools->SetItemIndex(row);
            LBToolsClick();
            return;
        }
}

void TFormDuzTools::LBToolsClick()
{
    TDuzCustomTool* tool = SelectedTool();
    // Clicking the tool whose editor is already open must not rebuild it. This test also ends the
    // call that SelectTool makes below after a refused change.
    if (!tool || (FEditor && FEditorTool == tool))
        return;
    // The open editor may refuse to be left. The selection then goes back to its tool, and the
    // editor stays.
    if (FEditor && FEditor->OnCloseQuery) {
        bool canClose = true;
        FEditor->OnCloseQuery(FEditor, canClose);
        if (!canClose) {
            SelectTool(FEditorTool);
            return;
        }
    }
    FFilling = true;
    CBActive->SetChecked(tool->Active());
    FFilling = false;
    // The old editor goes before the new one is made, and both pointers are cleared because the
    // new tool may have no editor form. FEditorTool is set only together with FEditor.
    delete FEditor;
    FEditor = nullptr;
    FEditorTool = nullptr;
    if (::TForm* editor = DuzCreateEditorForm(tool->GetEditorClass(), this, tool)) {
        DuzTranslateControl(editor);
        editor->SetAlign(alClient);
        // The tool is passed along with the form, so the embedded editor works on the same object
        // as the selected line.
        AddFormTo(editor, PanelToolEditor, tool);
        FEditor = editor;
        FEditorTool = tool;
    }
    CBShowInEditor->SetVisible(designed(tool));
    if (CBShowInEditor->Visible()) {
        FFilling = true;
        CBShowInEditor->SetChecked(tool->ShowInEditor);
        FFilling = false;
    }
    RefreshButtons();
    ShowBottom();
}

// Uses only the row and the line count. With 3 lines, row 0 can only move down, row 2 only up, and
// row -1 disables all four buttons.
void TFormDuzTools::RefreshButtons()
{
    const int row = LBTools->ItemIndex();
    const bool selected = row >= 0;
    BMoveUp->SetEnabled(row > 0);
    BMoveDown->SetEnabled(selected && row < LBTools->Items()->Count() - 1);
    BDelete->SetEnabled(selected);
    BClone->SetEnabled(selected);
}

void TFormDuzTools::ShowBottom()
{
    TDuzCustomTool* tool = SelectedTool();
    if (!PBottom->Visible() || !tool)
        return;
    // A tool named ChartTool1 of a class X reads "ChartTool1 (X)".
    PBottom->SetCaption(tool->Name() + QStringLiteral(" (") + QString::fromLatin1(tool->ClassInfo().Name) +
                        QLatin1Char(')'));
}

TDuzCustomTool* TFormDuzTools::GetNewTool()
{
    auto* gallery = new TDuzToolsGallery(Owner());
    PositionToCenter(gallery);
    TDuzCustomTool* tool = nullptr;
    // The chosen class is read from the gallery's list, so the tool has to be made before the
    // gallery is deleted. Cancelling leaves null, and so does closing with no class selected, as
    // AddNewTool rejects a null class.
    if (gallery->ShowModal() == mrOk)
        tool = AddNewTool(Tools, gallery->GetSelectedTool(), QStringLiteral("ChartTool"));
    delete gallery;
    return tool;
}

void TFormDuzTools::BAddClick()
{
    TDuzCustomTool* tool = GetNewTool();
    if (!tool)
        return;
    // Listeners hear of the tool before the list is refilled.
    if (OnAdded)
        OnAdded(tool);
    FillTools();
    // A tool appended to the chart's list has the last line.
    LBTools->SetItemIndex(LBTools->Items()->Count() - 1);
    if (LBTools->CanFocus())
        LBTools->SetFocus();
    LBToolsClick();
}

void TFormDuzTools::BDeleteClick()
{
    TDuzCustomTool* tool = SelectedTool();
    if (!tool || !DuzYesNoDelete(tool->Description(), this))
        return;
    const int row = LBTools->ItemIndex();
    // Called while the tool still exists, so a listener can read it.
    if (OnDeleted)
        OnDeleted(tool);
    // The editor works on this tool, so it must go first. Clearing the pointers also keeps
    // LBToolsClick from asking a deleted editor whether it may close.
    delete FEditor;
    FEditor = nullptr;
    FEditorTool = nullptr;
    delete tool;
    FillTools();
    const int count = LBTools->Items()->Count();
    // Deleting row 3 of 5 leaves 4 lines and selects min(2, 3) = 2. For rows 0 and 1 the last
    // remaining line is selected. An empty list is left without a selection.
    if (count > 0)
        LBTools->SetItemIndex(row >= 2 ? std::min(row - 1, count - 1) : count - 1);
    RefreshButtons();
    if (SelectedTool())
        LBToolsClick();
}

TDuzCustomTool* TFormDuzTools::CloneTool(TDuzCustomTool* Tool)
{
    // The copy gets the original's owner, and is put on the original's panel if the copying did
    // not already do so.
    TDuzCustomTool* clone = CloneChartTool(Tool, Tool->Owner());
    if (clone && clone->ParentPanel() != Tool->ParentPanel())
        clone->SetParentChart(Tool->ParentPanel());
    return clone;
}

void TFormDuzTools::BCloneClick()
{
    TDuzCustomTool* tool = SelectedTool();
    TDuzCustomTool* clone = tool ? CloneTool(tool) : nullptr;
    if (!clone)
        return;
    // Only one line is added instead of refilling, so the other lines stay untouched. Add returns
    // the row that receives the pointer.
    const int row = LBTools->Items()->Add(clone->Description());
    LBTools->Items()->SetObjectValue(row, reinterpret_cast<std::intptr_t>(clone));
    LBTools->SetItemIndex(row);
    LBToolsClick();
}

// Swaps two lines together with their tools and keeps the tool from row A selected at its new row
// B. Both tools are read before the lines change places.
void TFormDuzTools::ExchangeTools(int A, int B)
{
    TDuzCustomTool* first = toolAt(LBTools, A);
    TDuzCustomTool* second = toolAt(LBTools, B);
    if (!first || !second || !Tools)
        return;
    LBTools->Items()->Exchange(A, B);
    // Positions are looked up by tool because hidden tools have no line. If the second of three
    // tools is hidden, swapping rows 0 and 1 swaps list positions 0 and 2.
    Tools->Exchange(Tools->IndexOf(first), Tools->IndexOf(second));
    // A designer stores the owner's components in their order: it follows the list.
    if (first->Owner() && first->Owner() == second->Owner()) {
        // Saved first, because the next call changes it. With indexes 4 and 6, the first tool goes
        // to 6 and the second then takes 4.
        const int index = first->ComponentIndex();
        first->SetComponentIndex(second->ComponentIndex());
        second->SetComponentIndex(index);
    }
    LBTools->SetItemIndex(B);
    // The chart is redrawn to show the new order.
    if (Tools->Owner)
        Tools->Owner->Invalidate();
    RefreshButtons();
}

void TFormDuzTools::BMoveUpClick()
{
    const int row = LBTools->ItemIndex();
    if (row > 0)
        ExchangeTools(row, row - 1);
}

void TFormDuzTools::BMoveDownClick()
{
    const int row = LBTools->ItemIndex();
    // The last row has no lower neighbour, and -1 means nothing is selected.
    if (row >= 0 && row < LBTools->Items()->Count() - 1)
        ExchangeTools(row, row + 1);
}

void TFormDuzTools::PBottomClick()
{
    TDuzCustomTool* tool = SelectedTool();
    if (!tool)
        return;
    const Dialogs::InputAnswer answer = Dialogs::InputBox({DuzMsg_ChangeToolName, DuzMsg_NewToolName, tool->Name()});
    if (!answer.accepted)
        return;
    tool->SetName(answer.value);
    // Only the caption needs renewing, since the lines show descriptions and not names.
    ShowBottom();
}

// --- the gallery -----------------------------------------------------------------------

TDuzToolsGallery::TDuzToolsGallery(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DuzToolsGallery"));
    SetCaption(QStringLiteral("Chart Tools Gallery"));
    SetBorderStyle(::bsSizeable);
    SetBounds(0, 0, 620, 420);
    // Defaults to the registered tool types. Both this and the hook copied below can be replaced
    // before the gallery shows. Later changes to the global hook do not reach this gallery.
    TypesToShow = &CheckDuzToolTypes();
    TheGalleryHook = ToolsGalleryHook;

    PanelBottom = MakeFlatPanel(this, this, "PanelBottom", alBottom, 0, 0, 0, 38);
    CBView3D = MakeCtl<::TCheckBox>(this, PanelBottom, "CBView3D", 8, 10, 90, 19, QStringLiteral("&View 3D"));
    BEditTool = MakeCtl<::TButton>(this, PanelBottom, "BEditTool", 104, 7, 80, 25, QStringLiteral("&Edit..."));
    BEditTool->Hide();
    LabelClass = MakeCtl<::TLabel>(this, PanelBottom, "LabelClass", 190, 12, 20, 15, QStringLiteral("?"));
    LabelClass->Hide();
    BOk = MakeCtl<::TButton>(this, PanelBottom, "BOk", 620 - 176, 7, 80, 25, QStringLiteral("&Add"));
    BOk->SetDefault(true);
    BOk->SetModalResult(mrOk);
    BCan = MakeCtl<::TButton>(this, PanelBottom, "BCan", 620 - 90, 7, 80, 25, QStringLiteral("Cancel"));
    BCan->SetCancel(true);
    BCan->SetModalResult(mrCancel);

    TabControl1 = MakeCtl<::TTabControl>(this, this, "TabControl1", 0, 0, 240, 100);
    TabControl1->SetAlign(alLeft);
    LBTool = MakeCtl<::TListBox>(this, TabControl1, "LBTool", 0, 0, 240, 100);
    LBTool->SetAlign(alClient);
    // Sorting means a new line may land at any row, so the class pointer has to go to the row that
    // Add returns.
    LBTool->SetSorted(true);
    LBTool->SetStyle(lbOwnerDrawFixed);
    LBTool->SetItemHeight(18);
    LBTool->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, ::TOwnerDrawState State) {
        // Pictures are looked up from an instance, so a temporary one is made for each line drawn
        // and freed right after.
        std::unique_ptr<TDuzCustomTool> probe = probeTool(classAt(LBTool, Index));
        DuzDrawTool(LBTool, Canvas, Index, Rect, probe.get(), State);
    };
    LBTool->OnClick = [this](::TObject*) { LBToolClick(); };
    LBTool->OnDblClick = [this](::TObject*) { SetModalResult(mrOk); };
    TabControl1->OnChange = [this](::TObject*) { TabControl1Change(); };

    PanelRight = MakeFlatPanel(this, this, "PanelRight", alClient, 240, 0, 380, 100);
    MemoDesc = MakeCtl<::TMemo>(this, PanelRight, "MemoDesc", 0, 0, 380, 64);
    MemoDesc->SetAlign(alTop);
    MemoDesc->SetReadOnly(true);
    PanelDemos = MakeFlatPanel(this, PanelRight, "PanelDemos", alClient, 0, 64, 380, 100);
    // The hook is given this gallery, so the place and the owner for its demo are set before the
    // first call.
    DemoPanel = PanelDemos;
    DemoOwner = this;

    BEditTool->OnClick = [this](::TObject*) { BEditToolClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

TDuzToolsGallery::~TDuzToolsGallery()
{
    // Both handlers capture the gallery and are cleared before anything is torn down.
    OnShow = nullptr;
    LBTool->OnDrawItem = nullptr;
    DuzSaveFormSize(this, QStringLiteral("ToolsGallery"));
    // Cleared before the charts are freed so that it never points to a deleted one.
    FDemoChart = nullptr;
    // The demo charts leave the panel while it still stands.
    FreeDemoCharts();
    IDemos.reset();
}

QString TDuzToolsGallery::ClassDescription(const TClassInfo* Class, bool Long)
{
    std::unique_ptr<TDuzCustomTool> probe = probeTool(Class);
    // A class that gives no instance is still listed, under its class name. Without a class the
    // text is empty.
    if (!probe)
        return Class ? QString::fromLatin1(Class->Name) : QString();
    return Long ? probe->LongDescription() : probe->Description();
}

void TDuzToolsGallery::AddClassLine(const TClassInfo* Class, const QString& Text)
{
    const int row = LBTool->Items()->Add(Text);
    LBTool->Items()->SetObjectValue(row, reinterpret_cast<std::intptr_t>(Class));
}

const TClassInfo* TDuzToolsGallery::GetSelectedTool() const
{
    return classAt(LBTool, LBTool->ItemIndex());
}

// Index counts in TypesToShow, not in the list's lines. The cases follow the order in which
// FormShow adds the tabs: series, axis, other. Any other tab index lets every tool through, while
// a class that yields no tool is left out.
bool TDuzToolsGallery::FilterTool(int Index)
{
    std::unique_ptr<TDuzCustomTool> probe = probeTool(TypesToShow->Get(Index));
    if (!probe)
        return false;
    const bool series = dynamic_cast<TDuzCustomToolSeries*>(probe.get()) != nullptr;
    const bool axis = dynamic_cast<TDuzCustomToolAxis*>(probe.get()) != nullptr;
    switch (TabControl1->TabIndex()) {
    case 0: return series;
    case 1: return axis;
    case 2: return !series && !axis;
    default: return true;
    }
}

void TDuzToolsGallery::FillTools()
{
    LBTool->Items()->Clear();
    if (TypesToShow)
        for (int i = 0; i < TypesToShow->Count(); ++i)
            if (FilterTool(i))
                AddClassLine(TypesToShow->Get(i), ClassDescription(TypesToShow->Get(i), false));
    MemoDesc->SetText(QString());
    // Nothing is selected yet. LBToolClick enables the button again once a line is.
    BOk->SetEnabled(false);
}

void TDuzToolsGallery::FormShow()
{
    MemoDesc->SetFlatBorder(true);
    if (AddTabs) {
        TabControl1->Tabs()->Clear();
        TabControl1->Tabs()->Add(DuzMsg_Series);
        TabControl1->Tabs()->Add(QStringLiteral("Axis"));
        TabControl1->Tabs()->Add(DuzMsg_PieOther);
        TabControl1->SetTabIndex(0);
    }
    FillTools();
    // The class label is for designing the gallery, which never happens at run time.
    LabelClass->Hide();
    LabelClass->SetCaption(QString());
    // Without a hook there is nothing to demonstrate, so the window shrinks to the list with the
    // description below it.
    const bool demos = bool(TheGalleryHook);
    PanelRight->SetVisible(true);
    PanelDemos->SetVisible(demos);
    CBView3D->SetVisible(demos);
    if (!demos) {
        // The description keeps a strip below the list, else it would cover the tabs.
        PanelRight->SetAlign(alBottom);
        PanelRight->SetHeight(MemoDesc->Height());
        TabControl1->SetAlign(alClient);
        SetWidth(300);
    }
    // Loaded after the default layout, so a stored size can replace it, and before the buttons are
    // placed from the resulting width. At a client width of 300 they stand at 124 and 210.
    DuzLoadFormSize(this, QStringLiteral("ToolsGallery"));
    // The buttons keep to the right edge of the window's size.
    BOk->SetLeft(PanelBottom->ClientWidth() - 176);
    BCan->SetLeft(PanelBottom->ClientWidth() - 90);
    DuzTranslateControl(this);
    if (LBTool->Items()->Count() > 0)
        LBTool->SetItemIndex(0);
    LBToolClick();
}

// Each tab shows another selection of classes, so the old line and its demo no longer apply.
void TDuzToolsGallery::TabControl1Change()
{
    FillTools();
    if (LBTool->Items()->Count() > 0)
        LBTool->SetItemIndex(0);
    LBToolClick();
}

// Takes the old demo down and builds the one for the selected class. It also runs with no
// selection, and then only clears the texts and disables the button.
void TDuzToolsGallery::LBToolClick()
{
    BOk->SetEnabled(LBTool->ItemIndex() >= 0);
    BEditTool->Hide();
    // Set before the hook runs, so the demo it builds can depend on the selected class.
    SelectedTool = GetSelectedTool();
    FDemoChart = nullptr;
    // The panel keeps none of the previous demo: its charts go, with the controls on them.
    FreeDemoCharts();
    if (!SelectedTool) {
        LabelClass->SetCaption(QString());
        MemoDesc->SetText(QString());
        CBView3D->Hide();
        IDemos.reset();
        return;
    }
    LabelClass->SetCaption(QString::fromLatin1(SelectedTool->Name));
    MemoDesc->SetText(DuzTranslateString(ClassDescription(SelectedTool, true)));
    if (!TheGalleryHook)
        return;
    // A separate step, because reset with a new object would build the new demo before freeing the
    // old one.
    IDemos.reset();
    IDemos.reset(TheGalleryHook(this));
    // A demo may come without a chart. FDemoChart then stays null, and the 3D box is hidden.
    if (IDemos && !IDemos->Charts().empty())
        FDemoChart = IDemos->Charts().front();
    DuzTranslateControl(PanelDemos);
    // Detached while the box takes over the chart's state, so that setting it does not act on the
    // chart.
    CBView3D->OnClick = nullptr;
    if (!FDemoChart) {
        CBView3D->Hide();
        return;
    }
    CBView3D->Show();
    CBView3D->SetChecked(FDemoChart->View3D());
    CBView3D->OnClick = [this](::TObject*) {
        if (FDemoChart)
            FDemoChart->SetView3D(CBView3D->Checked());
    };
    // Reached only with a demo chart, which holds the tool that the button edits.
    BEditTool->SetVisible(AllowEditButton);
}

void TDuzToolsGallery::BEditToolClick()
{
    // Edits the first tool of the demo chart, not one of the user's chart. Nothing happens when
    // the demo has no tools or no edit procedure is installed.
    if (FDemoChart && FDemoChart->Tools().Count() > 0 && DuzEditToolProc)
        DuzEditToolProc(this, FDemoChart->Tools().Get(0));
}

}  // namespace duz
