/*
 * Resets the live forms and the shared format settings in one pass, once the user has answered
 * Yes. Without Form1 nothing happens, while the chart windows are optional and a missing one is
 * passed over.
 */
#include "ui/MainWindowDefaults.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/LanguageSwitch.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm20.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm6.h"
#include "engine/Optimisation.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "ui/Colours.h"
#include "ui/MainWindowGrids.h"

namespace MainWindow {

namespace {

// Marks "x & P(x)" at 90 degrees, data labels off.
void defaultMarks(TComboBox* marks, TSpinEdit* angle, TCheckBox* labels)
{
    // Item indexes count from 0, so 2 picks the third entry. A null control is passed over and the
    // others are still set.
    if (marks)
        marks->SetItemIndex(2);
    if (angle)
        angle->SetValue(90);
    if (labels)
        labels->SetChecked(false);
}

void setChecked(std::initializer_list<TMenuItem*> items, bool checked)
{
    for (TMenuItem* item : items)
        item->SetChecked(checked);
}

}  // namespace

void DefaulClick()
{
    TForm1* F = Form1;
    if (!F)
        return;
    HideRecentLists();
    // Any other answer leaves before the first setting is touched; by then only the recent lists
    // have been hidden.
    if (DefMessageDlg(TextCis(1), TextCis(78), Dialogs::mtConfirmation, Dialogs::mbYesNo, Dialogs::mrYes) !=
        Dialogs::mrYes)
        return;

    Colours::Minim();
    F->SetWindowState(wsNormal);

    setChecked({F->OdhadMinMax1, F->PrikazRadek, F->TrendOpt1, F->KontrolaDLL1, F->Delphi1, F->RunDelSpu,
                F->VypocetGrup},
               true);
    setChecked({F->PrubehIntOpt, F->BolFxZon1, F->C1, F->Fortran1}, false);
    AnglictinaClick();
    // ZavriJournal runs only when the item was checked, and the check is cleared before the call.
    if (F->Journal->Checked()) {
        F->Journal->SetChecked(false);
        ZavriJournal();
    }
    F->StatusBar1->SetVisible(true);

    F->GroupModel->SetWidth(405);
    F->PlaceVariablePanel(410, 375);

    Colours::ResetColours();
    if (Form2)
        defaultMarks(Form2->CBMarks, Form2->SpinEdAngle, Form2->CheckBox1);
    if (Form20)
        defaultMarks(Form20->CBMarks, Form20->SpinEdAngle, Form20->CheckBox1);
    if (Form23)
        defaultMarks(Form23->CBMarks, Form23->SpinEdAngle, Form23->CheckBox1);
    if (Form26)
        defaultMarks(Form26->CBMarks, Form26->SpinEdAngle, Form26->CheckBox1);
    if (Form28)
        defaultMarks(Form28->CBMarks, Form28->SpinEdAngle, Form28->CheckBox1);

    if (Form6)
        Form6->CBJednotky->SetItemIndex(2);
    OptimDefClick();

    TFormatSettings& fs = FormatSettings();
    // Both separators go into the shared settings before OpravSeparatory is called, so the call
    // already finds the dot and the colon there.
    fs.DateSeparator = QLatin1Char('.');
    fs.TimeSeparator = QLatin1Char(':');
    OpravSeparatory();

    F->Ano1->SetChecked(true);
    F->Ne1->SetChecked(false);
    F->SetVisible(true);
}

}  // namespace MainWindow
