/*
 * Provides a form with a series list on top, and the list-filling helpers that derived forms
 * share. When the form is shown it takes its tool from the tag and fills the list from the tool's
 * chart; a later choice in the list is written straight to the tool. List items carry the series
 * pointer as their object value, so selection works by identity and not by title. Until the form
 * is shown there is no tool, and the methods that use it check for that.
 */
#include "chart/editors/tools/ToolSeriesEdit.h"

#include "chart/canvas/DuzConst.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

namespace duz {

TSeriesToolEditor::TSeriesToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("SeriesToolEditor"));
    SetAlign(alClient);
    SetClientWidth(400);
    SetClientHeight(260);
    Panel1 = MakeFlatPanel(this, this, "Panel1", alTop, 0, 0, 400, 29);
    Label1 = MakeCtl<::TLabel>(this, Panel1, "Label1", 8, 8, 60, 13, QStringLiteral("&Series:"));
    // Fixed width, so the text stays right-aligned against the list whatever its length.
    Label1->SetAutoSize(false);
    Label1->SetAlignment(::taRightJustify);
    CBSeries = MakeCtl<TComboFlat>(this, Panel1, "CBSeries", 72, 4, 160, 21);
    CBSeries->SetStyle(csDropDownList);
    CBSeries->SetDropDownCount(20);
    HelpContexts::Set(CBSeries, 1121);
    Label1->SetFocusControl(CBSeries);
    // Both handlers call virtual methods when the event comes, so a derived form's override runs
    // even though the handler is set in this constructor.
    CBSeries->OnChange = [this](::TObject*) { CBSeriesChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
}

void TSeriesToolEditor::FormShow()
{
    Tool = TagObject<TDuzCustomToolSeries>(this);
    if (Tool)
        FillSeriesCombo(CBSeries, Tool->Series(), Tool->ParentChart());
}

void TSeriesToolEditor::CBSeriesChange()
{
    if (Tool)
        Tool->SetSeries(dynamic_cast<TChartSeries*>(CBSeries->SelectedObject()));
}

TChartSeries* TSeriesToolEditor::TheSeries() const
{
    return Tool ? Tool->Series() : nullptr;
}

namespace {
// Selects the item that carries Object, or clears the selection with -1 if there is none. The loop
// does not stop at a match, so with duplicates the last one wins.
void selectObjectIn(::TComboBox* Combo, const TObject* Object)
{
    int found = -1;
    for (int i = 0; i < Combo->Items()->Count(); ++i)
        if (Combo->Items()->ObjectValue(i) == ObjectToTag(const_cast<TObject*>(Object)))
            found = i;
    Combo->SetItemIndex(found);
}
}  // namespace

// Without a chart the list holds only the none item, and its enabled state is left as it was. With
// a chart that has no series the list is disabled.
void TSeriesToolEditor::FillSeriesCombo(::TComboBox* Combo, TChartSeries* Series, TCustomAxisPanel* Chart)
{
    Combo->Clear();
    if (Chart) {
        QStringList texts;
        std::vector<duz::TObject*> objects;
        FillSeriesItems(texts, objects, Chart->SeriesList().Items());
        for (int i = 0; i < texts.size(); ++i)
            Combo->Items()->SetObjectValue(Combo->Items()->Add(texts[i]), ObjectToTag(objects[std::size_t(i)]));
        Combo->SetEnabled(Chart->SeriesCount() > 0);
    }
    // Inserted after the series, so they move down by one: for series A and B the list reads none,
    // A, B, and A is at index 1. The selection must be set after this step.
    Combo->Items()->Insert(0, DuzMsg_None);
    selectObjectIn(Combo, Series);
}

void TSeriesToolEditor::FillSeries(::TComboBox* Combo, const TClassInfo* SeriesClass, bool Clear, TChartSeries* Series)
{
    FillSeriesOfClass(Combo, Tool ? Tool->ParentChart() : nullptr, SeriesClass, Clear, Series);
}

void TSeriesToolEditor::FillSeriesOfClass(::TComboBox* Combo, TCustomAxisPanel* Chart, const TClassInfo* SeriesClass,
                                          bool Clear, TChartSeries* Series)
{
    // With Clear false the caller's own items stay in front, such as a none item, and the series
    // are added behind them. Those items also count when the list is enabled below.
    if (Clear)
        Combo->Clear();
    if (TCustomAxisPanel* chart = Chart)
        for (TChartSeries* s : chart->SeriesList().Items())
            if (!SeriesClass || s->ClassInfo().InheritsFrom(*SeriesClass))
                Combo->Items()->SetObjectValue(Combo->Items()->Add(SeriesTitleOrName(s)), ObjectToTag(s));
    Combo->SetEnabled(Combo->Items()->Count() > 0);
    selectObjectIn(Combo, Series);
}

}  // namespace duz
