/*
 * Builds a modal error-report dialog in code and turns an exception into a percent-encoded query
 * for a web service. Send fills a form on the stack and blocks until it closes. The same button
 * drives two steps: the first click swaps the error panel for the optional fields, the second
 * sends the report and shows the outcome in LabelServer. Whether Panel1 is visible is the only
 * record of the step. The duzexception helpers supply the report's values, keep the e-mail address
 * in the registry between reports and locate the help pages.
 */
#include "chart/engine/DuzException.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzObject.h"
#include "chart/canvas/DuzProcs.h"
#include "platform/registry/Registry.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/StdControls.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace duz {

namespace duzexception {

// Keep the trailing slash: Button1Click appends "exceptions/add.php?" directly to this text.
const char* const ServiceURL = "https://www.ormeta.org/duz/";

namespace {
// Reading and storing share this key and value name, so a change here also loses sight of
// addresses already stored.
const QString kEmailKey = QStringLiteral("Software\\Vardeen Software\\DuzException");
const QString kEmailValue = QStringLiteral("Email");
}  // namespace

QString IDE()
{
    return QStringLiteral("QT6");
}

QString Product()
{
    return QStringLiteral("1");
}

QString SubProduct()
{
    return QStringLiteral("2");
}

QString Version()
{
    return QStringLiteral("1.0");
}

QString Language()
{
    return QStringLiteral("ENU");
}

QString PlatformString()
{
    // The leading space is part of the value; ReportQuery sends it as "%2064bit".
    return QSysInfo::WordSize == 64 ? QStringLiteral(" 64bit") : QStringLiteral(" 32bit");
}

QString FormatOSVersion(const QString& KernelVersion, const QString& Name)
{
    // Anchored at the start only, so a suffix after the numbers is ignored, and the third number
    // is optional. "6.8.0-45-generic" gives 6, 8 and 0; "5.15" gives 5 and 15, and the build falls
    // back to 0.
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(KernelVersion);
    if (!m.hasMatch())
        return QStringLiteral("Unknown");
    const QString patch = m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3);
    // The four-argument arg() replaces all markers in one pass, so a "%1" inside Name stays as it
    // is.
    return QStringLiteral("Version: %1.%2 \"%3\" Build: %4").arg(m.captured(1), m.captured(2), Name, patch);
}

QString GetWinVersion()
{
    return FormatOSVersion(QSysInfo::kernelVersion(), QSysInfo::prettyProductName());
}

QString ExceptionMessage(const std::exception& E)
{
    // An EDuzError carries its own QString message; for other exceptions what() is read as UTF-8.
    if (auto* d = dynamic_cast<const EDuzError*>(&E))
        return d->Message();
    return QString::fromUtf8(E.what());
}

QString ExceptionClassName(const std::exception& E)
{
    // E is a reference to a polymorphic type, so typeid yields the class actually thrown, not
    // std::exception.
    const char* mangled = typeid(E).name();
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, which must be released with free, not delete.
    // When it fails, the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    QString name = QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
    // Cuts after the last "::", so "duz::EDuzError" becomes "EDuzError"; a name without a scope is
    // returned whole.
    const int scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

// Returns an empty string when the key or value is missing or the registry throws, so callers need
// no error handling.
QString ReadEmailRegistry()
{
    try {
        TRegistry registry;
        if (registry.OpenKeyReadOnly(kEmailKey) && registry.ValueExists(kEmailValue))
            return registry.ReadString(kEmailValue);
    } catch (const ERegistryException&) {
        // a value of another kind counts as none
    }
    return {};
}

void StoreEmailRegistry(const QString& Email)
{
    try {
        TRegistry registry;
        // Unlike the read-only open in ReadEmailRegistry, the true here lets the key be created on
        // first use.
        if (registry.OpenKey(kEmailKey, true))
            registry.WriteString(kEmailValue, Email);
    } catch (const ERegistryException&) {
        // the report goes out all the same; only the address is not remembered
    }
}

// Tries the program's folder first, then one, two and three levels up, and takes the first hit.
// With the program in /opt/app/build/bin and the pages in /opt/app/docs, "/../../docs" matches. If
// none exists, the address next to the program is returned anyway.
QString HelpIndexURL()
{
    const QString exe = QCoreApplication::applicationDirPath();
    QString found = exe + QStringLiteral("/docs/index.html");
    for (const QString& up : {QStringLiteral("/docs"), QStringLiteral("/../docs"), QStringLiteral("/../../docs"),
                              QStringLiteral("/../../../docs")})
        if (QFileInfo::exists(exe + up + QStringLiteral("/index.html"))) {
            found = exe + up + QStringLiteral("/index.html");
            break;
        }
    return QUrl::fromLocalFile(QFileInfo(found).absoluteFilePath()).toString();
}

}  // namespace duzexception

namespace {
template <class T>
T* Make(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height)
{
    auto* c = new T(Owner);
    c->SetName(QString::fromLatin1(Name));
    c->SetParent(Parent);
    c->SetBounds(Left, Top, Width, Height);
    return c;
}

::TLabel* MakeLabel(::TComponent* Owner, ::TWinControl* Parent, const char* Name, int Left, int Top,
                    const QString& Caption, int Width = 0)
{
    // A Width of 0, the default, stands for 420 pixels.
    auto* l = Make<::TLabel>(Owner, Parent, Name, Left, Top, Width ? Width : 420, 15);
    l->SetCaption(Caption);
    return l;
}
}  // namespace

// Creates both steps of the dialog at once, with Panel1 hidden over the same area as PanelMain.
// Positions are fixed pixels for a 439 by 203 client area, and Button1Click derives the second
// step's sizes from Button1's top, so moving that button resizes the panel and the memo.
TDuzExceptionForm::TDuzExceptionForm(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("DuzExceptionForm"));
    SetBorderStyle(::bsDialog);
    SetPosition(::poOwnerFormCenter);
    SetCaption(QStringLiteral("Vardeen Exception"));
    SetBounds(0, 0, 439, 203);
    SetClientWidth(439);
    SetClientHeight(203);

    PanelMain = Make<::TPanel>(this, this, "PanelMain", 0, 0, 449, 137);
    PanelMain->SetBevelOuter(::bvNone);
    PanelMain->SetCaption(QString());
    Label1 = MakeLabel(this, PanelMain, "Label1", 8, 12,
                       QStringLiteral("Our sincere apologies, an exception has happened in our software."));
    Label1->SetFontStyle(::fsBold);
    Label1->SetAutoSize(false);
    Label1->SetWordWrap(true);  // the platform's fonts may not fit it on one line
    Label1->SetHeight(32);
    Label3 = MakeLabel(this, PanelMain, "Label3", 8, 48, QStringLiteral("Error:"), 44);
    Label3->SetFontStyle(::fsBold);
    LabelError = Make<::TLabel>(this, PanelMain, "LabelError", 56, 48, 378, 42);
    LabelError->SetAutoSize(false);
    LabelError->SetWordWrap(true);

    Label2 = MakeLabel(this, this, "Label2", 8, 144,
                       QStringLiteral("Please click the Submit button to add this incident to our online database. "));
    Label2->SetAutoSize(false);
    Label2->SetWordWrap(true);
    Label2->SetHeight(30);
    Label4 = MakeLabel(this, this, "Label4", 8, 176, QStringLiteral("Vardeen Suport &Website"), 150);
    Label4->SetCursor(::crHandPoint);
    Label4->SetFontColor(::clBlue);
    Label4->SetFontStyle(::fsUnderline);
    Label4->OnClick = [this](::TObject*) { Label4Click(); };
    LabelServer = MakeLabel(this, this, "LabelServer", 168, 176, QString(), 180);
    LabelServer->SetFontColor(::clRed);

    Button1 = Make<::TButton>(this, this, "Button1", 256, 168, 75, 25);
    Button1->SetCaption(QStringLiteral("&Submit"));
    Button1->SetDefault(true);
    Button1->OnClick = [this](::TObject*) { Button1Click(); };
    Button2 = Make<::TButton>(this, this, "Button2", 352, 168, 75, 25);
    Button2->SetCaption(QStringLiteral("&Close"));
    Button2->SetCancel(true);
    Button2->OnClick = [this](::TObject*) { Button2Click(); };

    Panel1 = Make<::TPanel>(this, this, "Panel1", 120, 24, 265, 105);
    Panel1->SetBevelOuter(::bvNone);
    Panel1->SetCaption(QString());
    Panel1->SetVisible(false);
    Label7 = MakeLabel(this, Panel1, "Label7", 8, 4, QStringLiteral("Optional information:"), 200);
    Label7->SetFontStyle(::fsBold);
    Label5 = MakeLabel(this, Panel1, "Label5", 8, 28, QStringLiteral("&email:"), 60);
    // As wide as the comments below it reach once the panel spans the dialog.
    Email = Make<::TEdit>(this, Panel1, "Email", 80, 24, 439 - 40 - (80 - 8), 21);
    // Label5's "&" shortcut moves the focus to the edit field through this link.
    Label5->SetFocusControl(Email);
    Label6 = MakeLabel(this, Panel1, "Label6", 8, 48, QStringLiteral("&Comments:"), 80);
    MemoComments = Make<::TMemo>(this, Panel1, "MemoComments", 8, 66, 240, 60);
    Label6->SetFocusControl(MemoComments);
    OnShow = [this](::TObject*) { FormShow(); };
}

void TDuzExceptionForm::FormShow()
{
    // Runs on show, after the constructor has set the captions that are to be translated.
    DuzTranslateControl(this);
}

void TDuzExceptionForm::Send(const QString& Code, const std::exception& E)
{
    if (!DuzDownloadURLProc)
        return;
    TDuzExceptionForm form(nullptr);
    // Only the address of E is kept. That holds because ShowModal returns before Send does, so E
    // outlives the form's use of it.
    form.TheException = &E;
    form.TheCode = Code;
    form.LabelError->SetCaption(duzexception::ExceptionMessage(E));
    form.ShowModal();
}

void TDuzExceptionForm::Button1Click()
{
    if (!Panel1->Visible()) {
        PanelMain->SetVisible(false);
        Panel1->SetVisible(true);
        Panel1->BringToFront();  // over the labels it covers
        Label2->SetVisible(false);  // its wrapped second line would show below the panel
        Panel1->SetAlign(::alTop);
        // With Button1 at 168 the panel becomes 156 high and the memo 88; the memo starts at 66
        // and ends at 154, just inside the panel.
        Panel1->SetHeight(Button1->Top() - 12);
        MemoComments->SetHeight(Button1->Top() - 80);
        MemoComments->SetWidth(Width() - 40);
        Button1->SetCaption(DuzMsg_ExceptionSend);
        Email->SetText(duzexception::ReadEmailRegistry());
        // A remembered address puts the cursor straight into the comments; otherwise it starts in
        // the e-mail field.
        if (!Email->Text().isEmpty())
            SetActiveControl(MemoComments);
        else
            SetActiveControl(Email);
        return;
    }
    // Hidden before sending and not shown again, so one dialog sends at most one report.
    Button1->SetVisible(false);
    // Stored before the download, so the address is remembered even when sending fails. An emptied
    // field overwrites the old address.
    duzexception::StoreEmailRegistry(Email->Text());
    const QString url = QString::fromLatin1(duzexception::ServiceURL) + QStringLiteral("exceptions/add.php?") + ReportQuery();
    QByteArray answer;
    QBuffer stream(&answer);
    stream.open(QIODevice::ReadWrite);
    const ::TCursor saved = ::Screen->Cursor();
    ::Screen->SetCursor(::crHourGlass);
    // Catching everything guarantees that the saved cursor is restored below and that no second
    // exception leaves the click handler.
    try {
        if (DuzDownloadURLProc)
            DuzDownloadURLProc(url, stream, {}, false);
    } catch (...) {
        // Also drops a partly received answer, which might already begin with "OK".
        answer.clear();  // a failed download shows the server error
    }
    ::Screen->SetCursor(saved);
    // Only the first two characters decide, case-sensitively; an empty answer counts as a server
    // error. The dialog stays open to show the result.
    LabelServer->SetCaption(answer.startsWith("OK") ? DuzMsg_ServerCaption : DuzMsg_ServerError);
}

QString TDuzExceptionForm::ReportQuery() const
{
    using namespace duzexception;
    QString query;
    // Keys bring their own "&" and "=" and go in unencoded; only values are encoded, so "a&b c"
    // becomes "a%26b%20c" and cannot split the query.
    auto add = [&query](const char* key, const QString& value) {
        query += QLatin1String(key) + QString::fromLatin1(QUrl::toPercentEncoding(value));
    };
    add("ide=", IDE());
    add("&product=", Product());
    add("&code=", TheCode);
    // Without an exception the key is still sent, with an empty value.
    add("&error=", TheException ? ExceptionMessage(*TheException) : QString());
    add("&class=", TheException ? ExceptionClassName(*TheException) : QString());
    add("&build=", Version());
    add("&lang=", Language());
    add("&osversion=", GetWinVersion());
    add("&platform=", PlatformString());
    // Blank optional fields are left out altogether, key included; text of spaces alone counts as
    // blank.
    const QString email = Email->Text().trimmed();
    if (!email.isEmpty())
        add("&email=", email);
    const QString comments = MemoComments->Text().trimmed();
    if (!comments.isEmpty())
        add("&comments=", comments);
    return query;
}

void TDuzExceptionForm::Button2Click()
{
    SetModalResult(::mrCancel);
}

void TDuzExceptionForm::Label4Click()
{
    DuzGotoURL(nullptr, duzexception::HelpIndexURL());
}

}  // namespace duz
