/*
 * Changes bitmaps in place through chains of filters and attaches such chains to pictures.
 * TDuzPicture::Filtered copies its graphic into a work bitmap and lets TFilterItems run the
 * enabled filters over it in order; a filter turns its region into a rectangle, collects row
 * pointers in Lines and rewrites the pixels. TConvolveFilter does this with a 3 by 3 kernel and a
 * side buffer, which TBlurFilter keeps for several passes. Filters are stored by class name, so
 * reading a picture finds their classes by name. The rest keeps the list of filter classes and
 * loads bitmaps from resources.
 */
#include "chart/canvas/DuzFilter.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzStream.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace duz {


DUZ_IMPLEMENT_CLASS(TFilterRegion, TPersistent)

void TFilterRegion::Publish(TPublisher& p)
{
    auto b = p.For<TFilterRegion>();
    b.Integer("Height", [](const TFilterRegion& r) { return r.Height; }, [](TFilterRegion& r, int v) { r.Height = v; })
        .Default(0);
    b.Integer("Left", [](const TFilterRegion& r) { return r.Left; }, [](TFilterRegion& r, int v) { r.Left = v; })
        .Default(0);
    b.Integer("Top", [](const TFilterRegion& r) { return r.Top; }, [](TFilterRegion& r, int v) { r.Top = v; })
        .Default(0);
    b.Integer("Width", [](const TFilterRegion& r) { return r.Width; }, [](TFilterRegion& r, int v) { r.Width = v; })
        .Default(0);
}

void TFilterRegion::Assign(const TPersistent* Source)
{
    if (const auto* r = dynamic_cast<const TFilterRegion*>(Source)) {
        Left = r->Left;
        Top = r->Top;
        Width = r->Width;
        Height = r->Height;
        return;
    }
    TPersistent::Assign(Source);
}

void TFilterRegion::SetRectangle(const TRect& R)
{
    Left = R.Left;
    Top = R.Top;
    // Width and Height are plain differences, so the right and bottom edges come back as Left +
    // Width and Top + Height in TDuzFilter::Apply.
    Width = R.Right - R.Left;
    Height = R.Bottom - R.Top;
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TDuzFilter, TCollectionItem)

void TDuzFilter::Publish(TPublisher& p)
{
    auto b = p.For<TDuzFilter>();
    b.Boolean("Enabled", &TDuzFilter::Enabled, &TDuzFilter::SetEnabled).Default(true);
    // Reading Region creates it, so storing is decided by HasRegion and not by the value read.
    b.Object<TFilterRegion>("Region", &TDuzFilter::Region,
                            [](TDuzFilter& f, TFilterRegion* r) { f.SetRegion(r); })
        .StoredBy<TDuzFilter>([](const TDuzFilter& f) { return f.HasRegion(); });
}

TDuzFilter::TDuzFilter() = default;
TDuzFilter::~TDuzFilter() = default;

void TDuzFilter::Assign(const TPersistent* Source)
{
    if (const auto* f = dynamic_cast<const TDuzFilter*>(Source)) {
        FEnabled = f->FEnabled;
        // Reading the source's region makes it, as a read of the property does.
        SetRegion(const_cast<TDuzFilter*>(f)->Region());
        return;
    }
    TCollectionItem::Assign(Source);
}

void TDuzFilter::SetEnabled(bool Value)
{
    if (FEnabled == Value)
        return;
    // The callback set by CreateEditor runs only on a real change, and after the new value is in
    // place.
    FEnabled = Value;
    if (FChanged)
        FChanged(this);
}

// Made on first use. A fresh region is all zeros, which Apply(Bitmap) takes as the whole bitmap,
// so creating one by a mere read does not change the result.
TFilterRegion* TDuzFilter::Region()
{
    if (!FRegion)
        FRegion = std::make_unique<TFilterRegion>();
    return FRegion.get();
}

// Null drops the region and returns the filter to the whole bitmap. Otherwise the values are
// copied and the caller keeps its object.
void TDuzFilter::SetRegion(const TFilterRegion* Value)
{
    if (!Value) {
        FRegion.reset();
        return;
    }
    Region()->Assign(Value);
}

// Lines holds raw pointers into the bitmap's own rows, one for each y. They go stale once the
// bitmap is resized or destroyed, so they must be collected again for another bitmap.
void TDuzFilter::CalcLines(TBitmap* Bitmap)
{
    Lines.clear();
    if (!Bitmap)
        return;
    Lines.reserve(std::size_t(Bitmap->Height()));
    for (int y = 0; y < Bitmap->Height(); ++y)
        Lines.push_back(reinterpret_cast<std::uint8_t*>(Bitmap->ScanLine(y)));
}

// Turns the region into a rectangle and hands over to the two-argument Apply. A zero Width or
// Height means up to the edge of the bitmap. On a bitmap 100 wide, Left 10 with Width 20 gives
// Right = min(99, 30) = 30, while Width 0 gives 99.
void TDuzFilter::Apply(TBitmap* Bitmap)
{
    if (!Bitmap)
        return;
    const int w = Bitmap->Width();
    const int h = Bitmap->Height();
    TRect r{0, 0, w - 1, h - 1};
    if (FRegion) {
        r.Left = FRegion->Left;
        r.Top = FRegion->Top;
        r.Right = FRegion->Width != 0 ? std::min(w - 1, FRegion->Left + FRegion->Width) : std::max(FRegion->Left, w - 1);
        r.Bottom =
            FRegion->Height != 0 ? std::min(h - 1, FRegion->Top + FRegion->Height) : std::max(FRegion->Top, h - 1);
    }
    Apply(Bitmap, r);
}

// The base only prepares Lines; a derived filter calls it first and then works on the rows. With
// ReuseLines set, the pointers of an earlier CalcLines stay in use, which is right only while the
// bitmap is the same.
void TDuzFilter::Apply(TBitmap* Bitmap, const TRect&)
{
    if (!ReuseLines)
        CalcLines(Bitmap);
}

void TDuzFilter::CreateEditor(IFormCreator*, TNotifyEvent AChanged)
{
    FChanged = std::move(AChanged);
}

// Runs a temporary filter with its default settings over the bitmap.
void TDuzFilter::ApplyTo(const TClassInfo& FilterClass, TBitmap* Bitmap)
{
    std::unique_ptr<TDuzFilter> f(dynamic_cast<TDuzFilter*>(CreateObject(FilterClass)));
    if (f)
        f->Apply(Bitmap);
}

// ---------------------------------------------------------------------------------------

namespace {
// TFilterItems is constructed with an owner, which a factory called by class name does not have,
// so this one yields no object.
TObject* noFactory(TComponent*)
{
    return nullptr;
}
}  // namespace

DUZ_IMPLEMENT_CLASS_F(TFilterItems, TOwnedCollection, &noFactory)

TFilterItems::TFilterItems(TPersistent* Owner) : TOwnedCollection(Owner, TDuzFilter::StaticClassInfo()) {}

// The class is chosen per item, so one collection can mix different filters. A class that is not a
// filter ends in EDuzError.
TDuzFilter* TFilterItems::Add(const TClassInfo& FilterClass)
{
    auto* f = dynamic_cast<TDuzFilter*>(CreateObject(FilterClass));
    if (!f)
        throw EDuzError(QStringLiteral("%1 is not a filter class").arg(FilterClass.ClassName()));
    AddItem(f);
    return f;
}

// Order matters, since each enabled filter works on the pixels the one before it left behind.
void TFilterItems::ApplyTo(TBitmap* Bitmap)
{
    for (int i = 0; i < Count(); ++i)
        if (Item(i)->Enabled())
            Item(i)->Apply(Bitmap);
}

void TFilterItems::Assign(const TPersistent* Source)
{
    const auto* source = dynamic_cast<const TFilterItems*>(Source);
    if (!source) {
        TCollection::Assign(Source);
        return;
    }
    // Without this test, assigning a collection to itself would clear the source before it is
    // copied.
    if (source == this)
        return;
    Clear();
    BeginUpdate();
    {
        const ScopeExit restore([&] { EndUpdate(); });
        // Each copy is made from the class of its source item, so the mix of filter classes
        // survives, and Assign then brings over the settings.
        for (int i = 0; i < source->Count(); ++i)
            Add(source->Item(i)->ClassInfo())->Assign(source->Item(i));
    }
}

void TFilterItems::Notify(TCollectionItem* Item, TCollectionNotification Action)
{
    TOwnedCollection::Notify(Item, Action);
    if (OnChange)
        OnChange(this);
}

void TFilterItems::Update(TCollectionItem* Item)
{
    TOwnedCollection::Update(Item);
    Changed = true;
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TDuzPicture, TPicture)

void TDuzPicture::Publish(TPublisher& p)
{
    auto b = p.For<TDuzPicture>();
    // Not stored as a plain property, because the items differ in class; DefineProperties writes
    // them as FilterItems with a class name for each.
    b.Object<TFilterItems>("Filters", &TDuzPicture::Filters,
                           [](TDuzPicture& pic, TFilterItems* f) { pic.SetFilters(f); })
        .NeverStored();
}

TDuzPicture::TDuzPicture() = default;
TDuzPicture::~TDuzPicture() = default;

TFilterItems* TDuzPicture::Filters()
{
    if (!FFilters)
        FFilters = std::make_unique<TFilterItems>(this);
    return FFilters.get();
}

void TDuzPicture::SetFilters(const TFilterItems* Value)
{
    if (!Value) {
        FFilters.reset();
        return;
    }
    Filters()->Assign(Value);
}

// Looks at FFilters directly, since calling Filters() would create an empty collection just to
// answer.
bool TDuzPicture::FiltersStored() const
{
    return FFilters && FFilters->Count() > 0;
}

void TDuzPicture::Repaint()
{
    Changed();
}

void TDuzPicture::AssignGraphic(TBitmap* Bitmap, const TGraphic* Graphic)
{
    if (dynamic_cast<const TIcon*>(Graphic)) {
        // Icons are painted at their natural size.
        Bitmap->SetSize(Graphic->Width(), Graphic->Height());
        // White shows wherever the icon is transparent, and the fill also removes what an earlier
        // use of the bitmap left there.
        Bitmap->Image().fill(Qt::white);
        Graphic->Draw(*Bitmap->Canvas(), {0, 0, Graphic->Width(), Graphic->Height()});
        return;
    }
    Bitmap->Assign(Graphic);
}

// Without filters or without a graphic this returns the graphic itself. Otherwise the work bitmap
// is refilled from the untouched original on each call, so filters do not pile up from call to
// call. The picture owns the result, and the next call overwrites it.
TGraphic* TDuzPicture::Filtered()
{
    if (!FFilters || FFilters->Count() == 0 || !Graphic())
        return Graphic();
    if (!IBitmap)
        IBitmap = std::make_unique<TBitmap>();
    AssignGraphic(IBitmap.get(), Graphic());
    FFilters->ApplyTo(IBitmap.get());
    return IBitmap.get();
}

void TDuzPicture::Assign(const TPersistent* Source)
{
    if (const auto* pic = dynamic_cast<const TDuzPicture*>(Source)) {
        // Passes the field and not Filters(), so a source without filters drops ours and does not
        // gain an empty collection itself.
        SetFilters(pic->FFilters.get());
        TPicture::Assign(Source);
        return;
    }
    TPicture::Assign(Source);
}

void TDuzPicture::DefineProperties(TFiler& Filer)
{
    TPicture::DefineProperties(Filer);
    Filer.DefineProperty(
        QStringLiteral("FilterItems"), [this](TReader& r) { ReadFilters(r, Filters()); },
        [this](TWriter& w) { WriteFilters(w, Filters()); }, FiltersStored());
}

// Writes a collection mark, then for each filter a list holding the ItemClass name, the class name
// and the properties, and at the end a closing list end. ReadFilters expects this same order, so
// the two must change together.
void TDuzPicture::WriteFilters(TWriter& Writer, TFilterItems* Filters)
{
    Writer.WriteValue(vaCollection);
    const QString savedPath = Writer.PropPath;
    for (int i = 0; i < Filters->Count(); ++i) {
        TDuzFilter* f = Filters->Item(i);
        Writer.WriteListBegin();
        Writer.WriteStr(QStringLiteral("ItemClass"));
        Writer.WriteString(f->ClassName());
        // The path is emptied so that a filter's properties are written under their own names, and
        // it is put back after the loop for whatever is written next.
        Writer.PropPath.clear();
        Writer.WriteProperties(f);
        Writer.WriteListEnd();
    }
    Writer.PropPath = savedPath;
    Writer.WriteListEnd();
}

void TDuzPicture::ReadFilters(TReader& Reader, TFilterItems* Filters)
{
    Filters->BeginUpdate();
    {
        // EndUpdate also runs when a class lookup or a property read throws, so the collection is
        // not left locked in its update state.
        const ScopeExit restore([&] { Filters->EndUpdate(); });
        if (!Reader.EndOfList())
            Filters->Clear();
        Reader.CheckValue(vaCollection);
        while (!Reader.EndOfList()) {
            const TValueType t = Reader.NextValue();
            // An integer in front of an item is accepted and dropped; WriteFilters does not write
            // one.
            if (t == vaInt8 || t == vaInt16 || t == vaInt32)
                Reader.ReadInteger();
            Reader.ReadListBegin();
            Reader.ReadStr();  // "ItemClass"
            const QString className = Reader.ReadString();
            // The name decides which class is created, so it has to be known to GetClassByName,
            // which DuzRegisterFilters sees to through RegisterClass. Add rejects a class that is
            // not a filter.
            TDuzFilter* f = Filters->Add(GetClassByName(className));
            Reader.ReadProperties(f);
        }
        Reader.ReadListEnd();
    }
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TConvolveFilter, TDuzFilter)

TConvolveFilter::TConvolveFilter() = default;
TConvolveFilter::~TConvolveFilter() = default;

// The buffer is a bitmap the size of the rectangle, with a bare TDuzFilter serving only as the
// holder of its row pointers. Negative sizes become 0, which leaves no rows.
void TConvolveFilter::CreateBuffer(int Width, int Height)
{
    BufferBitmap = std::make_unique<TBitmap>(std::max(0, Width), std::max(0, Height));
    BufferFilter = std::make_unique<TDuzFilter>();
    BufferFilter->RGBA = RGBA;
    BufferFilter->CalcLines(BufferBitmap.get());
}

void TConvolveFilter::FreeBuffer()
{
    BufferFilter.reset();
    BufferBitmap.reset();
}

// Replaces each inner pixel of the rectangle by the weighted mean of its 3 by 3 neighbourhood. The
// outermost rows and columns of the rectangle are read but not changed, as the kernel would reach
// beyond them: a rectangle from 0 to 9 changes 1 to 8. With KeepBuffer set the caller has to
// provide a buffer at least as large as the clipped rectangle.
void TConvolveFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    TDuzFilter::Apply(Bitmap, R);
    if (Lines.empty() || !Bitmap)
        return;
    Rect = {std::max(0, R.Left), std::max(0, R.Top), std::min(R.Right, Bitmap->Width() - 1),
            std::min(R.Bottom, Bitmap->Height() - 1)};
    if (!KeepBuffer)
        CreateBuffer(Rect.Right - Rect.Left, Rect.Bottom - Rect.Top);
    if (!BufferFilter || BufferFilter->Lines.empty()) {
        if (!KeepBuffer)
            FreeBuffer();
        return;
    }

    // With all weights 1 whole numbers suffice: nine bytes sum to at most 2295, and 2295 / 9 = 255
    // fits a byte without clamping. This path cuts fractions off, while the weighted one rounds.
    const bool unweighted = std::all_of(Weights.begin(), Weights.end(), [](float w) { return w == 1.0f; });
    float sum = 0;
    for (float w : Weights)
        sum += w;
    const float factor = sum != 0 ? 1.0f / sum : 1.0f;  // weights summing to 0 are not allowed
    auto& out = BufferFilter->Lines;

    for (int y = Rect.Top + 1; y <= Rect.Bottom - 1; ++y) {
        const std::uint8_t* rows[3] = {Lines[std::size_t(y - 1)], Lines[std::size_t(y)], Lines[std::size_t(y + 1)]};
        std::uint8_t* dst = out[std::size_t(y - Rect.Top)];
        for (int x = Rect.Left + 1; x <= Rect.Right - 1; ++x) {
            // A pixel takes four bytes; the loop covers the first three and leaves the fourth
            // alone.
            for (int c = 0; c < 3; ++c) {
                int k = 0;
                if (unweighted) {
                    int total = 0;
                    for (const auto* row : rows)
                        for (int dx = -1; dx <= 1; ++dx)
                            total += row[(x + dx) * 4 + c];
                    dst[(x - Rect.Left) * 4 + c] = std::uint8_t(total / 9);
                    continue;
                }
                float total = 0;
                // The weights run row by row from the top left, so index 4 is the pixel itself.
                // With a centre weight of 5 and eight ones the sum is 13; a centre of 130 among
                // zeros becomes 5 * 130 / 13 = 50.
                for (const auto* row : rows)
                    for (int dx = -1; dx <= 1; ++dx)
                        total += Weights[std::size_t(k++)] * row[(x + dx) * 4 + c];
                const int v = int(std::nearbyint(total * factor));
                dst[(x - Rect.Left) * 4 + c] = std::uint8_t(std::clamp(v, 0, 255));
            }
        }
    }
    // The results go back only after the whole rectangle has been computed. Written straight into
    // the bitmap, they would be read again as neighbours of the pixels still to come.
    for (int y = Rect.Top + 1; y <= Rect.Bottom - 1; ++y) {
        std::uint8_t* dst = Lines[std::size_t(y)];
        const std::uint8_t* src = out[std::size_t(y - Rect.Top)];
        for (int x = Rect.Left + 1; x <= Rect.Right - 1; ++x)
            for (int c = 0; c < 3; ++c)
                dst[x * 4 + c] = src[(x - Rect.Left) * 4 + c];
    }
    if (!KeepBuffer)
        FreeBuffer();
}

// ---------------------------------------------------------------------------------------

DUZ_IMPLEMENT_CLASS(TBlurFilter, TConvolveFilter)

void TBlurFilter::Publish(TPublisher& p)
{
    auto b = p.For<TBlurFilter>();
    b.Integer("Amount", &TBlurFilter::Amount, &TBlurFilter::SetAmount).Default(1);
    b.Integer("Steps", &TBlurFilter::Steps, &TBlurFilter::SetSteps).Default(1);
}

void TBlurFilter::Assign(const TPersistent* Source)
{
    if (const auto* b = dynamic_cast<const TBlurFilter*>(Source)) {
        FAmount = b->FAmount;
        FSteps = b->FSteps;
    }
    // The base classes copy Enabled and the region.
    TConvolveFilter::Assign(Source);
}

void TBlurFilter::SetAmount(int Value)
{
    FAmount = Value;
}

void TBlurFilter::SetSteps(int Value)
{
    FSteps = Value;
}

QString TBlurFilter::Description() const
{
    return DuzMsg_Blur;
}

void TBlurFilter::CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged)
{
    // The callback is kept even when there is no creator to add the two scroll bars to.
    TConvolveFilter::CreateEditor(Creator, std::move(AChanged));
    if (!Creator)
        return;
    Creator->AddScroll(QStringLiteral("Steps"), 1, 20);
    Creator->AddScroll(QStringLiteral("Amount"), 0, 50);
}

void TBlurFilter::Apply(TBitmap* Bitmap, const TRect& R)
{
    if (!Bitmap)
        return;
    Weights.fill(1.0f);
    // The centre weight sets how much a pixel keeps of itself, so a larger Amount blurs less per
    // pass: 1 gives it a share of 1/9, 5 a share of 5/13, and 0 leaves only its eight neighbours.
    Weights[4] = float(FAmount);
    RGBA = true;  // our bitmaps always hold 32 bits per pixel
    CalcLines(Bitmap);
    // Row pointers and buffer are set up once and shared by the passes. Both flags must be reset
    // and the buffer freed on leaving, or the next Apply would work with stale rows, which is why
    // the cleanup sits in a ScopeExit.
    ReuseLines = true;
    KeepBuffer = true;
    CreateBuffer(std::abs(R.Right - R.Left), std::abs(R.Bottom - R.Top));
    {
        const ScopeExit restore([&] {
            FreeBuffer();
            ReuseLines = false;
            KeepBuffer = false;
        });
        // Steps are stored with the picture; the editor offers up to 20, and passes far
        // beyond that change next to nothing while each one costs the whole bitmap.
        const int steps = std::min(FSteps, kMaxBlurSteps);
        // Each pass blurs the result of the one before it, which widens the effect. With zero or
        // negative steps the bitmap stays as it is.
        for (int i = 0; i < steps; ++i)
            TConvolveFilter::Apply(Bitmap, R);
    }
}

// ---------------------------------------------------------------------------------------

namespace {
std::unique_ptr<QStringList>& filterClassList()
{
    static std::unique_ptr<QStringList> list;
    return list;
}
}  // namespace

// Null until the first registration and again after DuzFreeFilterClasses, so callers must test the
// result.
QStringList* DuzFilterClasses()
{
    return filterClassList().get();
}

void DuzRegisterFilters(std::initializer_list<const TClassInfo*> Classes)
{
    DuzActivateGroup();
    auto& list = filterClassList();
    if (!list)
        list = std::make_unique<QStringList>();
    for (const TClassInfo* cls : Classes) {
        // Null entries and names already listed, compared without regard to case, are skipped, so
        // registering a class twice does no harm.
        if (!cls || list->contains(cls->ClassName(), Qt::CaseInsensitive))
            continue;
        list->append(cls->ClassName());
        RegisterClass(*cls);
    }
}

void DuzUnRegisterFilters(std::initializer_list<const TClassInfo*> Classes)
{
    DuzActivateGroup();
    auto& list = filterClassList();
    if (!list)
        return;
    for (const TClassInfo* cls : Classes) {
        if (!cls)
            continue;
        list->removeAll(cls->ClassName());
        UnRegisterClass(*cls);
    }
}

// Drops only the list of names; the classes themselves stay in the registry.
void DuzFreeFilterClasses()
{
    filterClassList().reset();
}

// Returns the stream already open for reading and owned by the caller, or null when the resource
// is missing or cannot be opened.
std::unique_ptr<QIODevice> DuzResourceStream(const QString& Name)
{
    auto file = std::make_unique<QFile>(QStringLiteral(":/duz/") + Name);
    if (!file->exists() || !file->open(QIODevice::ReadOnly))
        return nullptr;
    return file;
}

// Tries Name and then Name2. An empty, missing or undecodable resource just moves on to the next
// name, and the picture is touched only once a bitmap has loaded.
bool DuzLoadBitmap(TPicture* Picture, const QString& Name, const QString& Name2)
{
    if (!Picture)
        return false;
    for (const QString& name : {Name, Name2}) {
        if (name.isEmpty())
            continue;
        const std::unique_ptr<QIODevice> stream = DuzResourceStream(name);
        if (!stream)
            continue;
        TBitmap bitmap;
        try {
            bitmap.LoadFromStream(*stream);
        } catch (const EDuzError&) {
            continue;
        }
        Picture->SetGraphic(&bitmap);
        return true;
    }
    return false;
}

void LoadBitmapFromResourceName(TBitmap* Bitmap, const QString& Name)
{
    QString path;
    const QDir folder(QStringLiteral(":/duz"));
    // Qt resource paths are case-sensitive, so the folder is searched for a match that ignores
    // case. The first one wins.
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(Name, Qt::CaseInsensitive) == 0) {
            path = folder.filePath(entry);
            break;
        }
    QFile file(path);
    if (!Bitmap || path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith("BM") && bytes.size() >= 40) {
        // A packed DIB: the info header, the colour table and the rows. The file header
        // in front names where the rows begin.
        auto le32 = [&](int at) {
            return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
                   quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        const quint32 headerSize = le32(0);
        const int bits = quint8(bytes[14]) | quint8(bytes[15]) << 8;
        quint32 colours = le32(32);
        // A count of 0 stands for a full table at 8 bits per pixel or fewer: 8 bits give 256
        // entries, 4 bits give 16. Deeper images without a count have no table.
        if (colours == 0 && bits <= 8)
            colours = 1u << bits;
        // 14 bytes of file header, the info header, then 4 bytes per colour. A 40-byte header with
        // 256 colours puts the rows at 14 + 40 + 1024 = 1078.
        const quint32 offset = 14 + headerSize + colours * 4;
        const quint32 total = 14 + quint32(bytes.size());
        QByteArray header("BM", 2);
        // Total size, reserved zero and row offset, low byte first; with the two letters in front
        // that makes 2 + 3 * 4 = 14 bytes.
        for (quint32 v : {total, quint32(0), offset})
            for (int i = 0; i < 4; ++i)
                header.append(char((v >> (8 * i)) & 0xFF));
        header.truncate(14);
        bytes.prepend(header);
    }
    QImage image;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!gdi::ReadPicture(buffer, &image, "BMP"))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(Name));
    // RGB32 gives the four bytes per pixel that the filters step by.
    Bitmap->SetImage(image.convertToFormat(QImage::Format_RGB32));
}

}  // namespace duz
