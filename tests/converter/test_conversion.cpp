// The converter's window as the user drives it: open an older results file, save it
// into the output folder, and open the result with the main program's results reader.
#include "converter/LegacyFiles.h"
#include "converter/TrasnelForm.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "core/ResultsFile.h"
#include "core/ValueStream.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"
#include "support/Fifo.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

Dialogs::FileAnswer Chosen(const QString& name)
{
    Dialogs::FileAnswer a;
    a.accepted = true;
    a.fileName = name;
    return a;
}

class Conversion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        documents = home.file(u"Documents"_s);
        results = documents + u"/Deriduradad/Ormeta/Results"_s;
        output = results + u"2010"_s;
        ASSERT_TRUE(QDir().mkpath(results));
        // The output folder is one of the user's data folders, as the launcher makes them.
        ASSERT_TRUE(QDir().mkpath(output));
        options.startFolder = home.path();
        options.documentsFolder = documents;
        options.iniFile = home.file(u"Trasnel.INI"_s);
        form = std::make_unique<trasnel::TForm1>();
        form->Start(options);
    }
    void TearDown() override { SetDefaultLanguageCzech(true); }

    QString putOld(const QString& name, const QByteArray& bytes)
    {
        const QString path = results + u'/' + name;
        EXPECT_TRUE(testsupport::writeFile(path, bytes));
        return path;
    }
    void open(const QString& path)
    {
        responder.fileAnswers.push_back(Chosen(path));
        form->OpenVysledky->Click();
    }
    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : responder.messages())
            out << m.text;
        return out;
    }

    testsupport::TempHome home;
    QString documents, results, output;
    trasnel::TrasnelOptions options;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    std::unique_ptr<trasnel::TForm1> form;
};

TEST_F(Conversion, ConvertedFileOpensInTheMainProgram)
{
    open(putOld(u"nosnik.Vys"_s, SampleLegacyFile()));
    ASSERT_TRUE(responder.messages().empty()) << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(responder.asked[0].file.initialDir, results + u'/');
    EXPECT_EQ(form->JmenoVysledky->Caption(), u"nosnik.Vys  ( version 1.0.76 )"_s);
    EXPECT_EQ(form->ProjectLabel(), u"nosnik.dAN"_s);
    ASSERT_TRUE(form->SaveVysledky->Enabled());

    responder.fileAnswers.push_back(Chosen(u"nosnik.Vys"_s));
    form->SaveVysledky->Click();
    ASSERT_EQ(responder.asked.size(), 2u);
    const Dialogs::FileRequest& save = responder.asked[1].file;
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.fileName, u"nosnik"_s);
    EXPECT_EQ(save.initialDir, output + u'/');
    EXPECT_EQ(form->JmenoVysledky2->Caption(), u"nosnik.Vys"_s);
    EXPECT_TRUE(form->Label5->Caption().contains(u"ú s p ě š n ý"_s));
    EXPECT_TRUE(form->Label5->Caption().contains(u"   ----->   nosnik.Vys"_s));
    EXPECT_FALSE(form->SaveVysledky->Enabled());

    // The header: the converter's own version and all six markers, every text tagged.
    const QString converted = output + u"/nosnik.Vys"_s;
    QByteArray bytes = testsupport::readFile(converted);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    TValueReader r(buffer);
    EXPECT_EQ(r.ReadString(), u"POPIS DAT"_s);
    EXPECT_EQ(r.ReadString(), u"1.01.37.00"_s);
    EXPECT_EQ(r.ReadString(), u"verze 1.0.20"_s);
    r.ReadBoolean();
    EXPECT_EQ(r.ReadString(), u"verze 1.0.24"_s);
    r.ReadBoolean();
    EXPECT_EQ(r.ReadString(), u"verze 1.0.70"_s);
    EXPECT_TRUE(r.ReadBoolean());  // the file's texts are Czech
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadString(), u"verze 1.0.73"_s);
    EXPECT_EQ(r.ReadInteger(), 1);
    EXPECT_EQ(r.ReadString(), u"verze 1.0.75"_s);
    r.ReadBoolean();
    EXPECT_EQ(r.ReadString(), u"DODATKY-KONEC"_s);
    EXPECT_EQ(r.ReadString(), sample::kTitle);

    // The main program reads it (the user works in English here, the file is Czech: the
    // summation and parametric blocks must still be there).
    ResetProjectData();
    ProjectData& p = Project();
    p.CisVerze = u"1.5.6.5"_s;
    responder.defaultMessageAnswer = mrOk;
    const size_t before = responder.messages().size();
    ASSERT_TRUE(OtevriVysledky(converted));
    const auto after = responder.messages();
    ASSERT_EQ(after.size(), before + 1);  // only the note that older files are interpolated
    EXPECT_EQ(after.back().type, Dialogs::mtInformation);

    EXPECT_EQ(p.CelRowM, 2);
    EXPECT_EQ(p.PoleVysl[1][2], 0.5);
    EXPECT_EQ(p.PoleVysl[2][1], 0.75);
    EXPECT_EQ(p.CelRowP, 2);
    EXPECT_EQ(p.PoleProm[1][1], u"R"_s);
    EXPECT_EQ(p.PoleProm[1][2], sample::kSumaType);
    EXPECT_EQ(p.PoleProm[1][3], u"odpor"_s);
    EXPECT_EQ(p.PoleProm[1][7], u"Histograms\\Loads"_s);
    EXPECT_EQ(p.PoleProm[1][8], u"únosnost"_s);
    EXPECT_EQ(p.PoleHist[1][4], 0.4);
    EXPECT_EQ(p.PoleHistSuma[1][2], 0.4);
    EXPECT_EQ(p.PolePromSuma[1][1][6], u"Histograms\\Calculated"_s);
    EXPECT_EQ(p.PoleParRoz[2][22], u"p22"_s);
    EXPECT_EQ(p.CelRowG, 1);
    EXPECT_EQ(p.PoleVyslB1[1][1], 0.5);
    // Group rows travel in the older layout; the main program adds the type column.
    EXPECT_EQ(p.PolePromGrupy[1][1][1], u"gR"_s);
    EXPECT_EQ(p.PolePromGrupy[1][1][2], u"Histogram"_s);
    EXPECT_EQ(p.PolePromGrupy[1][1][3], u"grupa"_s);
    EXPECT_TRUE(p.VyslHistB1[1]);
    EXPECT_TRUE(p.VyslHistFS);
    EXPECT_EQ(p.AktRowFSV, 1);
    EXPECT_EQ(p.PolePromKombFS[1][2], u"komb"_s);
    EXPECT_EQ(p.PolePromSumaFS[2][2], u"sfs"_s);
    EXPECT_EQ(p.PoleVyslFS[2], 0.9);
}

TEST_F(Conversion, FileWithoutReliabilityFunctionIsWrittenWithZero)
{
    SampleOptions o;
    o.withReliability = false;
    open(putOld(u"bez.Vys"_s, SampleLegacyFile(o)));
    responder.fileAnswers.push_back(Chosen(u"bez.Vys"_s));
    form->SaveVysledky->Click();
    const QByteArray bytes = testsupport::readFile(output + u"/bez.Vys"_s);
    // The group flag (true), then the integer 0, and nothing after it.
    EXPECT_TRUE(bytes.endsWith(QByteArray("\x09\x02\x00", 3)));

    ResetProjectData();
    Project().CisVerze = u"1.5.6.5"_s;
    responder.defaultMessageAnswer = mrOk;
    ASSERT_TRUE(OtevriVysledky(output + u"/bez.Vys"_s));
    EXPECT_FALSE(Project().VyslHistFS);
    EXPECT_EQ(Project().CelRowG, 1);
}

// After any failed read the tables are empty: the save command, enabled as after every
// open, writes nothing and says so.
TEST_F(Conversion, UnreadableFilesLeaveNothingToSave)
{
    responder.defaultMessageAnswer = mrOk;
    const QByteArray good = SampleLegacyFile();
    // A file in the current encoding: the one the converter itself writes.
    open(putOld(u"good.Vys"_s, good));
    responder.fileAnswers.push_back(Chosen(u"current.Vys"_s));
    form->SaveVysledky->Click();
    ASSERT_TRUE(QFile::copy(output + u"/current.Vys"_s, results + u"/current.Vys"_s));
    SampleOptions newer;
    newer.version = u"1.2.0"_s;
    SampleOptions longLibrary;
    longLibrary.library = QString(250, u'x');
    SampleOptions outside;
    outside.library = u"../../../../outside/evil.dll"_s;
    const testsupport::Fifo fifo(results + u"/fifo.Vys"_s);
    ASSERT_TRUE(fifo.made());

    const struct {
        const char* what;
        QString file;
        QString message;  // part of the text shown
    } cases[] = {
        {"current encoding", results + u"/current.Vys"_s, u"\tSoubor dat \r\n\t\t\tcurrent.Vys\r\n\r\n"_s},
        {"cut short", putOld(u"cut.Vys"_s, good.left(good.size() / 2)),
         u"\tSoubor dat \r\n\t\t\tcut.Vys\r\n\r\nDatový soubor již byl převeden do tvaru vyhovujícího kompilátoru verze 2010."_s},
        {"newer version", putOld(u"newer.Vys"_s, SampleLegacyFile(newer)), u"1.01.37.00   Actual Ormeta version number\r\n1.2.0"_s},
        {"library path too long", putOld(u"lib.Vys"_s, SampleLegacyFile(longLibrary)), u"> 256"_s},
        {"library outside its folder", putOld(u"outside.Vys"_s, SampleLegacyFile(outside)), u"již byl převeden"_s},
        {"a FIFO", results + u"/fifo.Vys"_s, u"Not a regular file (a FIFO)"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t before = responder.messages().size();
        open(c.file);
        const auto messages = responder.messages();
        ASSERT_EQ(messages.size(), before + 1);
        EXPECT_EQ(messages.back().type, Dialogs::mtError);
        EXPECT_TRUE(messages.back().text.contains(c.message)) << messages.back().text.toStdString();
        EXPECT_TRUE(form->SaveVysledky->Enabled());
        EXPECT_EQ(form->Data().tables->CelRowM, 0);
        EXPECT_EQ(form->Data().tables->CelRowP, 0);

        // Even when asked to, nothing is written and the label says so.
        const size_t asked = responder.asked.size();
        form->SaveVysledkyClick(nullptr);
        EXPECT_EQ(responder.asked.size(), asked);
        EXPECT_EQ(form->Label5->Caption(), u"Převod dat  n e b y l  proveden."_s);
    }
    EXPECT_EQ(QDir(output).entryList(QDir::Files), QStringList{u"current.Vys"_s});
}

// What follows the last item of a file (here 64 KB of zeros) is not read: the file opens
// without a word, as the same file without it.
TEST_F(Conversion, WhatFollowsTheLastItemIsLeftOutSilently)
{
    responder.defaultMessageAnswer = mrOk;
    const QByteArray trailed = testsupport::readFile(testsupport::dataPath(u"hostile/legacy_results_then_64_kb_of_zeros.Vys"_s));
    open(putOld(u"plain.Vys"_s, trailed.left(trailed.size() - 65536)));
    const QString plainLabel = form->JmenoVysledky->Caption();
    open(putOld(u"trailed.Vys"_s, trailed));
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_TRUE(form->SaveVysledky->Enabled());
    EXPECT_EQ(form->Data().Nazev, u"title"_s);
    EXPECT_TRUE(form->Data().tables->VyslHist);
    EXPECT_EQ(form->JmenoVysledky->Caption(), QString(plainLabel).replace(u"plain"_s, u"trailed"_s));
}

TEST_F(Conversion, RefusedOrCancelledSaveIsNotReportedAsDone)
{
    const QString old = putOld(u"a.Vys"_s, SampleLegacyFile());
    open(old);
    responder.fileAnswers.push_back(Chosen(u"a.Vys"_s));
    form->SaveVysledky->Click();
    const QString written = output + u"/a.Vys"_s;
    const QByteArray first = testsupport::readFile(written);
    ASSERT_FALSE(first.isEmpty());

    // Opened again, the output label still names the earlier file: a cancelled save
    // dialog is not reported as done all the same.
    open(old);
    EXPECT_EQ(form->JmenoVysledky2->Caption(), u"a.Vys"_s);
    responder.fileAnswers.push_back(Dialogs::FileAnswer{});
    form->SaveVysledky->Click();
    EXPECT_EQ(form->Label5->Caption(), u"Převod dat  n e b y l  proveden."_s);
    EXPECT_TRUE(form->SaveVysledky->Enabled());

    // The same file again: the overwrite question, answered No.
    testsupport::writeFile(written, "keep me");
    responder.fileAnswers.push_back(Chosen(u"a.Vys"_s));
    responder.messageAnswers.push_back(mrNo);
    form->SaveVysledky->Click();
    const auto question = responder.messages().back();
    EXPECT_EQ(question.caption, u"P o t v r z e n í"_s);
    EXPECT_EQ(question.buttons, Dialogs::mbYesNo);
    EXPECT_EQ(question.defaultResult, mrYes);
    EXPECT_TRUE(question.text.contains(u"p  ř  e  p  s  a  t"_s));
    EXPECT_EQ(testsupport::readFile(written), QByteArray("keep me"));
    EXPECT_EQ(form->Label5->Caption(), u"Převod dat  n e b y l  proveden."_s);
    EXPECT_TRUE(form->JmenoVysledky2->Caption().isEmpty());
    EXPECT_TRUE(form->SaveVysledky->Enabled());

    // Yes replaces the file.
    responder.fileAnswers.push_back(Chosen(u"a.Vys"_s));
    responder.messageAnswers.push_back(mrYes);
    form->SaveVysledky->Click();
    EXPECT_EQ(testsupport::readFile(written), first);
    EXPECT_FALSE(form->SaveVysledky->Enabled());
}

TEST_F(Conversion, AFullDiskKeepsTheOldFileAndIsNotReportedAsDone)
{
    testsupport::FullDisk disk;
    const QString target = disk.file(u"a.Vys"_s);
    ASSERT_TRUE(testsupport::writeFile(target, "keep me"));
    open(putOld(u"a.Vys"_s, SampleLegacyFile()));
    disk.fill();
    responder.fileAnswers.push_back(Chosen(target));
    responder.messageAnswers.push_back(mrYes);  // replace the existing file
    responder.defaultMessageAnswer = mrOk;
    form->SaveVysledky->Click();
    EXPECT_EQ(testsupport::readFile(target), QByteArray("keep me"));
    EXPECT_TRUE(messageTexts().last().contains(u"a.Vys"_s)) << messageTexts().join(u" | "_s).toStdString();
    EXPECT_EQ(form->Label5->Caption(), u"Převod dat  n e b y l  proveden."_s);
}

TEST_F(Conversion, ConfigurationFileKeepsPositionLanguageAndJournal)
{
    // No file yet: the window is centred.
    EXPECT_EQ(form->Position(), poScreenCenter);
    EXPECT_EQ(form->Width(), 550);
    EXPECT_EQ(form->Height(), 250);
    // The labels are Czech in both languages.
    EXPECT_EQ(form->LSoubor->Caption(), u"Soubor pro převod :"_s);
    EXPECT_EQ(form->LSoubor2->Caption(), u"Výstupní soubor :"_s);

    form->SetBounds(40, 30, 550, 250);
    form->Cestina->SetChecked(true);
    form->Anglictina->SetChecked(false);
    form->Journal->SetChecked(true);
    form->Close();
    const TIniFile ini(options.iniFile);
    EXPECT_EQ(ini.ReadInteger(u"--  Position  --"_s, u"Ormeta-Form1.left"_s, -1), 40);
    EXPECT_TRUE(ini.ReadBool(u"--  Nastaveni --"_s, u"Form1 Jazyk - cestina"_s, false));

    trasnel::TForm1 again;
    again.Start(options);
    EXPECT_EQ(again.Position(), poDesigned);
    EXPECT_EQ(again.Left(), 40);
    EXPECT_EQ(again.Top(), 30);
    EXPECT_TRUE(again.Cestina->Checked());
    EXPECT_EQ(again.LSoubor->Caption(), u"Soubor pro převod :"_s);

    // The journal option writes the open command's line.
    responder.fileAnswers.push_back(Dialogs::FileAnswer{});
    again.OpenVysledky->Click();
    EXPECT_TRUE(again.SaveVysledky->Enabled());  // also after a cancelled dialog
    const QByteArray journal = testsupport::readFile(home.file(u"Journal.txt"_s));
    EXPECT_TRUE(journal.contains("   OpenVysledky")) << journal.toStdString();
}

// A journal line starts with the time in the long time format, with the time separator of
// the settings in the configuration file.
TEST_F(Conversion, AJournalLineStartsWithTheTimeInTheSettingsFormat)
{
    const struct {
        int separator;  // 0: no key
        const char* pattern;
    } cases[] = {
        {0, "^\\d\\d:\\d\\d:\\d\\d   OpenVysledky \n$"},
        {'.', "^\\d\\d\\.\\d\\d\\.\\d\\d   OpenVysledky \n$"},
        {'-', "^\\d\\d:\\d\\d:\\d\\d   OpenVysledky \n$"},  // not a separator the settings offer
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.separator);
        QFile::remove(options.iniFile);
        QFile::remove(home.file(u"Journal.txt"_s));
        if (c.separator) {
            TIniFile ini(options.iniFile);
            TIniFileUpdate save(ini);
            ini.WriteInteger(u"--  Setting  --"_s, u"TimeSeparator"_s, c.separator);
        }
        trasnel::TForm1 converter;
        converter.Start(options);
        converter.Journal->SetChecked(true);
        responder.fileAnswers.push_back(Dialogs::FileAnswer{});
        converter.OpenVysledky->Click();
        const QString journal = QString::fromUtf8(testsupport::readFile(home.file(u"Journal.txt"_s)));
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(c.pattern)).match(journal).hasMatch())
            << journal.toStdString();
    }
}

// Started from a folder it cannot write, the converter adds its journal line where the main
// program then keeps its journal: the user's configuration folder.
TEST_F(Conversion, AJournalLineGoesWhereTheMainProgramKeepsItsJournal)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString userJournal =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(u"Ormeta/Journal.txt"_s);
    QFile::remove(userJournal);
    ASSERT_TRUE(testsupport::writeFile(home.file(u"plain"_s), "x"));
    options.startFolder = home.file(u"plain/start"_s);
    trasnel::TForm1 blocked;
    blocked.Start(options);
    blocked.Journal->SetChecked(true);
    responder.fileAnswers.push_back(Dialogs::FileAnswer{});
    blocked.OpenVysledky->Click();
    const QByteArray journal = testsupport::readFile(userJournal);
    QFile::remove(userJournal);
    QStandardPaths::setTestModeEnabled(false);
    EXPECT_TRUE(journal.contains("   OpenVysledky")) << journal.toStdString();
}

TEST(ConverterVersion, OwnVersionTextAndNumber)
{
    EXPECT_EQ(trasnel::ConverterVersionText(u"1.1.37.0"_s), u"1.01.37.00"_s);
    EXPECT_EQ(NumberVerze(trasnel::ConverterVersionText(u"1.1.37.0"_s)), 137);
    trasnel::TForm1 form;
    EXPECT_EQ(form.OwnVersionText(), u"1.01.37.00"_s);
    EXPECT_EQ(form.OwnVersion(), 137);
}

}  // namespace
