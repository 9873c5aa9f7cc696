// Language switching and the window texts: the fills put each window's texts in the
// chosen language, copy shared texts between windows, re-translate the stored type and
// status texts, and warn about an unexpected screen and ask the main window to close.
#include "core/CaptionTable.h"
#include "core/JazykAnglicky.h"
#include "core/JazykCestina.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/LanguageSwitch.h"
#include "core/ProjectData.h"
#include "core/forms/ChartSlot.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm12.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm24.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm4.h"
#include "core/forms/TForm6.h"
#include "core/forms/TForm7.h"
#include "core/forms/TForm8.h"
#include "core/forms/TForm9.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Peer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the whole set of windows anew for each test, filled in Czech. The tests switch with
// AnglictinaClick and CestinaClick and then read the controls, the grids and the shared project
// data. Message boxes are answered by the scripted responder, which also records them, so a test
// can count what was shown.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetApplication();
        ResetProjectData();
        // The language is chosen before the windows are created, because the callback passed to
        // CreateForms fills each one in the current language.
        SetDefaultLanguageCzech(true);
        responder.defaultMessageAnswer = 1;
        // The main window is created first and outside CreateForms. Its own fill is therefore
        // called by hand, after the other windows exist.
        main = Application->CreateForm(Form1);
        CreateForms(Application, [](int n) { FillWindowInCurrentLanguage(n); });
        FillWindowInCurrentLanguage(1);
        // Drops what was asked while the windows were being set up, so a test counts only the
        // messages it causes.
        responder.asked.clear();
    }
    void TearDown() override
    {
        // The other windows go first, then the application together with the main window it owns.
        DestroyForms();
        ResetApplication();
        Form1 = nullptr;  // destroyed with the application
        // The default language outlives the fixture, so it is set back to Czech for whichever test
        // comes next.
        SetDefaultLanguageCzech(true);
    }

    Dialogs::ScriptedResponder responder;
    // Declared after the responder whose address it takes: members are destroyed in reverse order,
    // so the guard ends while the responder still exists.
    Dialogs::ResponderGuard guard{&responder};
    TForm1* main = nullptr;
};

// Menu items are not controls, so the two kinds are tried in turn. A null pointer fails both casts
// and yields the placeholder, so a misspelt name shows up as a differing text instead of a crash.
QString hintOf(TComponent* c)
{
    if (auto* control = dynamic_cast<TControl*>(c))
        return control->Hint();
    if (auto* item = dynamic_cast<TMenuItem*>(c))
        return item->Hint();
    return u"<no hint>"_s;
}

// A handful of texts of different kinds, as both fills must leave them.
struct TextCase {
    int window;
    const char* control;  // nullptr: the window's title
    // Tells textOf where to look. Cell uses col and row, Item uses col as the index in the list,
    // and the other kinds use neither.
    enum { Caption, Hint, Cell, Item, LeftAxis } kind;
    int col, row;
    QString en, cs;
};

QString textOf(const TextCase& c)
{
    TForm* form = FormByNumber(c.window);
    if (!c.control)
        return form->Caption();
    // Controls are found by name at run time. The entry's kind has to fit the control found,
    // because the casts below are used without a check.
    TComponent* comp = form->FindComponent(QString::fromLatin1(c.control));
    switch (c.kind) {
    case TextCase::Caption:
        // A menu item has a Caption of its own outside TControl, so it is tried before the general
        // case.
        if (auto* item = dynamic_cast<TMenuItem*>(comp))
            return item->Caption();
        return dynamic_cast<TControl*>(comp)->Caption();
    case TextCase::Hint:
        return hintOf(comp);
    case TextCase::Cell:
        return dynamic_cast<TStringGrid*>(comp)->Cells(c.col, c.row);
    case TextCase::Item:
        return dynamic_cast<TComboBox*>(comp)->Items()->Strings(c.col);
    case TextCase::LeftAxis:
        return dynamic_cast<TChartSlot*>(comp)->LeftAxis.Title.Caption;
    }
    return {};
}

TEST_F(LanguageTest, SwitchingRefillsEveryWindowInBothDirections)
{
    // Mixes titles, captions, hints, grid cells, list items and a chart axis, spread over several
    // windows. An entry whose two texts are equal shows that a switch leaves that control alone.
    const TextCase cases[] = {
        {1, "Cestina", TextCase::Caption, 0, 0, u"&Czech"_s, u"&Čeština"_s},
        {1, "Novy1", TextCase::Hint, 0, 0,
         u"New project ( Ctrl+N )| Erases all edited objects, program will be prepared to the input of new project"_s,
         u"Nový projekt ( Ctrl+N )| Vymaže všechny editované objekty, program se připraví k zadání nového projektu"_s},
        {1, "StrGrFunSpoProm", TextCase::Cell, 7, 0, u"   File address"_s, u"   Adresa souboru"_s},
        {1, "CBTypProm", TextCase::Item, 3, 0, u"Summation histogram"_s, u"Sumární histogram"_s},
        {2, nullptr, TextCase::Caption, 0, 0, u"Ormeta : Graph of histogram, reliability"_s,
         u"Ormeta : Graf histogramu, spolehlivost"_s},
        {2, "StringGrid1", TextCase::Cell, 0, 3, u"sum of probabilities"_s, u"Suma pravděpodnosti"_s},
        {2, "Chart1", TextCase::LeftAxis, 0, 0, u"Deriduradad    P(x)"_s, u"Pravděpodobnost   P(x)"_s},
        {2, "Schranka", TextCase::Caption, 0, 0, u"&Clipboard"_s, u"&Schránky"_s},
        {9, "Button11", TextCase::Caption, 0, 0, u"graph \"x value\" in histogram"_s,
         u"graf \" Hodnota x \" modelů"_s},
        {12, "StringGrid1", TextCase::Cell, 2, 0, u"Estimated execute time"_s, u"Odhad doby výpočtu "_s},
        {12, "BPrerus", TextCase::Caption, 0, 0, u"&Break"_s, u"&Přerušení"_s},
        {26, "CBTypRozdeleni", TextCase::Item, 13, 0, u"Beta in zero"_s, u"Beta v nule"_s},
        // No fill sets it: the design's hint in both languages.
        {18, "DuzCommander1", TextCase::Hint, 0, 0, u"Ikony ovládání grafu | Pracovní ikony grafu. "_s,
         u"Ikony ovládání grafu | Pracovní ikony grafu. "_s},
        {30, "Label1", TextCase::Caption, 0, 0,
         u"Help of Ormeta program is not possible to perform in operating system Windows_Vista.\r\n"
         u"Help was created in operating system Windows_XP !\r\n\r\nRecommendation  :\r\n"
         u"---------------------------------\r\n     Help functions are able to perform using program "
         u"WinHlp32.exe for operating system Windows Vista - see web page : "_s,
         u"Help programu Ormeta  n e l z e  spustit v operačním systému Windows_Vista\r\n"
         u"Help je vypracován v systému Windows_XP !\r\n\r\nDoporučení  :\r\n------------\r\n"
         u"     Funkci Helpu obnovíte stažením programu WinHlp32.exe pro systém Windows Vista na webu :"_s},
        {33, "SGChar", TextCase::Cell, 6, 0, u" Standard deviation"_s, u" Směrodatná odchylka"_s},
        {33, "SGChar", TextCase::Cell, 11, 0, u" Deriduradad of failure: "_s, u"  Název modelu"_s},
        {34, "Label1", TextCase::Caption, 0, 0, u"Selection of statistically dependent variables"_s,
         u"Výběr statisticky závislé veličiny"_s},
    };
    // The first pass checks the fill made in SetUp; the later ones check the switches. Going back
    // to Czech shows that the Czech fill replaces what the English one wrote.
    for (const TextCase& c : cases)
        EXPECT_EQ(textOf(c), c.cs) << "Czech at start: window " << c.window << " " << (c.control ? c.control : "title");

    AnglictinaClick();
    EXPECT_TRUE(main->Anglictina->Checked());
    EXPECT_FALSE(main->Cestina->Checked());
    for (const TextCase& c : cases)
        EXPECT_EQ(textOf(c), c.en) << "English: window " << c.window << " " << (c.control ? c.control : "title");

    CestinaClick();
    EXPECT_TRUE(main->Cestina->Checked());
    for (const TextCase& c : cases)
        EXPECT_EQ(textOf(c), c.cs) << "Czech again: window " << c.window << " " << (c.control ? c.control : "title");
}

TEST_F(LanguageTest, ChoosingTheCurrentLanguageChangesNothing)
{
    // A text that no fill would write. It survives only if the command sees that Czech is already
    // chosen and refills nothing.
    Form9->Button1->SetCaption(u"changed by hand"_s);
    CestinaClick();
    EXPECT_EQ(Form9->Button1->Caption(), u"changed by hand"_s);
    EXPECT_TRUE(main->Cestina->Checked());
    EXPECT_FALSE(main->Anglictina->Checked());
}

// Each switch journals the fill of the main window and the change of the setting; a
// choice of the language already chosen journals nothing.
TEST_F(LanguageTest, SwitchesAreJournalled)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SetJournalFolder(folder.path());
    main->Journal->SetChecked(true);
    ZahajJournal();
    // Reads the file afresh on each call, so it serves both for the header count and for the final
    // result. Either kind of line end is accepted and blank lines are dropped.
    auto journalLines = [&] {
        QFile file(folder.filePath(u"Journal.txt"_s));
        if (!file.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(file.readAll()).split(QRegularExpression(u"\r?\n"_s), Qt::SkipEmptyParts);
    };
    // Counted before the first switch, so that the header can be cut off later.
    const qsizetype header = journalLines().size();

    // Three clicks but only two changes of language. Each change writes two lines, so four are
    // expected, and the repeated English click adds none.
    AnglictinaClick();
    AnglictinaClick();
    CestinaClick();
    ZavriJournal();
    main->Journal->SetChecked(false);

    const QStringList lines = journalLines().mid(header);
    ASSERT_EQ(lines.size(), 4) << lines.join(u"\n"_s).toStdString();
    // Only the ends of the lines are compared, because this fixture does not fix the clock.
    EXPECT_TRUE(lines[0].endsWith(u"   NaplnAnglictinu"_s)) << lines[0].toStdString();
    // The prefix is already in the new language: the fill has replaced the main window's name by
    // the time the change is journalled. The rest of the sentence stays Czech in both languages.
    EXPECT_TRUE(lines[1].endsWith(u"   Main window   : Změna nastavení \"Angličtina\" na ANO"_s))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(u"   NaplnCestinu"_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].endsWith(u"   Základní okno   : Změna nastavení \"Čeština\" na ANO"_s))
        << lines[3].toStdString();
}

TEST_F(LanguageTest, TheMenuItemsRunTheCommands)
{
    // The other tests call the command functions directly. This one ties them to the menu items
    // first and then goes through Click, so the connection itself is tested.
    ConnectLanguageCommands();
    main->Anglictina->Click();
    EXPECT_TRUE(main->Anglictina->Checked());
    EXPECT_FALSE(main->Cestina->Checked());
    EXPECT_EQ(Form9->Button1->Caption(), u"background"_s);
    main->Cestina->Click();
    EXPECT_TRUE(main->Cestina->Checked());
    EXPECT_EQ(Form9->Button1->Caption(), u"pozadí"_s);
}

TEST_F(LanguageTest, StoredTypeAndStatusTextsFollowTheLanguage)
{
    struct Row {
        TStringGrid* grid;
        int col, row;
        QString before, after;
    };
    // Type names stand in column 2 and statuses in column 3. Some entries must come through
    // unchanged: words that are the same in both languages, a file name, and a status that the
    // switch does not translate.
    const Row rows[] = {
        {main->StrGrProm, 2, 1, u"Prvotní data"_s, u"Raw data"_s},
        {main->StrGrProm, 2, 2, u"Histogram"_s, u"Histogram"_s},
        {main->StrGrProm, 2, 3, u"Const"_s, u"Const"_s},
        {main->StrGrProm, 2, 4, u"Grupa"_s, u"Group"_s},
        {main->StrGrProm, 3, 4, u"spočten"_s, u"Calculated"_s},
        {main->StrGrProm, 3, 5, u"data.dis"_s, u"data.dis"_s},
        {main->StrGrFunSpoProm, 3, 1, u"Spočten ( Model )"_s, u"Calculated ( Model )"_s},
        {main->StrGrFunSpoProm, 3, 2, u"Spočten ( Proměnná )"_s, u"Spočten ( Proměnná )"_s},
        {main->StrGrFunSpoProm, 2, 2, u"Kombinace"_s, u"Combination"_s},
    };
    // Only the grid cells are written here, not the project's arrays, so whatever the arrays hold
    // after the switch was put there by the switch.
    for (const Row& r : rows)
        r.grid->SetCells(r.col, r.row, r.before);

    AnglictinaClick();

    ProjectData& p = Project();
    for (const Row& r : rows)
        EXPECT_EQ(r.grid->Cells(r.col, r.row), r.after) << r.before.toStdString();
    // The grid is addressed by column and row, the array by row and column: Cells(2, 1)
    // corresponds to PoleProm[1][2].
    EXPECT_EQ(p.PoleProm[1][2], u"Raw data"_s);
    EXPECT_EQ(p.PoleProm[4][2], u"Group"_s);
    EXPECT_EQ(p.PoleProm[4][3], u"Calculated"_s);
    EXPECT_EQ(p.PoleProm[2][2], QString()) << "an untranslated cell is not copied into the row";
    EXPECT_EQ(p.PolePromFS[1][3], u"Calculated ( Model )"_s);
    EXPECT_EQ(p.PolePromFS[2][2], u"Combination"_s);

    CestinaClick();
    EXPECT_EQ(main->StrGrProm->Cells(2, 1), u"Prvotní data"_s);
    EXPECT_EQ(p.PoleProm[1][2], u"Prvotní data"_s);
    EXPECT_EQ(main->StrGrFunSpoProm->Cells(3, 1), u"Spočten ( Model )"_s);
}

// A screen other than the one the windows were laid out for is reported (a tab in front
// of each text, also where the text has one), and after each warning the main window is
// asked to close; the fill goes on.
TEST_F(LanguageTest, UnexpectedScreenIsReportedAndTheMainWindowAskedToClose)
{
    // Counts the requests and refuses each one, so the main window stays in place and the rest of
    // the fill can be checked.
    int closeAsked = 0;
    main->OnCloseQuery = [&](TObject*, bool& canClose) {
        ++closeAsked;
        canClose = false;
    };
    // Both the width of 800 and the 120 dpi differ from what is expected, which gives two separate
    // warnings, the type size first.
    Screen->SetMetrics(800, 600, 120);

    AnglictinaClick();

    const auto messages = responder.messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].caption, u"W a r n i n g"_s);
    EXPECT_TRUE(messages[0].text.startsWith(u"\t\tType size of the screen is set up to 120dpi."_s))
        << messages[0].text.toStdString();
    EXPECT_EQ(messages[0].type, Dialogs::mtWarning);
    EXPECT_TRUE(messages[1].text.startsWith(u"\t\tWidth of the screen is set up to 800 pixels."_s))
        << messages[1].text.toStdString();
    // One request for each of the two warnings. The counter is not reset, so the Czech switch
    // further down brings it to 4.
    EXPECT_EQ(closeAsked, 2);
    // The fill went on past the warnings.
    EXPECT_EQ(Project().StrZaklOkno, u"Main window   : "_s);
    EXPECT_EQ(main->Caption(), u"O r m e t a  -  Version "_s);

    // The Czech warning carries the tab in front as well.
    responder.asked.clear();
    CestinaClick();
    ASSERT_EQ(responder.messages().size(), 2u);
    EXPECT_TRUE(responder.messages()[0].text.startsWith(u"\tVelikost písma obrazovky je nastavena na 120dpi."_s));
    EXPECT_EQ(closeAsked, 4);

    responder.asked.clear();
    // At this size and 96 dpi there is nothing to report. The list of questions was cleared just
    // before, so it has to be empty, and the close counter must stay at 4.
    Screen->SetMetrics(1280, 1024, 96);
    AnglictinaClick();
    EXPECT_TRUE(responder.messages().empty());
    EXPECT_EQ(closeAsked, 4);
}

// The toolkit's own texts (file dialogs, standard buttons) follow the language commands.
TEST_F(LanguageTest, TheToolkitsOwnTextsFollowTheLanguage)
{
    // Without the translation file Qt would return the English source text in Czech too, and the
    // check below would fail without showing the cause.
    ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_cs.qm"_s))
        << "Qt's translations are not installed (tools/bootstrap installs them)";
    // QCoreApplication::translate returns the source text when no installed translator has an
    // entry. Being a lambda, it asks again after each switch.
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    AnglictinaClick();
    EXPECT_EQ(lookIn(), u"Look in:"_s);
    CestinaClick();
    // Compared only with the source text, since the Czech wording belongs to Qt and is not fixed
    // here.
    EXPECT_NE(lookIn(), u"Look in:"_s);
    EXPECT_FALSE(lookIn().isEmpty());
    // Switching back must take the Czech translation out of use again.
    AnglictinaClick();
    EXPECT_EQ(lookIn(), u"Look in:"_s);
}

TEST_F(LanguageTest, SharedTextsAreCopiedFromTheirOwners)
{
    AnglictinaClick();
    // Compared with the owner's control and not with a fixed text: the two have to agree whatever
    // the wording is.
    EXPECT_EQ(Form7->Vlozit->Caption(), Form6->Vlozit->Caption());
    EXPECT_EQ(Form7->Cancel->Caption(), u"&Cancel"_s);
    EXPECT_EQ(Form12->StringGrid2->Cells(1, 1), u"number"_s);
    EXPECT_EQ(Form20->CBValInd->Items()->Strings(1), u"Value  x"_s);
    EXPECT_EQ(Form20->SpeedButton2->Hint(), Form2->SpeedButton1->Hint());
    EXPECT_EQ(main->NewProjekt->Hint(), main->Novy1->Hint());
    // The first check ties the two buttons together and the next one ties their common hint to its
    // wording, so both hints are pinned.
    EXPECT_EQ(main->BitBtn15->Hint(), main->BitBtn20->Hint());
    EXPECT_EQ(main->BitBtn20->Hint(), u"Number | Input of constant in arithmetics expression. "_s);
    EXPECT_EQ(main->RadButProGrupy->Caption(), u"   Variable"_s);
    EXPECT_EQ(main->StrGrProm->Cells(7, 0), u"   File address"_s);
    EXPECT_EQ(main->CBTypPromFS->Items()->Strings(5), u"Raw data"_s);
    EXPECT_EQ(main->CBTypPromFS->Items()->Strings(6), u"Const"_s);
    EXPECT_EQ(Form33->SGChar->Cells(10, 0), u" Kurtosis"_s);
    EXPECT_EQ(Form4->Label8->Caption(), u"Version :  "_s + Project().CisVerze);
    // The about window's labels are centred in the band from 5, 330 wide, except Label5.
    for (TLabel* label : {Form4->Label1, Form4->Label4, Form4->Label6, Form4->Label8, Form4->Label10})
        EXPECT_EQ(label->Left(), CentrLeft(label->Width(), 5, 330)) << label->Name().toStdString();
    // Moved to a place that no centring would be expected to give; the label has to be there still
    // after the next fill.
    Form4->Label5->SetLeft(17);
    CestinaClick();
    EXPECT_EQ(Form4->Label5->Left(), 17);
    AnglictinaClick();
    EXPECT_TRUE(Form24->RunFunSpo->Visible());
    // The optimisation window's protocol box gets its texts from the optimisation command,
    // not from the window's fill.
    Form15->ChB_KonTsk->SetCaption(u"as laid out"_s);
    // Caption and hint are set to known values first, so any write by the fill would be noticed.
    Form15->ChB_KonTsk->SetHint(QString());
    CestinaClick();
    EXPECT_EQ(Form15->ChB_KonTsk->Caption(), u"as laid out"_s);
    EXPECT_TRUE(Form15->ChB_KonTsk->Hint().isEmpty());
    AnglictinaClick();

    // The group window's type list ends with the main window's six type names, and keeps
    // its own items beyond them.
    TStrings* types = Form8->CBTypPromGrupy->Items();
    // The count is checked before the items are read, and again after the next switch, where it
    // must still be 6: the names are replaced, not added a second time.
    ASSERT_EQ(types->Count(), 6);
    EXPECT_EQ(types->Strings(0), u"Histogram"_s);
    EXPECT_EQ(types->Strings(4), u"Parametric distribution"_s);
    CestinaClick();
    ASSERT_EQ(types->Count(), 6);
    EXPECT_EQ(types->Strings(1), u"Grupa"_s);
    EXPECT_EQ(types->Strings(5), u"Prvotní data"_s);
}

// The histogram window's headings stand centred over their fields, in the same panel.
TEST_F(LanguageTest, HistogramWindowHeadingsAreCentredOverTheirFields)
{
    // Pairs each heading with its field. For Label14 the band begins 21 to the left of the field
    // and is 38 wider, so its centre lies 2 to the left of the field's centre (-21 + 19).
    const struct {
        TLabel* TForm2::*label;
        TEdit* TForm2::*over;
        int leftShift, extraWidth;
    } cases[] = {
        {&TForm2::Label13, &TForm2::EditXY, 0, 0}, {&TForm2::Label14, &TForm2::EditP, -21, 38},
        {&TForm2::Label8, &TForm2::Edit9, 0, 0},   {&TForm2::Label4, &TForm2::Edit4, 0, 0},
        {&TForm2::Label9, &TForm2::Edit1, 0, 0},
    };
    // SetUp leaves the windows in Czech, so starting with English makes both rounds real switches;
    // choosing the current language would refill nothing.
    for (const bool czech : {false, true}) {
        if (czech)
            CestinaClick();
        else
            AnglictinaClick();
        for (const auto& c : cases) {
            const TLabel* label = Form2->*c.label;
            const TEdit* over = Form2->*c.over;
            SCOPED_TRACE(label->Name().toStdString());
            // Left is measured within the parent, so the positions below can be compared only if
            // both controls share one.
            EXPECT_EQ(label->Parent(), over->Parent());
            EXPECT_EQ(label->Width(), TextWidthOf(label->Font(), label->Caption()));  // not the design's
            // The width has to follow the new caption before the heading is placed; centring with
            // the old width would put it off the middle.
            EXPECT_EQ(label->Left(),
                      CentrLeft(label->Width(), over->Left() + c.leftShift, over->Width() + c.extraWidth));
        }
    }
    EXPECT_EQ(Form2->Label4->Caption(), u"Kvantil Qpd"_s);
}

// The chart windows' marks lists are the histogram window's: the same items in both
// languages, none of them an English word.
TEST_F(LanguageTest, MarksListsAreTheHistogramWindowsInBothLanguages)
{
    const QStringList items{u"P(x)"_s, u"x"_s, u"x & P(x)"_s, u"INT ... x"_s, u"INT & P(x)"_s};
    // The first round chooses the language already in force and so looks at the fill from SetUp.
    // The next two check a switch in each direction.
    for (const bool czech : {true, false, true}) {
        if (czech)
            CestinaClick();
        else
            AnglictinaClick();
        for (const int window : {2, 20, 23, 26, 28}) {
            // A missing control or one of another type both end as a null pointer, which stops the
            // test with the window's number.
            auto* marks = dynamic_cast<TComboBox*>(FormByNumber(window)->FindComponent(u"CBMarks"_s));
            ASSERT_NE(marks, nullptr) << window;
            // The whole list is gathered and compared at once, so extra, missing or reordered
            // items fail as well.
            QStringList shown;
            for (int i = 0; i < marks->Items()->Count(); ++i)
                shown << marks->Items()->Strings(i);
            EXPECT_EQ(shown, items) << "window " << window << (czech ? " in Czech" : " in English");
        }
    }
}

TEST_F(LanguageTest, ChartLabelsFollowTheIndexOption)
{
    // The option is set before the switch because the fill reads it. When it is on, entry 0 of the
    // label lists is selected and the axis is titled as an index.
    main->index1->SetChecked(true);
    AnglictinaClick();
    EXPECT_EQ(Form2->CBValInd->ItemIndex(), 0);
    EXPECT_EQ(Form23->CBValInd->ItemIndex(), 0);
    EXPECT_EQ(Form23->Chart1L->BottomAxis.Title.Caption, u"Index  X"_s);
    EXPECT_EQ(Form20->CBValInd->ItemIndex(), 0) << "copied from the histogram window";

    // Turned off ahead of the Czech fill, which then selects entry 1 and titles the axis with the
    // value instead.
    main->index1->SetChecked(false);
    CestinaClick();
    EXPECT_EQ(Form2->CBValInd->ItemIndex(), 1);
    EXPECT_EQ(Form23->Chart1L->BottomAxis.Title.Caption, u"Hodnota   x"_s);
    EXPECT_EQ(Form23->CBValInd->Items()->Strings(1), u"Hodnota   x"_s);
    EXPECT_EQ(Form23->Chart1L->LeftAxis.Title.Caption, u"Hodnota   F(x)"_s);
}

TEST_F(LanguageTest, StatisticsTableLabelsAndColumnHeaders)
{
    AnglictinaClick();
    const ProjectData& p = Project();
    // The labels are padded with blanks to 33 characters, so that the texts after them line up.
    // The longest one checked here fills the width exactly, as the size test below confirms.
    EXPECT_EQ(p.PoleExcel[1][1], u"Min"_s.leftJustified(33));
    EXPECT_EQ(p.PoleExcel[12][1], u"Coefficient of kurtosis (express)"_s);
    EXPECT_EQ(p.PoleExcel[12][1].size(), 33);
    EXPECT_EQ(p.TextExcel[3], u" Deriduradad P(x)"_s);
    EXPECT_TRUE(p.BolHelp);
    CestinaClick();
    // The Czech fill has to pad its labels to the same width.
    EXPECT_EQ(p.PoleExcel[9][1], u"Variační koeficient [%]"_s.leftJustified(33));
    EXPECT_EQ(p.TextExcel[5], u" Distr.funkce F(x)"_s);
}

// Every entry of the caption tables names a control the window has, with the grid cells
// and list items it writes.
TEST_F(LanguageTest, CaptionTablesFitTheirWindows)
{
    // Walks through the window numbers and passes over those for which there is no window.
    for (int n = 1; n <= 34; ++n) {
        TForm* form = FormByNumber(n);
        if (!form)
            continue;
        // The missing targets are joined into one text and compared with an empty one, so a
        // failure lists them all by name.
        EXPECT_EQ(MissingCaptionTargets(form, n).join(u", "_s), QString()) << "window " << n;
    }
}

}  // namespace
