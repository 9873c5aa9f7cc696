/*
 * Edits the whiskers of error and error bar series: width, units, style, colour and pen. The two
 * kinds share one form, and StyleOffset tells them apart by shifting between list positions and
 * style values. FormShow takes the series from the Tag, rebuilds the style list for its kind,
 * fills the controls under Filling and adds the bar editor for an error bar series. The pen editor
 * is made only when the Border tab is opened, so code using IPenEditor must allow for null.
 */
#include "chart/editors/series/ErrorSeriesEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzPen.h"
#include "chart/editors/series/BarSeriesEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/forms/TaggedEditorFactory.h"
#include "chart/statistical/ErrorBar.h"
#include "chart/editors/shell/SeriesEditorPages.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <utility>

namespace duz {

namespace {
// Number of styles at the front of FormShow's style table that an error bar series leaves out.
constexpr int kHorizontalErrorStyles = 3;
}  // namespace

TErrorSeriesEditor::TErrorSeriesEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("ErrorSeriesEditor"));
    PageControl1 = MakeEditorPages(this, 400, 220, true);
    TabSheet1 = MakeSheet(this, PageControl1, "TabSheet1", "Options");
    TabBorder = MakeSheet(this, PageControl1, "TabBorder", "Border");

    Label1 = MakeLabelFor(this, TabSheet1, "Label1", 8, 12, "Error &Width:");
    UDBarWidth = MakeUpDownEdit(this, TabSheet1, "SEBarwidth", "UDBarWidth", 92, 8, 0, 100, SEBarwidth);
    SEBarwidth->SetText(QStringLiteral("0"));
    Label1->SetFocusControl(SEBarwidth);
    RGWidthUnit = MakeCtl<::TRadioGroup>(this, TabSheet1, "RGWidthUnit", 8, 40, 130, 64, QStringLiteral("Width Units:"));
    for (const char* item : {"P&ercent", "P&ixels"})
        RGWidthUnit->Items()->Add(QString::fromLatin1(item));
    RGStyle = MakeCtl<::TRadioGroup>(this, TabSheet1, "RGStyle", 150, 4, 236, 100, QStringLiteral("Style:"));
    RGStyle->SetColumns(2);
    CBColorEach = MakeCtl<::TCheckBox>(this, TabSheet1, "CBColorEach", 8, 118, 110, 17, QStringLiteral("&Color Each"));
    BColor = MakeCtl<TButtonColor>(this, TabSheet1, "BColor", 150, 114, 90, 25, QStringLiteral("&Color..."));
    PageControl1->SetActivePage(TabSheet1);

    SEBarwidth->OnChange = [this](::TObject*) {
        if (!Filling && ErrorSeries && FormShowing(this))
            ErrorSeries->SetErrorWidth(UDBarWidth->Position());
    };
    RGWidthUnit->OnClick = [this](::TObject*) {
        if (!Filling && ErrorSeries)
            ErrorSeries->SetErrorWidthUnits(TErrorWidthUnits(RGWidthUnit->ItemIndex()));
    };
    RGStyle->OnClick = [this](::TObject*) { RGStyleClick(); };
    CBColorEach->OnClick = [this](::TObject*) {
        if (!Filling && ErrorSeries)
            ErrorSeries->SetColorEachPoint(CBColorEach->Checked());
    };
    BColor->OnClick = [this](::TObject*) { BColorClick(); };
    PageControl1->OnChange = [this](::TObject*) { PageControl1Change(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

// Gives the style value of the first listed item: 3 for an error bar series, 0 for other error
// series. It depends on ErrorSeries, so that must be set before the style list is built or read.
int TErrorSeriesEditor::StyleOffset() const
{
    return dynamic_cast<TErrorBarSeries*>(ErrorSeries) ? kHorizontalErrorStyles : 0;
}

void TErrorSeriesEditor::FormShow()
{
    ErrorSeries = TagObject<TCustomErrorSeries>(this);
    if (!ErrorSeries)
        return;
    const bool filling = std::exchange(Filling, true);
    UDBarWidth->SetPosition(ErrorSeries->ErrorWidth());
    RGWidthUnit->SetItemIndex(ErrorSeries->ErrorWidthUnits() == ewuPercent ? 0 : 1);
    // Rebuilt on each show, since the items depend on the kind of series and would otherwise pile
    // up.
    RGStyle->Items()->Clear();
    const char* const styles[] = {"&Left", "&Right", "Left &and Right", "&Top", "&Bottom", "T&op and Bottom"};
    for (int i = StyleOffset(); i < 6; ++i)
        RGStyle->Items()->Add(QString::fromLatin1(styles[i]));
    // The table must follow the order of TErrorSeriesStyle. For an error bar series with value 4,
    // "Bottom", the index is 4 - 3 = 1, the second of its three items.
    RGStyle->SetItemIndex(int(ErrorSeries->ErrorStyle()) - StyleOffset());
    CBColorEach->SetChecked(ErrorSeries->ColorEachPoint());
    LinkSeriesColor(BColor, ErrorSeries);
    Filling = filling;
    // An offset above zero doubles as the test for an error bar series, the only kind here that
    // gets the bar page.
    if (StyleOffset() > 0 && !FBarForm && Parent())
        FBarForm.Set(InsertSeriesEditorPage(Parent(), TaggedEditorFactory<TBarSeriesEditor>(), ErrorSeries,
                                            DuzMsg_GalleryBar));
    PageControl1Change();
}

void TErrorSeriesEditor::RGStyleClick()
{
    // The check for -1 matters with an offset: no selection would become -1 + 3 = 2, a valid but
    // horizontal style.
    if (Filling || !ErrorSeries || !FormShowing(this) || RGStyle->ItemIndex() < 0)
        return;
    // Reverses the shift made in FormShow: item 2 of an error bar series becomes 2 + 3 = 5, "Top
    // and Bottom".
    ErrorSeries->SetErrorStyle(TErrorSeriesStyle(RGStyle->ItemIndex() + StyleOffset()));
}

void TErrorSeriesEditor::PageControl1Change()
{
    // The tab's own control count shows whether the pen editor has been put in, so returning to
    // the tab does not add another.
    if (!ErrorSeries || PageControl1->ActivePage() != TabBorder || TabBorder->ControlCount() > 0)
        return;
    IPenEditor = TPenDialog::InsertForm(ErrorSeries->ErrorPen(), TabBorder);
    // Runs after the pen changes and looks at the series at that moment. When bars are drawn, the
    // series colour is left alone, so the whiskers can differ from the bars.
    IPenEditor->OnChangedPen = [this](::TObject*) {
        // Without bars the series is drawn in the whiskers' colour.
        if (ErrorSeries && !ErrorSeries->DrawsBars())
            ErrorSeries->SetSeriesColor(ErrorSeries->ErrorPen()->Color());
    };
}

void TErrorSeriesEditor::BColorClick()
{
    // This is the pen editor's own colour button, not the one on the Options page. Its symbol is
    // redrawn after a click on the latter; until the Border tab has been opened there is nothing
    // to refresh.
    if (IPenEditor)
        IPenEditor->BColor->RefreshSymbol();
}

}  // namespace duz
