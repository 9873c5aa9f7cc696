/*
 * Extends the pen dialog into the editor of a fast line series: the dialog's pages edit the line's
 * pen, and an added Options sheet holds the stairs, nulls and drawing choices. FastLineShow takes
 * the series from the Tag, gives its pen to the dialog, fills the sheet with CreatingForm set and
 * only then runs FormShow. The sheet's handlers are wrapped so that they do nothing during that
 * fill or without a series.
 */
#include "chart/editors/series/FastLineEditor.h"

#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/series/FastLineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TFastLineSeriesEditor::TFastLineSeriesEditor(::TComponent* AOwner) : TPenDialog(AOwner)
{
    SetName(QStringLiteral("FastLineSeriesEditor"));
    // An embedded page: no OK and Cancel.
    PanelButtons->Hide();
    SetAlign(alClient);
    TabSheet3 = MakeSheet(this, PageControl1, "TabSheet3", "Options");
    GBStair = MakeCtl<::TGroupBox>(this, TabSheet3, "GBStair", 8, 4, 180, 50, QStringLiteral("Line Mode:"));
    CBStairs = MakeCtl<::TCheckBox>(this, GBStair, "CBStairs", 10, 20, 76, 17, QStringLiteral("&Stairs"));
    CBInvStairs = MakeCtl<::TCheckBox>(this, GBStair, "CBInvStairs", 90, 20, 84, 17, QStringLiteral("&Inverted"));
    Label3 = MakeCtl<::TLabel>(this, TabSheet3, "Label3", 8, 68, 84, 13, QStringLiteral("&Treat Nulls:"));
    CBNulls = MakeListCombo(this, TabSheet3, "CBNulls", 96, 64, 110, {"Dont Paint", "Skip", "Ignore"});
    Label3->SetFocusControl(CBNulls);
    CBDrawAll = MakeCtl<::TCheckBox>(this, TabSheet3, "CBDrawAll", 8, 100, 90, 17, QStringLiteral("Draw &All"));
    CBDrawAllStyle = MakeListCombo(this, TabSheet3, "CBDrawAllStyle", 110, 96, 110, {"First", "Min and Max"});
    CBFastPen = MakeCtl<::TCheckBox>(this, TabSheet3, "CBFastPen", 8, 130, 110, 17, QStringLiteral("&Fast Pen"));
    Label4 = MakeCtl<::TLabel>(this, TabSheet3, "Label4", 8, 162, 84, 13, QStringLiteral("Dra&w Style:"));
    CBDrawStyle = MakeListCombo(this, TabSheet3, "CBDrawStyle", 96, 158, 110, {"Segments", "All"});
    Label4->SetFocusControl(CBDrawStyle);

    // Wraps an action into an event handler that first checks CreatingForm and FastLine.
    // CBNullsChange and CBDrawAllClick use FastLine unchecked and count on being called through
    // this wrapper.
    const auto guarded = [this](auto apply) {
        return [this, apply](::TObject*) {
            if (!CreatingForm && FastLine)
                apply();
        };
    };
    CBStairs->OnClick = guarded([this] {
        FastLine->SetStairs(CBStairs->Checked());
        // Inverted only has a meaning for stairs, so its box is enabled together with them; its
        // tick is kept while disabled.
        CBInvStairs->SetEnabled(CBStairs->Checked());
    });
    CBInvStairs->OnClick = guarded([this] { FastLine->SetInvertedStairs(CBInvStairs->Checked()); });
    CBNulls->OnChange = guarded([this] { CBNullsChange(); });
    CBDrawAll->OnClick = guarded([this] { CBDrawAllClick(); });
    CBDrawAllStyle->OnChange =
        guarded([this] { FastLine->SetDrawAllPointsStyle(TDrawAllPointsStyle(CBDrawAllStyle->ItemIndex())); });
    CBFastPen->OnClick = guarded([this] { FastLine->SetFastPen(CBFastPen->Checked()); });
    CBDrawStyle->OnChange = guarded([this] { FastLine->SetDrawStyle(TFastLineDrawStyle(CBDrawStyle->ItemIndex())); });
    BColor->OnClick = [this](::TObject*) { FastLineColorClick(); };
    OnShow = [this](::TObject*) { FastLineShow(); };
}

void TFastLineSeriesEditor::FastLineShow()
{
    FastLine = TagObject<TFastLineSeries>(this);
    if (FastLine) {
        CreatingForm = true;
        // Set before FormShow at the end, so that the dialog works on the series' own pen and not
        // on an earlier one.
        ThePen = FastLine->Pen();
        CBStairs->SetChecked(FastLine->Stairs());
        CBInvStairs->SetChecked(FastLine->InvertedStairs());
        CBInvStairs->SetEnabled(CBStairs->Checked());
        CBNulls->SetItemIndex(int(FastLine->TreatNulls()));
        CBDrawAll->SetChecked(FastLine->DrawAllPoints());
        CBDrawAllStyle->SetItemIndex(int(FastLine->DrawAllPointsStyle()));
        // With all points drawn there is no choice of which to keep, so the style list is enabled
        // only when Draw All is off.
        CBDrawAllStyle->SetEnabled(!FastLine->DrawAllPoints());
        CBFastPen->SetChecked(FastLine->FastPen());
        CBDrawStyle->SetItemIndex(int(FastLine->DrawStyle()));
        CreatingForm = false;
    }
    // Called even when the Tag holds no fast line, so the dialog's own show step is not skipped.
    FormShow();
}

void TFastLineSeriesEditor::FastLineColorClick()
{
    // Must come first: it handles the colour choice, and the pen's colour is read afterwards to be
    // copied to the series.
    BColorClick();
    // The series colour follows its pen (the legend and the marks use it).
    if (FastLine && ThePen)
        FastLine->SetSeriesColor(ThePen->Color());
    CBStyle->Repaint();
}

void TFastLineSeriesEditor::CBNullsChange()
{
    const auto style = TTreatNullsStyle(CBNulls->ItemIndex());
    FastLine->SetTreatNulls(style);
    // Two properties describe the nulls and are kept in step here. Choosing "Ignore" sets the flag
    // to true; "Skip" or "Dont Paint" sets it back to false.
    FastLine->SetIgnoreNulls(style == tnIgnore);
}

void TFastLineSeriesEditor::CBDrawAllClick()
{
    FastLine->SetDrawAllPoints(CBDrawAll->Checked());
    // Reads the value back from the series instead of the box, so the list follows what the series
    // holds.
    CBDrawAllStyle->SetEnabled(!FastLine->DrawAllPoints());
}

}  // namespace duz
