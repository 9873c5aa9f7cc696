// Dialog, language, version and system routines of the statistics library.
#include "platform/tarvolib/Tarvolib.h"

#include <QFileInfo>
#include <QSysInfo>

namespace {
bool czechMessages = true;

// The version each of our programs reports. The results-file reader compares file
// versions with the program's own, so the main program must not report less than the
// newest format it writes.
struct ProgramVersion {
    const char* name;  // executable name without folder and extension, lower case
    const char* version;
};
constexpr const char* kProductVersion = "1.5.6.5";
constexpr ProgramVersion kPrograms[] = {
    {"ormeta", kProductVersion},
    {"ormetadv", kProductVersion},
    {"lumenar", kProductVersion},
    {"trasnel", "1.1.37.0"},
};
}  // namespace

int DefMessageDlg(const QString& caption, const QString& text, int type,
                  Dialogs::TMsgDlgButtons buttons, int def, int /*help*/)
{
    return Dialogs::MessageDlg(caption, text, type, buttons, def);
}

void DodejDoMessage(bool czech)
{
    czechMessages = czech;
    // The buttons of the message dialogs speak the chosen language.
    using namespace Dialogs;
    static const struct {
        TMsgDlgBtn button;
        const char16_t* czech;
        const char16_t* english;
    } captions[] = {
        {mbYes, u"&Ano", u"&Yes"},           {mbNo, u"&Ne", u"&No"},
        {mbOK, u"OK", u"OK"},                {mbCancel, u"&Storno", u"Cancel"},
        {mbAbort, u"&Přerušit", u"&Abort"},  {mbRetry, u"&Opakovat", u"&Retry"},
        {mbIgnore, u"&Ignorovat", u"&Ignore"}, {mbAll, u"&Vše", u"&All"},
        {mbNoToAll, u"N&e všem", u"N&o to All"}, {mbYesToAll, u"A&no všem", u"Yes to &All"},
        {mbHelp, u"&Nápověda", u"&Help"},
    };
    for (const auto& c : captions)
        SetButtonCaption(c.button, QString::fromUtf16(czech ? c.czech : c.english));
}

bool MessageLanguageCzech()
{
    return czechMessages;
}

QString ProductVersion()
{
    return QString::fromLatin1(kProductVersion);
}

QString Verze(const QString& fileName)
{
    // Paths may come in the stored form with "\\".
    QString base = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/')))
                       .fileName()
                       .toLower();
    if (base.endsWith(QStringLiteral(".exe")))
        base.chop(4);
    for (const ProgramVersion& p : kPrograms) {
        if (base == QLatin1String(p.name))
            return QString::fromLatin1(p.version);
    }
    return QStringLiteral("0.0.0.0");
}

QString OperSystem()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() +
           QLatin1Char(' ') + QSysInfo::kernelVersion() + QStringLiteral(", ") +
           QSysInfo::currentCpuArchitecture() + QLatin1Char(')');
}

int CentrLeft(int labelWidth, int x, int w)
{
    return x + (w - labelWidth) / 2;
}

QString UndefinedText()
{
    return QStringLiteral(" undefined");
}
