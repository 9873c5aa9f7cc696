/*
 * Builds the print preview dialog for a chart panel, a small editor for the preview sheet itself,
 * and the registry entry that creates the dialog. The constructor lays out the controls and hosts
 * the sheet; the printer, the orientation and the panel's print settings are read when the form
 * shows, because the panel and the navigator class are set after construction. From then on edits
 * go straight into the panel and the sheet is repainted. Margins travel both ways between sheet,
 * up-downs and panel, so the flags FFilling, ChangingProp and ChangingMargins tell handlers that a
 * change came from code and not from the user.
 */
#include "chart/editors/shell/ChartPreviewForm.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/shell/DuzPreviewPanel.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/PanelEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/DuzPanel.h"
#include "chart/engine/PanelHost.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace duz {

// While true, showing the preview switches the printer to landscape if there is one, whatever
// orientation it had before. Set it to false to keep the printer's own orientation.
bool DuzChangePaperOrientation = true;

// Returns a reference, so the same call reads the navigator class and installs it. The static
// inside the function is built on the first call, which lets other units assign it during their
// own static initialisation. While it is empty the dialog has no navigator.
TPreviewNavigatorClass& ChartPreviewNavigatorClass()
{
    static TPreviewNavigatorClass navigatorClass;
    return navigatorClass;
}

namespace {
const QString kPreviewKey = QStringLiteral("PrintPreview");
// Also serves as the state of the margins section: MarginsExpanded() compares the panel's height
// with this value, so the panel must be created and reopened at exactly this height.
constexpr int kMarginsExpanded = 168;

// Screen may be null, in which case the cursor is left alone.
void setCursor(::TCursor Cursor)
{
    if (::Screen)
        ::Screen->SetCursor(Cursor);
}
}  // namespace

TChartPreview::TChartPreview(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ChartPreview"));
    SetCaption(QStringLiteral("RadUvudo Print Preview"));
    SetBounds(0, 0, 511, 454);
    SetClientWidth(511);
    SetClientHeight(454);
    SetColor(clWhite);
    SetPosition(poScreenCenter);
    SetKeyPreview(true);

    PanelTop = MakeFlatPanel(this, this, "PanelTop", alTop, 0, 0, 511, 33);
    PanelClose = MakeFlatPanel(this, PanelTop, "PanelClose", alRight, 431, 0, 80, 33);
    BClose = MakeCtl<::TButton>(this, PanelClose, "BClose", 2, 4, 75, 25, QStringLiteral("Close"));
    BClose->SetCancel(true);
    BClose->SetDefault(true);
    BClose->OnClick = [this](::TObject*) { Close(); };
    Label1 = MakeCtl<::TLabel>(this, PanelTop, "Label1", 8, 9, 44, 13, QStringLiteral("P&rinter:"));
    CBPrinters = MakeCtl<::TComboBox>(this, PanelTop, "CBPrinters", 56, 5, 205, 21);
    CBPrinters->SetStyle(csDropDownList);
    Label1->SetFocusControl(CBPrinters);
    CBPrinters->OnChange = [this](::TObject*) { PrintersChange(); };
    BSetupPrinter = MakeCtl<::TButton>(this, PanelTop, "BSetupPrinter", 267, 4, 80, 25, QStringLiteral("&Setup..."));
    BSetupPrinter->OnClick = [this](::TObject*) { SetupPrinterClick(); };
    BPrint = MakeCtl<::TButton>(this, PanelTop, "BPrint", 351, 4, 75, 25, QStringLiteral("&Print"));
    BPrint->OnClick = [this](::TObject*) { PrintClick(); };
    // At the design width of 511 with the Close panel visible, right is 431: Print goes to 352,
    // Setup to 268 and the printer list gets 268 - 4 - 56 = 208. With the Close panel hidden,
    // right is 511 and everything moves 80 further. The list never gets narrower than 60.
    PanelTop->OnResize = [this](::TObject*) {
        // The printer list reaches to the buttons.
        const int right = PanelTop->Width() - (PanelClose->Visible() ? PanelClose->Width() : 0);
        BPrint->SetLeft(right - 79);
        BSetupPrinter->SetLeft(right - 163);
        CBPrinters->SetWidth(std::max(60, BSetupPrinter->Left() - 4 - CBPrinters->Left()));
    };

    PanelLeft = MakeFlatPanel(this, this, "PanelLeft", alLeft, 0, 33, 150, 421);
    Orientation = MakeCtl<::TRadioGroup>(this, PanelLeft, "Orientation", 6, 2, 138, 66, QStringLiteral("Orien&tation:"));
    Orientation->Items()->SetStringList({QStringLiteral("P&ortrait"), QStringLiteral("&Landscape")});
    Orientation->OnClick = [this](::TObject*) { OrientationClick(); };
    GBDetail = MakeCtl<::TGroupBox>(this, PanelLeft, "GBDetail", 6, 70, 138, 62, QStringLiteral("Detail:"));
    Resolution = MakeCtl<::TTrackBar>(this, GBDetail, "Resolution", 4, 16, 130, 26);
    Resolution->SetMax(100);
    Resolution->SetLineSize(2);
    Resolution->SetFrequency(10);
    // Set before OnChange is assigned, so this starting value does not reach a panel. The check
    // boxes below follow the same order: state first, handler after, since FPreview does not exist
    // yet.
    Resolution->SetPosition(99);
    // The track bar runs from 0 to 100 while PrintResolution runs from -100 to 0, so 100 is taken
    // off here and added back in FormShow. Position 99, for example, stores -1.
    Resolution->OnChange = [this](::TObject*) {
        if (TCustomDuzPanel* panel = Panel()) {
            panel->PrintResolution = Resolution->Position() - 100;
            FPreview->Invalidate();
        }
    };
    LabelMore = MakeCtl<::TLabel>(this, GBDetail, "LabelMore", 6, 43, 40, 13, QStringLiteral("More"));
    LabelNormal = MakeCtl<::TLabel>(this, GBDetail, "LabelNormal", 92, 43, 40, 13, QStringLiteral("Normal"));
    LabelNormal->SetAlignment(::taRightJustify);

    PanelMargins = MakeCtl<::TPanel>(this, PanelLeft, "PanelMargins", 6, 136, 138, kMarginsExpanded);
    PanelMargins->SetBevelOuter(::bvNone);
    LabelMargins = MakeCtl<::TLabel>(this, PanelMargins, "LabelMargins", 20, 2, 60, 13, QStringLiteral("Margins"));
    LabelMargins->SetFontStyle(::fsBold);
    LabelMargins->OnClick = [this](::TObject*) { ToggleMargins(); };
    ImageDown = MakeCtl<::TImage>(this, PanelMargins, "ImageDown", 2, 2, 14, 14);
    ImageDown->SetPicture(DuzArrowGlyph(false));
    ImageDown->OnClick = [this](::TObject*) { ToggleMargins(); };
    ImageUp = MakeCtl<::TImage>(this, PanelMargins, "ImageUp", 2, 2, 14, 14);
    ImageUp->SetPicture(DuzArrowGlyph(true));
    ImageUp->OnClick = [this](::TObject*) { ToggleMargins(); };
    ShowMargins = MakeCtl<::TCheckBox>(this, PanelMargins, "ShowMargins", 2, 20, 66, 17, QStringLiteral("&Visible"));
    ShowMargins->SetChecked(true);
    ShowMargins->OnClick = [this](::TObject*) { FPreview->Margins()->SetVisible(ShowMargins->Checked()); };
    BReset = MakeCtl<::TButton>(this, PanelMargins, "BReset", 72, 17, 64, 23, QStringLiteral("&Reset"));
    BReset->SetEnabled(false);
    BReset->OnClick = [this](::TObject*) { ResetClick(); };
    GBMargins = MakeCtl<::TGroupBox>(this, PanelMargins, "GBMargins", 0, 42, 138, 100, QStringLiteral("Margins (%)"));
    // Makes one edit with its up-down and stores both in the members passed by reference. The
    // arrows and typed text both arrive through the edit's OnChange, which passes the up-down on
    // so that MarginChanged can tell which margin was edited.
    auto marginEdit = [this](const char* EditName, const char* UpDownName, int Left, int Top, ::TEdit*& Edit,
                             ::TUpDown*& UpDown) {
        Edit = MakeCtl<::TEdit>(this, GBMargins, EditName, Left, Top, 32, 21);
        UpDown = MakeCtl<::TUpDown>(this, GBMargins, UpDownName, Left + 32, Top, 15, 21);
        // The same limit that MarginChanged puts on a pair of margins: 99 is possible for one side
        // when the opposite one is 0.
        UpDown->SetMax(99);
        UpDown->SetIncrement(5);
        UpDown->SetAssociate(Edit);
        ::TUpDown* ud = UpDown;
        Edit->OnChange = [this, ud](::TObject*) { MarginChanged(ud); };
    };
    marginEdit("SETopMa", "UDTopMa", 46, 16, SETopMa, UDTopMa);
    marginEdit("SELeftMa", "UDLeftMa", 6, 44, SELeftMa, UDLeftMa);
    marginEdit("SERightMa", "UDRightMa", 84, 44, SERightMa, UDRightMa);
    marginEdit("SEBotMa", "UDBotMa", 46, 72, SEBotMa, UDBotMa);
    CBProp = MakeCtl<::TCheckBox>(this, PanelMargins, "CBProp", 2, 146, 130, 17, QStringLiteral("Proport&ional"));
    CBProp->SetChecked(true);
    CBProp->OnClick = [this](::TObject*) { PropClick(); };

    CBBitmap = MakeCtl<::TCheckBox>(this, PanelLeft, "CBBitmap", 8, 300, 130, 17, QStringLiteral("S&mooth"));
    CBBitmap->OnClick = [this](::TObject*) { FPreview->SetAsBitmap(CBBitmap->Checked()); };
    CBPrintPanel = MakeCtl<::TCheckBox>(this, PanelLeft, "CBPrintPanel", 8, 320, 130, 17, QStringLiteral("&Background"));
    CBPrintPanel->SetChecked(true);
    CBPrintPanel->OnClick = [this](::TObject*) {
        PrintDuzPanel = CBPrintPanel->Checked();
        FPreview->Invalidate();
    };
    Button1 = MakeCtl<::TButton>(this, PanelLeft, "Button1", 8, 342, 75, 25, QStringLiteral("&Panel..."));
    Button1->OnClick = [this](::TObject*) { PanelEditorClick(); };

    PanelPreview = MakeFlatPanel(this, this, "PanelPreview", alClient, 150, 33, 361, 421);
    // Held by the form through a smart pointer and shown through a host control inside
    // PanelPreview. The handlers set above use FPreview without a check, so they must not run
    // before this line.
    FPreview = std::make_unique<TDuzPreviewPanel>();
    FPreview->SetName(QStringLiteral("DuzPreviewPanel1"));
    // The sheet is drawn smoothly whatever canvas charts take by default.
    if (FPreview->Canvas()->ClassName() != QLatin1String("TGDIPlusCanvas"))
        FPreview->SetInternalCanvas(DuzCreateRenderCanvas(QStringLiteral("TGDIPlusCanvas")));
    FPreview->Gradient()->SetStartColor(clWhite);
    FPreview->Gradient()->SetEndColor(clGray);
    FPreview->Gradient()->SetDirection(gdFromTopLeft);
    FPreview->Gradient()->SetVisible(true);
    FPreview->PaperShadow()->SetColor(8487297);
    FPreview->PaperShadow()->SetSize(4);
    FPreview->OnChangeMargins = [this](duz::TObject*, bool Disable, const TRect& R) { ChangeMargins(Disable, R); };
    FHost = std::make_unique<TDuzPanelHost>(FPreview.get(), PanelPreview);
    FHost->Control()->SetAlign(alClient);

    // The panel was created at its full height, so this first toggle closes it, sets which arrow
    // is visible and places the rows below.
    ToggleMargins();  // collapsed after creation
    PanelLeft->OnResize = [this](::TObject*) { PlaceLeftColumn(); };
    TFormPosition position;
    // The form's own size is the starting value, and the bounds are applied only when both width
    // and height come back positive, so an unusable size leaves the design size in place.
    position.Width = Width();
    position.Height = Height();
    DuzLoadFormPosition(position, kPreviewKey, true, true);
    if (position.Width > 0 && position.Height > 0)
        SetBounds(position.Left, position.Top, position.Width, position.Height);

    // Reading the panel waits for the show: the registered factory sets the panel, and
    // ChartPreview the navigator class, after this constructor has returned.
    OnShow = [this](::TObject*) { FormShow(); };
    OnClose = [this](::TObject*, ::TCloseAction&) { FormClose(); };
}

// The host was built on a plain pointer to the preview, so it has to go before the preview does.
// Once FPreview is reset, Panel() returns null, and handlers that still run during teardown find
// no panel to change.
TChartPreview::~TChartPreview()
{
    FNavigator.reset();
    FHost.reset();
    FPreview.reset();
}

// The chart panel being printed, not the preview sheet that shows it. It is null when none was
// set, so callers have to check.
TCustomDuzPanel* TChartPreview::Panel() const
{
    return FPreview ? FPreview->Panel() : nullptr;
}

void TChartPreview::HideCloseButton()
{
    PanelClose->SetVisible(false);
    // Hiding the Close panel does not resize PanelTop, so its layout handler is called by hand to
    // let the printer list and buttons take the freed space.
    if (PanelTop->OnResize)
        PanelTop->OnResize(PanelTop);
}

// Without a printer object the list is emptied and the index is -1.
void TChartPreview::FillPrinters()
{
    TDuzPrinter* printer = DuzPrinter();
    const QStringList names = printer ? printer->Printers() : QStringList();
    CBPrinters->Items()->SetStringList(names);
    // Keeps PrintersChange from taking this selection for a user's choice, which would write the
    // printer and its orientation back and recompute the margins.
    FFilling = true;
    CBPrinters->SetItemIndex(printer ? printer->PrinterIndex() : -1);
    FFilling = false;
}

// Shows the printer's orientation as radio index 0 for portrait or 1 for landscape. FFilling stops
// OrientationClick from writing it back. The flag is cleared at the end rather than restored, so
// this must not be called from within another stretch that relies on FFilling.
void TChartPreview::ShowOrientation()
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer)
        return;
    FFilling = true;
    Orientation->SetItemIndex(printer->Orientation() == poLandscape ? 1 : 0);
    FFilling = false;
}

// Covers the proportional box and the resolution bar as well as the margin fields, since they all
// need a panel to write to. BReset is left out because its state depends on whether the margins
// differ from the saved ones.
void TChartPreview::SetMarginsEnabled(bool Value)
{
    for (::TControl* c : std::initializer_list<::TControl*>{CBProp, Resolution, GBMargins, SETopMa, SELeftMa, SEBotMa,
                                                           SERightMa, UDTopMa, UDLeftMa, UDBotMa, UDRightMa})
        c->SetEnabled(Value);
}

void TChartPreview::FormShow()
{
    // Made on the first show and kept for later ones. The left column is placed again because the
    // navigator takes a position at its bottom.
    if (NavigatorClass && !FNavigator) {
        FNavigator = NavigatorClass(PanelLeft);
        if (FNavigator) {
            HelpContexts::Set(FNavigator->Control(), 1488);
            FNavigator->OnButtonClicked = [this] { FPreview->Invalidate(); };
            PlaceLeftColumn();
        }
    }
    setCursor(::crDefault);
    // A panel attached to the form as its tag object takes the place of one set earlier.
    if (auto* tagged = TagObject<TCustomDuzPanel>(this))
        FPreview->SetPanel(tagged);

    FillPrinters();
    TDuzPrinter* printer = DuzPrinter();
    const bool printers = TDuzPreviewPanel::PrinterCount() > 0;
    BPrint->SetEnabled(printers);
    BSetupPrinter->SetEnabled(printers);
    Orientation->SetEnabled(printers);
    if (printers) {
        // Done before ShowOrientation reads the orientation back and before ResetMargins asks for
        // proportional margins further down.
        if (DuzChangePaperOrientation)
            printer->SetOrientation(poLandscape);
        ShowOrientation();
    }

    if (TCustomDuzPanel* panel = Panel()) {
        // Without this flag PropClick would run ResetMargins at once, and proportional margins
        // could replace the panel's own before OldMargins has saved them.
        ChangingProp = true;
        CBProp->SetChecked(panel->PrintProportional);
        ChangingProp = false;
        Resolution->SetPosition(panel->PrintResolution + 100);
        // Saved before ResetMargins, which may overwrite PrintMargins, so the Reset button returns
        // to the margins the panel had when the dialog opened.
        OldMargins = panel->PrintMargins;
        ResetMargins();
        if (FNavigator)
            FNavigator->SetPanel(panel);
        SetMarginsEnabled(true);
    } else {
        SetMarginsEnabled(false);
        BPrint->SetEnabled(false);
    }
    // ResetMargins may have enabled the button, when the proportional margins differ from the
    // saved ones. It starts disabled all the same, until a later change enables it.
    BReset->SetEnabled(false);
    FFilling = true;
    CBBitmap->SetChecked(FPreview->AsBitmap());
    CBPrintPanel->SetChecked(PrintDuzPanel);
    FFilling = false;
    ChangingMargins = false;
    DuzTranslateControl(this);
}

// Saves under the key the constructor loads from, so the next preview opens where this one was
// closed.
void TChartPreview::FormClose()
{
    TFormPosition position{Left(), Top(), Width(), Height(), false, false};
    DuzSaveFormPosition(position, kPreviewKey, true, true);
}

// Recomputes the margins when the panel prints proportionally and there is a printer; otherwise
// the stored margins stay. Either way the fields and the sheet are brought in line with the panel,
// and the proportional setting is kept.
void TChartPreview::ResetMargins()
{
    TCustomDuzPanel* panel = Panel();
    if (!panel)
        return;
    if (panel->PrintProportional && TDuzPreviewPanel::HasPrinter())
        panel->PrintMargins = panel->CalcProportionalMargins();
    ChangeMargins(false, panel->PrintMargins);
    FPreview->Invalidate();
}

// Puts a set of margins into the fields, for the sheet's margin event as well as for ResetMargins
// and ResetClick. Those two store the margins in the panel first, because MarginChanged checks
// each field against the opposite margin stored there. Going from left 10, right 80 to left 60,
// right 20 with the old values still stored would give 60 + 80 = 140, and the new left margin
// would be refused.
void TChartPreview::ChangeMargins(bool DisableProportional, const TRect& R)
{
    const bool old = ChangingMargins;
    ChangingMargins = true;
    {
        // Restores the previous value rather than false, so a nested call does not end the outer
        // one's protection, and does so when an exception passes through as well.
        const ScopeExit restore([this, old] { ChangingMargins = old; });
        UDLeftMa->SetPosition(R.Left);
        UDTopMa->SetPosition(R.Top);
        UDRightMa->SetPosition(R.Right);
        UDBotMa->SetPosition(R.Bottom);
    }
    // The panel's flag is written directly because ChangingProp silences PropClick, which would
    // otherwise reset the margins again in the middle of this change.
    if (DisableProportional) {
        if (TCustomDuzPanel* panel = Panel())
            panel->PrintProportional = false;
        ChangingProp = true;
        CBProp->SetChecked(false);
        ChangingProp = false;
    }
    if (TCustomDuzPanel* panel = Panel())
        BReset->SetEnabled(panel->PrintMargins != OldMargins);
}

// Works on a copy of the panel's margins and stores it at the end, so a refused value leaves the
// panel untouched. Changes that arrive while the form is not showing are ignored.
void TChartPreview::MarginChanged(::TUpDown* Edited)
{
    TCustomDuzPanel* panel = Panel();
    if (!panel || !Showing())
        return;
    TRect m = panel->PrintMargins;
    int* mine = nullptr;
    int opposite = 0;
    if (Edited == UDLeftMa) {
        mine = &m.Left;
        opposite = m.Right;
    } else if (Edited == UDRightMa) {
        mine = &m.Right;
        opposite = m.Left;
    } else if (Edited == UDTopMa) {
        mine = &m.Top;
        opposite = m.Bottom;
    } else {
        mine = &m.Bottom;
        opposite = m.Top;
    }
    // Opposite margins may add up to 99 percent at most, which leaves at least 1 percent for the
    // chart. With right at 35, a left margin of 64 is accepted, but raising it from 60 to 65 makes
    // 100 and puts the field back to 60.
    if (Edited->Position() + opposite > 99) {
        const int keep = *mine;
        Edited->SetPosition(keep);
        return;
    }
    *mine = Edited->Position();
    // A margin edited by the user ends proportional printing; values set by ChangeMargins do not.
    // ChangingProp keeps the box from starting PropClick, so the panel's flag is set here.
    if (!ChangingMargins) {
        FPreview->Invalidate();
        ChangingProp = true;
        CBProp->SetChecked(false);
        ChangingProp = false;
        panel->PrintProportional = false;
    }
    BReset->SetEnabled(m != OldMargins);
    panel->PrintMargins = m;
}

void TChartPreview::SetupPrinterClick()
{
    TDuzPrinter* printer = DuzPrinter();
    if (!printer)
        return;
    Dialogs::PrinterRequest request;
    const int index = printer->PrinterIndex();
    const QStringList names = printer->Printers();
    // With no current printer the index is out of range and the request carries no printer name.
    if (index >= 0 && index < names.size())
        request.printerName = names[index];
    request.landscape = printer->Orientation() == poLandscape;
    const Dialogs::PrinterAnswer answer = Dialogs::PrinterSetupDialog(request);
    if (answer.accepted) {
        // The dialog answers with a name, which is looked up in a freshly read list. A name that
        // is not there gives -1.
        printer->SetPrinterIndex(int(printer->Printers().indexOf(answer.printerName)));
        printer->SetOrientation(answer.landscape ? poLandscape : poPortrait);
    }
    // Runs after a cancelled dialog too, so the controls show the printer's actual state in both
    // cases.
    FillPrinters();
    ShowOrientation();
    FPreview->Invalidate();
}

void TChartPreview::PrintersChange()
{
    if (FFilling)
        return;
    if (TDuzPrinter* printer = DuzPrinter())
        printer->SetPrinterIndex(CBPrinters->ItemIndex());
    // The radio group takes on the new printer's orientation with its handler silenced, so
    // OrientationClick is then called by hand. It writes the same orientation back and brings the
    // margins up to date for this printer.
    ShowOrientation();
    OrientationClick();
}

void TChartPreview::OrientationClick()
{
    if (FFilling)
        return;
    // Any index other than 1 counts as portrait, including -1 for no selection.
    if (TDuzPrinter* printer = DuzPrinter())
        printer->SetOrientation(Orientation->ItemIndex() == 1 ? poLandscape : poPortrait);
    ResetMargins();
    FPreview->Invalidate();
}

// Ticking the box lets ResetMargins compute proportional margins if there is a printer. Clearing
// it keeps the current margins as the starting point for manual editing.
void TChartPreview::PropClick()
{
    if (ChangingProp)
        return;
    if (TCustomDuzPanel* panel = Panel())
        panel->PrintProportional = CBProp->Checked();
    ResetMargins();
    // Comes after ResetMargins, whose own comparison with OldMargins has already set this button,
    // and overrides that result.
    BReset->SetEnabled(!CBProp->Checked());
}

void TChartPreview::ResetClick()
{
    TCustomDuzPanel* panel = Panel();
    if (!panel)
        return;
    // Stored before ChangeMargins fills the fields, so that each field is checked against the
    // restored opposite margin. The proportional setting is not changed.
    panel->PrintMargins = OldMargins;
    ChangeMargins(false, OldMargins);
    FPreview->Invalidate();
    BReset->SetEnabled(false);
}

bool TChartPreview::MarginsExpanded() const
{
    return PanelMargins->Height() == kMarginsExpanded;
}

void TChartPreview::ToggleMargins()
{
    const bool expand = !MarginsExpanded();
    // Closed, the section ends just above the Visible box: 20 - 2 = 18 leaves only the heading and
    // its arrow in view.
    PanelMargins->SetHeight(expand ? kMarginsExpanded : ShowMargins->Top() - 2);
    ImageDown->SetVisible(!expand);
    ImageUp->SetVisible(expand);
    PlaceLeftColumn();
}

void TChartPreview::PlaceLeftColumn()
{
    // The rows below the margins section follow it as it opens and closes; the navigator
    // keeps to the bottom of the column.
    const int below = PanelMargins->Top() + PanelMargins->Height() + 4;
    // With PanelMargins at 136, closed rows start at 136 + 18 + 4 = 158 and open ones at 136 + 168
    // + 4 = 308.
    CBBitmap->SetBounds(8, below, 130, 17);
    CBPrintPanel->SetTop(below + 20);
    Button1->SetBounds(8, below + 42, 75, 25);
    // There is none during construction, nor when no navigator class was given, and the column can
    // be laid out without it.
    if (!FNavigator)
        return;
    ::TControl* navigator = FNavigator->Control();
    navigator->SetBounds(8, PanelLeft->Height() - navigator->Height() - 8, navigator->Width(), navigator->Height());
}

void TChartPreview::PrintClick()
{
    setCursor(::crHourGlass);
    // Brings the normal cursor back on every way out, also when printing throws.
    const ScopeExit cursor([] { setCursor(::crDefault); });
    // With several pages the navigator does the printing; a single page, or a dialog without a
    // navigator, goes through the sheet.
    if (FNavigator && FNavigator->PageCount() > 1)
        FNavigator->Print();
    else
        FPreview->Print();
}

void TChartPreview::PanelEditorClick()
{
    // Edits the preview sheet, not the chart. The form lives on the stack and therefore gets no
    // owner, which might otherwise delete it as well.
    TFormPreviewPanelEditor editor(nullptr, FPreview.get());
    editor.ShowModal();
}

// --- TFormPreviewPanelEditor -----------------------------------------------------------------

TFormPreviewPanelEditor::TFormPreviewPanelEditor(::TComponent* AOwner, TDuzPreviewPanel* APanel)
    : ::TForm(AOwner), FPanel(APanel)
{
    // FPanel is not owned and must outlive this form, since the handlers below write to it
    // directly. PanelEditorClick ensures this by running the form modally while the dialog holds
    // the panel.
    SetName(QStringLiteral("FormPreviewPanelEditor"));
    SetCaption(QStringLiteral("DuzPreview Editor"));
    // Wide enough for the panel page inserted on the second tab.
    SetClientWidth(500);
    SetClientHeight(390);
    SetPosition(poScreenCenter);
    ::TPanel* bottom = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 356, 500, 34);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 500, 356);
    PageControl1->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabPanel = MakeSheet(this, PageControl1, "TabPanel", "Panel");
    TabMargins = MakeSheet(this, PageControl1, "TabMargins", "Margins");
    PageControl1->SetActivePage(TabOptions);
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };

    CBAllowMove = MakeCtl<::TCheckBox>(this, TabOptions, "CBAllowMove", 10, 10, 120, 17, QStringLiteral("Allow &Move"));
    CBAllowMove->OnClick = [this](::TObject*) { FPanel->AllowMove = CBAllowMove->Checked(); };
    CBAllowResize = MakeCtl<::TCheckBox>(this, TabOptions, "CBAllowResize", 10, 32, 120, 17, QStringLiteral("Allow &Resize"));
    CBAllowResize->OnClick = [this](::TObject*) { FPanel->AllowResize = CBAllowResize->Checked(); };
    CBDragImage = MakeCtl<::TCheckBox>(this, TabOptions, "CBDragImage", 10, 54, 120, 17, QStringLiteral("&Drag Image"));
    CBDragImage->OnClick = [this](::TObject*) { FPanel->DragImage = CBDragImage->Checked(); };
    CBAsBitmap = MakeCtl<::TCheckBox>(this, TabOptions, "CBAsBitmap", 10, 76, 120, 17, QStringLiteral("As &Bitmap"));
    CBAsBitmap->OnClick = [this](::TObject*) { FPanel->SetAsBitmap(CBAsBitmap->Checked()); };
    CBShowImage = MakeCtl<::TCheckBox>(this, TabOptions, "CBShowImage", 10, 98, 120, 17, QStringLiteral("Show &Image"));
    CBShowImage->OnClick = [this](::TObject*) { FPanel->SetShowImage(CBShowImage->Checked()); };
    RGOrientation = MakeCtl<::TRadioGroup>(this, TabOptions, "RGOrientation", 150, 10, 130, 80, QStringLiteral("Orien&tation:"));
    RGOrientation->Items()->SetStringList(
        {QStringLiteral("Default"), QStringLiteral("Portrait"), QStringLiteral("Landscape")});
    RGOrientation->OnClick = [this](::TObject*) {
        // The radio items stand in the order of the enum's values, as FormShow casts the other
        // way. No selection, -1, is raised to 0, the Default item.
        FPanel->SetOrientation(TDuzPreviewPanelOrientation(std::max(0, RGOrientation->ItemIndex())));
    };
    BPaperColor = MakeCtl<TButtonColor>(this, TabOptions, "BPaperColor", 150, 96, 130, 25, QStringLiteral("&Paper Color..."));
    BPaperColor->LinkProperty(FPanel, QStringLiteral("PaperColor"));
    Button1 = MakeCtl<::TButton>(this, bottom, "Button1", 417, 5, 75, 25, QStringLiteral("Close"));
    // It only closes: the changes are already in the panel and nobody reads the answer.
    Button1->SetModalResult(mrCancel);
    OnShow = [this](::TObject*) { FormShow(); };
    DuzTranslateControl(this);
}

// The Panel and Margins pages are made on the first visit to their tab, and the null checks keep a
// later visit from inserting them twice. The margins page is translated here because the
// constructor's translation ran before it existed.
void TFormPreviewPanelEditor::PageChange()
{
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPanel && !PanelPage)
        PanelPage = TFormDuzPanel::InsertAt(this, TabPanel, FPanel);
    else if (page == TabMargins && !MarginsPage) {
        MarginsPage = TPenDialog::InsertForm(FPanel->Margins(), TabMargins);
        DuzTranslateControl(MarginsPage);
    }
}

TFormPreviewPanelEditor::~TFormPreviewPanelEditor() = default;

// Reads the panel's present settings into the controls; any click handler this sets off writes
// back the value it was just given.
void TFormPreviewPanelEditor::FormShow()
{
    CBAllowMove->SetChecked(FPanel->AllowMove);
    CBAllowResize->SetChecked(FPanel->AllowResize);
    CBDragImage->SetChecked(FPanel->DragImage);
    CBAsBitmap->SetChecked(FPanel->AsBitmap());
    CBShowImage->SetChecked(FPanel->ShowImage());
    RGOrientation->SetItemIndex(int(FPanel->Orientation()));
}

// Makes the dialog available to DuzCreateEditorForm under the Print page's key. It has to be
// called before a preview is requested, or ChartPreview gets no form and returns without showing
// anything.
void RegisterChartPreviewForm()
{
    RegisterEditorForm(QString::fromLatin1(editorpages::Print), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TChartPreview(Owner);
        // Inside the chart editor the editor's own buttons close it.
        if (dynamic_cast<TCustomChartEditForm*>(Owner))
            form->HideCloseButton();
        // An edited object of another kind, or none, still gives a usable form: without a panel
        // FormShow disables Print and the margin controls.
        if (auto* panel = dynamic_cast<TCustomDuzPanel*>(Edited))
            form->PreviewPanel()->SetPanel(panel);
        // Handed over as a plain pointer; ChartPreview, for one, takes it into a unique_ptr and
        // frees it after the modal run.
        return form;
    });
}

}  // namespace duz
