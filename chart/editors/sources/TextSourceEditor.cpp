/*
 * Edits a text source for a series: where the lines come from (file, web address, typed text or
 * another component), how they are split, and which column feeds which value list. TextShow binds
 * the source and RefreshSource copies its settings to the controls; ApplyOptions copies them back
 * for both BApplyClick and ButtonLoadClick, which then close and reopen the source. FSeries and
 * FComponents run parallel to the items of CBSeries and CBComponent, so an item's index is also
 * the index of its object. FFilling marks changes made by code, which must not enable Apply.
 */
#include "chart/editors/sources/TextSourceEditor.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/editors/sources/ExcelSourceForm.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/io/SeriesFileSource.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <exception>

namespace duz {

namespace {
const QString kTab = QStringLiteral("\t");

// Falls back to the component's name, so a series without a title does not become a blank item in
// the list.
QString seriesText(const TChartSeries* S)
{
    return S->Title().isEmpty() ? S->Name() : S->Title();
}
}  // namespace

TSeriesTextEditor::TSeriesTextEditor(::TComponent* AOwner) : TBaseSourceEditor(AOwner)
{
    SetName(QStringLiteral("SeriesTextEditor"));
    SetCaption(QStringLiteral("Series DataSource Text Editor"));
    SetBorderStyle(::bsSizeable);
    SetClientWidth(420);
    SetClientHeight(300);
    LLabel->Hide();
    CBSources->Hide();

    PanBot = MakeFlatPanel(this, this, "PanBot", alBottom, 0, 266, 420, 34);
    Button1 = MakeCtl<::TButton>(this, PanBot, "Button1", 252, 5, 75, 25, QStringLiteral("OK"));
    Button1->SetDefault(true);
    Button2 = MakeCtl<::TButton>(this, PanBot, "Button2", 336, 5, 75, 25, QStringLiteral("Cancel"));
    Button2->SetCancel(true);
    Button2->SetModalResult(mrCancel);
    // Unlike Cancel, this button has no modal result of its own: OKClick sets it, and only when no
    // failed apply holds the form open.
    Button1->OnClick = [this](::TObject*) { OKClick(); };
    BEditText = MakeCtl<::TButton>(this, Pan, "BEditText", 8, 4, 75, 25, QStringLiteral("&Edit..."));
    BEditText->Hide();
    BEditText->OnClick = [this](::TObject*) { EditTextClick(); };

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 34, 420, 232);
    PageControl1->SetAlign(alClient);
    TabFields = MakeSheet(this, PageControl1, "TabFields", "Fields");
    TabSource = MakeSheet(this, PageControl1, "TabSource", "Source");
    TabText = MakeSheet(this, PageControl1, "TabText", "Text");
    PageControl1->SetActivePage(TabFields);
    PageControl1->OnChange = [this](::TObject*) { PageChange(); };

    ::TLabel* LHeader = MakeLabelFor(this, TabFields, "LHeader", 8, 12, "Number of &Header lines:");
    UpDown1 = MakeNumberEdit(this, TabFields, "Edit1", "UpDown1", 160, 8, 0, 10000, Edit1);
    LHeader->SetFocusControl(Edit1);
    ::TLabel* LSep = MakeLabelFor(this, TabFields, "LSep", 8, 40, "&Separator:");
    CBSep = MakeCtl<::TComboBox>(this, TabFields, "CBSep", 160, 36, 100, 21);
    LSep->SetFocusControl(CBSep);
    // RefreshSource and Separator rely on this order through the indexes 0, 1 and 2, so a new or
    // moved name has to be changed in all three places.
    CBSep->Items()->AddStrings(QStringList{QStringLiteral("Comma"), QStringLiteral("Space"), QStringLiteral("Tab")});
    CBSep->SetItemIndex(0);
    LSeries = MakeLabelFor(this, TabFields, "LSeries", 8, 68, "S&eries:");
    CBSeries = MakeCtl<::TComboBox>(this, TabFields, "CBSeries", 160, 64, 160, 21);
    LSeries->SetFocusControl(CBSeries);
    CBSeries->SetStyle(csDropDownList);
    CBAutoFields = MakeCtl<::TCheckBox>(this, TabFields, "CBAutoFields", 8, 94, 150, 17, QStringLiteral("&Automatic"));
    CBAutoFields->SetChecked(true);
    StringGrid1 = MakeCtl<::TStringGrid>(this, TabFields, "StringGrid1", 160, 94, 180, 100);
    StringGrid1->SetColCount(2);
    // Only a starting size; FillGrid sets the rows from the value lists of the chosen series.
    StringGrid1->SetRowCount(2);
    StringGrid1->SetFixedRows(1);
    StringGrid1->SetFixedCols(1);
    StringGrid1->SetColWidths(0, 100);
    StringGrid1->SetOptions(StringGrid1->Options() | goEditing);

    RBFile = MakeCtl<::TRadioButton>(this, TabSource, "RBFile", 8, 12, 90, 17, QStringLiteral("&File:"));
    EFile = MakeCtl<::TEdit>(this, TabSource, "EFile", 104, 10, 220, 21);
    EFile->SetText(QStringLiteral("c:\\test.txt"));
    BBrowse = MakeCtl<::TSpeedButton>(this, TabSource, "BBrowse", 330, 9, 25, 23, QStringLiteral("..."));
    BBrowse->SetFlat(true);
    RBWeb = MakeCtl<::TRadioButton>(this, TabSource, "RBWeb", 8, 42, 90, 17, QStringLiteral("&Web URL:"));
    EWeb = MakeCtl<::TEdit>(this, TabSource, "EWeb", 104, 40, 220, 21);
    EWeb->SetText(QStringLiteral("http://www.example.com/data.txt"));
    ButtonLoad = MakeCtl<::TButton>(this, TabSource, "ButtonLoad", 330, 39, 60, 23, QStringLiteral("&Load "));
    RBManual = MakeCtl<::TRadioButton>(this, TabSource, "RBManual", 8, 72, 90, 17, QStringLiteral("&Manual"));
    RBComponent = MakeCtl<::TRadioButton>(this, TabSource, "RBComponent", 8, 102, 95, 17, QStringLiteral("&Component:"));
    CBComponent = MakeCtl<::TComboBox>(this, TabSource, "CBComponent", 104, 100, 220, 21);
    CBComponent->SetStyle(csDropDownList);
    RBManual->SetChecked(true);
    EWeb->SetEnabled(false);
    CBComponent->SetEnabled(false);

    MemoText = MakeCtl<::TMemo>(this, TabText, "MemoText", 0, 0, 410, 200);
    MemoText->SetAlign(alClient);

    // The handlers are attached after the defaults above are set, so those do not count as edits.
    BApply->OnClick = [this](::TObject*) { BApplyClick(); };
    ButtonLoad->OnClick = [this](::TObject*) { ButtonLoadClick(); };
    StringGrid1->OnSetEditText = [this](::TObject*, int, int, const QString&) { GridEdited(); };
    // Goes to the source at once instead of waiting for Apply; FFilling keeps RefreshSource and
    // GridEdited from triggering it.
    CBAutoFields->OnClick = [this](::TObject*) {
        if (!FFilling && Source())
            Source()->SetAutomatic(CBAutoFields->Checked());
    };
    for (::TRadioButton* rb : {RBFile, RBWeb, RBManual, RBComponent})
        rb->OnClick = [this, rb](::TObject*) { SourceKindClick(rb); };
    EFile->OnChange = [this](::TObject*) { Changed(true); };
    EWeb->OnChange = [this](::TObject*) { Changed(true); };
    CBSep->OnChange = [this](::TObject*) { Changed(true); };
    Edit1->OnChange = [this](::TObject*) { Changed(true); };
    CBComponent->OnChange = [this](::TObject*) { Changed(true); };
    MemoText->OnChange = [this](::TObject*) { Changed(false); };
    // The grid describes the chosen series, so another choice rebuilds it. While filling,
    // RefreshSource calls FillGrid itself.
    CBSeries->OnChange = [this](::TObject*) {
        if (!FFilling)
            FillGrid();
        Changed(false);
    };
    BBrowse->OnClick = [this](::TObject*) {
        Dialogs::FileRequest request;
        request.filter = QStringLiteral("Text files|*.txt");
        request.defaultExt = QStringLiteral("txt");
        const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
        if (answer.accepted)
            EFile->SetText(answer.fileName);
    };
    // Replaces the base's handler, so TextShow must call FormShow.
    OnShow = [this](::TObject*) { TextShow(); };
}

TSeriesTextSource* TSeriesTextEditor::Source() const
{
    return dynamic_cast<TSeriesTextSource*>(IDataSource);
}

// With OnlyWithApplyPanel set, the change is ignored when TextShow has hidden the Apply panel, as
// it does when the source itself is being edited.
void TSeriesTextEditor::Changed(bool OnlyWithApplyPanel)
{
    if (FFilling || (OnlyWithApplyPanel && !PanelApply->Visible()))
        return;
    BApply->SetEnabled(true);
}

void TSeriesTextEditor::TextShow()
{
    FormShow();
    StringGrid1->SetColWidths(1, 50);
    CheckDataSource(TSeriesTextSource::StaticClassInfo());
    duz::TObject* edited = TagObject<duz::TObject>(this);
    if (dynamic_cast<TSeriesTextSource*>(edited)) {
        PanelApply->Hide();
        BEditText->SetParent(PanBot);
    }
    if (dynamic_cast<TChartSeries*>(edited)) {
        // Hidden before RefreshSource runs, because that method reads the visibility of CBSeries
        // to decide which series to list.
        CBSeries->Hide();
        LSeries->Hide();
    }
    RefreshSource(Source());
    // Set after RefreshSource, so that this has the last word on show: a source not yet attached
    // to the series can be applied without an edit.
    BApply->SetEnabled(TheSeries && Source() && TheSeries->DataSource() != Source());
    // OK and Cancel are for the form shown on its own; placed inside another control, it goes
    // without them.
    PanBot->SetVisible(Parent() == nullptr);
}

// Copies the source's settings to the controls. FFilling stays set throughout, so the change
// events fired on the way do not enable Apply. The series list must be ready before FillGrid and
// FillComponents, which both look up the chosen series by its index.
void TSeriesTextEditor::RefreshSource(TSeriesTextSource* ASource)
{
    if (!ASource)
        return;
    FFilling = true;
    UpDown1->SetPosition(ASource->HeaderLines);
    Edit1->SetText(QString::number(ASource->HeaderLines));
    CBAutoFields->SetChecked(ASource->Automatic());
    // Maps the separator to its item in CBSep. A semicolon matches none, gives -1 and is shown as
    // free text, which Separator later returns unchanged.
    const int sep = ASource->FieldSeparator == QLatin1String(",")   ? 0
                    : ASource->FieldSeparator == QLatin1String(" ") ? 1
                    : ASource->FieldSeparator == kTab               ? 2
                                                                    : -1;
    if (sep >= 0)
        CBSep->SetItemIndex(sep);
    else
        CBSep->SetText(ASource->FieldSeparator);

    FSeries.clear();
    CBSeries->Clear();
    if (CBSeries->Visible()) {
        if (duz::TComponent* owner = ASource->Owner())
            for (int i = 0; i < owner->ComponentCount(); ++i)
                if (auto* s = dynamic_cast<TChartSeries*>(owner->Components(i)))
                    FSeries.push_back(s);
        // The source's series may belong to another owner; it is added so that it can still be
        // shown as the current choice.
        if (ASource->Series() && std::find(FSeries.begin(), FSeries.end(), ASource->Series()) == FSeries.end())
            FSeries.push_back(ASource->Series());
    } else if (TheSeries) {
        FSeries.push_back(TheSeries);
    }
    for (TChartSeries* s : FSeries)
        CBSeries->Items()->Add(seriesText(s));
    // Finds the position to select: with two series listed and the second one current, the index
    // is 1. A series not in the list, or none, gives -1.
    const auto at = std::find(FSeries.begin(), FSeries.end(), CBSeries->Visible() ? ASource->Series() : TheSeries);
    CBSeries->SetItemIndex(at == FSeries.end() ? -1 : int(at - FSeries.begin()));
    FillGrid();

    const QString file = ASource->FileName();
    // The order of the tests decides what is shown: a file name wins over a linked component, and
    // with neither the text counts as typed by hand. ApplyOptions clears the unused settings for
    // manual and component input to suit this.
    if (file.startsWith(QLatin1String("HTTP://"), Qt::CaseInsensitive)) {
        EWeb->SetText(file);
        SourceKindClick(RBWeb);
    } else if (!file.isEmpty()) {
        EFile->SetText(file);
        SourceKindClick(RBFile);
    } else if (ASource->DataSource()) {
        SourceKindClick(RBComponent);
        // SourceKindClick fills the list only when it is empty, so it is refilled here to match
        // the current source before the search.
        FillComponents();
        const auto c = std::find(FComponents.begin(), FComponents.end(), ASource->DataSource());
        CBComponent->SetItemIndex(c == FComponents.end() ? -1 : int(c - FComponents.begin()));
    } else {
        SourceKindClick(RBManual);
    }
    MemoText->Lines()->Clear();
    MemoText->Lines()->AddStrings(ASource->Text());
    FFilling = false;
}

// Builds one grid row for each thing a column can feed. Row 0 is the heading, row 1 the text, and
// value list i sits in row i + 2, so three lists make five rows, the last being row 4. Without a
// chosen series the grid and Load are disabled and the old rows stay.
void TSeriesTextEditor::FillGrid()
{
    const int index = CBSeries->ItemIndex();
    TChartSeries* series = index >= 0 && index < int(FSeries.size()) ? FSeries[std::size_t(index)] : nullptr;
    StringGrid1->SetEnabled(series != nullptr);
    ButtonLoad->SetEnabled(series != nullptr);
    if (!series)
        return;
    TSeriesTextSource* source = Source();
    // Gives the column number of the field with this name, ignoring case, or an empty string when
    // no field has it; ApplyOptions skips such blank cells.
    auto columnOf = [source](const QString& Name) {
        if (source)
            for (int i = 0; i < source->Fields()->Count(); ++i)
                if (source->Fields()->Item(i)->FieldName.compare(Name, Qt::CaseInsensitive) == 0)
                    return QString::number(source->Fields()->Item(i)->FieldIndex());
        return QString();
    };
    const TChartValueLists& lists = series->ValuesList();
    StringGrid1->SetRowCount(lists.Count() + 2);
    StringGrid1->SetCells(1, 0, DuzMsg_Column);
    StringGrid1->SetCells(0, 1, DuzMsg_Text);
    StringGrid1->SetCells(1, 1, columnOf(DuzMsg_Text));
    for (int i = 0; i < lists.Count(); ++i) {
        StringGrid1->SetCells(0, i + 2, lists.Get(i)->Name());
        StringGrid1->SetCells(1, i + 2, columnOf(lists.Get(i)->Name()));
    }
}

// The inverse of the mapping in RefreshSource; text that is not one of the three names is itself
// the separator.
QString TSeriesTextEditor::Separator() const
{
    switch (CBSep->ItemIndex()) {
    case 0: return QStringLiteral(",");
    case 1: return QStringLiteral(" ");
    case 2: return kTab;
    default: return CBSep->Text();
    }
}

// Writes the controls to the source but neither opens it nor touches the Apply button; the callers
// do that.
void TSeriesTextEditor::ApplyOptions()
{
    TSeriesTextSource* source = Source();
    if (!source)
        return;
    if (RBManual->Checked() || RBComponent->Checked()) {
        // A file name left behind would make RefreshSource show the source as a file or web
        // address next time.
        source->SetFileName(QString());
        if (RBManual->Checked()) {
            source->SetDataSource(nullptr);
            source->SetText(MemoText->Lines()->ToStringList());
        } else {
            const int c = CBComponent->ItemIndex();
            // An index outside FComponents, such as -1 for no choice, unlinks the source from any
            // component.
            source->SetDataSource(c >= 0 && c < int(FComponents.size()) ? FComponents[std::size_t(c)] : nullptr);
        }
    } else if (RBWeb->Checked()) {
        source->SetFileName(EWeb->Text());
    } else {
        source->SetFileName(EFile->Text());
    }
    source->HeaderLines = UpDown1->Position();
    source->FieldSeparator = Separator();
    // The fields are rebuilt from the grid, so a column blanked by the user loses its field.
    source->Fields()->Clear();
    const int index = CBSeries->ItemIndex();
    TChartSeries* series = index >= 0 && index < int(FSeries.size()) ? FSeries[std::size_t(index)] : nullptr;
    if (!series)
        return;
    source->SetSeries(series);
    for (int row = 1; row < StringGrid1->RowCount(); ++row) {
        // Column 0 holds the name FillGrid put there, and it serves as the field's name. A row
        // named X with 3 in column 1 becomes AddField of X and 3.
        const QString column = StringGrid1->Cells(1, row);
        if (!column.isEmpty())
            source->AddField(StringGrid1->Cells(0, row), StrToInt(column));
    }
}

// Returns false only when an exception was reported, which keeps OKClick from closing the form.
// Having no source counts as success, as there is nothing to apply.
bool TSeriesTextEditor::BApplyClick()
{
    TSeriesTextSource* source = Source();
    if (!source)
        return true;
    try {
        CheckReplaceSource(source);
        ApplyOptions();
        BApply->SetEnabled(false);
        // Closing first makes the following Open start afresh with the settings just written.
        source->Close();
        source->Open();
    } catch (const std::exception& e) {
        ShowMessageUser(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

// With Apply disabled nothing is pending, so the form closes without loading the source again.
void TSeriesTextEditor::OKClick()
{
    // What failed to apply stays on screen to be put right.
    if (BApply->Enabled() && !BApplyClick())
        return;
    SetModalResult(mrOk);
}

// Loads with the present settings to show the lines in the memo. Unlike BApplyClick it does not go
// through CheckReplaceSource, so attaching the source is left to Apply.
void TSeriesTextEditor::ButtonLoadClick()
{
    TSeriesTextSource* source = Source();
    if (!source)
        return;
    const ::TCursor saved = ::Screen->Cursor();
    ::Screen->SetCursor(::crHourGlass);
    const ScopeExit restore([saved] { ::Screen->SetCursor(saved); });
    try {
        ApplyOptions();
        source->Close();
        source->Open();
    } catch (const std::exception& e) {
        ShowMessageUser(QString::fromUtf8(e.what()));
    }
    // The loaded lines change the memo, which makes them appliable.
    MemoText->Lines()->Clear();
    MemoText->Lines()->AddStrings(source->Text());
}

void TSeriesTextEditor::EditTextClick()
{
    // The memo's change event enables Apply when the lines come back.
    DuzEditStrings(this, MemoText->Lines());
}

// Typing a column by hand ends automatic field assignment, on the source at once and then in the
// check box.
void TSeriesTextEditor::GridEdited()
{
    if (FFilling)
        return;
    if (TSeriesTextSource* source = Source())
        source->SetAutomatic(false);
    // Keeps the check box's own handler from acting on this change. Plain false is right
    // afterwards, since the method returns early while filling is under way.
    FFilling = true;
    CBAutoFields->SetChecked(false);
    FFilling = false;
    BApply->SetEnabled(true);
}

// Serves both a click and RefreshSource, so it sets all four buttons itself to leave just the
// chosen one checked, touching only those whose state is wrong.
void TSeriesTextEditor::SourceKindClick(::TRadioButton* Chosen)
{
    for (::TRadioButton* rb : {RBFile, RBWeb, RBManual, RBComponent})
        if (rb->Checked() != (rb == Chosen))
            rb->SetChecked(rb == Chosen);
    // A choice only enables its own controls; the others stay as they are.
    if (Chosen == RBFile) {
        EFile->SetEnabled(true);
        BBrowse->SetEnabled(true);
    } else if (Chosen == RBWeb) {
        EWeb->SetEnabled(true);
    } else if (Chosen == RBComponent && CBComponent->Items()->Count() == 0) {
        // Filled only when empty, because refilling would lose the component already chosen.
        FillComponents();
    }
    // The chosen kind decides whether the memo can be edited, so its state and the Edit button are
    // brought up to date here too.
    PageChange();
    Changed(false);
}

void TSeriesTextEditor::FillComponents()
{
    TSeriesTextSource* source = Source();
    const int index = CBSeries->ItemIndex();
    TChartSeries* series = index >= 0 && index < int(FSeries.size()) ? FSeries[std::size_t(index)] : TheSeries;
    // Candidates come from the owner of the chosen or edited series, else from the source's owner.
    // With neither, the list stays empty and disabled.
    duz::TComponent* owner = series && series->Owner() ? series->Owner() : source ? source->Owner() : nullptr;
    FComponents.clear();
    CBComponent->Clear();
    CBComponent->SetEnabled(false);
    if (!owner)
        return;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        duz::TComponent* c = owner->Components(i);
        // The source itself is left out, so that it cannot be chosen as its own input.
        if (c != source && TSeriesTextSource::FindStringsProperty(c))
            FComponents.push_back(c);
    }
    // Sorted before the names are added, since items and FComponents must keep the same order.
    std::sort(FComponents.begin(), FComponents.end(), [](const duz::TComponent* a, const duz::TComponent* b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
    for (const duz::TComponent* c : FComponents)
        CBComponent->Items()->Add(c->Name());
    CBComponent->SetEnabled(!FComponents.empty());
}

void TSeriesTextEditor::PageChange()
{
    // Lines taken from a component are only shown; the Edit button therefore appears just on the
    // text page and for the other three kinds.
    MemoText->SetReadOnly(RBComponent->Checked());
    BEditText->SetVisible(PageControl1->ActivePage() == TabText && !MemoText->ReadOnly());
}

void RegisterSourceEditors()
{
    // The name is the key for removal as well, so it must stay the same in
    // UnRegisterSourceEditors.
    RegisterEditorForm(QStringLiteral("TSeriesTextEditor"), [](::TComponent* Owner, duz::TObject*) -> ::TForm* {
        return new TSeriesTextEditor(Owner);
    });
    // The workbook editor is registered along with this one, so a caller needs only this function
    // and its counterpart.
    RegisterExcelSourceForm();
}

void UnRegisterSourceEditors()
{
    UnRegisterEditorForm(QStringLiteral("TSeriesTextEditor"));
    UnRegisterExcelSourceForm();
}

}  // namespace duz
