/*
 * Turns message numbers into text and shapes that text for display. Both language look-ups share
 * findRow, a binary search over the sorted rows, and a missing row or translation becomes a
 * visible reply naming the number. The message boxes take their titles from the same look-up, so
 * even an unknown title number still opens a box.
 */
#include "core/Catalogue.h"

#include "core/CatalogueTable.h"
#include "core/Language.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>

namespace {

const catalogue::CatalogueRow* findRow(int n)
{
    const auto rows = catalogue::Rows();
    // lower_bound stops at the first row not below n, so a gap in the numbering lands on the next
    // higher row; the equality test below rejects it.
    const auto it = std::lower_bound(rows.begin(), rows.end(), n,
                                     [](const catalogue::CatalogueRow& row, int number) { return row.number < number; });
    if (it == rows.end() || it->number != n)
        return nullptr;
    return &*it;
}

}  // namespace

QString CesTextCis(int n)
{
    const catalogue::CatalogueRow* row = findRow(n);
    if (row == nullptr || row->czech == nullptr)
        return QStringLiteral("TextCis[") + QString::number(n) + QStringLiteral("] neexistuje !");
    return QString::fromUtf16(row->czech);
}

QString AngTextCis(int n)
{
    const catalogue::CatalogueRow* row = findRow(n);
    if (row == nullptr || row->english == nullptr)
        return QStringLiteral("AngTextCis[") + QString::number(n) + QStringLiteral("] no exist !");
    return QString::fromUtf16(row->english);
}

QString TextCis(int n, bool czech)
{
    return czech ? CesTextCis(n) : AngTextCis(n);
}

QString TextCis(int n)
{
    return TextCis(n, IsCzech());
}

void CatalogueMessage(int caption, const QString& text, int type)
{
    DefMessageDlg(TextCis(caption), text, type, Dialogs::mbOK, 1);
}

void CatalogueError(const QString& text) { CatalogueMessage(3, text, 1); }

void CatalogueInformation(int n) { CatalogueMessage(2, TextCis(n), 2); }

QString FormatS(const QString& pattern, const QStringList& args)
{
    QString out;
    out.reserve(pattern.size() + 32);
    int next = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        // Inserted arguments are not scanned again, so a "%s" inside one stays as text. "%s-%s"
        // with the single argument "a" gives "a-".
        if (pattern[i] == u'%' && i + 1 < pattern.size() && pattern[i + 1] == u's') {
            if (next < args.size())
                out += args[next];
            ++next;
            ++i;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

QString TextCisF(int n, const QStringList& args) { return FormatS(TextCis(n), args); }

QString TextCisAndName(int n, const QString& name)
{
    const QString text = TextCis(n);
    if (text.isEmpty() || text.back().isSpace() || name.isEmpty())
        return text + name;
    return text + u' ' + name;
}

QString WithReason(const QString& text, const QString& reason)
{
    return reason.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + reason;
}
