// The optimisation's windows over the headless control layer: every handler reads the
// controls, runs the routine on OptimWindow() and shows the state again.
#include "ui/OptimForms.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/ConfigCommands.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/ProjectData.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm15.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm23.h"
#include "core/forms/TForm17.h"
#include "core/forms/TForm22.h"
#include "core/forms/TForm25.h"
#include "engine/RunSeams.h"
#include "ui/ChartCommandBars.h"
#include "engine/OptimShared.h"
#include "engine/OptimWindow.h"
#include "engine/Optimisation.h"
#include "engine/OptimisationDisplay.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/StdControls.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

namespace {

// Section and keys are shared by ReadOptimSettings and WriteOptimSettings; a changed spelling
// makes stored values fall back to the defaults.
const QString kSetting = QStringLiteral("--  Setting  --");
const QString kMinIntKey = QStringLiteral("PodrOptim-Form15.MinIntTestH");
const QString kMaxIntKey = QStringLiteral("PodrOptim-Form15.MaxIntVysl");
const QString kEpsilonKey = QStringLiteral("PodrOptim-Form15.Epsilon");

// Set while the state is written into the controls: their change handlers stay quiet.
struct OptimShowing {
    bool showing = false;
};
bool& g_showing = WindowState<OptimShowing>().showing;

// Raises the flag for the length of a scope, early returns included. The destructor sets it to
// false and does not restore an earlier value, so a guard inside another one would end the quiet
// period too soon.
struct Showing {
    Showing() { g_showing = true; }
    ~Showing() { g_showing = false; }
};

// The next control of the same parent that can take the focus, in the order the window
// lays them out (the one after the last is the first).
void FocusNextControl(TWinControl* from)
{
    TWinControl* parent = from ? from->Parent() : nullptr;
    if (!parent)
        return;
    std::vector<TWinControl*> order;
    // Stays -1 when the control is not found among the parent's children; the search below then
    // does not run and the focus stays where it is.
    int at = -1;
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* c = dynamic_cast<TWinControl*>(parent->Controls(i))) {
            if (c == from)
                at = int(order.size());
            order.push_back(c);
        }
    // Starts one past the control and wraps round. With four controls and at = 2 it tries 3, 0 and
    // 1, and never the control itself; controls outside the tab order or unable to take the focus
    // are passed over.
    for (std::size_t step = 1; at >= 0 && step < order.size(); ++step) {
        TWinControl* next = order[(std::size_t(at) + step) % order.size()];
        if (next->TabStop() && next->CanFocus()) {
            next->SetFocus();
            return;
        }
    }
}

// A missing control is ignored, and an unchanged text is not written again, so a full refresh
// touches only the fields that differ. SetCaption and Enable follow the same rule.
void SetText(TControl* control, const QString& text)
{
    if (control && control->Text() != text)
        control->SetText(text);
}

void SetCaption(TControl* control, const QString& text)
{
    if (control && control->Caption() != text)
        control->SetCaption(text);
}

void Enable(TControl* control, bool on)
{
    if (control && control->Enabled() != on)
        control->SetEnabled(on);
}

bool Ticked(const TMenuItem* item) { return item && item->Checked(); }

void ShowProtocol(TListBox* list)
{
    if (!list)
        return;
    const OptimWindowState& w = OptimWindow();
    TStrings* items = list->Items();
    const int shown = items->Count();
    const int wanted = int(w.protocol.size());
    // Lines are only ever appended, or the whole list starts anew.
    bool prefix = shown <= wanted;
    // With three lines shown and five wanted, three equal texts mean that only lines four and five
    // are added. One differing text, or more lines shown than wanted, rebuilds the list. Colours
    // are not compared, since drawing takes them from the state.
    for (int i = 0; prefix && i < shown; ++i)
        prefix = items->Strings(i) == w.protocol[std::size_t(i)].text;
    if (!prefix) {
        items->Clear();
        for (const ProtocolLine& line : w.protocol)
            items->Add(line.text);
    } else {
        for (int i = shown; i < wanted; ++i)
            items->Add(w.protocol[std::size_t(i)].text);
    }
    // The top line is set only when it exists; max(1, wanted) still lets 0 through for an empty
    // list.
    if (list->TopIndex() != w.topIndex && w.topIndex < std::max(1, wanted))
        list->SetTopIndex(w.topIndex);
}

// Each protocol line in its colour value, 2 pixels from the left edge.
void DrawProtocolLine(TListBox* list, TControlCanvas* canvas, int index, const TRect& rect)
{
    // The colour comes from the state and the text from the list box, so both must hold the same
    // lines in the same order. An index beyond the state's lines is drawn in black.
    const std::vector<ProtocolLine>& lines = OptimWindow().protocol;
    canvas->FillRect(rect);
    canvas->Font.Color = index >= 0 && std::size_t(index) < lines.size() ? TColor(lines[std::size_t(index)].colour)
                                                                          : clBlack;
    canvas->TextOut(rect.Left + 2, rect.Top, list->Items()->Strings(index));
}

void ShowAll()
{
    if (Form15)
        ShowOptimWindow(*Form15);
}

// A command of the window: the controls into the state, the routine, the state shown.
TNotifyEvent Command(void (*routine)())
{
    // The routines work on OptimWindow() and not on the controls, so the controls are read first.
    // Without that a routine would use old values, and the refresh after it would overwrite what
    // the user has just typed.
    return [routine](TObject*) {
        if (Form15)
            ReadOptimWindow(*Form15);
        routine();
        ShowAll();
    };
}

// Copies the main window's menu ticks into the state. A missing item counts as not ticked, and the
// caption and hint keep their earlier values then.
void ReadMainWindowOptions()
{
    OptimWindowState& w = OptimWindow();
    if (!Form1)
        return;
    w.PrubehIntOpt = Ticked(Form1->PrubehIntOpt);
    if (Form1->PrubehIntOpt) {
        w.PrubehIntOptCaption = Form1->PrubehIntOpt->Caption();
        w.PrubehIntOptHint = Form1->PrubehIntOpt->Hint();
    }
    w.TrendOpt1 = Ticked(Form1->TrendOpt1);
    // The menu item means the opposite of the state's flag: NonIndex ticked gives indexLabels
    // false.
    w.indexLabels = !Ticked(Form1->NonIndex);
}

void OptimisationCommand()
{
    ReadMainWindowOptions();
    if (Form15)
        ReadOptimWindow(*Form15);
    OptimVypAnalClick();
    ShowAll();
    // Whether the window comes up is decided by the state after the routine, so a routine that
    // leaves visible false brings nothing to the front.
    if (Form15 && OptimWindow().visible) {
        Form15->Show();
        Form15->BringToFront();
    }
}

// The window, its labels, edits and tables in the main window's colours: its own colour,
// the model selector's text, the project title line and the model table's text.
void TakeMainWindowColours(TForm& form, std::initializer_list<TControl*> labels, std::initializer_list<TControl*> edits,
                           std::initializer_list<TControl*> grids)
{
    if (!Form1)
        return;
    form.SetColor(Form1->Color());
    for (TControl* label : labels)
        if (label)
            label->SetFontColor(Form1->RadButModel->Font().Color);
    for (TControl* edit : edits)
        if (edit) {
            edit->SetColor(Form1->Nazev->Color());
            edit->SetFontColor(Form1->Nazev->Font().Color);
        }
    for (TControl* grid : grids)
        if (grid)
            grid->SetFontColor(Form1->StrGrModel->Font().Color);
}

void WireForm15(TForm15& f)
{
    // The handlers below outlive this call, so they capture this pointer by value; the form has to
    // live as long as its controls can fire.
    TForm15* form = &f;
    TakeMainWindowColours(f,
                          {f.Label1, f.DLL_Kalk, f.Label3, f.Nazev, f.Label6, f.LBDobaVyp, f.HodPosudku, f.LabMin, f.LabMax,
                           f.LabD, f.Label5, f.Label8, f.Label4, f.CheBoPorZleva, f.ChB_KonTsk},
                          {f.EdPosudek, f.EdMin, f.EdMax, f.EdD, f.EdOPTz, f.EdEpsilon, f.SpEdMinIntTestH, f.SpEdVysledku},
                          {f.TabOptimalizace});
    if (f.SpEdMinIntTestH) {
        // The same limits, 8 to 256 here and 256 to MaxTridy below, are applied to the stored
        // settings in ReadOptimSettings. Both places must change together.
        f.SpEdMinIntTestH->SetMinValue(8);
        f.SpEdMinIntTestH->SetMaxValue(256);
        f.SpEdMinIntTestH->SetIncrement(2);
    }
    if (f.SpEdVysledku) {
        f.SpEdVysledku->SetMinValue(256);
        f.SpEdVysledku->SetMaxValue(MaxTridy);
        f.SpEdVysledku->SetIncrement(32);
    }
    if (f.TabOptimalizace) {
        TStringGrid* grid = f.TabOptimalizace;
        // Numbers the rows 1 to 11 at most, padded by digit count: 7 gets four blanks before it
        // and 10 gets two.
        for (int r = 1; r < std::min(grid->RowCount(), 12); ++r)
            grid->SetCells(0, r, QString(r < 10 ? 4 : 2, QLatin1Char(' ')) + QString::number(r));
        if (grid->Cells(0, 0).isEmpty())
            grid->SetCells(0, 0, QStringLiteral("index"));
        if (grid->ColCount() > 3 && grid->Cells(3, 0).isEmpty())
            grid->SetCells(3, 0, QStringLiteral(" Ni-opt"));
        if (grid->Cells(2, 0).isEmpty())
            grid->SetCells(2, 0, QStringLiteral(" Ni-zad"));
        // Only digits, Backspace and Enter (swallowed) reach a cell.
        grid->OnKeyPress = [](TObject*, QChar& key) {
            if (key == QLatin1Char('\r')) {
                key = QChar();
            } else if (!key.isDigit() && key != QLatin1Char('\b')) {
                // A refused key is dropped with a beep, while Enter above is dropped silently.
                key = QChar();
                RunProgressWindows().Beep();
            }
        };
        grid->OnSelectCell = [form](TObject*, int col, int row, bool& canSelect) {
            canSelect = true;
            // While the state is being written into the controls, reading them back would copy
            // half-updated values over it.
            if (g_showing)
                return;
            ReadOptimWindow(*form);
            // The chart button over the right end of the name cell, shown, in front and
            // focused; it hides itself when it loses the focus.
            if (TabOptimalizaceSelectCell(col, row) && form->GrafHistOptAn) {
                TStringGrid* table = form->TabOptimalizace;
                TBitBtn* button = form->GrafHistOptAn;
                const TRect cell = table->CellRect(col, row);
                // The button is never wider than the cell. With a cell 100 wide and a button of 20
                // it covers the last 20 pixels; a cell 15 wide is covered whole.
                const int width = std::min(button->Width(), cell.Width());
                // The cell rectangle is relative to the grid, hence the grid's own Left and Top
                // are added. An empty rectangle leaves the button at its former place.
                if (cell.Width() > 0 && cell.Height() > 0)
                    button->SetBounds(table->Left() + cell.Right - width, table->Top() + cell.Top, width,
                                      cell.Height());
                button->Show();
                button->BringToFront();
                button->SetFocus();
            }
            ShowAll();
        };
    }
    if (f.GrafHistOptAn) {
        f.GrafHistOptAn->Hide();
        f.GrafHistOptAn->OnClick = [](TObject*) {
            // The row is taken from the project's AktRowOpt and not from the grid's current
            // selection.
            GrafHistOptAnClick(Project().AktRowOpt);
            ShowAll();
        };
        f.GrafHistOptAn->OnExit = [form](TObject*) { form->GrafHistOptAn->Hide(); };
    }
    if (f.IntervOptim)
        f.IntervOptim->OnClick = Command(IntervOptimClick);
    if (f.ZonovOptim)
        f.ZonovOptim->OnClick = Command(ZonovOptimClick);
    if (f.RunOpt)
        f.RunOpt->OnClick = Command(RunOptClick);
    if (f.BPrerus)
        f.BPrerus->OnClick = Command(BPrerusClick);
    if (f.OptimDef)
        f.OptimDef->OnClick = Command(OptimDefClick);
    // Not built with Command, because the state is not shown again after saving.
    if (f.SaveOptim)
        f.SaveOptim->OnClick = [form](TObject*) {
            ReadOptimWindow(*form);
            SaveOptimClick();
        };
    // The two file types toggle each other.
    auto fileType = [form](bool text) {
        // The state is set first and both ticks are then derived from it, so exactly one of them
        // is on.
        OptimWindow().SouborText = text;
        if (form->SouborText)
            form->SouborText->SetChecked(text);
        if (form->SouborWord)
            form->SouborWord->SetChecked(!text);
    };
    // Both items do the same thing: they flip the flag. A click on the item already ticked
    // therefore switches to the other type as well.
    if (f.SouborText)
        f.SouborText->OnClick = [fileType](TObject*) { fileType(!OptimWindow().SouborText); };
    if (f.SouborWord)
        f.SouborWord->OnClick = [fileType](TObject*) { fileType(!OptimWindow().SouborText); };
    // Brings the two ticks in line with the state before the first click.
    fileType(OptimWindow().SouborText);
    if (f.BBZavri)
        f.BBZavri->OnClick = [form](TObject*) {
            UlozJournal(QStringLiteral("Optimalizace    : Ukončení"));
            form->Close();
        };

    // The failure-value, D and Epsilon fields. A refused entry takes the focus back; Enter
    // moves on to the next control.
    auto field = [form](TEdit* edit, std::function<bool()> routine) {
        if (!edit)
            return;
        // Runs both on leaving the field and on a click into it. The routine returns true for a
        // refused entry.
        const TNotifyEvent leave = [form, edit, routine](TObject*) {
            if (g_showing)
                return;
            ReadOptimWindow(*form);
            const bool refused = routine();
            ShowAll();
            // The state is shown before the focus goes back, so the user returns to the field as
            // the routine left it. After a click the field still has the focus and nothing is set.
            if (refused && !edit->Focused() && edit->CanFocus())
                edit->SetFocus();
        };
        edit->OnExit = leave;
        edit->OnClick = leave;
        edit->OnKeyDown = [edit](TObject*, TKey& key, TShiftState) {
            // Moving the focus away also makes the field's exit handler run, so Enter checks the
            // entry through the same path as leaving it.
            if (key == 13)
                FocusNextControl(edit);
        };
    };
    field(f.EdPosudek, EdPosudekExit);
    field(f.EdD, EdDExit);
    field(f.EdEpsilon, EdEpsilonExit);
    // A key the filter refuses is replaced by the null character. EdPosudek and EdD share this
    // handler; Epsilon below calls the filter with false as its second argument.
    const TKeyPressEvent numberKey = [](TObject*, QChar& key) {
        if (!FilterNumberKey(key))
            key = QChar();
    };
    if (f.EdPosudek)
        f.EdPosudek->OnKeyPress = numberKey;
    if (f.EdD)
        f.EdD->OnKeyPress = numberKey;
    if (f.EdEpsilon) {
        f.EdEpsilon->OnKeyPress = [](TObject*, QChar& key) {
            if (!FilterNumberKey(key, false))
                key = QChar();
        };
        f.EdEpsilon->OnChange = [form](TObject*) {
            // ShowAll at the end of this handler can change the text and fire it again; the flag
            // is set during that write and ends the chain here.
            if (g_showing)
                return;
            ReadOptimWindow(*form);
            EdEpsilonChange();
            ShowAll();
        };
    }
    for (TSpinEdit* spin : {f.SpEdMinIntTestH, f.SpEdVysledku}) {
        if (!spin)
            continue;
        // Both spin fields run the same routine as a change of Epsilon, behind the same guard
        // against their own refresh.
        spin->OnChange = [form](TObject*) {
            if (g_showing)
                return;
            ReadOptimWindow(*form);
            EdEpsilonChange();
            ShowAll();
        };
    }
    if (f.SpEdVysledku)
        f.SpEdVysledku->OnExit = [form](TObject*) {
            ReadOptimWindow(*form);
            SpEdVysledkuExit();
            ShowAll();
        };

    if (f.ListBox1) {
        TProtocolList* list = f.ListBox1;
        // The owner-drawn style is what makes the list call OnDrawItem; without it the lines would
        // lose their colours.
        list->SetStyle(lbOwnerDrawFixed);
        list->SetTabWidth(5);
        list->SetTabStops({40, 50, 60, 80});
        list->OnDrawItem = [list](TObject*, TControlCanvas* canvas, int index, TRect rect, TOwnerDrawState) {
            DrawProtocolLine(list, canvas, index, rect);
        };
    }

    f.OnClose = [form](TObject*, TCloseAction&) {
        // The controls are read first because WriteOptimSettings at the end of this handler stores
        // the state, not the controls. Otherwise the last typed values would be lost.
        ReadOptimWindow(*form);
        // The distribution-function and histogram windows of the optimisation go with it;
        // the histogram window's detail button comes back for the main window's charts.
        OptimFormClose([] {
            if (Form23 && Form23->Visible())
                Form23->Close();
            if (Form2 && Form2->Visible())
                Form2->Close();
            if (Form2 && Form2->Detail)
                Form2->Detail->SetVisible(true);
        });
        // The main window's tick is written back from the state once the closing routine has run.
        if (Form1 && Form1->PrubehIntOpt)
            Form1->PrubehIntOpt->SetChecked(OptimWindow().PrubehIntOpt);
        if (Form17 && Form17->Visible())
            Form17->Close();
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 15, form);
        WriteOptimSettings();
    };
}

void WireForm25(TForm25& f)
{
    TForm25* form = &f;
    TakeMainWindowColours(f, {f.Label2, f.Label3, f.Label4, f.Label5, f.HodPosudkuP},
                          {f.EdPosudekP, f.EdMinP, f.EdMaxP, f.EdDP}, {});
    if (f.IntervOptim)
        f.IntervOptim->OnClick = [form](TObject*) {
            // The window is hidden before the routine starts, and the optimisation window's
            // controls are read first, because the routine works on the shared state.
            form->Hide();
            if (Form15)
                ReadOptimWindow(*Form15);
            Form25IntervOptimClick();
            ShowAll();
        };
    if (f.ZavriKonec)
        f.ZavriKonec->OnClick = [form](TObject*) {
            form->Hide();
            Form25ZavriKonecClick();
            ShowAll();
        };
    f.OnClose = [form](TObject*, TCloseAction&) {
        UlozJournal(QStringLiteral("OptPokrac       : Ukončení okna"));
        // The state has to follow the window here, as it keeps its own flag for whether the
        // continuation window is open.
        OptimWindow().form25Visible = false;
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 25, form);
    };
}

void WireForm17(TForm17& f)
{
    TForm17* form = &f;
    if (f.Chart2)
        f.Chart2->SetColor(ConfigWindowColours().HistogramOptPozadi);
    if (f.CBValInd) {
        // Item 0 stands for the index and item 1 for the value. The choice is set before OnChange
        // is attached, so the initial selection does not run the main window's command.
        f.CBValInd->SetItemIndex(OptimWindow().indexLabels ? 0 : 1);
        f.CBValInd->OnChange = [form](TObject*) {
            const int item = form->CBValInd->ItemIndex();
            // The main window's option command follows the choice.
            if (item == 1)
                NonIndexClick();
            else
                index1Click();
            CBValIndChange(item);
        };
    }
    // The order of the four items is a contract: the same position is used for the ticks in
    // showTargets and as the argument of ChoosePictureTarget.
    TMenuItem* items[] = {f.Schranka, f.Bitmapa, f.Metafile, f.JPGFile};
    auto showTargets = [form] {
        const OptimWindowState& w = OptimWindow();
        const bool ticks[] = {w.Schranka, w.Bitmapa, w.Metafile, w.JPGFile};
        TMenuItem* menu[] = {form->Schranka, form->Bitmapa, form->Metafile, form->JPGFile};
        for (int i = 0; i < 4; ++i)
            if (menu[i])
                menu[i]->SetChecked(ticks[i]);
    };
    for (int i = 0; i < 4; ++i)
        if (items[i])
            items[i]->OnClick = [i, showTargets](TObject*) {
                // The choice changes the state, and all four ticks are then written from it, so
                // the menu cannot keep a tick that the state has dropped.
                ChoosePictureTarget(i);
                showTargets();
            };
    showTargets();
    if (f.UlozGraf)
        f.UlozGraf->OnClick = [](TObject*) { UlozGrafClick(); };
    if (f.ExitBtn)
        f.ExitBtn->OnClick = [form](TObject*) { form->Close(); };
    // The chart window closes as soon as it loses activation. The visibility test keeps a window
    // that is already hidden from being closed again.
    f.OnDeactivate = [form](TObject*) {
        if (form->Visible())
            form->Close();
    };
    // The chart's command bar: laid out again on every show and resize.
    f.OnShow = [](TObject*) { PlaceFailureChartCommandBar(); };
    f.OnResize = [](TObject*) { PlaceFailureChartCommandBar(); };
    f.OnClose = [form](TObject*, TCloseAction&) {
        UlozJournal(QStringLiteral("GrafPoruch      : Ukončení okna"));
        OptimWindow().form17Visible = false;
        if (TIniFile* ini = Config())
            WriteFormPosition(*ini, 17, form);
        // After a chart opened with BylaOptim at 2 the optimisation window is shown again,
        // provided the state still counts it as visible.
        if (Project().BylaOptim == 2 && Form15 && OptimWindow().visible)
            Form15->Show();
    };
}

}  // namespace

void ShowFailureTable(TForm17& f, const FailureChartView& view)
{
    TStringGrid* grid = f.StringGrid2;
    if (!grid)
        return;
    // The grid keeps at least two rows, so a table with one row gives two, the second not written
    // here.
    grid->SetRowCount(std::max(2, int(view.table.size())));
    grid->SetColCount(3);
    // Rows may hold fewer than three cells; only those present are copied.
    for (int r = 0; r < int(view.table.size()); ++r)
        for (int c = 0; c < 3 && c < int(view.table[std::size_t(r)].size()); ++c)
            grid->SetCells(c, r, view.table[std::size_t(r)][c]);
}

void ShowOptimWindow(TForm15& f)
{
    // Every write below may fire a change handler; the guard keeps them quiet until this function
    // returns, whichever way it ends.
    Showing showing;
    const OptimWindowState& w = OptimWindow();
    SetText(f.EdPosudek, w.EdPosudek);
    SetText(f.EdD, w.EdD);
    SetText(f.EdMin, w.EdMin);
    SetText(f.EdMax, w.EdMax);
    SetText(f.EdEpsilon, w.EdEpsilon);
    SetText(f.EdOPTz, w.EdOPTz);
    if (f.EdPosudek)
        f.EdPosudek->SetReadOnly(w.EdPosudekReadOnly);
    if (f.EdD)
        f.EdD->SetReadOnly(w.EdDReadOnly);
    // The three result fields are locked for good, while the failure value and D above follow
    // flags in the state. ReadOptimWindow leaves these three out for the same reason: they are
    // only shown.
    if (f.EdMin)
        f.EdMin->SetReadOnly(true);
    if (f.EdMax)
        f.EdMax->SetReadOnly(true);
    if (f.EdOPTz)
        f.EdOPTz->SetReadOnly(true);
    if (f.CheBoPorZleva) {
        if (f.CheBoPorZleva->Checked() != w.CheBoPorZleva)
            f.CheBoPorZleva->SetChecked(w.CheBoPorZleva);
        Enable(f.CheBoPorZleva, w.CheBoPorZlevaEnabled);
        // An empty caption in the state means that none was set, and the form's own text stays.
        // The captions and the hint below keep to the same rule.
        if (!w.CheBoPorZlevaCaption.isEmpty())
            SetCaption(f.CheBoPorZleva, w.CheBoPorZlevaCaption);
    }
    if (!w.HodPosudkuCaption.isEmpty())
        SetCaption(f.HodPosudku, w.HodPosudkuCaption);
    if (f.SpEdMinIntTestH && f.SpEdMinIntTestH->Value() != w.SpEdMinIntTestH)
        f.SpEdMinIntTestH->SetValue(w.SpEdMinIntTestH);
    if (f.SpEdVysledku && f.SpEdVysledku->Value() != w.SpEdVysledku)
        f.SpEdVysledku->SetValue(w.SpEdVysledku);
    if (f.ChB_KonTsk && f.ChB_KonTsk->Checked() != w.ChB_KonTsk)
        f.ChB_KonTsk->SetChecked(w.ChB_KonTsk);
    if (!w.ChB_KonTskCaption.isEmpty())
        SetCaption(f.ChB_KonTsk, w.ChB_KonTskCaption);
    if (f.ChB_KonTsk && !w.ChB_KonTskHint.isEmpty())
        f.ChB_KonTsk->SetHint(w.ChB_KonTskHint);
    // Covers rows 1 to 11 and columns 1 to 3, or fewer in a smaller grid: with three columns the
    // loop ends at column 2. The headers and row numbers written by WireForm15 stay untouched.
    if (TStringGrid* grid = f.TabOptimalizace)
        for (int r = 1; r < std::min(grid->RowCount(), 12); ++r)
            for (int c = 1; c <= std::min(3, grid->ColCount() - 1); ++c)
                if (grid->Cells(c, r) != w.cell(c, r))
                    grid->SetCells(c, r, w.cell(c, r));
    ShowProtocol(f.ListBox1);
    SetCaption(f.LBDobaVyp, w.LBDobaVyp);
    SetCaption(f.DLL_Kalk, w.DLL_Kalk);
    SetCaption(f.Nazev, w.Nazev);
    Enable(f.IntervOptim, OptimEnabled(OptimCommand::IntervOptim));
    Enable(f.ZonovOptim, OptimEnabled(OptimCommand::ZonovOptim));
    Enable(f.RunOpt, OptimEnabled(OptimCommand::RunOpt));
    Enable(f.BPrerus, OptimEnabled(OptimCommand::BPrerus));
    Enable(f.BBZavri, OptimEnabled(OptimCommand::BBZavri));
    Enable(&f, OptimEnabled(OptimCommand::Window));
    // Visibility comes last, so a window that appears here already holds the current contents.
    if (f.Visible() != w.visible)
        f.SetVisible(w.visible);
}

// The counterpart of ShowOptimWindow, and narrower: it takes back only what the user can edit. A
// missing control leaves its value in the state as it was.
void ReadOptimWindow(const TForm15& f)
{
    OptimWindowState& w = OptimWindow();
    if (f.EdPosudek)
        w.EdPosudek = f.EdPosudek->Text();
    if (f.EdD)
        w.EdD = f.EdD->Text();
    if (f.EdEpsilon)
        w.EdEpsilon = f.EdEpsilon->Text();
    if (f.SpEdMinIntTestH)
        w.SpEdMinIntTestH = f.SpEdMinIntTestH->Value();
    if (f.SpEdVysledku)
        w.SpEdVysledku = f.SpEdVysledku->Value();
    if (f.ChB_KonTsk)
        w.ChB_KonTsk = f.ChB_KonTsk->Checked();
    if (f.CheBoPorZleva)
        w.CheBoPorZleva = f.CheBoPorZleva->Checked();
    // Only the third column is read; the first two are filled from the state and never copied
    // back.
    for (int r = 1; r <= 11; ++r)
        w.cell(3, r) = parts::Cell(f.TabOptimalizace, 3, r);
}

void ShowContinuation(TForm25& f)
{
    const OptimWindowState& w = OptimWindow();
    SetText(f.EdMinP, w.EdMinP);
    SetText(f.EdMaxP, w.EdMaxP);
    SetText(f.EdDP, w.EdDP);
    SetText(f.EdPosudekP, w.EdPosudekP);
}

// Without a configuration file the state and MaxNVysl keep what they had.
void ReadOptimSettings()
{
    TIniFile* ini = Config();
    if (!ini)
        return;
    OptimWindowState& w = OptimWindow();
    // A missing entry gives 32, a stored 5 becomes 8 and a stored 1000 becomes 256, so the spin
    // field never gets a value outside its limits.
    w.SpEdMinIntTestH = std::clamp(ini->ReadInteger(kSetting, kMinIntKey, 32), 8, 256);
    w.SpEdVysledku = std::clamp(ini->ReadInteger(kSetting, kMaxIntKey, 256), 256, MaxTridy);
    w.EdEpsilon = ini->ReadString(kSetting, kEpsilonKey, QStringLiteral("0.01"));
    // The project holds its own copy of the upper limit, which has to be set along with the state.
    Project().MaxNVysl = w.SpEdVysledku;
}

// Called when the optimisation window closes, after its controls were read; changes made in the
// window reach the configuration only then.
void WriteOptimSettings()
{
    TIniFile* ini = Config();
    if (!ini)
        return;
    const OptimWindowState& w = OptimWindow();
    ini->WriteInteger(kSetting, kMinIntKey, w.SpEdMinIntTestH);
    ini->WriteInteger(kSetting, kMaxIntKey, w.SpEdVysledku);
    ini->WriteString(kSetting, kEpsilonKey, w.EdEpsilon);
}

void ShowFailureChartWindow(const FailureChartView& view)
{
    if (!Form17)
        return;
    // The table is filled before the window appears, so it never comes up with the previous
    // failure's rows.
    ShowFailureTable(*Form17, view);
    Form17->Show();
    Form17->BringToFront();
}

void CloseFailureChartWindow()
{
    if (Form17 && Form17->Visible())
        Form17->Close();
}

void ShowContinuationWindow()
{
    if (!Form25)
        return;
    ShowContinuation(*Form25);
    Form25->Show();
    Form25->BringToFront();
}

void ShowClockWindow()
{
    if (!Form22)
        return;
    const bool library = RunMainWindow().Options().libraryMode;
    Form22->SetCaption(TextCis(library ? 252 : 250));
    SetCaption(Form22->LBDobaVyp, QString());
    // Text 251 stands for an optimisation that is not zonal. A zonal one shows 265 when BolFS is
    // set and 266 otherwise.
    SetCaption(Form22->Label1, TextCis(Project().BOptimalizaceZonova ? (Project().BolFS ? 265 : 266) : 251));
    if (Form15) {
        // Lines up with the left edge of Panel3 in screen coordinates, or with the window itself
        // when there is no panel, 300 pixels below its top. Width and height stay as they are.
        const int left = Form15->Panel3 ? ControlToScreen(Form15->Panel3, 0, 0).X : Form15->Left();
        Form22->SetBounds(left, Form15->Top() + 300, Form22->Width(), Form22->Height());
    }
    Form22->Show();
}

void HideOptimChartButton()
{
    if (Form15 && Form15->GrafHistOptAn)
        Form15->GrafHistOptAn->Hide();
}

void SetClockWindowLabel(const QString& text)
{
    if (!Form22)
        return;
    SetCaption(Form22->Label3, text);
    // The elapsed time is refreshed together with the label, so a caller that wants a new time
    // shown must put it into the state first.
    SetCaption(Form22->LBDobaVyp, OptimWindow().LBDobaVyp);
}

void HideClockWindow()
{
    if (Form22 && Form22->Visible())
        Form22->Hide();
    // The optimisation has ended: its "in progress" text goes from the status bar.
    RunMainWindow().SetStatus(1, QString());
}

void ShowOptimisationState() { ShowAll(); }

void ShowProtocolLine(const QString& text, int colour)
{
    // The line and the scroll position are settled in the state before ShowAll, which copies both
    // into the list box.
    AddProtocol(text, colour);
    ScrollProtocol(1);
    ShowAll();
}

void SetDetailedProtocol(bool on)
{
    OptimWindow().ChB_KonTsk = on;
    ShowAll();
}

// The order matters: settings and main window options go into the state first, because wiring the
// windows reads them.
void WireOptimisationWindows()
{
    ReadOptimSettings();
    if (Form1) {
        if (Form1->OptimVypAnal)
            Form1->OptimVypAnal->OnClick = [](TObject*) { OptimisationCommand(); };
        if (Form1->AnalyzaOPT)
            Form1->AnalyzaOPT->OnClick = [](TObject*) { OptimisationCommand(); };
        // The detailed-protocol box starts from the main window's tick. It must be set before
        // ShowOptimWindow below, which writes it into the check box.
        OptimWindow().ChB_KonTsk = Ticked(Form1->PrubehIntOpt);
        // The failure chart's index/value choice starts as the main window's option.
        ReadMainWindowOptions();
    }
    if (Form15) {
        if (TIniFile* ini = Config())
            ReadFormPosition(*ini, 15, Form15);
        // Wired before it is shown, so the spin fields have their limits when their values arrive;
        // the handlers attached by then stay quiet during the write.
        WireForm15(*Form15);
        ShowOptimWindow(*Form15);
    }
    if (Form25) {
        if (TIniFile* ini = Config())
            ReadFormPosition(*ini, 25, Form25);
        WireForm25(*Form25);
    }
    // Wired after ReadMainWindowOptions, since its index or value selector starts from
    // indexLabels.
    if (Form17) {
        if (TIniFile* ini = Config())
            ReadFormPosition(*ini, 17, Form17);
        WireForm17(*Form17);
    }
}
