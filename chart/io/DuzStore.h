// Chart files (".duz"): the whole chart, its series with their functions, its tools and
// animations and, on request, the series' points, in one of two forms:
// - binary: a 4-byte header (TDuzFileHeader) and the binary component stream;
// - text: the component stream's text notation (first letter "o" of "object").
// An XML form is written (never read).
//
// Loading never trusts the file: the whole stream is read into a scratch chart first,
// and only when that succeeded is the chart cleared and read. A file that cannot be
// read raises ChartException (empty file, not a chart file) or EReadError (what was
// wrong, at which byte or line) and leaves the chart as it was.
#pragma once

#include "chart/canvas/DuzStream.h"
#include "chart/engine/Chart.h"

#include <QString>

#include <cstdint>
#include <functional>

class QByteArray;
class QIODevice;

namespace duz {

struct TDuzFileHeader {
    std::int16_t Magic = 0;
    std::int16_t Version = 0;
};
constexpr std::int16_t DuzMagicNumber = 0x3060;
constexpr std::int16_t DuzFileVersion = 343;

// Called with the message of a property that cannot be read: true skips the property,
// false ends the load.
using TProcDuzCheckError = std::function<bool(const QString& Message)>;

class TChartReader : public TReader {
public:
    using TReader::TReader;
    TProcDuzCheckError CheckError;

protected:
    // Without CheckError every property that cannot be read is skipped.
    bool Error(const QString& Message) override;
    // Event handler names ("OnClick = Chart1Click") are not errors.
    bool IgnoreProperty(const QString& Name, TValueType Next) override;
    // The chart takes series, tools and animations; a series its function.
    void CheckChild(TComponent* Parent, const TClassInfo& Class) override;
};

// The legacy root classes: streams naming them can be read where the reader creates the
// root from its class name.
class TChartChart : public TChart {
    DUZ_CLASS(TChartChart)
public:
    using TChart::TChart;
};
class TODBCChart : public TChartChart {
    DUZ_CLASS(TODBCChart)
public:
    using TChartChart::TChartChart;
};

void ReadHeader(QIODevice& Stream, TDuzFileHeader& Header);
void DuzWriteHeader(QIODevice& Stream);
// The first 16-bit word is the magic number, or the first byte is "O" or "o"; the
// stream's position is kept.
bool DuzFileIsValid(QIODevice& Stream);
bool DuzFileIsBinary(QIODevice& Stream);
// From the current position of Input; ChartException for what is no chart file.
void ConvertDuzToBinary(QIODevice& Input, QIODevice& Output);
void ConvertDuzToText(QIODevice& Input, QIODevice& Output);

// TryReadData: after the component stream, older files hold one "Data" block per series.
void LoadChartFromStreamCheck(TCustomChart* AChart, QIODevice& Stream, const TProcDuzCheckError& CheckError,
                              bool TryReadData);
void LoadChartFromStream(TCustomChart* AChart, QIODevice& Stream);
void LoadChartFromFileCheck(TCustomChart* AChart, const QString& FileName, const TProcDuzCheckError& CheckError);
void LoadChartFromFile(TCustomChart* AChart, const QString& FileName);
// The loaders' one entry point over the bytes of a whole file.
void LoadChartFromBytes(TCustomChart* AChart, const QByteArray& Bytes, const TProcDuzCheckError& CheckError = {},
                        bool TryReadData = false);

void SaveChartToStream(TCustomChart* AChart, QIODevice& Stream, bool IncludeData, bool TextFormat);
// Written beside the old file and renamed over it only when complete.
void SaveChartToFile(TCustomChart* AChart, const QString& FileName, bool IncludeData, bool TextFormat);
void SaveChartToXMLStream(TCustomChart* AChart, QIODevice& Stream, bool IncludeData, bool XMLHeader);
void SaveChartToXMLFile(TCustomChart* AChart, const QString& FileName, bool IncludeData, bool XMLHeader);

// Writes a file through the atomic-save helper: beside the old file, renamed over it only
// when complete. Every failure (Write's included) raises ChartException.
void DuzSaveFile(const QString& FileName, const std::function<void(QIODevice&)>& Write);

// The name with ".duz" appended when it has no extension.
QString DuzCheckExtension(const QString& FileName);
// One "Data" block per series of the chart, in series-list order.
void ReadChartData(QIODevice& Stream, TCustomChart* AChart);

void RegisterDuzStore();
void UnRegisterDuzStore();

}  // namespace duz
