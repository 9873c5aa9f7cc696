#include "chart/canvas/DuzHtml.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPen.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QFileInfo>

#include <cmath>

namespace duz {


std::function<std::unique_ptr<TGraphic>(const QString&)> GraphicFileExtension;
std::function<int(const QString&, QIODevice&)> GraphicDownload;

namespace {

// Open style tags and saved fonts. Both start empty for every text and are emptied
// again at its end, so that unbalanced texts cannot make them grow.
QStringList& styleStack()
{
    static QStringList state;
    return state;
}
QStringList& fontStack()
{
    static QStringList state;
    return state;
}

QString unquote(QString s)
{
    s = s.trimmed();
    if (!s.isEmpty() && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')))
        s.remove(0, 1);
    if (!s.isEmpty() && (s.back() == QLatin1Char('"') || s.back() == QLatin1Char('\'')))
        s.chop(1);
    return s;
}

class HtmlLayout {
public:
    HtmlLayout(TDuzCanvas* canvas, int x, int y, bool display)
        : canvas_(canvas), xOrig_(x), xPos_(x), yPos_(y), display_(display)
    {
    }

    TSize Run(const QString& text)
    {
        QString rest = text;
        while (!rest.isEmpty())
            DoToken(GetToken(rest));
        return {width_, height_};
    }

private:
    static QString GetToken(QString& rest)
    {
        const int lt = rest.indexOf(QLatin1Char('<'));
        QString token;
        if (lt < 0) {
            token = rest;
            rest.clear();
        } else if (lt == 0) {
            const int gt = rest.indexOf(QLatin1Char('>'));
            if (gt < 0) {
                token = rest.mid(1);  // a "<" without ">" is text
                rest.clear();
            } else {
                token = rest.left(gt + 1);
                rest.remove(0, gt + 1);
            }
        } else {
            token = rest.left(lt);
            rest.remove(0, lt);
        }
        return token;
    }

    int FontHeight() { return canvas_->FontHeight(); }
    TDuzFont* Font() { return canvas_->Font(); }

    void SaveFont()
    {
        TDuzFont* f = Font();
        QStringList words;
        const TFontStyles s = f->Style();
        if (s & FontStyle(fsBold))
            words << QStringLiteral("BOLD");
        if (s & FontStyle(fsItalic))
            words << QStringLiteral("ITALIC");
        if (s & FontStyle(fsUnderline))
            words << QStringLiteral("UNDERLINE");
        if (s & FontStyle(fsStrikeOut))
            words << QStringLiteral("STRIKE");
        if (words.isEmpty())
            words << QStringLiteral("NORMAL");
        fontStack().append(QStringLiteral("<FONT size=%1 name=%2 color=%3 weight=%4>")
                               .arg(f->Size())
                               .arg(f->Name())
                               .arg(f->Color())
                               .arg(words.join(QStringLiteral(", "))));
        savedFont_ = true;
    }

    void RestoreFont()
    {
        if (fontStack().isEmpty())
            return;
        ProcessFont(fontStack().takeLast());
    }

    void ProcessFont(const QString& tag)
    {
        if (tag.size() < 7)
            return;
        const QString body = tag.mid(6, tag.size() - 7);
        const int fields = HtmlNumFields(body);
        for (int i = 1; i <= fields; ++i) {
            QString name, value;
            HtmlField(body, i, name, value);
            name = name.toUpper();
            TDuzFont* f = Font();
            if (name == QLatin1String("NAME") || name == QLatin1String("FAMILY")) {
                f->SetName(unquote(value));
            } else if (name == QLatin1String("SIZE")) {
                const QString v = unquote(value);
                if (v.startsWith(QLatin1Char('+')) || v.startsWith(QLatin1Char('-')))
                    f->SetSizeFloat(f->SizeFloat() + HTMLStrToFloat(v));
                else
                    f->SetSizeFloat(HTMLStrToFloat(v));
            } else if (name == QLatin1String("COLOR")) {
                f->SetColor(HtmlToColor(value));
            } else if (name == QLatin1String("WEIGHT")) {
                const QString upper = unquote(value).toUpper();
                TFontStyles style = 0;
                if (upper != QLatin1String("NORMAL")) {
                    for (const QString& word : upper.split(QStringLiteral(", "))) {
                        if (word == QLatin1String("BOLD"))
                            style |= FontStyle(fsBold);
                        else if (word == QLatin1String("ITALIC"))
                            style |= FontStyle(fsItalic);
                        else if (word == QLatin1String("UNDERLINE"))
                            style |= FontStyle(fsUnderline);
                        else if (word == QLatin1String("STRIKE"))
                            style |= FontStyle(fsStrikeOut);
                        else
                            throw EDuzError(QStringLiteral("Unknown field in FONT WEIGHT=") + value);
                    }
                }
                f->SetStyle(style);
            } else {
                throw EDuzError(QStringLiteral("Unknown field in FONT: ") + name);
            }
        }
    }

    void AddStyle(TFontStyle s, const QString& tag)
    {
        Font()->SetStyle(Font()->Style() | FontStyle(s));
        styleStack().append(tag);
    }

    // A named closing tag leaves the open tags as they are: only "</>" takes one off.
    void RemoveStyle(TFontStyle s) { Font()->SetStyle(Font()->Style() & ~FontStyle(s)); }

    void DoToken(QString token)
    {
        savedFont_ = false;
        if (token.startsWith(QLatin1String("\r\n"))) {
            yPos_ += FontHeight();
            xPos_ = xOrig_;
            lineHeight_ = 0;
            token.remove(0, 2);
            if (token.isEmpty())
                return;
        }
        const QString tag = token.toUpper();
        TDuzFont* f = Font();
        if (tag == QLatin1String("<BR>") || tag == QLatin1String("<P>")) {
            xPos_ = xOrig_;
            lineHeight_ = 0;
            const int fh = FontHeight();
            yPos_ += fh;
            height_ += fh + 2;
        } else if (tag == QLatin1String("<BIG>")) {
            SaveFont();
            f->SetSize(f->Size() + 2);
            yPos_ -= 4;
        } else if (tag == QLatin1String("<SMALL>")) {
            SaveFont();
            f->SetSize(f->Size() - 2);
            yPos_ -= 1;
        } else if (tag == QLatin1String("</BIG>")) {
            RestoreFont();
            yPos_ += 2;
        } else if (tag == QLatin1String("</SMALL>")) {
            RestoreFont();
            yPos_ -= 2;
        } else if (tag == QLatin1String("<SUB>")) {
            SaveFont();
            f->SetSize(f->Size() / 2);
            yPos_ += FontHeight();
        } else if (tag == QLatin1String("</SUB>")) {
            RestoreFont();
            yPos_ -= FontHeight();
        } else if (tag == QLatin1String("<SUP>") || tag == QLatin1String("<SUPER>")) {
            SaveFont();
            f->SetSize(f->Size() / 2);
            yPos_ -= FontHeight() / 2;
        } else if (tag == QLatin1String("</SUP>") || tag == QLatin1String("</SUPER>")) {
            RestoreFont();
            yPos_ += FontHeight() / 2;
        } else if (tag.size() == 4 && tag.startsWith(QLatin1String("<H")) && tag[2] >= QLatin1Char('1') &&
                   tag[2] <= QLatin1Char('6') && tag[3] == QLatin1Char('>')) {
            static constexpr int sizes[] = {48, 36, 24, 18, 12, 8};
            SaveFont();
            f->SetSize(sizes[tag[2].unicode() - '1']);
        } else if (tag.size() == 5 && tag.startsWith(QLatin1String("</H")) && tag[3] >= QLatin1Char('1') &&
                   tag[3] <= QLatin1Char('6') && tag[4] == QLatin1Char('>')) {
            RestoreFont();
        } else if (tag == QLatin1String("<PRE>")) {
            SaveFont();
            ProcessFont(QStringLiteral("<FONT NAME=\"COURIER NEW\">"));
        } else if (tag == QLatin1String("</PRE>")) {
            RestoreFont();
        } else if (tag == QLatin1String("<CENTER>")) {
            center_ = true;
        } else if (tag == QLatin1String("</CENTER>")) {
            center_ = false;
        } else if (tag == QLatin1String("<B>") || tag == QLatin1String("<BOLD>") || tag == QLatin1String("<STRONG>")) {
            AddStyle(fsBold, tag);
        } else if (tag == QLatin1String("<I>")) {
            AddStyle(fsItalic, tag);
        } else if (tag == QLatin1String("<U>")) {
            AddStyle(fsUnderline, tag);
        } else if (tag == QLatin1String("<STRIKE>")) {
            AddStyle(fsStrikeOut, tag);
        } else if (tag == QLatin1String("</B>") || tag == QLatin1String("</BOLD>") ||
                   tag == QLatin1String("</STRONG>")) {
            RemoveStyle(fsBold);
        } else if (tag == QLatin1String("</I>")) {
            RemoveStyle(fsItalic);
        } else if (tag == QLatin1String("</U>")) {
            RemoveStyle(fsUnderline);
        } else if (tag == QLatin1String("</STRIKE>")) {
            RemoveStyle(fsStrikeOut);
        } else if (tag.startsWith(QLatin1String("<FONT "))) {
            SaveFont();
            ProcessFont(token);
        } else if (tag.startsWith(QLatin1String("</FONT"))) {
            RestoreFont();
        } else if (tag == QLatin1String("</>")) {
            if (previousSavedFont_) {
                RestoreFont();
            } else if (!styleStack().isEmpty()) {
                const QString last = styleStack().takeLast();
                DoToken(QStringLiteral("</") + last.mid(1));
                return;
            }
        } else if (tag == QLatin1String("<HR>")) {
            xPos_ = xOrig_;
            TDuzPen* pen = canvas_->Pen();
            pen->SetStyle(psSolid);
            pen->SetWidth(1);
            pen->SetColor(0x808080);
            if (display_)
                canvas_->Line(xPos_, yPos_, xPos_ + 100, yPos_);
            yPos_ += FontHeight();
        } else if (tag.startsWith(QLatin1String("<IMG "))) {
            DoImage(token);
        } else {
            OutputText(token);
            return;
        }
        previousSavedFont_ = savedFont_;
    }

    void OutputText(QString run)
    {
        run.replace(QLatin1String("&lt;"), QLatin1String("<"));
        run.replace(QLatin1String("&gt;"), QLatin1String(">"));
        run.replace(QLatin1String("&amp;"), QLatin1String("&"));
        run.replace(QLatin1String("&quot;"), QLatin1String("\""));
        bool lineBreak = false;
        if (run.endsWith(QLatin1String("\r\n"))) {
            run.chop(2);
            lineBreak = true;
        }
        if (!run.isEmpty()) {
            const TPointFloat size = canvas_->TextSize(run);
            const double w = size.X;
            const double h = size.Y;
            if (center_) {
                const TRect b = canvas_->Bounds();
                xPos_ = (b.Left + b.Right) / 2 - DuzRound(w) / 2;
            }
            if (lineHeight_ == 0)
                lineHeight_ = FontHeight();
            else if (lineHeight_ > h)
                yPos_ += lineHeight_ - DuzRound(h) - 1;
            if (display_)
                canvas_->TextOut(xPos_, yPos_, run);
            xPos_ += DuzRound(w);
            width_ = std::max(width_, xPos_);
            if (lineHeight_ < h)
                lineHeight_ = DuzRound(h) - 1;
            height_ = std::max(height_, lineHeight_);
        }
        if (lineBreak) {
            lineHeight_ = 0;
            xPos_ = xOrig_;
        }
    }

    void ImageNotFound(int x, int y, int width, int height)
    {
        if (!display_)
            return;
        TDuzPen* pen = canvas_->Pen();
        pen->SetStyle(psSolid);
        pen->SetColor(0x0000FF);
        pen->SetWidth(1);
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(clWhite);
        const int w = width == 0 ? 40 : width;
        const int h = height == 0 ? 40 : height;
        canvas_->Rectangle(x, y, x + w, y + h);
        canvas_->Line(x, y, x + w - 1, y + h - 1);
        canvas_->Line(x, y + h - 1, x + w - 1, y);
    }

    void DoImage(QString tag)
    {
        tag.remove(0, 5);
        if (tag.startsWith(QLatin1String("\r\n")))
            tag.remove(0, 2);
        if (tag.endsWith(QLatin1Char('>')))
            tag.chop(1);
        int width = 0, height = 0;
        QString src;
        const int fields = HtmlNumFields(tag);
        for (int i = 1; i <= fields; ++i) {
            QString name, value;
            HtmlField(tag, i, name, value);
            name = name.toUpper();
            if (name == QLatin1String("WIDTH"))
                width = HTMLStrToInt(value, 0);
            else if (name == QLatin1String("HEIGHT"))
                height = HTMLStrToInt(value, 0);
            else if (name == QLatin1String("SRC")) {
                src = value.trimmed();
                if (src.startsWith(QLatin1Char('"')))
                    src.remove(0, 1);
                if (src.endsWith(QLatin1Char('"')))
                    src.chop(1);
            }
        }
        if (src.isEmpty())
            return;
        const QString ext = QLatin1Char('.') + QFileInfo(src).suffix().toUpper();
        std::unique_ptr<TGraphic> graphic = GraphicFileExtension ? GraphicFileExtension(ext) : nullptr;
        QByteArray data;
        QBuffer stream(&data);
        stream.open(QIODevice::ReadWrite);
        if (!graphic || !GraphicDownload || GraphicDownload(src, stream) != 0 || data.isEmpty()) {
            ImageNotFound(xPos_, yPos_, width, height);
            return;
        }
        try {
            stream.seek(0);
            graphic->LoadFromStream(stream);
            if (width == 0)
                width = graphic->Width();
            if (height == 0)
                height = graphic->Height();
            if (display_ && xPos_ > 0 && yPos_ > 0) {
                if (width == graphic->Width() && height == graphic->Height())
                    canvas_->Draw(xPos_, yPos_, graphic.get());
                else if (center_)
                    canvas_->StretchDraw({xPos_ - width / 2, yPos_, xPos_ + width / 2, yPos_ + height}, graphic.get());
                else
                    canvas_->StretchDraw({xPos_, yPos_, xPos_ + width, yPos_ + height}, graphic.get());
            }
        } catch (const std::exception&) {
            ImageNotFound(xPos_, yPos_, width, height);
            return;
        }
        xPos_ += width;
        yPos_ += height - 10;
        lineHeight_ = height;
        width_ = std::max(width_, width);
        height_ = std::max(height_, height);
    }

    TDuzCanvas* canvas_;
    int xOrig_;
    int xPos_;
    int yPos_;
    int lineHeight_ = 0;
    bool center_ = false;
    bool display_;
    int width_ = 0;
    int height_ = 0;
    bool savedFont_ = false;
    bool previousSavedFont_ = false;
};

}  // namespace

TSize InternalHtmlText(TDuzCanvas* ACanvas, int x, int y, const QString& Text, bool Display)
{
    styleStack().clear();
    fontStack().clear();
    HtmlLayout layout(ACanvas, x, y, Display);
    TSize size;
    {
        const ScopeExit restore([&] {
            styleStack().clear();
            fontStack().clear();
        });
        size = layout.Run(Text);
    }
    return size;
}

TSize HtmlTextExtent(TDuzCanvas* ACanvas, const QString& Text)
{
    return InternalHtmlText(ACanvas, 0, 0, Text, false);
}

void HtmlTextOut(TDuzCanvas* ACanvas, int x, int y, const QString& Text)
{
    const int align = ACanvas->TextAlign();
    if (align != 6 && align != 2) {
        InternalHtmlText(ACanvas, x, y, Text, true);
        return;
    }
    // The measuring pass changes the font as the tags say; the drawing pass starts
    // from the same font again.
    auto saved = std::make_unique<TDuzFont>();
    saved->Assign(ACanvas->Font());
    const TSize size = HtmlTextExtent(ACanvas, Text);
    ACanvas->AssignFontSize(saved.get(), saved->SizeFloat());
    ACanvas->SetTextAlign(0);
    InternalHtmlText(ACanvas, align == 6 ? x - size.Width / 2 : x - size.Width, y, Text, true);
    ACanvas->SetTextAlign(align);
}

void TDuzCanvas::TextOut(int X, int Y, const QString& Text, bool AllowHtml)
{
    if (AllowHtml)
        HtmlTextOut(this, X, Y, Text);
    else
        TextOut(X, Y, Text);
}

int HtmlStateDepth()
{
    return styleStack().size() + fontStack().size();
}

// ---------------------------------------------------------------------------------------

int HtmlNumFields(const QString& St)
{
    return int(St.count(QLatin1Char('=')));
}

void HtmlField(const QString& St, int Index, QString& Name, QString& Value)
{
    Name.clear();
    Value.clear();
    std::vector<int> eqs;
    for (int i = 0; i < St.size(); ++i)
        if (St[i] == QLatin1Char('='))
            eqs.push_back(i);
    if (Index < 1 || Index > int(eqs.size()))
        return;
    // A value runs to the last blank before the next name.
    auto valueEnd = [&](int field) {
        if (field >= int(eqs.size()))
            return int(St.size());
        const int next = St.lastIndexOf(QLatin1Char(' '), eqs[std::size_t(field)] - 1);
        return next < eqs[std::size_t(field - 1)] ? eqs[std::size_t(field)] : next;
    };
    const int nameStart = Index == 1 ? 0 : valueEnd(Index - 1);
    const int eq = eqs[std::size_t(Index - 1)];
    Name = St.mid(nameStart, eq - nameStart).trimmed();
    const int end = valueEnd(Index);
    Value = St.mid(eq + 1, end - eq - 1).trimmed();
}

int HTMLStrToInt(const QString& S, int Default)
{
    bool ok = false;
    const int v = unquote(S).toInt(&ok);
    return ok ? v : Default;
}

double HTMLStrToFloat(const QString& S)
{
    bool ok = false;
    const double v = unquote(S).toDouble(&ok);
    return ok ? v : 0.0;
}

TColor HtmlToColor(const QString& AValue)
{
    QString v = AValue.toUpper().trimmed();
    if (v.startsWith(QLatin1Char('"')))
        v.remove(0, 1);
    if (v.endsWith(QLatin1Char('"')))
        v.chop(1);
    static const std::pair<const char*, TColor> names[] = {
        {"BLACK", 0x000000}, {"RED", 0x0000FF},   {"BLUE", 0xFF0000}, {"YELLOW", 0x00FFFF},
        {"WHITE", 0xFFFFFF}, {"GREEN", 0x008000}, {"LIME", 0x00FF00},
    };
    for (const auto& [name, color] : names)
        if (v == QLatin1String(name))
            return color;
    if (v.startsWith(QLatin1Char('#'))) {
        auto hex = [&](int from) {
            bool ok = false;
            const int value = v.mid(from, 2).toInt(&ok, 16);
            if (!ok || v.mid(from, 2).size() != 2)
                throw EConvertErrorObj(QStringLiteral("'%1' is not a valid integer value").arg(v.mid(from, 2)));
            return value;
        };
        return RGBColor(hex(1), hex(3), hex(5));
    }
    std::int32_t color = 0;
    if (IdentToColor(v, color))
        return color;
    bool ok = false;
    const int number = v.toInt(&ok);
    return ok ? number : clBlack;
}

}  // namespace duz
