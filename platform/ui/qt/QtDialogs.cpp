#include "platform/ui/qt/QtDialogs.h"

#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace Dialogs {

namespace {

QColor toQColor(TColor c)
{
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

struct ButtonKind {
    TMsgDlgBtn bit;
    QMessageBox::StandardButton qt;
    int result;
};

constexpr ButtonKind kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},           {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},              {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},     {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},  {mbAll, QMessageBox::NoButton, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll}, {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
};

// A dialog's file list takes the type names, sizes and dates from the default locale: for
// as long as the dialog lives, that is the dialog's language. Declared before the dialog,
// the guard ends after it, when the list's reading thread has ended too.
class DialogLanguage {
public:
    DialogLanguage() : chosen_(DialogLocale())
    {
        if (chosen_)
            QLocale::setDefault(*chosen_);
    }
    ~DialogLanguage()
    {
        if (chosen_)
            QLocale::setDefault(saved_);
    }
    DialogLanguage(const DialogLanguage&) = delete;
    DialogLanguage& operator=(const DialogLanguage&) = delete;

private:
    QLocale saved_;
    std::optional<QLocale> chosen_;
};

QMessageBox::Icon iconFor(int type)
{
    switch (type) {
    case mtWarning: return QMessageBox::Warning;
    case mtError: return QMessageBox::Critical;
    case mtInformation: return QMessageBox::Information;
    case mtConfirmation: return QMessageBox::Question;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

QWidget* OwnerWindow()
{
    auto shown = [](const TForm* f) -> QWidget* {
        QWidget* w = f ? WidgetOf(f) : nullptr;
        return w && w->isVisible() ? w->window() : nullptr;
    };
    if (Screen) {
        if (QWidget* w = shown(Screen->ActiveForm()))
            return w;
        // No active form (the window manager may not report one): the last shown window
        // that stays on top, else the last shown one.
        QWidget* last = nullptr;
        for (int i = Screen->FormCount() - 1; i >= 0; --i) {
            TForm* f = Screen->Forms(i);
            if (QWidget* w = shown(f)) {
                if (f->FormStyle() == fsStayOnTop)
                    return w;
                if (!last)
                    last = w;
            }
        }
        if (last)
            return last;
    }
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

void KeepAboveOwner(QWidget* dialog, QWidget* owner)
{
    if (!dialog)
        return;
    if (!owner)
        owner = OwnerWindow();
    if (!owner || owner == dialog)
        return;
    // A child window of the owner: the window manager keeps it above its owner, in the
    // owner's layer when the owner stays on top.
    Qt::WindowFlags flags = dialog->windowFlags();
    if (!(flags & Qt::Window))
        flags |= Qt::Dialog;
    if (dialog->parentWidget() != owner || dialog->windowFlags() != flags)
        dialog->setParent(owner, flags);
}

namespace {

// The text of a line without its leading tabs, split at each run of tabs.
QStringList tabCells(const QString& line)
{
    QStringList cells = line.split(u'\t', Qt::SkipEmptyParts);
    for (QString& c : cells)
        c = c.toHtmlEscaped();
    return cells;
}

// Text, then tabs, then more text: the tabs line up a column.
bool isColumnLine(const QString& line)
{
    static const QRegularExpression columns(QStringLiteral("^\\t*[^\\t]*\\S[^\\t]*\\t+.*\\S"));
    return columns.match(line).hasMatch();
}

int leadingTabs(const QString& line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == u'\t')
        ++n;
    return n;
}

// Widest a message box grows before its lines wrap: most of the screen, so that folder
// names and other long words stay on one line.
int widestMessage(const QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return QtResponder::WidestMessageText(screen ? screen->availableGeometry().width() : 1024);
}

}  // namespace

int QtResponder::WidestMessageText(int screenWidth)
{
    const int box = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    // The icon, its gap and the box's margins take about 120 pixels of it.
    return std::min(std::max(560, screenWidth * 3 / 4), box - 120);
}

QString QtResponder::TabTableHtml(const QString& message)
{
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = text.split(u'\n');
    if (std::count_if(lines.begin(), lines.end(), isColumnLine) < 2)
        return {};
    constexpr int kIndentPerTab = 24;
    QString html = QStringLiteral("<div>");
    bool inTable = false;
    int blankRows = 0;  // blank lines inside a table stay its rows, so its columns go on
    for (const QString& line : lines) {
        const int indent = leadingTabs(line) * kIndentPerTab;
        if (inTable && line.trimmed().isEmpty()) {
            ++blankRows;
            continue;
        }
        if (inTable && isColumnLine(line)) {
            html += QStringLiteral("<tr><td>&nbsp;</td></tr>").repeated(blankRows);
        } else if (inTable) {
            html += QStringLiteral("</table>");
            html += QStringLiteral("<p style=\"margin:0\">&nbsp;</p>").repeated(blankRows);
            inTable = false;
        }
        blankRows = 0;
        if (!isColumnLine(line)) {
            const QString rest = line.mid(leadingTabs(line)).toHtmlEscaped();
            html += QStringLiteral("<p style=\"margin:0; margin-left:%1px; white-space:pre-wrap\">%2</p>")
                        .arg(indent)
                        .arg(rest.isEmpty() ? QStringLiteral("&nbsp;") : rest);
            continue;
        }
        if (!inTable)
            html += QStringLiteral("<table cellspacing=\"0\" cellpadding=\"0\">");
        inTable = true;
        html += QStringLiteral("<tr>");
        const QStringList cells = tabCells(line);
        for (int i = 0; i < cells.size(); ++i) {
            const int left = i == 0 ? indent : 0;
            const int right = i + 1 < cells.size() ? 12 : 0;
            html += QStringLiteral("<td style=\"white-space:pre; padding-left:%1px; padding-right:%2px\">%3</td>")
                        .arg(left)
                        .arg(right)
                        .arg(cells[i]);
        }
        html += QStringLiteral("</tr>");
    }
    if (inTable)
        html += QStringLiteral("</table>");
    html += QStringLiteral("<p style=\"margin:0\">&nbsp;</p>").repeated(blankRows);
    return html + QStringLiteral("</div>");
}

int QtResponder::message(const MessageRequest& r)
{
    QMessageBox box;
    KeepAboveOwner(&box);
    box.setIcon(iconFor(r.type));
    box.setWindowTitle(r.caption);
    QString text = r.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QString table = TabTableHtml(text);
    box.setTextFormat(table.isEmpty() ? Qt::PlainText : Qt::RichText);
    box.setText(table.isEmpty() ? text : table);
    // The box is made wide enough for its longest line (up to a limit) and its longest
    // word, so that text wraps only between words.
    if (auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        const int widest = widestMessage(&box);
        if (!table.isEmpty()) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(table);
            label->setMinimumWidth(std::min(int(std::ceil(doc.idealWidth())), widest) + 4);
        } else {
            const QFontMetrics fm(label->font());
            int longestLine = 0, longestWord = 0;
            for (const QString& line : text.split(u'\n')) {
                longestLine = std::max(longestLine, fm.size(Qt::TextExpandTabs, line).width());
                for (const QString& word : line.split(u' ', Qt::SkipEmptyParts))
                    longestWord = std::max(longestWord, fm.size(Qt::TextExpandTabs, word).width());
            }
            // The label sets its tab stops wider than the font's own: an indented line
            // ("\t\tO v e r w r i t e ?") lost its end at the measured width.
            longestLine = std::max(longestLine, label->sizeHint().width());
            label->setMinimumWidth(std::max(std::min(longestLine, widest), longestWord) + 4);
        }
        // A short question under a long title ("Continue?" under "C o n f i r m a t i o n"):
        // the window manager cuts a title wider than the box, drawn in its bold font beside
        // the title bar's buttons, so the box is made wide enough for the title too.
        QFont titleFont = box.font();
        titleFont.setBold(true);
        const int title = QFontMetrics(titleFont).horizontalAdvance(r.caption) + 110;
        label->setMinimumWidth(std::max(label->minimumWidth(), std::min(title - 70, widest)));
    }

    std::vector<std::pair<QAbstractButton*, int>> results;
    const TMsgDlgButtons buttons = r.buttons ? r.buttons : TMsgDlgButtons(mbOK);
    for (const ButtonKind& k : kButtons) {
        if (!(buttons & k.bit))
            continue;
        const QString caption = ButtonCaption(k.bit);
        // "All" has no standard button of its own.
        QPushButton* b = k.qt == QMessageBox::NoButton
                             ? box.addButton(caption.isEmpty() ? QStringLiteral("All") : caption,
                                             QMessageBox::AcceptRole)
                             : box.addButton(k.qt);
        if (!caption.isEmpty())
            b->setText(caption);
        results.emplace_back(b, k.result);
        if (k.result == r.defaultResult)
            box.setDefaultButton(b);
        if (k.result == mrCancel || (k.result == mrNo && !(buttons & mbCancel)))
            box.setEscapeButton(b);
    }
    if (r.owner)
        if (QWidget* owner = WidgetOf(r.owner))
            box.move(owner->mapToGlobal(r.offset));
    ExecDialog(box);
    for (const auto& [button, result] : results)
        if (box.clickedButton() == button)
            return result;
    return mrCancel;
}

QStringList QtResponder::QtNameFilters(const QString& filter)
{
    // Many descriptions already end in their masks, "Text files (*.txt)"; the dialog shows the
    // group we append, so such a group is dropped rather than shown twice.
    static const QRegularExpression trailingMasks(QStringLiteral("\\s*\\([^()]*[*?][^()]*\\)\\s*$"));
    QStringList out;
    for (const auto& [text, masks] : ParseFilter(filter)) {
        QString description = text;
        description.remove(trailingMasks);
        QStringList patterns;
        for (const QString& m : masks)
            patterns << (m == QLatin1String("*.*") ? QStringLiteral("*") : m);
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        out << description + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return out;
}

QString QtResponder::WithDefaultExt(const QString& fileName, const QString& defaultExt)
{
    if (fileName.isEmpty() || defaultExt.isEmpty())
        return fileName;
    if (QFileInfo(fileName).fileName().contains(QLatin1Char('.')))
        return fileName;
    QString ext = defaultExt;
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return fileName + QLatin1Char('.') + ext;
}

FileAnswer QtResponder::file(const FileRequest& r)
{
    const DialogLanguage language;
    QFileDialog dlg(nullptr, r.title, r.initialDir);
    KeepAboveOwner(&dlg);
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (r.save)
        dlg.setFileMode(QFileDialog::AnyFile);
    else if (r.allowMultiSelect)
        dlg.setFileMode(QFileDialog::ExistingFiles);
    else
        dlg.setFileMode(r.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    const QStringList filters = QtNameFilters(r.filter);
    if (!filters.isEmpty()) {
        dlg.setNameFilters(filters);
        const int index = std::clamp(r.filterIndex, 1, int(filters.size())) - 1;
        dlg.selectNameFilter(filters[index]);
    }
    if (!r.defaultExt.isEmpty())
        dlg.setDefaultSuffix(r.defaultExt);
    if (!r.fileName.isEmpty())
        dlg.selectFile(r.fileName);

    FileAnswer a;
    if (ExecDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return a;
    a.accepted = true;
    for (const QString& f : dlg.selectedFiles())
        a.files << WithDefaultExt(f, r.defaultExt);
    a.fileName = a.files.first();
    a.filterIndex = int(filters.indexOf(dlg.selectedNameFilter())) + 1;
    if (a.filterIndex < 1)
        a.filterIndex = r.filterIndex;
    return a;
}

ColorAnswer QtResponder::color(const ColorRequest& r)
{
    // The remembered colours fill the custom slots from the first; the rest are white.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, i < int(r.customColors.size()) ? toQColor(r.customColors[size_t(i)])
                                                                        : QColor(Qt::white));
    QColorDialog dlg(toQColor(r.color));
    dlg.setOption(QColorDialog::DontUseNativeDialog, true);
    KeepAboveOwner(&dlg);
    ColorAnswer a;
    if (ExecDialog(dlg) != QDialog::Accepted)
        return a;
    const QColor chosen = dlg.selectedColor();
    if (!chosen.isValid())
        return a;
    a.accepted = true;
    a.color = fromQColor(chosen);
    std::vector<TColor> custom;
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        custom.push_back(fromQColor(QColorDialog::customColor(i)));
    a.customColors = std::move(custom);
    return a;
}

FontAnswer QtResponder::font(const FontRequest& r)
{
    QFont initial(r.font.name);
    if (r.font.size > 0)
        initial.setPointSize(r.font.size);
    initial.setBold(r.font.bold);
    initial.setItalic(r.font.italic);
    initial.setUnderline(r.font.underline);
    initial.setStrikeOut(r.font.strikeOut);
    QFontDialog dlg(initial);
    dlg.setOption(QFontDialog::DontUseNativeDialog, true);
    KeepAboveOwner(&dlg);
    FontAnswer a;
    if (ExecDialog(dlg) != QDialog::Accepted)
        return a;
    const QFont chosen = dlg.selectedFont();
    a.accepted = true;
    a.font = r.font;
    a.font.name = chosen.family();
    a.font.size = chosen.pointSize() > 0 ? chosen.pointSize() : r.font.size;
    a.font.bold = chosen.bold();
    a.font.italic = chosen.italic();
    a.font.underline = chosen.underline();
    a.font.strikeOut = chosen.strikeOut();
    return a;
}

FolderAnswer QtResponder::folder(const FolderRequest& r)
{
    const DialogLanguage language;
    QFileDialog dlg(nullptr, r.title, r.initialDir);
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    KeepAboveOwner(&dlg);
    FolderAnswer a;
    if (ExecDialog(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return a;
    const QString dir = dlg.selectedFiles().first();
    if (dir.isEmpty())
        return a;
    a.accepted = true;
    a.folder = dir;
    return a;
}

PrinterAnswer QtResponder::printer(const PrinterRequest& r)
{
    QPrinter printer;
    if (!r.printerName.isEmpty())
        printer.setPrinterName(r.printerName);
    printer.setPageOrientation(r.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(std::max(1, r.copies));
    QPrintDialog dlg(&printer);
    if (r.pageNumbers) {
        dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dlg.setMinMax(r.minPage, r.maxPage);
        dlg.setFromTo(r.fromPage, r.toPage);
        dlg.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    KeepAboveOwner(&dlg);
    PrinterAnswer a;
    a.fromPage = r.fromPage;
    a.toPage = r.toPage;
    if (ExecDialog(dlg) != QDialog::Accepted)
        return a;
    a.accepted = true;
    a.printerName = printer.printerName();
    a.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    a.copies = printer.copyCount();
    if (r.pageNumbers && dlg.printRange() == QAbstractPrintDialog::PageRange && dlg.fromPage() > 0) {
        a.fromPage = dlg.fromPage();
        a.toPage = dlg.toPage();
    } else if (r.pageNumbers) {
        a.fromPage = r.minPage;
        a.toPage = r.maxPage;
    }
    return a;
}

InputAnswer QtResponder::input(const InputRequest& r)
{
    QInputDialog dlg;
    dlg.setWindowTitle(r.caption);
    dlg.setLabelText(r.prompt);
    dlg.setTextValue(r.value);
    KeepAboveOwner(&dlg);
    const bool ok = ExecDialog(dlg) == QDialog::Accepted;
    const QString value = dlg.textValue();
    InputAnswer a;
    a.accepted = ok;
    a.value = ok ? value : r.value;
    return a;
}

}  // namespace Dialogs
