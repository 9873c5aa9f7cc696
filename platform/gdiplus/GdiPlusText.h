// Fonts of the GDI+-like layer: families (installed or from a private collection),
// fonts in points or pixels, and the string formats that decide the padding of a
// measured or drawn text.
#pragma once

#include "platform/gdiplus/GdiPlusTypes.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

class QByteArray;
class QFont;
class QPainter;
class QPointF;

namespace gdiplus {

class FontFamily {
public:
    FontFamily() = default;
    // An installed family; Status() is FontFamilyNotFound when there is none of the name.
    explicit FontFamily(const QString& name);
    static FontFamily GenericSansSerif();

    QString GetFamilyName() const { return alias_.isEmpty() ? real_ : alias_; }
    // The family Qt draws with.
    QString RealName() const { return real_; }
    gdiplus::Status GetLastStatus() const { return status_; }
    bool IsValid() const { return status_ == Ok; }

private:
    friend class PrivateFontCollection;
    QString real_;
    QString alias_;
    gdiplus::Status status_ = FontFamilyNotFound;
};

// Fonts loaded from memory for this program only. A font may be registered under
// the family name the program asks for, when its own family name differs.
class PrivateFontCollection {
public:
    PrivateFontCollection() = default;
    ~PrivateFontCollection();
    PrivateFontCollection(const PrivateFontCollection&) = delete;
    PrivateFontCollection& operator=(const PrivateFontCollection&) = delete;

    gdiplus::Status AddMemoryFont(const QByteArray& data, const QString& familyAlias = {});
    int GetFamilyCount() const { return int(families_.size()); }
    std::vector<FontFamily> GetFamilies() const { return families_; }
    // The family whose name equals name (case-sensitive), or an invalid one.
    FontFamily Find(const QString& name) const;

private:
    std::vector<int> ids_;
    std::vector<FontFamily> families_;
};

class Font {
public:
    Font() = default;
    Font(const FontFamily& family, float size, int style = FontStyleRegular, Unit unit = UnitPoint);

    const FontFamily& GetFamily() const { return family_; }
    float GetSize() const { return size_; }
    int GetStyle() const { return style_; }
    Unit GetUnit() const { return unit_; }
    // The em size in pixels (points at 96 dots per inch).
    float EmPixels() const;
    // The Qt font of the same pixel size on a device of the given resolution
    // (0: Qt's default resolution, as paths and metrics without a device use).
    QFont ToQFont(int deviceDpi = 0) const;
    // Its metrics at that resolution, as QFontMetricsF of ToQFont(deviceDpi) on such a
    // device gives them. The fonts used last are kept resolved (per thread), with the
    // advances of the texts measured in them: charts measure the same texts at every
    // drawing, and each measuring through Qt makes the font and shapes the text anew.
    double Advance(const QString& text, int deviceDpi = 0) const;
    // A text longer than this is measured by its characters' advances, and drawn only
    // where it can be seen: one of millions of characters was shaped whole at every
    // measuring and drawing (about a microsecond a character each time).
    static constexpr qsizetype kLongText = 4096;
    // The characters [first, last) of `text` that lie between `from` and `to` (pixels
    // from the text's start, as Advance measures a long text); `start` is where the first
    // of them begins.
    std::pair<qsizetype, qsizetype> CharactersBetween(const QString& text, double from, double to, double& start,
                                                      int deviceDpi = 0) const;
    double Ascent(int deviceDpi = 0) const;
    double Height(int deviceDpi = 0) const;

private:
    FontFamily family_;
    float size_ = 10;
    int style_ = FontStyleRegular;
    Unit unit_ = UnitPoint;
};

class StringFormat {
public:
    // The default format pads a text by a sixth of its em size at each end; the
    // typographic one measures the glyphs alone.
    static StringFormat GenericDefault() { return StringFormat(false); }
    static StringFormat GenericTypographic() { return StringFormat(true); }
    bool Typographic() const { return typographic_; }

private:
    explicit StringFormat(bool typographic) : typographic_(typographic) {}
    bool typographic_;
};

// The padding at each end of a text drawn or measured with the default format.
inline float StringPadding(float emPixels)
{
    return emPixels / 6.0f;
}

constexpr float DefaultDpi = 96.0f;

// Draws Text in Font with the painter's pen, its baseline starting at Baseline, as the
// painter's drawText gives it after setFont(Font): the glyphs of a text drawn again are
// shaped once per font, resolution and text, and kept (per thread, a bounded number).
// False, with nothing done (the painter's font left as it was), for what is left to
// drawText: a device other than an image drawn by Qt's raster engine (metafiles record
// texts as texts), a transform other than a translation, a painter laying out right to
// left, a text that is not plain left-to-right (control characters, scripts from Hebrew
// on), an underlined, struck-out or overlined font, no pen, a text not drawn before in
// this font.
bool DrawShapedText(QPainter& Painter, const QFont& Font, const QPointF& Baseline, const QString& Text);

}  // namespace gdiplus
