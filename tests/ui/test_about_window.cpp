// The about window and the folder summary as the started program shows them: every line of
// the about window says something and stands centred in both languages, and the folder
// summary lines its names and folders up in two columns, each folder on one line.
//
// ORMETA_SCREENSHOTS=<folder> also writes the windows as pictures there.
#include "core/Config.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm4.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtDialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "ui/Help.h"
#include "ui/ProgramStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Starts the whole program in a temporary home for each test. Member order matters: the guard is
// declared after the responder it points to, so it is gone first, and the home outlasts them all.
class AboutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        responder.defaultMessageAnswer = Dialogs::mrOk;
        ResetApplication();
        ResetProjectData();
        // The Qt peers are in place before the program starts, since the tests look up the real
        // widgets behind its forms.
        InstallQtPeers();
        uitest::StartProgram(home);
        ASSERT_NE(Form4, nullptr);
    }
    // Runs even when SetUp() stopped at a failed assertion. The forms go before the peers that
    // show them are uninstalled.
    void TearDown() override
    {
        CloseConfig();
        DestroyForms();
        ResetApplication();
        UninstallQtPeers();
    }
    static void save(QWidget* w, const QString& name)
    {
        // Without the variable no picture is made, so the calls in the tests cost nothing in a
        // normal run.
        if (const QString shots = qEnvironmentVariable("ORMETA_SCREENSHOTS"); !shots.isEmpty())
            w->grab().toImage().save(shots + u"/"_s + name + u".png"_s);
    }

    QTemporaryDir home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
};

TEST_F(AboutWindow, EveryLineIsFilledAndCentredInBothLanguages)
{
    // Czech comes first and English last; the check of the button caption after the loop relies on
    // English being the language left behind.
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        Help::OVerziClick();
        ShowWithPeers(Form4);
        QApplication::processEvents();
        QWidget* window = WidgetOf(Form4);
        ASSERT_NE(window, nullptr);
        const int middle = window->width() / 2;
        for (TLabel* label : {Form4->Label1, Form4->Label2, Form4->Label3, Form4->Label4, Form4->Label5,
                              Form4->Label6, Form4->Label7, Form4->Label8, Form4->Label9, Form4->Label10}) {
            // Names the label and the language in each failure, as the expectations below are the
            // same for all ten labels and do not stop at the first miss.
            SCOPED_TRACE((label->Name() + (czech ? u" cs"_s : u" en"_s)).toStdString());
            auto* shown = qobject_cast<QLabel*>(WidgetOf(label));
            ASSERT_NE(shown, nullptr);
            EXPECT_FALSE(shown->text().trimmed().isEmpty());
            EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
            // Two pixels of play for rounding: in a window 401 wide the middle is 200, and centres
            // from 198 to 202 pass.
            EXPECT_NEAR(shown->geometry().center().x(), middle, 2);
            // The text's width in the label's own font must fit the label, or it would be cut off
            // at the edges.
            EXPECT_LE(shown->fontMetrics().horizontalAdvance(shown->text()), shown->width());
        }
        for (TBitBtn* b : {Form4->BitBtn1, Form4->BitBtn2, Form4->BitBtn3, Form4->BitBtn4})
            EXPECT_FALSE(b->Caption().isEmpty()) << b->Name().toStdString();
        EXPECT_NE(Form4->Label8->Caption().indexOf(Project().CisVerze), -1) << "the version is shown";
        save(window, czech ? u"about-cs"_s : u"about-en"_s);
        // Closed so that the next language opens the window anew.
        Form4->Close();
    }
    EXPECT_EQ(Form4->BitBtn1->Caption(), u"Support"_s) << "the mail buttons follow the language";
}

TEST_F(AboutWindow, TheFolderSummaryShowsItsFoldersInColumnsWithoutWrapping)
{
    // Folders as long as a user's can be.
    ProjectData& P = Project();
    P.VyslPathName = u"/home/someone/Documents/Deriduradad/Ormeta/Results/of a long project name"_s;
    QString format;
    int labelWidth = 0, neededWidth = 0;
    // The summary is a modal box, so the call that opens it does not return until the box is
    // closed. This timer is queued beforehand and fires inside the box's own event loop, where it
    // can measure the box and then close it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        box->adjustSize();
        if (auto* label = box->findChild<QLabel*>(u"qt_msgbox_label"_s)) {
            format = label->textFormat() == Qt::RichText ? u"rich"_s : u"plain"_s;
            labelWidth = label->width();
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            // The default margin would be added on both sides and make the text seem wider than it
            // is.
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            // The ideal width is what the table takes when no line has to be broken; a label at
            // least that wide does not wrap.
            neededWidth = int(doc.idealWidth());
        }
        save(box, u"folders"_s);
        box->done(QMessageBox::Ok);
    });
    // Replaces the fixture's scripted answers, with which no real box would appear to be measured.
    Dialogs::QtResponder real;
    Dialogs::ResponderGuard shown{&real};
    Help::OAdresch1Click();

    // Also catches the case that no box or label was found: format is then still empty, while the
    // two widths, both 0, would pass the next check.
    EXPECT_EQ(format, u"rich"_s) << "the folder summary is laid out as a table";
    EXPECT_GE(labelWidth, neededWidth) << "a folder name would wrap";
}

}  // namespace
