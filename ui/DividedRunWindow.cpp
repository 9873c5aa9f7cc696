// The divided-run window (TForm29) as a view of DividedRunWindow().
#include "ui/DividedRunWindow.h"

#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm29.h"
#include "engine/DividedRun.h"
#include "engine/RunSeams.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

namespace {

// The window's own close is under way: the state it ends must not close it again.
struct Form29Closing {
    bool on = false;
};
// Hands out a reference, so the OnClose handler can set and clear the flag that RefreshForm29
// reads.
bool& form29Closing() { return WindowState<Form29Closing>().on; }

void FillList(TListBox* list, const QStringList& items, int selected)
{
    if (!list)
        return;
    list->Items()->Clear();
    for (const QString& item : items)
        list->Items()->Add(item);
    // The selected part counts from 1 and the list index from 0: part 2 selects index 1, and part
    // 9 in a list of four is held at index 3.
    list->SetItemIndex(std::clamp(selected - 1, 0, int(items.size()) - 1));
}

}  // namespace

// Brings the controls in line with the state, so a handler changes the state first and calls this
// afterwards. Missing controls are skipped.
void RefreshForm29(TForm29& form)
{
    const DividedRunState& s = DividedRunWindow();
    if (form.StringGrid1) {
        form.StringGrid1->SetCells(1, 0, s.runName);
        form.StringGrid1->SetCells(1, 1, dividedrun::RunFileName(s.runName));
        form.StringGrid1->SetCells(1, 2, QString::number(s.classes));
    }
    if (form.PocetDeleni) {
        form.PocetDeleni->SetMinValue(1);
        form.PocetDeleni->SetMaxValue(dividedrun::MaxParts);
        // Writing only a differing value keeps the refresh that OnChange itself starts from
        // setting the same number again.
        if (form.PocetDeleni->Value() != s.parts)
            form.PocetDeleni->SetValue(s.parts);
    }
    FillList(form.LBVysledky, PartFileList(), s.selected);
    FillList(form.LBOdDo, PartRangeList(), s.selected);
    if (s.visible && !form.Visible())
        form.Show();
    // Closed, not merely hidden: the close stores the window's place whatever ended it.
    if (!s.visible && form.Visible() && !form29Closing())
        form.Close();
}

// The handlers hold form by reference, so it must outlive them.
void WireForm29(TForm29& form)
{
    auto refresh = [&form] { RefreshForm29(form); };
    if (Form1) {
        form.SetColor(Form1->Color());
        if (form.Label2)
            form.Label2->SetFontColor(Form1->RadButModel->Font().Color);
        // The casts give the differing pointer types one common type for the loop; a null control
        // stays null and is skipped.
        for (TWinControl* c : {static_cast<TWinControl*>(form.LBVysledky), static_cast<TWinControl*>(form.LBOdDo),
                               static_cast<TWinControl*>(form.PocetDeleni)})
            if (c) {
                c->SetColor(Form1->Nazev->Color());
                c->SetFontColor(Form1->Nazev->Font().Color);
            }
        if (form.StringGrid1)
            form.StringGrid1->SetFontColor(Form1->StrGrProm->Font().Color);
    }
    if (form.PocetDeleni) {
        // Shared by change and exit. The refresh puts back the count the state holds if the typed
        // one differs from it.
        const auto partCount = [&form, refresh](TObject*) {
            SetPartCount(form.PocetDeleni->Value());
            refresh();
        };
        form.PocetDeleni->OnChange = partCount;
        form.PocetDeleni->OnExit = partCount;
        // Digits and backspace; Enter moves on to the list of parts; anything else beeps.
        form.PocetDeleni->OnKeyPress = [&form](TObject*, QChar& key) {
            if ((key >= u'0' && key <= u'9') || key == u'\b')
                return;
            if (key == u'\r') {
                if (form.LBVysledky)
                    form.LBVysledky->SetFocus();
            } else {
                RunProgressWindows().Beep();
            }
            // Enter and refused keys both end here and are blanked, so the edit does not process
            // them; accepted keys returned above unchanged.
            key = QChar();
        };
    }
    // Selecting a part in one list selects it in the other.
    for (TListBox* list : {form.LBVysledky, form.LBOdDo}) {
        if (!list)
            continue;
        list->OnClick = [list, refresh](TObject*) {
            // Stored counting from 1, the reverse of the step in FillList; the refresh then moves
            // both lists to it.
            DividedRunWindow().selected = list->ItemIndex() + 1;
            refresh();
        };
    }
    if (form.RunModelu)
        form.RunModelu->OnClick = [refresh](TObject*) {
            StartAllParts();
            refresh();
        };
    if (form.BitBtn1)
        form.BitBtn1->OnClick = [refresh](TObject*) {
            StartPart(DividedRunWindow().selected);
            refresh();
        };
    if (form.ExitProgram)
        form.ExitProgram->OnClick = [&form](TObject*) { form.Close(); };
    form.OnClose = [](TObject*, TCloseAction&) {
        // Raised around the state's close: a refresh during that call would find the state hidden
        // but the form still visible, and would call Close a second time.
        form29Closing() = true;
        CloseDividedRunWindow();
        form29Closing() = false;
    };
}
