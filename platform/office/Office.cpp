/*
 * Writes a generated workbook or empty text document to a newly named file in the hand-over
 * folder, then asks the shell to open it. Both public openers share one path and differ only in
 * base name, extension and bytes; the first step that fails decides the result. The folder setting
 * is shared by the whole process and read at each hand-over, so a change affects later files only.
 */
#include "platform/office/Office.h"
#include "platform/sys/SafeSave.h"

#include "platform/shell/Shell.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace office {

using namespace Qt::StringLiterals;

namespace {

QString& FolderSetting()
{
    // Returned by reference, so the setter changes the very string the getter reads.
    static QString folder;
    return folder;
}

// A name not yet taken in the folder: base.ext, else base-2.ext, base-3.ext, …
QString FreeName(const QDir& dir, const QString& base, const QString& ext)
{
    QString path = dir.filePath(base + u"."_s + ext);
    for (int i = 2; QFileInfo::exists(path); ++i)
        path = dir.filePath(base + u"-"_s + QString::number(i) + u"."_s + ext);
    return path;
}

// Only the characters a file name can safely carry on every desktop.
QString SafeBase(const QString& base)
{
    QString out;
    // Replaced one for one, dots and slashes included, so the base cannot add a folder or
    // extension: "a/b.c" becomes "a_b_c".
    for (QChar c : base)
        out += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : u'_';
    return out.isEmpty() ? u"Ormeta"_s : out;
}

HandOver WriteAndOpen(const QString& base, const QString& ext, const QByteArray& bytes,
                      QString* writtenPath, Shell::LateFailure onLateFailure, QString* reason)
{
    const QDir dir(HandOverFolder());
    if (!dir.mkpath(u"."_s))
        return HandOver::WriteFailed;
    const QString stamp = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    // A second hand-over of the same base within one second gets "-2" after the stamp.
    const QString path = FreeName(dir, SafeBase(base) + u"-"_s + stamp, ext);
    if (QString error; !SafeSave::WriteBytes(path, bytes, &error)) {
        if (reason)
            *reason = SafeSave::ReasonOf(path, error);
        return HandOver::WriteFailed;
    }
    // Set before opening, so the caller has the path even when the result is NoApplication.
    if (writtenPath)
        *writtenPath = path;
    return Shell::OpenDocument(path, std::move(onLateFailure)) ? HandOver::Opened
                                                                : HandOver::NoApplication;
}

}  // namespace

void SetHandOverFolder(const QString& folder) { FolderSetting() = folder; }

QString HandOverFolder()
{
    if (!FolderSetting().isEmpty())
        return FolderSetting();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
        .filePath(u"Ormeta-office"_s);
}

HandOver OpenInSpreadsheet(const QString& baseName, const QString& sheetName,
                           const SheetCells& cells, QString* writtenPath,
                           Shell::LateFailure onLateFailure, QString* reason)
{
    return WriteAndOpen(baseName, u"xlsx"_s, XlsxWorkbook(sheetName, cells), writtenPath,
                        std::move(onLateFailure), reason);
}

HandOver OpenNewTextDocument(QString* writtenPath, Shell::LateFailure onLateFailure, QString* reason)
{
    return WriteAndOpen(u"Dokument"_s, u"odt"_s, EmptyTextDocument(), writtenPath,
                        std::move(onLateFailure), reason);
}

}  // namespace office
