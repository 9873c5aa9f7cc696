#include "ui/MainWindow.h"

#include "core/forms/TForm1.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "ui/Colours.h"
#include "ui/Help.h"
#include "ui/MainWindowForm34.h"

namespace MainWindow {

void InstallMainWindowCommands()
{
    Colours::InstallColourWindow();
    InstallForm34();
    Help::InstallHelp();
    TForm1* F = Form1;
    if (!F)
        return;
    const auto colours = [](TObject*) { Colours::NastavBarvyClick(); };
    F->NastavBarvy->OnClick = colours;
    F->Barvy1->OnClick = colours;
    const auto help = [](TObject*) { Help::OProgramuClick(); };
    F->OProgramu->OnClick = help;
    F->OProgramu1->OnClick = help;
    const auto about = [](TObject*) { Help::OVerziClick(); };
    F->OVerzi->OnClick = about;
    F->Overzi1->OnClick = about;
    F->BTrasnel->OnClick = [](TObject*) { Help::BTrasnelClick(); };
    F->VolejPicture->OnClick = [](TObject*) { Help::VolejPictureClick(); };
}

}  // namespace MainWindow
