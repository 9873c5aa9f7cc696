/*
 * Edits two numbers of the series as text and adds a pointer page for each of its two symbols.
 * FormShow takes the series from the form's tag and fills both edits with Filling raised; after
 * that each keystroke goes through the edit's change handler to the series.
 */
#include "chart/editors/series/PointFigureEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/series/PointFigureSeries.h"
#include "platform/text/Format.h"
#include "platform/ui/StdControls.h"

namespace duz {

TPointFigureEditor::TPointFigureEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("PointFigureEditor"));
    SetAlign(alClient);
    SetClientWidth(300);
    SetClientHeight(90);
    Label1 = MakeCtl<::TLabel>(this, this, "Label1", 8, 12, 120, 13, QStringLiteral("&Box size:"));
    EBoxSize = MakeCtl<::TEdit>(this, this, "EBoxSize", 132, 8, 80, 21);
    Label1->SetFocusControl(EBoxSize);
    Label2 = MakeCtl<::TLabel>(this, this, "Label2", 8, 42, 120, 13, QStringLiteral("&Reversal amount:"));
    EReversal = MakeCtl<::TEdit>(this, this, "EReversal", 132, 38, 80, 21);
    Label2->SetFocusControl(EReversal);
    EBoxSize->OnChange = [this](::TObject*) { EBoxSizeChange(); };
    EReversal->OnChange = [this](::TObject*) { EReversalChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TPointFigureEditor::FormShow()
{
    PointFigure = TagObject<TPointFigureSeries>(this);
    if (!PointFigure)
        return;
    // Setting the text fires the change handlers; without the flag they would parse the formatted
    // text and write it back to the series.
    Filling = true;
    EReversal->SetText(FloatToStr(PointFigure->ReversalAmount()));
    EBoxSize->SetText(FloatToStr(PointFigure->BoxSize()));
    Filling = false;
    // Both pages are inserted into the parent once; a later show finds them set and adds nothing.
    if (Parent() && !UpForm)
        UpForm.Set(InsertPointerPage(Parent(), PointFigure->UpSymbol(), DuzMsg_Up));
    if (Parent() && !DownForm)
        DownForm.Set(InsertPointerPage(Parent(), PointFigure->DownSymbol(), DuzMsg_Down));
}

void TPointFigureEditor::EBoxSizeChange()
{
    // The handler runs at each keystroke, so the text may be half typed. The present box size is
    // passed as the value to fall back on.
    if (!Filling && PointFigure && FormShowing(this))
        PointFigure->SetBoxSize(TextToRealOr(EBoxSize->Text(), PointFigure->BoxSize()));
}

void TPointFigureEditor::EReversalChange()
{
    if (!Filling && PointFigure && FormShowing(this))
        PointFigure->SetReversalAmount(TextToRealOr(EReversal->Text(), PointFigure->ReversalAmount()));
}

}  // namespace duz
