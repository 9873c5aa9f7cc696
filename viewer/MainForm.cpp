/*
 * Runs the picture viewer's main window: each opened file gets its own child window in an MDI
 * area, and the menu arranges, lists and closes these children. The constructor first builds the
 * menus and then lets FormCreate restore place, size and language from the ini file, since that
 * step already needs the language actions. The check marks of Cestina1 and Anglictina1 are
 * themselves the record of the language: whatever changes them calls NastavJazyk afterwards, and
 * FormClose writes them back with the window's frame.
 */
#include "viewer/MainForm.h"

#include "platform/profile/IniFile.h"
#include "platform/ui/Dialogs.h"
#include "viewer/MDIChild.h"
#include "viewer/PictureFile.h"
#include "viewer/PictureView.h"
#include "viewer/ToolBarIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace {

// FormCreate reads and FormClose writes under these names. A changed spelling, even of the spaces,
// would no longer find the values already saved.
const QString kPosition = QStringLiteral("--  Position  --");
const QString kSettings = QStringLiteral("--  Nastaveni --");
const QString kCzechKey = QStringLiteral("Jazyk - cestina");
const QString kEnglishKey = QStringLiteral("Jazyk - anglictina");

}  // namespace

TMainForm::TMainForm(const QString& iniPath, QWidget* parent)
    : QMainWindow(parent), iniPath_(iniPath)
{
    buildMenusAndTools();
    FormCreate();
}

TMainForm::~TMainForm() = default;

void TMainForm::buildMenusAndTools()
{
    // The default size is also the smallest allowed, which FormCreate relies on when it corrects a
    // saved size.
    setMinimumSize(kDefaultWidth, kDefaultHeight);
    setWindowIcon(PictureIcon());
    MdiArea = new QMdiArea(this);
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);

    File1 = menuBar()->addMenu(QString());
    FileOpenItem = File1->addAction(QString());
    FileOpenItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    FileOpenItem->setIcon(OpenIcon(style()));
    FileCloseItem = File1->addAction(QString());
    FileExitItem = File1->addAction(QString());

    Window1 = menuBar()->addMenu(QString());
    WindowCascadeItem = Window1->addAction(QString());
    WindowCascadeItem->setIcon(CascadeIcon());
    WindowTileItem = Window1->addAction(QString());
    WindowTileItem->setIcon(TileIcon(Qt::Vertical));  // one above another
    WindowTileItem2 = Window1->addAction(QString());
    WindowTileItem2->setIcon(TileIcon(Qt::Horizontal));  // side by side
    WindowMinimizeItem = Window1->addAction(QString());

    SetUp1 = menuBar()->addMenu(QString());
    Setupdefaulvalues1 = SetUp1->addAction(QString());
    Jazyk1 = SetUp1->addMenu(QString());
    Cestina1 = Jazyk1->addAction(QString());
    Cestina1->setCheckable(true);
    Anglictina1 = Jazyk1->addAction(QString());
    Anglictina1->setCheckable(true);

    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    // The tool bar shares its actions with the menu, so a change to an action's icon, text or
    // enabled state appears in both.
    ToolBar1->addAction(FileOpenItem);
    ToolBar1->addSeparator();
    ToolBar1->addAction(WindowCascadeItem);
    ToolBar1->addAction(WindowTileItem);
    ToolBar1->addAction(WindowTileItem2);

    // The status bar shows the long part of the hint under the mouse.
    statusBar()->setSizeGripEnabled(true);

    connect(FileOpenItem, &QAction::triggered, this, [this] { FileOpen1Execute(); });
    connect(FileCloseItem, &QAction::triggered, this, [this] { FileCloseItemClick(); });
    connect(FileExitItem, &QAction::triggered, this, [this] { FileExit1Execute(); });
    connect(WindowCascadeItem, &QAction::triggered, this, [this] { WindowCascadeItemClick(); });
    connect(WindowTileItem, &QAction::triggered, this, [this] { WindowTileItemClick(); });
    connect(WindowTileItem2, &QAction::triggered, this, [this] { WindowTileItem2Click(); });
    connect(WindowMinimizeItem, &QAction::triggered, this, [this] { WindowMinimizeItemClick(); });
    connect(Setupdefaulvalues1, &QAction::triggered, this, [this] { Setupdefaulvalues1Click(); });
    // The toolkit toggles a checkable item before telling us; the handlers decide
    // the check marks themselves, so the toggle is undone first.
    connect(Cestina1, &QAction::triggered, this, [this](bool nowChecked) {
        // A click on the unticked item arrives with true; the mark goes back to false and the
        // handler then switches the language. A click on the ticked item arrives with false; the
        // mark returns to true and the handler does nothing. setChecked does not emit triggered,
        // so this does not call itself.
        Cestina1->setChecked(!nowChecked);
        Cestina1Click();
    });
    connect(Anglictina1, &QAction::triggered, this, [this](bool nowChecked) {
        Anglictina1->setChecked(!nowChecked);
        Anglictina1Click();
    });
    // The list is rebuilt each time the menu opens, so nothing has to follow children being
    // opened, closed or renamed.
    connect(Window1, &QMenu::aboutToShow, this, [this] { fillWindowList(); });
}

void TMainForm::FormCreate()
{
    // On a first start, with no stored values, the window opens at 0, 0 in its default size with
    // the English mark set.
    const TIniFile ini(iniPath_);
    const QRect frame(ini.ReadInteger(kPosition, QStringLiteral("Left"), 0),
                      ini.ReadInteger(kPosition, QStringLiteral("Top"), 0),
                      ini.ReadInteger(kPosition, QStringLiteral("Width"), kDefaultWidth),
                      ini.ReadInteger(kPosition, QStringLiteral("Height"), kDefaultHeight));
    move(frame.topLeft());
    // A stored size below the minimum is raised to it, each dimension on its own, so a width of 0
    // cannot give an unusable window.
    resize(frame.size().expandedTo(minimumSize()));

    setLanguageChecks(ini.ReadBool(kSettings, kCzechKey, false), ini.ReadBool(kSettings, kEnglishKey, true));
    NastavJazyk();
}

void TMainForm::setLanguageChecks(bool czech, bool english)
{
    // The blockers last until the end of the function, so setting the two marks emits no signals
    // from the actions.
    const QSignalBlocker blockCzech(Cestina1);
    const QSignalBlocker blockEnglish(Anglictina1);
    Cestina1->setChecked(czech);
    Anglictina1->setChecked(english);
}

void TMainForm::FileOpen1Execute()
{
    Dialogs::FileRequest request;
    request.filter = PictureFilter();
    request.filterIndex = 1;
    request.initialDir = QDir::currentPath();
    request.fileMustExist = true;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    // Cancelling leaves everything as it was.
    if (!answer.accepted || answer.fileName.isEmpty())
        return;
    OpenPictureChild(answer.fileName);
}

// Returns the child even when its picture could not be loaded. The MDI window owns the child and
// deletes it on closing, so the caller must not delete it or keep the pointer beyond that.
TMDIChild* TMainForm::OpenPictureChild(const QString& fileName)
{
    auto* child = new TMDIChild;
    QMdiSubWindow* window = MdiArea->addSubWindow(child);
    window->setAttribute(Qt::WA_DeleteOnClose);  // closing a child frees it
    // Every child starts at the same size; the picture shows from its top left corner.
    window->resize(TMDIChild::kDefaultWidth, TMDIChild::kDefaultHeight);
    child->setWindowTitle(QDir::toNativeSeparators(fileName));
    child->setWindowIcon(PictureIcon());
    // Shown before loading, so a load error is reported while the child it concerns is already
    // open.
    window->show();
    child->LoadPicture(fileName);
    return child;
}

void TMainForm::FileCloseItemClick()
{
    if (QMdiSubWindow* active = MdiArea->activeSubWindow())
        active->close();
}

// Goes through closeEvent, so leaving by the menu saves the settings as well.
void TMainForm::FileExit1Execute() { close(); }

// Collects the children that cascading and tiling may move, in creation order so that repeated
// calls arrange them alike. Hidden and minimised ones are left out.
QList<QMdiSubWindow*> TMainForm::arrangeableWindows() const
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!window->isVisible() || window->isMinimized())
            continue;
        // A maximised child is brought back to normal here, so that the geometry its caller sets
        // next takes effect.
        if (window->isMaximized())
            window->showNormal();
        windows << window;
    }
    return windows;
}

// Each window a title bar's height below and right of the one before, all of one
// size, starting again at the corner when the next one would not fit.
void TMainForm::WindowCascadeItemClick()
{
    const QList<QMdiSubWindow*> windows = arrangeableWindows();
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    // The lower limit of 8 keeps the divisions below from dividing by zero when a style reports no
    // title bar height.
    const int step = std::max(8, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()));
    // Three quarters of the area, but not below the default child size and never above the area
    // itself. An area of 800 by 600 gives 600 by 450; one of 300 by 200 gives 225 by 150, raised
    // to 290 by 207 and then cut to 290 by 200.
    const QSize size = QSize(area.width() * 3 / 4, area.height() * 3 / 4)
                           .expandedTo(QSize(TMDIChild::kDefaultWidth, TMDIChild::kDefaultHeight))
                           .boundedTo(area.size());
    // Counts the windows that fit along the diagonal. With 800 by 600, windows of 600 by 450 and a
    // step of 30, there is room for 6 steps across and 5 down, so 6 windows fit. The leading 1
    // keeps the divisor of the remainder below above zero.
    const int fitting = 1 + std::max(0, std::min((area.width() - size.width()) / step,
                                                 (area.height() - size.height()) / step));
    for (qsizetype i = 0; i < windows.size(); ++i) {
        // With 6 fitting, windows 0 to 5 are shifted by 0 to 150, and window 6 starts at the
        // corner again.
        const int offset = int(i % fitting) * step;
        windows[i]->setGeometry(QRect(area.topLeft() + QPoint(offset, offset), size));
        windows[i]->raise();
    }
    // The last window was raised last and lies on top, so it becomes the active one.
    MdiArea->setActiveSubWindow(windows.back());
}

void TMainForm::WindowTileItemClick() { tile(Qt::Vertical); }

void TMainForm::WindowTileItem2Click() { tile(Qt::Horizontal); }

// Tiles the children that are not minimised: stacked one above another
// (Qt::Vertical) or placed side by side (Qt::Horizontal).
void TMainForm::tile(Qt::Orientation stacking)
{
    const QList<QMdiSubWindow*> windows = arrangeableWindows();
    if (windows.isEmpty())
        return;
    const QRect area = MdiArea->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows[i];
        QRect cell;
        if (stacking == Qt::Vertical) {
            // Both edges are computed from the index instead of adding up a rounded height, so
            // neighbours meet without gaps and the last one ends at the area's edge. A height of
            // 100 for three windows gives edges 0, 33, 66 and 100.
            const int top = area.top() + area.height() * i / count;
            const int bottom = area.top() + area.height() * (i + 1) / count;
            cell = QRect(area.left(), top, area.width(), bottom - top);
        } else {
            // The same rule across: a width of 200 for three windows gives widths of 66, 67 and
            // 67.
            const int left = area.left() + area.width() * i / count;
            const int right = area.left() + area.width() * (i + 1) / count;
            cell = QRect(left, area.top(), right - left, area.height());
        }
        window->setGeometry(cell);
    }
}

void TMainForm::WindowMinimizeItemClick()
{
    for (QMdiSubWindow* window : MdiArea->subWindowList())
        window->showMinimized();
}

void TMainForm::fillWindowList()
{
    // Removes the entries of the previous opening; deleting an action also ends its connection and
    // the window pointer held there.
    for (QAction* action : windowListActions_) {
        Window1->removeAction(action);
        delete action;
    }
    // The pointers now refer to deleted actions and must not be met by the next call.
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = MdiArea->subWindowList(QMdiArea::CreationOrder);
    // Leaves before the separator is added, so an empty list does not end the menu with a line.
    if (windows.isEmpty())
        return;
    windowListActions_ << Window1->addSeparator();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // The first nine entries get their digit as the access key. From 10 on there is none,
        // since an access key is a single character.
        const QString prefix = number < 10 ? QStringLiteral("&%1 ").arg(number)
                                           : QStringLiteral("%1 ").arg(number);
        QAction* item = Window1->addAction(prefix + window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == MdiArea->activeSubWindow());
        connect(item, &QAction::triggered, this, [this, window] {
            // Activating alone would leave a minimised child as an icon, so it is restored first.
            if (window->isMinimized())
                window->showNormal();
            MdiArea->setActiveSubWindow(window);
        });
        windowListActions_ << item;
    }
}

void TMainForm::Setupdefaulvalues1Click()
{
    const bool wasVisible = isVisible();
    // Hidden during the changes, so the window reappears once in its final place and size; one
    // that was not visible stays hidden. Nothing is saved here, as the ini file is written on
    // closing.
    hide();
    move(0, 0);
    resize(kDefaultWidth, kDefaultHeight);
    setWindowState(Qt::WindowNoState);
    setLanguageChecks(true, false);
    NastavJazyk();
    if (wasVisible)
        show();
}

void TMainForm::Cestina1Click()
{
    // The mark still shows the state before the click, because the connection has undone the
    // toggle. Ticked therefore means Czech is already in use.
    if (Cestina1->isChecked())
        return;
    setLanguageChecks(true, false);
    NastavJazyk();
}

void TMainForm::Anglictina1Click()
{
    if (Anglictina1->isChecked())
        return;
    setLanguageChecks(false, true);
    NastavJazyk();
}

void TMainForm::FormClose()
{
    // A minimised frame keeps the place it will come back to; any other is written as
    // it stands.
    const QRect frame = isMinimized() ? normalGeometry() : QRect(pos(), size());
    // Covers opening the file as well as writing it. An EIniFileException is shown to the user and
    // goes no further, so a file that cannot be written does not keep the window from closing.
    try {
        TIniFile ini(iniPath_);
        TIniFileUpdate save(ini);
        ini.WriteInteger(kPosition, QStringLiteral("Left"), frame.left());
        ini.WriteInteger(kPosition, QStringLiteral("Top"), frame.top());
        ini.WriteInteger(kPosition, QStringLiteral("Width"), frame.width());
        ini.WriteInteger(kPosition, QStringLiteral("Height"), frame.height());
        ini.WriteBool(kSettings, kCzechKey, Cestina1->isChecked());
        ini.WriteBool(kSettings, kEnglishKey, Anglictina1->isChecked());
    } catch (const EIniFileException& e) {
        Dialogs::MessageDlg(QStringLiteral("Lumenar"), e.Message(), Dialogs::mtError,
                            Dialogs::mbOK, Dialogs::mrOk);
    }
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    FormClose();
    // Accepted whatever came of the saving.
    event->accept();
}

QList<TMDIChild*> TMainForm::Children() const
{
    QList<TMDIChild*> children;
    // Lists the children in the order they were opened and passes over a window whose content is
    // not a TMDIChild. The pointers stay owned by their windows.
    for (QMdiSubWindow* window : MdiArea->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = dynamic_cast<TMDIChild*>(window->widget()))
            children << child;
    return children;
}
