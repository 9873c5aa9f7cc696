// Starting other programs without waiting for them, opening documents and addresses
// with the desktop's handler, and the folders the programs work from.
//
// Every start and open goes through one replaceable hook, so tests can record the
// command lines ("starts X with arguments Y") instead of starting anything.
#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace Shell {

// Told, on the program's main thread, that the desktop's handler took a document or
// address and then failed to show it (no program for it, say): the open itself returned
// true before the handler knew. `reason` says why.
using LateFailure = std::function<void(const QString& reason)>;

struct ShellCall {
    enum Kind { Start, OpenDocument, OpenUrl, Query };
    Kind kind = Start;
    // Start, Query: the program; OpenDocument: the path; OpenUrl: the URL
    QString program;
    QStringList arguments;  // Start and Query
    QString workingDir;     // Start only; empty: the current folder
    LateFailure onLateFailure;  // OpenDocument and OpenUrl
};

// Starts `program` with `args` in `workingDir` and returns at once. false when it
// cannot be started; LastError() then says why.
bool StartDetached(const QString& program, const QStringList& args = {},
                   const QString& workingDir = {});
// Opens a file with the desktop's default application; false when none handles it. The
// hand-over does not wait for the application: when the handler fails after this returned
// true, `onLateFailure` is called from the event loop.
bool OpenDocument(const QString& path, LateFailure onLateFailure = {});
// Opens a web address (or any URL) with the desktop's handler; false when none does. A
// later failure of the handler as above.
bool OpenUrl(const QString& url, LateFailure onLateFailure = {});
// Whether the desktop names a default application for a MIME type ("image/bmp"): asks
// `xdg-mime query default`, which answers the application's desktop file or nothing.
bool HasDefaultApplication(const QString& mimeType);
// The same for a file extension ("bmp", without the dot), through the type the extension
// stands for; false for an extension of no known type.
bool HasDefaultApplicationForExtension(const QString& extension);

// Why the last start or open failed (empty after a success).
QString LastError();

// How a URL (a file:// URL for a document) reaches the desktop's handler: by default
// `xdg-open`, whose exit status is watched, so that a handler that finds no program for
// the URL is reported through `onLateFailure` instead of passing for a success. Returns
// the previous one; an empty function restores the default.
using DesktopOpener = std::function<bool(const QString& url, const LateFailure& onLateFailure)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

// The user's documents folder (no trailing slash); $HOME/Documents when the desktop
// names none.
QString DocumentsFolder();
// Folder of the running executable (no trailing slash).
QString ProgramFolder();
// Full path of a program: next to our executable first, then on PATH. A Windows-style
// ".exe" suffix is also tried without it. Empty when not found.
QString FindProgram(const QString& name);

// The hook that performs starts and opens; it returns success. Passing an empty
// function restores the real one. Returns the previous hook.
using ShellHook = std::function<bool(const ShellCall&)>;
ShellHook SetShellHook(ShellHook hook);

// Test helper: while alive, records every call instead of performing it and answers
// `result`.
class ShellRecorder {
public:
    ShellRecorder();
    ~ShellRecorder();
    ShellRecorder(const ShellRecorder&) = delete;
    ShellRecorder& operator=(const ShellRecorder&) = delete;

    std::vector<ShellCall> calls;
    bool result = true;

private:
    ShellHook previous_;
};

}  // namespace Shell
