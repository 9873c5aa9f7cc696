/*
 * Puts an antialiasing canvas on a linked chart panel while the component is active, and gives the
 * panel a plain TDuzCanvas3D when it is switched off or unlinked. Everything runs through the two
 * hooks in DuzPanelCanvasAccess, so nothing is swapped until they are filled and a panel is set.
 * The setters store their value first and then call Activate or ResetCanvas, which read the
 * fields; a setting made without a canvas waits there until Activate installs one. The installed
 * canvas points back at the component through its Tag.
 */
#include "chart/canvas/GDIPlusComponent.h"

namespace duz {

TDuzPanelCanvasAccess DuzPanelCanvasAccess;

DUZ_IMPLEMENT_CLASS(TDuzGDIPlus, TComponent)

void TDuzGDIPlus::Publish(TPublisher& p)
{
    auto b = p.For<TDuzGDIPlus>();
    b.Boolean("Active", &TDuzGDIPlus::Active, &TDuzGDIPlus::SetActive).Default(false);
    b.Boolean("Antialias", &TDuzGDIPlus::Antialias, &TDuzGDIPlus::SetAntialias).Default(true);
    b.Enum("AntiAliasText", TGDIPlusFontQualityType, &TDuzGDIPlus::AntiAliasText, &TDuzGDIPlus::SetAntiAliasText)
        .Default(gpfDefault);
    b.Float("Scale", &TDuzGDIPlus::Scale, &TDuzGDIPlus::SetScale, TFloatKind::Single)
        .StoredBy<TDuzGDIPlus>([](const TDuzGDIPlus& g) { return g.IsScaleStored(); });
    // Read after Active, so that a stored active component switches its panel once linked.
    b.Component<TComponent>("DuzPanel", &TDuzGDIPlus::DuzPanel, &TDuzGDIPlus::SetDuzPanel);
}

TDuzGDIPlus::TDuzGDIPlus(TComponent* AOwner) : TComponent(AOwner) {}

TDuzGDIPlus::~TDuzGDIPlus()
{
    RemoveTag();
    if (FDuzPanel) {
        FDuzPanel->RemoveFreeNotification(this);
        // The panel goes back to the plain canvas it had without the component.
        if (GetCanvas() && DuzPanelCanvasAccess.SetCanvas)
            DuzPanelCanvasAccess.SetCanvas(FDuzPanel, new TDuzCanvas3D());
    }
    FDuzPanel = nullptr;
}

TGDIPlusCanvas* TDuzGDIPlus::GetCanvas() const
{
    if (!FDuzPanel || !DuzPanelCanvasAccess.Canvas)
        return nullptr;
    // The cast yields null for a plain canvas, so callers use the result as the test for whether
    // there is anything to configure or replace.
    return dynamic_cast<TGDIPlusCanvas*>(DuzPanelCanvasAccess.Canvas(FDuzPanel));
}

void TDuzGDIPlus::RemoveTag()
{
    // The canvas may carry another component's Tag, which must stay.
    if (TGDIPlusCanvas* c = GetCanvas(); c && c->Tag == this)
        c->Tag = nullptr;
}

void TDuzGDIPlus::ResetCanvas()
{
    TGDIPlusCanvas* c = GetCanvas();
    if (!c)
        return;
    c->SetAnti(FAntialias);
    c->SetAntiText(FAntiAliasText);
    c->SetScale(FScale);
}

void TDuzGDIPlus::Activate()
{
    if (!FDuzPanel || !DuzPanelCanvasAccess.Canvas || !DuzPanelCanvasAccess.SetCanvas)
        return;
    if (FActive) {
        auto* canvas = new TGDIPlusCanvas();
        // The buffering choice is copied before SetCanvas, because the panel frees the old canvas
        // there.
        if (TCanvas3D* old = DuzPanelCanvasAccess.Canvas(FDuzPanel))
            canvas->SetUseBuffer(old->UseBuffer());
        DuzPanelCanvasAccess.SetCanvas(FDuzPanel, canvas);
        // ResetCanvas looks the canvas up through the panel, so it works only after SetCanvas has
        // installed the new one.
        ResetCanvas();
        canvas->Tag = this;
        canvas->GetGraphics();
        return;
    }
    RemoveTag();
    if (GetCanvas())
        DuzPanelCanvasAccess.SetCanvas(FDuzPanel, new TDuzCanvas3D());
}

void TDuzGDIPlus::SetActive(bool Value)
{
    if (FActive == Value)
        return;
    FActive = Value;
    Activate();
}

void TDuzGDIPlus::SetAntialias(bool Value)
{
    if (FAntialias == Value)
        return;
    FAntialias = Value;
    ResetCanvas();
}

void TDuzGDIPlus::SetAntiAliasText(TGDIPlusFontQuality Value)
{
    if (FAntiAliasText == Value)
        return;
    FAntiAliasText = Value;
    ResetCanvas();
}

void TDuzGDIPlus::SetScale(float Value)
{
    if (FScale == Value)
        return;
    FScale = Value;
    ResetCanvas();
}

void TDuzGDIPlus::SetDuzPanel(TComponent* Value)
{
    if (FDuzPanel == Value)
        return;
    if (FDuzPanel) {
        FDuzPanel->RemoveFreeNotification(this);
        if (GetCanvas() && DuzPanelCanvasAccess.SetCanvas)
            DuzPanelCanvasAccess.SetCanvas(FDuzPanel, new TDuzCanvas3D());
    }
    FDuzPanel = Value;
    // Without a panel there is nothing to be active on, so FActive drops and Activate returns at
    // once.
    if (FDuzPanel)
        FDuzPanel->FreeNotification(this);
    else
        FActive = false;
    Activate();
}

void TDuzGDIPlus::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDuzPanel) {
        // The panel is going: nothing of it may be touched any more.
        FDuzPanel = nullptr;
        FActive = false;
    }
}

}  // namespace duz
