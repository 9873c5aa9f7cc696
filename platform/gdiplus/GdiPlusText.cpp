#include "platform/gdiplus/GdiPlusText.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QPaintDevice>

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

}  // namespace gdiplus
