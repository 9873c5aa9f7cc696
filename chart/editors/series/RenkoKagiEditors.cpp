/*
 * Builds the option forms of two series and writes edits straight to the series. Both forms start
 * with a null series pointer and get it in FormShow through TagObject. The renko form copies the
 * settings into its own controls and uses Filling to keep its handlers quiet meanwhile. The kagi
 * form has no such controls: its four pages hold inserted pen and symbol editors, so it needs no
 * flag.
 */
#include "chart/editors/series/RenkoKagiEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/financial/DuzRenkoSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TRenkoSeriesEditor::TRenkoSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("RenkoSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200);
    TabOptions = MakeSheet(this, PageControl1, "TabOptions", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    Label1 = MakeLabelFor(this, TabOptions, "Label1", 8, 12, "&Box size:");
    EBoxSize = MakeCtl<::TEdit>(this, TabOptions, "EBoxSize", 80, 8, 80, 21);
    EBoxSize->SetText(QStringLiteral("1"));
    Label1->SetFocusControl(EBoxSize);
    CBDraw3D = MakeCtl<::TCheckBox>(this, TabOptions, "CBDraw3D", 180, 10, 100, 17, QStringLiteral("Draw &3D"));
    BUp = MakeCtl<TButtonColor>(this, TabOptions, "BUp", 8, 40, 90, 25, QStringLiteral("&Up..."));
    BDown = MakeCtl<TButtonColor>(this, TabOptions, "BDown", 108, 40, 90, 25, QStringLiteral("&Down..."));
    Label2 = MakeLabelFor(this, TabOptions, "Label2", 8, 78, "&Transparency:");
    LTransp = MakeCtl<::TLabel>(this, TabOptions, "LTransp", 104, 78, 40, 13, QStringLiteral("0"));
    TBTransp = MakeCtl<::TTrackBar>(this, TabOptions, "TBTransp", 8, 94, 170, 28);
    TBTransp->SetMax(100);
    TBTransp->SetFrequency(5);
    Label2->SetFocusControl(TBTransp);
    PageControl1->SetActivePage(TabOptions);

    EBoxSize->OnChange = [this](::TObject*) {
        // The current box size is the fallback, so text that isn't a number changes nothing: with
        // a size of 2, typing abc sets 2 again.
        if (!Filling && Renko)
            Renko->SetBoxSize(TextToRealOr(EBoxSize->Text(), Renko->BoxSize()));
    };
    CBDraw3D->OnClick = [this](::TObject*) {
        if (!Filling && Renko)
            Renko->SetDraw3D(CBDraw3D->Checked());
    };
    TBTransp->OnChange = [this](::TObject*) {
        if (Filling || !Renko || !FormShowing(this))
            return;
        Renko->SetTransparency(TBTransp->Position());
        // The label takes the series' value after the change, not the bar's position.
        LTransp->SetCaption(QString::number(Renko->Transparency()));
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TRenkoSeriesEditor::FormShow()
{
    Renko = TagObject<TRenkoSeries>(this);
    if (!Renko)
        return;
    const bool filling = std::exchange(Filling, true);
    CBDraw3D->SetChecked(Renko->Draw3D());
    // The swing colours are linked by property name, so a rename in the series class has to be
    // repeated in these strings.
    BUp->LinkProperty(Renko, QStringLiteral("UpSwingColor"));
    BDown->LinkProperty(Renko, QStringLiteral("DownSwingColor"));
    // Setting the text can fire OnChange; the guard stops the handler from reading the formatted
    // number back into the series.
    EBoxSize->SetText(FloatToStr(Renko->BoxSize()));
    TBTransp->SetPosition(Renko->Transparency());
    LTransp->SetCaption(QString::number(Renko->Transparency()));
    Filling = filling;
}

void TRenkoSeriesEditor::PageControl1Change()
{
    if (!Renko)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    FillPenOrPatternTab(page, TabBorder, Renko->Pen(), TabPattern, Renko->Brush());
}

TKagiSeriesEditor::TKagiSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("KagiSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220);
    TabUp = MakeSheet(this, PageControl1, "TabUp", "Up");
    TabDown = MakeSheet(this, PageControl1, "TabDown", "Down");
    TabBuy = MakeSheet(this, PageControl1, "TabBuy", "Buy");
    TabSell = MakeSheet(this, PageControl1, "TabSell", "Sell");
    PageControl1->SetActivePage(TabUp);
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TKagiSeriesEditor::FormShow()
{
    Kagi = TagObject<TKagiSeries>(this);
    if (!Kagi)
        return;
    // The symbol pages are filled as soon as the form shows, while the pen pages wait for
    // PageControl1Change. FormShow can run more than once, hence FillTabOnce.
    FillTabOnce(TabBuy, [this] { TSeriesPointerEditor::InsertForm(Kagi->BuySymbol(), TabBuy); });
    FillTabOnce(TabSell, [this] { TSeriesPointerEditor::InsertForm(Kagi->SellSymbol(), TabSell); });
    // TabUp is already the active page, chosen before OnChange was assigned, so no change event
    // fills it. Without this call the Up page would stay empty until the user left it and came
    // back.
    PageControl1Change();
}

// Has no branch for Buy and Sell, because FormShow fills those two itself.
void TKagiSeriesEditor::PageControl1Change()
{
    if (!Kagi)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabUp)
        FillTabOnce(TabUp, [this] { TPenDialog::InsertForm(Kagi->UpSwing(), TabUp); });
    else if (page == TabDown)
        FillTabOnce(TabDown, [this] { TPenDialog::InsertForm(Kagi->DownSwing(), TabDown); });
}

}  // namespace duz
