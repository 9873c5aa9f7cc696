// The viewer's captions and hints in Czech and English.
#include "viewer/MainForm.h"

#include <QAction>
#include <QMenu>

namespace {

// A hint "short|long": the short part is the button's tip, the long part goes to
// the status bar.
void setHint(QAction* action, const QString& hint)
{
    // The cut is at the first bar. "Open|Open a file" gives the tip "Open" and the status text
    // "Open a file"; "Cascade|" leaves the status text empty. A hint with no bar (index below 0)
    // serves whole as both.
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace

// Writes over the captions in place, so the menus and actions must already exist. The window title
// is set here without its indent; NastavJazyk adds that afterwards, so a direct call leaves the
// title at the left edge.
void TMainForm::CeskeTexty()
{
    setWindowTitle(QStringLiteral("L u m e n a r      ( typů : bmp, ico, emf, wmf )"));
    File1->setTitle(QStringLiteral("&Soubor"));
    FileOpenItem->setText(QStringLiteral("&Otevřít"));
    FileCloseItem->setText(QStringLiteral("&Zavřít"));
    FileExitItem->setText(QStringLiteral("&Konec"));
    Window1->setTitle(QStringLiteral("&Okno"));
    WindowCascadeItem->setText(QStringLiteral("&Stupňovitě"));
    WindowTileItem->setText(QStringLiteral("Vyskládat &Horizontálně"));
    WindowTileItem2->setText(QStringLiteral("Vyskládat &Vertikálně"));
    WindowMinimizeItem->setText(QStringLiteral("&Minimalizovat vše"));
    SetUp1->setTitle(QStringLiteral("&Nastavit"));
    Setupdefaulvalues1->setText(QStringLiteral("&Předvolené hodnoty"));
    Jazyk1->setTitle(QStringLiteral("&Jazyk"));
    Cestina1->setText(QStringLiteral("&Čeština"));
    Anglictina1->setText(QStringLiteral("&Angličtina"));
    setHint(FileOpenItem, QStringLiteral("Otevřít|Otevřít soubor"));
    setHint(WindowCascadeItem, QStringLiteral("Stupňovitě|"));
    setHint(WindowTileItem, QStringLiteral("Vyskládat Horizontálně|"));
    setHint(WindowTileItem2, QStringLiteral("Vyskládat Vertikálně|"));
}

// Has to set the same items as CeskeTexty: an item named in only one of the two would keep its old
// language after a switch.
void TMainForm::AnglickeTexty()
{
    setWindowTitle(QStringLiteral("V i e w  f i l e s      ( type : bmp, ico, emf, wmf )"));
    File1->setTitle(QStringLiteral("&File"));
    FileOpenItem->setText(QStringLiteral("&Open"));
    FileCloseItem->setText(QStringLiteral("&Close"));
    FileExitItem->setText(QStringLiteral("E&xit"));
    Window1->setTitle(QStringLiteral("&Window"));
    WindowCascadeItem->setText(QStringLiteral("&Cascade"));
    WindowTileItem->setText(QStringLiteral("Tile &Horizontally"));
    WindowTileItem2->setText(QStringLiteral("Tile &Vertically"));
    WindowMinimizeItem->setText(QStringLiteral("&Minimize All"));
    SetUp1->setTitle(QStringLiteral("&Set Up"));
    Setupdefaulvalues1->setText(QStringLiteral("Setup &default values"));
    Jazyk1->setTitle(QStringLiteral("&Language"));
    Cestina1->setText(QStringLiteral("&Czech"));
    Anglictina1->setText(QStringLiteral("E&nglish"));
    setHint(FileOpenItem, QStringLiteral("Open|Open a file"));
    setHint(WindowCascadeItem, QStringLiteral("Cascade|"));
    setHint(WindowTileItem, QStringLiteral("Tile Horizontally|"));
    setHint(WindowTileItem2, QStringLiteral("Tile Vertically|"));
}

void TMainForm::NastavJazyk()
{
    // Only the check mark of Cestina1 decides, so English is also the result when neither language
    // is checked.
    if (Cestina1->isChecked())
        CeskeTexty();
    else
        AnglickeTexty();
    // The indent goes in front of the title just set. Both text methods replace the whole title,
    // so repeated calls do not pile up spaces.
    setWindowTitle(QString(kCaptionIndent, QLatin1Char(' ')) + windowTitle());
}
