#include "platform/gdiplus/GdiPlusText.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace gdiplus {

namespace {
bool fontServiceAvailable()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}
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
}

Status PrivateFontCollection::AddMemoryFont(const QByteArray& data, const QString& familyAlias)
{
    if (!fontServiceAvailable())
        return GenericError;
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0)
        return InvalidParameter;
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

QFont Font::ToQFont(int deviceDpi) const
{
    QFont f(family_.RealName());
    const int dpi = deviceDpi > 0 ? deviceDpi : qt_defaultDpiY();
    // Sizes come from stored charts: a letter taller than 16,384 pixels is never seen
    // whole, and the font engine would fill it at any size asked for.
    const double em = std::min(double(EmPixels()), 16384.0);
    f.setPointSizeF(std::max(0.01, em * 72.0 / dpi));
    f.setBold(style_ & FontStyleBold);
    f.setItalic(style_ & FontStyleItalic);
    f.setUnderline(style_ & FontStyleUnderline);
    f.setStrikeOut(style_ & FontStyleStrikeout);
    return f;
}

}  // namespace gdiplus
