/*
 * Passes the program's modal questions to one installed responder and gives its answer back to the
 * caller. The dialog functions share a global responder pointer, so one must be installed before
 * the first question; otherwise the call throws. Button captions and the dialog locale are kept
 * here as plain global settings. The scripted responder at the end logs a question first and then
 * takes the next answer from the queue for that kind.
 */
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace Dialogs {

namespace {
Responder* g_responder = nullptr;

Responder& responder(const char* what)
{
    if (!g_responder)
        throw NoAnswer(std::string("no responder installed for a ") + what + " question");
    return *g_responder;
}

// Answers leave the queue oldest first. An empty queue throws instead of inventing a default, and
// `what` names the kind of question in the error text.
template <class T>
T takeAnswer(std::deque<T>& queue, const char* what)
{
    if (queue.empty())
        throw NoAnswer(std::string("no scripted answer left for a ") + what + " question");
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}
}  // namespace

Responder* SetResponder(Responder* r)
{
    // The old pointer goes back to the caller so that it can be restored later; ResponderGuard
    // relies on this, and nested guards unwind in reverse order.
    Responder* old = g_responder;
    g_responder = r;
    return old;
}

Responder* CurrentResponder() { return g_responder; }

namespace {
// One slot per button bit, from mbYes (bit 0) to mbHelp (bit 10). A new button needs a larger
// array and a higher loop limit in buttonSlot.
QString g_buttonCaptions[11];

// Turns a single button bit into its array index: mbCancel is 8, or 1 << 3, and gives slot 3. Zero
// or a combination such as mbYesNo (3) matches no single bit and gives -1.
int buttonSlot(TMsgDlgBtn button)
{
    for (int i = 0; i < 11; ++i)
        if (button == (1u << i))
            return i;
    return -1;
}
}  // namespace

void SetButtonCaption(TMsgDlgBtn button, const QString& caption)
{
    if (const int slot = buttonSlot(button); slot >= 0)
        g_buttonCaptions[slot] = caption;
}

// An empty result stands both for a caption not set and for a value that is not a single button.
QString ButtonCaption(TMsgDlgBtn button)
{
    const int slot = buttonSlot(button);
    return slot >= 0 ? g_buttonCaptions[slot] : QString();
}

namespace {
std::optional<QLocale> g_dialogLocale;
}

void SetDialogLocale(const std::optional<QLocale>& locale) { g_dialogLocale = locale; }

std::optional<QLocale> DialogLocale() { return g_dialogLocale; }

int MessageDlg(const QString& caption, const QString& text, int type, TMsgDlgButtons buttons,
               int defaultResult)
{
    return MessageDlgAt(caption, text, type, buttons, defaultResult, nullptr, {});
}

int MessageDlgAt(const QString& caption, const QString& text, int type, TMsgDlgButtons buttons,
                 int defaultResult, const TControl* owner, QPoint offset)
{
    // Both message functions build their request here; MessageDlg arrives with a null owner and a
    // zero offset.
    MessageRequest r;
    r.caption = caption;
    r.text = text;
    r.type = type;
    r.buttons = buttons;
    r.defaultResult = defaultResult;
    r.owner = owner;
    r.offset = offset;
    return responder("message").message(r);
}

FileAnswer FileDialog(const FileRequest& r) { return responder("file").file(r); }

// Only the file name is looked at, not `accepted`, so the caller must test that itself. For
// example "out\a" with folder "C:\data" and extension "txt" becomes "C:/data/out/a.txt".
QString SavePath(const FileAnswer& answer, const FileRequest& request)
{
    // Stored folders and typed names may carry the older backslash separators.
    QString path = QString(answer.fileName).replace(u'\\', u'/');
    if (path.isEmpty())
        return path;
    if (QFileInfo(path).isRelative() && !request.initialDir.isEmpty())
        path = QDir(QString(request.initialDir).replace(u'\\', u'/')).filePath(path);
    // Whatever follows the last dot of the name counts as its extension, so "report.v2" is left as
    // it is.
    if (QFileInfo(path).suffix().isEmpty() && !request.defaultExt.isEmpty())
        path += QLatin1Char('.') + request.defaultExt;
    return path;
}
ColorAnswer ColorDialog(const ColorRequest& r) { return responder("colour").color(r); }
FontAnswer FontDialog(const FontRequest& r) { return responder("font").font(r); }
FolderAnswer FolderDialog(const FolderRequest& r) { return responder("folder").folder(r); }
PrinterAnswer PrinterSetupDialog(const PrinterRequest& r) { return responder("printer").printer(r); }
InputAnswer InputBox(const InputRequest& r) { return responder("input").input(r); }

// "Text files|*.txt; *.text|All files|*.*" gives ("Text files", two masks) and ("All files", one
// mask), in the order written. Spaces around masks are trimmed and empty masks dropped.
std::vector<std::pair<QString, QStringList>> ParseFilter(const QString& filter)
{
    std::vector<std::pair<QString, QStringList>> result;
    if (filter.isEmpty())
        return result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i < parts.size(); i += 2) {
        const QString description = parts[i];
        // A description without masks (odd count) still matches everything it says.
        const QString maskText = i + 1 < parts.size() ? parts[i + 1] : QString();
        QStringList masks;
        for (const QString& m : maskText.split(QLatin1Char(';'))) {
            const QString trimmed = m.trimmed();
            if (!trimmed.isEmpty())
                masks << trimmed;
        }
        // A trailing "|" leaves an empty last part after the split, which would otherwise add a
        // blank entry.
        if (description.isEmpty() && masks.isEmpty())
            continue;
        result.emplace_back(description, masks);
    }
    return result;
}

// --- ScriptedResponder

std::vector<MessageRequest> ScriptedResponder::messages() const
{
    std::vector<MessageRequest> list;
    for (const Asked& a : asked)
        if (a.kind == Asked::Message)
            list.push_back(a.message);
    return list;
}

int ScriptedResponder::message(const MessageRequest& r)
{
    Asked a;
    a.kind = Asked::Message;
    a.message = r;
    // The question is logged before an answer is sought, so a question that ends in NoAnswer still
    // appears in `asked`.
    asked.push_back(a);
    // Queued answers come first. The default is not used up, so it serves any number of further
    // questions.
    if (messageAnswers.empty() && defaultMessageAnswer)
        return *defaultMessageAnswer;
    return takeAnswer(messageAnswers, "message");
}

FileAnswer ScriptedResponder::file(const FileRequest& r)
{
    Asked a;
    a.kind = Asked::File;
    a.file = r;
    // Unlike messages, this and the remaining kinds have no default: an empty queue throws. As the
    // queues are separate, a script need not know how different kinds of question interleave.
    asked.push_back(a);
    return takeAnswer(fileAnswers, "file");
}

ColorAnswer ScriptedResponder::color(const ColorRequest& r)
{
    Asked a;
    a.kind = Asked::Color;
    a.color = r;
    asked.push_back(a);
    return takeAnswer(colorAnswers, "colour");
}

FontAnswer ScriptedResponder::font(const FontRequest& r)
{
    Asked a;
    a.kind = Asked::Font;
    a.font = r;
    asked.push_back(a);
    return takeAnswer(fontAnswers, "font");
}

FolderAnswer ScriptedResponder::folder(const FolderRequest& r)
{
    Asked a;
    a.kind = Asked::Folder;
    a.folder = r;
    asked.push_back(a);
    return takeAnswer(folderAnswers, "folder");
}

PrinterAnswer ScriptedResponder::printer(const PrinterRequest& r)
{
    Asked a;
    a.kind = Asked::Printer;
    a.printer = r;
    asked.push_back(a);
    return takeAnswer(printerAnswers, "printer");
}

InputAnswer ScriptedResponder::input(const InputRequest& r)
{
    Asked a;
    a.kind = Asked::Input;
    a.input = r;
    asked.push_back(a);
    return takeAnswer(inputAnswers, "input");
}

}  // namespace Dialogs
