// The report dialog offered when drawing a chart fails while it is being designed (and
// when the editor's gallery fails): it shows the error, asks for an optional e-mail
// address and comment, and sends the report through DuzDownloadURLProc.
#pragma once

#include "platform/ui/Form.h"

#include <QString>

#include <exception>

class TButton;
class TEdit;
class TLabel;
class TMemo;
class TPanel;

namespace duz {

class TDuzExceptionForm : public ::TForm {
public:
    explicit TDuzExceptionForm(::TComponent* AOwner = nullptr);

    // Shows the dialog modally for E; nothing while DuzDownloadURLProc is empty.
    // Code names where it failed: "DRAW" for drawing, "GALL" for the gallery.
    static void Send(const QString& Code, const std::exception& E);

    // First click: the optional information; second click: sends the report.
    void Button1Click();
    void Button2Click();
    // Opens our help pages.
    void Label4Click();
    // Hands the dialog to the translation of the editors' texts.
    void FormShow();
    // The report's query (after the service's address), every value percent-encoded.
    QString ReportQuery() const;

    ::TPanel* PanelMain = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TLabel* Label3 = nullptr;
    ::TLabel* LabelError = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TLabel* Label4 = nullptr;
    ::TLabel* LabelServer = nullptr;
    ::TButton* Button1 = nullptr;
    ::TButton* Button2 = nullptr;
    ::TPanel* Panel1 = nullptr;
    ::TLabel* Label7 = nullptr;
    ::TLabel* Label5 = nullptr;
    ::TLabel* Label6 = nullptr;
    ::TEdit* Email = nullptr;
    ::TMemo* MemoComments = nullptr;

    QString TheCode;
    const std::exception* TheException = nullptr;  // not owned
};

// The address of the report service and the values a report carries.
namespace duzexception {
extern const char* const ServiceURL;
QString IDE();
QString Product();
QString SubProduct();
QString Version();
QString Language();
// The build's word size: " 64bit" on 64-bit builds.
QString PlatformString();
// The kernel's major.minor, the distribution's name in quotes and the kernel's patch
// level as build; "Unknown" when the kernel version cannot be read.
QString GetWinVersion();
// The same from given kernel version and name (tests).
QString FormatOSVersion(const QString& KernelVersion, const QString& Name);
// The exception's message and class name (without namespaces).
QString ExceptionMessage(const std::exception& E);
QString ExceptionClassName(const std::exception& E);
QString ReadEmailRegistry();
void StoreEmailRegistry(const QString& Email);
// docs/index.html next to the program (or the folders above it).
QString HelpIndexURL();
}  // namespace duzexception

}  // namespace duz
