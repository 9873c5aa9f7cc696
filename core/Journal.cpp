/*
 * Keeps the text protocol of a session; writeRaw puts the bytes into the file, and the
 * time-stamped lines, separators, banners and header end there. Two states are tested separately:
 * the tick of the menu item Journal, which UlozJournal and OddelovacRun ask for, and the open file
 * g_file, which writeRaw asks for. ZahajJournal opens the file and writes the header, and
 * JournalClick starts or closes the journal. A failed write ends in journalFailed, which closes
 * the file and clears the tick and BolJournal together.
 */
#include "core/Journal.h"

#include "core/Catalogue.h"
#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <memory>

namespace {

QString g_folder;
std::function<double()> g_clock;
// Null means that no journal file is open. The tick of the menu item is a separate state, so code
// that changes one has to see to the other.
std::unique_ptr<QFile> g_file;  // FileJournal

// The clock is read afresh at each call, so the date and the time in the header come from two
// readings.
double now() { return g_clock ? g_clock() : Now(); }

QString timeText() { return FormatDateTime(FormatSettings().LongTimeFormat, now()); }
QString dateText() { return FormatDateTime(FormatSettings().ShortDateFormat, now()); }

bool checked(const TMenuItem* item) { return item && item->Checked(); }

// A failed write: the journal's error message with the system's reason, as the
// platform reports the input/output error of that write.
QString journalErrorText(const QString& reason)
{
    return WithReason(QStringLiteral("I/O Error journalu : ") + Project().NameJournal, reason);
}

// A write that fails (disk full, file removed under us) switches the journal off with
// one message instead of breaking off the command that was journalling.
void journalFailed(const QString& reason)
{
    ProjectData& P = Project();
    const QString text = journalErrorText(reason);
    // The file is closed before the message appears, so a line journalled while the dialog is open
    // finds g_file null and cannot raise a second message.
    ZavriJournal();
    P.BolJournal = false;
    if (Form1 && Form1->Journal)
        Form1->Journal->SetChecked(false);
    DefMessageDlg(TextCis(3), text, 1, Dialogs::mbOK, 1);
}

// Tests only the file, not the menu item. After a failure in the middle of the header the
// remaining lines therefore drop out here one by one without further messages.
void writeRaw(const QString& line)
{
    if (!g_file)
        return;
    // Progress is counted in bytes, not characters, because a letter such as "Č" takes two bytes
    // in UTF-8.
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    // The file is unbuffered: a line the disk takes only in part is written on until the
    // write that fails, which carries the system's reason.
    for (qsizetype done = 0; done < bytes.size();) {
        // If 60 of 100 bytes are taken, the next pass offers the remaining 40 from offset 60.
        const qint64 n = g_file->write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            journalFailed(g_file->errorString());
            // journalFailed has already reset g_file, so another pass of the loop would use a null
            // pointer.
            return;
        }
        done += n;
    }
}

// "text", blanks up to 37 characters, then "*" (no blanks when already that long).
QString boxLine(const QString& text)
{
    // The star lands in column 38, where starRow (5 + 33) and blankBox (5 + 1 + 31 + 1) also end.
    // The date label has 21 characters; with a date of 10 that makes 31, so 6 blanks follow.
    // Padding counts characters before the UTF-8 conversion, which keeps the "Čas" line aligned.
    constexpr int width = 37;
    return text + QString(std::max<qsizetype>(0, width - text.size()), QLatin1Char(' ')) +
           QLatin1Char('*');
}

QString stars(int n) { return QString(n, QLatin1Char('*')); }

QString joinPath(const QString& folder, const QString& rest)
{
    return folder + QLatin1Char('/') + rest;
}

// Needs g_file to be set already, since otherwise every line is dropped.
void writeHeader()
{
    const ProjectData& P = Project();
    const QString blankBox = QStringLiteral("     *") + QString(31, QLatin1Char(' ')) + '*';
    const QString starRow = QStringLiteral("     ") + stars(33);
    writeRaw(QStringLiteral(" "));
    writeRaw(starRow);
    writeRaw(blankBox);
    writeRaw(QStringLiteral("     *  Protokol programu Ormeta   *"));
    writeRaw(blankBox);
    writeRaw(starRow);
    writeRaw(blankBox);
    writeRaw(boxLine(QStringLiteral("     *  Datum      : ") + dateText()));
    writeRaw(boxLine(QStringLiteral("     *  Čas        : ") + timeText()));
    writeRaw(boxLine(QStringLiteral("     *  ") + TextCis(211) + QStringLiteral("    : ") +
                     P.CisVerze));
    writeRaw(boxLine(QStringLiteral("     *  Op.System  : ") + OperSystem()));
    writeRaw(blankBox);
    writeRaw(starRow);
    writeRaw(QStringLiteral("  "));

    // This line goes through UlozJournal, so unlike the raw lines around it, it also needs the
    // menu item to be ticked.
    UlozJournal(P.StrZaklOkno + QStringLiteral("Adresáře a nastavení"));
    writeRaw(QStringLiteral(" "));
    Oddelovac1();
    writeRaw(QStringLiteral("     * "));

    const struct {
        const char16_t* label;
        QString path;
    } folders[] = {
        {u"     * Ormeta      : ", P.HisPathName},
        {u"     * projektů      : ", P.ProjektPathName},
        {u"     * histogramů    : ", P.DataPathName},
        {u"     * DLL           : ", P.DLLPathName},
        {u"     * profilů       : ", P.PrurPathName},
        {u"     * výsledků      : ", P.VyslPathName},
        {u"     * grafů a tisků : ", P.GrafTiskPathName},
        {u"     * prvotních dat : ", P.PrvotDataPathName},
        {u"     * dokumentů     : ", joinPath(P.DokumentPath, QStringLiteral("Ormeta/Docs"))},
        {u"     * příkladů      : ", joinPath(P.DokumentPath, QStringLiteral("Ormeta/Examples"))},
    };
    for (const auto& f : folders)
        writeRaw(QString::fromUtf16(f.label) + f.path);

    const TForm1* F = Form1;
    // Takes a pointer to member so that the item is looked up only when the main window exists;
    // without the window, or with a null item, the line says "NE".
    const auto option = [&](const char16_t* label, TMenuItem* TForm1::*item) {
        writeRaw(QString::fromUtf16(label) + JournalYesNo(F && checked(F->*item)));
    };
    option(u"     * odhad Min/Max : ", &TForm1::OdhadMinMax1);
    option(u"     * příkaz.řádka  : ", &TForm1::PrikazRadek);
    option(u"     * kontrola DLL  : ", &TForm1::KontrolaDLL1);
    writeRaw(QStringLiteral("     * Jazyk         : ") +
             (F && checked(F->Cestina) ? QStringLiteral("čeština") : QStringLiteral("angličtina")));
    option(u"     * analýza OPT   : ", &TForm1::PrubehIntOpt);
    option(u"     * trendová OPT  : ", &TForm1::TrendOpt1);
    option(u"     * Četností zón1 : ", &TForm1::BolFxZon1);
    option(u"     * OrmetaDV    : ", &TForm1::RunDelSpu);
    option(u"     * Výpoč.grup    : ", &TForm1::VypocetGrup);
    option(u"     * RadUvudoComma : ", &TForm1::TcharCom);
    writeRaw(QStringLiteral("     * DateSeparator : ") + FormatSettings().DateSeparator);
    writeRaw(QStringLiteral("     * TimeSeparator : ") + FormatSettings().TimeSeparator);

    writeRaw(QStringLiteral("     * "));
    Oddelovac();
    writeRaw(QStringLiteral(" "));
}

}  // namespace

bool JournalOn() { return Form1 && checked(Form1->Journal); }

QString JournalYesNo(bool on) { return on ? QStringLiteral("ANO") : QStringLiteral("NE"); }

void UlozJournal(const QString& text)
{
    if (!JournalOn())
        return;
    writeRaw(timeText() + QStringLiteral("   ") + text);
}

void Oddelovac1() { writeRaw(QStringLiteral("     ") + stars(95)); }

void Oddelovac() { Oddelovac1(); }

// A mode other than 1 or 2 writes the banner alone and drops the text.
void OddelovacRun(int mode, const QString& word, const QString& text)
{
    if (!JournalOn())
        return;
    // "- RUN -" fills the box with 13 copies; any other word with 9 copies.
    const bool run = word == QStringLiteral("- RUN -");
    // The lines match in length when the repeated words fill the stars: "- RUN -" has 7
    // characters, 13 x 7 = 91, and both lines are 98 long. The other branch, 90 stars for 9
    // copies, comes out even for a word of 10 characters.
    const QString starLine = QStringLiteral("   **") + stars(run ? 91 : 90) + QStringLiteral("**");
    const QString wordLine = QStringLiteral("   * ") + word.repeated(run ? 13 : 9) + QStringLiteral(" *");
    if (mode == 2)
        UlozJournal(text);
    writeRaw(QStringLiteral(" "));
    writeRaw(starLine);
    writeRaw(wordLine);
    writeRaw(starLine);
    writeRaw(QStringLiteral(" "));
    if (mode == 1)
        UlozJournal(text);
}

void ZahajJournal()
{
    ProjectData& P = Project();
    const QString folder = g_folder.isEmpty() ? QDir::currentPath() : g_folder;
    const QString name = QStringLiteral("Journal.txt");
    P.NameJournal = QDir(folder).absoluteFilePath(name);
    P.BolJournal = true;
    // Releases a file left open by an earlier start before the same name is truncated.
    ZavriJournal();
    auto file = std::make_unique<QFile>(P.NameJournal);
    // An installed program's folder may be closed to the user: the journal then goes
    // where the settings go, the user's configuration folder.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QString userFolder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        if (!userFolder.isEmpty() && QDir().mkpath(userFolder)) {
            auto inUserFolder = std::make_unique<QFile>(QDir(userFolder).absoluteFilePath(name));
            if (inUserFolder->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
                // The name changes only after the second open has succeeded. If both fail,
                // NameJournal still holds the path in the first folder, and the message below
                // shows that one.
                P.NameJournal = inUserFolder->fileName();
                file = std::move(inUserFolder);
            }
        }
    }
    if (!file->isOpen()) {
        DefMessageDlg(TextCis(3), QStringLiteral("I/O Error journalu : ") + P.NameJournal, 1, Dialogs::mbOK, 1);
        if (Form1 && Form1->Journal)
            Form1->Journal->SetChecked(false);
        P.BolJournal = false;
        return;
    }
    // Must come before writeHeader, which writes through g_file.
    g_file = std::move(file);
    writeHeader();
}

void JournalClick()
{
    ProjectData& P = Project();
    if (!Form1 || !Form1->Journal)
        return;
    // The tick is set before ZahajJournal because the header's time-stamped line is written only
    // while the item is ticked. A start that fails takes the tick back.
    const bool on = !Form1->Journal->Checked();
    Form1->Journal->SetChecked(on);
    if (on) {
        ZahajJournal();
    } else {
        P.BolJournal = false;
        ZavriJournal();
    }
    UlozJournal(P.StrZaklOkno + QStringLiteral("Změna nastavení \"Protokol (Journal.txt)\" na ") +
                JournalYesNo(JournalOn()));
}

void WriteJournalLine(const QString& line) { writeRaw(line); }

// Leaves the menu item and BolJournal alone; callers that switch the journal off set those
// themselves.
void ZavriJournal()
{
    if (!g_file)
        return;
    g_file->close();
    g_file.reset();
}

bool JournalFileOpen() { return g_file != nullptr; }

// Takes effect at the next ZahajJournal; a file already open stays where it is.
void SetJournalFolder(const QString& folder) { g_folder = folder; }

void SetJournalClock(std::function<double()> clock) { g_clock = std::move(clock); }
