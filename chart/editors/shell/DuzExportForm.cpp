/*
 * Exports a chart panel as a picture, as its native component stream or as series data, with a tab
 * page for each. The base form builds the controls and carries the commands; TDuzExportForm adds
 * the series list, the value format and the data writers behind CreateData. Showing the form fills
 * its lists from ExportPanel, so the panel must be set, or be reachable through the form's tag,
 * before that. The page in front then decides what Copy, Save, Send and Preview produce. Send and
 * Preview write a temporary file through the same SaveCurrent that Save uses.
 */
#include "chart/editors/shell/DuzExportForm.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStream.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/editors/shell/CustomChartEditForm.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/properties/FormatEditor.h"
#include "chart/editors/properties/StringsEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesSource.h"
#include "chart/engine/UserMessage.h"
#include "chart/io/DuzEditPro.h"
#include "chart/io/DuzExport.h"
#include "chart/io/DuzStore.h"
#include "chart/io/SeriesExport.h"
#include "platform/mail/Mail.h"
#include "platform/registry/Registry.h"
#include "platform/shell/Shell.h"
#include "platform/sys/ScopeExit.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <cmath>

namespace duz {

namespace {
const QString kExportWidth = QStringLiteral("ExportWidth");
const QString kExportHeight = QStringLiteral("ExportHeight");
// The size the control coordinates below are laid out for, and the client size used while no other
// has been stored.
constexpr int kDesignWidth = 428;
constexpr int kDesignHeight = 320;
// The values are the row numbers of RGText, so the order must match the items added there. The
// dfODS row exists only in TDuzExportForm, whose constructor appends it.
enum { dfText, dfXML, dfHTML, dfExcel, dfJSON, dfODS };
// The row numbers of CBNativeFormat, in the order its items are added.
enum { nfBinary, nfText, nfXML };

// The program's private folder of temporary exports: made on first use, readable by this
// user only, removed with everything in it when the program ends.
QString privateTempFolder()
{
    static std::unique_ptr<QTemporaryDir> folder;
    // Qt replaces the XXXXXX with random characters, so two running programs get separate folders.
    // A folder that could not be made is tried again on the next call.
    if (!folder || !folder->isValid())
        folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/ormeta-export-XXXXXX"));
    if (!folder->isValid())
        throw ChartException(QStringLiteral("Cannot create a temporary folder"));
    return folder->path();
}

// Does nothing while there is no Screen object, so the export code can run without one.
void setCursor(::TCursor Cursor)
{
    if (::Screen)
        ::Screen->SetCursor(Cursor);
}

// Replaces what follows the last dot, or appends when there is no suffix: with "xml", "chart.old"
// becomes "chart.xml", "a.tar.gz" becomes "a.tar.xml" and "chart" becomes "chart.xml".
QString withExtension(const QString& FileName, const QString& Extension)
{
    const QFileInfo info(FileName);
    const QString base = info.suffix().isEmpty() ? FileName : FileName.left(FileName.size() - info.suffix().size() - 1);
    return base + QLatin1Char('.') + Extension;
}
}  // namespace

// --- building -----------------------------------------------------------------------------------

TDuzExportFormBase::TDuzExportFormBase(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DuzExportForm"));
    SetCaption(QStringLiteral("Export"));
    SetBorderStyle(::bsDialog);
    SetPosition(poScreenCenter);
    SetClientWidth(kDesignWidth);
    SetClientHeight(kDesignHeight);
    // The size FormClose stored last time replaces the design size, which also serves as the
    // default.
    SetClientWidth(DuzReadIntegerOption(kExportWidth, kDesignWidth));
    SetClientHeight(DuzReadIntegerOption(kExportHeight, kDesignHeight));

    NativeExtension = DuzMsg_DuzExtension;
    NativeFilter = DuzMsg_NativeFilter;
    // The order is a contract with DataFilterIndex: first the text filters in the order of the
    // delimiter rows, then one filter for each further RGText row. CurrentExtension also counts on
    // each filter being one description and one pattern.
    DataFilter = QStringList{DuzMsg_TextFilter1, DuzMsg_TextFilter2, DuzMsg_TextFilter3, DuzMsg_TextFilter4,
                             DuzMsg_TextFilter5, DuzMsg_XMLFilter,   DuzMsg_HTMLFilter,  DuzMsg_ExcelFilter,
                             DuzMsg_JSONFilter}
                     .join(QLatin1Char('|'));

    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, kDesignHeight - 36, kDesignWidth, 36);
    // The action is copied into the handler, because the lambda passed in lives only until the
    // call returns.
    auto button = [this](const char* Name, int Left, const char* Caption, std::function<void()> Action) {
        auto* b = MakeCtl<::TButton>(this, PanelButtons, Name, Left, 6, 80, 25, QString::fromUtf8(Caption));
        b->OnClick = [Action](::TObject*) { Action(); };
        return b;
    };
    BCopy = button("BCopy", 4, "&Copy", [this] { CopyClick(); });
    BSave = button("BSave", 88, "&Save...", [this] { SaveClick(); });
    BSend = button("BSend", 172, "S&end...", [this] { SendClick(); });
    BPreview = button("BPreview", 256, "&Preview...", [this] { PreviewClick(); });
    BClose = button("BClose", 344, "Close", [this] { Close(); });
    BClose->SetCancel(true);

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, kDesignWidth, kDesignHeight - 36);
    PageControl1->SetAlign(alClient);
    TabPicture = MakeSheet(this, PageControl1, "TabPicture", "Picture");
    TabNative = MakeSheet(this, PageControl1, "TabNative", "Native");
    TabData = MakeSheet(this, PageControl1, "TabData", "Data");
    // The picture size is measured again only when its page is really in view, since that may mean
    // rendering the whole picture. The buttons depend on the page in front and are set on each
    // change.
    PageControl1->OnChange = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabPicture && PageOptions->ActivePage() == TabSize)
            RefreshPicSize();
        EnableButtons();
    };
    BuildPicturePage();
    BuildNativePage();
    BuildDataPage();
    PageControl1->SetActivePage(TabPicture);
    // Whatever depends on ExportPanel waits for the show event, because the owner sets the panel
    // after construction.
    OnShow = [this](::TObject*) { FormShow(); };
    OnClose = [this](::TObject*, ::TCloseAction&) { FormClose(); };
}

TDuzExportFormBase::~TDuzExportFormBase() = default;

void TDuzExportFormBase::BuildPicturePage()
{
    GBFormat = MakeCtl<::TGroupBox>(this, TabPicture, "GBFormat", 4, 4, 150, 240, QStringLiteral("&Format"));
    GBFormat->SetAlign(alLeft);
    LBFormat = MakeCtl<::TListBox>(this, GBFormat, "LBFormat", 8, 18, 134, 214);
    LBFormat->SetAlign(alClient);
    LBFormat->OnClick = [this](::TObject*) { FormatChange(); };
    PageOptions = MakeCtl<::TPageControl>(this, TabPicture, "PageOptions", 158, 4, 260, 240);
    PageOptions->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageOptions, "TabOptions", "Options");
    TabSize = MakeSheet(this, PageOptions, "TabSize", "Size");
    // The estimate may be out of date after changes on the options page, so it is taken again when
    // the size page comes to the front.
    PageOptions->OnChange = [this](::TObject*) {
        if (PageOptions->ActivePage() == TabSize)
            RefreshPicSize();
    };

    UDWidth = MakeNumberEdit(this, TabSize, "EWidth", "UDWidth", 90, 10, 0, 3000, EWidth, 56);
    MakeLabelFor(this, TabSize, "LWidth", 10, 14, "&Width:", EWidth);
    UDHeight = MakeNumberEdit(this, TabSize, "EHeight", "UDHeight", 90, 38, 0, 3000, EHeight, 56);
    MakeLabelFor(this, TabSize, "LHeight", 10, 42, "&Height:", EHeight);
    // Each handler moves the other edit when the ratio is kept; ChangingSize stops them from
    // answering each other.
    EWidth->OnChange = [this](::TObject*) { WidthChange(); };
    EHeight->OnChange = [this](::TObject*) { HeightChange(); };
    CBAspect = MakeCtl<::TCheckBox>(this, TabSize, "CBAspect", 10, 68, 200, 17, QStringLiteral("&Keep aspect ratio"));
    CBAspect->SetChecked(true);
    CBPicSize = MakeCtl<::TCheckBox>(this, TabSize, "CBPicSize", 10, 94, 100, 17, QStringLiteral("&File size:"));
    CBPicSize->OnClick = [this](::TObject*) { RefreshPicSize(); };
    LabelPicSize = MakeCtl<::TLabel>(this, TabSize, "LabelPicSize", 114, 96, 120, 13, QStringLiteral("?"));
    ::TLabel* LScale = MakeLabelFor(this, TabSize, "LScale", 10, 126, "Sc&ale:");
    CBScale = MakeListCombo(this, TabSize, "CBScale", 90, 122, 70, {"0.25", "0.5", "1", "2", "3", "4", "5", "10"});
    LScale->SetFocusControl(CBScale);
    // Row 2 is "1", the unscaled picture.
    CBScale->SetItemIndex(2);
    CBScale->OnChange = [this](::TObject*) { ScaleChange(); };
}

void TDuzExportFormBase::BuildNativePage()
{
    CBNativeData =
        MakeCtl<::TCheckBox>(this, TabNative, "CBNativeData", 10, 10, 200, 17, QStringLiteral("&Include Series data"));
    CBNativeData->SetChecked(true);
    CBNativeData->OnClick = [this](::TObject*) { RefreshNativeSize(); };
    CBNativeFormat = MakeCtl<::TRadioGroup>(this, TabNative, "CBNativeFormat", 10, 34, 150, 90, QStringLiteral("Format:"));
    // The rows must stay in the order of nfBinary, nfText and nfXML.
    for (const char* item : {"&Binary", "&Text", "&XML"})
        CBNativeFormat->Items()->Add(QString::fromLatin1(item));
    CBNativeFormat->SetItemIndex(nfBinary);
    CBNativeFormat->OnClick = [this](::TObject*) {
        RefreshNativeSize();
        EnableButtons();
    };
    CBFileSize = MakeCtl<::TCheckBox>(this, TabNative, "CBFileSize", 10, 136, 100, 17, QStringLiteral("&File size:"));
    CBFileSize->OnClick = [this](::TObject*) { RefreshNativeSize(); };
    LabelSize = MakeCtl<::TLabel>(this, TabNative, "LabelSize", 114, 138, 150, 13, QStringLiteral("?"));
    BViewNative = MakeCtl<::TButton>(this, TabNative, "BViewNative", 10, 164, 80, 25, QStringLiteral("&View..."));
    // Stays off until EnableButtons finds the native page in front with a text or XML format
    // chosen.
    BViewNative->SetEnabled(false);
    BViewNative->OnClick = [this](::TObject*) {
        // The editor gets a local copy, so nothing done to the text there reaches the chart.
        QString text = NativeText();
        DuzEditStrings(this, text, true);
    };
}

void TDuzExportFormBase::BuildDataPage()
{
    LSeries = MakeLabelFor(this, TabData, "LSeries", 6, 10, "Se&ries:");
    CBSeries = MakeCtl<::TComboBox>(this, TabData, "CBSeries", 60, 6, 150, 21);
    LSeries->SetFocusControl(CBSeries);
    // Only listed rows can be chosen, so the row number can serve as the index into FSeries.
    CBSeries->SetStyle(csDropDownList);
    CBSeries->OnChange = [this](::TObject*) { RefreshDataPreview(); };
    RGText = MakeCtl<::TRadioGroup>(this, TabData, "RGText", 6, 32, 132, 140, QStringLiteral("&Format:"));
    // The rows must stay in the order of the df values; CreateData and DataFilterIndex read the
    // row number.
    for (const char* item : {"Text", "XML", "HTML Table", "Excel", "JSON"})
        RGText->Items()->Add(QString::fromLatin1(item));
    RGText->SetItemIndex(dfText);
    RGText->OnClick = [this](::TObject*) { DataFormatChange(); };
    CBDataPreview = MakeCtl<::TCheckBox>(this, TabData, "CBDataPreview", 6, 178, 132, 17, QStringLiteral("&Preview"));
    CBDataPreview->OnClick = [this](::TObject*) { RefreshDataPreview(); };

    PageData = MakeCtl<::TPageControl>(this, TabData, "PageData", 144, 32, 276, 160);
    TabInclude = MakeSheet(this, PageData, "TabInclude", "Include");
    TabDataOptions = MakeSheet(this, PageData, "TabDataOptions", "Options");
    TabJSON = MakeSheet(this, PageData, "TabJSON", "JSON");
    TabFormat = MakeSheet(this, PageData, "TabFormat", "Format");
    // The include boxes share one handler: each change rebuilds the preview, and CreateData reads
    // the boxes afresh through SetExportData.
    auto check = [this](const char* Name, int Top, const char* Caption, bool Checked) {
        auto* c = MakeCtl<::TCheckBox>(this, TabInclude, Name, 10, Top, 160, 17, QString::fromLatin1(Caption));
        c->SetChecked(Checked);
        c->OnClick = [this](::TObject*) { RefreshDataPreview(); };
        return c;
    };
    CBIndex = check("CBIndex", 8, "Point &Index", false);
    CBLabels = check("CBLabels", 30, "Point &Labels", true);
    CBHeader = check("CBHeader", 52, "&Header", true);
    CBColors = check("CBColors", 74, "Point &Colors", false);

    ::TLabel* LDelim = MakeLabelFor(this, TabDataOptions, "LDelim", 6, 8, "&Delimiter:");
    // Delimiter and DataFilterIndex both read these row numbers, so a new row also needs a change
    // in each of them and in DataFilter.
    CBDelim = MakeListCombo(this, TabDataOptions, "CBDelim", 96, 4, 80, {"Space", "Tab", "Comma", "Colon", "Custom"});
    LDelim->SetFocusControl(CBDelim);
    CBDelim->SetItemIndex(1);
    CBDelim->OnChange = [this](::TObject*) { DelimiterChange(); };
    ECustom = MakeCtl<::TEdit>(this, TabDataOptions, "ECustom", 182, 4, 24, 21);
    // One character is enough, as Delimiter takes only the first.
    ECustom->SetMaxLength(1);
    // DelimiterChange and DataFormatChange turn it on for the "Custom" row of the text format.
    ECustom->SetEnabled(false);
    ECustom->OnChange = [this](::TObject*) { RefreshDataPreview(); };
    ::TLabel* LQuotes = MakeLabelFor(this, TabDataOptions, "LQuotes", 6, 34, "Text &Quotes:");
    EQuotes = MakeCtl<::TEdit>(this, TabDataOptions, "EQuotes", 96, 30, 24, 21);
    LQuotes->SetFocusControl(EQuotes);
    EQuotes->SetMaxLength(1);
    EQuotes->OnChange = [this](::TObject*) { RefreshDataPreview(); };
    ::TLabel* LEncoding = MakeLabelFor(this, TabDataOptions, "LEncoding", 6, 60, "&Encoding:");
    // EncodingName translates these rows by number; "Default", row 2, becomes an empty name.
    CBEncoding = MakeListCombo(this, TabDataOptions, "CBEncoding", 96, 56, 150,
                               {"Ascii", "Big Endian Unicode", "Default", "Unicode", "UTF-7", "UTF-8"});
    LEncoding->SetFocusControl(CBEncoding);
    CBEncoding->SetItemIndex(2);
    CBEncoding->OnChange = [this](::TObject*) { RefreshDataPreview(); };
    ::TLabel* LXMLEncoding = MakeLabelFor(this, TabDataOptions, "LXMLEncoding", 6, 86, "&XML Encoding:");
    CBXMLEncoding = MakeCtl<::TComboBox>(this, TabDataOptions, "CBXMLEncoding", 96, 82, 150, 21);
    LXMLEncoding->SetFocusControl(CBXMLEncoding);
    for (const char* item : {"windows-1252", "ISO-8859-1", "UTF-8", "UTF-16"})
        CBXMLEncoding->Items()->Add(QString::fromLatin1(item));
    // Unlike the other lists, this one is read by its text and not by its row, so FormShow may add
    // the default encoding at the end.
    CBXMLEncoding->OnChange = [this](::TObject*) { RefreshDataPreview(); };

    RGJsonDate = MakeCtl<::TRadioGroup>(this, TabJSON, "RGJsonDate", 6, 6, 180, 70, QStringLiteral("&Date Time format:"));
    RGJsonDate->Items()->Add(QStringLiteral("Timestamp"));
    RGJsonDate->Items()->Add(QStringLiteral("JavaScript"));
    RGJsonDate->SetItemIndex(1);
    RGJsonDate->OnClick = [this](::TObject*) { RefreshDataPreview(); };

    MemoData = MakeCtl<::TMemo>(this, TabData, "MemoData", 6, 198, 412, 50);
    MemoData->SetReadOnly(true);
    // RefreshDataPreview shows the memo once the preview box is ticked and the format can be shown
    // as text.
    MemoData->SetVisible(false);
}

// --- showing ------------------------------------------------------------------------------------

void TDuzExportFormBase::FillFormats()
{
    // The rows of LBFormat and the entries of FFormats run in parallel, which SelectedFormat
    // relies on. That is why the items are sorted before either list is filled.
    FFormats.clear();
    LBFormat->Items()->Clear();
    Dialogs::FileRequest request;
    std::vector<TDuzExportFormatItem> items;
    DuzFillPictureDialog(request, ExportPanel, &items);
    std::sort(items.begin(), items.end(),
              [](const TDuzExportFormatItem& a, const TDuzExportFormatItem& b) { return a.Description < b.Description; });
    for (TDuzExportFormatItem& item : items) {
        LBFormat->Items()->Add(item.Description);
        FFormats.push_back(std::move(item.Format));
    }
    // With no formats the row is -1, and SelectedFormat then gives null.
    LBFormat->SetItemIndex(FFormats.empty() ? -1 : 0);
}

// Order matters here: the panel comes first, then the lists that depend on it, then PrepareOnShow,
// and only with FShowing set do the two change handlers bring the pages and buttons in line.
void TDuzExportFormBase::FormShow()
{
    // Until this is set again, WidthChange and HeightChange return at once, so filling the edits
    // starts no measuring.
    FShowing = false;
    // A panel set by the program wins; the tag is only looked at when there is none.
    if (!ExportPanel)
        ExportPanel = TagObject<TCustomDuzPanel>(this);
    RGText->SetItemIndex(dfText);
    if (ExportPanel) {
        ChangingSize = true;
        UDWidth->SetPosition(ExportPanel->Width());
        UDHeight->SetPosition(ExportPanel->Height());
        ChangingSize = false;
        // A panel of 600 by 400 gives 1.5. A height of zero gives 0, which the size handlers take
        // as no ratio to keep.
        IAspect = ExportPanel->Height() > 0 ? double(ExportPanel->Width()) / ExportPanel->Height() : 0;
    }
    FillFormats();
    CBDelim->SetItemIndex(1);
    // The default encoding is added only when missing, so showing the form again does not repeat
    // it.
    if (CBXMLEncoding->Items()->IndexOf(DuzDefaultXMLEncoding()) < 0)
        CBXMLEncoding->Items()->Add(DuzDefaultXMLEncoding());
    CBXMLEncoding->SetText(DuzDefaultXMLEncoding());
    PrepareOnShow();
    FShowing = true;
    FormatChange();
    DataFormatChange();
    DuzTranslateControl(this);
}

// The base form has no data writer, so the data page and the choice to include series data are
// hidden. TDuzExportForm does this only for panels without axes.
void TDuzExportFormBase::PrepareOnShow()
{
    TabData->SetTabVisible(false);
    CBNativeData->SetVisible(false);
}

void TDuzExportFormBase::FormClose()
{
    DuzSaveIntegerOption(kExportWidth, ClientWidth());
    DuzSaveIntegerOption(kExportHeight, ClientHeight());
}

// Gives null when no row is selected; callers must check. The list keeps ownership, so the pointer
// holds only until FillFormats runs again.
TDuzExportFormat* TDuzExportFormBase::SelectedFormat() const
{
    const int i = LBFormat->ItemIndex();
    return i >= 0 && i < int(FFormats.size()) ? FFormats[std::size_t(i)].get() : nullptr;
}

// Copy needs something the clipboard can take: a picture, data, or a native form that is text. The
// binary native form can still be saved and sent, but not copied, viewed or previewed.
void TDuzExportFormBase::EnableButtons()
{
    ::TTabSheet* page = PageControl1->ActivePage();
    const bool textNative = CBNativeFormat->ItemIndex() != nfBinary;
    bool copy = false;
    if (page == TabPicture)
        copy = true;  // without a format the command tells so
    else if (page == TabData)
        copy = ExistData();
    else if (page == TabNative)
        copy = textNative;
    const bool save = copy || page == TabNative;
    BCopy->SetEnabled(copy);
    BSave->SetEnabled(save);
    BSend->SetEnabled(save);
    BViewNative->SetEnabled(page == TabNative && textNative);
    BPreview->SetEnabled(copy);
}

// The cursor goes back in a scope guard, so an exception from the action does not leave the
// hourglass standing. It returns to the default cursor, not to the one shown before, so nested
// calls would end the hourglass early.
void TDuzExportFormBase::WithHourGlass(const std::function<void()>& Action)
{
    setCursor(::crHourGlass);
    const ScopeExit restore([] { setCursor(::crDefault); });
    Action();
}

// --- picture page -------------------------------------------------------------------------------

void TDuzExportFormBase::FormatChange()
{
    // The old options form edits the format chosen before, so it goes before one for the new
    // format is made.
    if (FOptionsForm) {
        delete FOptionsForm;
        FOptionsForm = nullptr;
    }
    TDuzExportFormat* f = SelectedFormat();
    if (f) {
        // The options form is found by name: "ExportFormat" in the class name becomes "Options",
        // so a class TXExportFormat would lead to a form TXOptions.
        QString name = f->ClassName();
        name.replace(QStringLiteral("ExportFormat"), QStringLiteral("Options"));
        FOptionsForm = DuzCreateEditorForm(name, this, f);
    }
    // The options page is shown beside the size page; the page in front stays in front.
    if (FOptionsForm && FOptionsForm->ControlCount() > 0) {
        TabOptions->SetTabVisible(true);
        AddFormTo(FOptionsForm, TabOptions, f);
        DuzTranslateControl(FOptionsForm);
    } else {
        // A format without an options form, or with an empty one, leaves only the size page, which
        // must then be brought to the front.
        TabOptions->SetTabVisible(false);
        PageOptions->SetActivePage(TabSize);
    }
    RefreshPicSize();
    // Must come before the test below, because it sets the preview button by the page alone and
    // would undo the narrower answer.
    EnableButtons();
    // A picture is only previewed when some program opens its kind.
    if (f && BPreview->Enabled())
        BPreview->SetEnabled(Shell::HasDefaultApplicationForExtension(f->FileExtension()));
}

// Typing a width recomputes the height from the ratio. Panel shape 1.5 and width 500 give 333.33,
// rounded to 333.
void TDuzExportFormBase::WidthChange()
{
    if (!FShowing || ChangingSize)
        return;
    if (CBAspect->Checked() && IAspect != 0) {
        // Setting the height fires HeightChange. Without the flag that would write the width back
        // from the rounded height: at ratio 1.5, a typed 101 gives height 67, and 67 * 1.5 = 100.5
        // would turn the 101 into 100.
        ChangingSize = true;
        UDHeight->SetPosition(int(std::nearbyint(UDWidth->Position() / IAspect)));
        ChangingSize = false;
    }
    RefreshPicSize();
}

// The reverse of WidthChange: at ratio 1.5 a height of 200 gives a width of 300.
void TDuzExportFormBase::HeightChange()
{
    if (!FShowing || ChangingSize)
        return;
    if (CBAspect->Checked() && IAspect != 0) {
        ChangingSize = true;
        UDWidth->SetPosition(int(std::nearbyint(UDHeight->Position() * IAspect)));
        ChangingSize = false;
    }
    RefreshPicSize();
}

void TDuzExportFormBase::ScaleChange()
{
    if (TDuzExportFormat* f = SelectedFormat()) {
        double scale = 1;
        // Text that is no number, or a scale of zero or less, leaves the format's scale as it was.
        if (TryStrToFloat(CBScale->Text(), scale) && scale > 0)
            f->SetScale(float(scale));
    }
    RefreshPicSize();
}

// Besides the label this passes the edited size to the selected format, so it has to run on a size
// change even when the file size is not asked for.
void TDuzExportFormBase::RefreshPicSize()
{
    TDuzExportFormat* f = SelectedFormat();
    if (f) {
        f->Width = UDWidth->Position();
        f->Height = UDHeight->Position();
    }
    // The file size is known only by writing the whole picture into memory, which is why it is
    // done only with the box ticked. Without a format or a panel there is nothing to write.
    if (!CBPicSize->Checked() || !f || !f->Panel()) {
        LabelPicSize->SetCaption(QStringLiteral("?"));
        return;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    f->SaveToStream(buffer);
    LabelPicSize->SetCaption(FileSizeToStr(std::uint32_t(buffer.size())));
}

// Writes the picture at the size in the edits. An extension no format knows falls back to the
// selected format, and the call throws only when there is none either.
void TDuzExportFormBase::SavePicture(const QString& FileName)
{
    TDuzExportFormat* chosen = SelectedFormat();
    const QString ext = QFileInfo(FileName).suffix().toLower();
    // The format the typed extension names wins over the one chosen in the list.
    for (const auto& f : FFormats) {
        // Both sides are in lower case, so "Chart.PNG" finds a format with the extension "png".
        // The first match in list order is taken.
        if (f->FileExtension().toLower() == ext) {
            chosen = f.get();
            break;
        }
    }
    if (!chosen)
        throw ChartException(DuzMsg_ExportPanelNotSet);
    // The chosen format may not be the selected one, so it has not necessarily received the size
    // from RefreshPicSize.
    chosen->Width = UDWidth->Position();
    chosen->Height = UDHeight->Position();
    chosen->SaveToFile(FileName);
}

// --- native page --------------------------------------------------------------------------------

QString TDuzExportFormBase::NativeExtensionOf() const
{
    switch (CBNativeFormat->ItemIndex()) {
    case nfText:
        return QStringLiteral("txt");
    case nfXML:
        return QStringLiteral("xml");
    default:
        return NativeExtension;
    }
}

// Builds the panel's stream in memory in the chosen form. Saving, viewing, copying and the size
// label share it, so they show the same content.
QByteArray TDuzExportFormBase::NativeBytes()
{
    if (!ExportPanel)
        throw ChartException(DuzMsg_ExportPanelNotSet);
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    const int form = CBNativeFormat->ItemIndex();
    // Charts have their own writer, which can leave the series data out; other panels know no such
    // choice.
    if (auto* chart = dynamic_cast<TCustomChart*>(ExportPanel)) {
        if (form == nfXML)
            SaveChartToXMLStream(chart, buffer, CBNativeData->Checked(), true);
        else
            SaveChartToStream(chart, buffer, CBNativeData->Checked(), form == nfText);
        return buffer.data();
    }
    // Another panel: its plain component stream, as text or XML when asked.
    TWriter writer(buffer);
    writer.WriteRootComponent(ExportPanel);
    if (form == nfBinary)
        return buffer.data();
    // The conversion reads from the current position, which stands at the end after writing.
    buffer.seek(0);
    QBuffer text;
    text.open(QIODevice::ReadWrite);
    ObjectBinaryToText(buffer, text);
    if (form == nfXML) {
        // The text was just written into this buffer, so it is rewound before the XML conversion
        // works on it in place.
        text.seek(0);
        ConvertTextToXML(text, true);
    }
    return text.data();
}

// Meant for the text and XML forms; the Copy and View buttons that lead here are off while the
// binary form is chosen.
QString TDuzExportFormBase::NativeText()
{
    return CodePage::ToUnicode(NativeBytes());
}

// Like the picture size, this streams the whole panel to count its bytes, so it does so only on
// request.
void TDuzExportFormBase::RefreshNativeSize()
{
    if (!CBFileSize->Checked() || !ExportPanel) {
        LabelSize->SetCaption(QStringLiteral("?"));
        return;
    }
    LabelSize->SetCaption(QString(DuzMsg_FileSize).replace(QStringLiteral("%d"), QString::number(NativeBytes().size())));
}

// The chosen format decides the extension, not the typed name: "chart.xml" saved as text becomes
// "chart.txt".
void TDuzExportFormBase::DoSaveNativeToFile(QString FileName)
{
    FileName = withExtension(FileName, NativeExtensionOf());
    // The bytes are complete before the file is opened, so a failure while streaming leaves an
    // existing file untouched.
    const QByteArray bytes = NativeBytes();
    DuzSaveFile(FileName, [&bytes](QIODevice& Out) { Out.write(bytes); });
}

// --- data page ----------------------------------------------------------------------------------

QChar TDuzExportFormBase::Delimiter() const
{
    switch (CBDelim->ItemIndex()) {
    case 0:
        return QLatin1Char(' ');
    case 2:
        return QLatin1Char(',');
    case 3:
        return QLatin1Char(';');  // "Colon" has always meant the semicolon
    case 4:
        return ECustom->Text().isEmpty() ? QLatin1Char(' ') : ECustom->Text().at(0);
    // Covers the "Tab" row and also a list without a selection. An empty custom edit gives a space
    // instead.
    default:
        return QLatin1Char('\t');
    }
}

// The "Default" row and a missing selection give an empty name.
QString TDuzExportFormBase::EncodingName() const
{
    switch (CBEncoding->ItemIndex()) {
    case 0:
        return QStringLiteral("ASCII");
    case 1:
        return QStringLiteral("UTF-16BE");
    case 3:
        return QStringLiteral("UTF-16LE");
    case 4:
        return QStringLiteral("UTF-7");
    case 5:
        return QStringLiteral("UTF-8");
    default:
        return {};
    }
}

// Counts from 1, as the file dialog does. Text uses the delimiter row plus 1, so filters 1 to 5;
// the other formats use their row plus 5, so XML, row 1, is filter 6 and OpenDocument, row 5, is
// filter 10.
int TDuzExportFormBase::DataFilterIndex() const
{
    return RGText->ItemIndex() == dfText ? CBDelim->ItemIndex() + 1 : RGText->ItemIndex() + 5;
}

void TDuzExportFormBase::SetExportData(TSeriesData& Data)
{
    Data.IncludeLabels = CBLabels->Checked();
    Data.IncludeIndex = CBIndex->Checked();
    Data.IncludeHeader = CBHeader->Checked();
    Data.IncludeColors = CBColors->Checked();
}

// Brings the option controls in line with the chosen format, then the preview and the buttons. It
// is also called directly after the row is set from code, in FormShow and SaveClick.
void TDuzExportFormBase::DataFormatChange()
{
    const int format = RGText->ItemIndex();
    CBDelim->SetEnabled(format == dfText);
    ECustom->SetEnabled(format == dfText && CBDelim->ItemIndex() == 4);
    CBEncoding->SetEnabled(format != dfExcel);
    CBXMLEncoding->SetEnabled(format == dfXML);
    TabJSON->SetTabVisible(format == dfJSON);
    RefreshDataPreview();
    EnableButtons();
}

void TDuzExportFormBase::DelimiterChange()
{
    ECustom->SetEnabled(CBDelim->ItemIndex() == 4 && RGText->ItemIndex() == dfText);
    // The handler can run while the edit is on a page not in view, where it cannot take the focus.
    if (ECustom->Enabled() && ECustom->CanFocus())
        ECustom->SetFocus();
    RefreshDataPreview();
}

// Builds the data anew with the current options for each refresh and drops it afterwards. The
// spreadsheet formats are left out because they are not shown as text.
void TDuzExportFormBase::RefreshDataPreview()
{
    const int format = RGText->ItemIndex();
    const bool show = CBDataPreview->Checked() && format != dfExcel && format != dfODS;
    MemoData->SetVisible(show);
    if (!show)
        return;
    std::unique_ptr<TSeriesData> data = CreateData();
    // A panel without data empties the memo, so no text of an earlier preview stays.
    MemoData->SetText(data ? data->AsString() : QString());
}

// The hook that supplies the data writer; the caller owns the result. Null means there is no data:
// SaveData then throws, while copying and the preview do without.
std::unique_ptr<TSeriesData> TDuzExportFormBase::CreateData()
{
    return nullptr;
}

void TDuzExportFormBase::SaveData(const QString& FileName)
{
    std::unique_ptr<TSeriesData> data = CreateData();
    if (!data)
        throw ChartException(DuzMsg_ExportPanelNotSet);
    WithHourGlass([&] { data->SaveToFile(FileName); });
}

// --- commands -----------------------------------------------------------------------------------

void TDuzExportFormBase::CopyClick()
{
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture) {
        TDuzExportFormat* f = SelectedFormat();
        if (!f)
            throw ChartException(DuzMsg_ExportPanelNotSet);
        // Copies the edited size first, as the format renders from its own fields.
        f->Width = UDWidth->Position();
        f->Height = UDHeight->Position();
        f->CopyToClipboard();
    } else if (page == TabData) {
        WithHourGlass([this] {
            if (std::unique_ptr<TSeriesData> data = CreateData())
                data->CopyToClipboard();
        });
    } else if (page == TabNative) {
        DuzCopyClipboard(NativeText());
    }
}

// The single way to a file for Save, Send and Preview. SaveData sets the hourglass itself, so it
// is not wrapped here.
void TDuzExportFormBase::SaveCurrent(const QString& FileName)
{
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture)
        WithHourGlass([&] { SavePicture(FileName); });
    else if (page == TabNative)
        WithHourGlass([&] { DoSaveNativeToFile(FileName); });
    else
        SaveData(FileName);
}

void TDuzExportFormBase::SaveClick()
{
    Dialogs::FileRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.initialDir = InitDir;  // none: where the platform's save dialog opens
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture) {
        TDuzExportFormat* f = SelectedFormat();
        if (!f)
            throw ChartException(DuzMsg_ExportPanelNotSet);
        // Only the dialog's filters are wanted here; the null list keeps the formats already held
        // in FFormats.
        DuzFillPictureDialog(request, ExportPanel, nullptr);
        request.filterIndex = f->FileFilterIndex();
        request.defaultExt = f->FileExtension();
    } else if (page == TabNative) {
        const QString ext = NativeExtensionOf();
        request.filter = NativeFilter + QStringLiteral(" (*.") + ext + QStringLiteral(")|*.") + ext;
        request.defaultExt = ext;
    } else {
        request.filter = DataFilter;
        request.filterIndex = DataFilterIndex();
    }
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // A cancelled dialog ends the command before any setting is changed.
    if (!answer.accepted || answer.fileName.isEmpty())
        return;
    const QString fileName = Dialogs::SavePath(answer, request);
    // This reverses DataFilterIndex: filters 1 to 5 are text, and filter 7 gives row 2, the HTML
    // table. It must happen before SaveCurrent, as CreateData reads the row.
    if (page == TabData) {
        // The filter chosen in the dialog chooses the data format.
        RGText->SetItemIndex(answer.filterIndex > 5 ? answer.filterIndex - 5 : dfText);
        DataFormatChange();
    }
    SaveCurrent(fileName);
}

// Must agree with what SaveCurrent writes for the page in front, because CreateTempFile builds its
// file name from it.
QString TDuzExportFormBase::CurrentExtension() const
{
    ::TTabSheet* page = PageControl1->ActivePage();
    if (page == TabPicture)
        return SelectedFormat() ? SelectedFormat()->FileExtension() : QString();
    if (page == TabNative)
        return NativeExtensionOf();
    // The extension of the data filter's pattern ("*.txt" gives "txt").
    const QStringList parts = DataFilter.split(QLatin1Char('|'));
    // The filter string alternates description and pattern, so filter n has its pattern at index
    // 2n - 1. XML, filter 6, is found at index 11.
    const int pattern = (DataFilterIndex() - 1) * 2 + 1;
    const QString text = pattern < parts.size() ? parts[pattern] : QString();
    // Without a dot the search gives -1, and the whole text is returned.
    return text.mid(text.indexOf(QLatin1Char('.')) + 1);
}

// Writes the current page into the private folder and returns the path. For the native page
// DoSaveNativeToFile puts on the same extension again, so the returned name is the one written.
QString TDuzExportFormBase::CreateTempFile()
{
    const QString fileName = privateTempFolder() + QLatin1Char('/') + EmailName + QLatin1Char('.') + CurrentExtension();
    // The name depends only on EmailName and the extension, so an earlier send or preview may have
    // left a file under it.
    QFile::remove(fileName);
    SaveCurrent(fileName);
    return fileName;
}

// Without a mail program the button turns itself off and no file is written.
void TDuzExportFormBase::SendClick()
{
    if (!Mail::Available()) {
        BSend->SetEnabled(false);
        return;
    }
    // The file stays: the mail program reads it after the hand-over returns.
    DuzEmailFile(CreateTempFile(), EmailName);
}

// Shows the export in the program the desktop has for its file type. The file is left in place, as
// that program may read it after this call has returned.
void TDuzExportFormBase::PreviewClick()
{
    const QString file = CreateTempFile();
    // The desktop may refuse the file at once or only after the hand-over returned.
    const auto tell = [file](const QString& Reason) {
        ShowMessageUser(QStringLiteral("Cannot open ") + QDir::toNativeSeparators(file)
                        + (Reason.isEmpty() ? QString() : QStringLiteral(": ") + Reason));
    };
    // A refusal at once comes back as false, a later one through the callback. The callback holds
    // its own copy of the path, since it may run after this method has ended.
    if (!Shell::OpenDocument(file, tell))
        tell(Shell::LastError());
}

// --- TDuzExportForm -----------------------------------------------------------------------------

TDuzExportForm::TDuzExportForm(::TComponent* AOwner) : TDuzExportFormBase(AOwner)
{
    // Both additions go at the end: the filter becomes number 10 and the row number 5, as
    // DataFilterIndex and dfODS expect.
    DataFilter += QLatin1Char('|') + DuzMsg_ODSFilter;
    RGText->Items()->Add(QStringLiteral("OpenDocument"));
    CBUseSeriesFormat =
        MakeCtl<::TCheckBox>(this, TabFormat, "CBUseSeriesFormat", 10, 8, 200, 17, QStringLiteral("Use Series Format"));
    ::TLabel* LValueFormat = MakeLabelFor(this, TabFormat, "LValueFormat", 10, 38, "&Value Format:");
    SeriesValueFormat = MakeCtl<::TComboBox>(this, TabFormat, "SeriesValueFormat", 100, 34, 130, 21);
    LValueFormat->SetFocusControl(SeriesValueFormat);
    BFormat = MakeCtl<::TButton>(this, TabFormat, "BFormat", 234, 33, 24, 23, QStringLiteral("..."));
    auto enableFormat = [this] {
        SeriesValueFormat->SetEnabled(!CBUseSeriesFormat->Checked());
        BFormat->SetEnabled(!CBUseSeriesFormat->Checked());
    };
    // The helper is captured by copy, because the local one is gone when the constructor returns.
    CBUseSeriesFormat->OnClick = [this, enableFormat](::TObject*) {
        enableFormat();
        RefreshDataPreview();
    };
    SeriesValueFormat->OnChange = [this](::TObject*) { RefreshDataPreview(); };
    BFormat->OnClick = [this](::TObject*) {
        QString result;
        TFormatEditor::Change(this, SeriesValueFormat->Text(), result, false);
        SeriesValueFormat->SetText(result);
        RefreshDataPreview();
    };
    TFormatEditor::AddDefaultFormats(SeriesValueFormat->Items());
    // Sets the state that fits the box as built, since no click has happened yet.
    enableFormat();
}

// Only panels with axes can hold series, so only they offer data.
bool TDuzExportForm::ExistData() const { return dynamic_cast<TCustomAxisPanel*>(ExportPanel) != nullptr; }

// Fills the series list for a panel with axes; for another panel the base version hides the data
// controls.
void TDuzExportForm::PrepareOnShow()
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ExportPanel);
    if (!chart) {
        TDuzExportFormBase::PrepareOnShow();
        return;
    }
    TabData->SetTabVisible(true);
    CBNativeData->SetVisible(true);
    CBSeries->Items()->Clear();
    // FSeries runs in parallel with the rows of CBSeries. The null at index 0 stands for the "All"
    // row, so the series at index 0 of the chart is in row 1.
    FSeries.assign(1, nullptr);
    CBSeries->Items()->Add(DuzMsg_All);
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        CBSeries->Items()->Add(SeriesTitleOrName(chart->Series(i), true));
        FSeries.push_back(chart->Series(i));
    }
    CBSeries->SetItemIndex(0);
}

void TDuzExportForm::HideNative(bool Hide) { TabNative->SetTabVisible(!Hide); }

// Null stands both for the "All" row and for no selection.
TChartSeries* TDuzExportForm::SelectedSeries() const
{
    const int i = CBSeries->ItemIndex();
    return i > 0 && i < int(FSeries.size()) ? FSeries[std::size_t(i)] : nullptr;
}

// Adds the value format to the base options, but only when the series' own formats are not to be
// used.
void TDuzExportForm::SetExportData(TSeriesData& Data)
{
    TDuzExportFormBase::SetExportData(Data);
    Data.UseSeriesFormat = CBUseSeriesFormat->Checked();
    if (Data.UseSeriesFormat)
        return;
    // The value format is written with "," and "." whatever the locale's separators.
    QString format = SeriesValueFormat->Text();
    const QChar thousands = FormatSettings().ThousandSeparator;
    const QChar decimal = FormatSettings().DecimalSeparator;
    // With "." for thousands and "," for decimals, "#.##0,00" becomes "#,##0.00". Each character
    // is changed once in a single pass; two replacements in a row would mix up the separators. If
    // both separators are the same they cannot be told apart, and the text is kept.
    if (thousands != decimal)
        for (QChar& c : format) {
            if (c == thousands)
                c = QLatin1Char(',');
            else if (c == decimal)
                c = QLatin1Char('.');
        }
    Data.ValueFormat = format;
}

// Makes the writer for the chosen format, gives it the options only that format has, and then the
// shared ones. The writers keep no link to the controls, so a later change needs a new one.
std::unique_ptr<TSeriesData> TDuzExportForm::CreateData()
{
    auto* chart = dynamic_cast<TCustomAxisPanel*>(ExportPanel);
    if (!chart)
        return nullptr;
    // Null here means the "All" row and is handed on to the writer as it is.
    TChartSeries* series = SelectedSeries();
    std::unique_ptr<TSeriesData> data;
    switch (RGText->ItemIndex()) {
    case dfXML: {
        auto xml = std::make_unique<TSeriesDataXML>(chart, series);
        xml->Encoding = CBXMLEncoding->Text();
        xml->FileEncoding = EncodingName();
        data = std::move(xml);
        break;
    }
    case dfHTML:
        data = std::make_unique<TSeriesDataHTML>(chart, series);
        data->FileEncoding = EncodingName();
        break;
    case dfExcel:
        data = std::make_unique<TSeriesDataXLS>(chart, series);
        break;
    case dfJSON: {
        auto json = std::make_unique<TSeriesDataJSON>(chart, series);
        // Row 0 is "Timestamp"; the JavaScript form is the default and also covers a missing
        // selection.
        json->DateTimeFormat = RGJsonDate->ItemIndex() == 0 ? jdTimeStamp : jdJavaScript;
        data = std::move(json);
        break;
    }
    case dfODS:
        data = std::make_unique<TSeriesDataODS>(chart, series);
        break;
    // Delimited text also serves when no row is selected.
    default: {
        auto text = std::make_unique<TSeriesDataText>(chart, series);
        text->TextDelimiter = Delimiter();
        text->TextQuotes = EQuotes->Text();
        text->FileEncoding = EncodingName();
        data = std::move(text);
        break;
    }
    }
    // Comes last because it needs the finished object, whichever class was made above.
    SetExportData(*data);
    return data;
}

// --- the help path and registration -------------------------------------------------------------

QString GetRegistryHelpPath(const QString& FileName)
{
    // Reads the value named like the file as its folder: a value "a.hlp" holding "C:/Help" gives
    // "C:/Help/a.hlp". If the key cannot be opened the result is empty.
    TRegistry registry;
    if (!registry.OpenKeyReadOnly(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\Help")))
        return {};
    const QString folder = registry.ValueExists(FileName) ? registry.ReadString(FileName) : QString();
    return folder + QLatin1Char('/') + FileName;
}

// Registers a factory under the export page's name, so the editor can open this form without
// knowing its class.
void RegisterDuzExportForm()
{
    RegisterEditorForm(QString::fromLatin1(editorpages::Export), [](::TComponent* Owner, TObject* Edited) -> ::TForm* {
        auto* form = new TDuzExportForm(Owner);
        // If the edited object is no chart panel this gives null, and FormShow then tries the
        // form's tag.
        form->ExportPanel = dynamic_cast<TCustomDuzPanel*>(Edited);
        // Inside the chart editor the editor's own buttons close it.
        if (dynamic_cast<TCustomChartEditForm*>(Owner))
            form->BClose->SetVisible(false);
        return form;
    });
}

}  // namespace duz
