#include "ui/Help.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/ResultsFile.h"
#include "core/StartPrograms.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm4.h"
#include "engine/ModelTable.h"
#include "platform/profile/IniFile.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace Help {

namespace {

QString folder(const QString& stored) { return QDir::fromNativeSeparators(stored); }

QString startFolder() { return folder(Project().HisPathNameHelp); }

// An existing folder, else the start folder (a dialog must open somewhere sensible).
QString existingOr(const QString& wanted)
{
    return !wanted.isEmpty() && QFileInfo(wanted).isDir() ? wanted : startFolder();
}

QString chooseFile(const QString& initialDir, const QString& filter)
{
    Dialogs::FileRequest request;
    request.filter = filter;
    request.initialDir = initialDir;
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    return answer.accepted ? answer.fileName : QString();
}

void exclusiveHelpChoice(TMenuItem* clicked, TMenuItem* other)
{
    const bool was = clicked->Checked();
    other->SetChecked(was);
    clicked->SetChecked(!was);
}

}  // namespace

QString HelpFolder()
{
    // Beside the program first, wherever it was started from (the build's bin/, a copy
    // of it, the installed program folder); then the start folder; then the sources of a
    // build tree, for programs built elsewhere in it.
    const QString exe = Shell::ProgramFolder();
    QStringList candidates{exe + u"/docs"_s};
    if (!startFolder().isEmpty())
        candidates << startFolder() + u"/docs"_s;
    candidates << exe + u"/../docs"_s << exe + u"/../../docs"_s << exe + u"/../../../docs"_s;
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate + u"/index.html"_s))
            return QDir::cleanPath(candidate);
    return QDir::cleanPath(candidates.first());
}

QStringList HelpPages()
{
    return {u"index.html"_s,   u"main-window.html"_s, u"variables.html"_s, u"models-and-groups.html"_s,
            u"run.html"_s,     u"method.html"_s,      u"results.html"_s,   u"settings.html"_s,
            u"programs.html"_s};
}

namespace {

// While the desktop looks for a program to show the help (a desktop without a browser
// takes several seconds to give up), the main window shows the application-start cursor:
// until the desktop gives up, or for as long as it usually takes to show a page.
constexpr int kDesktopAnswerMs = 12000;

struct HelpCursor {
    int asked = 0;  // which hand-over the cursor belongs to
};

void endWaitCursor(int asked)
{
    if (WindowState<HelpCursor>().asked != asked)
        return;
    if (Form1 && Form1->Cursor() == crAppStart)
        Form1->SetCursor(crDefault);
}

int beginWaitCursor()
{
    const int asked = ++WindowState<HelpCursor>().asked;
    if (Form1)
        Form1->SetCursor(crAppStart);
    if (QCoreApplication* app = QCoreApplication::instance())
        QTimer::singleShot(kDesktopAnswerMs, app, [asked] { endWaitCursor(asked); });
    return asked;
}

// Hands a help file (at a topic's anchor when `anchor` is not empty) to the desktop. A
// start the desktop cannot perform is not reported; the cursor comes back.
bool showHelpFile(const QString& path, const QString& anchor = QString())
{
    const int asked = beginWaitCursor();
    const auto lateFailure = [asked](const QString&) { endWaitCursor(asked); };
    bool handed = false;
    if (anchor.isEmpty()) {
        handed = Shell::OpenDocument(path, lateFailure);
    } else {
        QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
        url.setFragment(anchor);
        handed = Shell::OpenUrl(url.toString(), lateFailure);
    }
    if (!handed)
        endWaitCursor(asked);
    return handed;
}

}  // namespace

bool OpenHelpPage(const QString& page)
{
    // Only a plain page name: a path from elsewhere must not reach the browser as help.
    if (page.isEmpty() || page.contains(u'/') || page.contains(u'\\'))
        return false;
    const QString path = HelpFolder() + u'/' + page;
    if (!QFileInfo::exists(path))
        return false;
    return showHelpFile(path);
}

QString HelpContentsFile()
{
    QStringList folders;
    if (!startFolder().isEmpty())
        folders << startFolder();
    folders << Shell::ProgramFolder();
    for (const QString& f : folders)
        if (QFileInfo(f + u"/Ormeta.htm"_s).isFile())
            return QDir::cleanPath(f + u"/Ormeta.htm"_s);
    return QString();
}

QString HelpAnchor(int context)
{
    return context > 0 ? u"context-"_s + QString::number(context) : QString();
}

namespace {

// The help in the chosen format, at a topic; `journal` writes the main window's line.
bool showHelp(int context, bool journal)
{
    TForm1* F = Form1;
    if (!F || F->HTML1->Checked()) {
        QString file = HelpContentsFile();
        if (file.isEmpty())
            file = (startFolder().isEmpty() ? Shell::ProgramFolder() : startFolder()) + u"/Ormeta.htm"_s;
        return showHelpFile(file, HelpAnchor(context));
    }
    ProjectData& P = Project();
    QString file;
    for (const QString& name : {u"Ormeta.HLP"_s, u"ORMETA.HLP"_s, u"Ormeta.hlp"_s})
        if (QFileInfo(startFolder() + u'/' + name).isFile())
            file = startFolder() + u'/' + name;
    if (file.isEmpty()) {
        if (P.BolHelp) {
            DefMessageDlg(TextCis(4), FormatS(TextCis(387), {startFolder() + u"/Ormeta.HLP"_s}),
                          Dialogs::mtWarning, Dialogs::mbOK, Dialogs::mrOk);
            P.BolHelp = false;
        }
        return false;
    }
    if (journal)
        UlozJournal(P.StrZaklOkno + u"Help programu Ormeta"_s);
    // The older format's viewer knows no topics of ours: it shows the file.
    return showHelpFile(file);
}

}  // namespace

bool OProgramuClick(int context) { return showHelp(context, true); }

bool HelpOnContext(int context) { return showHelp(context, false); }

void HTML1Click()
{
    if (Form1)
        exclusiveHelpChoice(Form1->HTML1, Form1->WIN1);
}

void WIN1Click()
{
    if (Form1)
        exclusiveHelpChoice(Form1->WIN1, Form1->HTML1);
}

void OVerziClick()
{
    UlozJournal(Project().StrZaklOkno + u"Help o verzi programu"_s);
    if (Form1) {
        Form1->StrGrReOpen->SetVisible(false);
        Form1->StrGrReOpenVysl->SetVisible(false);
        if (Form4)
            Form1->SetEnabled(false);
    }
    if (Form4)
        Form4->Show();
}

void OAdresch1Click()
{
    const ProjectData& P = Project();
    auto shown = [](const QString& path) { return QDir::toNativeSeparators(path); };
    // The program's line names the start folder: HisPathName starts there but file
    // dialogs move it to the folder last used.
    QString text = u'\t' + FormatS(TextCis(104), {shown(P.HisPathNameHelp), shown(P.PrurPathName), shown(P.DataPathName),
                                                    shown(P.GrafTiskPathName), shown(P.PrvotDataPathName),
                                                    shown(P.ProjektPathName), shown(P.VyslPathName),
                                                    shown(P.DLLPathName), shown(P.RunDivPathName),
                                                    shown(P.DokumentPath), shown(P.DokumentPath)});
    // The text appends the two sub-folders with the other system's separator.
    const QString sep = QDir::toNativeSeparators(u"/"_s);
    text.replace(u"\\Ormeta\\Docs"_s, sep + u"Ormeta"_s + sep + u"Docs"_s);
    text.replace(u"\\Ormeta\\Examples"_s, sep + u"Ormeta"_s + sep + u"Examples"_s);
    DefMessageDlg(TextCis(2), text, Dialogs::mtInformation, Dialogs::mbOK, Dialogs::mrOk);
}

void BTrasnelClick() { ::BTrasnelClick(); }

bool VolejPictureClick() { return StartLumenar(); }

bool ProhlSoub()
{
    const ProjectData& P = Project();
    const QString graphs = existingOr(folder(P.GrafTiskPathName));
    const QFileInfo viewer(folder(P.NameProhlizecSoub));
    if (viewer.isFile() && viewer.isExecutable())
        return Shell::StartDetached(viewer.absoluteFilePath(), {}, graphs);
    const QString file = chooseFile(graphs, u"Text (*.txt)|*.txt|All files (*.*)|*.*"_s);
    return !file.isEmpty() && OpenTextFile(file);
}

bool BitBtn37Click()
{
    const QString examples = existingOr(folder(Project().DokumentPath) + u"/Ormeta/Examples"_s);
    const QString file = chooseFile(examples, u"PDF (*.pdf)|*.pdf"_s);
    return !file.isEmpty() && OpenPdf(file);
}

bool OpenTextFile(const QString& path) { return QFileInfo(path).isFile() && Shell::OpenDocument(path); }
bool OpenPdf(const QString& path) { return QFileInfo(path).isFile() && Shell::OpenDocument(path); }

QString ContactAddress(int button)
{
    switch (button) {
    case 1: return u"support@ormeta.example.org"_s;
    case 2: return u"method@ormeta.example.org"_s;
    case 3: return u"development@ormeta.example.org"_s;
    default: return QString();
    }
}

bool MailButtonClick(int button)
{
    const QString address = ContactAddress(button);
    if (address.isEmpty())
        return false;
    const QString url = u"mailto:"_s + address;
    if (button <= 2)
        UlozJournal(u"Help o verzi    : Spuštění poštovního programu "_s + url);
    // The desktop's handler may take the address and only then find no mail program.
    const auto noMailProgram = [] {
        DefMessageDlg(QString(), TextCis(215), Dialogs::mtCustom, Dialogs::mbOK, Dialogs::mrOk);
    };
    if (Shell::OpenUrl(url, [noMailProgram](const QString&) { noMailProgram(); }))
        return true;
    noMailProgram();
    return false;
}

void InstallHelp()
{
    // F1 in any window asks for the help of the focused control's topic.
    HelpContexts::SetHandler([](int context) { return HelpOnContext(context); });
    TForm1* F = Form1;
    if (F) {
        const auto help = [](TObject*) { OProgramuClick(); };
        F->OProgramu->OnClick = help;
        F->OProgramu1->OnClick = help;
        const auto about = [](TObject*) { OVerziClick(); };
        F->OVerzi->OnClick = about;
        F->Overzi1->OnClick = about;
        const auto folders = [](TObject*) { OAdresch1Click(); };
        F->BitBtn34->OnClick = folders;
        F->OAdresach2->OnClick = folders;
        F->HTML1->OnClick = [](TObject*) { HTML1Click(); };
        F->WIN1->OnClick = [](TObject*) { WIN1Click(); };
        const auto pictures = [](TObject*) { VolejPictureClick(); };
        F->VolejPicture->OnClick = pictures;
        F->ProhlizecGrafu1->OnClick = pictures;
        const auto texts = [](TObject*) { ProhlSoub(); };
        F->BitBtn10->OnClick = texts;
        F->ProhlizecTextu1->OnClick = texts;
        const auto pdf = [](TObject*) { BitBtn37Click(); };
        F->BitBtn37->OnClick = pdf;
        F->TextAdobe->OnClick = pdf;
        F->BTrasnel->OnClick = [](TObject*) { BTrasnelClick(); };
    }
    TForm4* W = Form4;
    if (!W)
        return;
    if (F) {
        W->SetColor(F->Color());
        const TColor text = F->RadButModel->Font().Color;
        for (TLabel* label : {W->Label1, W->Label2, W->Label3, W->Label4, W->Label5, W->Label6, W->Label7,
                              W->Label8, W->Label9, W->Label10})
            label->SetFontColor(text);
    }
    W->BitBtn1->OnClick = [](TObject*) { MailButtonClick(1); };
    W->BitBtn2->OnClick = [](TObject*) { MailButtonClick(2); };
    W->BitBtn3->OnClick = [](TObject*) { MailButtonClick(3); };
    W->BitBtn4->OnClick = [W](TObject*) { W->Close(); };
    W->OnClose = [W](TObject*, TCloseAction&) {
        UlozJournal(u"Help o verzi    : Ukončení okna"_s);
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 4, W);
        if (Form1)
            Form1->SetEnabled(true);
    };
}

}  // namespace Help
