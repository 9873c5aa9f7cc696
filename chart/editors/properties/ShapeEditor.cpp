/*
 * Holds two editors: TFormDuzShape for any TDuzCustomShape and TTextShapeEditor for text shapes,
 * which borrows the pages of a TFormDuzShape for its Format page. Both load the shape into the
 * controls with CreatingForm set, and the handlers then write single values back at once. The
 * heavier sub-editors (pen, brush, font, shadow, emboss, picture, margins) are built when their
 * page is first opened; a refresh afterwards binds the existing ones to the new shape. Pages can
 * be moved into a page control of another form, so code that needs the active page must ask the
 * control that holds it now.
 */
#include "chart/editors/properties/ShapeEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BackImageEditor.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/FontEditor.h"
#include "chart/editors/properties/MouseCursor.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/properties/ShadowEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/TextShape.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

namespace {
// The alignment combos list Left, Center, Right.
constexpr TAlignment kAlignments[] = {taLeftJustify, taCenter, taRightJustify};

// Inverse of kAlignments; anything but centre and right gives 0, the left item. A plain cast would
// not do, because TAlignment places taRightJustify before taCenter while the combos list Center
// first: taCenter has the value 2 but belongs to item 1.
int alignmentIndex(TAlignment A)
{
    return A == taCenter ? 1 : A == taRightJustify ? 2 : 0;
}

}  // namespace

// --- TFormDuzShape ------------------------------------------------------------------------

TFormDuzShape::TFormDuzShape(::TComponent* AOwner) : ::TForm(AOwner)
{
    // The positions and items set while the controls are built must not count as edits; the flag
    // falls at the end of the first RefreshControls that gets a shape.
    CreatingForm = true;
    SetName(QStringLiteral("FormDuzShape"));
    SetClientWidth(520);
    SetClientHeight(330);
    PositionToCenter(this);
    PC1 = MakeCtl<::TPageControl>(this, this, "PC1", 0, 0, 360, 250);
    PC1->SetAlign(alClient);
    // Takes the page control as an argument because the same helper fills both PC1 and the nested
    // PageBorder.
    auto sheet = [this](::TPageControl* pc, const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, pc, name, 0, 0, 352, 222, QString::fromLatin1(caption));
    };
    TabFormat = sheet(PC1, "TabFormat", "Format");
    TabBorder = sheet(PC1, "TabBorder", "Border");
    TabText = sheet(PC1, "TabText", "Font");
    TabPattern = sheet(PC1, "TabPattern", "Pattern");
    TabShadow = sheet(PC1, "TabShadow", "Shadow");
    TabEmboss = sheet(PC1, "TabEmboss", "Emboss");
    TabImage = sheet(PC1, "TabImage", "Picture");
    TabChildren = sheet(PC1, "TabChildren", "Children");
    PC1->SetActivePage(TabFormat);
    PC1->OnChange = [this](::TObject*) { PC1Change(PC1); };

    BBackColor = MakeCtl<TButtonColor>(this, TabFormat, "BBackColor", 10, 10, 110, 25, QStringLiteral("&Color..."));
    CBTransparent = MakeCtl<::TCheckBox>(this, TabFormat, "CBTransparent", 134, 14, 150, 17, QStringLiteral("&Transparent"));
    CBTransparent->OnClick = [this](::TObject*) {
        if (TheShape && !CreatingForm)
            TheShape->SetTransparent(CBTransparent->Checked());
    };
    CBVisible = MakeCtl<::TCheckBox>(this, TabFormat, "CBVisible", 10, 46, 150, 17, QStringLiteral("&Visible"));
    CBVisible->OnClick = [this](::TObject*) {
        if (TheShape && !CreatingForm)
            TheShape->SetVisible(CBVisible->Checked());
    };
    LTranspCaption = MakeCtl<::TLabel>(this, TabFormat, "LTranspCaption", 10, 82, 100, 13, QStringLiteral("&Transparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabFormat, "TBTransp", 110, 76, 190, 30);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };
    LTransp = MakeCtl<::TLabel>(this, TabFormat, "LTransp", 306, 82, 40, 13, QStringLiteral("0"));

    PageBorder = MakeCtl<::TPageControl>(this, TabBorder, "PageBorder", 0, 0, 352, 222);
    PageBorder->SetAlign(alClient);
    TabBorderPen = sheet(PageBorder, "TabBorderPen", "Frame");
    TabSheet4 = sheet(PageBorder, "TabSheet4", "Corners");
    TabSheet3 = sheet(PageBorder, "TabSheet3", "Callout");
    TabSheet2 = sheet(PageBorder, "TabSheet2", "Bevel");
    PageBorder->SetActivePage(TabBorderPen);
    PageBorder->OnChange = [this](::TObject*) { PageBorderChange(); };

    CBRound = MakeCtl<::TCheckBox>(this, TabSheet4, "CBRound", 10, 10, 150, 17, QStringLiteral("&Round Frame"));
    CBRound->OnClick = [this](::TObject*) { CBRoundClick(); };
    LRoundSize = MakeCtl<::TLabel>(this, TabSheet4, "LRoundSize", 170, 12, 40, 13, QStringLiteral("Siz&e:"));
    ERoundSize = MakeCtl<::TEdit>(this, TabSheet4, "ERoundSize", 212, 8, 44, 21);
    UDRoundSize = MakeCtl<::TUpDown>(this, TabSheet4, "UDRoundSize", 256, 8, 17, 21);
    UDRoundSize->SetMax(500);
    UDRoundSize->SetAssociate(ERoundSize);
    UDRoundSize->SetPosition(1);
    LRoundSize->SetFocusControl(ERoundSize);
    ERoundSize->OnChange = [this](::TObject*) { ERoundSizeChange(); };
    GroupCorners = MakeCtl<::TGroupBox>(this, TabSheet4, "GroupCorners", 10, 38, 300, 84, QStringLiteral("&Corners:"));
    // The items of the four combos must stay in the order of TDuzCornerStyle, since CornerChange
    // casts the index to it and RefreshControls casts back.
    CBLeftTop = MakeListCombo(this, GroupCorners, "CBLeftTop", 10, 20, 130, {"Round", "Bevel", "None"});
    CBRightTop = MakeListCombo(this, GroupCorners, "CBRightTop", 156, 20, 130, {"Round", "Bevel", "None"});
    CBLeftBottom = MakeListCombo(this, GroupCorners, "CBLeftBottom", 10, 50, 130, {"Round", "Bevel", "None"});
    CBRightBottom = MakeListCombo(this, GroupCorners, "CBRightBottom", 156, 50, 130, {"Round", "Bevel", "None"});
    // The combo is captured by value, so one handler serves all four corners and CornerChange can
    // tell them apart by pointer.
    for (::TComboBox* c : {CBLeftTop, CBRightTop, CBLeftBottom, CBRightBottom})
        c->OnChange = [this, c](::TObject*) { CornerChange(c); };

    auto* sideLabel = MakeCtl<::TLabel>(this, TabSheet3, "LSide", 10, 12, 60, 13, QStringLiteral("&Side:"));
    CBSide = MakeListCombo(this, TabSheet3, "CBSide", 80, 8, 120, {"None", "Left", "Top", "Right", "Bottom"});
    CBSide->OnChange = [this](::TObject*) { CBSideChange(); };
    sideLabel->SetFocusControl(CBSide);
    // Each row names a bar and its value label and points to the fields that receive them, so the
    // loop below can build the three alike. The fields must be set here because CalloutChange
    // recognises a bar by comparing it with them.
    const struct {
        const char* caption;
        const char* bar;
        const char* label;
        ::TTrackBar** barField;
        ::TLabel** labelField;
    } bars[] = {{"&Size:", "TBSize", "LSize", &TBSize, &LSize},
                {"&Position:", "TBPosition", "LPosition", &TBPosition, &LPosition},
                {"&Width:", "TBWidth", "LWidth", &TBWidth, &LWidth}};
    // Rows are 36 apart, which puts the bars at 38, 74 and 110; captions and value labels sit 8
    // lower to line up with the middle of the 30 high bar.
    int top = 38;
    for (const auto& b : bars) {
        auto* caption = new ::TLabel(this);
        caption->SetParent(TabSheet3);
        caption->SetBounds(10, top + 8, 66, 13);
        caption->SetCaption(QString::fromLatin1(b.caption));
        ::TTrackBar* bar = MakeCtl<::TTrackBar>(this, TabSheet3, b.bar, 80, top, 200, 30);
        bar->SetMax(100);
        bar->SetFrequency(5);
        *b.barField = bar;
        *b.labelField = MakeCtl<::TLabel>(this, TabSheet3, b.label, 286, top + 8, 40, 13, QStringLiteral("0"));
        caption->SetFocusControl(bar);
        bar->OnChange = [this, bar](::TObject*) { CalloutChange(bar); };
        top += 36;
    }

    RGBevel = MakeCtl<::TRadioGroup>(this, TabSheet2, "RGBevel", 10, 8, 130, 90, QStringLiteral("&Style:"));
    // The item index is cast to TBevelCut, so the order must remain none, lowered, raised.
    for (const char* item : {"None", "Lowered", "Raised"})
        RGBevel->Items()->Add(QString::fromLatin1(item));
    RGBevel->OnClick = [this](::TObject*) { RGBevelClick(); };
    LBevWidth = MakeCtl<::TLabel>(this, TabSheet2, "LBevWidth", 154, 20, 40, 13, QStringLiteral("Siz&e:"));
    EBevWidth = MakeCtl<::TEdit>(this, TabSheet2, "EBevWidth", 196, 16, 44, 21);
    UDBevW = MakeCtl<::TUpDown>(this, TabSheet2, "UDBevW", 240, 16, 17, 21);
    // The smallest width offered is 1; having no bevel at all is chosen with the None item, not
    // with a width of zero.
    UDBevW->SetMin(1);
    UDBevW->SetMax(100);
    UDBevW->SetAssociate(EBevWidth);
    UDBevW->SetPosition(1);
    LBevWidth->SetFocusControl(EBevWidth);
    EBevWidth->OnChange = [this](::TObject*) { EBevWidthChange(); };

    auto* fontTop = MakeFlatPanel(this, TabText, "PanelDefaultFont", alTop, 0, 0, 352, 26);
    CBDefaultFont = MakeCtl<::TCheckBox>(this, fontTop, "CBDefaultFont", 8, 5, 150, 17, QStringLiteral("&Default Font"));
    CBDefaultFont->OnClick = [this](::TObject*) {
        if (TheShape && !CreatingForm)
            TheShape->Font()->SetDefaultFont(CBDefaultFont->Checked());
    };
    PanelFont = MakeFlatPanel(this, TabText, "PanelFont", alClient, 0, 26, 352, 196);

    auto* childTop = MakeFlatPanel(this, TabChildren, "PanelChildren", alTop, 0, 0, 352, 30);
    BAdd = MakeCtl<::TSpeedButton>(this, childTop, "BAdd", 6, 3, 24, 24, QStringLiteral("+"));
    BAdd->OnClick = [this](::TObject*) { BAddClick(); };
    BDelete = MakeCtl<::TSpeedButton>(this, childTop, "BDelete", 32, 3, 24, 24, QStringLiteral("-"));
    BDelete->SetEnabled(false);
    BDelete->OnClick = [this](::TObject*) { BDeleteClick(); };
    CBLayout = MakeListCombo(this, childTop, "CBLayout", 64, 4, 120, {"Top Bottom", "Left Right"});
    CBLayout->OnChange = [this](::TObject*) {
        if (TheShape && CBLayout->ItemIndex() >= 0)
            TheShape->SetChildLayout(TDuzShapeLayout(CBLayout->ItemIndex()));
    };
    LBChildren = MakeCtl<::TListBox>(this, TabChildren, "LBChildren", 0, 30, 90, 192);
    LBChildren->SetAlign(alLeft);
    LBChildren->OnClick = [this](::TObject*) { LBChildrenClick(); };

    OnShow = [this](::TObject*) { FormShow(); };
}

// The handler captures this. Dropping it first keeps a show event raised during the teardown of
// the base class from calling FormShow on a form that is already half destroyed.
TFormDuzShape::~TFormDuzShape()
{
    OnShow = nullptr;
}

// The shape is stored before Show, so FormShow finds it and has no need of Tag. Without a parent
// the form is returned unshown and untranslated as a window of its own, and showing it is left to
// the caller.
TFormDuzShape* TFormDuzShape::CreateForm(::TComponent* AOwner, TDuzCustomShape* AShape, ::TWinControl* AParent)
{
    auto* form = new TFormDuzShape(AOwner);
    form->TheShape = AShape;
    if (AParent) {
        form->SetBorderStyle(::bsNone);
        form->SetParent(AParent);
        DuzTranslateControl(form);
        form->SetAlign(alClient);
        if (form->ParentFont())
            form->SetFont(AParent->Font());
        form->Show();
    }
    return form;
}

// Moves the pages of an editor into a page control of another form. Source must be owned by a
// TFormDuzShape; otherwise nothing happens. The pages and their controls still belong to that form
// and their handlers still point to it, so it has to live as long as the pages are in use.
void TFormDuzShape::InsertDuzForm(::TPageControl* Source, ::TPageControl* Dest)
{
    auto* form = dynamic_cast<TFormDuzShape*>(Source->Owner());
    if (!form)
        return;
    form->SetBorderStyle(::bsNone);
    form->SetParent(Dest);
    form->SetAlign(alClient);
    DuzScaleForm(form);
    // A page leaves Source when it moves, so the next one is always at index 0. Counting an index
    // upwards would skip every second page.
    while (Source->PageCount() > 0)
        Source->Pages(0)->SetPageControl(Dest);
    Dest->SetActivePageIndex(0);
    DuzTranslateControl(form);
}

// Only binds the shape and moves the pages. The values are not loaded here, so the caller has to
// follow with RefreshControls, as PageControl1Change does; until then CreatingForm also holds back
// the handlers that test it.
TFormDuzShape* InsertDuzObjectForm(::TPageControl* Dest, TDuzCustomShape* AShape)
{
    auto* form = new TFormDuzShape(nullptr);
    form->TheShape = AShape;
    TFormDuzShape::InsertDuzForm(form->PC1, Dest);
    // The pages now live in Dest; the form stays hidden behind them.
    form->Hide();
    return form;
}

// Starts on the Format page at each show. Tag is read only if no shape was bound before, the
// reverse of TTextShapeEditor, where a shape in Tag takes precedence.
void TFormDuzShape::FormShow()
{
    PC1->SetActivePage(TabFormat);
    if (!TheShape)
        TheShape = TagObject<TDuzCustomShape>(this);
    RefreshControls(TheShape);
    DuzTranslateControl(this);
}

// The width has a meaning only with a bevel, so its controls follow the style. Runs after each
// load and after each change of the style; with no shape they are disabled.
void TFormDuzShape::EnableBevel()
{
    const bool on = TheShape && TheShape->Bevel() != bvNone;
    EBevWidth->SetEnabled(on);
    UDBevW->SetEnabled(on);
    LBevWidth->SetEnabled(on);
}

// Binds a shape and loads every page that exists so far. Sub-editors not yet built are skipped,
// since PC1Change or PageBorderChange will create them on the shape bound at that time. With
// nullptr the controls keep their last values and the handlers stop at their test of TheShape.
void TFormDuzShape::RefreshControls(TDuzCustomShape* AShape)
{
    // For the same shape the child lines and the open child editor are kept, so a plain refresh
    // does not lose the selection.
    if (AShape != TheShape) {
        // The children shown belong to the shape bound before: their lines and editor go.
        delete IChildEditor;
        IChildEditor = nullptr;
        LBChildren->Clear();
        BDelete->SetEnabled(false);
    }
    TheShape = AShape;
    if (!AShape)
        return;
    CreatingForm = true;
    CBVisible->SetChecked(AShape->Visible());
    const bool round = AShape->ShapeStyle() == fosRoundRectangle;
    CBRound->SetChecked(round);
    UDRoundSize->SetPosition(AShape->RoundSize());
    for (::TControl* c : std::initializer_list<::TControl*>{ERoundSize, UDRoundSize, GroupCorners})
        c->SetEnabled(round);
    // Corners() is asked for only when the shape reports that it has corners.
    if (AShape->HasCorners()) {
        TDuzCorners* corners = AShape->Corners();
        CBLeftTop->SetItemIndex(int(corners->LeftTop()->Style()));
        CBLeftBottom->SetItemIndex(int(corners->LeftBottom()->Style()));
        CBRightTop->SetItemIndex(int(corners->RightTop()->Style()));
        CBRightBottom->SetItemIndex(int(corners->RightBottom()->Style()));
    } else {
        // A shape without corner settings of its own shows no style, never the styles of
        // the shape bound before.
        for (::TComboBox* c : {CBLeftTop, CBRightTop, CBLeftBottom, CBRightBottom})
            c->SetItemIndex(-1);
    }
    CBTransparent->SetChecked(AShape->Transparent());
    RGBevel->SetItemIndex(int(AShape->Bevel()));
    UDBevW->SetPosition(AShape->BevelWidth());
    TBTransp->SetPosition(AShape->Transparency());
    LTransp->SetCaption(QString::number(AShape->Transparency()));
    if (FBorderEditor)
        FBorderEditor->RefreshPen(AShape->Pen());
    if (FBrushEditor)
        FBrushEditor->RefreshBrush(AShape->Brush());
    CBDefaultFont->SetChecked(AShape->Font()->DefaultFont());
    if (FFontEditor)
        FFontEditor->RefreshControls(AShape->Font());
    if (FShadowEditor)
        FShadowEditor->RefreshControls(AShape->Shadow());
    if (FEmbossEditor)
        FEmbossEditor->RefreshControls(AShape->Emboss());
    if (FImageEditor)
        FImageEditor->RefreshControls(AShape->Picture());
    // The callout setters run with CreatingForm still set: CalloutChange then updates the labels
    // but leaves the shape alone.
    TShapeCallout* callout = AShape->ShapeCallout();
    CBSide->SetItemIndex(int(callout->Side()));
    TBSize->SetPosition(callout->Size());
    TBPosition->SetPosition(callout->Position());
    TBWidth->SetPosition(callout->Width());
    LSize->SetCaption(QString::number(callout->Size()));
    LPosition->SetCaption(QString::number(callout->Position()));
    LWidth->SetCaption(QString::number(callout->Width()));
    BBackColor->LinkProperty(AShape, QStringLiteral("Color"));
    EnableBevel();
    // Must come before FillChildren below, and is set to false outright, not restored, so the
    // first refresh is also what makes the form live.
    CreatingForm = false;
    // Asks TabChildren for its page control instead of using PC1, because InsertDuzForm may have
    // moved the page elsewhere. If the user is looking at the children while another shape is
    // bound, no page change will come to fill the emptied list, so it is done here.
    if (::TPageControl* pages = TabChildren->PageControl(); pages && pages->ActivePage() == TabChildren)
        FillChildren();
}

// Clearing the box sets fosRectangle whatever the style was before; an ellipse, for example, would
// not come back by ticking and clearing it.
void TFormDuzShape::CBRoundClick()
{
    if (!TheShape || CreatingForm)
        return;
    const bool round = CBRound->Checked();
    TheShape->SetShapeStyle(round ? fosRoundRectangle : fosRectangle);
    for (::TControl* c : std::initializer_list<::TControl*>{ERoundSize, UDRoundSize, GroupCorners})
        c->SetEnabled(round);
}

// An index of -1 is what RefreshControls sets for a shape without corners; it is no style and is
// never written. The last branch stands for the right bottom combo, so a further combo would need
// a test of its own.
void TFormDuzShape::CornerChange(::TComboBox* Combo)
{
    if (!TheShape || CreatingForm || Combo->ItemIndex() < 0)
        return;
    TDuzCorners* corners = TheShape->Corners();
    TDuzCorner* corner = Combo == CBLeftTop      ? corners->LeftTop()
                         : Combo == CBLeftBottom ? corners->LeftBottom()
                         : Combo == CBRightTop   ? corners->RightTop()
                                                 : corners->RightBottom();
    corner->SetStyle(TDuzCornerStyle(Combo->ItemIndex()));
}

// The label is updated before the guard, so it follows the bar also while a shape is being loaded
// or none is bound. Only the write to the callout waits for a real edit.
void TFormDuzShape::CalloutChange(::TTrackBar* Bar)
{
    const int value = Bar->Position();
    (Bar == TBSize ? LSize : Bar == TBPosition ? LPosition : LWidth)->SetCaption(QString::number(value));
    if (!TheShape || CreatingForm)
        return;
    TShapeCallout* callout = TheShape->ShapeCallout();
    if (Bar == TBSize)
        callout->SetSize(value);
    else if (Bar == TBPosition)
        callout->SetPosition(value);
    else
        callout->SetWidth(value);
}

void TFormDuzShape::CBSideChange()
{
    if (TheShape && !CreatingForm && CBSide->ItemIndex() >= 0)
        TheShape->ShapeCallout()->SetSide(TShapeCalloutSide(CBSide->ItemIndex()));
}

// The bevel controls are brought up to date at once: going from None to Raised enables the width,
// going back disables it.
void TFormDuzShape::RGBevelClick()
{
    if (!TheShape || CreatingForm || RGBevel->ItemIndex() < 0)
        return;
    TheShape->SetBevel(TBevelCut(RGBevel->ItemIndex()));
    EnableBevel();
}

// Reads the up-down associated with the edit, so no text is parsed here and the value keeps to its
// range of 1 to 100.
void TFormDuzShape::EBevWidthChange()
{
    if (TheShape && !CreatingForm)
        TheShape->SetBevelWidth(UDBevW->Position());
}

void TFormDuzShape::ERoundSizeChange()
{
    if (TheShape && !CreatingForm)
        TheShape->SetRoundSize(UDRoundSize->Position());
}

void TFormDuzShape::TBTranspChange()
{
    LTransp->SetCaption(QString::number(TBTransp->Position()));
    if (TheShape && !CreatingForm)
        TheShape->SetTransparency(TBTransp->Position());
}

// Creates the pen editor at the first visit to the border page or the first change among its inner
// pages, whichever comes first. Later calls do nothing, as RefreshControls hands the existing
// editor the pen of each new shape.
void TFormDuzShape::PageBorderChange()
{
    if (TheShape && !FBorderEditor)
        FBorderEditor = TPenDialog::InsertForm(TheShape->Pen(), TabBorderPen);
}

// Sender is the control that now holds the pages: PC1 normally, PageFormat when TTextShapeEditor
// forwards the event. Comparing page pointers, not indexes, keeps this right after a move. Each
// sub-editor is created once, and a page whose editor exists matches no branch; only the font
// editor is bound again at every visit, because it is inserted without a font.
void TFormDuzShape::PC1Change(::TPageControl* Sender)
{
    if (!TheShape)
        return;
    ::TTabSheet* page = Sender->ActivePage();
    if (page == TabChildren)
        FillChildren();
    else if (page == TabBorder)
        PageBorderChange();
    else if (page == TabText) {
        if (!FFontEditor)
            FFontEditor = InsertDuzFontEditor(PanelFont);
        FFontEditor->RefreshControls(TheShape->Font());
    } else if (page == TabPattern && !FBrushEditor)
        FBrushEditor = TBrushDialog::AddDialog(TheShape->Brush(), TabPattern);
    else if (page == TabShadow && !FShadowEditor)
        FShadowEditor = TDuzShadowEditor::InsertForm(TheShape->Shadow(), TabShadow);
    else if (page == TabEmboss && !FEmbossEditor)
        FEmbossEditor = TDuzShadowEditor::InsertForm(TheShape->Emboss(), TabEmboss);
    else if (page == TabImage && !FImageEditor)
        FImageEditor = TBackImageEditor::InsertForm(TabImage, TheShape->Picture());
}

// Fills the list once per shape: lines already there mean it is done, and RefreshControls empties
// it when the shape changes. A shape without children passes the test each time, which costs only
// reloading the layout combo.
void TFormDuzShape::FillChildren()
{
    if (LBChildren->Items()->Count() > 0 || !TheShape)
        return;
    CBLayout->SetItemIndex(int(TheShape->ChildLayout()));
    TDuzShapes* children = TheShape->Children();
    for (int i = 0; i < children->Count(); ++i)
        LBChildren->Items()->Add(DuzMsg_Item + QStringLiteral(" %1").arg(i));
    if (children->Count() > 0) {
        // The handler is called directly after selecting the first line, so the editor appears
        // without waiting for a click.
        LBChildren->SetItemIndex(0);
        LBChildrenClick();
    }
}

// Replaces the editor of the child. The old one is deleted before the index is tested, so with no
// selection or an index past the last child the page is left without an editor instead of showing
// a stale one.
void TFormDuzShape::LBChildrenClick()
{
    const int index = LBChildren->ItemIndex();
    BDelete->SetEnabled(index >= 0);
    delete IChildEditor;
    IChildEditor = nullptr;
    if (index < 0 || !TheShape || index >= TheShape->Children()->Count())
        return;
    TDuzCustomShape* child = TheShape->Children()->Items(index)->Shape();
    // The child's own editor class is tried first; if that yields no form, a nested TFormDuzShape
    // takes its place, which can in turn show the children of the child. That fallback has no
    // shape set here: the child goes along with AddFormTo.
    IChildEditor = DuzCreateEditorForm(child->GetEditorClass(), this, child);
    if (!IChildEditor)
        IChildEditor = new TFormDuzShape(this);
    IChildEditor->SetAlign(alClient);
    AddFormTo(IChildEditor, TabChildren, child);
}

// Adds a child and selects it. With two children listed, FillChildren returns at once, the index
// is 2 and a line is added because 2 <= 2.
void TFormDuzShape::BAddClick()
{
    if (!TheShape)
        return;
    TheShape->Children()->Add();
    FillChildren();
    const int index = TheShape->Children()->Count() - 1;
    // If the list was empty, FillChildren has just listed the new child: the count is 1, the index
    // 0, and no second line is added.
    if (LBChildren->Items()->Count() <= index)
        LBChildren->Items()->Add(DuzMsg_Item + QStringLiteral(" %1").arg(index));
    LBChildren->SetItemIndex(index);
    LBChildrenClick();
}

// Deletes the selected child after a confirmation. The list index is also the index of the child,
// so line and child must go together.
void TFormDuzShape::BDeleteClick()
{
    const int index = LBChildren->ItemIndex();
    if (index < 0 || !TheShape || index >= TheShape->Children()->Count())
        return;
    if (!DuzYesNoDelete(LBChildren->Items()->Strings(index), this))
        return;
    // The editor is bound to the child about to be deleted, so it has to go first.
    delete IChildEditor;
    IChildEditor = nullptr;
    LBChildren->Items()->Delete(index);
    TheShape->Children()->Delete(index);
    const int count = LBChildren->Items()->Count();
    LBChildren->SetItemIndex(index < count ? index : count - 1);
    LBChildrenClick();
}

// --- TTextShapeEditor ---------------------------------------------------------------------

TTextShapeEditor::TTextShapeEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    CreatingForm = true;
    SetName(QStringLiteral("TextShapeEditor"));
    SetClientWidth(540);
    SetClientHeight(350);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 540, 320);
    PageControl1->SetAlign(alClient);
    // Unlike the helper in TFormDuzShape this one is tied to PageControl1; PageFormat gets no
    // pages here, since they come from a TFormDuzShape later.
    auto sheet = [this](const char* name, const char* caption) {
        return MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 362, 242, QString::fromLatin1(caption));
    };
    TabOptions = sheet("TabOptions", "Options");
    TabText = sheet("TabText", "Text");
    TabMargins = sheet("TabMargins", "Margins");
    TabFormat = sheet("TabFormat", "Format");
    PageControl1->SetActivePage(TabOptions);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    CBVisible = MakeCtl<::TCheckBox>(this, TabOptions, "CBVisible", 10, 10, 150, 17, QStringLiteral("&Visible"));
    CBVisible->OnClick = [this](::TObject*) {
        if (Shape && !CreatingForm)
            Shape->SetVisible(CBVisible->Checked());
    };
    auto* alignLabel = MakeCtl<::TLabel>(this, TabOptions, "LAlign", 10, 42, 80, 13, QStringLiteral("Alig&nment:"));
    // The item index is looked up in kAlignments, so this list and the one of CBTextAlign must
    // keep the order Left, Center, Right.
    CBAlign = MakeListCombo(this, TabOptions, "CBAlign", 96, 38, 110, {"Left", "Center", "Right"});
    CBAlign->OnChange = [this](::TObject*) {
        if (Shape && !CreatingForm && CBAlign->ItemIndex() >= 0)
            Shape->SetAlignment(kAlignments[CBAlign->ItemIndex()]);
    };
    alignLabel->SetFocusControl(CBAlign);
    RGFormat = MakeCtl<::TRadioGroup>(this, TabOptions, "RGFormat", 10, 70, 120, 64, QStringLiteral("&Format:"));
    RGFormat->Items()->Add(QStringLiteral("Plain"));
    RGFormat->Items()->Add(QStringLiteral("HTML"));
    RGFormat->SetItemIndex(0);
    RGFormat->OnClick = [this](::TObject*) {
        if (Shape && !CreatingForm)
            Shape->SetTextFormat(TTextFormat(RGFormat->ItemIndex()));
    };

    MemoText = MakeCtl<::TMemo>(this, TabText, "MemoText", 8, 8, 346, 100);
    MemoText->OnChange = [this](::TObject*) { MemoTextChange(); };
    auto* textAlignLabel = MakeCtl<::TLabel>(this, TabText, "LTextAlign", 8, 120, 100, 13, QStringLiteral("Text &alignment:"));
    CBTextAlign = MakeListCombo(this, TabText, "CBTextAlign", 110, 116, 110, {"Left", "Center", "Right"});
    CBTextAlign->OnChange = [this](::TObject*) {
        if (Shape && !CreatingForm && CBTextAlign->ItemIndex() >= 0)
            Shape->SetTextAlign(kAlignments[CBTextAlign->ItemIndex()]);
    };
    textAlignLabel->SetFocusControl(CBTextAlign);
    auto* cursorLabel = MakeCtl<::TLabel>(this, TabText, "LCursor", 8, 148, 100, 13, QStringLiteral("&Cursor:"));
    CBCursor = MakeCtl<::TComboBox>(this, TabText, "CBCursor", 110, 144, 130, 21);
    CBCursor->SetStyle(csDropDownList);
    // Sorting makes the item index useless as a cursor number, which is why the handler below
    // passes the text of the item to DuzSetCursor along with the present cursor.
    CBCursor->SetSorted(true);
    CBCursor->OnChange = [this](::TObject*) {
        if (Shape && !CreatingForm && CBCursor->ItemIndex() >= 0)
            Shape->TextCursor = DuzSetCursor(Shape->TextCursor, CBCursor->Items()->Strings(CBCursor->ItemIndex()));
    };
    cursorLabel->SetFocusControl(CBCursor);
    SpeedButton1 = MakeCtl<::TSpeedButton>(this, TabText, "SpeedButton1", 244, 144, 24, 21, QStringLiteral("..."));
    // The choice is stored in the shape first, then the combo is set from the shape so that both
    // show the same cursor.
    SpeedButton1->OnClick = [this](::TObject*) {
        if (!Shape)
            return;
        Shape->TextCursor = TMouseCursorEdit::Choose(this, Shape->TextCursor);
        TMouseCursorEdit::SetComboCursor(CBCursor, Shape->TextCursor);
    };
    CBClip = MakeCtl<::TCheckBox>(this, TabText, "CBClip", 8, 176, 120, 17, QStringLiteral("C&lip Text"));
    CBClip->OnClick = [this](::TObject*) {
        if (Shape && !CreatingForm)
            Shape->SetClipText(CBClip->Checked());
    };
    Button1 = MakeCtl<::TButton>(this, TabText, "Button1", 278, 142, 76, 25, QStringLiteral("&Edit..."));
    // Edits the lines of the memo, not the shape; it is MemoTextChange that carries memo text over
    // to the shape.
    Button1->OnClick = [this](::TObject*) { DuzEditStrings(this, MemoText->Lines(), false); };
    auto* angleLabel = MakeCtl<::TLabel>(this, TabText, "LAngle", 136, 178, 60, 13, QStringLiteral("&Rotation:"));
    TBAngle = MakeCtl<::TTrackBar>(this, TabText, "TBAngle", 196, 170, 160, 30);
    TBAngle->SetMax(360);
    TBAngle->SetFrequency(20);
    TBAngle->OnChange = [this](::TObject*) {
        if (Shape && !CreatingForm)
            Shape->SetAngle(TBAngle->Position());
    };
    angleLabel->SetFocusControl(TBAngle);

    PageFormat = MakeCtl<::TPageControl>(this, TabFormat, "PageFormat", 0, 0, 362, 242);
    PageFormat->SetAlign(alClient);
    // The pages shown here belong to ShapeForm, whose own PC1 is empty after the move and reports
    // no page changes. Without forwarding, the sub-editors on these pages would not be created.
    PageFormat->OnChange = [this](::TObject*) {
        if (ShapeForm)
            ShapeForm->PC1Change(PageFormat);
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Stores the shape before the form is added to the parent, so it is in place whenever FormShow
// runs; the values are loaded there and not here.
TTextShapeEditor* TTextShapeEditor::InsertForm(TCustomTextShape* AShape, ::TWinControl* AParent)
{
    auto* editor = new TTextShapeEditor(AParent->Owner());
    editor->SetAlign(alClient);
    editor->Shape = AShape;
    DuzTranslateControl(editor);
    AddFormTo(editor, AParent, AShape);
    return editor;
}

// Loads the shape at each show, with one found in Tag replacing the one stored. If there is none,
// the flag is cleared all the same, and the handlers are held back by their test of Shape.
void TTextShapeEditor::FormShow()
{
    CreatingForm = false;
    if (Tag() != 0)
        Shape = TagObject<TCustomTextShape>(this);
    if (Shape)
        RefreshShape(Shape);
}

// Loads a shape into the controls and into those of the two inner editors that exist already;
// PageControl1Change binds the others when it creates them. With nullptr nothing is reloaded, and
// the handlers here stop because Shape is null.
void TTextShapeEditor::RefreshShape(TCustomTextShape* AShape)
{
    Shape = AShape;
    if (!AShape)
        return;
    CreatingForm = true;
    if (ShapeForm)
        ShapeForm->RefreshControls(AShape);
    if (MarginsForm)
        MarginsForm->RefreshControls(AShape->Margins());
    // Setting the text can raise the memo's OnChange. MemoTextChange must ignore that, or merely
    // showing a shape would write its text back without the line feeds.
    AssigningText = true;
    MemoText->SetText(AShape->Text());
    AssigningText = false;
    CBTextAlign->SetItemIndex(alignmentIndex(AShape->TextAlignment()));
    CBClip->SetChecked(AShape->ClipText());
    CBVisible->SetChecked(AShape->Visible());
    RGFormat->SetItemIndex(int(AShape->TextFormat()));
    CBAlign->SetItemIndex(alignmentIndex(AShape->Alignment()));
    TBAngle->SetPosition(AShape->Angle());
    DuzFillCursors(CBCursor, AShape->TextCursor);
    CreatingForm = false;
}

void TTextShapeEditor::MemoTextChange()
{
    if (CreatingForm || AssigningText || !Shape)
        return;
    // Lines are kept apart by carriage returns alone.
    QString text = MemoText->Text();
    // Removes the line feeds (character 10), so a memo text of "A", CR, LF, "B" reaches the shape
    // as "A", CR, "B", three characters instead of four.
    text.remove(QChar(10));
    Shape->SetText(text);
}

// Without a Sender the form's own PageControl1 is meant, as in the handler set by the constructor.
// Margins and format editors are built on the first visit to their page, bound to the shape of
// that moment, and from then on kept up to date by RefreshShape.
void TTextShapeEditor::PageControl1Change(::TPageControl* Sender)
{
    if (!Shape)
        return;
    ::TTabSheet* active = (Sender ? Sender : PageControl1)->ActivePage();
    if (active == TabMargins && !MarginsForm) {
        MarginsForm = new TMarginsEditor(this);
        MarginsForm->RefreshControls(Shape->Margins());
        AddFormTo(MarginsForm, TabMargins);
    } else if (active == TabFormat && !ShapeForm) {
        ShapeForm = InsertDuzObjectForm(PageFormat, Shape);
        // InsertDuzObjectForm has bound the shape but loaded nothing; this call fills the controls
        // and lets their handlers write.
        ShapeForm->RefreshControls(Shape);
    }
}

}  // namespace duz
