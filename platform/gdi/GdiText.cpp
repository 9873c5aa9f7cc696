/*
 * Builds Qt fonts from logical ones, measures text and draws it. Measuring and drawing both go
 * through ToQFont with the selected font and the DC's character spacing, so extents match what
 * TextOut paints. TextOut lays the string out in a frame turned about its origin, then adds the
 * glyphs to the open path or paints them. With TA_UPDATECP it also reads and moves the current
 * position shared with the line methods.
 */
#include "platform/gdi/GdiDCImpl.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gdi {

using namespace detail;

// ---------------------------------------------------------------------------------------
// Text

QFont DC::ToQFont(const LogFont& lf) const
{
    QFont font(lf.FaceName);
    // Heights come from stored charts and pictures: a letter taller than this is never
    // seen whole, and the font engine would fill it at any size asked for.
    constexpr int kMaxPixels = 16384;
    // A negative height gives the em size directly and 0 means 12 pixels. The absolute value is
    // taken in 64 bits because the lowest int has no positive counterpart.
    int pixels = lf.Height == 0 ? 12 : int(std::min<std::int64_t>(std::abs(std::int64_t(lf.Height)), kMaxPixels));
    if (lf.Height > 0) {
        // A positive height is the cell height (ascent + descent): scale the em size.
        QFont probe(lf.FaceName);
        probe.setPixelSize(100);
        const QFontMetrics m(probe);
        const int cell = m.ascent() + m.descent();
        // If the cell measures 112 at 100 pixels, a height of 28 gives 28 * 100 / 112 = 25. The
        // lower bound of 1 matters because Qt takes no pixel size of 0.
        if (cell > 0)
            pixels = std::clamp(int(std::lround(std::min(double(lf.Height), double(kMaxPixels)) * 100.0 / cell)), 1,
                                kMaxPixels);
    }
    font.setPixelSize(pixels);
    font.setWeight(lf.Weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.Italic);
    font.setUnderline(lf.Underline);
    font.setStrikeOut(lf.StrikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    if (d->s.charExtra != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, d->s.charExtra);
    return font;
}

Size DC::GetTextExtent(const QString& text) const
{
    const QFontMetrics m(ToQFont(d->s.font));
    return {m.horizontalAdvance(text), m.ascent() + m.descent()};
}

TextMetric DC::GetTextMetrics() const
{
    const QFontMetrics m(ToQFont(d->s.font));
    TextMetric tm;
    tm.Ascent = m.ascent();
    tm.Descent = m.descent();
    tm.Height = tm.Ascent + tm.Descent;
    // A height of -11 whose ascent and descent add up to 13 leaves 2.
    tm.InternalLeading = int(std::max<std::int64_t>(0, tm.Height - std::abs(std::int64_t(d->s.font.Height))));
    tm.ExternalLeading = std::max(0, m.leading());
    tm.AveCharWidth = m.averageCharWidth();
    tm.MaxCharWidth = m.maxWidth();
    return tm;
}

void DC::TextOut(int x, int y, const QString& text)
{
    const QFont font = ToQFont(d->s.font);
    const QFontMetrics m(font);
    const int width = m.horizontalAdvance(text);
    const int ascent = m.ascent();
    const int descent = m.descent();
    const unsigned align = d->s.textAlign;
    QPointF origin(x, y);
    if (align & TA_UPDATECP)
        origin = QPointF(d->s.pos.X, d->s.pos.Y);

    double left = 0;
    // TA_CENTER contains the bit of TA_RIGHT, so both bits are compared together.
    switch (align & TA_CENTER) {
    case TA_RIGHT: left = -width; break;
    case TA_CENTER: left = -width / 2; break;
    default: break;
    }
    double baseline = ascent;  // TA_TOP
    // TA_BASELINE contains the bit of TA_BOTTOM and has to be tested first, in full.
    if ((align & TA_BASELINE) == TA_BASELINE)
        baseline = 0;
    else if (align & TA_BOTTOM)
        baseline = -descent;

    const double escapement = d->s.font.Escapement / 10.0;
    const double orientation = d->s.font.Orientation / 10.0;
    const bool perCharacter = d->s.graphicsMode == GM_ADVANCED && orientation != escapement;

    if (align & TA_UPDATECP) {
        const double rad = escapement * kPi / 180.0;
        const double advance = (align & TA_CENTER) == TA_RIGHT ? -width : ((align & TA_CENTER) == TA_CENTER ? 0 : width);
        // The origin was read above, so this moves only what follows. A width of 50 at 90 degrees
        // takes (100,100) to (100,50).
        d->s.pos = {int(std::nearbyint(origin.x() + advance * std::cos(rad))),
                    int(std::nearbyint(origin.y() - advance * std::sin(rad)))};
    }

    QTransform frame;
    frame.translate(origin.x(), origin.y());
    // Qt turns clockwise for positive angles, the logical font counter-clockwise.
    frame.rotate(-escapement);

    if (d->pathOpen) {
        QPainterPath glyphs;
        glyphs.addText(QPointF(left, baseline), font, text);
        d->path.addPath(frame.map(glyphs));
        return;
    }

    const TColor textColor = d->s.textColor;
    const bool opaque = d->s.bkMode == OPAQUE;
    const TColor bk = d->s.bkColor;
    GDI_PAINT([&](QPainter& p) {
        // Combined with the painter's transform rather than replacing it, so the DC's own offset
        // still applies.
        p.setTransform(frame, true);
        if (opaque)
            p.fillRect(QRectF(left, baseline - ascent, width, ascent + descent), qcolor(bk));
        p.setFont(font);
        p.setPen(qcolor(textColor));
        p.setBackgroundMode(Qt::TransparentMode);
        if (!perCharacter) {
            p.drawText(QPointF(left, baseline), text);
            return;
        }
        // Each character turned by its own angle along the rotated base line.
        double pos = left;
        for (const QChar ch : text) {
            p.save();
            p.translate(pos, baseline);
            // The frame already holds the escapement, so only the difference is turned: 45 degrees
            // of escapement with an orientation of 0 leaves upright letters on a slanting line.
            p.rotate(-(orientation - escapement));
            p.drawText(QPointF(0, 0), QString(ch));
            p.restore();
            pos += m.horizontalAdvance(ch);
        }
    });
}

}  // namespace gdi
