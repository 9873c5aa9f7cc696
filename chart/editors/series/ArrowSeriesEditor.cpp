/*
 * Builds a tabbed form that edits one arrow series directly, with no separate apply step. The
 * constructor makes the controls and their handlers, FormShow finds the series and copies its
 * values into the controls, and the handlers write user changes back. The Filling flag is shared
 * by loading and handlers so that a value being loaded is not taken for an edit. The border and
 * pattern tabs get their content when the page changes, from the pointer's pen and brush.
 */
#include "chart/editors/series/ArrowSeriesEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "chart/engine/SeriesPointer.h"
#include "chart/points/ArrowCha.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

TArrowSeriesEditor::TArrowSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ArrowSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 200, true);
    TabFormat = MakeSheet(this, PageControl1, "TabFormat", "Format");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");
    TabPattern = MakeSheet(this, PageControl1, "TabPattern", "Pattern");
    Label1 = MakeLabelFor(this, TabFormat, "Label1", 8, 12, "&Width:");
    // The call returns the up-down and stores the new edit through its last argument, so the label
    // can be given its focus control only afterwards.
    UDArrowWidth = MakeUpDownEdit(this, TabFormat, "SEArrowWidth", "UDArrowWidth", 90, 8, 1, 100, SEArrowWidth);
    Label1->SetFocusControl(SEArrowWidth);
    Label2 = MakeLabelFor(this, TabFormat, "Label2", 8, 40, "&Height:");
    UDArrowHeight = MakeUpDownEdit(this, TabFormat, "SEArrowHeight", "UDArrowHeight", 90, 36, 1, 100, SEArrowHeight);
    Label2->SetFocusControl(SEArrowHeight);
    Label3 = MakeLabelFor(this, TabFormat, "Label3", 8, 70, "&Size:");
    SBPercent = MakeCtl<::TScrollBar>(this, TabFormat, "SBPercent", 90, 68, 120, 17);
    SBPercent->SetMax(100);
    Label3->SetFocusControl(SBPercent);
    LPercent = MakeCtl<::TLabel>(this, TabFormat, "LPercent", 218, 70, 40, 13, QStringLiteral("50%"));
    Label4 = MakeLabelFor(this, TabFormat, "Label4", 8, 100, "&Transparency:");
    UDTransp = MakeUpDownEdit(this, TabFormat, "ETransp", "UDTransp", 90, 96, 0, 100, ETransp);
    Label4->SetFocusControl(ETransp);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabFormat, "CBColorEach", 260, 10, 120, 17, QStringLiteral("Color &Each"));
    BArrowColor = MakeCtl<TButtonColor>(this, TabFormat, "BArrowColor", 260, 34, 90, 25, QStringLiteral("&Color..."));
    CBFill2D = MakeCtl<::TCheckBox>(this, TabFormat, "CBFill2D", 260, 70, 120, 17, QStringLiteral("Fill in 2D"));
    PageControl1->SetActivePage(TabFormat);

    // Wraps a setter so that it runs only with a series linked, no load in progress and the form
    // showing. Edits can raise OnChange for changes made by code, which must not reach the series.
    const auto whileShowing = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!Filling && Arrow && FormShowing(this))
                apply();
        };
    };
    SEArrowWidth->OnChange = whileShowing([this] { Arrow->SetArrowWidth(UDArrowWidth->Position()); });
    SEArrowHeight->OnChange = whileShowing([this] { Arrow->SetArrowHeight(UDArrowHeight->Position()); });
    // The caption reads the percentage back from the series, so it shows what the series kept
    // rather than the raw scroll position.
    SBPercent->OnChange = whileShowing([this] {
        Arrow->SetArrowPercent(SBPercent->Position());
        LPercent->SetCaption(QStringLiteral("%1%").arg(Arrow->ArrowPercent()));
    });
    ETransp->OnChange = whileShowing([this] { Arrow->SetTransparency(UDTransp->Position()); });
    CBColorEach->OnClick = [this](::TObject*) { CBColorEachClick(); };
    CBFill2D->OnClick = [this](::TObject*) {
        if (!Filling && Arrow)
            Arrow->SetFill2D(CBFill2D->Checked());
    };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TArrowSeriesEditor::FormShow()
{
    // The lookup is repeated on each show. If it finds nothing, Arrow is null and the handlers do
    // nothing.
    Arrow = TagObject<TArrowSeries>(this);
    if (!Arrow)
        return;
    // The earlier value is kept and put back at the end, so a load nested in another one does not
    // lower the flag too soon.
    const bool filling = std::exchange(Filling, true);
    CBColorEach->SetChecked(Arrow->ColorEachPoint());
    UDArrowWidth->SetPosition(Arrow->ArrowWidth());
    UDArrowHeight->SetPosition(Arrow->ArrowHeight());
    SBPercent->SetPosition(Arrow->ArrowPercent());
    LPercent->SetCaption(QStringLiteral("%1%").arg(Arrow->ArrowPercent()));
    UDTransp->SetPosition(Arrow->Transparency());
    CBFill2D->SetChecked(Arrow->Fill2D());
    LinkSeriesColor(BArrowColor, Arrow);
    Filling = filling;
}

void TArrowSeriesEditor::CBColorEachClick()
{
    if (Filling || !Arrow)
        return;
    // One colour for the whole series makes no sense while points have their own, so the button is
    // enabled only when the box is clear.
    Arrow->SetColorEachPoint(CBColorEach->Checked());
    BArrowColor->SetEnabled(!CBColorEach->Checked());
    // Each point's own colour fills the arrows: the pointer's colour goes automatic.
    if (CBColorEach->Checked())
        Arrow->Pointer()->SetColor(clDuzColor);
}

void TArrowSeriesEditor::PageControl1Change()
{
    if (!Arrow)
        return;
    ::TTabSheet* page = PageControl1->ActivePage();
    // Both candidate tabs are passed along with the active one, each with the pointer part it
    // edits.
    FillPenOrPatternTab(page, TabBorder, Arrow->Pointer()->Pen(), TabPattern, Arrow->Pointer()->Brush());
}

}  // namespace duz
