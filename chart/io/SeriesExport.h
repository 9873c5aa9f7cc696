// The data exports: the points of one series, or of several series of a chart, as a
// table written as delimited text, XML, an HTML table, JSON, a spreadsheet in the binary
// interchange format (XLS) or an OpenDocument spreadsheet (ODS).
//
// Texts are escaped as each format needs; JSON numbers always use "."; a table too big
// for the XLS fields is refused before anything is written.
#pragma once

#include "chart/canvas/DuzProcs.h"
#include "platform/ui/Color.h"

#include <QString>

#include <cstdint>
#include <vector>

class QIODevice;

namespace office {
class ZipDeflater;
}

namespace duz {

class TCustomAxisPanel;
class TChartSeries;
class TChartValueList;

// "#rrggbb" from the low three bytes (red lowest), "#aarrggbb" when the high byte is set;
// the automatic colour gives "#20000000".
QString ColorToHex(TColor Color);
// "#" and the raw 32-bit value in lowercase hexadecimal, at least six digits (blue first).
QString JSONColor(TColor Color);

class TSeriesData : public TDuzExportData {
    DUZ_CLASS(TSeriesData)
    DUZ_PUBLISH
public:
    TSeriesData(TCustomAxisPanel* AChart, TChartSeries* ASeries);

    TCustomAxisPanel* Chart = nullptr;
    TChartSeries* Series = nullptr;
    std::vector<TChartSeries*> SeriesList;
    bool IncludeColors = false;
    bool IncludeHeader = false;
    bool IncludeIndex = false;
    bool IncludeLabels = true;
    bool UseSeriesFormat = false;
    QString ValueFormat;
    std::uint8_t IFormat = 0;  // 1 X values, 2 colours, 4 labels

    virtual void GuessSeriesFormat();
    virtual void GuessSeriesFormat(TChartSeries* ASeries);
    virtual QString PointToString(int Index);

    bool ValidSeries(const TChartSeries* ASeries) const;
    // Series alone when set, else the chart's series that ValidSeries accepts.
    std::vector<TChartSeries*> ExportedSeries() const;
    void Prepare();
    void Prepare(TChartSeries* ASeries);
    int TotalSeries() const;
    int MaxSeriesCount() const;
    int TotalRows() const { return MaxSeriesCount() + (IncludeHeader ? 1 : 0); }
    int TotalColumns() const;
    QString ValueToString(const TChartSeries* ASeries, double Value) const;

    QString AsString() override;
    // FileEncoding's byte order mark, then AsString in that encoding (the 8-bit code
    // page, without a mark, when FileEncoding is empty).
    void SaveToStream(QIODevice& Stream) override;

protected:
    // Encoding's byte order mark and AsString in that encoding.
    void WriteText(QIODevice& Stream, const QString& Encoding);
    // The value as the spreadsheets store it: rounded as the value format shows it.
    // Raises EConvertError when the formatted text is no number.
    double StoredNumber(const TChartSeries* ASeries, double Value) const;
    // The series' value lists in export order (the X list left out): mandatory, then the
    // third and later lists.
    static std::vector<TChartValueList*> ValueColumns(const TChartSeries* ASeries);
    static TColor PointColor(const TChartSeries* ASeries, int Index);
};

class TSeriesDataText : public TSeriesData {
    DUZ_CLASS(TSeriesDataText)
    DUZ_PUBLISH
public:
    TSeriesDataText(TCustomAxisPanel* AChart, TChartSeries* ASeries);
    QChar TextDelimiter = QChar(9);
    QString TextQuotes;

    QString AsString() override;
    QString PointToString(int Index) override;

private:
    QString HeaderLine();
    // Appends the row of point Index (PointToString) over the exported series.
    void AppendRow(QString& Out, int Index, const std::vector<TChartSeries*>& Exported);
    QString ValueItem(const TChartSeries* S, const TChartValueList* List, int Index) const;
};

class TSeriesDataXML : public TSeriesData {
    DUZ_CLASS(TSeriesDataXML)
    DUZ_PUBLISH
public:
    TSeriesDataXML(TCustomAxisPanel* AChart, TChartSeries* ASeries);
    QString Encoding;  // of the declaration; DuzDefaultXMLEncoding() at creation

    QString AsString() override;
    // With FileEncoding empty the bytes are in Encoding, as the declaration says.
    void SaveToStream(QIODevice& Stream) override;

private:
    QString SeriesElement(TChartSeries* S);
};

class TSeriesDataHTML : public TSeriesData {
    DUZ_CLASS(TSeriesDataHTML)
public:
    using TSeriesData::TSeriesData;
    QString AsString() override;
    QString PointToString(int Index) override;

private:
    QString HeaderRow();
};

enum TJSONDateTimeFormat { jdTimeStamp, jdJavaScript };
extern const TEnumType TJSONDateTimeFormatType;

class TSeriesDataJSON : public TSeriesData {
    DUZ_CLASS(TSeriesDataJSON)
    DUZ_PUBLISH
public:
    using TSeriesData::TSeriesData;
    TJSONDateTimeFormat DateTimeFormat = jdTimeStamp;
    QString AsString() override;

private:
    QString SeriesBlock(TChartSeries* S, const QString& Indent);
    QString Number(const TChartValueList* List, double Value) const;
};

class TSeriesDataXLS : public TSeriesData {
    DUZ_CLASS(TSeriesDataXLS)
public:
    using TSeriesData::TSeriesData;
    // The binary spreadsheet; EDuzError before anything is written when the table has
    // more than 65535 rows or columns.
    void SaveToStream(QIODevice& Stream) override;
};

class TSeriesDataODS : public TSeriesData {
    DUZ_CLASS(TSeriesDataODS)
public:
    using TSeriesData::TSeriesData;
    // The OpenDocument package (a zip of XML parts).
    void SaveToStream(QIODevice& Stream) override;

private:
    void WriteContent(office::ZipDeflater& Out);
};

// The classes of the exports for the object model (the export dialog creates them).
void RegisterDuzDataExports();

}  // namespace duz
