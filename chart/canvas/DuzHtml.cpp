/*
 * Lays out text written in a small subset of HTML on a TDuzCanvas, either drawing it or only
 * measuring it. A text is cut into tokens by Tokenise, kept by ParsedHtml, and walked by
 * HtmlLayout, which changes the canvas font as the tags ask and moves a pen position along.
 * Measuring and drawing take the same path and differ in a display flag, so their results agree.
 * Open styles and saved fonts lie on two stacks outside the layout, which InternalHtmlText empties
 * before and after each text. The canvas font is changed in place and not put back at the end, so
 * a caller that needs it again must save it first.
 */
#include "chart/canvas/DuzHtml.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzCanvas.h"
#include "chart/canvas/DuzPen.h"
#include "platform/sys/ScopeExit.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace duz {


// Gets a file extension in upper case with its dot, such as ".PNG", and returns an empty graphic
// to load into, or null for a kind it cannot load. While it is unset, images are shown as a
// crossed box.
std::function<std::unique_ptr<TGraphic>(const QString&)> GraphicFileExtension;
// Writes the image named by the string to the device and returns 0 on success; another result, or
// no data written, counts as not found.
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

// Takes at most one quote off each end, and the two need not match. A lone quote is used up by the
// first test, which is why the second tests for an empty string again.
QString unquote(QString s)
{
    s = s.trimmed();
    if (!s.isEmpty() && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')))
        s.remove(0, 1);
    if (!s.isEmpty() && (s.back() == QLatin1Char('"') || s.back() == QLatin1Char('\'')))
        s.chop(1);
    return s;
}

// Where each field's "=" is, and where its value ends: at the last blank before the next
// name (one blank after the "=" before), else at the next "=".
struct HtmlFieldBounds {
    std::vector<qsizetype> Eqs;
    std::vector<qsizetype> Ends;
};

// Finds the fields from their "=" signs, so a value may hold blanks without being quoted. In
// "name=COURIER NEW size=8" the signs are at 4 and 21; the search back from 21 meets the blank at
// 16, so the first value is "COURIER NEW" and the ends are 16 and 23.
HtmlFieldBounds FieldBoundsOf(const QString& St)
{
    HtmlFieldBounds b;
    for (qsizetype i = 0; i < St.size(); ++i)
        if (St[i] == QLatin1Char('='))
            b.Eqs.push_back(i);
    b.Ends.resize(b.Eqs.size());
    for (std::size_t f = 0; f < b.Eqs.size(); ++f) {
        if (f + 1 == b.Eqs.size()) {
            b.Ends[f] = St.size();
            continue;
        }
        // Only a blank after this field's "=" counts: the search stops there.
        qsizetype end = b.Eqs[f + 1];
        // Stopping at the "=" before keeps the whole scan linear in the length of the text, as no
        // stretch is searched for two fields.
        for (qsizetype i = b.Eqs[f + 1] - 1; i > b.Eqs[f]; --i)
            if (St[i] == QLatin1Char(' ')) {
                end = i;
                break;
            }
        b.Ends[f] = end;
    }
    return b;
}

void FieldAt(const QString& St, const HtmlFieldBounds& B, std::size_t F, QString& Name, QString& Value)
{
    // A name starts where the value before it ended, so it takes in the separating blank, which
    // the trim removes. With "a=b=c" there is no blank: the first value ends at the second "=",
    // and the second field gets an empty name.
    const qsizetype nameStart = F == 0 ? 0 : B.Ends[F - 1];
    const qsizetype eq = B.Eqs[F];
    Name = St.mid(nameStart, eq - nameStart).trimmed();
    Value = St.mid(eq + 1, B.Ends[F] - eq - 1).trimmed();
}

std::vector<std::pair<QString, QString>> HtmlFieldsOf(const QString& St)
{
    const HtmlFieldBounds b = FieldBoundsOf(St);
    std::vector<std::pair<QString, QString>> fields(b.Eqs.size());
    for (std::size_t f = 0; f < fields.size(); ++f)
        FieldAt(St, b, f, fields[f].first, fields[f].second);
    return fields;
}

// One field of a FONT tag (or of a saved font), read once: what it sets, or the error it
// raises when it is applied.
struct HtmlFontField {
    enum Kinds : std::uint8_t { Name, Size, SizeBy, Colour, Weight, Error };
    // One of the members below goes with each kind: Text with Name, Number with Size and SizeBy,
    // Color with Colour, Style with Weight and Raise with Error.
    Kinds Kind = Error;
    QString Text;
    double Number = 0;
    TColor Color = 0;
    TFontStyles Style = 0;
    std::exception_ptr Raise;
};
using HtmlFontFields = std::vector<HtmlFontField>;

// The fields of a whole tag: its first six characters and its last one are not read.
HtmlFontFields ReadFontFields(const QString& Tag)
{
    HtmlFontFields fields;
    // A shorter tag would give a negative length below, which mid() takes as "up to the end".
    // "<FONT a=1>" has 10 characters, so 3 are read from position 6: "a=1".
    if (Tag.size() < 7)
        return fields;
    for (auto [name, value] : HtmlFieldsOf(Tag.mid(6, Tag.size() - 7))) {
        name = name.toUpper();
        HtmlFontField f;
        // Errors are stored instead of thrown, because tags are read while the text is being cut
        // up, before anything is laid out. ApplyFont raises them when the layout gets to the tag,
        // after the fields written before the faulty one have taken effect.
        try {
            if (name == QLatin1String("NAME") || name == QLatin1String("FAMILY")) {
                f.Kind = HtmlFontField::Name;
                f.Text = unquote(value);
            } else if (name == QLatin1String("SIZE")) {
                // Only a sign written first changes the size by the amount: a quoted "+2" sets it.
                f.Kind = value.startsWith(QLatin1Char('+')) || value.startsWith(QLatin1Char('-'))
                             ? HtmlFontField::SizeBy
                             : HtmlFontField::Size;
                // The sign stays in the number, so "-2" is stored as -2 and SizeBy can simply add
                // it. A value that is no number gives 0.
                f.Number = HTMLStrToFloat(value);
            } else if (name == QLatin1String("COLOR")) {
                f.Color = HtmlToColor(value);
                f.Kind = HtmlFontField::Colour;
            } else if (name == QLatin1String("WEIGHT")) {
                const QString upper = value.toUpper();
                // NORMAL leaves Style at 0, which clears all styles when applied. It is accepted
                // only on its own; in a list such as "NORMAL, BOLD" it is an unknown word and
                // becomes an error.
                if (upper != QLatin1String("NORMAL")) {
                    // The separator is a comma and one blank, the same as SaveFont writes; change
                    // both together.
                    for (const QString& word : upper.split(QStringLiteral(", "))) {
                        if (word == QLatin1String("BOLD"))
                            f.Style |= FontStyle(fsBold);
                        else if (word == QLatin1String("ITALIC"))
                            f.Style |= FontStyle(fsItalic);
                        else if (word == QLatin1String("UNDERLINE"))
                            f.Style |= FontStyle(fsUnderline);
                        else if (word == QLatin1String("STRIKE"))
                            f.Style |= FontStyle(fsStrikeOut);
                        else
                            throw EDuzError(QStringLiteral("Unknown field in FONT WEIGHT=") + value);
                    }
                }
                f.Kind = HtmlFontField::Weight;
            } else {
                throw EDuzError(QStringLiteral("Unknown field in FONT: ") + name);
            }
        } catch (...) {
            f.Kind = HtmlFontField::Error;
            f.Raise = std::current_exception();
        }
        // Noted before f is moved into the list.
        const bool error = f.Kind == HtmlFontField::Error;
        fields.push_back(std::move(f));
        if (error)
            break;  // nothing after it is applied
    }
    return fields;
}

// The fields of a saved font's description: a few fonts are saved and restored over and
// over.
const HtmlFontFields& SavedFontFields(const QString& Description)
{
    thread_local QHash<QString, HtmlFontFields> read;
    if (const auto it = read.constFind(Description); it != read.constEnd())
        return it.value();
    if (read.size() >= 1024)
        read.clear();
    return read.insert(Description, ReadFontFields(Description)).value();
}

// What a token of a text is. A text is cut into tokens and each is told apart once per
// text (see ParsedHtml), not each time the text is measured or drawn.
enum class HtmlTag : std::uint8_t {
    Empty,  // only the line break it began with
    Text,
    Break,
    Big,
    Small,
    EndBig,
    EndSmall,
    Sub,
    EndSub,
    Sup,
    EndSup,
    Heading,
    EndHeading,
    Pre,
    EndPre,
    Center,
    EndCenter,
    Bold,
    Italic,
    Underline,
    Strike,
    EndBold,
    EndItalic,
    EndUnderline,
    EndStrike,
    Font,
    EndFont,
    Close,
    Rule,
    Image,
};

// The parsed tokens are shared by repeated layouts of the same text, so they hold only what the
// text says. Anything that depends on the canvas or the position belongs in HtmlLayout.
struct HtmlToken {
    HtmlTag Tag = HtmlTag::Text;
    bool NewLine = false;    // began with CR LF: a new line first
    bool LineBreak = false;  // a text run that ended with CR LF
    int Heading = 0;         // 0 .. 5 for H1 .. H6
    // The run with its entities replaced; the upper-cased tag of a style; the whole IMG
    // tag as written.
    QString Text;
    HtmlFontFields Font;  // of a FONT tag
};

HtmlToken MakeToken(QString token)
{
    HtmlToken t;
    // A line break counts only at the start or the end of a run; one in the middle stays in the
    // text. "\r\nabc\r\n" becomes "abc" with both flags set, and "\r\n" alone becomes an Empty
    // token that still starts a new line.
    if (token.startsWith(QLatin1String("\r\n"))) {
        t.NewLine = true;
        token.remove(0, 2);
        if (token.isEmpty()) {
            t.Tag = HtmlTag::Empty;
            return t;
        }
    }
    // Tags are compared in upper case, so their case does not matter. FONT and IMG pass on the
    // token as written, which keeps the case of font names and file names.
    const QString tag = token.toUpper();
    auto is = [&](const char* name) { return tag == QLatin1String(name); };
    // The opening tags pushed on the open-tag stack, shared by all their tokens.
    static const QString openers[] = {QStringLiteral("<B>"), QStringLiteral("<BOLD>"), QStringLiteral("<STRONG>"),
                                      QStringLiteral("<I>"), QStringLiteral("<U>"), QStringLiteral("<STRIKE>")};
    auto style = [&](HtmlTag kind) {
        t.Tag = kind;
        // The result of the search is used without a test for the end, so a tag passed to style()
        // must be in openers. A new style tag needs an entry there and also a closing form that is
        // told apart below, because "</>" builds that form from it.
        t.Text = *std::find(std::begin(openers), std::end(openers), tag);
    };
    if (is("<BR>") || is("<P>")) {
        t.Tag = HtmlTag::Break;
    } else if (is("<BIG>")) {
        t.Tag = HtmlTag::Big;
    } else if (is("<SMALL>")) {
        t.Tag = HtmlTag::Small;
    } else if (is("</BIG>")) {
        t.Tag = HtmlTag::EndBig;
    } else if (is("</SMALL>")) {
        t.Tag = HtmlTag::EndSmall;
    } else if (is("<SUB>")) {
        t.Tag = HtmlTag::Sub;
    } else if (is("</SUB>")) {
        t.Tag = HtmlTag::EndSub;
    } else if (is("<SUP>") || is("<SUPER>")) {
        t.Tag = HtmlTag::Sup;
    } else if (is("</SUP>") || is("</SUPER>")) {
        t.Tag = HtmlTag::EndSup;
    } else if (tag.size() == 4 && tag.startsWith(QLatin1String("<H")) && tag[2] >= QLatin1Char('1') &&
               tag[2] <= QLatin1Char('6') && tag[3] == QLatin1Char('>')) {
        t.Tag = HtmlTag::Heading;
        // "<H3>" gives 2, the index into the size table in DoToken. The range test above keeps it
        // within 0 to 5.
        t.Heading = tag[2].unicode() - '1';
    } else if (tag.size() == 5 && tag.startsWith(QLatin1String("</H")) && tag[3] >= QLatin1Char('1') &&
               tag[3] <= QLatin1Char('6') && tag[4] == QLatin1Char('>')) {
        t.Tag = HtmlTag::EndHeading;
    } else if (is("<PRE>")) {
        t.Tag = HtmlTag::Pre;
    } else if (is("</PRE>")) {
        t.Tag = HtmlTag::EndPre;
    } else if (is("<CENTER>")) {
        t.Tag = HtmlTag::Center;
    } else if (is("</CENTER>")) {
        t.Tag = HtmlTag::EndCenter;
    } else if (is("<B>") || is("<BOLD>") || is("<STRONG>")) {
        style(HtmlTag::Bold);
    } else if (is("<I>")) {
        style(HtmlTag::Italic);
    } else if (is("<U>")) {
        style(HtmlTag::Underline);
    } else if (is("<STRIKE>")) {
        style(HtmlTag::Strike);
    } else if (is("</B>") || is("</BOLD>") || is("</STRONG>")) {
        t.Tag = HtmlTag::EndBold;
    } else if (is("</I>")) {
        t.Tag = HtmlTag::EndItalic;
    } else if (is("</U>")) {
        t.Tag = HtmlTag::EndUnderline;
    } else if (is("</STRIKE>")) {
        t.Tag = HtmlTag::EndStrike;
    } else if (tag.startsWith(QLatin1String("<FONT "))) {
        t.Tag = HtmlTag::Font;
        t.Font = ReadFontFields(token);
    } else if (tag.startsWith(QLatin1String("</FONT"))) {
        t.Tag = HtmlTag::EndFont;
    } else if (is("</>")) {
        t.Tag = HtmlTag::Close;
    } else if (is("<HR>")) {
        t.Tag = HtmlTag::Rule;
    } else if (tag.startsWith(QLatin1String("<IMG "))) {
        t.Tag = HtmlTag::Image;
        t.Text = token;
    } else {
        // Whatever is not a known tag ends here and is drawn as it stands, brackets included, so
        // "<TABLE>" shows up as text.
        token.replace(QLatin1String("&lt;"), QLatin1String("<"));
        token.replace(QLatin1String("&gt;"), QLatin1String(">"));
        // This has to come after the two replacements above: "&amp;lt;" then ends up as the
        // visible "&lt;" and not as "<".
        token.replace(QLatin1String("&amp;"), QLatin1String("&"));
        token.replace(QLatin1String("&quot;"), QLatin1String("\""));
        if (token.endsWith(QLatin1String("\r\n"))) {
            token.chop(2);
            t.LineBreak = true;
        }
        t.Text = std::move(token);
    }
    return t;
}

using HtmlTokens = std::vector<HtmlToken>;

// What one measuring or drawing of a text may lay out: a chart text from a file may nest
// thousands of tags, and each new font size or face costs the toolkit a font of its own (a
// millisecond); marks, titles and labels are laid out again at every repaint. The rest of
// a text beyond either bound is left out.
constexpr int kMaxLaidTokens = 4096;
// Fonts are told apart by name, size and style, and the font the canvas had at the start is one of
// them.
constexpr std::size_t kMaxLaidFonts = 32;

// The tokens of a text (those a layout may reach): the rest is cut at its next "<"; a tag
// runs to its ">", and a "<" without one is text without its "<".
HtmlTokens Tokenise(const QString& text)
{
    HtmlTokens tokens;
    const qsizetype n = text.size();
    qsizetype at = 0;
    // "a<B>b" gives "a", "<B>" and "b". Each branch moves at forward by at least one character, so
    // the loop ends even without the token limit.
    while (at < n && tokens.size() < std::size_t(kMaxLaidTokens)) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), at);
        QString token;
        if (lt < 0) {
            token = text.mid(at);
            at = n;
        } else if (lt == at) {
            const qsizetype gt = text.indexOf(QLatin1Char('>'), at);
            if (gt < 0) {
                token = text.mid(at + 1);
                at = n;
            } else {
                // The first ">" ends the tag whatever stands before it. In "x < y <B>" the second
                // token is "< y <B>", which is no known tag and so is shown as text.
                token = text.mid(at, gt + 1 - at);
                at = gt + 1;
            }
        } else {
            token = text.mid(at, lt - at);
            at = lt;
        }
        tokens.push_back(MakeToken(std::move(token)));
    }
    return tokens;
}

// Texts are cut into tokens once and kept: marks, titles and labels are measured and drawn
// again on every repaint. Texts of up to kMaxKeptChars characters and kMaxKeptTokens
// tokens together are kept (then those kept are dropped together); a longer text is cut
// anew each time.
constexpr qsizetype kMaxKeptChars = 4 << 20;
// A single text has at most kMaxLaidTokens tokens, so at least 64 texts fit (262144 / 4096).
constexpr std::size_t kMaxKeptTokens = 1 << 18;
constexpr qsizetype kMaxKeptTexts = 4096;

// Hands out shared ownership, so tokens in use by a layout stay alive when the table is cleared.
// The table and its two counters are per thread and need no lock.
std::shared_ptr<const HtmlTokens> ParsedHtml(const QString& text)
{
    thread_local QHash<QString, std::shared_ptr<const HtmlTokens>> kept;
    thread_local qsizetype keptChars = 0;
    thread_local std::size_t keptTokens = 0;
    if (const auto it = kept.constFind(text); it != kept.constEnd())
        return it.value();
    auto tokens = std::make_shared<const HtmlTokens>(Tokenise(text));
    // A text longer than the whole allowance would push out everything else and still not fit.
    // With it turned away here, one clearing always makes enough room for the text being added.
    if (text.size() > kMaxKeptChars)
        return tokens;
    if (keptChars + text.size() > kMaxKeptChars || keptTokens + tokens->size() > kMaxKeptTokens ||
        kept.size() >= kMaxKeptTexts) {
        kept.clear();
        keptChars = 0;
        keptTokens = 0;
    }
    // The text was not in the table, so both counters grow by exactly what is added; they must
    // change together with the table or the bounds drift.
    kept.insert(text, tokens);
    keptChars += text.size();
    keptTokens += tokens->size();
    return tokens;
}

// Carries out one pass over a text: make one, call Run once and drop it. The position, the line
// height and the extents move on with each token, while display_ decides only whether something is
// put on the canvas. Images are loaded in a measuring pass too, because their size may be known
// only from their data.
class HtmlLayout {
public:
    HtmlLayout(TDuzCanvas* canvas, int x, int y, bool display)
        : canvas_(canvas), xOrig_(x), xPos_(x), yPos_(y), display_(display)
    {
    }

    TSize Run(const HtmlTokens& tokens)
    {
        // Counts the canvas font before any tag changes it. After that the font is checked only
        // after tags, since plain text cannot change it.
        NoteFont();
        for (const HtmlToken& t : tokens) {
            DoToken(t);
            if (t.Tag != HtmlTag::Text && t.Tag != HtmlTag::Empty && !NoteFont())
                break;
        }
        return {width_, height_};
    }

private:
    // False once the text has gone through more fonts than it may.
    bool NoteFont()
    {
        const TDuzFont* f = Font();
        const UsedFont used{f->Name(), f->SizeFloat(), f->Style()};
        if (std::find(fonts_.begin(), fonts_.end(), used) == fonts_.end())
            fonts_.push_back(used);
        return fonts_.size() <= kMaxLaidFonts;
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
        // An empty weight would be read back as an unknown word and raise an error on restoring.
        if (words.isEmpty())
            words << QStringLiteral("NORMAL");
        // Saves the font as a tag that ReadFontFields can read back, for example "<FONT size=10
        // name=Arial color=255 weight=BOLD, ITALIC>". The field names, the weight words and the
        // decimal colour must stay within what that function and HtmlToColor accept.
        fontStack().append(QStringLiteral("<FONT size=%1 name=%2 color=%3 weight=%4>")
                               .arg(f->Size())
                               .arg(f->Name())
                               .arg(f->Color())
                               .arg(words.join(QStringLiteral(", "))));
        // Tells a "</>" that follows this tag to restore the font and not to close a style.
        savedFont_ = true;
    }

    void RestoreFont()
    {
        // A closing tag without an opening one changes no font. The stack does not record which
        // tag saved a font, so any closing tag that restores takes the latest: "</FONT>" also ends
        // a "<BIG>".
        if (fontStack().isEmpty())
            return;
        ApplyFont(SavedFontFields(fontStack().takeLast()));
    }

    void ApplyFont(const HtmlFontFields& Fields)
    {
        TDuzFont* f = Font();
        for (const HtmlFontField& field : Fields)
            switch (field.Kind) {
            case HtmlFontField::Name:
                f->SetName(field.Text);
                break;
            case HtmlFontField::Size:
                f->SetSizeFloat(field.Number);
                break;
            case HtmlFontField::SizeBy:
                // Adds to the size at this moment, so fields count in the order written: "SIZE=8
                // SIZE=+2" gives 10.
                f->SetSizeFloat(f->SizeFloat() + field.Number);
                break;
            case HtmlFontField::Colour:
                f->SetColor(field.Color);
                break;
            case HtmlFontField::Weight:
                f->SetStyle(field.Style);
                break;
            case HtmlFontField::Error:
                // Leaves Run and InternalHtmlText as an exception. The changes made by earlier
                // fields stay on the canvas font.
                std::rethrow_exception(field.Raise);
            }
    }

    void AddStyle(TFontStyle s, const QString& tag)
    {
        Font()->SetStyle(Font()->Style() | FontStyle(s));
        // Styles are not saved as fonts; the opening tag is kept so that "</>" can turn it into
        // its closing form.
        styleStack().append(tag);
    }

    // A named closing tag leaves the open tags as they are: only "</>" takes one off.
    void RemoveStyle(TFontStyle s) { Font()->SetStyle(Font()->Style() & ~FontStyle(s)); }

    void DoToken(const HtmlToken& t)
    {
        savedFont_ = false;
        // The new line comes before the token itself, so its height is that of the font in force
        // until now.
        if (t.NewLine) {
            yPos_ += FontHeight();
            xPos_ = xOrig_;
            lineHeight_ = 0;
        }
        TDuzFont* f = Font();
        switch (t.Tag) {
        case HtmlTag::Empty:
            return;
        case HtmlTag::Text:
            OutputText(t);
            return;
        case HtmlTag::Break: {
            xPos_ = xOrig_;
            lineHeight_ = 0;
            const int fh = FontHeight();
            yPos_ += fh;
            // Adds the coming line to the height in advance. With a font and text height of 16,
            // "a<BR>b" measures 16 after "a", 34 after the break, and stays at 34 after "b".
            height_ += fh + 2;
            break;
        }
        case HtmlTag::Big:
            SaveFont();
            f->SetSize(f->Size() + 2);
            yPos_ -= 4;
            break;
        case HtmlTag::Small:
            SaveFont();
            f->SetSize(f->Size() - 2);
            yPos_ -= 1;
            break;
        case HtmlTag::EndBig:
            RestoreFont();
            yPos_ += 2;
            break;
        case HtmlTag::EndSmall:
            RestoreFont();
            yPos_ -= 2;
            break;
        case HtmlTag::Sub:
            SaveFont();
            f->SetSize(f->Size() / 2);
            yPos_ += FontHeight();
            break;
        case HtmlTag::EndSub:
            RestoreFont();
            yPos_ -= FontHeight();
            break;
        case HtmlTag::Sup:
            SaveFont();
            f->SetSize(f->Size() / 2);
            yPos_ -= FontHeight() / 2;
            break;
        case HtmlTag::EndSup:
            RestoreFont();
            yPos_ += FontHeight() / 2;
            break;
        case HtmlTag::Heading: {
            // Point sizes for H1 to H6, set outright and not relative to the current size.
            static constexpr int sizes[] = {48, 36, 24, 18, 12, 8};
            SaveFont();
            f->SetSize(sizes[t.Heading]);
            break;
        }
        case HtmlTag::EndHeading:
        case HtmlTag::EndPre:
        case HtmlTag::EndFont:
            RestoreFont();
            break;
        case HtmlTag::Pre: {
            // Changes only the font name; size, colour and style carry on. The tag is read once
            // and applied at each PRE.
            static const HtmlFontFields courier = ReadFontFields(QStringLiteral("<FONT NAME=\"COURIER NEW\">"));
            SaveFont();
            ApplyFont(courier);
            break;
        }
        case HtmlTag::Center:
            center_ = true;
            break;
        case HtmlTag::EndCenter:
            center_ = false;
            break;
        case HtmlTag::Bold:
            AddStyle(fsBold, t.Text);
            break;
        case HtmlTag::Italic:
            AddStyle(fsItalic, t.Text);
            break;
        case HtmlTag::Underline:
            AddStyle(fsUnderline, t.Text);
            break;
        case HtmlTag::Strike:
            AddStyle(fsStrikeOut, t.Text);
            break;
        case HtmlTag::EndBold:
            RemoveStyle(fsBold);
            break;
        case HtmlTag::EndItalic:
            RemoveStyle(fsItalic);
            break;
        case HtmlTag::EndUnderline:
            RemoveStyle(fsUnderline);
            break;
        case HtmlTag::EndStrike:
            RemoveStyle(fsStrikeOut);
            break;
        case HtmlTag::Font:
            SaveFont();
            ApplyFont(t.Font);
            break;
        case HtmlTag::Close:
            // Looks only at the tag before, as text runs return without touching this flag. In
            // "<FONT size=8>abc</>" that tag saved a font, so the font comes back; in "<B>abc</>"
            // it did not, so the style stack is used.
            if (previousSavedFont_) {
                RestoreFont();
            } else if (!styleStack().isEmpty()) {
                const QString last = styleStack().takeLast();
                // "<STRONG>" becomes "</STRONG>" and is handled like a written closing tag. The
                // stack holds only style tags, so the inner call never gets back to this case and
                // the recursion is one level deep.
                DoToken(MakeToken(QStringLiteral("</") + last.mid(1)));
                // The inner call has already brought previousSavedFont_ up to date.
                return;
            }
            break;
        case HtmlTag::Rule: {
            xPos_ = xOrig_;
            TDuzPen* pen = canvas_->Pen();
            pen->SetStyle(psSolid);
            pen->SetWidth(1);
            pen->SetColor(0x808080);
            if (display_)
                canvas_->Line(xPos_, yPos_, xPos_ + 100, yPos_);
            yPos_ += FontHeight();
            break;
        }
        case HtmlTag::Image:
            DoImage(t.Text);
            break;
        }
        previousSavedFont_ = savedFont_;
    }

    void OutputText(const HtmlToken& t)
    {
        const QString& run = t.Text;
        if (!run.isEmpty()) {
            const TPointFloat size = canvas_->TextSize(run);
            const double w = size.X;
            const double h = size.Y;
            if (center_) {
                const TRect b = canvas_->Bounds();
                // Centres each run by itself in the canvas bounds, whatever x the text was given.
                // With bounds from 0 to 400 and a run 100 wide, it starts at 200 - 50 = 150.
                xPos_ = (b.Left + b.Right) / 2 - DuzRound(w) / 2;
            }
            // A line height of 0 means that the line has no run yet, and the first one takes the
            // height of the font. A run lower than the line is moved down towards its foot: 20
            // against 12 adds 7 to yPos_.
            if (lineHeight_ == 0)
                lineHeight_ = FontHeight();
            else if (lineHeight_ > h)
                yPos_ += lineHeight_ - DuzRound(h) - 1;
            if (display_)
                canvas_->TextOut(xPos_, yPos_, run);
            xPos_ += DuzRound(w);
            // This is the furthest right position reached, start included: a run 50 wide drawn at
            // x = 100 gives 150. It is a true width only when the layout starts at 0, as in
            // HtmlTextExtent.
            width_ = std::max(width_, xPos_);
            if (lineHeight_ < h)
                lineHeight_ = DuzRound(h) - 1;
            height_ = std::max(height_, lineHeight_);
        }
        if (t.LineBreak) {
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
        // Red: colours hold red in the lowest byte, as the table in HtmlToColor shows.
        pen->SetColor(0x0000FF);
        pen->SetWidth(1);
        canvas_->Brush()->SetStyle(bsSolid);
        canvas_->Brush()->SetColor(clWhite);
        // A size the tag does not give is 0 and falls back to 40.
        const int w = width == 0 ? 40 : width;
        const int h = height == 0 ? 40 : height;
        canvas_->Rectangle(x, y, x + w, y + h);
        canvas_->Line(x, y, x + w - 1, y + h - 1);
        canvas_->Line(x, y + h - 1, x + w - 1, y);
    }

    void DoImage(QString tag)
    {
        // Takes off the five characters of "<IMG ", which MakeToken has checked, so that only the
        // fields are left.
        tag.remove(0, 5);
        if (tag.startsWith(QLatin1String("\r\n")))
            tag.remove(0, 2);
        if (tag.endsWith(QLatin1Char('>')))
            tag.chop(1);
        int width = 0, height = 0;
        QString src;
        for (auto [name, value] : HtmlFieldsOf(tag)) {
            name = name.toUpper();
            // 0 stands for "not given", and an unreadable value counts as that too. Such a side
            // later takes the size of the loaded graphic.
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
        // Without a source nothing is shown, not even the crossed box.
        if (src.isEmpty())
            return;
        const QString ext = QLatin1Char('.') + QFileInfo(src).suffix().toUpper();
        std::unique_ptr<TGraphic> graphic = GraphicFileExtension ? GraphicFileExtension(ext) : nullptr;
        QByteArray data;
        QBuffer stream(&data);
        stream.open(QIODevice::ReadWrite);
        // The tests run in this order so that nothing is fetched for a file type that cannot be
        // loaded. The box drawn here does not move the position or add to the extents.
        if (!graphic || !GraphicDownload || GraphicDownload(src, stream) != 0 || data.isEmpty()) {
            ImageNotFound(xPos_, yPos_, width, height);
            return;
        }
        try {
            // The download left the stream at its end; loading has to start from the first byte.
            stream.seek(0);
            graphic->LoadFromStream(stream);
            if (width == 0)
                width = graphic->Width();
            if (height == 0)
                height = graphic->Height();
            // An image at position 0 or less in either direction is not drawn, but still takes up
            // its room below.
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
        // Text after the image goes on 10 above its foot: a height of 50 moves the position down
        // by 40.
        yPos_ += height - 10;
        lineHeight_ = height;
        width_ = std::max(width_, width);
        height_ = std::max(height_, height);
    }

    // Not owned; it must outlive the layout.
    TDuzCanvas* canvas_;
    // The left edge that each new line returns to.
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
    // Colour is left out, so changing only the colour does not count towards kMaxLaidFonts.
    struct UsedFont {
        QString Name;
        double Size;
        TFontStyles Style;
        bool operator==(const UsedFont&) const = default;
    };
    // Holds at most one entry more than kMaxLaidFonts, because Run stops at the tag that adds it;
    // a plain search is enough.
    std::vector<UsedFont> fonts_;
};

}  // namespace

TSize InternalHtmlText(TDuzCanvas* ACanvas, int x, int y, const QString& Text, bool Display)
{
    styleStack().clear();
    fontStack().clear();
    HtmlLayout layout(ACanvas, x, y, Display);
    TSize size;
    {
        // Runs on the way out of an exception as well, such as one stored for a bad FONT field, so
        // the next text finds both stacks empty.
        const ScopeExit restore([&] {
            styleStack().clear();
            fontStack().clear();
        });
        // The pointer returned by ParsedHtml lives until Run is done, which keeps the tokens valid
        // throughout.
        size = layout.Run(*ParsedHtml(Text));
    }
    return size;
}

TSize HtmlTextExtent(TDuzCanvas* ACanvas, const QString& Text)
{
    // Starts at 0, 0 so that the furthest right position is the width. The canvas font is left as
    // the tags made it.
    return InternalHtmlText(ACanvas, 0, 0, Text, false);
}

void HtmlTextOut(TDuzCanvas* ACanvas, int x, int y, const QString& Text)
{
    const int align = ACanvas->TextAlign();
    // Only centred (6) and right-aligned (2) texts need their width beforehand; all others are
    // drawn in a single pass.
    if (align != 6 && align != 2) {
        InternalHtmlText(ACanvas, x, y, Text, true);
        return;
    }
    // The measuring pass changes the font as the tags say; the drawing pass starts
    // from the same font again.
    // The font is copied back as it was, already zoomed: assigning it through the canvas
    // would zoom it once more.
    auto saved = std::make_unique<TDuzFont>();
    saved->Assign(ACanvas->Font());
    const TSize size = HtmlTextExtent(ACanvas, Text);
    ACanvas->Font()->Assign(saved.get());
    // The layout works out the left edge of each run itself, so the canvas must not align the runs
    // once more.
    ACanvas->SetTextAlign(0);
    // With x = 200 and a width of 80, a centred text starts at 160 and a right-aligned one at 120.
    InternalHtmlText(ACanvas, align == 6 ? x - size.Width / 2 : x - size.Width, y, Text, true);
    ACanvas->SetTextAlign(align);
}

void TDuzCanvas::TextOut(int X, int Y, const QString& Text, bool AllowHtml)
{
    // The layout draws its runs with the three-argument TextOut, so this does not call itself.
    if (AllowHtml)
        HtmlTextOut(this, X, Y, Text);
    else
        TextOut(X, Y, Text);
}

int HtmlStateDepth()
{
    // Counts what is left on both stacks. Between texts it is 0, as InternalHtmlText empties them
    // on every way out.
    return styleStack().size() + fontStack().size();
}

// ---------------------------------------------------------------------------------------

int HtmlNumFields(const QString& St)
{
    // FieldBoundsOf makes one field per "=", so this is also the highest index that HtmlField
    // accepts.
    return int(St.count(QLatin1Char('=')));
}

// Index counts from 1; outside the range both results come back empty. The bounds are worked out
// anew on each call, so HtmlFieldsOf is the cheaper way to read all fields.
void HtmlField(const QString& St, int Index, QString& Name, QString& Value)
{
    Name.clear();
    Value.clear();
    const HtmlFieldBounds b = FieldBoundsOf(St);
    if (Index < 1 || Index > int(b.Eqs.size()))
        return;
    FieldAt(St, b, std::size_t(Index - 1), Name, Value);
}


int HTMLStrToInt(const QString& S, int Default)
{
    bool ok = false;
    // The whole value must be a number: "12px" and an empty value give Default.
    const int v = unquote(S).toInt(&ok);
    return ok ? v : Default;
}

double HTMLStrToFloat(const QString& S)
{
    bool ok = false;
    const double v = unquote(S).toDouble(&ok);
    return ok ? v : 0.0;
}

// Tries the names below, then "#RRGGBB", then IdentToColor, then a whole number, which is how
// SaveFont writes colours. Anything else gives black without an error; only a malformed "#" value
// throws.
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
            // The length is tested as well because a single digit is a valid number: in "#FFF" the
            // second pair is just "F", which throws. "#FF8000" gives 255, 128 and 0.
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
