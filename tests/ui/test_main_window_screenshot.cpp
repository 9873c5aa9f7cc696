// The main window started as the program starts it, with the example project opened,
// rendered offscreen: the picture is not blank, the panels sit where the layout puts them,
// the tables show the project, and a floating control lands over the cell it belongs to.
#include "core/ProjectData.h"
#include "core/Startup.h"
#include "core/Config.h"
#include "core/LanguageSwitch.h"
#include "core/forms/Forms.h"
#include "core/forms/TForm1.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/qt/QtPeers.h"
#include "sources/ProjectFileRebuild.h"
#include "ui/Wiring.h"
#include "ExampleHome.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

class MainWindowScreenshot : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        const std::optional<StartupOptions> options = ExampleHome(home);
        ASSERT_TRUE(options) << "the example project could not be copied";
        const QString target = home.filePath(u"Documents/Deriduradad/Ormeta/Examples/"_s);
        responder.defaultMessageAnswer = Dialogs::mrOk;
        ResetApplication();
        ResetProjectData();
        InstallProgram(*options);
        ASSERT_NE(Form1, nullptr);
        // The start-up's note about the small offscreen screen is not the project's.
        responder.asked.clear();
        // The version is read from the running program's name; this binary is not Ormeta.
        Project().CisVerze = ProductVersion();
        const bool opened = OpenProjectFile(target + u"beam.dAN"_s);
        QStringList said;
        for (const Dialogs::MessageRequest& m : responder.messages())
            said << m.text;
        ASSERT_TRUE(opened) << said.join(u" | "_s).toStdString();
        // Reading the tables moves their current cells: no handler may ask anything then.
        EXPECT_TRUE(said.isEmpty()) << said.join(u" | "_s).toStdString();
        ShowWithPeers(Form1);
        QApplication::processEvents();
        window = WidgetOf(Form1);
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        UninstallProgram();
    }

    // Where a control's widget sits in the window.
    QRect placed(const TControl* c) const
    {
        QWidget* w = WidgetOf(c);
        EXPECT_NE(w, nullptr) << c->Name().toStdString();
        if (!w)
            return {};
        return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }

    QTemporaryDir home;
    Shell::ShellRecorder shell;
    Dialogs::ScriptedResponder responder;
    Dialogs::ResponderGuard guard{&responder};
    QWidget* window = nullptr;
};

TEST_F(MainWindowScreenshot, ExampleProjectRendersWithThePanelsInPlace)
{
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the window came out blank";

    TForm1* F = Form1;
    const QRect tools = placed(F->SpeedPanel), input = placed(F->GrBoxZad);
    const QRect models = placed(F->GroupModel), variables = placed(F->GroupPROM), status = placed(F->StatusBar1);
    EXPECT_LE(tools.bottom(), input.top());
    EXPECT_LE(input.bottom(), models.top());
    EXPECT_EQ(models.top(), variables.top());
    EXPECT_EQ(variables.left() - models.right() - 1, F->SplitBar->Width()) << "the splitter gap between the panels";
    EXPECT_LE(models.bottom(), status.top());
    EXPECT_EQ(status.bottom(), window->rect().bottom());
    EXPECT_TRUE(variables.contains(placed(F->StrGrProm)));
    EXPECT_TRUE(variables.contains(placed(F->PageControl1)));
    EXPECT_TRUE(WidgetOf(F->StrGrModel)->isVisible());
    EXPECT_FALSE(WidgetOf(F->CBTypProm)->isVisible());

    // The tables show the project.
    auto* modelView = qobject_cast<QTableView*>(WidgetOf(F->StrGrModel));
    auto* variableView = qobject_cast<QTableView*>(WidgetOf(F->StrGrProm));
    ASSERT_NE(modelView, nullptr);
    ASSERT_NE(variableView, nullptr);
    auto shows = [](QTableView* view, const QString& text) {
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->index(r, c).data().toString().trimmed() == text)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(modelView, u"Z"_s));
    EXPECT_TRUE(shows(modelView, u"R-E"_s));
    EXPECT_TRUE(shows(variableView, u"R"_s));
    EXPECT_TRUE(shows(variableView, u"E"_s));

    // The model table's area is drawn, not left empty: its texts make more than one colour.
    const QRect grid = placed(F->StrGrModel).intersected(shot.rect());
    QSet<QRgb> inGrid;
    for (int y = grid.top(); y < grid.top() + std::min(grid.height(), 60); ++y)
        for (int x = grid.left(); x < grid.right(); x += 2)
            inGrid.insert(shot.pixel(x, y));
    EXPECT_GT(inGrid.size(), 2);
}

TEST_F(MainWindowScreenshot, TypeListLandsOverTheSelectedCell)
{
    TForm1* F = Form1;
    ASSERT_GE(Project().CelRowP, 1);
    F->StrGrProm->ClickCell(2, 1);
    QApplication::processEvents();
    QWidget* list = WidgetOf(F->CBTypProm);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    const QRect shown = placed(F->CBTypProm);

    // The cell as the table widget draws it (its rows and columns are the grid's own, the
    // fixed ones included), in window coordinates.
    auto* view = qobject_cast<QTableView*>(WidgetOf(F->StrGrProm));
    ASSERT_NE(view, nullptr);
    const QRect v = view->visualRect(view->model()->index(1, 2));
    const QRect cell(view->viewport()->mapTo(window, v.topLeft()), v.size());
    ASSERT_FALSE(cell.isNull()) << "the type cell is not in the table";
    EXPECT_TRUE(cell.adjusted(-3, -3, 3, 3).contains(shown.center()))
        << "list at " << shown.x() << "," << shown.y() << " cell at " << cell.x() << "," << cell.y();
}

TEST_F(MainWindowScreenshot, StatusBarShowsTheClockAndTheLongHint)
{
    TForm1* F = Form1;
    const QString hint = F->RunModelu->Hint();
    ASSERT_TRUE(hint.contains(u'|'));
    Application->HintFromControl(hint);
    EXPECT_EQ(F->StatusBar1->PanelText(1), GetLongHint(hint));
    EXPECT_FALSE(F->StatusBar1->PanelText(1).contains(u'|'));
    F->StatusBar1->SetPanelText(0, QString());
    ASSERT_TRUE(F->Timer1->Fire());
    EXPECT_FALSE(F->StatusBar1->PanelText(0).isEmpty());
}

// A language switch rewrites the hints; the status line shows the hovered control's or
// menu item's long text in the new language at once, not after the next mouse move.
TEST_F(MainWindowScreenshot, LanguageSwitchRefreshesTheHoveredHintInTheStatusBar)
{
    TForm1* F = Form1;
    AnglictinaClick();
    const std::function<void()> hoverButton = [F] { F->RunModelu->MouseEntered(); };
    const std::function<void()> hoverMenu = [F] { F->Cestina->Hovered(); };
    struct Case {
        const char* what;
        std::function<void()> hover;
        std::function<QString()> hint;
    } cases[] = {
        {"RUN button", hoverButton, [F] { return F->RunModelu->Hint(); }},
        {"language menu item", hoverMenu, [F] { return F->Cestina->Hint(); }},
    };
    for (const Case& c : cases) {
        AnglictinaClick();
        c.hover();
        const QString english = GetLongHint(c.hint());
        ASSERT_FALSE(english.trimmed().isEmpty()) << c.what;
        EXPECT_EQ(F->StatusBar1->PanelText(1), english) << c.what;
        CestinaClick();
        const QString czech = GetLongHint(c.hint());
        EXPECT_NE(czech, english) << c.what;
        EXPECT_EQ(F->StatusBar1->PanelText(1), czech) << c.what;
        AnglictinaClick();
        EXPECT_EQ(F->StatusBar1->PanelText(1), english) << c.what;
    }
}

}  // namespace
