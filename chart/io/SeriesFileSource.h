// Series data sources that read a file: the common base with a file name that is a local
// path or a web address, and the delimited-text source that guesses or follows the
// meaning of each column.
#pragma once

#include "chart/canvas/DuzProcs.h"
#include "chart/engine/SeriesSource.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace duz {

class TCustomAxisPanel;

// Downloads through the download library (net::DownloadURL). When the library cannot be
// loaded the user is told so and the result is -1. DuzDownloadURLProc once registered.
int DuzDownloadURL(const QString& URL, QIODevice& Stream, const TDuzProgress& Progress, bool UseCache);

// The message of a download result code (empty when there is none).
extern std::function<QString(int Code)> DuzURLErrorMessageProc;
QString DuzURLErrorMessage(int Code);

class TDuzSeriesSourceFile : public TDuzSeriesSource {
    DUZ_CLASS(TDuzSeriesSourceFile)
    DUZ_PUBLISH
public:
    explicit TDuzSeriesSourceFile(TComponent* AOwner = nullptr);
    ~TDuzSeriesSourceFile() override;

    TCustomAxisPanel* Chart() const { return FChart; }
    void SetChart(TCustomAxisPanel* Value);
    QString FileName() const { return FFileName; }
    // A new name closes the source first.
    void SetFileName(const QString& Value);

    // The file or web address of FileName into LoadFromStream.
    void Load() override;
    void LoadFromFile(const QString& AFileName);
    // ChartException with the code and its message when the download fails.
    void LoadFromURL(const QString& URL);
    virtual void LoadFromStream(QIODevice& Stream) {}

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TCustomAxisPanel* FChart = nullptr;
    QString FFileName;
};

class TSeriesTextSource;

// Lines of text kept as one string with where each line that is not empty stands: a text
// of millions of short lines costs a few bytes a line rather than a string each, and its
// empty lines cost nothing.
class TTextLines {
public:
    void Assign(const QStringList& Lines);
    // The lines of a text whose lines end at a line feed (a last line without one counts).
    void AssignText(const QString& Text);
    qsizetype Count() const { return FCount; }
    QStringView Line(qsizetype Index) const;
    QStringList ToList() const;
    // Calls Each(index, line) for every line that is not empty, from line From on, in order.
    template <class F>
    void EachFilled(qsizetype From, F Each) const
    {
        for (std::size_t k = FirstFilled(From); k < FRows.size(); ++k)
            Each(FRows[k], Filled(k));
    }

private:
    std::size_t FirstFilled(qsizetype From) const;
    QStringView Filled(std::size_t K) const;
    void Add(qsizetype Row, qsizetype End);

    QString FChars;                 // the lines one after the other, without their ends
    std::vector<qsizetype> FRows;   // the lines that are not empty
    std::vector<qsizetype> FEnds;   // where each of them ends in FChars
    qsizetype FCount = 0;
};

enum TSeriesTextFieldType { tftNumber, tftDateTime, tftText, tftNone };
extern const TEnumType TSeriesTextFieldTypeType;

class TSeriesTextField;
using TSeriesTextGetValue = std::function<void(TSeriesTextField* Field, const QString& Text, double& Value)>;

class TSeriesTextField : public TCollectionItem {
    DUZ_CLASS(TSeriesTextField)
    DUZ_PUBLISH
public:
    using TCollectionItem::TCollectionItem;
    void Assign(const TPersistent* Source) override;

    int FieldIndex() const { return FFieldIndex; }
    // ChartException below 1.
    void SetFieldIndex(int Value);
    QString FieldName;
    TSeriesTextFieldType FieldType = tftNumber;
    TSeriesTextGetValue OnGetValue;

private:
    int FFieldIndex = 1;
};

class TSeriesTextFields : public TOwnedCollection {
    DUZ_CLASS(TSeriesTextFields)
public:
    explicit TSeriesTextFields(TPersistent* AOwner);
    TSeriesTextField* Item(int Index) const { return static_cast<TSeriesTextField*>(Items(Index)); }
    // Putting an item switches the owning source to manual fields.
    void SetItem(int Index, const TSeriesTextField* Value);
    TSeriesTextField* AddField(int AIndex, const QString& AName);
};

class TSeriesTextSource : public TDuzSeriesSourceFile {
    DUZ_CLASS(TSeriesTextSource)
    DUZ_PUBLISH
public:
    explicit TSeriesTextSource(TComponent* AOwner = nullptr);
    ~TSeriesTextSource() override;

    bool Automatic() const { return FAutomatic; }
    void SetAutomatic(bool Value);
    TComponent* DataSource() const { return FDataSource; }
    // ChartException for a component without a published string list.
    void SetDataSource(TComponent* Value);
    TSeriesTextFields* Fields() const { return FFields.get(); }
    void SetFields(const TSeriesTextFields* Value);
    int HeaderLines = 0;
    QString FieldSeparator = QStringLiteral(",");
    QStringList Text() const { return FText.ToList(); }
    void SetText(const QStringList& Value) { FText.Assign(Value); }
    bool TrimSpaces = true;

    // Appends a field and switches to manual fields (without loading).
    TSeriesTextField* AddField(const QString& AName, int AIndex);

    QString Description() const override;
    QString Editor() const override { return QStringLiteral("TSeriesTextEditor"); }
    void Load() override;
    // The lines of the stream (byte order mark honoured, else the 8-bit code page) become
    // Text, which is then loaded.
    void LoadFromStream(QIODevice& Stream) override;
    void LoadFromStrings(const QStringList& Lines);
    void LoadFromLines(const TTextLines& Lines);

    // The first published string-list property (by name) of the object, or nullptr.
    static const TPropInfo* FindStringsProperty(const TObject* AObject);
    // The locale's conversion; failing that, again without its thousands separators.
    static bool TryLocalStrToFloat(const QString& S, double& Value);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void Reopen();

    bool FAutomatic = true;
    TComponent* FDataSource = nullptr;
    std::unique_ptr<TSeriesTextFields> FFields;
    TTextLines FText;
};

// The separator (" ", ",", ";" or tab) that gives the line the most fields; that count.
int GuessNumFields(const QString& Line, QString& Separator);

// While it lives, points added to the series count as the source's (not the user's
// own data); at its end the series is refreshed, also when reading failed.
class TSourceFill {
public:
    explicit TSourceFill(TChartSeries* ASeries);
    ~TSourceFill();
    TSourceFill(const TSourceFill&) = delete;
    TSourceFill& operator=(const TSourceFill&) = delete;

private:
    TChartSeries* FSeries;
    bool FManual;
};

// Adds a source class to the chart's data sources (once) and to the stream's classes.
void RegisterDuzSource(const TClassInfo& SourceClass);
void UnRegisterDuzSource(const TClassInfo& SourceClass);

void RegisterSeriesFileSources();
void UnRegisterSeriesFileSources();

}  // namespace duz
