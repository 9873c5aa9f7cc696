// The export dialog: copies, saves, mails and previews a chart as a picture (any
// registered picture format), as a chart file (binary, text or XML) or as its data (text,
// XML, HTML, spreadsheet, JSON, OpenDocument). It is also the chart editor's "Export" page.
//
// Send and Preview write a temporary file first: it lives in a folder of its own that
// only this user can read, under the chart's mail name, and the folder goes when the
// program ends (the mail program reads the attachment after the hand-over returns).
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace duz {

class TCustomDuzPanel;
class TDuzExportFormat;
class TSeriesData;
class TChartSeries;

class TDuzExportFormBase : public ::TForm {
public:
    explicit TDuzExportFormBase(::TComponent* AOwner = nullptr);
    ~TDuzExportFormBase() override;

    TCustomDuzPanel* ExportPanel = nullptr;
    QString NativeExtension;
    QString NativeFilter;
    QString DataFilter;
    QString EmailName = QStringLiteral("RadUvudo");
    QString InitDir;
    double IAspect = 0;
    bool ChangingSize = false;

    void FormShow();
    void FormClose();
    void EnableButtons();
    // The picture format chosen in the list (nothing without formats).
    TDuzExportFormat* SelectedFormat() const;
    int FormatCount() const { return int(FFormats.size()); }

    void CopyClick();
    void SaveClick();
    void SendClick();
    void PreviewClick();
    // The file Send and Preview hand on, written as Save would write it.
    QString CreateTempFile();

    // The picture page's handlers.
    void FormatChange();
    void WidthChange();
    void HeightChange();
    void ScaleChange();
    void RefreshPicSize();
    // The native page's.
    QString NativeExtensionOf() const;
    QByteArray NativeBytes();
    QString NativeText();
    void RefreshNativeSize();
    void DoSaveNativeToFile(QString FileName);
    // The data page's.
    void DataFormatChange();
    void DelimiterChange();
    void RefreshDataPreview();
    int DataFilterIndex() const;
    QChar Delimiter() const;
    QString EncodingName() const;
    virtual std::unique_ptr<TSeriesData> CreateData();
    virtual bool ExistData() const { return false; }

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabPicture = nullptr;
    ::TTabSheet* TabNative = nullptr;
    ::TTabSheet* TabData = nullptr;
    // picture
    ::TGroupBox* GBFormat = nullptr;
    ::TListBox* LBFormat = nullptr;
    ::TPageControl* PageOptions = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabSize = nullptr;
    ::TEdit* EWidth = nullptr;
    ::TUpDown* UDWidth = nullptr;
    ::TEdit* EHeight = nullptr;
    ::TUpDown* UDHeight = nullptr;
    ::TCheckBox* CBAspect = nullptr;
    ::TCheckBox* CBPicSize = nullptr;
    ::TLabel* LabelPicSize = nullptr;
    ::TComboBox* CBScale = nullptr;
    // native
    ::TCheckBox* CBNativeData = nullptr;
    ::TRadioGroup* CBNativeFormat = nullptr;
    ::TCheckBox* CBFileSize = nullptr;
    ::TLabel* LabelSize = nullptr;
    ::TButton* BViewNative = nullptr;
    // data
    ::TLabel* LSeries = nullptr;
    ::TComboBox* CBSeries = nullptr;
    ::TRadioGroup* RGText = nullptr;
    ::TCheckBox* CBDataPreview = nullptr;
    ::TMemo* MemoData = nullptr;
    ::TPageControl* PageData = nullptr;
    ::TTabSheet* TabInclude = nullptr;
    ::TTabSheet* TabDataOptions = nullptr;
    ::TTabSheet* TabJSON = nullptr;
    ::TTabSheet* TabFormat = nullptr;
    ::TCheckBox* CBIndex = nullptr;
    ::TCheckBox* CBLabels = nullptr;
    ::TCheckBox* CBHeader = nullptr;
    ::TCheckBox* CBColors = nullptr;
    ::TComboBox* CBDelim = nullptr;
    ::TEdit* ECustom = nullptr;
    ::TEdit* EQuotes = nullptr;
    ::TComboBox* CBEncoding = nullptr;
    ::TComboBox* CBXMLEncoding = nullptr;
    ::TRadioGroup* RGJsonDate = nullptr;
    ::TCheckBox* CBUseSeriesFormat = nullptr;
    ::TComboBox* SeriesValueFormat = nullptr;
    ::TButton* BFormat = nullptr;
    // buttons
    ::TPanel* PanelButtons = nullptr;
    ::TButton* BCopy = nullptr;
    ::TButton* BSave = nullptr;
    ::TButton* BSend = nullptr;
    ::TButton* BPreview = nullptr;
    ::TButton* BClose = nullptr;

protected:
    virtual void PrepareOnShow();
    virtual void SetExportData(TSeriesData& Data);

private:
    struct Format;
    void BuildPicturePage();
    void BuildNativePage();
    void BuildDataPage();
    void FillFormats();
    void SavePicture(const QString& FileName);
    void SaveData(const QString& FileName);
    void SaveCurrent(const QString& FileName);
    QString CurrentExtension() const;
    void WithHourGlass(const std::function<void()>& Action);

    std::vector<std::unique_ptr<TDuzExportFormat>> FFormats;
    ::TForm* FOptionsForm = nullptr;
    bool FShowing = false;
};

// The chart's own parts: the series list, the data exporters, chart files and the value
// format of the data.
class TDuzExportForm : public TDuzExportFormBase {
public:
    explicit TDuzExportForm(::TComponent* AOwner = nullptr);
    std::unique_ptr<TSeriesData> CreateData() override;
    bool ExistData() const override;
    TChartSeries* SelectedSeries() const;
    void HideNative(bool Hide);

protected:
    void PrepareOnShow() override;
    void SetExportData(TSeriesData& Data) override;

private:
    std::vector<TChartSeries*> FSeries;  // beside the series list's items, "(all)" first
};

// The folder of a help file the desktop names under the registry's help key ("" when the
// key is missing).
QString GetRegistryHelpPath(const QString& FileName);

// The chart editor's page (registered as "TDuzExportForm").
void RegisterDuzExportForm();

}  // namespace duz
