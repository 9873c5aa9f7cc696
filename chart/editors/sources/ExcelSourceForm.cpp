/*
 * Lets the user bind a chart series to a workbook by picking the file, then a sheet, then the cell
 * ranges. On show, the base class resolves the edited object and finds or makes the source, whose
 * settings fill the controls. Later edits only enable Apply; the source keeps its settings until
 * BApplyClick has checked the entries, written them, attached the source and opened it. FFilling
 * keeps the filling of the controls from counting as an edit.
 */
#include "chart/editors/sources/ExcelSourceForm.h"

#include "chart/canvas/DuzProCo.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/io/ExcelSource.h"
#include "platform/sys/ScopeExit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdControls.h"

#include <QFileInfo>

#include <exception>
#include <functional>

namespace duz {

namespace {
// Runs Action under the hourglass; its error, if any, is told once the cursor is back.
void withHourGlass(const std::function<void()>& Action)
{
    // Declared outside the inner block so that it outlives the cursor's restoration. The text is
    // copied, as the exception is gone once its handler ends.
    QString error;
    {
        const ::TCursor saved = ::Screen ? ::Screen->Cursor() : ::crDefault;
        if (::Screen)
            ::Screen->SetCursor(::crHourGlass);
        const ScopeExit restore([saved] {
            if (::Screen)
                ::Screen->SetCursor(saved);
        });
        try {
            Action();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!error.isEmpty())
        ShowMessageUser(error);
}
}  // namespace

TExcelSourceForm::TExcelSourceForm(::TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
    SetName(QStringLiteral("ExcelSourceForm"));
    SetClientWidth(420);
    SetClientHeight(200);
    // The class of the source is fixed here, so the base's source chooser is not needed; its panel
    // stays for the Apply button.
    LLabel->Hide();
    CBSources->Hide();

    ::TLabel* LFile = MakeLabelFor(this, this, "LFile", 8, 46, "&Excel file:");
    EFileName = MakeCtl<::TEdit>(this, this, "EFileName", 96, 42, 220, 21);
    Button1 = MakeCtl<::TButton>(this, this, "Button1", 322, 40, 80, 25, QStringLiteral("&Browse..."));
    ::TLabel* LSheet = MakeLabelFor(this, this, "LSheet", 8, 76, "&Worksheet:");
    CBWorkSheet = MakeCtl<::TComboBox>(this, this, "CBWorkSheet", 96, 72, 220, 21);
    CBWorkSheet->SetStyle(csDropDownList);
    CBWorkSheet->SetEnabled(false);
    GBValues = MakeCtl<::TGroupBox>(this, this, "GBValues", 8, 104, 196, 80, QStringLiteral("&Values Range:"));
    ::TLabel* LValFrom = MakeLabelFor(this, GBValues, "LValFrom", 10, 26, "&From:");
    EValFrom = MakeCtl<::TEdit>(this, GBValues, "EValFrom", 60, 22, 70, 21);
    ::TLabel* LValTo = MakeLabelFor(this, GBValues, "LValTo", 10, 52, "&To:");
    EValTo = MakeCtl<::TEdit>(this, GBValues, "EValTo", 60, 48, 70, 21);
    GBLabels = MakeCtl<::TGroupBox>(this, this, "GBLabels", 212, 104, 196, 80, QStringLiteral("&Labels Range:"));
    ::TLabel* LLabFrom = MakeLabelFor(this, GBLabels, "LLabFrom", 10, 26, "F&rom:");
    ELabFrom = MakeCtl<::TEdit>(this, GBLabels, "ELabFrom", 60, 22, 70, 21);
    ::TLabel* LLabTo = MakeLabelFor(this, GBLabels, "LLabTo", 10, 52, "T&o:");
    ELabTo = MakeCtl<::TEdit>(this, GBLabels, "ELabTo", 60, 48, 70, 21);
    LFile->SetFocusControl(EFileName);
    LSheet->SetFocusControl(CBWorkSheet);
    LValFrom->SetFocusControl(EValFrom);
    LValTo->SetFocusControl(EValTo);
    LLabFrom->SetFocusControl(ELabFrom);
    LLabTo->SetFocusControl(ELabTo);
    EnableRanges(false);

    Button1->OnClick = [this](::TObject*) { BrowseClick(); };
    CBWorkSheet->OnChange = [this](::TObject*) { SheetChange(); };
    for (::TEdit* e : {EFileName, EValFrom, EValTo, ELabFrom, ELabTo})
        e->OnChange = [this](::TObject*) { Changed(); };
    BApply->OnClick = [this](::TObject*) { BApplyClick(); };
    // Takes the place of the base's handler, which is why ExcelShow has to call FormShow itself.
    OnShow = [this](::TObject*) { ExcelShow(); };
}

TDuzExcelSource* TExcelSourceForm::Source() const
{
    // Null when nothing is bound or when the bound source is of another class, which
    // CheckDataSource keeps if the form's Tag gave it.
    return dynamic_cast<TDuzExcelSource*>(IDataSource);
}

void TExcelSourceForm::Changed()
{
    if (!FFilling)
        BApply->SetEnabled(true);
}

void TExcelSourceForm::EnableRanges(bool Enabled)
{
    for (::TEdit* e : {EValFrom, EValTo, ELabFrom, ELabTo})
        e->SetEnabled(Enabled);
}

void TExcelSourceForm::EnableSheets()
{
    const QString file = EFileName->Text();
    CBWorkSheet->SetEnabled(CBWorkSheet->Items()->Count() > 0 || (!file.isEmpty() && QFileInfo(file).isFile()));
}

void TExcelSourceForm::ExcelShow()
{
    // FormShow comes first: it sets TheSeries, which CheckDataSource searches for a source, and it
    // disables Apply, whose state is settled at the end.
    FormShow();
    CheckDataSource(TDuzExcelSource::StaticClassInfo());
    TDuzExcelSource* source = Source();
    if (!source)
        return;
    FFilling = true;
    EFileName->SetText(source->FileName());
    EValFrom->SetText(source->RangeFrom());
    EValTo->SetText(source->RangeTo());
    ELabFrom->SetText(source->LabelsFrom());
    ELabTo->SetText(source->LabelsTo());
    if (!source->FileName().isEmpty()) {
        FillSheets();
        CBWorkSheet->SetItemIndex(CBWorkSheet->Items()->IndexOf(source->WorkSheet()));
    }
    // The range edits wait for a sheet to be chosen.
    EnableSheets();
    FFilling = false;
    // A source the series does not use yet can be applied without an edit; with no series, Apply
    // waits for a change.
    BApply->SetEnabled(TheSeries && TheSeries->DataSource() != source);
}

void TExcelSourceForm::FillSheets()
{
    CBWorkSheet->Clear();
    const QString file = EFileName->Text();
    if (file.isEmpty())
        return;
    // A throwaway source reads the names, so browsing leaves the edited one alone until Apply. If
    // the reading throws, the list stays cleared.
    TDuzExcelSource reader;
    reader.SetFileName(file);
    withHourGlass([&] { CBWorkSheet->Items()->AddStrings(reader.SheetNames()); });
}

void TExcelSourceForm::BrowseClick()
{
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Microsoft Excel files|*.xls");
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted)
        return;
    EFileName->SetText(answer.fileName);
    // Refilling drops the earlier choice of sheet, so one must be chosen again before BApplyClick
    // lets the entries through.
    FillSheets();
    EnableSheets();
}

void TExcelSourceForm::SheetChange()
{
    EnableRanges(CBWorkSheet->ItemIndex() >= 0);
    Changed();
}

void TExcelSourceForm::BApplyClick()
{
    TDuzExcelSource* source = Source();
    if (!source)
        return;
    if (EFileName->Text().isEmpty()) {
        if (EFileName->CanFocus())
            EFileName->SetFocus();
        ShowMessageUser(DuzMsg_ExcelEmptyFile);
        return;
    }
    if (CBWorkSheet->ItemIndex() < 0) {
        ShowMessageUser(DuzMsg_ExcelSheetEmpty);
        return;
    }
    // Only the values range is required; empty label edits are handed on as they are.
    if (EValFrom->Text().isEmpty() || EValTo->Text().isEmpty()) {
        ShowMessageUser(DuzMsg_ExcelRangeMissing);
        return;
    }
    withHourGlass([&] {
        // The order matters: the source is closed before its settings change, then attached, and
        // opened last with all of them in place.
        source->Close();
        source->SetFileName(EFileName->Text());
        source->SetWorkSheet(CBWorkSheet->Items()->Strings(CBWorkSheet->ItemIndex()));
        source->SetRangeFrom(EValFrom->Text());
        source->SetRangeTo(EValTo->Text());
        source->SetLabelsFrom(ELabFrom->Text());
        source->SetLabelsTo(ELabTo->Text());
        CheckReplaceSource(source);
        source->Open();
        // Reached only if nothing above threw. After a failure Apply stays enabled, which
        // FormCloseQuery reads as not applied and so keeps the form open.
        BApply->SetEnabled(false);
    });
}

void RegisterExcelSourceForm()
{
    // The second argument is ignored, as FormShow takes the edited object from the form's Tag.
    RegisterEditorForm(QStringLiteral("TExcelSourceForm"), [](::TComponent* Owner, duz::TObject*) -> ::TForm* {
        return new TExcelSourceForm(Owner);
    });
}

void UnRegisterExcelSourceForm()
{
    UnRegisterEditorForm(QStringLiteral("TExcelSourceForm"));
}

}  // namespace duz
