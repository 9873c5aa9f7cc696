// The XML form of a component text stream (chart files written as XML).
#include "chart/canvas/DuzProcs.h"

#include "platform/text/CodePage.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <utility>

namespace duz {

// ---------------------------------------------------------------------------------------
// Component text to XML

QString XmlEscape(const QString& Text)
{
    // One pass over the characters, so the ampersand of an entity just written is never escaped
    // again. Apostrophes pass unchanged, which suffices because the attribute values built here
    // stand in double quotes.
    QString out;
    out.reserve(Text.size());
    for (const QChar c : Text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

namespace {
// Turns lines into elements with a single cursor: pos_ moves forward through lines_, and Object,
// Collection and List consume further lines themselves. objects_ holds the tags of open
// components, paths_ the elements opened for dotted names. An opened element adds 2 to indent_ and
// its closing takes 2 off, so every opening needs its matching close.
class XmlConverter {
public:
    QStringList Convert(const QStringList& input, bool header)
    {
        for (const QString& raw : input) {
            const QString line = raw.trimmed();
            if (!line.isEmpty())
                lines_ << line;
        }
        // The declaration names the code page the bytes are written in.
        if (header)
            out_ << DuzXMLHeader(QStringLiteral("windows-1250"));
        while (pos_ < lines_.size()) {
            const QString line = lines_[pos_++];
            if (const QString rest = HeaderRest(line); !rest.isNull())
                Object(rest);
            else if (line.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0)
                End();
            else
                Property(line);
        }
        // Input that stops before its last END still yields closed elements.
        ClosePaths(0);
        while (!objects_.isEmpty())
            End();
        return out_;
    }

private:
    QString Indent() const { return QString(indent_, QLatin1Char(' ')); }
    void Write(const QString& s) { out_ << Indent() + s; }
    static QString Attr(const QString& value) { return QStringLiteral("value=\"%1\"").arg(XmlEscape(value)); }

    // What follows "object ", "inherited " or "inline " on a component's header line;
    // a null text for any other line.
    static QString HeaderRest(const QString& line)
    {
        for (const char* word : {"object ", "inherited ", "inline "})
            if (line.startsWith(QLatin1String(word), Qt::CaseInsensitive))
                return line.mid(int(qstrlen(word))).trimmed();
        return {};
    }

    void Object(QString rest)
    {
        // Path elements belong to the parent's properties and have to be closed before a child
        // element opens.
        ClosePaths(0);
        // A child position (" [2]") is no part of the class name.
        if (rest.endsWith(QLatin1Char(']')) && rest.lastIndexOf(QLatin1String(" [")) > 0)
            rest = rest.left(rest.lastIndexOf(QLatin1String(" ["))).trimmed();
        // element is the opening text with the Name attribute, tag the bare class for the closing
        // element: "Series1: TLineSeries" gives the tag TLineSeries and the Name Series1.
        QString element;
        QString tag;
        const int colon = rest.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            tag = rest.mid(colon + 1).trimmed();
            element = tag + QStringLiteral(" Name=\"") + XmlEscape(rest.left(colon).trimmed()) + QLatin1Char('"');
        } else {
            tag = rest;
            element = rest;
        }
        // A component without content becomes one self-closed element. Its END is consumed here,
        // as nothing was pushed on objects_ for End to pop.
        if (pos_ < lines_.size() && lines_[pos_].compare(QLatin1String("END"), Qt::CaseInsensitive) == 0) {
            ++pos_;
            Write(QLatin1Char('<') + element + QStringLiteral("/>"));
            return;
        }
        Write(QLatin1Char('<') + element + QLatin1Char('>'));
        objects_ << tag;
        indent_ += 2;
    }

    void End()
    {
        ClosePaths(0);
        // A surplus END is ignored; takeLast needs a list that is not empty.
        if (objects_.isEmpty())
            return;
        indent_ -= 2;
        Write(QStringLiteral("</") + objects_.takeLast() + QLatin1Char('>'));
    }

    // Closes from the innermost element outwards until keep of them remain open.
    void ClosePaths(int keep)
    {
        while (paths_.size() > keep) {
            indent_ -= 2;
            Write(QStringLiteral("</") + paths_.takeLast() + QLatin1Char('>'));
        }
    }

    // Dotted names share elements with the lines before. With Axis and Left open,
    // Axis.Right.Visible keeps Axis, closes Left, opens Right and writes Visible with its value as
    // an attribute.
    void Property(const QString& line)
    {
        // Only the first equals sign splits the line, so a value may contain others.
        const int eq = line.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? line : line.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        QStringList parts = name.split(QLatin1Char('.'));
        const QString last = parts.takeLast();
        int depth = 0;
        for (; depth < parts.size(); ++depth) {
            if (depth < paths_.size() && paths_[depth] == parts[depth])
                continue;
            ClosePaths(depth);
            Write(QLatin1Char('<') + parts[depth] + QLatin1Char('>'));
            paths_ << parts[depth];
            indent_ += 2;
        }
        // Drops deeper elements left by the previous line: after Legend.Font.Color, Legend.Visible
        // closes Font and keeps Legend.
        ClosePaths(int(parts.size()));
        if (value == QLatin1String("<")) {
            Collection(last);
            return;
        }
        // Only an opening bracket alone after the equals sign starts a list; a short binary value
        // such as {0001} is already complete and becomes an attribute below.
        if (value == QLatin1String("(") || value == QLatin1String("{")) {
            List(last);
            return;
        }
        Write(QLatin1Char('<') + last + QLatin1Char(' ') + Attr(value == QLatin1String("<>") ? QString() : value) +
              QStringLiteral("/>"));
    }

    void Collection(const QString& name)
    {
        Write(QLatin1Char('<') + name + QLatin1Char('>'));
        indent_ += 2;
        // An item's dotted names open elements inside the item, closed with it.
        const QStringList outer = std::exchange(paths_, {});
        int openItems = 0;
        const auto closeItem = [&] {
            ClosePaths(0);
            if (openItems > 0) {
                indent_ -= 2;
                Write(QStringLiteral("</item>"));
                --openItems;
            }
        };
        while (pos_ < lines_.size()) {
            const QString line = lines_[pos_++];
            // The closing bracket stands alone or is joined to the last item's end. Property
            // consumes nested collections whole, so a bracket seen here belongs to this
            // collection.
            if (line == QLatin1String(">") || line.compare(QLatin1String("end>"), Qt::CaseInsensitive) == 0) {
                if (line != QLatin1String(">"))
                    closeItem();
                break;
            }
            if (line.compare(QLatin1String("item"), Qt::CaseInsensitive) == 0) {
                Write(QStringLiteral("<item>"));
                indent_ += 2;
                ++openItems;
            } else if (line.compare(QLatin1String("end"), Qt::CaseInsensitive) == 0) {
                closeItem();
            } else {
                Property(line);
            }
        }
        // Items whose end never came are closed here, so that the elements still nest properly.
        while (openItems > 0)
            closeItem();
        ClosePaths(0);
        // The outer elements were set aside, not closed, so the lines after the collection can go
        // on sharing them.
        paths_ = outer;
        indent_ -= 2;
        Write(QStringLiteral("</") + name + QLatin1Char('>'));
    }

    void List(const QString& name)
    {
        Write(QLatin1Char('<') + name + QLatin1Char('>'));
        indent_ += 2;
        // Each continuation line as written, the closing bracket with it.
        while (pos_ < lines_.size()) {
            const QString line = lines_[pos_++];
            Write(QStringLiteral("<String ") + Attr(line) + QStringLiteral("/>"));
            // A quoted string such as 'a)' ends with its quote, so the bracket inside it does not
            // end the list.
            if (line.endsWith(QLatin1Char(')')) || line.endsWith(QLatin1Char('}')))
                break;
        }
        indent_ -= 2;
        Write(QStringLiteral("</") + name + QLatin1Char('>'));
    }

    QStringList lines_;
    int pos_ = 0;
    QStringList out_;
    QStringList objects_;
    QStringList paths_;
    int indent_ = 0;
};
}  // namespace

// Replaces the content of Stream in place, so the device has to be seekable and open for both
// reading and writing.
void ConvertTextToXML(QIODevice& Stream, bool XMLHeader)
{
    Stream.seek(0);
    const QString text = CodePage::ToUnicode(Stream.readAll());
    // CR LF comes first in the pattern so that the pair counts as one break.
    const QStringList input = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    XmlConverter converter;
    const QStringList xml = converter.Convert(input, XMLHeader);
    const QByteArray bytes = CodePage::FromUnicode(xml.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    // Assigning the array drops all of the old content, where writing over it would leave a tail
    // if the new text were shorter. The buffer is left at its start, ready to be read.
    if (auto* buffer = qobject_cast<QBuffer*>(&Stream)) {
        buffer->buffer() = bytes;
        buffer->seek(0);
        return;
    }
    Stream.seek(0);
    Stream.write(bytes);
    // Cuts off what remains of a longer old text behind the new one.
    if (auto* file = qobject_cast<QFile*>(&Stream))
        file->resize(bytes.size());
}

}  // namespace duz
