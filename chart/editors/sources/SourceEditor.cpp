/*
 * Gives series source editors their common frame: an Apply button, a question on closing with
 * changes unapplied, and the binding of a source to a series. A derived form calls FormShow to
 * learn what is edited, then CheckDataSource to find or make the source, and CheckReplaceSource
 * when applying. The enabled state of BApply is the record of pending changes that closing relies
 * on.
 */
#include "chart/editors/sources/SourceEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesCreate.h"
#include "chart/engine/SeriesSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace duz {

TBaseSourceEditor::TBaseSourceEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("BaseSourceEditor"));
    SetAlign(alClient);
    SetClientWidth(420);
    SetClientHeight(240);
    Pan = MakeFlatPanel(this, this, "Pan", alTop, 0, 0, 420, 34);
    CBSources = MakeCtl<TComboFlat>(this, Pan, "CBSources", 70, 6, 200, 21);
    LLabel = MakeCtl<::TLabel>(this, Pan, "LLabel", 8, 10, 58, 13, QStringLiteral("&Source:"));
    LLabel->SetFocusControl(CBSources);
    PanelApply = MakeFlatPanel(this, Pan, "PanelApply", alRight, 330, 0, 90, 34);
    BApply = MakeCtl<::TButton>(this, PanelApply, "BApply", 6, 4, 78, 25, QStringLiteral("&Apply"));
    BApply->SetEnabled(false);
    CBSources->OnChange = [this](::TObject*) { CBSourcesChange(); };
    OnShow = [this](::TObject*) { FormShow(); };
    OnCloseQuery = [this](::TObject*, bool& CanClose) { FormCloseQuery(CanClose); };
}

TBaseSourceEditor::~TBaseSourceEditor()
{
    // These handlers hold this, and the ::TForm part is destroyed after this body; once cleared,
    // they cannot be called from there.
    OnShow = nullptr;
    OnCloseQuery = nullptr;
    // A source made here and never given to a series goes with the editor.
    if (FOwnsSource && IDataSource && !IDataSource->Series() && !IDataSource->Owner())
        delete IDataSource;
}

void TBaseSourceEditor::FormShow()
{
    // The Tag may hold a series, a chart or a source; a source brings its own series, which may be
    // null.
    duz::TObject* edited = TagObject<duz::TObject>(this);
    if (auto* series = dynamic_cast<TChartSeries*>(edited)) {
        TheSeries = series;
    } else if (auto* chart = dynamic_cast<TCustomChart*>(edited)) {
        Chart = chart;
    } else if (auto* source = dynamic_cast<TDuzSeriesSource*>(edited)) {
        IDataSource = source;
        TheSeries = source->Series();
    }
    BApply->SetEnabled(false);
    DuzTranslateControl(this, TranslateExclude);
}

void TBaseSourceEditor::Translate()
{
    DuzTranslateControl(this, TranslateExclude);
}

void TBaseSourceEditor::CBSourcesChange()
{
    BApply->SetEnabled(true);
}

void TBaseSourceEditor::FormCloseQuery(bool& CanClose)
{
    CanClose = true;
    if (!BApply->Enabled())
        return;
    switch (Dialogs::MessageDlg(QString(), DuzMsg_SureToApply, Dialogs::mtConfirmation, Dialogs::mbYesNoCancel, mrYes)) {
    case mrYes:
        // Click runs the handler the derived form has set. If Apply is still enabled afterwards,
        // applying did not finish and the form stays open.
        BApply->Click();
        CanClose = !BApply->Enabled();
        break;
    case mrNo:
        BApply->SetEnabled(false);
        break;
    default:
        CanClose = false;
        break;
    }
}

void TBaseSourceEditor::CheckDataSource(const TClassInfo& AClass)
{
    if (!IDataSource && TheSeries)
        if (auto* current = dynamic_cast<TDuzSeriesSource*>(TheSeries->DataSource());
            current && current->ClassInfo().InheritsFrom(AClass))
            IDataSource = current;
    // A source already bound is kept whatever its class.
    if (IDataSource || !AClass.Factory)
        return;
    duz::TComponent* owner = TheSeries ? TheSeries->Owner() : nullptr;
    auto* source = dynamic_cast<TDuzSeriesSource*>(AClass.Factory(owner));
    if (!source)
        return;
    // The first letter is dropped for the base of the name: TDuzExcelSource gives DuzExcelSource.
    source->SetName(DuzGetUniqueName(owner, AClass.ClassName().mid(1)));
    IDataSource = source;
    // Made for no series, it is this editor's to free (the series' owner's otherwise).
    FOwnsSource = TheSeries == nullptr;
}

void TBaseSourceEditor::CheckReplaceSource(TDuzSeriesSource* ASource)
{
    if (Chart && !TheSeries && CheckDuzSeriesTypes().Count() > 0)
        if (const TClassInfo* cls = CheckDuzSeriesTypes().Get(0)->SeriesClass)
            TheSeries = CreateNewSeries(Chart->Owner(), Chart, *cls);
    // Applying again with the source already attached changes nothing and, above all, does not
    // free it.
    if (!TheSeries || TheSeries->DataSource() == ASource)
        return;
    if (auto* old = dynamic_cast<TDuzSeriesSource*>(TheSeries->DataSource()); old && old->Owner() == TheSeries) {
        // Detached before deletion, so the series is not left pointing at a freed object. A source
        // with another owner is only detached.
        TheSeries->SetDataSource(nullptr);
        delete old;
    }
    TheSeries->SetDataSource(nullptr);
    if (ASource && !ASource->Series())
        ASource->SetSeries(TheSeries);
    TheSeries->SetDataSource(ASource);
}

}  // namespace duz
