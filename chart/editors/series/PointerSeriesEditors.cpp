/*
 * Three small editors that reuse a base editor's form and change one control each. Every
 * constructor sets its own OnShow, which first runs the inherited FormShow to load the series and
 * only then hides or links that control. The pens are linked at show time because the series is
 * taken from the form's Tag.
 */
#include "chart/editors/series/PointerSeriesEditors.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/points/MyPoint.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TBubbleSeriesEditor::TBubbleSeriesEditor(::TComponent* AOwner) : TSeriesPointerEditor(AOwner)
{
    SetName(QStringLiteral("BubbleSeriesEditor"));
    OnShow = [this](::TObject*) {
        FormShow();
        // A bubble is its pointer: it cannot be hidden.
        CBDrawPoint->SetVisible(false);
    };
}

TLinePointEditor::TLinePointEditor(::TComponent* AOwner) : TSeriesPointerEditor(AOwner)
{
    SetName(QStringLiteral("LinePointEditor"));
    BLines = MakeCtl<TButtonPen>(this, TabFormat, "BLines", 240, 8, 90, 25, QStringLiteral("&Lines..."));
    OnShow = [this](::TObject*) {
        FormShow();
        // Runs on each showing, so the button follows whichever series the Tag names then; without
        // one of this type the link is skipped.
        if (auto* series = TagObject<TMyPointSeries>(this))
            BLines->LinkPen(series->LinesPen());
    };
}

TBarJoinEditor::TBarJoinEditor(::TComponent* AOwner) : TBarSeriesEditor(AOwner)
{
    SetName(QStringLiteral("BarJoinEditor"));
    BJoin = MakeCtl<TButtonPen>(this, TabSheet1, "BJoin", 290, 108, 90, 25, QStringLiteral("&Join..."));
    OnShow = [this](::TObject*) {
        FormShow();
        if (auto* series = TagObject<TBarJoinSeries>(this))
            BJoin->LinkPen(series->JoinPen());
    };
}

}  // namespace duz
