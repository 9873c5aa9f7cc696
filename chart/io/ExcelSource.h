// A series filled from cell ranges of a spreadsheet workbook (.xls or .xlsx): the values
// of one row or column, further value lists from their own ranges ("C1:C3" in a list's
// value source) and the labels from a range of their own.
#pragma once

#include "chart/io/SeriesFileSource.h"

#include <memory>

namespace office {
class Workbook;
}

namespace duz {

class TDuzExcelSource : public TDuzSeriesSourceFile {
    DUZ_CLASS(TDuzExcelSource)
    DUZ_PUBLISH
public:
    explicit TDuzExcelSource(TComponent* AOwner = nullptr);
    ~TDuzExcelSource() override;

    // A new text closes the source.
    QString WorkSheet() const { return FWorkSheet; }
    void SetWorkSheet(const QString& Value);
    QString RangeFrom() const { return FRangeFrom; }
    void SetRangeFrom(const QString& Value);
    QString RangeTo() const { return FRangeTo; }
    void SetRangeTo(const QString& Value);
    QString LabelsFrom() const { return FLabelsFrom; }
    void SetLabelsFrom(const QString& Value);
    QString LabelsTo() const { return FLabelsTo; }
    void SetLabelsTo(const QString& Value);

    QString Description() const override;
    QString Editor() const override { return QStringLiteral("TExcelSourceForm"); }
    // ChartException for a missing file name, workbook or sheet; EConvertError for a
    // value cell that is no number (the points read before it stay).
    void Load() override;
    // The workbook is let go.
    void Close() override;
    // The sheet names of the workbook (opened when needed).
    QStringList SheetNames();

private:
    void SetText(QString& Field, const QString& Value);
    void OpenWorkBook();

    QString FWorkSheet, FRangeFrom, FRangeTo, FLabelsFrom, FLabelsTo;
    std::unique_ptr<office::Workbook> FWorkBook;
};

void RegisterExcelSource();
void UnRegisterExcelSource();

}  // namespace duz
