/*
 * Works out the program's folders from two starting points and keeps them in the shared project
 * data, where the other functions here look them up. SetFolderPaths therefore has to run first:
 * HistogramFolders builds on DataPathName, DovAdrHistogramu compares HisPathName with that list,
 * and RestoreStartFolder goes back to HisPathNameHelp.
 */
#include "core/FolderPaths.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Dialogs.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

// A folder as the program keeps it: "/" separators, no trailing one.
QString CleanFolder(const QString& folder)
{
    if (folder.isEmpty())
        return folder;
    QString f = QDir::cleanPath(QString(folder).replace(u'\\', u'/'));
    // The size test keeps the root folder "/" from being cut to nothing.
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    return f;
}

void SetFolderPaths(const QString& startFolder, const QString& documentsFolder)
{
    ProjectData& P = Project();
    const QString start = CleanFolder(startFolder);
    P.DokumentPath = CleanFolder(documentsFolder) + u"/Deriduradad"_s;
    // With "/" as the documents folder the join gives "//Deriduradad"; one slash is taken off.
    if (P.DokumentPath.startsWith(u"//"_s))
        P.DokumentPath.remove(0, 1);

    P.HisPathName = start;
    P.HisPathNameHelp = start;
    P.ResPathName = start;
    P.NameJournal = start + u"/Journal.txt"_s;
    P.PrurPathName = start + u"/Profile"_s;
    P.NameProhlizec = start + u"/Lumenar"_s;
    P.NameProhlizecSoub = start + u"/Vistek"_s;

    // Ends with "/", so it can be joined directly with a relative folder or cut off the front of a
    // full one.
    P.DataPathNamePred = P.DokumentPath + u'/';
    P.DataPathName = P.DokumentPath + u"/Histograms"_s;
    P.DataVyslPathName = P.DataPathName + u"/Calculated"_s;
    P.GrafTiskPathName = P.DokumentPath + u"/Graphs and Prints"_s;
    P.PrvotDataPathName = P.DokumentPath + u"/Raw data"_s;
    P.DLLPathName = P.DokumentPath + u"/Ormeta/DLL"_s;
    P.RunDivPathName = P.DokumentPath + u"/Ormeta/RunDivide"_s;
    P.ProjektPathName = P.DokumentPath + u"/Ormeta/Projects"_s;
    P.VyslPathName = P.DokumentPath + u"/Ormeta/Results"_s;
}

QStringList HistogramFolders()
{
    const QString base = Project().DataPathName;
    QStringList folders;
    for (const char16_t* name : {u"Calculated", u"Cross-section variability", u"Initial imperfections",
                                 u"Loads", u"Solidity and material characterics", u"Tests"})
        folders << base + u'/' + QString::fromUtf16(name);
    return folders;
}

bool DovAdrHistogramu()
{
    // Whole paths only: a sub-folder of an allowed folder is refused.
    if (HistogramFolders().contains(CleanFolder(Project().HisPathName)))
        return false;
    // The text ends the folder with "\"; shown with this system's separator.
    const QString folder = Project().DataPathName;
    DefMessageDlg(TextCis(4), FormatS(TextCis(499), {folder}).replace(folder + u'\\', folder + u'/'),
                  Dialogs::mtInformation, Dialogs::mbOK, mrOk);
    return true;
}

void RestoreStartFolder()
{
    // Before SetFolderPaths has run the text is empty, and the current folder stays as it is.
    const QString start = Project().HisPathNameHelp;
    if (!start.isEmpty())
        QDir::setCurrent(start);
}
