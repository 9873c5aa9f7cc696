#include "platform/gdiplus/GdiPlusText.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QTextLayout>

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace gdiplus {

namespace {
bool fontServiceAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Changes with every font added or removed: fonts resolved before may resolve otherwise.
std::atomic<int> fontsGeneration{0};
}  // namespace

FontFamily::FontFamily(const QString& name)
{
    if (!fontServiceAvailable())
        return;
    const QStringList families = QFontDatabase::families();
    for (const QString& f : families) {
        if (f.compare(name, Qt::CaseInsensitive) == 0) {
            real_ = f;
            status_ = Ok;
            return;
        }
    }
    // Substitutes set up by the program count as installed.
    const QString sub = QFont::substitute(name);
    if (sub != name && families.contains(sub, Qt::CaseInsensitive)) {
        real_ = sub;
        alias_ = name;
        status_ = Ok;
    }
}

FontFamily FontFamily::GenericSansSerif()
{
    FontFamily f;
    QFont probe;
    probe.setStyleHint(QFont::SansSerif);
    probe.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.real_ = fontServiceAvailable() ? QFontInfo(probe).family() : QStringLiteral("Sans Serif");
    f.status_ = Ok;
    return f;
}

PrivateFontCollection::~PrivateFontCollection()
{
    for (int id : ids_)
        QFontDatabase::removeApplicationFont(id);
    if (!ids_.empty())
        ++fontsGeneration;
}

Status PrivateFontCollection::AddMemoryFont(const QByteArray& data, const QString& familyAlias)
{
    if (!fontServiceAvailable())
        return GenericError;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return InvalidParameter;
    ++fontsGeneration;
    ids_.push_back(id);
    for (const QString& name : QFontDatabase::applicationFontFamilies(id)) {
        FontFamily f;
        f.real_ = name;
        f.alias_ = familyAlias;
        f.status_ = Ok;
        families_.push_back(f);
    }
    return Ok;
}

FontFamily PrivateFontCollection::Find(const QString& name) const
{
    for (const FontFamily& f : families_)
        if (f.GetFamilyName() == name)
            return f;
    return {};
}

Font::Font(const FontFamily& family, float size, int style, Unit unit)
    : family_(family), size_(size), style_(style), unit_(unit)
{
}

float Font::EmPixels() const
{
    if (unit_ == UnitPoint)
        return size_ * DefaultDpi / 72.0f;
    return size_;
}

namespace {

// A font as Qt resolves it at one resolution, with the advances measured in it.
struct ResolvedFont {
    QString family;
    float em = 0;
    int style = 0;
    int dpi = 0;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    QHash<QString, double> advances;
    QHash<char16_t, double> characters;  // of long texts, by character

    double characterAdvance(QChar c)
    {
        const auto it = characters.constFind(c.unicode());
        if (it != characters.constEnd())
            return *it;
        const double advance = metrics->horizontalAdvance(c);
        characters.insert(c.unicode(), advance);
        return advance;
    }
};

QFont makeQFont(const QString& family, float em, int style, int dpi)
{
    QFont f(family);
    // Sizes come from stored charts: a letter taller than 16,384 pixels is never seen
    // whole, and the font engine would fill it at any size asked for.
    f.setPointSizeF(std::max(0.01, std::min(double(em), 16384.0) * 72.0 / dpi));
    f.setBold(style & FontStyleBold);
    f.setItalic(style & FontStyleItalic);
    f.setUnderline(style & FontStyleUnderline);
    f.setStrikeOut(style & FontStyleStrikeout);
    return f;
}

ResolvedFont& resolve(const QString& family, float em, int style, int deviceDpi)
{
    // A few fonts in turn (titles, labels, marks) are the usual; the last used first.
    constexpr std::size_t kFonts = 8;
    constexpr qsizetype kTexts = 8192;
    thread_local std::vector<std::unique_ptr<ResolvedFont>> recent;
    thread_local int generation = 0;
    // Fonts added or removed elsewhere (the chart library's own faces, tests) count too,
    // and a new application starts afresh.
    static std::atomic<QCoreApplication*> watched{nullptr};
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app && watched.load() != app && watched.exchange(app) != app) {
        ++fontsGeneration;
        QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] { ++fontsGeneration; });
        // The painter resolves a font against the application's.
        QObject::connect(app, &QGuiApplication::fontChanged, app, [] { ++fontsGeneration; });
        QObject::connect(app, &QObject::destroyed, [] {
            watched = nullptr;
            ++fontsGeneration;
        });
    }
    if (generation != fontsGeneration.load()) {
        recent.clear();
        generation = fontsGeneration.load();
    }
    const int dpi = deviceDpi > 0 ? deviceDpi : qt_defaultDpiY();
    for (std::size_t i = 0; i < recent.size(); ++i) {
        ResolvedFont& r = *recent[i];
        if (r.dpi == dpi && r.em == em && r.style == style && r.family == family) {
            std::rotate(recent.begin(), recent.begin() + std::ptrdiff_t(i), recent.begin() + std::ptrdiff_t(i) + 1);
            if (r.advances.size() > kTexts)
                r.advances.clear();
            return r;
        }
    }
    auto r = std::make_unique<ResolvedFont>();
    r->family = family;
    r->em = em;
    r->style = style;
    r->dpi = dpi;
    r->font = makeQFont(family, em, style, dpi);
    // Metrics depend on the device through its resolution alone; without a device Qt
    // takes its default, the resolution the key then holds.
    struct AtResolution : QPaintDevice {
        explicit AtResolution(int d) : dpi(d) {}
        int dpi;
        QPaintEngine* paintEngine() const override { return nullptr; }
        int metric(PaintDeviceMetric m) const override
        {
            return m == PdmDpiY || m == PdmDpiX || m == PdmPhysicalDpiX || m == PdmPhysicalDpiY ? dpi : 0;
        }
    };
    if (deviceDpi > 0) {
        const AtResolution device(dpi);
        r->metrics.emplace(r->font, &device);
    } else {
        r->metrics.emplace(r->font, nullptr);
    }
    if (recent.size() == kFonts)
        recent.pop_back();
    recent.insert(recent.begin(), std::move(r));
    return *recent.front();
}

}  // namespace

QFont Font::ToQFont(int deviceDpi) const
{
    return resolve(family_.RealName(), EmPixels(), style_, deviceDpi).font;
}

double Font::Advance(const QString& text, int deviceDpi) const
{
    ResolvedFont& r = resolve(family_.RealName(), EmPixels(), style_, deviceDpi);
    const auto it = r.advances.constFind(text);
    if (it != r.advances.constEnd())
        return *it;
    double advance = 0;
    if (text.size() > kLongText) {
        for (const QChar c : text)
            advance += r.characterAdvance(c);
    } else {
        advance = r.metrics->horizontalAdvance(text);
    }
    r.advances.insert(text, advance);
    return advance;
}

std::pair<qsizetype, qsizetype> Font::CharactersBetween(const QString& text, double from, double to, double& start,
                                                        int deviceDpi) const
{
    ResolvedFont& r = resolve(family_.RealName(), EmPixels(), style_, deviceDpi);
    qsizetype first = text.size(), last = text.size();
    double at = 0;
    start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const double advance = r.characterAdvance(text[i]);
        if (first == text.size() && at + advance >= from) {
            first = i;
            start = at;
        }
        at += advance;
        if (at > to) {
            last = i + 1;
            break;
        }
    }
    return {first, std::max(first, last)};
}

double Font::Ascent(int deviceDpi) const
{
    return resolve(family_.RealName(), EmPixels(), style_, deviceDpi).metrics->ascent();
}

double Font::Height(int deviceDpi) const
{
    return resolve(family_.RealName(), EmPixels(), style_, deviceDpi).metrics->height();
}

namespace {

// Texts of one font at one resolution, shaped, their glyphs placed from the baseline's start.
struct ShapedFont {
    QFont font;
    int dpi = 0;
    QHash<QString, QList<QGlyphRun>> texts;
    QSet<QString> seen;  // drawn once: shaped when drawn again
};

// Characters whose text the painter lays out left to right as one line, its direction
// left to right or taken from the text: printable ones below the scripts written right to left, with no
// soft hyphen (shown or not by where it falls).
bool plainText(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD || u >= 0x0590)
            return false;
    }
    return true;
}

}  // namespace

bool DrawShapedText(QPainter& Painter, const QFont& Font, const QPointF& Baseline, const QString& Text)
{
    constexpr std::size_t kFonts = 8;
    constexpr qsizetype kTexts = 16384;
    constexpr qsizetype kLongest = 256;
    if (Text.isEmpty() || Text.size() > kLongest || Painter.pen().style() == Qt::NoPen ||
        Painter.layoutDirection() == Qt::RightToLeft || Font.underline() || Font.strikeOut() || Font.overline() ||
        !Painter.device() || !Painter.paintEngine() || Painter.paintEngine()->type() != QPaintEngine::Raster ||
        Painter.combinedTransform().type() > QTransform::TxTranslate || !plainText(Text))
        return false;
    thread_local std::vector<std::unique_ptr<ShapedFont>> recent;
    thread_local int generation = 0;
    if (generation != fontsGeneration.load()) {
        recent.clear();
        generation = fontsGeneration.load();
    }
    const int dpi = Painter.device()->logicalDpiY();
    std::size_t i = 0;
    while (i < recent.size() && !(recent[i]->dpi == dpi && recent[i]->font == Font))
        ++i;
    if (i == recent.size()) {
        if (recent.size() == kFonts)
            recent.pop_back();
        auto f = std::make_unique<ShapedFont>();
        f->font = Font;
        f->dpi = dpi;
        recent.insert(recent.begin(), std::move(f));
    } else if (i > 0) {
        std::rotate(recent.begin(), recent.begin() + std::ptrdiff_t(i), recent.begin() + std::ptrdiff_t(i) + 1);
    }
    ShapedFont& shaped = *recent.front();
    auto it = shaped.texts.constFind(Text);
    if (it == shaped.texts.constEnd()) {
        // A text drawn once (one of thousands of labels, each in its place) is left to
        // drawText: keeping its glyphs would cost more than shaping it.
        if (!shaped.seen.contains(Text)) {
            if (shaped.seen.size() >= kTexts)
                shaped.seen.clear();
            shaped.seen.insert(Text);
            return false;
        }
        if (shaped.texts.size() >= kTexts)
            shaped.texts.clear();
        // Shaped in the font as the painter resolves it for its device, as drawText shapes.
        Painter.setFont(Font);
        QTextLayout layout(Text, Painter.font());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid() || layout.lineCount() != 1 || line.textLength() != Text.size())
            return false;
        QList<QGlyphRun> runs = line.glyphRuns();
        const double ascent = line.ascent();
        for (QGlyphRun& run : runs) {
            QList<QPointF> at = run.positions();
            for (QPointF& p : at)
                p.ry() -= ascent;
            run.setPositions(at);
        }
        it = shaped.texts.insert(Text, std::move(runs));
    }
    // The painter starts a text at its start cut to 1/64 pixel.
    const QPointF start(std::trunc(Baseline.x() * 64) / 64, Baseline.y());
    for (const QGlyphRun& run : *it)
        Painter.drawGlyphRun(start, run);
    return true;
}

}  // namespace gdiplus
