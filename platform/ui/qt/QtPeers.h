// Qt widgets for the headless controls.
//
// InstallQtPeers() makes every TForm::Show() create its widgets (one per control, kept
// in sync both ways); call it once after the QApplication exists.
#pragma once

class QWidget;
class QAction;
class QDialog;
class TComponent;
class TControl;
class TForm;
class TMenuItem;

// Installs the peer factory, takes the screen metrics from the primary screen and
// makes Application's modal loops and message processing run on Qt.
void InstallQtPeers();
// Removes the factory (peers already created stay until their controls go).
void UninstallQtPeers();
// Creates the form's widgets (installing the peers when needed) and shows it.
void ShowWithPeers(TForm* form);

// The widget of a control, or nullptr while it has no peer.
QWidget* WidgetOf(const TControl* control);
// The action of a menu item, or nullptr.
QAction* ActionOf(const TMenuItem* item);

// Runs a dialog's modal loop. While the loop runs, the dialog counts as open for the
// window it belongs to, also in the moment between its hiding and the loop's return, so
// that a released window is not destroyed with the dialog still on the caller's stack.
int ExecDialog(QDialog& dialog);
// True while ExecDialog runs the loop of this window.
bool DialogLoopRunning(const QWidget* window);
