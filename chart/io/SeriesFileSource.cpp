/*
 * Fills a chart series with points read from text that comes from a file, a URL, another
 * component's string list or the source's own lines. TDuzSeriesSourceFile picks file or URL,
 * checks the size and hands an open stream to LoadFromStream, where TSeriesTextSource decodes it
 * into TTextLines. LoadFromLines then settles which field fills which value list, from the Fields
 * collection or by guessing in automatic mode, and adds the points line by line. Downloads and
 * their error texts go through hooks that RegisterSeriesFileSources installs, so it has to run
 * before a URL can be loaded.
 */
#include "chart/io/SeriesFileSource.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/Watched.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/UserMessage.h"
#include "platform/net/Download.h"
#include "platform/sys/FileChecks.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace duz {

namespace {
// The message table's texts take "%d" and "%s" placeholders in order.
QString FillPlaceholders(QString Text, std::initializer_list<QString> Args)
{
    // Arguments are used up in order, whichever placeholder comes next: "%d: %s" with "7" and
    // "lost" becomes "7: lost". Arguments left over when the placeholders run out are dropped.
    int from = 0;
    for (const QString& arg : Args) {
        const int d = Text.indexOf(QLatin1String("%d"), from);
        const int s = Text.indexOf(QLatin1String("%s"), from);
        // The nearer of the two placeholders wins. When one kind is missing the other's position
        // is taken, and that is -1 too when neither is left.
        const int at = d < 0 ? s : s < 0 ? d : std::min(d, s);
        if (at < 0)
            break;
        Text.replace(at, 2, arg);
        // The search goes on after the inserted text, so a "%s" inside an argument, as a URL may
        // hold, is not taken for a placeholder.
        from = at + arg.size();
    }
    return Text;
}
}  // namespace

// Empty until RegisterSeriesFileSources sets it; DuzURLErrorMessage then gives an empty text
// instead of calling it.
std::function<QString(int Code)> DuzURLErrorMessageProc;

QString DuzURLErrorMessage(int Code)
{
    return DuzURLErrorMessageProc ? DuzURLErrorMessageProc(Code) : QString();
}

// Returns 0 on success, as LoadFromURL tests it, and otherwise the downloader's code. A missing
// download library is told to the user here and turned into -1, a code for which the registered
// message hook adds no second text.
int DuzDownloadURL(const QString& URL, QIODevice& Stream, const TDuzProgress& Progress, bool UseCache)
{
    const int code = net::DownloadURL(URL, Stream, Progress, UseCache);
    if (code == net::DownloadNoLibrary) {
        ShowMessageUser(QStringLiteral("Cannot load ") + net::DownloadLibraryName() +
                        QStringLiteral(" to access RadUvudo URL file: ") + URL);
        return -1;
    }
    return code;
}

// --- TDuzSeriesSourceFile --------------------------------------------------------------------

TDuzSeriesSourceFile::TDuzSeriesSourceFile(TComponent* AOwner) : TDuzSeriesSource(AOwner) {}

// The chart may outlive this source, so it must drop its reference to it before the source is
// gone.
TDuzSeriesSourceFile::~TDuzSeriesSourceFile()
{
    if (FChart)
        FChart->RemoveFreeNotification(this);
}

void TDuzSeriesSourceFile::Publish(TPublisher& p)
{
    auto b = p.For<TDuzSeriesSourceFile>();
    b.Component<TCustomAxisPanel>("Chart", &TDuzSeriesSourceFile::Chart, &TDuzSeriesSourceFile::SetChart);
    b.String("FileName", &TDuzSeriesSourceFile::FileName, &TDuzSeriesSourceFile::SetFileName);
}
DUZ_IMPLEMENT_CLASS(TDuzSeriesSourceFile, TDuzSeriesSource)

void TDuzSeriesSourceFile::SetChart(TCustomAxisPanel* Value)
{
    SetWatched(this, FChart, Value);
}

void TDuzSeriesSourceFile::SetFileName(const QString& Value)
{
    // Setting the same name again leaves an open source as it is. A new name closes the source
    // first, and nothing here opens it again.
    if (FFileName == Value)
        return;
    Close();
    FFileName = Value;
}

void TDuzSeriesSourceFile::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzSeriesSource::Notification(AComponent, Operation);
    // The chart is going away: without this reset the destructor would call a method on a
    // destroyed object.
    if (Operation == opRemove && AComponent == FChart)
        FChart = nullptr;
}

// Does nothing without a series or a file name. The derived TSeriesTextSource::Load comes here
// when its file name is set, and both branches end in LoadFromStream.
void TDuzSeriesSourceFile::Load()
{
    if (!Series() || FFileName.isEmpty())
        return;
    if (DuzIsURL(FFileName))
        LoadFromURL(FFileName);
    else
        LoadFromFile(FFileName);
}

namespace {

// A source's data are held whole while they are read: a file (or a download) larger than
// this is refused. The name comes from stored charts, so it may also name a device that
// never ends.
constexpr qint64 kMaxSourceBytes = qint64(256) * 1024 * 1024;

}  // namespace

// Failures are thrown as ChartException with the name and a reason, before LoadFromStream is
// called, so a file that can't be opened leaves the series' points as they were.
void TDuzSeriesSourceFile::LoadFromFile(const QString& AFileName)
{
    QFile file(AFileName);
    QString reason;
    if (!FileChecks::OpenRegular(file, QIODevice::ReadOnly, &reason)) {
        // A device or a FIFO never ends (and is refused before it is waited on).
        const QFileInfo info(AFileName);
        // A directory, for one, exists without being a file; the reason from the open call is then
        // replaced by this plainer one.
        if (info.exists() && !info.isFile())
            reason = QStringLiteral("It is not a file");
        throw ChartException(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, reason));
    }
    // Checked before reading, since LoadFromStream takes the whole content into memory. A file of
    // exactly 268435456 bytes still passes.
    if (file.size() > kMaxSourceBytes)
        throw ChartException(QStringLiteral("Cannot open file \"%1\". It is too large").arg(AFileName));
    LoadFromStream(file);
}

// The download is gathered in memory first and read as a stream only when it is complete, so a
// broken transfer adds no points.
void TDuzSeriesSourceFile::LoadFromURL(const QString& URL)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    // A download beyond what a source may hold is cancelled (the result is then -1).
    bool tooLarge = false;
    // Called with the bytes read so far. Once set, tooLarge stays set, so the reason is still
    // known after the cancelled download has returned its code.
    const auto limit = [&tooLarge](qint64 BytesRead, bool& Cancel) {
        Cancel = BytesRead > kMaxSourceBytes;
        tooLarge = tooLarge || Cancel;
    };
    // Without an installed hook the result is -1, which goes the same way as a failed download.
    const int code = DuzDownloadURLProc ? DuzDownloadURLProc(URL, buffer, limit, false) : -1;
    if (code != 0) {
        // The size limit is tested first because the code of a cancelled download can't tell it
        // from other causes.
        const QString reason = tooLarge ? QStringLiteral("It is too large") : DuzURLErrorMessage(code);
        throw ChartException(FillPlaceholders(DuzMsg_CannotLoadSeriesDataFromURL,
                                              {QString::number(code), URL + QLatin1Char(' ') + reason}));
    }
    // Writing the download left the position at the end of the buffer.
    buffer.seek(0);
    LoadFromStream(buffer);
}

// --- fields ----------------------------------------------------------------------------------

const TEnumType TSeriesTextFieldTypeType{"TSeriesTextFieldType", {"tftNumber", "tftDateTime", "tftText", "tftNone"}};

void TSeriesTextField::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesTextField>();
    b.Integer("FieldIndex", &TSeriesTextField::FieldIndex, &TSeriesTextField::SetFieldIndex).Always();
    b.String("FieldName", [](const TSeriesTextField& f) { return f.FieldName; },
             [](TSeriesTextField& f, const QString& v) { f.FieldName = v; });
    b.Enum("FieldType", TSeriesTextFieldTypeType, [](const TSeriesTextField& f) { return f.FieldType; },
           [](TSeriesTextField& f, std::int64_t v) { f.FieldType = TSeriesTextFieldType(v); })
        .Default(tftNumber);
}
DUZ_IMPLEMENT_CLASS(TSeriesTextField, TCollectionItem)

void TSeriesTextField::Assign(const TPersistent* Source)
{
    // Copies the value event along with the settings, so both fields call the same handler. A
    // source of another type is left to the base class.
    if (const auto* f = dynamic_cast<const TSeriesTextField*>(Source)) {
        FFieldIndex = f->FFieldIndex;
        FieldName = f->FieldName;
        FieldType = f->FieldType;
        OnGetValue = f->OnGetValue;
        return;
    }
    TCollectionItem::Assign(Source);
}

void TSeriesTextField::SetFieldIndex(int Value)
{
    // Positions count from 1, as FieldAt and the loader expect; 0 or less throws and leaves the
    // old index in place.
    if (Value <= 0)
        throw ChartException(DuzMsg_SeriesTextFieldZero);
    FFieldIndex = Value;
}

// The factory gives null: a field list is made with its owner, as the TSeriesTextSource
// constructor does, and SetItem looks for the source through that owner.
DUZ_IMPLEMENT_CLASS_F(TSeriesTextFields, TOwnedCollection, [](TComponent*) -> TObject* { return nullptr; })

TSeriesTextFields::TSeriesTextFields(TPersistent* AOwner)
    : TOwnedCollection(AOwner, TSeriesTextField::StaticClassInfo())
{
}

// Copies the settings into the existing item, so Value stays the caller's. Setting a field by hand
// ends automatic mode, and that reopens the source if it is active and was automatic.
void TSeriesTextFields::SetItem(int Index, const TSeriesTextField* Value)
{
    Item(Index)->Assign(Value);
    if (auto* source = dynamic_cast<TSeriesTextSource*>(GetOwner()))
        source->SetAutomatic(false);
}

// Leaves the owner's Automatic flag alone; TSeriesTextSource::AddField is the one that also
// switches it off.
TSeriesTextField* TSeriesTextFields::AddField(int AIndex, const QString& AName)
{
    auto* field = static_cast<TSeriesTextField*>(Add());
    field->SetFieldIndex(AIndex);
    field->FieldName = AName;
    return field;
}

// --- conversions -----------------------------------------------------------------------------

namespace {

// The locale's number reading: its decimal separator, no thousands separators.
bool LocalStrToFloat(QString S, double& Value)
{
    // With a decimal comma "1,5" is read as 1.5, while "1.5" is refused: there the point is no
    // decimal sign, and reading it as one could misread a grouped number.
    const QChar decimal = FormatSettings().DecimalSeparator;
    if (decimal != QLatin1Char('.')) {
        if (S.contains(QLatin1Char('.')))
            return false;
        S.replace(decimal, QLatin1Char('.'));
    }
    return TryStrToFloat(S, Value);
}

// Date, time or both in the locale's short date order and separators.
bool LocalStrToDateTime(const QString& S, double& Value)
{
    const TFormatSettings& fs = FormatSettings();
    QString text = S.trimmed();
    if (text.isEmpty())
        return false;
    QString datePart;
    QString timePart;
    // The first blank parts date from time. Without one, the text is a time when it has the time
    // separator but not the date separator, and otherwise a date.
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        datePart = text.left(blank);
        timePart = text.mid(blank + 1).trimmed();
    } else if (text.contains(fs.TimeSeparator) && !text.contains(fs.DateSeparator)) {
        timePart = text;
    } else {
        datePart = text;
    }
    double date = 0;
    if (!datePart.isEmpty()) {
        const QStringList parts = datePart.split(fs.DateSeparator);
        if (parts.size() != 3)
            return false;
        // The order of day, month and year as the short date format gives it.
        const QString order = fs.ShortDateFormat.toLower();
        // Sorting the letters by their place in the format gives the order of the parts. For
        // "yyyy-mm-dd" y is at 0, m at 5 and d at 8, so "2024-03-05" is read as year 2024, month
        // 3, day 5.
        std::vector<std::pair<int, QChar>> at;
        for (const QChar c : {QLatin1Char('d'), QLatin1Char('m'), QLatin1Char('y')})
            at.emplace_back(int(order.indexOf(c)), c);
        std::sort(at.begin(), at.end());
        int d = 0, m = 0, y = 0;
        for (int i = 0; i < 3; ++i) {
            bool ok = false;
            const int n = parts[i].toInt(&ok);
            if (!ok)
                return false;
            (at[std::size_t(i)].second == QLatin1Char('d') ? d : at[std::size_t(i)].second == QLatin1Char('m') ? m : y) = n;
        }
        // Two-digit years pivot at 50: 49 becomes 2049 and 50 becomes 1950.
        if (y < 100)
            y += y < 50 ? 2000 : 1900;
        if (!TryEncodeDate(y, m, d, date))
            return false;
    }
    double time = 0;
    if (!timePart.isEmpty()) {
        const QStringList parts = timePart.split(fs.TimeSeparator);
        // Seconds may be left out and then count as 0: "10:30" is the same as "10:30:00".
        if (parts.size() < 2 || parts.size() > 3)
            return false;
        int hms[3] = {0, 0, 0};
        for (int i = 0; i < int(parts.size()); ++i) {
            bool ok = false;
            hms[i] = parts[i].toInt(&ok);
            if (!ok)
                return false;
        }
        if (!TryEncodeTime(hms[0], hms[1], hms[2], 0, time))
            return false;
    }
    // A part that is not given counts as 0. All failures returned before this point, so Value is
    // untouched when the result is false.
    Value = date + time;
    return true;
}

// Trimmed, with every run of spaces made one.
QString CollapseSpaces(const QString& Line)
{
    // Runs of blanks become one so that columns padded with spaces split as single fields: "1   2"
    // becomes "1 2", two fields instead of four. Tabs inside the line are kept.
    QString result;
    result.reserve(Line.size());
    bool space = false;
    for (const QChar c : Line.trimmed()) {
        if (c == QLatin1Char(' ')) {
            if (space)
                continue;
            space = true;
        } else {
            space = false;
        }
        result += c;
    }
    return result;
}

// A line's fields as DuzNumFields counts them and DuzExtractField gives them (the first
// character of the separator parts them; one at the very end starts no field), split
// once: a line of many fields was split again from its start for each of them.
QList<QStringView> SplitFields(const QString& Line, const QString& Separator)
{
    // The returned views point into Line's characters, so the caller must keep that string alive
    // and unchanged while it uses them. An empty line has no fields at all.
    if (Line.isEmpty())
        return {};
    const QChar sep = Separator.isEmpty() ? QChar(';') : Separator[0];
    const QStringView line(Line);
    QList<QStringView> fields;
    fields.reserve(line.count(sep) + 1);
    qsizetype start = 0;
    for (qsizetype at; (at = line.indexOf(sep, start)) >= 0; start = at + 1)
        fields.append(line.sliced(start, at - start));
    fields.append(line.sliced(start));
    // "a;b;" gives a and b, and ";;" gives two empty fields, since just one empty field at the end
    // is dropped.
    if (fields.size() > 1 && fields.back().isEmpty())
        fields.removeLast();
    return fields;
}

// Field Index (from 1), empty beyond the last.
QString FieldAt(const QList<QStringView>& Fields, int Index)
{
    // Gives an own copy of the text, and bounds are checked here so that callers may ask past the
    // end of a short line.
    return Index >= 1 && Index <= Fields.size() ? Fields[Index - 1].toString() : QString();
}

// False for a line without fields, so an empty line does not pass as numeric. Thousands separators
// are accepted, as in TryLocalStrToFloat.
bool AllNumbers(const QList<QStringView>& Fields)
{
    for (const QStringView field : Fields) {
        double v = 0;
        if (!TSeriesTextSource::TryLocalStrToFloat(field.toString(), v))
            return false;
    }
    return !Fields.isEmpty();
}

bool AnyNumber(const QList<QStringView>& Fields)
{
    for (const QStringView field : Fields) {
        double v = 0;
        if (TSeriesTextSource::TryLocalStrToFloat(field.toString(), v))
            return true;
    }
    return false;
}

// The shared field separator, put back however the load ends.
class TSeparatorScope {
public:
    explicit TSeparatorScope(const QString& Separator) : FSaved(std::exchange(DuzFieldsSeparator, Separator)) {}
    ~TSeparatorScope() { DuzFieldsSeparator = FSaved; }
    TSeparatorScope(const TSeparatorScope&) = delete;
    TSeparatorScope& operator=(const TSeparatorScope&) = delete;

private:
    QString FSaved;
};

}  // namespace

// Tries blank, comma, semicolon and tab and keeps the one that gives the most fields. "1;2;3"
// counts 1, 1, 3 and 1, so the semicolon wins with 3. On a tie the earlier candidate stays: "a
// b,c" is split at the blank.
int GuessNumFields(const QString& Line, QString& Separator)
{
    int best = -1;
    for (const QString& candidate : {QStringLiteral(" "), QStringLiteral(","), QStringLiteral(";"), QStringLiteral("\t")}) {
        const int n = DuzNumFields(Line, candidate);
        if (n > best) {
            best = n;
            Separator = candidate;
        }
    }
    return best;
}

// --- TSeriesTextSource -----------------------------------------------------------------------

TSeriesTextSource::TSeriesTextSource(TComponent* AOwner)
    : TDuzSeriesSourceFile(AOwner), FFields(std::make_unique<TSeriesTextFields>(this))
{
}

// The data source may outlive this object and must not notify it afterwards.
TSeriesTextSource::~TSeriesTextSource()
{
    if (FDataSource)
        FDataSource->RemoveFreeNotification(this);
}

void TSeriesTextSource::Publish(TPublisher& p)
{
    auto b = p.For<TSeriesTextSource>();
    b.Boolean("Automatic", &TSeriesTextSource::Automatic, &TSeriesTextSource::SetAutomatic).Default(1);
    b.Component<TComponent>("DataSource", &TSeriesTextSource::DataSource, &TSeriesTextSource::SetDataSource);
    b.Object<TSeriesTextFields>("Fields", &TSeriesTextSource::Fields, &TSeriesTextSource::SetFields);
    b.Integer("HeaderLines", [](const TSeriesTextSource& s) { return s.HeaderLines; },
              [](TSeriesTextSource& s, int v) { s.HeaderLines = v; })
        .Default(0);
    // The separator is stored with the chart when it differs from the comma.
    b.String("FieldSeparator", [](const TSeriesTextSource& s) { return s.FieldSeparator; },
             [](TSeriesTextSource& s, const QString& v) { s.FieldSeparator = v; })
        .StoredBy<TSeriesTextSource>([](const TSeriesTextSource& s) { return s.FieldSeparator != QStringLiteral(","); });
    b.Strings("Text", &TSeriesTextSource::Text, &TSeriesTextSource::SetText);
    b.Boolean("TrimSpaces", [](const TSeriesTextSource& s) { return s.TrimSpaces; },
              [](TSeriesTextSource& s, bool v) { s.TrimSpaces = v; })
        .Default(1);
}
DUZ_IMPLEMENT_CLASS(TSeriesTextSource, TDuzSeriesSourceFile)

QString TSeriesTextSource::Description() const
{
    return DuzMsg_TextFile;
}

// Makes a changed setting take effect by loading again; an inactive source just keeps the setting
// for its next opening.
void TSeriesTextSource::Reopen()
{
    if (!Active())
        return;
    Close();
    Open();
}

void TSeriesTextSource::SetAutomatic(bool Value)
{
    if (FAutomatic == Value)
        return;
    FAutomatic = Value;
    Reopen();
}

void TSeriesTextSource::SetFields(const TSeriesTextFields* Value)
{
    FFields->Assign(Value);
}

// Of several string list properties the first by name, ignoring case, is taken, so the choice
// doesn't depend on the order of publishing: with "Lines" and "Items" it is "Items". Null when
// there is no object or no such property.
const TPropInfo* TSeriesTextSource::FindStringsProperty(const TObject* AObject)
{
    if (!AObject)
        return nullptr;
    const TPropInfo* found = nullptr;
    for (const TPropInfo& p : AObject->ClassInfo().Properties())
        if (p.Kind == TPropKind::Strings && p.GetStrings &&
            (!found || QString::compare(p.Name, found->Name, Qt::CaseInsensitive) < 0))
            found = &p;
    return found;
}

void TSeriesTextSource::SetDataSource(TComponent* Value)
{
    if (FDataSource == Value)
        return;
    // Checked before anything changes, so a refused component leaves the old data source in place.
    // The message names the component, or its class when it has no name.
    if (Value && !FindStringsProperty(Value))
        throw ChartException(
            FillPlaceholders(DuzMsg_SeriesInvDataSource, {Value->Name().isEmpty() ? Value->ClassName() : Value->Name()}));
    SetWatched(this, FDataSource, Value);
    Reopen();
}

void TSeriesTextSource::Notification(TComponent* AComponent, TOperation Operation)
{
    TDuzSeriesSourceFile::Notification(AComponent, Operation);
    // The pointer is just reset: lines copied from the component by an earlier load stay in FText.
    if (Operation == opRemove && AComponent == FDataSource)
        FDataSource = nullptr;
}

void TSeriesTextSource::Loaded()
{
    TDuzSeriesSourceFile::Loaded();
    // Stored fields mean manual mode, whatever the flag says. The flag is set directly, so this
    // does not reopen the source.
    if (FFields->Count() > 0)
        FAutomatic = false;
}

// Ends automatic mode without reopening, so several fields can be added in a row; an active source
// uses them at its next load.
TSeriesTextField* TSeriesTextSource::AddField(const QString& AName, int AIndex)
{
    TSeriesTextField* field = FFields->AddField(AIndex, AName);
    FAutomatic = false;
    return field;
}

// The plain reading comes first; thousands separators are removed only if it fails. With a decimal
// point and grouping commas "1,234.5" fails at first and is then read as 1234.5. If nothing was
// removed, the second try is skipped.
bool TSeriesTextSource::TryLocalStrToFloat(const QString& S, double& Value)
{
    if (LocalStrToFloat(S, Value))
        return true;
    QString plain = S;
    plain.remove(FormatSettings().ThousandSeparator);
    return plain != S && LocalStrToFloat(plain, Value);
}

// A file name comes first, then the data source's strings, then the lines already held. The data
// source's strings are copied into FText and so replace the lines held there.
void TSeriesTextSource::Load()
{
    if (!Series())
        return;
    if (!FileName().isEmpty()) {
        TDuzSeriesSourceFile::Load();
        return;
    }
    if (const TPropInfo* p = FindStringsProperty(FDataSource))
        FText.Assign(p->GetStrings(*FDataSource));
    LoadFromLines(FText);
}

void TSeriesTextSource::LoadFromStream(QIODevice& Stream)
{
    // Reads from the start, wherever the caller left the position.
    Stream.seek(0);
    const QByteArray bytes = Stream.readAll();
    QString text;
    // A byte order mark, if there is one, decides the encoding; other data are converted by the
    // code page.
    if (auto encoding = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*encoding);
        text = decoder.decode(bytes);
        // A mark left in the text would become part of the first field and keep it from being read
        // as a number or matched as a name.
        if (!text.isEmpty() && text.front() == QChar(0xFEFF))
            text.remove(0, 1);
    } else {
        text = CodePage::ToUnicode(bytes);
    }
    // TTextLines breaks at line feeds alone. The pairs must go first: replacing the single
    // carriage returns before them would make two breaks of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    FText.AssignText(text);
    // FText has its own characters by now; giving this copy up keeps a large text from being held
    // twice during the load.
    text.clear();
    LoadFromLines(FText);
}

// --- the lines ------------------------------------------------------------------------------

void TTextLines::Add(qsizetype Row, qsizetype End)
{
    // Just the filled lines are recorded, by row number and by where their characters end; a line
    // that adds no characters is left out. For "ab", "" and "c" the characters are "abc", the rows
    // 0 and 2 and the ends 2 and 3.
    if (End > (FEnds.empty() ? 0 : FEnds.back())) {
        FRows.push_back(Row);
        FEnds.push_back(End);
    }
}

void TTextLines::Assign(const QStringList& Lines)
{
    FChars.clear();
    FRows.clear();
    FEnds.clear();
    // The total is added up first so that the characters are allocated once.
    qsizetype size = 0;
    for (const QString& line : Lines)
        size += line.size();
    FChars.reserve(size);
    qsizetype row = 0;
    for (const QString& line : Lines) {
        FChars += line;
        Add(row++, FChars.size());
    }
    FCount = row;
}

// Does in one pass what Assign does for a list: characters are copied without their breaks, and
// Add is called at the end of a row. The text must have line feeds as its breaks, which
// LoadFromStream sees to.
void TTextLines::AssignText(const QString& Text)
{
    FRows.clear();
    FEnds.clear();
    const qsizetype breaks = Text.count(QLatin1Char('\n'));
    QString chars(Text.size() - breaks, Qt::Uninitialized);
    QChar* out = chars.data();
    const QChar* const begin = out;
    qsizetype row = 0;
    for (const QChar c : Text) {
        if (c == QLatin1Char('\n'))
            Add(row++, out - begin);
        else
            *out++ = c;
    }
    // A last line without a break still counts, while a final break starts no further line: "a\nb"
    // and "a\nb\n" both have two rows.
    if (!Text.isEmpty() && Text.back() != QLatin1Char('\n'))
        Add(row++, out - begin);
    FChars = std::move(chars);
    FCount = row;
}

// Binary search, which relies on rows being added in rising order. Gives the first filled line at
// or after From, or the number of filled lines when there is none.
std::size_t TTextLines::FirstFilled(qsizetype From) const
{
    return std::size_t(std::lower_bound(FRows.begin(), FRows.end(), From) - FRows.begin());
}

// K counts filled lines, not rows. A line starts where the one before it ends: in the example at
// Add, K = 1 starts at 2 and has length 1, which is "c". The view is valid while FChars is
// unchanged.
QStringView TTextLines::Filled(std::size_t K) const
{
    const qsizetype start = K > 0 ? FEnds[K - 1] : 0;
    return QStringView(FChars).sliced(start, FEnds[K] - start);
}

// An empty row and a row past the end both give an empty view.
QStringView TTextLines::Line(qsizetype Index) const
{
    const std::size_t k = FirstFilled(Index);
    return k < FRows.size() && FRows[k] == Index ? Filled(k) : QStringView();
}

QStringList TTextLines::ToList() const
{
    QStringList lines;
    lines.reserve(FCount);
    EachFilled(0, [&](qsizetype Row, QStringView Line) {
        // Puts back the empty rows that were skipped when the lines were stored, so positions in
        // the list equal row numbers again.
        while (lines.size() < Row)
            lines.append(QString());
        lines.append(Line.toString());
    });
    while (lines.size() < FCount)
        lines.append(QString());
    return lines;
}

namespace {

// Fields of automatic mode: their positions (from First to Last, from 1) and the value
// list or text they name. A line may hold a million fields, and a collection item for
// each cost far more than the line itself: neighbours of one name share an entry.
struct TGuessedField {
    int First;
    int Last;
    QString Name;
};

void AddGuessed(std::vector<TGuessedField>& Fields, int Index, const QString& Name)
{
    // The name must match exactly and the position must follow directly: fields 1 to 3 of one name
    // become a single entry 1 to 3, while a gap or another name starts a new one.
    if (!Fields.empty() && Fields.back().Last == Index - 1 && Fields.back().Name == Name)
        Fields.back().Last = Index;
    else
        Fields.push_back({Index, Index, Name});
}

// The fields and separator of automatic mode, guessed from the first line (a header when
// it holds no number or nothing else) and the first data line; HeaderLines is set.
std::vector<TGuessedField> GuessFields(TChartSeries* Series, const TTextLines& Lines, QString& Separator,
                                       int& HeaderLines)
{
    std::vector<TGuessedField> fields;
    if (Lines.Count() == 0) {
        HeaderLines = 0;
        return fields;
    }
    // The first line is split once: without a header it is also the data line.
    const QString firstLine = Lines.Line(0).toString();
    int n = GuessNumFields(firstLine, Separator);
    QList<QStringView> first = SplitFields(firstLine, Separator);
    // "City,Sales" has no number, so it is a header; "Rome,5" mixes text and number, so it is data
    // and HeaderLines is 0.
    HeaderLines = (!AnyNumber(first) || AllNumbers(first)) ? 1 : 0;
    // No line is left to guess from. A single line of numbers gets here too, and LoadFromLines
    // then adds its numbers as points without needing fields.
    if (HeaderLines >= Lines.Count())
        return fields;
    QList<QStringView> headerFields;
    QList<QStringView> dataFields;
    QString dataLine;
    if (HeaderLines > 0) {
        headerFields = std::move(first);
        dataLine = Lines.Line(HeaderLines).toString();
        // The data line's separator replaces the one guessed from the header, because the header
        // may hold blanks or commas within its names.
        n = GuessNumFields(dataLine, Separator);
        dataFields = SplitFields(dataLine, Separator);
    } else {
        dataFields = std::move(first);
    }
    // As many numbers as the series has value lists: they are matched by position, field 1 to the
    // first list and so on, and header names are not used.
    if (AllNumbers(dataFields) && Series->ValuesList().Count() == n) {
        for (int i = 1; i <= n; ++i)
            AddGuessed(fields, i, Series->ValuesList().Get(i - 1)->Name());
        return fields;
    }
    // Otherwise the first number goes to the mandatory list, later numbers take their header's
    // name, and the first text becomes the label. With header "City,Sales,Profit" and data
    // "Rome,5,7", field 1 is the label, field 2 the mandatory value and field 3 is named "Profit".
    // Further text fields are left out.
    bool firstNumber = true;
    bool firstText = true;
    for (int i = 1; i <= n; ++i) {
        double v = 0;
        if (TSeriesTextSource::TryLocalStrToFloat(FieldAt(dataFields, i), v)) {
            AddGuessed(fields, i, firstNumber ? Series->MandatoryValueList()->Name() : FieldAt(headerFields, i));
            firstNumber = false;
        } else if (firstText) {
            firstText = false;
            AddGuessed(fields, i, DuzMsg_Text);
        }
    }
    return fields;
}

}  // namespace

// Works on a local copy, so the source's own Text is not changed.
void TSeriesTextSource::LoadFromStrings(const QStringList& Lines)
{
    TTextLines lines;
    lines.Assign(Lines);
    LoadFromLines(lines);
}

void TSeriesTextSource::LoadFromLines(const TTextLines& Lines)
{
    TChartSeries* series = Series();
    if (!series)
        return;

    // A copy, so that the separator guessed next is used for this load without changing the
    // property; HeaderLines, by contrast, is overwritten by the guess.
    QString separator = FieldSeparator;
    std::vector<TGuessedField> guessed;
    if (FAutomatic)
        guessed = GuessFields(series, Lines, separator, HeaderLines);
    const TSeparatorScope scope(separator);

    // What fields First to Last fill: the label, the X list or a value list. Guessed
    // fields have no item (and so no value event of their own).
    struct TFieldUse {
        int First;
        int Last;
        TSeriesTextField* Field;
        bool Label;
        TChartValueList* List;
    };
    std::vector<TFieldUse> uses;
    TChartValueList* xList = series->NotMandatoryValueList();
    TChartValueList* yList = series->MandatoryValueList();
    bool hasX = false;
    // Fields in a row mostly name the same list: the last name is looked up once.
    QString lastName;
    TFieldUse lastUse{0, 0, nullptr, false, yList};
    bool looked = false;
    // Turns a field's name into its target: the label, the X list, another list of that name, or
    // the mandatory list when nothing matches. Names are compared without case.
    auto use = [&](int First, int Last, TSeriesTextField* Field, const QString& Name) {
        if (!looked || Name != lastName) {
            looked = true;
            lastName = Name;
            lastUse = {0, 0, nullptr, false, yList};
            if (QString::compare(Name, DuzMsg_Text, Qt::CaseInsensitive) == 0) {
                lastUse.Label = true;
                lastUse.List = nullptr;
            } else if (QString::compare(Name, xList->Name(), Qt::CaseInsensitive) == 0) {
                lastUse.List = xList;
            } else {
                for (int k = 2; k < series->ValuesList().Count(); ++k)
                    if (QString::compare(series->ValuesList().Get(k)->Name(), Name, Qt::CaseInsensitive) == 0) {
                        lastUse.List = series->ValuesList().Get(k);
                        break;
                    }
            }
        }
        // Outside the lookup above, because a repeated name skips that part.
        if (lastUse.List == xList)
            hasX = true;
        uses.push_back({First, Last, Field, lastUse.Label, lastUse.List});
    };
    if (FAutomatic) {
        for (const TGuessedField& f : guessed)
            use(f.First, f.Last, nullptr, f.Name);
        // Swapping with an empty vector releases the memory, which clear would not promise.
        std::vector<TGuessedField>().swap(guessed);
    } else {
        for (int i = 0; i < FFields->Count(); ++i) {
            TSeriesTextField* f = FFields->Item(i);
            use(f->FieldIndex(), f->FieldIndex(), f, f->FieldName);
        }
    }

    // Must be made before the series is changed: its destructor puts ManualData back and refreshes
    // the series however this method ends, be it the early return below or a conversion error.
    const TSourceFill fill(series);

    if (LoadMode == lmClear)
        series->Clear();

    if (FAutomatic) {
        // One line of numbers: each is a point.
        qsizetype filled = 0, first = -1;
        Lines.EachFilled(0, [&](qsizetype Row, QStringView Line) {
            // The visit can't be stopped early, so counting ends at 2: more than one line with
            // content is all that has to be known.
            if (filled < 2 && !Line.trimmed().isEmpty()) {
                ++filled;
                if (first < 0)
                    first = Row;
            }
        });
        if (filled == 1 && first == 0) {
            QString lineSeparator;
            const QString firstLine = Lines.Line(0).toString();
            const int n = GuessNumFields(firstLine, lineSeparator);
            FieldSeparator = lineSeparator;
            const QList<QStringView> fieldsOfLine = SplitFields(firstLine, lineSeparator);
            // "3;5;8" becomes three points with the values 3, 5 and 8 rather than one point with
            // three fields. The line has to be the first one and hold at least two fields.
            if (n > 1 && AllNumbers(fieldsOfLine)) {
                for (const QStringView field : fieldsOfLine) {
                    double v = 0;
                    TryLocalStrToFloat(field.toString(), v);
                    series->AddY(v);
                }
                return;
            }
        }
    }

    const int lists = series->ValuesList().Count();
    // Empty lines add nothing: only the others are visited.
    Lines.EachFilled(std::max(0, HeaderLines), [&](qsizetype, QStringView raw) {
        // With TrimSpaces off, a line of blanks is not skipped but read as data.
        if (TrimSpaces && raw.trimmed().isEmpty())
            return;
        const QString line = TrimSpaces ? CollapseSpaces(raw.toString()) : raw.toString();
        // The temporary values live in the lists from line to line; without the reset a field
        // missing here would repeat the previous line's value.
        for (int k = 0; k < lists; ++k)
            series->ValuesList().Get(k)->TempValue = 0;
        QString label;
        // Stays true until some field gives a value, so a line with nothing but a label becomes a
        // null point.
        bool null = true;
        // In manual mode a field left empty or unreadable makes the whole point null, even
        // when another field of the line was read.
        bool missing = false;
        const QList<QStringView> lineFields = SplitFields(line, separator);
        auto take = [&](const TFieldUse& use, const QString& text, bool beyond) {
            if (use.Label) {
                label = text;
                return;
            }
            double value = 0;
            // The handler replaces the built-in conversion and its value counts as read, even for
            // an empty text. Label fields have returned already and don't reach it.
            if (use.Field && use.Field->OnGetValue) {
                use.Field->OnGetValue(use.Field, text, value);
                use.List->TempValue = value;
                null = false;
            } else if (FAutomatic) {
                // In automatic mode text that can't be read is kept as part of the label instead
                // of failing: "n/a" in a number column appears as the point's label.
                const bool ok = use.List->DateTime() ? LocalStrToDateTime(text, value) : LocalStrToFloat(text, value);
                if (ok) {
                    use.List->TempValue = value;
                    null = false;
                } else if (!beyond) {
                    // Columns past the line's end add no blank: one each would give every
                    // short line a label as wide as the widest line.
                    if (!label.isEmpty())
                        label += QLatin1Char(' ');
                    label += text;
                }
            } else if (text.isEmpty()) {
                missing = true;
            } else {
                bool ok = true;
                if (use.List->DateTime()) {
                    // In manual mode an unreadable date ends the whole load with an exception,
                    // while an unreadable number just makes its point null. Points added before
                    // the exception stay in the series.
                    if (!LocalStrToDateTime(text, value))
                        throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(text));
                } else {
                    ok = TryLocalStrToFloat(text, value);
                }
                use.List->TempValue = ok ? value : 0;
                if (ok)
                    null = false;
                else
                    missing = true;
            }
        };
        for (const TFieldUse& use : uses) {
            // A field beyond the line's last is empty, and an empty field does the same
            // each time: it is taken once for a run of them.
            const int first = std::max(use.First, 1);
            // For a use of fields 2 to 5 on a line of three, fields 2 and 3 are taken, and then
            // one empty text stands for 4 and 5. For a use of field 5 alone the loop doesn't run
            // and just the empty text is taken.
            const int last = std::min(use.Last, int(lineFields.size()));
            for (int k = first; k <= last; ++k)
                take(use, lineFields[k - 1].toString(), false);
            if (use.First < first || use.Last > last)
                take(use, QString(), true);
        }
        // Without an X field the number of points already in the series serves as x, so points
        // added to a cleared series get 0, 1, 2 and so on.
        const double y = yList->TempValue;
        const double x = hasX ? xList->TempValue : double(series->Count());
        // The mandatory list holds y for most series but x when YMandatory is false. With a
        // mandatory value of 5 and another of 2 the point is (2, 5) in the first case and (5, 2)
        // in the second.
        const double px = series->YMandatory() ? x : y;
        const double py = series->YMandatory() ? y : x;
        // A null point is still added, with its label, so the line keeps its place in the series.
        // In automatic mode missing stays false, and one value read is enough for a real point.
        if (null || missing)
            series->AddNullXY(px, py, label);
        else
            series->AddXY(px, py, label);
    });
}

// --- registration ----------------------------------------------------------------------------

TSourceFill::TSourceFill(TChartSeries* ASeries) : FSeries(ASeries), FManual(ASeries->ManualData) {}

// ManualData is restored before the refresh, so the series is refreshed with the setting it had
// before the fill.
TSourceFill::~TSourceFill()
{
    FSeries->ManualData = FManual;
    FSeries->RefreshSeries();
}

// Keeps the address of the class information, which must therefore outlive the registration.
// Registering a class twice adds it to the list once.
void RegisterDuzSource(const TClassInfo& SourceClass)
{
    RegisterClass(SourceClass);
    auto& sources = DuzSources();
    if (std::find(sources.begin(), sources.end(), &SourceClass) == sources.end())
        sources.push_back(&SourceClass);
}

// Takes the class off the source list alone and leaves its RegisterClass entry; a class that is
// not listed changes nothing.
void UnRegisterDuzSource(const TClassInfo& SourceClass)
{
    auto& sources = DuzSources();
    sources.erase(std::remove(sources.begin(), sources.end(), &SourceClass), sources.end());
}

void RegisterSeriesFileSources()
{
    // The HTML text's picture hook stays unset: drawing a chart's text downloads nothing.
    DuzDownloadURLProc = DuzDownloadURL;
    // -1 (cancelled, or no download library, which the user was told of) has no message.
    DuzURLErrorMessageProc = [](int Code) { return Code == -1 ? QString() : net::DownloadErrorMessage(Code); };
    RegisterDuzSource(TSeriesTextSource::StaticClassInfo());
}

// Undoes the hooks and the listing. A URL load after this gets -1 from LoadFromURL's check for the
// hook and throws with an empty reason, while loading from files and strings works on.
void UnRegisterSeriesFileSources()
{
    DuzDownloadURLProc = nullptr;
    DuzURLErrorMessageProc = nullptr;
    UnRegisterDuzSource(TSeriesTextSource::StaticClassInfo());
}

}  // namespace duz
