// The "Data" value of a series (every point with the optional parts its flags name) and
// the "Detail" value (the detail series of its points).
//
// Reading checks every count and length against the bytes of the value, and the value
// must be consumed exactly: a damaged value, or one written by a series class with
// another number of value lists, raises EReadError and leaves the series as it was.
#include "chart/engine/SeriesData.h"

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzStream.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/ChartValueList.h"
#include "chart/engine/SeriesCompanions.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/engine/SeriesSource.h"
#include "platform/text/CodePage.h"

#include <QBuffer>
#include <QtEndian>


namespace duz {

// --- TDuzPictureComponent -----------------------------------------------------------------

void TDuzPictureComponent::Publish(TPublisher& p)
{
    auto b = p.For<TDuzPictureComponent>();
    b.Object<TDuzPicture>("Picture", &TDuzPictureComponent::Picture, &TDuzPictureComponent::SetPicture);
}
DUZ_IMPLEMENT_CLASS(TDuzPictureComponent, TComponent)

TDuzPictureComponent::TDuzPictureComponent(TComponent* AOwner) : TComponent(AOwner), FPicture(new TDuzPicture()) {}

std::unique_ptr<TDuzPictureComponent> TDuzPictureComponent::CreateFrom(TDuzPicture* APicture)
{
    auto c = std::make_unique<TDuzPictureComponent>();
    delete c->FPicture;
    c->FPicture = APicture;
    return c;
}

TDuzPictureComponent::~TDuzPictureComponent()
{
    delete FPicture;
}

void TDuzPictureComponent::SetPicture(const TDuzPicture* Value)
{
    if (!FPicture)
        FPicture = new TDuzPicture();
    FPicture->Assign(Value);
}

TDuzPicture* TDuzPictureComponent::Detach()
{
    TDuzPicture* p = FPicture;
    FPicture = nullptr;
    return p;
}

// --- contents -----------------------------------------------------------------------------

int SeriesGuessContents(TChartSeries* Series)
{
    int flags = 0;
    if (HasNoMandatoryValues(Series))
        flags |= sdNotMandatory;
    if (HasColors(Series))
        flags |= sdColors;
    if (HasLabels(Series))
        flags |= sdLabels;
    if (Series->HasMarks() && Series->Marks()->Positions().ExistCustom())
        flags |= sdMarkPositions;
    if (Series->HasPictures() && Series->Pictures()->Count() > 0 && Series->Pictures()->Stored)
        flags |= sdPictures;
    return flags;
}

namespace {

constexpr int kPositionBytes = 34;
const char* const kPictureClass = "TDuzPictureComponent";

// Little-endian output of the value's fields.
class ByteWriter {
public:
    QByteArray Bytes;
    void U8(int v) { Bytes.append(char(std::uint8_t(v))); }
    void I32(std::int32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        Bytes.append(b, 4);
    }
    void F64(double v)
    {
        char b[8];
        qToLittleEndian(v, b);
        Bytes.append(b, 8);
    }
    void Point(const TPoint& p)
    {
        I32(p.X);
        I32(p.Y);
    }
};

// Reads the value's fields; any field beyond its end raises EReadError.
class ByteReader {
public:
    ByteReader(const QByteArray& bytes, QString what) : Bytes(bytes), What(std::move(what)) {}

    [[noreturn]] void Fail() const
    {
        throw EReadError(QStringLiteral("Invalid %1 value at byte %2").arg(What).arg(Pos));
    }
    void Need(qint64 n) const
    {
        if (n < 0 || qint64(Bytes.size()) - Pos < n)
            Fail();
    }
    qint64 Left() const { return qint64(Bytes.size()) - Pos; }
    int U8()
    {
        Need(1);
        return std::uint8_t(Bytes[qsizetype(Pos++)]);
    }
    std::int32_t I32()
    {
        Need(4);
        const auto v = qFromLittleEndian<std::int32_t>(Bytes.constData() + Pos);
        Pos += 4;
        return v;
    }
    double F64()
    {
        Need(8);
        const auto v = qFromLittleEndian<double>(Bytes.constData() + Pos);
        Pos += 8;
        return v;
    }
    TPoint Point()
    {
        const int x = I32();
        return {x, I32()};
    }
    // The picture byte: 1 when a picture follows, 0 when none does.
    bool PictureByte()
    {
        const int b = U8();
        if (b > 1)
            Fail();
        return b == 1;
    }
    // The next n bytes (valid while the value is).
    QByteArray Take(qint64 n)
    {
        Need(n);
        const QByteArray out = QByteArray::fromRawData(Bytes.constData() + Pos, qsizetype(n));
        Pos += n;
        return out;
    }
    void End() const
    {
        if (Pos != qint64(Bytes.size()))
            Fail();
    }
    // The class name of the component record that starts here (not consumed).
    QString PeekClassName() const
    {
        ByteReader peek(Bytes, What);
        peek.Pos = Pos;
        const int length = peek.U8();
        return QString::fromLatin1(QByteArray(peek.Take(length)));
    }
    // One component record into C; the record must be well formed.
    void Component(TComponent* C)
    {
        QBuffer buffer(const_cast<QByteArray*>(&Bytes));
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(Pos);
        try {
            TReader reader(buffer);
            reader.ReadComponent(C);
        } catch (const EDuzError&) {
            Fail();
        }
        Pos = buffer.pos();
    }

    const QByteArray& Bytes;
    QString What;
    qint64 Pos = 0;
};

QByteArray ComponentBytes(TComponent* C)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(buffer);
    writer.WriteComponent(C);
    return bytes;
}

void WritePosition(ByteWriter& w, const TSeriesMarkPosition& p)
{
    w.Point(p.ArrowFrom);
    w.U8(p.ArrowFix ? 1 : 0);
    w.Point(p.ArrowTo);
    w.U8(p.Custom ? 1 : 0);
    w.I32(p.Height);
    w.Point(p.LeftTop);
    w.I32(p.Width);
}

TSeriesMarkPosition ReadPosition(ByteReader& r)
{
    TSeriesMarkPosition p;
    p.ArrowFrom = r.Point();
    // Read as a Boolean is read from a stream: any byte but 0 is true.
    p.ArrowFix = r.U8() != 0;
    p.ArrowTo = r.Point();
    p.Custom = r.U8() != 0;
    p.Height = r.I32();
    p.LeftTop = r.Point();
    p.Width = r.I32();
    return p;
}

QString SeriesWhat(const TChartSeries* S)
{
    return S->Name().isEmpty() ? QStringLiteral("point data") : QStringLiteral("point data of %1").arg(S->Name());
}

}  // namespace

void SeriesWriteData(TChartSeries* S, QIODevice& Stream)
{
    const int flags = SeriesGuessContents(S);
    const int n = S->Count();
    const int lists = S->ValuesList().Count();
    const std::vector<TColor>* colors = S->ColorList();
    // Written in pieces: the points of a large series need no buffer of their whole size.
    constexpr qsizetype kPiece = 1 << 16;
    ByteWriter w;
    w.Bytes.reserve(kPiece + 4096);
    w.U8(flags);
    w.I32(n);
    for (int i = 0; i < n; ++i) {
        if (w.Bytes.size() >= kPiece) {
            Stream.write(w.Bytes);
            w.Bytes.resize(0);
        }
        if (flags & sdNotMandatory)
            w.F64(S->NotMandatoryValueList()->GetValue(i));
        w.F64(S->PairedValueList()->GetValue(i));
        if (flags & sdColors)
            w.I32(std::int32_t(colors && i < int(colors->size()) ? (*colors)[std::size_t(i)] : clDuzColor));
        if (flags & sdLabels) {
            const QByteArray label = CodePage::FromUnicode(S->Labels().GetLabel(i));
            w.U8(255);
            w.I32(std::int32_t(label.size()));
            w.Bytes.append(label);
        }
        for (int k = 2; k < lists; ++k)
            w.F64(S->ValuesList().Get(k)->GetValue(i));
        if (flags & sdMarkPositions)
            WritePosition(w, *S->Marks()->Positions().Ensure(i));
        if (flags & sdPictures) {
            TDuzPicture* picture = S->Pictures()->Get(i);
            w.U8(picture ? 1 : 0);
            if (picture) {
                auto wrapper = TDuzPictureComponent::CreateFrom(picture);
                w.Bytes.append(ComponentBytes(wrapper.get()));
                wrapper->Detach();
            }
        }
    }
    Stream.write(w.Bytes);
}

void SeriesReadDataBlock(TChartSeries* S, const QByteArray& bytes, qint64& Pos, bool WholeValue)
{
    ByteReader r(bytes, SeriesWhat(S));
    r.Pos = Pos;
    const int f = r.U8();
    const int count = r.I32();
    const int extra = std::max(0, S->ValuesList().Count() - 2);  // values per point beyond the first two lists
    // The smallest record these flags allow: a count beyond what the bytes can hold is
    // refused before anything is reserved.
    const qint64 minRecord = 8 + ((f & sdNotMandatory) ? 8 : 0) + ((f & sdColors) ? 4 : 0) + ((f & sdLabels) ? 1 : 0) +
                             8 * extra + ((f & sdMarkPositions) ? kPositionBytes : 0) + ((f & sdPictures) ? 1 : 0);
    if (count < 0 || qint64(count) * minRecord > r.Left())
        r.Fail();
    const qint64 first = r.Pos;
    auto labelLength = [&](ByteReader& in) {
        int length = in.U8();
        if (length == 255) {
            length = in.I32();
            if (length < 0)
                in.Fail();
        }
        return length;
    };

    // The whole value is checked before the series is touched; only the parts that are
    // objects (mark positions, pictures) are kept from this walk.
    std::vector<TSeriesMarkPosition> positions;
    std::vector<std::unique_ptr<TDuzPicture>> pictures;
    std::vector<qint64> recordEnds;  // with pictures: where each point's record ends
    for (int i = 0; i < count; ++i) {
        r.Take(8 * (1 + ((f & sdNotMandatory) ? 1 : 0)));
        if (f & sdColors)
            r.Take(4);
        if (f & sdLabels)
            r.Take(labelLength(r));
        r.Take(8 * qint64(extra));
        if (f & sdMarkPositions)
            positions.push_back(ReadPosition(r));
        if (f & sdPictures) {
            std::unique_ptr<TDuzPicture> picture;
            if (r.PictureByte()) {
                if (r.PeekClassName() != QLatin1String(kPictureClass))
                    r.Fail();
                TDuzPictureComponent wrapper;
                r.Component(&wrapper);
                picture.reset(wrapper.Detach());
            }
            pictures.push_back(std::move(picture));
            recordEnds.push_back(r.Pos);
        }
    }
    if (WholeValue)
        r.End();
    Pos = r.Pos;

    // The points, read again from the checked bytes straight into the series.
    ByteReader in(bytes, SeriesWhat(S));
    in.Pos = first;
    const bool horizontal = S->MandatoryValueList() == S->XValues();
    S->BeginUpdate();
    S->Clear();
    // The lists take their final size at once rather than growing point by point.
    for (int k = 0; k < S->ValuesList().Count(); ++k)
        S->ValuesList().Get(k)->Value.reserve(std::size_t(count));
    if (f & sdLabels)
        S->Labels().List.reserve(std::size_t(count));
    std::vector<double> extraValues(std::size_t(std::max(extra, 0)));
    for (int i = 0; i < count; ++i) {
        double a = (f & sdNotMandatory) ? in.F64() : double(i);
        double b = in.F64();
        const TColor color = (f & sdColors) ? TColor(in.I32()) : clDuzColor;
        QString label;
        if (f & sdLabels)
            label = CodePage::ToUnicode(in.Take(labelLength(in)));
        for (int k = 0; k < extra; ++k)
            S->ValuesList().Get(k + 2)->TempValue = extraValues[std::size_t(k)] = in.F64();
        if (f & sdMarkPositions)
            in.Take(kPositionBytes);
        if (f & sdPictures)
            in.Pos = recordEnds[std::size_t(i)];
        if (horizontal)
            std::swap(a, b);
        // A series' own add may start a list at its own value (a task's next one): the
        // file's value wins.
        const int index = S->AddXY(a, b, label, color);
        if (index >= 0)
            for (int k = 0; k < extra; ++k)
                S->ValuesList().Get(k + 2)->Value[std::size_t(index)] = extraValues[std::size_t(k)];
    }
    if (f & sdMarkPositions)
        for (int i = 0; i < count; ++i)
            S->Marks()->Positions().Ensure(i)->Assign(positions[std::size_t(i)]);
    if (f & sdPictures)
        for (int i = 0; i < count; ++i)
            if (pictures[std::size_t(i)])
                S->Pictures()->Put(i, pictures[std::size_t(i)].release());
    S->ManualData = true;
    S->EndUpdate();
}

void SeriesWriteDetail(TChartSeries* S, QIODevice& Stream)
{
    ByteWriter w;
    TSeriesDetail* detail = S->Detail();
    w.U8(int(detail->Aggregate()));
    w.I32(detail->Count());
    for (int i = 0; i < detail->Count(); ++i)
        w.Bytes.append(ComponentBytes(detail->Get(i)));
    Stream.write(w.Bytes);
}

void SeriesReadDetail(TChartSeries* S, QIODevice& Stream)
{
    const QByteArray bytes = Stream.readAll();
    ByteReader r(bytes, QStringLiteral("detail series"));
    const int aggregate = r.U8();
    const int count = r.I32();
    // A component record takes at least its two names and two list ends.
    if (aggregate >= TDetailAggregateType.Count() || count < 0 || qint64(count) * 4 > r.Left())
        r.Fail();
    std::vector<std::unique_ptr<TChartSeries>> read;
    for (int i = 0; i < count; ++i) {
        const QString className = r.PeekClassName();
        const TClassInfo* cls = FindClass(className);
        if (!cls && className == S->ClassName())
            cls = &S->ClassInfo();
        if (!cls || !cls->InheritsFrom(TChartSeries::StaticClassInfo()))
            r.Fail();
        std::unique_ptr<TChartSeries> s(dynamic_cast<TChartSeries*>(CreateObject(*cls, nullptr)));
        if (!s)
            r.Fail();
        r.Component(s.get());
        read.push_back(std::move(s));
    }
    r.End();
    TSeriesDetail* detail = S->Detail();
    while (detail->Count() > 0)
        detail->Delete(detail->Count() - 1);
    detail->SetAggregate(TDetailAggregate(aggregate));
    for (auto& s : read)
        detail->Add(s.release());
}

void TSeriesDetail::Insert(int Index, TChartSeries* Series)
{
    Series->ParentSeries = FParent;
    FItems.insert(FItems.begin() + Index, Series);
}

}  // namespace duz
