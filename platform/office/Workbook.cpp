#include "platform/office/Workbook.h"

#include "platform/shell/Shell.h"

#include "platform/sys/ScopeExit.h"
#include "platform/ui/Form.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

namespace office {

namespace {

QString& ReaderOverride()
{
    static QString path;
    return path;
}

// The wire form: one line per item, fields split by tabs, texts escaped.
QByteArray Escaped(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

bool Unescaped(const QByteArray& field, QString& text)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    text = QString::fromUtf8(out);
    return true;
}

constexpr char kWireHeader[] = "ORMETAXLS 1";
// A workbook package, or the reader's answer for an .xls, larger than this is refused:
// far more than any workbook of cells needs, and held whole in memory.
constexpr qint64 kMaxWorkbookBytes = qint64(256) * 1024 * 1024;
// The reader bounds its own processor time (2 s) and address space; one that takes longer
// than this by the clock is taken to be stuck on a damaged file. A loaded machine
// stretches the reader's 2 s of processor time to 15 s and more by the clock.
constexpr int kReaderTimeoutMs = 60000;
constexpr rlim_t kReaderCpuSeconds = 3;
// What the reader ends with when its processor time is spent, the reason it gives itself.
const char kReaderOvertime[] = "reading it takes longer than any workbook may";

// Takes the reader's answer as it comes until the reader ends, the answer is too large or
// the time is up. On a thread with events (the windows' thread), they go on being handled
// meanwhile (the windows repaint, timers run) under a busy cursor, and only the user's
// input waits for the answer. False when the reader is still running.
bool AwaitReader(QProcess& reader, QByteArray& wire, bool& overflow)
{
    const auto take = [&] {
        wire += reader.readAllStandardOutput();
        overflow = wire.size() > kMaxWorkbookBytes;
        return !overflow;
    };
    QCoreApplication* const app = QCoreApplication::instance();
    if (!app) {
        QElapsedTimer clock;
        clock.start();
        while (reader.state() != QProcess::NotRunning && clock.elapsed() < kReaderTimeoutMs) {
            reader.waitForReadyRead(100);
            if (!take())
                return false;
        }
        return reader.state() == QProcess::NotRunning;
    }
    const bool windowsThread = QThread::currentThread() == app->thread();
    const TCursor cursor = windowsThread && ::Screen ? ::Screen->Cursor() : crDefault;
    if (windowsThread && ::Screen)
        ::Screen->SetCursor(crHourGlass);
    const ScopeExit restore([&] {
        if (windowsThread && ::Screen)
            ::Screen->SetCursor(cursor);
    });
    QEventLoop loop;
    QObject::connect(&reader, &QProcess::readyReadStandardOutput, &loop, [&] {
        if (!take())
            loop.quit();
    });
    QObject::connect(&reader, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kReaderTimeoutMs, &loop, &QEventLoop::quit);
    if (reader.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    return !overflow && reader.state() == QProcess::NotRunning;
}

QString Unreadable(const QString& FileName, const QString& why)
{
    return QStringLiteral("The workbook \"%1\" cannot be read (%2)").arg(FileName, why);
}

// The sheets of an old binary workbook, read by the reader program in a process of its
// own: the workbook library it uses reads past its buffers on crafted files, which there
// ends only that process.
QString ReadXls(const QString& FileName, std::vector<std::pair<QString, SheetCells>>& Sheets)
{
    const QString program = XlsReaderProgram();
    if (program.isEmpty())
        return Unreadable(FileName, QStringLiteral("the workbook reader OrmetaXls is missing"));
    QProcess reader;
    reader.setProcessChannelMode(QProcess::SeparateChannels);
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    reader.setChildProcessModifier([] {
        // In case the reader does not bound its own processor time.
        const rlimit cpu{kReaderCpuSeconds, kReaderCpuSeconds + 1};
        ::setrlimit(RLIMIT_CPU, &cpu);
    });
    reader.start(program, {FileName}, QIODevice::ReadOnly);
    if (!reader.waitForStarted())
        return Unreadable(FileName, QStringLiteral("the workbook reader cannot be started: %1").arg(reader.errorString()));
    QByteArray wire;
    bool overflow = false;
    if (!AwaitReader(reader, wire, overflow)) {
        reader.kill();
        reader.waitForFinished();
        return Unreadable(FileName, overflow ? QStringLiteral("the workbook is too large")
                                             : QStringLiteral("the workbook reader did not finish"));
    }
    wire += reader.readAllStandardOutput();
    if (reader.exitStatus() != QProcess::NormalExit) {
        // Ended by a signal (its number is the exit code): past its processor time the system
        // ends the reader with SIGXCPU, or with SIGKILL at the hard limit.
        const int signal = reader.exitCode();
        return Unreadable(FileName, signal == SIGXCPU || signal == SIGKILL ? QString::fromLatin1(kReaderOvertime)
                                                                           : QStringLiteral("the file is damaged"));
    }
    QString error;
    if (!DecodeSheets(wire, Sheets, &error))
        return error.isEmpty() ? Unreadable(FileName, QStringLiteral("the file is damaged")) : error;
    return {};
}

}  // namespace

void SetXlsReaderProgram(const QString& Path)
{
    ReaderOverride() = Path;
}

QString XlsReaderProgram()
{
    if (!ReaderOverride().isEmpty()) {
        const QFileInfo given(ReaderOverride());
        return given.isFile() && given.isExecutable() ? given.absoluteFilePath() : QString();
    }
    // Beside the program that asks, as the programs are shipped together.
    const QFileInfo beside(Shell::ProgramFolder() + QStringLiteral("/OrmetaXls"));
    return beside.isFile() && beside.isExecutable() ? beside.absoluteFilePath() : QString();
}

QByteArray EncodeSheets(const std::vector<std::pair<QString, SheetCells>>& Sheets, const QString& Error)
{
    QByteArray out = QByteArray(kWireHeader) + '\n';
    if (!Error.isEmpty()) {
        out += "E\t" + Escaped(Error) + '\n';
    } else {
        for (const auto& [name, cells] : Sheets) {
            out += "S\t" + Escaped(name) + '\n';
            for (const auto& [at, text] : cells.Cells())
                out += "C\t" + QByteArray::number(at.first) + '\t' + QByteArray::number(at.second) + '\t' +
                       Escaped(text) + '\n';
        }
    }
    out += "END\n";
    return out;
}

bool DecodeSheets(const QByteArray& Wire, std::vector<std::pair<QString, SheetCells>>& Sheets, QString* Error)
{
    Sheets.clear();
    const QList<QByteArray> lines = Wire.split('\n');
    // A whole answer: the header, the items, the end mark and nothing after it.
    if (lines.size() < 3 || lines.front() != kWireHeader || lines[lines.size() - 2] != "END" || !lines.back().isEmpty())
        return false;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].split('\t');
        QString text;
        if (f.size() == 2 && f[0] == "E" && Unescaped(f[1], text)) {
            Sheets.clear();
            if (Error)
                *Error = text;
            return false;
        }
        if (f.size() == 2 && f[0] == "S" && Unescaped(f[1], text)) {
            Sheets.emplace_back(text, SheetCells());
            continue;
        }
        bool rowOk = false, colOk = false;
        const int row = f.size() == 4 ? f[1].toInt(&rowOk) : 0, col = f.size() == 4 ? f[2].toInt(&colOk) : 0;
        if (f.size() != 4 || f[0] != "C" || Sheets.empty() || !rowOk || !colOk || row < 1 || col < 1 ||
            !Unescaped(f[3], text)) {
            Sheets.clear();  // a refused answer leaves no half of its sheets
            return false;
        }
        Sheets.back().second.Set(row, col, text);
    }
    return true;
}

QString Workbook::Open(const QString& FileName)
{
    sheets_.clear();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open the workbook \"%1\"").arg(FileName);
    const QByteArray head = file.read(4);
    if (head.startsWith("PK")) {
        // The whole package is held while it is unpacked.
        if (file.size() > kMaxWorkbookBytes)
            return Unreadable(FileName, QStringLiteral("the workbook is too large"));
        file.seek(0);
        QString why;
        if (!ReadXlsxSheets(file.readAll(), sheets_, &why))
            return Unreadable(FileName, why.isEmpty() ? QStringLiteral("the file is damaged") : why);
        return {};
    }
    file.close();
    return ReadXls(FileName, sheets_);
}

QStringList Workbook::SheetNames() const
{
    QStringList names;
    for (const auto& s : sheets_)
        names.append(s.first);
    return names;
}

const SheetCells* Workbook::Sheet(const QString& NameOrNumber) const
{
    const QString wanted = NameOrNumber.trimmed();
    for (const auto& s : sheets_)
        if (s.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return &s.second;
    bool ok = false;
    const int n = wanted.toInt(&ok);
    if (ok && n >= 1 && n <= int(sheets_.size()))
        return &sheets_[std::size_t(n - 1)].second;
    return nullptr;
}

bool Workbook::ParseCell(const QString& Reference, int& Row, int& Column)
{
    const QString ref = Reference.trimmed().toUpper().remove(QLatin1Char('$'));
    int i = 0;
    long long col = 0;
    while (i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z')) {
        col = col * 26 + (ref[i].unicode() - 'A' + 1);
        if (col > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int row = ref.mid(i).toInt(&ok);
    if (!ok || row < 1 || row > 1048576 || !ref[i].isDigit())
        return false;
    Row = row;
    Column = int(col);
    return true;
}

bool Workbook::Range(const SheetCells& Sheet, const QString& From, const QString& To, CellRows& Rows)
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    if (!ParseCell(From, r1, c1) || !ParseCell(To, r2, c2))
        return false;
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 > c2)
        std::swap(c1, c2);
    // A range over a whole sheet would ask for billions of cells.
    if (qint64(r2 - r1 + 1) * (c2 - c1 + 1) > 4'000'000)
        return false;
    Rows.assign(std::size_t(r2 - r1 + 1), std::vector<QString>(std::size_t(c2 - c1 + 1)));
    // The cells there are, row by row, rather than a search for every place of the range.
    const auto& cells = Sheet.Cells();
    for (int r = r1; r <= r2; ++r)
        for (auto it = cells.lower_bound({r, c1}); it != cells.end() && it->first <= std::pair{r, c2}; ++it)
            Rows[std::size_t(r - r1)][std::size_t(it->first.second - c1)] = it->second;
    return true;
}

}  // namespace office
