/*
 * Edits the settings of a GDI+ canvas, either through the TDuzGDIPlus component behind it or on
 * the canvas itself. The object to edit arrives as a pointer in the form's Tag, which must be set
 * before the form is shown; FormShow turns it into GDIPlus, GDIPlusCanvas or both, and loads the
 * controls. The handlers then write each change at once, to the component if there is one and
 * otherwise to the canvas. Filling keeps them quiet while FormShow loads.
 */
#include "chart/editors/properties/GDIPlusEditor.h"

#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/GDIPlusComponent.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/DuzPanel.h"
#include "platform/gdiplus/GdiPlusGraphics.h"
#include "platform/gdiplus/GdiPlusText.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <cmath>
#include <memory>

namespace duz {

TGDIPlusEditor::TGDIPlusEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("GDIPlusEditor"));
    SetCaption(QStringLiteral("GDI+ Editor"));
    SetClientWidth(240);
    SetClientHeight(220);
    CBActive = MakeCtl<::TCheckBox>(this, this, "CBActive", 10, 8, 120, 17, QStringLiteral("&Active"));
    CBAntiAlias = MakeCtl<::TCheckBox>(this, this, "CBAntiAlias", 10, 32, 120, 17, QStringLiteral("A&nti alias"));
    Label3 = MakeCtl<::TLabel>(this, this, "Label3", 10, 62, 80, 13, QStringLiteral("&Text Quality:"));
    // The item index is cast straight to TGDIPlusFontQuality and back, so the order of these
    // entries must follow that enum.
    CBTextQuality = MakeListCombo(this, this, "CBTextQuality", 96, 58, 110, {"Best", "Default", "ClearType", "Normal"});
    Label3->SetFocusControl(CBTextQuality);
    Label4 = MakeCtl<::TLabel>(this, this, "Label4", 10, 96, 44, 13, QStringLiteral("&Scale:"));
    TBScale = MakeCtl<::TTrackBar>(this, this, "TBScale", 56, 90, 132, 30);
    // The track bar holds the percentage above 100: 0 stands for 100% and the maximum of 600 for
    // 700%, a scale of 7.
    TBScale->SetMax(600);
    TBScale->SetLineSize(10);
    TBScale->SetPageSize(200);
    TBScale->SetFrequency(50);
    LScale = MakeCtl<::TLabel>(this, this, "LScale", 190, 96, 44, 13, QStringLiteral("100%"));
    Label4->SetFocusControl(TBScale);
    CBBuffered = MakeCtl<::TCheckBox>(this, this, "CBBuffered", 10, 124, 140, 17, QStringLiteral("Buffered display"));
    GroupBox1 = MakeCtl<::TGroupBox>(this, this, "GroupBox1", 10, 148, 170, 66, QStringLiteral("Dots per inch:"));
    Label1 = MakeCtl<::TLabel>(this, GroupBox1, "Label1", 8, 22, 70, 13, QStringLiteral("Horizontal:"));
    Label2 = MakeCtl<::TLabel>(this, GroupBox1, "Label2", 8, 42, 70, 13, QStringLiteral("Vertical:"));
    XDPI = MakeCtl<::TLabel>(this, GroupBox1, "XDPI", 84, 22, 60, 13);
    YDPI = MakeCtl<::TLabel>(this, GroupBox1, "YDPI", 84, 42, 60, 13);
    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 220, 240, 34);
    PanelButtons->Hide();
    ButtonOK = MakeCtl<::TButton>(this, PanelButtons, "ButtonOK", 158, 5, 75, 25, QStringLiteral("OK"));
    ButtonOK->SetDefault(true);
    ButtonOK->SetModalResult(mrOk);
    CBActive->OnClick = [this](::TObject*) { CBActiveClick(); };
    CBAntiAlias->OnClick = [this](::TObject*) { CBAntiAliasClick(); };
    CBTextQuality->OnChange = [this](::TObject*) { CBTextQualityChange(); };
    TBScale->OnChange = [this](::TObject*) { TBScaleChange(); };
    CBBuffered->OnClick = [this](::TObject*) { CBBufferedClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// The button panel starts hidden and outside the client area, so the form is made taller by the
// panel's height before it is shown: 220 + 34 = 254. Changes reach the component while the dialog
// is open; the result only tells how it was closed, and nothing is rolled back when it is not OK.
bool TGDIPlusEditor::ModalShow(::TComponent* AOwner, TDuzGDIPlus* AGDIPlus)
{
    std::unique_ptr<TGDIPlusEditor> form(new TGDIPlusEditor(AOwner));
    form->SetBorderStyle(::bsDialog);
    form->SetClientHeight(form->ClientHeight() + form->PanelButtons->Height());
    form->PanelButtons->Show();
    PositionToCenter(form.get());
    form->SetTag(ObjectToTag(AGDIPlus));
    return form->ShowModal() == mrOk;
}

// Both pointers are cleared and resolved again on each show, so a changed Tag is picked up. A
// component in Tag leaves GDIPlusCanvas null; a canvas in Tag may also lead to its component
// through the canvas' own Tag. If Tag is zero, both stay null and the handlers have nothing to
// write to.
void TGDIPlusEditor::FormShow()
{
    Filling = true;
    GDIPlusCanvas = nullptr;
    GDIPlus = nullptr;
    auto* edited = reinterpret_cast<duz::TObject*>(Tag());
    if (auto* component = dynamic_cast<TDuzGDIPlus*>(edited)) {
        GDIPlus = component;
    } else if (auto* canvas = dynamic_cast<TGDIPlusCanvas*>(edited)) {
        GDIPlusCanvas = canvas;
        GDIPlus = dynamic_cast<TDuzGDIPlus*>(canvas->Tag);
    }
    if (GDIPlus) {
        CBActive->SetChecked(GDIPlus->Active());
        CBAntiAlias->SetChecked(GDIPlus->Antialias());
        CBTextQuality->SetItemIndex(GDIPlus->AntiAliasText());
        // Rounding matters here: a scale held as the float 1.3 gives about 29.999995, which a
        // plain cast would cut to 29 instead of 30.
        TBScale->SetPosition(int(std::nearbyint((GDIPlus->Scale() - 1) * 100)));
        if (::TWinControl* host = Parent())
            host->SetEnabled(true);
    } else {
        // Without a component there is nothing to switch on or off, so the box is hidden rather
        // than left without effect.
        CBActive->SetVisible(false);
        if (GDIPlusCanvas) {
            CBAntiAlias->SetChecked(GDIPlusCanvas->AntiAlias());
            CBTextQuality->SetItemIndex(GDIPlusCanvas->GetAntiText());
            TBScale->SetPosition(int(std::nearbyint((GDIPlusCanvas->Scale() - 1) * 100)));
        }
    }
    // Written here as well, so the label is right whether or not setting the position raised a
    // change.
    LScale->SetCaption(QString::number(TBScale->Position() + 100) + QLatin1Char('%'));
    if (GDIPlusCanvas) {
        CBBuffered->SetChecked(GDIPlusCanvas->UseBuffer());
        gdiplus::Graphics* graphics = GDIPlusCanvas->GetGraphics();
        // The canvas may have no graphics object at this moment; the library's default resolution
        // is shown then.
        XDPI->SetCaption(FloatToStr(graphics ? graphics->GetDpiX() : gdiplus::DefaultDpi));
        YDPI->SetCaption(FloatToStr(graphics ? graphics->GetDpiY() : gdiplus::DefaultDpi));
    } else {
        for (::TControl* c : std::initializer_list<::TControl*>{Label1, Label2, CBBuffered})
            c->SetEnabled(false);
    }
    DuzTranslateControl(this);
    ICreating = false;
    Filling = false;
}

// No component is ever made for the canvas here: that happens only while a chart is being
// designed, which a running program never does.

void TGDIPlusEditor::CBAntiAliasClick()
{
    if (Filling)
        return;
    // The component takes precedence when both are known; the canvas is written directly only when
    // no component was found.
    if (GDIPlus)
        GDIPlus->SetAntialias(CBAntiAlias->Checked());
    else if (GDIPlusCanvas)
        GDIPlusCanvas->SetAnti(CBAntiAlias->Checked());
}

void TGDIPlusEditor::CBTextQualityChange()
{
    if (Filling || CBTextQuality->ItemIndex() < 0)
        return;
    const auto quality = TGDIPlusFontQuality(CBTextQuality->ItemIndex());
    if (GDIPlus)
        GDIPlus->SetAntiAliasText(quality);
    else if (GDIPlusCanvas)
        GDIPlusCanvas->SetAntiText(quality);
}

void TGDIPlusEditor::TBScaleChange()
{
    // The label follows the bar even while Filling is set; only the write to the edited object is
    // held back.
    LScale->SetCaption(QString::number(TBScale->Position() + 100) + QLatin1Char('%'));
    if (Filling)
        return;
    // The reverse of the mapping in FormShow: position 50 becomes a scale of 1.5.
    const float scale = float(1 + TBScale->Position() * 0.01);
    if (GDIPlus)
        GDIPlus->SetScale(scale);
    else if (GDIPlusCanvas)
        GDIPlusCanvas->SetScale(scale);
}

// The panel set by the host comes first, then the component's own chart. The result is null when
// neither exists, so callers must check it.
TCustomDuzPanel* TGDIPlusEditor::RepaintedPanel() const
{
    if (Panel)
        return Panel;
    return GDIPlus ? dynamic_cast<TCustomDuzPanel*>(GDIPlus->DuzPanel()) : nullptr;
}

// Buffering exists only on the canvas, so this does nothing without one. The comparison also skips
// the repaint when the box already agrees with the canvas.
void TGDIPlusEditor::CBBufferedClick()
{
    if (Filling || !GDIPlusCanvas || GDIPlusCanvas->UseBuffer() == CBBuffered->Checked())
        return;
    GDIPlusCanvas->SetUseBuffer(CBBuffered->Checked());
    if (TCustomDuzPanel* panel = RepaintedPanel())
        panel->Invalidate();
}

void TGDIPlusEditor::CBActiveClick()
{
    if (Filling || !GDIPlus)
        return;
    GDIPlus->SetActive(CBActive->Checked());
    // Active() is read back instead of trusting the box, and the canvas pointer is dropped when
    // the component is inactive, so that CBBufferedClick does not write to a canvas that is no
    // longer in use.
    GDIPlusCanvas = GDIPlus->Active() ? GDIPlus->GetCanvas() : nullptr;
}

}  // namespace duz
