// The converter's window laid out with the bundled font in both languages, with the names
// and the message of a converted file: every text shows whole.
#include "converter/LegacyFiles.h"
#include "converter/TrasnelForm.h"
#include "core/Config.h"
#include "core/Language.h"
#include "core/ProjectData.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "support/LayoutFaults.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Both tests share this setup, which changes state of the whole process: application font, Qt
// peers and default language. Forms are locals of the test bodies, so they are gone before
// TearDown removes the peers.
class ConverterLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetProjectData();
        QFontDatabase::addApplicationFont(testsupport::dataPath(u"fonts/DejaVuSans.ttf"_s));
        // Must be read before setFont below; afterwards it would hold DejaVu Sans and TearDown
        // could not bring the earlier font back.
        previousFont = QApplication::font();
        QApplication::setFont(QFont(u"DejaVu Sans"_s));
        UseDesignFontSize();
        InstallQtPeers();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: peers first, then the font.
        UninstallQtPeers();
        QApplication::setFont(previousFont);
        SetDefaultLanguageCzech(true);
    }

    testsupport::TempHome home;
    Dialogs::ScriptedResponder responder;
    // Declared after responder, so it is destroyed first and never outlives the object it points
    // to.
    Dialogs::ResponderGuard guard{&responder};
    QFont previousFont;
};

TEST_F(ConverterLayout, TheWindowShowsItsTextsWholeInBothLanguages)
{
    // The English pass saves over the nosnik.Vys that the Czech pass has written; this answers the
    // overwrite question with Yes.
    responder.defaultMessageAnswer = Dialogs::mrYes;
    const QString documents = home.file(u"Documents"_s);
    const QString results = documents + u"/Deriduradad/Ormeta/Results"_s;
    ASSERT_TRUE(QDir().mkpath(results));
    ASSERT_TRUE(QDir().mkpath(results + u"2010"_s));
    const QString old = results + u"/nosnik.Vys"_s;
    ASSERT_TRUE(testsupport::writeFile(old, SampleLegacyFile()));
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        trasnel::TrasnelOptions options;
        options.startFolder = home.path();
        options.documentsFolder = documents;
        // One settings file per pass, so nothing kept by the Czech window reaches the English one.
        options.iniFile = home.file(czech ? u"cs.INI"_s : u"en.INI"_s);
        {
            // The language has to be in the file before Start reads it, hence the explicit
            // UpdateFile and the closed scope.
            TIniFile ini(options.iniFile);
            ini.WriteBool(ConfigSection::Nastaveni, u"Form1 Jazyk - cestina"_s, czech);
            ini.WriteBool(ConfigSection::Nastaveni, u"Form1 Jazyk - anglictina"_s, !czech);
            ini.UpdateFile();
        }
        trasnel::TForm1 form;
        form.Start(options);
        ShowWithPeers(&form);
        Dialogs::FileAnswer chosen;
        chosen.accepted = true;
        chosen.fileName = old;
        // Answers are queued before the click, because the dialog takes its answer while Click
        // runs.
        responder.fileAnswers.push_back(chosen);
        form.OpenVysledky->Click();
        // A bare name this time: it lands in the output folder, Results2010.
        chosen.fileName = u"nosnik.Vys"_s;
        responder.fileAnswers.push_back(chosen);
        form.SaveVysledky->Click();
        // An empty caption means that nothing was saved, and the check below would then miss the
        // longest state of the window.
        ASSERT_FALSE(form.JmenoVysledky2->Caption().isEmpty());
        // Delivers pending layout and resize events, so that the check measures final sizes.
        QApplication::processEvents();
        QStringList faults;
        layoutcheck::check(&form, u"converter"_s, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        form.Hide();
    }
}

// The window keeps its 550 x 250 and offers only the system menu (with its close button).
TEST_F(ConverterLayout, TheWindowIsFixedWithTheSystemMenuOnly)
{
    trasnel::TrasnelOptions options;
    options.startFolder = home.path();
    options.documentsFolder = home.file(u"Documents"_s);
    options.iniFile = home.file(u"Trasnel.INI"_s);
    trasnel::TForm1 form;
    form.Start(options);
    ShowWithPeers(&form);
    QWidget* w = WidgetOf(&form);
    ASSERT_NE(w, nullptr);
    // Equal minimum and maximum sizes are what stop the user from resizing the window.
    EXPECT_EQ(w->minimumSize(), QSize(550, 250));
    EXPECT_EQ(w->maximumSize(), QSize(550, 250));
    const Qt::WindowFlags f = w->windowFlags();
    // This hint switches off Qt's default title bar buttons, leaving just those asked for by name.
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_TRUE(f & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    form.Hide();
}

}  // namespace
