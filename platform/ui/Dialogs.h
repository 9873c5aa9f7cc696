// The one seam for every modal question the programs ask: message dialogs, file,
// colour, font and folder choice, printer set-up and input boxes.
//
// The programs install a responder that shows real Qt dialogs (platform/ui/qt);
// tests install a ScriptedResponder that answers from a script and records every
// question. With no responder installed a question is an error, never a hang.
#pragma once
#include "platform/ui/Color.h"
#include "platform/ui/ModalResults.h"

#include <QLocale>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class TControl;

namespace Dialogs {

// Message dialog types and results, numbered as the programs' callers expect.
enum TMsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
    mbHelp = 1u << 10,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbOKOnly = mbOK;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;


struct MessageRequest {
    QString caption;
    QString text;
    int type = mtInformation;
    TMsgDlgButtons buttons = mbOK;
    int defaultResult = mrOk;  // result of the default button
    // When set, the box opens with its top-left corner at the owner's client origin
    // plus `offset`; else the toolkit places it.
    const TControl* owner = nullptr;
    QPoint offset;
};

// File dialogs take the toolkit-style filter "Text files|*.txt|All files|*.*"
// (pairs of description and semicolon-separated masks).
struct FileRequest {
    bool save = false;
    QString title;
    QString filter;
    int filterIndex = 1;  // 1-based, as the toolkit counts
    QString defaultExt;   // without the dot; appended when the name has no extension
    QString initialDir;
    QString fileName;
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool allowMultiSelect = false;
};
struct FileAnswer {
    bool accepted = false;
    QString fileName;
    QStringList files;  // for multi-select
    int filterIndex = 1;
};

struct ColorRequest {
    TColor color = 0;
    std::vector<TColor> customColors;
};
struct ColorAnswer {
    ColorAnswer(bool accepted_ = false, TColor color_ = 0, std::optional<std::vector<TColor>> customColors_ = {})
        : accepted(accepted_), color(color_), customColors(std::move(customColors_))
    {
    }
    bool accepted = false;
    TColor color = 0;
    // The dialog's custom colours as the user left them, when the dialog tells them.
    std::optional<std::vector<TColor>> customColors;
};

struct FontSpec {
    QString name = QStringLiteral("Tahoma");
    int size = 8;  // points
    TColor color = 0;
    bool bold = false, italic = false, underline = false, strikeOut = false;
};
struct FontRequest {
    FontSpec font;
};
struct FontAnswer {
    bool accepted = false;
    FontSpec font;
};

struct FolderRequest {
    QString title;
    QString initialDir;
};
struct FolderAnswer {
    bool accepted = false;
    QString folder;
};

struct PrinterRequest {
    QString printerName;
    bool landscape = false;
    int copies = 1;
    // A range of pages offered (and chosen at first): fromPage..toPage within
    // minPage..maxPage.
    bool pageNumbers = false;
    int fromPage = 1;
    int toPage = 1;
    int minPage = 1;
    int maxPage = 1;
};
struct PrinterAnswer {
    bool accepted = false;
    QString printerName;
    bool landscape = false;
    int copies = 1;
    // The chosen range (the request's when no range was offered).
    int fromPage = 1;
    int toPage = 1;
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;  // initial text
};
struct InputAnswer {
    bool accepted = false;
    QString value;
};

// Whoever answers the questions.
class Responder {
public:
    virtual ~Responder() = default;
    virtual int message(const MessageRequest& r) = 0;
    virtual FileAnswer file(const FileRequest& r) = 0;
    virtual ColorAnswer color(const ColorRequest& r) = 0;
    virtual FontAnswer font(const FontRequest& r) = 0;
    virtual FolderAnswer folder(const FolderRequest& r) = 0;
    virtual PrinterAnswer printer(const PrinterRequest& r) = 0;
    virtual InputAnswer input(const InputRequest& r) = 0;
};

// Installs the responder for the whole program (not owned); returns the previous one.
Responder* SetResponder(Responder* r);
Responder* CurrentResponder();

// Thrown when a question is asked and no responder is installed, or when a
// ScriptedResponder has no answer left for it.
class NoAnswer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Captions of message-dialog buttons in the program's current language (set when the
// language changes); an empty caption leaves the toolkit's own text.
void SetButtonCaption(TMsgDlgBtn button, const QString& caption);
QString ButtonCaption(TMsgDlgBtn button);

// The language of the toolkit's own file and folder dialogs, set with the program's: their
// lists name a file's type and write its size and date in it. Unset, the system's.
void SetDialogLocale(const std::optional<QLocale>& locale);
std::optional<QLocale> DialogLocale();

// The calls the program code makes.
int MessageDlg(const QString& caption, const QString& text, int type, TMsgDlgButtons buttons,
               int defaultResult);
// The same, placed at the owner's client origin plus `offset` (no owner: as MessageDlg).
int MessageDlgAt(const QString& caption, const QString& text, int type, TMsgDlgButtons buttons,
                 int defaultResult, const TControl* owner, QPoint offset);
FileAnswer FileDialog(const FileRequest& r);
// The file a save dialog answered, as the program writes it: "/" separators, a relative
// name taken in the dialog's folder, and the default extension when the name has none
// (empty when the answer names no file).
QString SavePath(const FileAnswer& answer, const FileRequest& request);
ColorAnswer ColorDialog(const ColorRequest& r);
FontAnswer FontDialog(const FontRequest& r);
FolderAnswer FolderDialog(const FolderRequest& r);
PrinterAnswer PrinterSetupDialog(const PrinterRequest& r);
InputAnswer InputBox(const InputRequest& r);

// Parses a toolkit-style filter into (description, masks) pairs.
std::vector<std::pair<QString, QStringList>> ParseFilter(const QString& filter);

// A responder for tests: answers from queues filled by the test and records every
// question in the order asked. An unanswered question throws NoAnswer.
class ScriptedResponder : public Responder {
public:
    struct Asked {
        enum Kind { Message, File, Color, Font, Folder, Printer, Input } kind = Message;
        MessageRequest message;
        FileRequest file;
        InputRequest input;
        ColorRequest color;
        FontRequest font;
        FolderRequest folder;
        PrinterRequest printer;
    };

    // Answers for message dialogs; when empty, `defaultMessageAnswer` is used if set.
    std::deque<int> messageAnswers;
    std::optional<int> defaultMessageAnswer;
    std::deque<FileAnswer> fileAnswers;
    std::deque<ColorAnswer> colorAnswers;
    std::deque<FontAnswer> fontAnswers;
    std::deque<FolderAnswer> folderAnswers;
    std::deque<PrinterAnswer> printerAnswers;
    std::deque<InputAnswer> inputAnswers;

    std::vector<Asked> asked;
    std::vector<MessageRequest> messages() const;

    int message(const MessageRequest& r) override;
    FileAnswer file(const FileRequest& r) override;
    ColorAnswer color(const ColorRequest& r) override;
    FontAnswer font(const FontRequest& r) override;
    FolderAnswer folder(const FolderRequest& r) override;
    PrinterAnswer printer(const PrinterRequest& r) override;
    InputAnswer input(const InputRequest& r) override;
};

// Installs a responder for the lifetime of the guard (tests).
class ResponderGuard {
public:
    explicit ResponderGuard(Responder* r) : previous_(SetResponder(r)) {}
    ~ResponderGuard() { SetResponder(previous_); }
    ResponderGuard(const ResponderGuard&) = delete;
    ResponderGuard& operator=(const ResponderGuard&) = delete;

private:
    Responder* previous_;
};

}  // namespace Dialogs
