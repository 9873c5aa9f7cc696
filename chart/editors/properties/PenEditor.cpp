/*
 * Edits a pen in place: the controls write straight to the pen that the caller passed, and Cancel
 * copies a backup over it. FormShow takes that backup and calls RefreshPen, which loads the
 * controls while ISelecting keeps the handlers that test it from writing back. A plain TPen gets
 * the basic settings, while a TDuzPen adds visibility, small dots, ends, joins and a gradient. The
 * style combo and the gallery of sample cells share one index order and are kept in step through
 * CBStyleChange. A button class opens the dialog for its linked pen and paints a sample of that
 * pen on itself.
 */
#include "chart/editors/properties/PenEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzCanvas3D.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/properties/GradientEditor.h"
#include "chart/engine/Walls.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"

#include <QImage>

#include <tuple>
#include <utility>

namespace duz {

namespace {

// A line sample of a pen style (or small dots for index 5) in a colour, for the style
// list and combo.
std::shared_ptr<const QImage> styleSample(int Style, TColor Colour, int Width, int Height)
{
    TBitmap bitmap(Width, Height);
    TCanvas* canvas = bitmap.Canvas();
    // Magenta serves as the key colour for the background. Its red and blue bytes are equal, so
    // the same constant fits both TColor, which keeps red in the low byte, and QRgb, which keeps
    // blue there.
    canvas->Brush()->SetColor(0xFF00FF);
    canvas->FillRect({0, 0, Width, Height});
    // Index 5 is the small-dots entry that RefreshPen appends after the five named styles. It
    // needs a special pen, while 0 to 4 cast directly to TPenStyle.
    if (Style == 5)
        canvas->Pen()->SetLogPen(DuzCreatePenSmallDots(Colour, 1));
    else {
        canvas->Pen()->SetStyle(TPenStyle(Style));
        canvas->Pen()->SetWidth(1);
        canvas->Pen()->SetColor(Colour);
    }
    canvas->MoveTo(0, Height / 2);
    canvas->LineTo(Width, Height / 2);
    // A 32-bit format is needed here, because the loop below reads each scan line as an array of
    // QRgb.
    QImage image = bitmap.Image().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The mask ignores alpha in the comparison. Writing 0 also clears alpha, so the row's own
        // background, highlighted or not, shows between the dashes.
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = 0;
    }
    return std::make_shared<const QImage>(image);
}

}  // namespace

// Builds the controls and wires their events but loads no pen. The values come later from
// RefreshPen, called by InsertForm or by FormShow.
TPenDialog::TPenDialog(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("PenDialog"));
    SetCaption(QStringLiteral("Border Editor"));
    SetBorderStyle(::bsSizeable);
    SetPosition(poScreenCenter);
    SetClientWidth(400);
    SetClientHeight(330);

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 256, 400, 34);
    std::tie(BOk, BCancel) = MakeOkCancelButtons(this, PanelButtons, "BOk", 236, "BCancel", 318, 5);
    // Only Cancel gets a handler here. OK has nothing to copy, since the edits are already in the
    // pen.
    BCancel->OnClick = [this](::TObject*) { BCancelClick(); };

    Panel1 = MakeFlatPanel(this, this, "Panel1", alClient, 0, 0, 400, 256);
    PageControl1 = MakeCtl<::TPageControl>(this, Panel1, "PageControl1", 0, 0, 400, 256);
    PageControl1->SetAlign(alClient);
    auto sheet = [this](const char* name, const char* caption) {
        auto* s = MakeCtl<::TTabSheet>(this, PageControl1, name, 0, 0, 322, 200, QString::fromLatin1(caption));
        return s;
    };
    TabFormat = sheet("TabFormat", "Format");
    TabStyle = sheet("TabStyle", "Style");
    TabConnections = sheet("TabConnections", "Connections");
    TabGradient = sheet("TabGradient", "Gradient");
    PageControl1->SetActivePage(TabFormat);
    // Attached after the first page is chosen, so that choice cannot reach PageControl1Change
    // while the form is still being built.
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };

    CBVisible = MakeCtl<::TCheckBox>(this, TabFormat, "CBVisible", 10, 10, 140, 17, QStringLiteral("&Visible"));
    CBVisible->OnClick = [this](::TObject*) { CBVisibleClick(); };
    BColor = MakeCtl<TButtonColor>(this, TabFormat, "BColor", 10, 34, 112, 25, QStringLiteral("&Color..."));
    BColor->OnClick = [this](::TObject*) { BColorClick(); };
    CBDefColor = MakeCtl<::TCheckBox>(this, TabFormat, "CBDefColor", 134, 38, 180, 17, QStringLiteral("&Default Color"));
    CBDefColor->OnClick = [this](::TObject*) { CBDefColorClick(); };
    LTransp = MakeCtl<::TLabel>(this, TabFormat, "LTransp", 10, 76, 100, 13, QStringLiteral("&Transparency:"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabFormat, "TBTransp", 110, 70, 200, 30);
    // The bar covers one alpha byte, 0 to 255, which RefreshPen fills from ColorAlpha.
    TBTransp->SetMax(255);
    TBTransp->SetFrequency(10);
    TBTransp->OnChange = [this](::TObject*) { TBTranspChange(); };
    LWidth = MakeCtl<::TLabel>(this, TabFormat, "LWidth", 10, 120, 100, 13, QStringLiteral("&Width:"));
    TBSize = MakeCtl<::TTrackBar>(this, TabFormat, "TBSize", 110, 114, 160, 30);
    TBSize->SetMax(100);
    TBSize->SetFrequency(5);
    TBSize->OnChange = [this](::TObject*) { TBSizeChange(); };
    LSize = MakeCtl<::TLabel>(this, TabFormat, "LSize", 276, 120, 36, 13, QStringLiteral("1"));

    CBStyle = MakeCtl<::TComboBox>(this, TabStyle, "CBStyle", 10, 10, 160, 21);
    CBStyle->SetStyle(csOwnerDrawFixed);
    CBStyle->SetItemHeight(15);
    // The order must match the TPenStyle values, because the item index is cast to that type and
    // back. Dash Dot, for example, is index 3 and becomes TPenStyle(3).
    for (const char* name : {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"})
        CBStyle->Items()->Add(QString::fromLatin1(name));
    CBStyle->OnDrawItem = [this](::TObject*, ::TControlCanvas* Canvas, int Index, ::TRect Rect, ::TOwnerDrawState State) {
        DrawStyleItem(Canvas, Index, Rect, State);
    };
    CBStyle->OnChange = [this](::TObject*) { CBStyleChange(); };
    LSpace = MakeCtl<::TLabel>(this, TabStyle, "LSpace", 184, 14, 50, 13, QStringLiteral("Sp&ace:"));
    ESpace = MakeCtl<::TEdit>(this, TabStyle, "ESpace", 236, 10, 44, 21);
    ESpace->SetText(QStringLiteral("0"));
    UDSpace = MakeCtl<::TUpDown>(this, TabStyle, "UDSpace", 280, 10, 17, 21);
    UDSpace->SetAssociate(ESpace);
    UDSpace->SetMax(100);
    ESpace->OnChange = [this](::TObject*) { ESpaceChange(); };
    // Spacing applies to small dots only, so these stay disabled until that style is in use.
    for (::TControl* c : std::initializer_list<::TControl*>{LSpace, ESpace, UDSpace})
        c->SetEnabled(false);
    Styles = MakeCtl<TChartGalleryPanel>(this, TabStyle, "Styles", 10, 40, 372, 178);
    Styles->SetNumCols(3);
    Styles->SetAspectRatio(0.5);
    Styles->OnChangeChart = [this](::TObject*) { StylesChange(); };

    LEndStyle = MakeCtl<::TLabel>(this, TabConnections, "LEndStyle", 10, 16, 90, 13, QStringLiteral("&End Style:"));
    CBEndStyle = MakeCtl<::TComboBox>(this, TabConnections, "CBEndStyle", 104, 12, 130, 21);
    CBEndStyle->SetStyle(csDropDownList);
    // The index is cast to TPenEndStyle, so reordering these names would change which end style
    // each one sets.
    for (const char* name : {"Round", "Square", "Flat"})
        CBEndStyle->Items()->Add(QString::fromLatin1(name));
    CBEndStyle->OnChange = [this](::TObject*) { CBEndStyleChange(); };
    LJoinStyle = MakeCtl<::TLabel>(this, TabConnections, "LJoinStyle", 10, 48, 90, 13, QStringLiteral("&Join Style:"));
    CBJoinStyle = MakeCtl<::TComboBox>(this, TabConnections, "CBJoinStyle", 104, 44, 130, 21);
    CBJoinStyle->SetStyle(csDropDownList);
    // The same rule holds here for TPenJoinStyle.
    for (const char* name : {"Round", "Bevel", "Miter"})
        CBJoinStyle->Items()->Add(QString::fromLatin1(name));
    CBJoinStyle->OnChange = [this](::TObject*) { CBJoinStyleChange(); };

    OnShow = [this](::TObject*) { FormShow(); };
}

TPenDialog::~TPenDialog()
{
    // The handler captures this form, so it is dropped before the teardown can trigger it.
    OnShow = nullptr;
    // The cells draw with this form's pens: they go first.
    if (Styles)
        Styles->FreeAllCharts();
}

// Embeds the editor in another form. The new dialog belongs to the parent's owner, not to the
// parent or the caller. Its button row is hidden, so there is no Cancel to press and edits stay in
// the pen.
TPenDialog* TPenDialog::InsertForm(TPen* APen, ::TWinControl* AParent)
{
    auto* dialog = new TPenDialog(AParent->Owner());
    dialog->PanelButtons->Hide();
    dialog->SetAlign(alClient);
    dialog->RefreshPen(APen);
    AddFormTo(dialog, AParent);
    return dialog;
}

void TPenDialog::LoadSize(::TForm* AForm, const QString& Prefix)
{
    DuzLoadFormSize(AForm, Prefix);
}

void TPenDialog::SaveSize(::TForm* AForm, const QString& Prefix)
{
    DuzSaveFormSize(AForm, Prefix);
}

// Gives null both for a plain TPen and when no pen is set, so one test on the result covers both
// cases before the TDuzPen features are touched.
TDuzPen* TPenDialog::ChartPen() const
{
    return dynamic_cast<TDuzPen*>(ThePen);
}

// Raises the flag that lets BCancelClick restore the backup, then tells the host, if it is
// listening.
void TPenDialog::Modified()
{
    ModifiedPen = true;
    if (OnChangedPen)
        OnChangedPen(this);
}

void TPenDialog::FormShow()
{
    // Created once and reused by later shows. It is a TDuzPen even when the edited pen is a plain
    // one, so it can also hold Visible.
    if (!BackupPen)
        BackupPen = std::make_unique<TDuzPen>();
    if (ThePen) {
        BackupPen->Assign(ThePen);
        RefreshPen(ThePen);
    }
    if (FirstShow) {
        FirstShow = false;
        DuzTranslateControl(this);
    }
    // Cleared last: the backup now equals the pen, so a Cancel at this point has nothing to undo.
    ModifiedPen = false;
}

// Points the form at a pen and loads every control from it, and may be called again to switch
// pens. With null it unlinks the colour button, disables the panel and leaves the other controls
// as they were.
void TPenDialog::RefreshPen(TPen* APen)
{
    ThePen = APen;
    if (!APen) {
        BColor->LinkProperty(nullptr, QString());
        Panel1->SetEnabled(false);
        return;
    }
    ISelecting = true;
    // ISelecting alone is not enough, because BColorClick does not test it. Emptying the event and
    // saving the flag keeps a reload from being reported or counted as an edit.
    const ::TNotifyEvent saved = std::exchange(OnChangedPen, nullptr);
    const bool modified = ModifiedPen;
    if (TDuzPen* pen = ChartPen()) {
        CBVisible->Show();
        CBVisible->SetChecked(pen->Visible());
        // Visible is carried to the backup separately from Assign, and BCancelClick likewise puts
        // it back on its own.
        if (BackupPen)
            BackupPen->SetVisible(pen->Visible());
        // The count test keeps repeated refreshes from appending the entry twice: five items
        // become six, and then the test fails.
        if (IsWindowsNT && CBStyle->Items()->Count() < 6)
            CBStyle->Items()->Add(DuzMsg_SmallDotsPen);
        const bool dots = pen->SmallDots();
        CBStyle->SetItemIndex(dots ? CBStyle->Items()->Count() - 1 : int(pen->Style()));
        if (dots) {
            TBSize->SetEnabled(false);
            LSize->SetEnabled(false);
            ESpace->SetEnabled(true);
            UDSpace->SetEnabled(true);
        }
        if (IsWindowsNT) {
            CBEndStyle->SetItemIndex(int(pen->EndStyle()));
            CBJoinStyle->SetItemIndex(int(pen->JoinStyle()));
        } else {
            CBEndStyle->Hide();
            CBJoinStyle->Hide();
        }
        UDSpace->SetPosition(pen->SmallSpace());
        TabGradient->SetTabVisible(true);
        // The gradient editor exists only once its tab has been opened. If it does, it must move
        // to the new pen's gradient or it would go on editing the old one.
        if (IGradient)
            IGradient->RefreshGradient(pen->Fill()->Gradient());
    } else {
        CBVisible->Hide();
        CBStyle->SetItemIndex(int(APen->Style()));
        TabGradient->SetTabVisible(false);
    }
    TBSize->SetPosition(APen->Width());
    LSize->SetCaption(QString::number(APen->Width()));
    // clDuzColor marks the default colour and is not a real colour value, so no alpha is read from
    // it and the bar goes to 0.
    TBTransp->SetPosition(APen->Color() == clDuzColor ? 0 : int(TDuzCanvas::ColorAlpha(APen->Color())));
    CheckStyleEnabled();
    SelectGalleryStyle();
    BColor->LinkProperty(APen, QStringLiteral("Color"));
    const bool isDefault = APen->Color() == clDuzColor;
    CBDefColor->SetChecked(isDefault);
    // The box works one way: ticking it chooses the default colour and then disables it, and
    // picking a colour with the button frees it again.
    CBDefColor->SetEnabled(!isDefault);
    Panel1->SetEnabled(true);
    // The saved state goes back before ISelecting drops, so the handlers come alive only when the
    // form is consistent again.
    ModifiedPen = modified;
    OnChangedPen = saved;
    ISelecting = false;
}

void TPenDialog::CheckStyleEnabled()
{
    // Without geometric pens only a one-pixel line has a dash style.
    if (!IsWindowsNT && ThePen)
        CBStyle->SetEnabled(ThePen->Width() == 1);
}

// Marks the gallery cell with the same index as the combo, or none when the index has no cell. The
// old ISelecting is restored, not cleared, because RefreshPen calls this while its own guard must
// stay up.
void TPenDialog::SelectGalleryStyle()
{
    if (Styles->ChartCount() == 0)
        return;
    const int index = CBStyle->ItemIndex();
    const bool selecting = ISelecting;
    ISelecting = true;
    Styles->SelectChart(index >= 0 && index < Styles->ChartCount() ? Styles->GetChart(index) : nullptr);
    ISelecting = selecting;
}

void TPenDialog::CBVisibleClick()
{
    if (ISelecting || !Showing())
        return;
    if (TDuzPen* pen = ChartPen()) {
        pen->SetVisible(CBVisible->Checked());
        Modified();
    }
}

// The linked button changes the pen's colour itself, so this only reads the result, updates the
// default box and repaints the combo, whose sample uses that colour.
void TPenDialog::BColorClick()
{
    if (!ThePen)
        return;
    const bool isDefault = ThePen->Color() == clDuzColor;
    CBDefColor->SetChecked(isDefault);
    CBDefColor->SetEnabled(!isDefault);
    CBStyle->Repaint();
    Modified();
}

void TPenDialog::TBTranspChange()
{
    if (ISelecting || !ThePen)
        return;
    ThePen->SetColor(TDuzCanvas::ColorFrom(ThePen->Color(), unsigned(TBTransp->Position())));
    BColor->RefreshSymbol();
}

void TPenDialog::TBSizeChange()
{
    if (ISelecting || !ThePen)
        return;
    ThePen->SetWidth(TBSize->Position());
    // Shows the width the pen now reports, not the bar's position, so the label agrees with the
    // pen.
    LSize->SetCaption(QString::number(ThePen->Width()));
    CheckStyleEnabled();
    Modified();
}

void TPenDialog::CBDefColorClick()
{
    // Unticking does nothing, since there is no earlier colour to return to; the user picks one
    // with the button instead.
    if (ISelecting || !ThePen || !CBDefColor->Checked())
        return;
    ThePen->SetColor(clDuzColor);
    BColor->RefreshSymbol();
    CBDefColor->SetEnabled(false);
}

void TPenDialog::CBStyleChange()
{
    if (ISelecting || !ThePen)
        return;
    TDuzPen* pen = ChartPen();
    const int index = CBStyle->ItemIndex();
    // The last entry means small dots only when the sixth one was added. Index 5 of 6 takes this
    // branch, while index 4 of 5 is Dash Dot Dot and is set as a normal style below.
    if (pen && IsWindowsNT && index == CBStyle->Items()->Count() - 1 && CBStyle->Items()->Count() > 5) {
        pen->SetSmallDots(true);
        TBSize->SetEnabled(false);
        LSize->SetEnabled(false);
        for (::TControl* c : std::initializer_list<::TControl*>{LSpace, ESpace, UDSpace})
            c->SetEnabled(true);
    } else if (index >= 0) {
        ThePen->SetStyle(TPenStyle(index));
        if (pen)
            pen->SetSmallDots(false);
        // Width and spacing trade places: a normal style has the width controls enabled and the
        // spacing ones disabled, and small dots the reverse.
        TBSize->SetEnabled(true);
        LSize->SetEnabled(true);
        for (::TControl* c : std::initializer_list<::TControl*>{LSpace, ESpace, UDSpace})
            c->SetEnabled(false);
    }
    // Keeps the gallery in step when the change came from the combo. It runs under ISelecting, so
    // StylesChange returns at once and the two do not call each other in a loop.
    SelectGalleryStyle();
    Modified();
}

void TPenDialog::ESpaceChange()
{
    if (ISelecting || !Showing())
        return;
    if (TDuzPen* pen = ChartPen()) {
        // The value is read from the up-down, not parsed from the edit's text.
        pen->SetSmallSpace(UDSpace->Position());
        Modified();
    }
}

void TPenDialog::CBEndStyleChange()
{
    // A plain pen has no end style, and an index of -1 means nothing is chosen; neither may reach
    // the cast.
    if (TDuzPen* pen = ChartPen(); pen && !ISelecting && CBEndStyle->ItemIndex() >= 0) {
        pen->SetEndStyle(TPenEndStyle(CBEndStyle->ItemIndex()));
        Modified();
    }
}

void TPenDialog::CBJoinStyleChange()
{
    if (TDuzPen* pen = ChartPen(); pen && !ISelecting && CBJoinStyle->ItemIndex() >= 0) {
        pen->SetJoinStyle(TPenJoinStyle(CBJoinStyle->ItemIndex()));
        Modified();
    }
}

// Turns the clicked cell into a combo index and calls CBStyleChange directly, so both ways of
// choosing a style run the same code without relying on SetItemIndex to raise an event.
void TPenDialog::StylesChange()
{
    if (ISelecting || !Styles->SelectedChart())
        return;
    CBStyle->SetItemIndex(Styles->Charts().IndexOf(Styles->SelectedChart()));
    CBStyleChange();
}

// Adds one small chart per combo item, in combo order, because the cells are matched by index. It
// runs when the Style tab is opened and returns early if the cells already exist.
void TPenDialog::FillStylesGallery()
{
    if (Styles->ChartCount() > 0)
        return;
    Styles->ICreating = true;
    for (int i = 0; i < CBStyle->Items()->Count(); ++i) {
        auto chart = std::make_unique<TGalleryChart>();
        const QString text = CBStyle->Items()->Strings(i);
        chart->Title()->SetLines({text});
        chart->SetHint(text);
        chart->SetView3D(false);
        chart->Axes().SetVisible(false);
        chart->Walls()->SetVisible(false);
        // The walls are hidden, yet the back wall's pen is still set up: it only carries the
        // cell's style to the drawing handler below.
        TDuzPen* wallPen = chart->BackWall()->Pen();
        wallPen->SetVisible(true);
        wallPen->SetWidth(3);
        if (i == 5)
            wallPen->SetSmallDots(true);
        else
            wallPen->SetStyle(TPenStyle(i));
        // Captures nothing and finds its chart through Sender, so the handler holds no pointer to
        // this form.
        chart->OnCellDrawn = [](duz::TObject* Sender) {
            auto* cell = static_cast<TGalleryChart*>(Sender);
            TCanvas3D* canvas = cell->Canvas();
            // Across the middle half of the cell, at the height of the chart's centre.
            const TRect r = cell->ChartRect;
            const int y = (r.Top + r.Bottom) / 2;
            // Integer division takes a quarter off each side: a cell 120 wide gets a line from 30
            // to 90.
            const int w = cell->Width();
            canvas->AssignVisiblePen(cell->BackWall()->Pen());
            canvas->DoHorizLine(w / 4, w - w / 4, y);
        };
        // Ownership of the chart moves to the gallery here, so chart must not be used after this
        // call.
        Styles->FinishAdd(std::move(chart), false);
    }
    Styles->ICreating = false;
    Styles->ResizeCharts();
    SelectGalleryStyle();
}

// Fills the gallery and creates the gradient editor only when their tabs are first opened. A plain
// pen never gets a gradient editor.
void TPenDialog::PageControl1Change()
{
    if (PageControl1->ActivePage() == TabStyle)
        FillStylesGallery();
    else if (PageControl1->ActivePage() == TabGradient && !IGradient)
        if (TDuzPen* pen = ChartPen()) {
            IGradient = TDuzGradientEditor::InsertForm(pen->Fill()->Gradient(), TabGradient);
        }
}

// Undoes the edits made since FormShow took the backup. With no recorded change the pen is left
// untouched, and the dialog closes as cancelled either way.
void TPenDialog::BCancelClick()
{
    if (ModifiedPen && ThePen && BackupPen) {
        ThePen->Assign(BackupPen.get());
        if (TDuzPen* pen = ChartPen())
            pen->SetVisible(BackupPen->Visible());
        // Raised by hand after the whole pen is back, so whoever listens to the pen sees its final
        // state.
        if (ThePen->OnChange)
            ThePen->OnChange(ThePen);
    }
    SetModalResult(mrCancel);
}

void TPenDialog::DrawStyleItem(::TControlCanvas* Canvas, int Index, const ::TRect& Rect, ::TOwnerDrawState State)
{
    Canvas->FillRect(Rect);
    // An index of -1 stands for no item, so only the background is painted.
    if (Index < 0)
        return;
    TColor colour = ThePen ? TColor(ThePen->Color() & 0xFFFFFF) : clBlack;
    if (!ThePen || ThePen->Color() == clDuzColor)
        colour = clBlack;
    // System colours are resolved to plain RGB first; otherwise the comparison below could miss a
    // pen that matches its background.
    const TColor back = ::ColorToRGB((State & odSelected) ? clHighlight : CBStyle->Color());
    // Keeps the sample visible: white on white is drawn black, and any other matching pair is
    // drawn white.
    if (colour == back)
        colour = colour == 0xFFFFFF ? clBlack : clWhite;
    // The 28-pixel sample starts at 2 and ends at 30, which leaves a gap of 4 before the text at
    // 34. Its line lies in row 2 of 5, so it falls 8 pixels below the item's top.
    Canvas->Draw(Rect.Left + 2, Rect.Top + 6, styleSample(Index, colour, 28, 5));
    Canvas->TextOut(Rect.Left + 34, Rect.Top + 2, CBStyle->Items()->Strings(Index));
}

TPenDialog* CreatePenDialog(::TComponent* AOwner, TPen* APen, bool HideColor)
{
    auto* dialog = DuzCreateForm<TPenDialog>(AOwner);
    // Only the pointer is set here. FormShow takes the backup and loads the controls when the
    // dialog is shown.
    dialog->ThePen = APen;
    if (HideColor)
        dialog->BColor->Hide();
    return dialog;
}

// --- TButtonPen -------------------------------------------------------------------------

TButtonPen::TButtonPen(::TComponent* AOwner) : TEditorButton(AOwner) {}

// Links the pen object itself as the button's instance, which GetPen casts back.
void TButtonPen::LinkPen(TDuzPen* APen)
{
    LinkProperty(APen, QString());
}

TDuzPen* TButtonPen::GetPen() const
{
    return dynamic_cast<TDuzPen*>(Instance());
}

bool TButtonPen::IsLinked() const
{
    return GetPen();
}

::TForm* TButtonPen::CreateEditor()
{
    return CreatePenDialog(this, GetPen(), HideColor);
}

void TButtonPen::DrawSymbol(TCanvas* Canvas)
{
    TDuzPen* chartPen = GetPen();
    if (!chartPen)
        return;
    // The chart canvas takes the whole pen, as a chart draws it: transparency, small dots,
    // ends, joins and mode too.
    TDuzCanvas3D canvas;
    canvas.SetUseBuffer(false);
    canvas.SetCanvas(Canvas);
    canvas.Brush()->SetStyle(bsClear);
    // Wide pens are drawn 6 pixels wide; the pen gets its width back unnoticed.
    const int width = chartPen->Width();
    const bool wide = width > 6;
    // Stays empty unless the pen is wide, and is then the only holder of the pen's handler until
    // the end of the drawing.
    TNotifyEvent changed;
    if (wide) {
        // The handler comes off before the width changes. A pen 10 wide goes to 6 and back to 10
        // without telling its listeners, which could otherwise repaint on every paint of the
        // button.
        changed = std::exchange(chartPen->OnChange, nullptr);
        chartPen->SetWidth(6);
    }
    canvas.AssignVisiblePen(chartPen);
    const TRect r = SymbolRectangle();
    canvas.MoveTo(r.Left, Height() / 2);
    canvas.LineTo(r.Right, Height() / 2);
    if (wide) {
        // The width goes back before the handler does, so this second change is silent too.
        chartPen->SetWidth(width);
        chartPen->OnChange = changed;
    }
    // Detaches the button's canvas, which was only borrowed, before the local chart canvas is
    // destroyed.
    canvas.SetCanvas(nullptr);
}

}  // namespace duz
