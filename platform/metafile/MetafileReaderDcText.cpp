#include "platform/metafile/MetafileReaderDc.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPainter>
#include <QRawFont>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace Metafile::detail {

using namespace gdi;

namespace {

const char* codecForCharset(int charset)
{
    switch (charset) {
    case 0: return "windows-1252";  // ANSI
    case 2: return "ISO-8859-1";    // symbol fonts map bytes one to one
    case 77: return "macintosh";
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 130: return "windows-1361";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";
    case 162: return "windows-1254";
    case 163: return "windows-1258";
    case 177: return "windows-1255";
    case 178: return "windows-1256";
    case 186: return "windows-1257";
    case 204: return "windows-1251";
    case 222: return "windows-874";
    case 238: return "windows-1250";
    default: return "windows-1250";  // the default code page of our programs' files
    }
}

}  // namespace

QString DecodeText(const QByteArray& bytes, int charset)
{
    QStringDecoder decoder(codecForCharset(charset));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QString GdiPlayback::withinFallbackSearches(const QFont& font, const QString& text)
{
    // The font's own letters, without the search (the first engine of its common script).
    const QRawFont own = QRawFont::fromFont(font);
    if (!own.isValid())
        return text;
    const QString key = font.key();
    QString letters = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        const int units = pair ? 2 : 1;
        if (!own.supportsCharacter(c)) {
            const auto search = std::make_pair(key, int(QChar::script(c)));
            if (!fallbackSearched_.count(search) && fallbackSearches_ > 0) {
                --fallbackSearches_;
                fallbackSearched_.insert(search);
            }
            // One space for each unit keeps the letters' advances in step.
            if (!fallbackSearched_.count(search))
                for (int u = 0; u < units; ++u)
                    letters[i + u] = QLatin1Char(' ');
        }
        i += units - 1;
    }
    return letters;
}

void GdiPlayback::textOut(const QPointF& reference, const QString& text, unsigned options,
                          const QRectF* rect, const std::vector<double>& dx)
{
    if (recording_)
        return;  // text outlines are not added to paths
    const QTransform t = logicalToOutput();
    const bool updateCp = dc_.textAlign & TA_UPDATECP;
    const QPointF origin = t.map(updateCp ? dc_.position : reference);
    const double sx = std::hypot(t.m11(), t.m12());
    const double sy = std::hypot(t.m21(), t.m22());

    Scope scope(*this);
    if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
        painter_.setTransform(t);
        if (options & ETO_OPAQUE)
            painter_.fillPath(RectPath(*rect), dc_.bkColor);
        if (options & ETO_CLIPPED)
            painter_.setClipPath(RectPath(*rect), Qt::IntersectClip);
    }
    if (text.isEmpty())
        return;

    // The font, sized for the output.
    const LogFont& lf = dc_.font;
    QFont font(lf.face.isEmpty() ? QStringLiteral("Sans Serif") : lf.face);
    double pixels = lf.height != 0 ? std::abs(lf.height) * sy : 16 * deviceToOutputScale();
    font.setPixelSize(std::clamp(int(std::lround(pixels)), 1, 4000));
    if (lf.height > 0) {
        // A positive height is the cell height (ascent + descent), not the em.
        const QFontMetricsF cell(font, painter_.device());
        if (cell.height() > 0)
            pixels = pixels * pixels / cell.height();
        font.setPixelSize(std::clamp(int(std::lround(pixels)), 1, 4000));
    }
    font.setWeight(QFont::Weight(std::clamp(lf.weight > 0 ? lf.weight : 400, 1, 1000)));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strikeOut);
    if (lf.width > 0) {
        const QFontMetricsF plain(font, painter_.device());
        if (plain.averageCharWidth() > 0)
            font.setStretch(std::clamp(
                int(std::lround(100 * lf.width * sx / plain.averageCharWidth())), 1, 4000));
    }
    const QFontMetricsF metrics(font, painter_.device());

    // Each glyph is drawn over at most the whole output; large glyphs are slow to fill.
    // A playback may cover its output with text only so many times over: records that
    // would go beyond (a few bytes can ask for hundreds of page-sized letters) are left
    // out.
    if (painter_.device()) {
        const double output = std::max(1.0, double(painter_.device()->width()) * painter_.device()->height());
        const double glyph = std::min(output, metrics.height() * std::max(1.0, metrics.maxWidth()));
        const double ink = glyph * double(text.size());
        if (ink > textInk_)
            return;
        textInk_ -= ink;
    }

    const QString letters = withinFallbackSearches(font, text);

    std::vector<double> advances;
    double total = 0;
    if (!dx.empty()) {
        for (qsizetype i = 0; i < letters.size(); ++i) {
            const double a = size_t(i) < dx.size() ? dx[size_t(i)] * sx
                                                   : metrics.horizontalAdvance(letters[i]);
            advances.push_back(a);
            total += a;
        }
    } else {
        total = metrics.horizontalAdvance(letters);
    }
    double x0 = 0;
    switch (dc_.textAlign & TA_HORZ_MASK) {
    case TA_RIGHT: x0 = -total; break;
    case TA_CENTER: x0 = -total / 2; break;
    default: break;
    }
    double y0 = metrics.ascent();  // top alignment
    switch (dc_.textAlign & TA_VERT_MASK) {
    case TA_BASELINE: y0 = 0; break;
    case TA_BOTTOM: y0 = -metrics.descent(); break;
    default: break;
    }

    QTransform place;
    place.translate(origin.x(), origin.y());
    // Negated as a real number: the file may give the int's lowest value.
    place.rotate(-(lf.escapement / 10.0));
    painter_.setTransform(place);
    if (dc_.bkMode == OPAQUE)
        painter_.fillRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.height()),
                          dc_.bkColor);
    painter_.setFont(font);
    painter_.setPen(dc_.textColor);
    // Letters larger than this are filled as outlines, clipped to the output: the toolkit
    // would otherwise render each glyph whole (and turned, for a turned font) into its
    // glyph cache, for every fallback font, seconds for a few letters of 4,000 pixels.
    constexpr int kOutlinePixels = 256;
    const bool outlines = font.pixelSize() > kOutlinePixels;
    const auto draw = [&](const QPointF& at, const QString& letters) {
        if (!outlines) {
            painter_.drawText(at, letters);
            return;
        }
        QPainterPath path;
        path.addText(at, font, letters);
        painter_.fillPath(path, dc_.textColor);
    };
    if (advances.empty()) {
        draw(QPointF(x0, y0), letters);
    } else {
        double x = x0;
        for (qsizetype i = 0; i < letters.size(); ++i) {
            draw(QPointF(x, y0), QString(letters[i]));
            x += advances[size_t(i)];
        }
    }

    if (updateCp) {
        // The current position moves past the text (left alignment) or to its start.
        double along = 0;
        switch (dc_.textAlign & TA_HORZ_MASK) {
        case TA_RIGHT: along = x0; break;
        case TA_CENTER: along = 0; break;
        default: along = x0 + total; break;
        }
        bool invertible = false;
        const QTransform back = t.inverted(&invertible);
        if (invertible)
            dc_.position = back.map(place.map(QPointF(along, 0)));
    }
}

}  // namespace Metafile::detail
