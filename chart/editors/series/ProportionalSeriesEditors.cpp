/*
 * Builds three option forms for chart series and ties their controls to the series being edited.
 * The constructors create the controls and hook up handlers while the series pointer is still
 * null; FormShow, run from OnShow, fetches the series with TagObject and copies its settings into
 * the controls. From then on an edit goes straight to the series, with no apply step. The Filling
 * flag is up while controls are being loaded, so change handlers don't send those values back. Pen
 * and brush pages are filled when PageControl1Change finds them active.
 */
#include "chart/editors/series/ProportionalSeriesEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzGradient.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/diagrams/DuzFunnel.h"
#include "chart/diagrams/DuzPyramid.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <utility>

namespace duz {

namespace {
::TTrackBar* makeFigureTransparency(::TForm* Owner, ::TWinControl* Parent, int Top)
{
    // The position goes unscaled to SetTransparency, so a maximum of 100 keeps the bar on the
    // series' own scale: position 35 sets a transparency of 35.
    auto* track = MakeCtl<::TTrackBar>(Owner, Parent, "TBTransp", 8, Top, 170, 28);
    track->SetMax(100);
    track->SetFrequency(5);
    return track;
}
}  // namespace

// --- pyramid

TPyramidSeriesEditor::TPyramidSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("PyramidSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Size %:");
    // This call also fills in Edit1, so it has to come before the lines that use Edit1.
    UDSize = MakeUpDownEdit(this, TabOptions, "Edit1", "UDSize", 70, 8, 0, 100, Edit1);
    UDSize->SetIncrement(5);
    Label1->SetFocusControl(Edit1);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabOptions, "CBColorEach", 8, 42, 120, 17, QStringLiteral("Color &Each"));
    BColor = MakeCtl<TButtonColor>(this, TabOptions, "BColor", 150, 38, 90, 25, QStringLiteral("&Color..."));
    CBDefColor = MakeCtl<::TCheckBox>(this, TabOptions, "CBDefColor", 250, 42, 90, 17, QStringLiteral("&Default"));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 76, "&Transparency:");
    TBTransp = makeFigureTransparency(this, TabOptions, 92);
    Label2->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    // Three tests are needed: Filling rejects values that FormShow is writing, the null test
    // covers the time before a series is attached, and FormShowing rejects changes made while the
    // form isn't on screen.
    Edit1->OnChange = [this](::TObject*) {
        if (!Filling && Pyramid && FormShowing(this))
            Pyramid->SetSizePercent(UDSize->Position());
    };
    CBColorEach->OnClick = [this](::TObject*) {
        if (Filling || !Pyramid)
            return;
        Pyramid->SetColorEachPoint(CBColorEach->Checked());
        // One colour for the whole series has no use while each point has its own, so the button
        // is off as long as the box is checked.
        BColor->SetEnabled(!CBColorEach->Checked());
    };
    BColor->OnClick = [this](::TObject*) { CheckDefColor(); };
    // Acts only when the box gets checked. The box is then disabled, so the way back from the
    // default colour is to pick one with BColor, whose handler calls CheckDefColor.
    CBDefColor->OnClick = [this](::TObject*) {
        if (Filling || !Pyramid || !CBDefColor->Checked())
            return;
        Pyramid->SetDefaultColor();
        BColor->RefreshSymbol();
        CBDefColor->SetEnabled(false);
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (!Filling && Pyramid && FormShowing(this))
            Pyramid->SetTransparency(TBTransp->Position());
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TPyramidSeriesEditor::FormShow()
{
    Pyramid = TagObject<TPyramidSeries>(this);
    if (!Pyramid)
        return;
    // The old flag is saved and put back, not simply cleared, so a fill that runs inside another
    // one leaves the outer guard in place.
    const bool filling = std::exchange(Filling, true);
    UDSize->SetPosition(Pyramid->SizePercent());
    CBColorEach->SetChecked(Pyramid->ColorEachPoint());
    BColor->SetEnabled(!Pyramid->ColorEachPoint());
    TBTransp->SetPosition(Pyramid->Transparency());
    LinkSeriesColor(BColor, Pyramid);
    Filling = filling;
    CheckDefColor();
}

// Derives the Default box from the series' explicit colour. The value clDuzColor stands for no
// colour of its own, so the box shows checked and disabled; with a different colour it's cleared
// and enabled, ready to be clicked.
void TPyramidSeriesEditor::CheckDefColor()
{
    if (!Pyramid)
        return;
    const bool automatic = Pyramid->ExplicitColor() == clDuzColor;
    // Without the guard, setting the box could run its own OnClick handler and so write to the
    // series during a mere refresh.
    const bool filling = std::exchange(Filling, true);
    CBDefColor->SetChecked(automatic);
    Filling = filling;
    CBDefColor->SetEnabled(!automatic);
}

// The pen goes with the Border page and the brush with the Pattern page. This waits for a page
// change because the series isn't known yet when the form is built.
void TPyramidSeriesEditor::PageControl1Change()
{
    if (!Pyramid)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    FillPenOrPatternTab(page, TabBorder, Pyramid->Pen(), TabPattern, Pyramid->Brush());
}

// --- volume pipe

TVolumePipeSeriesEditor::TVolumePipeSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("VolumePipeSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabLines = MakeSheet(this, PageControl1, "TabLines", "Lines");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Cone Percent:");
    UpDown1 = MakeUpDownEdit(this, TabOptions, "Edit2", "UpDown1", 100, 8, 0, 100, Edit2);
    UpDown1->SetIncrement(5);
    Edit2->SetText(QStringLiteral("30"));
    Label1->SetFocusControl(Edit2);
    CheckGradient = MakeCtl<::TCheckBox>(this, TabOptions, "CheckGradient", 8, 40, 120, 17, QStringLiteral("&Gradient"));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 140, 42, "Gradient &Direction:");
    CBDirection = MakeListCombo(this, TabOptions, "CBDirection", 270, 38, 110, {"Top Bottom", "Left Right"});
    Label2->SetFocusControl(CBDirection);
    CheckBox1 = MakeCtl<::TCheckBox>(this, TabOptions, "CheckBox1", 8, 70, 150, 17, QStringLiteral("&Brush Back Clear"));
    Label3 = MakeLabelFor(this, TabOptions, "Label3", 8, 100, "Tra&nsparency:");
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 104, 100, 40, 13, QStringLiteral("0"));
    TBTransp = makeFigureTransparency(this, TabOptions, 116);
    Label3->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    Edit2->OnChange = [this](::TObject*) { Edit2Change(); };
    CheckGradient->OnClick = [this](::TObject*) {
        if (!Filling && VolumePipe)
            VolumePipe->Brush()->Gradient()->SetVisible(CheckGradient->Checked());
    };
    CBDirection->OnChange = [this](::TObject*) {
        if (!Filling && VolumePipe)
            VolumePipe->Brush()->Gradient()->SetDirection(CBDirection->ItemIndex() == 0 ? gdTopBottom : gdRightLeft);
    };
    CheckBox1->OnClick = [this](::TObject*) {
        if (!Filling && VolumePipe)
            VolumePipe->Brush()->SetStyle(CheckBox1->Checked() ? bsClear : bsSolid);
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (Filling || !VolumePipe || !FormShowing(this))
            return;
        VolumePipe->SetTransparency(TBTransp->Position());
        // Read back from the series, so the label shows the value it holds and not just the bar's
        // position.
        LTransp->SetCaption(QString::number(VolumePipe->Transparency()));
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TVolumePipeSeriesEditor::FormShow()
{
    VolumePipe = TagObject<TVolumePipeSeries>(this);
    if (!VolumePipe)
        return;
    const bool filling = std::exchange(Filling, true);
    Edit2->SetText(QString::number(VolumePipe->ConePercent()));
    TDuzGradient* gradient = VolumePipe->Brush()->Gradient();
    CheckGradient->SetChecked(gradient->Visible());
    CBDirection->SetItemIndex(gradient->Direction() == gdTopBottom ? 0 : 1);
    CheckBox1->SetChecked(VolumePipe->Brush()->Style() == bsClear);
    TBTransp->SetPosition(VolumePipe->Transparency());
    LTransp->SetCaption(QString::number(VolumePipe->Transparency()));
    Filling = filling;
}

// Reads the typed text, unlike the pyramid's size, which comes from the up-down. Blanks around the
// number are dropped. Text that isn't a whole number, such as 4x, makes StrToInt throw; the
// message is shown and the cone keeps its last value.
void TVolumePipeSeriesEditor::Edit2Change()
{
    if (Filling || !VolumePipe)
        return;
    try {
        VolumePipe->SetConePercent(StrToInt(Edit2->Text().trimmed()));
    } catch (const EConvertError& e) {
        Dialogs::MessageDlg(QString(), e.Message(), Dialogs::mtError, Dialogs::mbOKOnly, 0);
    }
}

// Two different pens are edited here, Pen on the Border page and LinesPen on the Lines page. The
// Options page matches no branch, as the constructor has already built its controls.
void TVolumePipeSeriesEditor::PageControl1Change()
{
    if (!VolumePipe)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabBorder)
        FillTabOnce(TabBorder, [this] { TPenDialog::InsertForm(VolumePipe->Pen(), TabBorder); });
    else if (page == TabLines)
        FillTabOnce(TabLines, [this] { TPenDialog::InsertForm(VolumePipe->LinesPen(), TabLines); });
    else if (page == TabPattern)
        FillTabOnce(TabPattern, [this] { TBrushDialog::AddDialog(VolumePipe->Brush(), TabPattern); });
}

// --- funnel

TFunnelSeriesEditor::TFunnelSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FunnelSeriesEditor"));
    SetAlign(alClient);
    SetClientWidth(360);
    SetClientHeight(110);
    ButtonPen1 = MakeCtl<TButtonPen>(this, this, "ButtonPen1", 8, 8, 100, 25, QStringLiteral("&Lines..."));
    ButtonPen2 = MakeCtl<TButtonPen>(this, this, "ButtonPen2", 116, 8, 100, 25, QStringLiteral("&Border..."));
    Button1 = MakeCtl<::TButton>(this, this, "Button1", 224, 8, 100, 25, QStringLiteral("&Pattern..."));
    AboveColor = MakeCtl<TButtonColor>(this, this, "AboveColor", 8, 42, 100, 25, QStringLiteral("&Above..."));
    WithinColor = MakeCtl<TButtonColor>(this, this, "WithinColor", 116, 42, 100, 25, QStringLiteral("&Within..."));
    BelowColor = MakeCtl<TButtonColor>(this, this, "BelowColor", 224, 42, 100, 25, QStringLiteral("B&elow..."));
    Label1 = MakeLabelFor(this, this, "Label1", 8, 82, "&Dif. Limit:");
    DifLimit = MakeUpDownEdit(this, this, "Edit1", "DifLimit", 80, 78, 1, 50, Edit1);
    Label1->SetFocusControl(Edit1);
    Edit1->OnChange = [this](::TObject*) {
        if (!Filling && Funnel && FormShowing(this))
            Funnel->SetDifferenceLimit(DifLimit->Position());
    };
    Button1->OnClick = [this](::TObject*) {
        if (Funnel)
            EditChartBrush(this, Funnel->Brush());
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TFunnelSeriesEditor::FormShow()
{
    Funnel = TagObject<TFunnelSeries>(this);
    if (!Funnel)
        return;
    const bool filling = std::exchange(Filling, true);
    ButtonPen1->LinkPen(Funnel->LinesPen());
    ButtonPen2->LinkPen(Funnel->Pen());
    // The colour buttons reach the series by property name, so these strings must match the names
    // in the funnel series; a mismatch isn't caught when compiling.
    AboveColor->LinkProperty(Funnel, QStringLiteral("AboveColor"));
    WithinColor->LinkProperty(Funnel, QStringLiteral("WithinColor"));
    BelowColor->LinkProperty(Funnel, QStringLiteral("BelowColor"));
    // The up-down holds whole numbers, while the limit may have a fraction. In the default
    // rounding mode nearbyint takes halves to the even neighbour: 2.5 shows as 2 and 3.5 as 4.
    // With the guard up the rounded figure isn't written back, so the series keeps its exact limit
    // until the user edits it.
    DifLimit->SetPosition(int(std::nearbyint(Funnel->DifferenceLimit())));
    Filling = filling;
}

}  // namespace duz
