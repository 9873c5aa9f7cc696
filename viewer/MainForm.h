// The viewer's frame: a multi-document window whose children each show one picture,
// with its menu, tool bar, status bar (the long part of the current hint) and its
// configuration file ("<program>.INI": position, size and language).
#pragma once

#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QCloseEvent;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class TMDIChild;

class TMainForm : public QMainWindow {
public:
    explicit TMainForm(const QString& iniPath, QWidget* parent = nullptr);
    ~TMainForm() override;

    // Menus and their items, by the program's names. The tool bar's buttons share
    // the actions of FileOpenItem, WindowCascadeItem, WindowTileItem and WindowTileItem2.
    QMenu* File1;
    QAction* FileOpenItem;
    QAction* FileCloseItem;
    QAction* FileExitItem;
    QMenu* Window1;
    QAction* WindowCascadeItem;
    QAction* WindowTileItem;
    QAction* WindowTileItem2;
    QAction* WindowMinimizeItem;
    QMenu* SetUp1;
    QAction* Setupdefaulvalues1;
    QMenu* Jazyk1;
    QAction* Cestina1;
    QAction* Anglictina1;
    QToolBar* ToolBar1;
    QMdiArea* MdiArea;

    void FileOpen1Execute();
    // A new child showing the file; after a load error the child stays, empty.
    TMDIChild* OpenPictureChild(const QString& fileName);
    void FileCloseItemClick();
    void FileExit1Execute();
    void WindowCascadeItemClick();
    void WindowTileItemClick();   // children one above another
    void WindowTileItem2Click();  // children side by side
    void WindowMinimizeItemClick();
    void Setupdefaulvalues1Click();
    void Cestina1Click();
    void Anglictina1Click();
    void NastavJazyk();
    void CeskeTexty();
    void AnglickeTexty();
    // Writes position, size and language into the configuration file.
    void FormClose();

    QList<TMDIChild*> Children() const;
    QString IniPath() const { return iniPath_; }

    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;
    static constexpr int kCaptionIndent = 50;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void buildMenusAndTools();
    void fillWindowList();
    void setLanguageChecks(bool czech, bool english);
    void tile(Qt::Orientation stacking);
    // The children a window command moves: shown and not minimised, in creation order.
    QList<QMdiSubWindow*> arrangeableWindows() const;

    QString iniPath_;
    QList<QAction*> windowListActions_;
};
