/*
 * Runs the installers of the other windows and of the grids, then hooks the colour and reset
 * commands, with one shared handler for each button and its menu item. The Form1 check comes after
 * the installers and guards only these last four hooks.
 */
#include "ui/MainWindow.h"

#include "core/forms/TForm1.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "ui/Colours.h"
#include "ui/Help.h"
#include "ui/MainWindowDefaults.h"
#include "ui/MainWindowForm34.h"
#include "ui/MainWindowGrids.h"
#include "ui/MainWindowStatus.h"

namespace MainWindow {

void InstallMainWindowCommands()
{
    Colours::InstallColourWindow();
    InstallForm34();
    Help::InstallHelp();
    InstallGridCommands();
    InstallStatusCommands();
    TForm1* F = Form1;
    if (!F)
        return;
    const auto colours = [](TObject*) { Colours::NastavBarvyClick(); };
    F->NastavBarvy->OnClick = colours;
    F->Barvy1->OnClick = colours;
    const auto defaults = [](TObject*) { DefaulClick(); };
    F->Defaul->OnClick = defaults;
    F->DefaultHodnoty1->OnClick = defaults;
}

}  // namespace MainWindow
