// Every window of the workbench, started as the program starts it, laid out with the
// bundled test font in both languages: no control outside its parent, no caption, grid text
// or value wider than its control, no button without caption or picture.
//
// ORMETA_SCREENSHOTS=<folder> also writes each window as a picture there.
#include "core/Config.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/GuardedApplication.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/TestSupport.h"
#include "core/forms/TForm11.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/Catalogue.h"
#include "platform/ui/StdControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm6.h"
#include "core/ConfigCommands.h"
#include "platform/profile/IniFile.h"
#include "sources/SteelProfile.h"
#include "ui/MainWindowStatus.h"
#include "core/forms/TForm26.h"
#include "engine/RunChecks.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/DistributionFunction.h"
#include "ui/FailureDetail.h"
#include "ui/HistogramWindowForm.h"
#include "sources/ParamRozdel.h"
#include "sources/VariableTypes.h"
#include "ui/Wiring.h"
#include "ui/ProgramStart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QString plain(QString caption)
{
    // "&&" is a literal ampersand, a single "&" marks the accelerator.
    caption.replace(u"&&"_s, u"\x01"_s);
    caption.remove(u'&');
    caption.replace(u'\x01', u'&');
    return caption;
}

class LayoutCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        QFontDatabase::addApplicationFont(testsupport::dataPath(u"fonts/DejaVuSans.ttf"_s));
        responder.defaultMessageAnswer = Dialogs::mrOk;
        ResetApplication();
        ResetProjectData();
        uitest::StartProgram(home);
        ASSERT_NE(Form1, nullptr);
        InstallQtPeers();
        previousFont = QApplication::font();
        // The bundled font at the size the programs use.
        QApplication::setFont(QFont(u"DejaVu Sans"_s));
        UseDesignFontSize();
    }
    void TearDown() override
    {
        UninstallProgram();
        QApplication::setFont(previousFont);
    }

    // The faults of one control, "" when it is laid out well.
    static QStringList faultsOf(const TControl* c)
    {
        QStringList faults;
        QWidget* w = WidgetOf(c);
        if (!w)
            return faults;
        const QFontMetrics fm(w->font());
        auto tooWide = [&](const QString& what, const QString& text, int room) {
            if (!text.trimmed().isEmpty() && fm.horizontalAdvance(text) > room)
                faults << u"%1 \"%2\" needs %3 px, has %4"_s.arg(what, text).arg(fm.horizontalAdvance(text)).arg(room);
        };
        const TWinControl* p = c->Parent();
        // Pages are placed by their page control; a scroll box scrolls what it holds.
        if (p && !dynamic_cast<const TTabSheet*>(c) && !dynamic_cast<const TScrollBox*>(p)) {
            const bool isForm = dynamic_cast<const TForm*>(p) != nullptr;
            const TRect area = isForm ? Rect(0, 0, p->ClientWidth(), p->ClientHeight()) : Rect(0, 0, p->Width(), p->Height());
            const TRect r = c->BoundsRect();
            if (r.Left < area.Left || r.Top < area.Top || r.Right > area.Right || r.Bottom > area.Bottom)
                faults << u"lies at %1,%2 %3x%4 outside %5 (%6x%7)"_s.arg(r.Left).arg(r.Top).arg(r.Width()).arg(r.Height())
                              .arg(p->Name()).arg(area.Width()).arg(area.Height());
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            const bool box = dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c);
            if (!box && b->text().isEmpty() && b->icon().isNull())
                faults << u"button without caption or picture"_s;
            if (box && b->text().trimmed().isEmpty())
                faults << u"box without caption"_s;
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
            if (dynamic_cast<const TCheckBox*>(c) || dynamic_cast<const TRadioButton*>(c))
                tooWide(u"caption"_s, plain(b->text()), c->Width() - 18);
            else
                tooWide(u"caption"_s, plain(b->text()), c->Width() - 6 - icon);
        } else if (auto* l = dynamic_cast<const TLabel*>(c); l && !l->WordWrap()) {
            for (const QString& line : plain(l->Caption()).split(u'\n'))
                tooWide(u"caption"_s, line.trimmed(), c->Width());
        } else if (auto* g = dynamic_cast<const TGroupBox*>(c)) {
            tooWide(u"caption"_s, g->Caption(), c->Width() - 12);
        } else if (auto* e = dynamic_cast<const TEdit*>(c)) {
            // A line edit shows the end of a text longer than itself: leading blanks may go.
            static const QRegularExpression leadingBlanks(u"^\\s+"_s);
            tooWide(u"text"_s, QString(e->Text()).remove(leadingBlanks), c->Width() - 6);
        } else if (auto* grid = dynamic_cast<const TStringGrid*>(c)) {
            for (int col = 0; col < grid->ColCount(); ++col) {
                const int width = grid->ColWidths(col);
                if (width <= 0)
                    continue;
                for (int row = 0; row < grid->RowCount(); ++row)
                    tooWide(u"cell %1,%2"_s.arg(col).arg(row), grid->Cells(col, row), width - 4);
            }
        }
        if (const TWinControl* p = c->Parent(); p && showsText(c)) {
            // Text under or over a neighbour is cut or unreadable.
            const TRect r = c->BoundsRect();
            for (int i = 0; i < p->ControlCount(); ++i) {
                const TControl* other = p->Controls(i);
                if (other == c || !other->Visible() || other->Align() != alNone)
                    continue;
                const TRect o = other->BoundsRect();
                if (r.Left < o.Right && o.Left < r.Right && r.Top < o.Bottom && o.Top < r.Bottom)
                    faults << u"\"%1\" overlaps %2"_s.arg(plain(c->Caption()), other->Name());
            }
        }
        return faults;
    }

    // Controls whose caption is their content: a label, a check box, a radio button.
    static bool showsText(const TControl* c)
    {
        return dynamic_cast<const TLabel*>(c) || dynamic_cast<const TCheckBox*>(c) ||
               dynamic_cast<const TRadioButton*>(c);
    }

    // Walks the shown part of a window.
    static void check(const TControl* c, const QString& where, QStringList& out)
    {
        if (!c->Visible())
            return;
        for (const QString& f : faultsOf(c))
            out << where + u"."_s + c->Name() + u": "_s + f;
        if (auto* wc = dynamic_cast<const TWinControl*>(c))
            for (int i = 0; i < wc->ControlCount(); ++i)
                check(wc->Controls(i), where, out);
    }

    QStringList checkAllForms(const QString& language)
    {
        const QString shots = QString::fromLocal8Bit(qgetenv("ORMETA_SCREENSHOTS"));
        QStringList faults;
        for (int i = 0; i < Application->CreatedFormCount(); ++i) {
            TForm* form = Application->CreatedForm(i);
            if (!form->Peer())
                PeerFactory()->CreatePeers(form);
            QApplication::processEvents();
            const QString where = language + u" "_s + form->Name();
            for (int k = 0; k < form->ControlCount(); ++k)
                check(form->Controls(k), where, faults);
            if (!shots.isEmpty()) {
                QDir().mkpath(shots);
                WidgetOf(form)->grab().toImage().save(shots + u"/"_s + language + u"-"_s + form->Name() + u".png"_s);
            }
        }
        return faults;
    }

    QTemporaryDir home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    QFont previousFont;
};

TEST_F(LayoutCheck, EveryWindowFitsInBothLanguages)
{
    CestinaClick();
    ASSERT_TRUE(CurrentLanguageCzech());
    const QStringList czech = checkAllForms(u"cs"_s);
    AnglictinaClick();
    ASSERT_FALSE(CurrentLanguageCzech());
    const QStringList english = checkAllForms(u"en"_s);
    EXPECT_TRUE(czech.isEmpty()) << czech.size() << " faults:\n" << czech.join(u"\n"_s).toStdString();
    EXPECT_TRUE(english.isEmpty()) << english.size() << " faults:\n" << english.join(u"\n"_s).toStdString();
}

// The parametric window changes its parameter captions with the distribution type.
TEST_F(LayoutCheck, TheParametricWindowFitsForEveryDistribution)
{
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        NastavTabParaRoz();
        QStringList faults;
        const QString shots = QString::fromLocal8Bit(qgetenv("ORMETA_SCREENSHOTS"));
        for (int type = 0; type < Form26->CBTypRozdeleni->Items()->Count(); ++type) {
            Form26->CBTypRozdeleni->SetItemIndex(type);
            CBTypRozdeleniChange();
            QApplication::processEvents();
            const QString where = (czech ? u"cs "_s : u"en "_s) + Form26->CBTypRozdeleni->Text();
            check(Form26, where, faults);
            if (!shots.isEmpty())
                WidgetOf(Form26)->grab().toImage().save(shots + u"/"_s + (czech ? u"cs"_s : u"en"_s) + u"-Form26-"_s +
                                                        QString::number(type) + u".png"_s);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        Form26->Close();
    }
}

// The profile tables and the configuration listing show long designations, section values
// and keys: their columns hold them whole.
TEST_F(LayoutCheck, TheProfileTablesAndTheIniListingShowTheirTextsWhole)
{
    Project().PrurPathName = testsupport::dataPath(u"../../data/profiles"_s);
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        MainWindow::BitBtn23Click();
        QStringList faults;
        for (int family = 0; family < ProfileFamilies().size(); ++family) {
            Form6->CBProfil->SelectByUser(family);
            QApplication::processEvents();
            ASSERT_EQ(Form6->StrGrProf->ColCount() > 2, true) << family;
            check(Form6->StrGrProf, (czech ? u"cs "_s : u"en "_s) + Form6->CBProfil->Text(), faults);
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        Form6->Close();
    }

    Config()->WriteInteger(ConfigSection::Position, u"KrivkaTrvani-Form23.lleft"_s, 0);
    Config()->WriteInteger(ConfigSection::Setting, u"ParamRozdel-Form26.SpinEdAngle.Value - FORM26"_s, 90);
    INIsoubor1Click();
    QApplication::processEvents();
    QStringList faults;
    check(Form14->ValueListEditor1, u"INI"_s, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
}

// The converter's button, shown when a results file cannot be read, lies where it can be
// clicked and says what it does in both languages.
TEST_F(LayoutCheck, TheConverterButtonShowsInsideTheMainWindow)
{
    Form1->BTrasnel->SetVisible(true);
    for (const bool czech : {true, false}) {
        czech ? CestinaClick() : AnglictinaClick();
        QApplication::processEvents();
        QStringList faults;
        check(Form1->BTrasnel, czech ? u"cs"_s : u"en"_s, faults);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u"\n"_s).toStdString();
        EXPECT_EQ(Form1->BTrasnel->Caption(), u"Convert date"_s);
    }
    Form1->BTrasnel->SetVisible(false);
}

// The windows filled by the example project, its RUN and its optimisation: grid values,
// result tables and the texts the program writes at run time must fit as well.
TEST_F(LayoutCheck, TheExampleProjectItsRunAndItsOptimisationFitInBothLanguages)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    QStringList said;
    const bool opened = OpenProjectFile(project);
    for (const Dialogs::MessageRequest& m : responder.messages())
        said << m.text;
    ASSERT_TRUE(opened) << said.join(u" | "_s).toStdString();

    Form1->OptimVypAnal->Click();
    ASSERT_TRUE(Form15 && Form15->Visible());
    CestinaClick();
    const QStringList optimCzech = checkAllForms(u"optim-cs"_s);
    AnglictinaClick();
    const QStringList optimEnglish = checkAllForms(u"optim-en"_s);
    Form15->Close();

    RunModeluClick();
    ASSERT_TRUE(Form11 && Form11->Visible());
    const QStringList table = checkAllForms(u"table"_s);
    Form11->ExitProgram->Click();
    ASSERT_TRUE(Form2 && Form2->Visible());
    PosudekClick();
    DetailClick();
    ASSERT_TRUE(Form20 && Form20->Visible());
    Form20->TabVys->Click();  // the description table of the failure classes
    const QStringList run = checkAllForms(u"run"_s);
    Form20->Close();
    KrivkaTrvaniClick();
    CestinaClick();
    const QStringList czech = checkAllForms(u"run-cs"_s);
    AnglictinaClick();
    const QStringList english = checkAllForms(u"run-en"_s);
    for (const QStringList* faults : {&table, &run, &czech, &english, &optimCzech, &optimEnglish})
        EXPECT_TRUE(faults->isEmpty()) << faults->size() << " faults:\n" << faults->join(u"\n"_s).toStdString();
}

// A RUN made in Czech: the texts it writes in Czech (the calculation time of the file
// grid, the assessment panel) fit, and the panel names its consequence classes once.
TEST_F(LayoutCheck, ARunMadeInCzechFitsAndTheAssessmentHeadingIsShownOnce)
{
    const QString project = uitest::CopyExampleProject(home);
    ASSERT_FALSE(project.isEmpty());
    responder.defaultMessageAnswer = Dialogs::mrYes;
    Project().CisVerze = ProductVersion();
    ASSERT_TRUE(OpenProjectFile(project));
    for (const bool czech : {true, false}) {
        SCOPED_TRACE(czech ? "cs" : "en");
        czech ? CestinaClick() : AnglictinaClick();
        Project().BylaZmenaVysledku = false;  // no save question before the RUN
        RunModeluClick();
        ASSERT_TRUE(Form11 && Form11->Visible());
        Form11->ExitProgram->Click();
        ASSERT_TRUE(Form2 && Form2->Visible());
        EXPECT_EQ(Form1->StringGrid3->Cells(0, 3), TextCis(137));
        PosudekClick();
        ASSERT_TRUE(Form2->Panel3->Visible());
        const QStringList faults = checkAllForms(czech ? u"czech-run"_s : u"english-run"_s);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(u"\n"_s).toStdString();
        QStringList headings;
        for (int i = 0; i < Form2->GroupBox2->ControlCount(); ++i) {
            const auto* label = dynamic_cast<const TLabel*>(Form2->GroupBox2->Controls(i));
            if (label && label->Visible() &&
                label->Caption().contains(czech ? u"Třída spolehlivosti"_s : u"Consequences and reliability"_s))
                headings << label->Name();
        }
        EXPECT_EQ(headings.size(), 1) << headings.join(u", "_s).toStdString();
        PosudekClick();
        Form2->Close();
    }
}

}  // namespace
