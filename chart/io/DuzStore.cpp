/*
 * Reads and writes charts as component streams in two forms, binary behind a four-byte header and
 * object text, and converts between them. The load functions all end in LoadChartFromBytes, which
 * turns text into binary, reads it into a scratch chart and only then clears and fills the
 * caller's chart. Saving runs the other way: SaveChartToStream writes the binary form, and text
 * and XML are made from it. The functions that save to a file go through DuzSaveFile, which names
 * the file when a write fails. A counter per thread, shared by nested loads, limits chart files
 * held inside chart files.
 */
#include "chart/io/DuzStore.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzStreamText.h"
#include "chart/engine/ChartException.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/DuzFunction.h"
#include "platform/sys/FileChecks.h"
#include "platform/sys/SafeSave.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>
#include <new>
#include <set>

namespace duz {

DUZ_IMPLEMENT_CLASS(TChartChart, TChart)
DUZ_IMPLEMENT_CLASS(TODBCChart, TChartChart)

// --- the reader ---------------------------------------------------------------------------

bool TChartReader::Error(const QString& Message)
{
    // True means the faulty property is skipped and reading goes on, so without a callback
    // property errors are forgiven.
    return CheckError ? CheckError(Message) : true;
}

bool TChartReader::IgnoreProperty(const QString& Name, TValueType Next)
{
    // Only the part after the last dot counts. An identifier value for "OnClick" is ignored as an
    // event handler, while "Only" is kept because its third letter is not a capital.
    const QString last = Name.section(QLatin1Char('.'), -1);
    return Next == vaIdent && last.size() > 2 && last.startsWith(QLatin1String("On")) && last[2].isUpper();
}

// Chart panels take series and tools, series take functions, and other parents take anything. A
// wrong pair fails before the child can be placed where the parent does not expect it.
void TChartReader::CheckChild(TComponent* Parent, const TClassInfo& Class)
{
    const bool ok = [&] {
        if (dynamic_cast<TCustomAxisPanel*>(Parent))
            return Class.InheritsFrom(TChartSeries::StaticClassInfo()) ||
                   Class.InheritsFrom(TDuzCustomTool::StaticClassInfo());
        if (dynamic_cast<TChartSeries*>(Parent))
            return Class.InheritsFrom(TDuzFunction::StaticClassInfo());
        return true;
    }();
    if (!ok)
        Fail(QStringLiteral("A component of class %1 cannot be stored in %2")
                 .arg(Class.ClassName(), Parent->ClassName()));
}

// --- headers and forms ----------------------------------------------------------------------

namespace {

bool StartsBinary(const QByteArray& head)
{
    // The low byte comes first in the stream. The bytes are compared unsigned, since a plain char
    // may be negative from 0x80 up and would then not match.
    return head.size() >= 2 && std::uint8_t(head[0]) == (DuzMagicNumber & 0xFF) &&
           std::uint8_t(head[1]) == (DuzMagicNumber >> 8);
}

bool StartsText(const QByteArray& head)
{
    // Object text opens with the word "object"; only its first letter is tested, so other text
    // starting with an O passes here and is left to the text parser.
    return !head.isEmpty() && (head[0] == 'O' || head[0] == 'o');
}

QByteArray PeekHead(QIODevice& Stream)
{
    // Peeking leaves the position alone, so the header is still there for whoever reads or copies
    // the stream next.
    return Stream.peek(2);
}

[[noreturn]] void WrongFormat()
{
    throw ChartException(DuzMsg_WrongDuzFileFormat);
}

void WriteAll(QIODevice& Stream, const QByteArray& Bytes)
{
    if (Stream.write(Bytes) != Bytes.size())
        throw ChartException(QStringLiteral("Stream write error"));
}

}  // namespace

void ReadHeader(QIODevice& Stream, TDuzFileHeader& Header)
{
    const QByteArray bytes = Stream.read(4);
    if (bytes.size() != 4)
        throw EReadError(QStringLiteral("Unexpected end of the stream (at byte %1)").arg(Stream.pos()));
    // Put together byte by byte, low byte first, so the result does not depend on the machine's
    // byte order: bytes 34 12 give 0x1234.
    Header.Magic = std::int16_t(std::uint8_t(bytes[0]) | (std::uint8_t(bytes[1]) << 8));
    Header.Version = std::int16_t(std::uint8_t(bytes[2]) | (std::uint8_t(bytes[3]) << 8));
}

void DuzWriteHeader(QIODevice& Stream)
{
    const char header[4] = {char(DuzMagicNumber & 0xFF), char(DuzMagicNumber >> 8), char(DuzFileVersion & 0xFF),
                            char(DuzFileVersion >> 8)};
    WriteAll(Stream, QByteArray(header, 4));
}

bool DuzFileIsValid(QIODevice& Stream)
{
    const QByteArray head = PeekHead(Stream);
    return StartsBinary(head) || StartsText(head);
}

bool DuzFileIsBinary(QIODevice& Stream)
{
    return StartsBinary(PeekHead(Stream));
}

void ConvertDuzToBinary(QIODevice& Input, QIODevice& Output)
{
    if (!DuzFileIsValid(Input))
        WrongFormat();
    if (DuzFileIsBinary(Input)) {
        // The test only peeked, so the copy includes the header.
        WriteAll(Output, Input.readAll());
        return;
    }
    QByteArray binary;
    QBuffer buffer(&binary);
    buffer.open(QIODevice::WriteOnly);
    // The text is converted into a buffer first. If it cannot be parsed, the exception leaves
    // before anything has been written to Output.
    ObjectTextToBinary(Input, buffer);
    DuzWriteHeader(Output);
    WriteAll(Output, binary);
}

void ConvertDuzToText(QIODevice& Input, QIODevice& Output)
{
    if (!DuzFileIsValid(Input))
        WrongFormat();
    if (!DuzFileIsBinary(Input)) {
        WriteAll(Output, Input.readAll());
        return;
    }
    TDuzFileHeader header;
    // The header belongs to the chart file and not to the component stream, so it has to be
    // consumed before ObjectBinaryToText starts.
    ReadHeader(Input, header);
    ObjectBinaryToText(Input, Output);
}

QString DuzCheckExtension(const QString& FileName)
{
    // Whatever follows the last dot counts as an extension: "chart.v2" stays as it is, and "chart"
    // gets a dot and DuzMsg_DuzExtension.
    if (!QFileInfo(FileName).suffix().isEmpty())
        return FileName;
    return FileName + QLatin1Char('.') + DuzMsg_DuzExtension;
}

void ReadChartData(QIODevice& Stream, TCustomChart* AChart)
{
    const qint64 start = Stream.pos();
    const QByteArray bytes = Stream.readAll();
    qint64 pos = 0;
    // All the rest of the stream was read at once, so on leaving, also by an exception, the stream
    // is set back to just behind the bytes the series used.
    const ScopeExit moveOn([&] { Stream.seek(start + pos); });
    // The series take their blocks one after another in list order, so the blocks have to be
    // stored in that same order.
    for (TChartSeries* series : std::vector<TChartSeries*>(AChart->SeriesList().Items()))
        series->ReadDataBlock(bytes, pos);
}

// --- loading ---------------------------------------------------------------------------------

namespace {

// A chart file may hold pictures that are chart files themselves.
thread_local int tNestedLoads = 0;
// Each level reads its content twice, into a scratch chart and then into the real one, so the work
// doubles per level: a file at the fourth level is read 2 x 2 x 2 x 2 = 16 times.
constexpr int kMaxNestedLoads = 4;

// Reads the binary form (header included) into a chart. Any failure ends as
// EReadError or ChartException, the position named by byte, or by line for a text file.
void ReadInto(TCustomChart* Chart, QByteArray& Binary, const TTextLineMap* Lines, const TProcDuzCheckError& CheckError,
              bool TryReadData)
{
    QBuffer buffer(&Binary);
    buffer.open(QIODevice::ReadOnly);
    TChartReader reader(buffer);
    reader.CheckError = CheckError;
    // The text form's faults are told by line: the byte named is the converted stream's.
    auto where = [&](const QString& message) -> QString {
        static const QRegularExpression atByte(QStringLiteral(" \\(at byte (\\d+)\\)$"));
        const QRegularExpressionMatch m = atByte.match(message);
        // Binary files have no line map, and messages without a byte position have nothing to
        // translate; both stay as they are.
        if (!Lines || !m.hasMatch())
            return message;
        const int line = Lines->LineAt(m.captured(1).toLongLong());
        if (line <= 0)
            return message;
        return message.left(m.capturedStart()) + QStringLiteral(" (at line %1)").arg(line);
    };
    try {
        TDuzFileHeader header;
        ReadHeader(buffer, header);
        reader.ReadRootComponent(Chart);
        // Series data is looked for only behind the root component, and a file that ends there is
        // complete without it.
        if (TryReadData && !buffer.atEnd())
            ReadChartData(buffer, Chart);
    } catch (const ChartException&) {
        // The handlers run from the particular to the general. ChartException passes unchanged,
        // and EReadError is caught before EDuzError because only its message may need its position
        // translated.
        throw;
    } catch (const EReadError& e) {
        throw EReadError(where(e.Message()));
    } catch (const EDuzError& e) {
        throw EReadError(e.Message());
    } catch (const std::bad_alloc&) {
        throw EReadError(QStringLiteral("Not enough memory to read the chart"));
    } catch (const std::exception& e) {
        throw EReadError(QString::fromLocal8Bit(e.what()));
    }
}

std::unique_ptr<TCustomChart> ScratchChartLike(const TCustomChart* Chart)
{
    std::unique_ptr<TObject> made(CreateObject(Chart->ClassInfo(), nullptr));
    if (auto* chart = dynamic_cast<TCustomChart*>(made.get())) {
        // The cast pointer takes over ownership; without the release both pointers would free the
        // chart.
        made.release();
        return std::unique_ptr<TCustomChart>(chart);
    }
    // A class that cannot be created by itself, or that gives something other than a chart, is
    // replaced by a plain TChart.
    return std::make_unique<TChart>();
}

}  // namespace

void LoadChartFromBytes(TCustomChart* AChart, const QByteArray& Bytes, const TProcDuzCheckError& CheckError,
                        bool TryReadData)
{
    if (Bytes.isEmpty())
        throw ChartException(DuzMsg_EmptyDuzFile);
    if (!StartsBinary(Bytes) && !StartsText(Bytes))
        WrongFormat();
    // A chart picture inside a chart loads through TChartImage::LoadFromStream and so comes back
    // here. Four loads may be open at once on a thread; a fifth is refused. The test comes before
    // the count is raised, so a refusal leaves the count right.
    if (tNestedLoads >= kMaxNestedLoads)
        throw EReadError(QStringLiteral("Chart files nested deeper than %1 levels").arg(kMaxNestedLoads));
    ++tNestedLoads;
    const ScopeExit nested([] { --tNestedLoads; });

    QByteArray binary;
    TTextLineMap lines;
    const bool text = !StartsBinary(Bytes);
    if (text) {
        // QBuffer needs an array it may change, and Bytes is const.
        QByteArray input = Bytes;
        QBuffer in(&input);
        in.open(QIODevice::ReadOnly);
        QBuffer out(&binary);
        out.open(QIODevice::WriteOnly);
        // The converted text gets the same header as a binary file, so ReadInto handles both
        // alike. It also comes before the conversion, so it is part of the stream whose bytes
        // ReadInto counts.
        DuzWriteHeader(out);
        try {
            ObjectTextToBinary(in, out, &lines);
        } catch (const std::bad_alloc&) {
            throw EReadError(QStringLiteral("Not enough memory to read the chart"));
        }
    } else {
        binary = Bytes;
    }

    // The whole file is read into a scratch chart first: the user's chart is cleared
    // only for a file that reads to its end. The property errors the callback forgave
    // there are forgiven again without asking.
    std::set<QString> forgiven;
    {
        std::unique_ptr<TCustomChart> scratch = ScratchChartLike(AChart);
        scratch->AutoRepaint = false;
        ReadInto(scratch.get(), binary, text ? &lines : nullptr,
                 [&](const QString& message) {
                     const bool skip = CheckError ? CheckError(message) : true;
                     // Kept by message text, position included. The second pass reads the same
                     // bytes, so the same faults give the same messages and are found again; one
                     // that was not forgiven here is refused there.
                     if (skip)
                         forgiven.insert(message);
                     return skip;
                 },
                 TryReadData);
    }

    AChart->AutoRepaint = false;
    // Clearing and reading may change the name and the bounds, so they are noted first and put
    // back by the scope exit, which also runs when the read throws. A chart that had no name keeps
    // the one it gets from the file.
    const QString name = AChart->Name();
    const bool hosted = AChart->Host() != nullptr;
    const int left = AChart->Left(), top = AChart->Top(), width = AChart->Width(), height = AChart->Height();
    const ScopeExit restore([&] {
        if (!name.isEmpty() && AChart->Name() != name)
            AChart->SetName(name);
        // A chart in a window keeps its place there.
        if (hosted)
            AChart->SetBounds(left, top, width, height);
        AChart->AutoRepaint = true;
        AChart->Invalidate();
    });
    AChart->ClearChart();
    ReadInto(AChart, binary, text ? &lines : nullptr,
             [&](const QString& message) { return forgiven.count(message) > 0; }, TryReadData);
}

void LoadChartFromStreamCheck(TCustomChart* AChart, QIODevice& Stream, const TProcDuzCheckError& CheckError,
                              bool TryReadData)
{
    LoadChartFromBytes(AChart, Stream.readAll(), CheckError, TryReadData);
}

void LoadChartFromStream(TCustomChart* AChart, QIODevice& Stream)
{
    // No callback and no data block: property errors are skipped, and bytes behind the root
    // component are left unread.
    LoadChartFromStreamCheck(AChart, Stream, {}, false);
}

void LoadChartFromFileCheck(TCustomChart* AChart, const QString& FileName, const TProcDuzCheckError& CheckError)
{
    const QString name = DuzCheckExtension(FileName);
    QFile file(name);
    QString reason;
    // The reason is filled in by the check and goes into the message beside the name actually
    // tried, extension included.
    if (!FileChecks::OpenRegular(file, QIODevice::ReadOnly, &reason))
        throw ChartException(QStringLiteral("Cannot open file \"%1\": %2").arg(name, reason));
    LoadChartFromStreamCheck(AChart, file, CheckError, false);
}

void LoadChartFromFile(TCustomChart* AChart, const QString& FileName)
{
    LoadChartFromFileCheck(AChart, FileName, {});
}

// --- saving -----------------------------------------------------------------------------------

void SaveChartToStream(TCustomChart* AChart, QIODevice& Stream, bool IncludeData, bool TextFormat)
{
    QByteArray binary;
    QBuffer buffer(&binary);
    buffer.open(QIODevice::WriteOnly);
    // Binary goes straight to the caller's stream. Text needs the complete binary form first, so
    // that is gathered in the buffer.
    QIODevice& target = TextFormat ? static_cast<QIODevice&>(buffer) : Stream;
    DuzWriteHeader(target);

    const bool designing = AChart->ComponentState() & csDesigning;
    const QString name = AChart->Name();
    // A copy of the list, so that the flags are reset on the same series they were set on.
    const std::vector<TChartSeries*> series = AChart->SeriesList().Items();
    {
        // Set up before the name and the flags are touched, so a write that throws still gives the
        // chart its name back and clears both flags on every series.
        const ScopeExit restore([&] {
            for (TChartSeries* s : series) {
                s->ForceSaveData = false;
                s->DontSaveData = false;
            }
            if (!designing && AChart->Name() != name)
                AChart->SetName(name);
        });
        // The root record carries no name: references are written relative to the root.
        if (!designing)
            AChart->SetName(QString());
        for (TChartSeries* s : series) {
            // Exactly one of the two flags is set: with the points, ForceSaveData; without them,
            // DontSaveData.
            s->ForceSaveData = IncludeData;
            s->DontSaveData = !IncludeData;
        }
        TWriter writer(target);
        // References are written relative to the root, which is the chart's owner when it has one
        // and otherwise the chart.
        writer.Root = AChart->Owner() ? AChart->Owner() : AChart;
        writer.WriteSignature();
        writer.WriteComponent(AChart);
    }
    if (!TextFormat)
        return;
    // Closed and opened again to read from the first byte; by now the inner scope has ended and
    // the chart is back as it was.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    ConvertDuzToText(buffer, Stream);
}

void DuzSaveFile(const QString& FileName, const std::function<void(QIODevice&)>& Write)
{
    QString error;
    bool saved = false;
    try {
        saved = SafeSave::Write(
            FileName,
            [&](QIODevice& file) {
                Write(file);
                return true;
            },
            &error);
    } catch (const ChartException&) {
        // Already worded for the user, so it passes unchanged; other library errors get the file
        // name added below.
        throw;
    } catch (const EDuzError& e) {
        throw ChartException(SafeSave::ErrorText(FileName, e.Message()));
    }
    // A save that fails without an exception reports through the error text, so callers see both
    // kinds of failure as ChartException.
    if (!saved)
        throw ChartException(error);
}

void SaveChartToFile(TCustomChart* AChart, const QString& FileName, bool IncludeData, bool TextFormat)
{
    DuzSaveFile(DuzCheckExtension(FileName),
             [&](QIODevice& file) { SaveChartToStream(AChart, file, IncludeData, TextFormat); });
}

void SaveChartToXMLStream(TCustomChart* AChart, QIODevice& Stream, bool IncludeData, bool XMLHeader)
{
    if (Stream.isReadable() && Stream.isWritable() && !Stream.isSequential()) {
        SaveChartToStream(AChart, Stream, IncludeData, true);
        // The conversion works on the stream from its first byte and in place, so the stream
        // should be empty and at its start when passed in.
        Stream.seek(0);
        ConvertTextToXML(Stream, XMLHeader);
        return;
    }
    // A file being saved is written only: the text form is converted in a buffer first.
    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadWrite);
    SaveChartToStream(AChart, buffer, IncludeData, true);
    // Saving left the position at the end of the text, and the conversion reads from the start.
    buffer.seek(0);
    ConvertTextToXML(buffer, XMLHeader);
    WriteAll(Stream, buffer.buffer());
}

void SaveChartToXMLFile(TCustomChart* AChart, const QString& FileName, bool IncludeData, bool XMLHeader)
{
    DuzSaveFile(DuzCheckExtension(FileName),
             [&](QIODevice& file) { SaveChartToXMLStream(AChart, file, IncludeData, XMLHeader); });
}

// --- registration -----------------------------------------------------------------------------

void RegisterDuzStore()
{
    RegisterClass(TChartChart::StaticClassInfo());
    RegisterClass(TODBCChart::StaticClassInfo());
}

void UnRegisterDuzStore()
{
    UnRegisterClass(TChartChart::StaticClassInfo());
    UnRegisterClass(TODBCChart::StaticClassInfo());
}

}  // namespace duz
