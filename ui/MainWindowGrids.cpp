/*
 * Answers selections, double clicks and exits in the variable, model and group grids, and lays the
 * floating lists and buttons over the chosen cell. A selection handler records the current row in
 * the shared ProjectData, enables the commands that fit the row, and places a control through
 * PlaceOverCell or PlaceAtCellEnd. Leaving that control hides it, and the type list also writes
 * its choice back. Double clicks then work from the recorded state to open Form7 or Form8 and lock
 * the main window. The mode buttons change the current rows too, so the order of checking a button
 * and storing a row matters. InstallGridCommands does the hooking and needs Form1.
 */
#include "ui/MainWindowGrids.h"

#include "core/Catalogue.h"
#include "core/HistogramReader.h"
#include "core/Journal.h"
#include "core/MainWindowParts.h"
#include "core/MainWindowState.h"
#include "core/ProjectData.h"
#include "core/TableMaintenance.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm7.h"
#include "core/forms/TForm8.h"
#include "engine/RunSeams.h"
#include "engine/ModelTable.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Peer.h"
#include "platform/ui/qt/QtPeers.h"

#include <QAbstractItemView>
#include <QWidget>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace MainWindow {

namespace {

// Where the type list was last placed: its choice goes back into that cell even when
// another selection has moved the current row and column meanwhile.
struct TypeListPlace {
    // Zero means that the list has not been placed yet; CBTypPromExit refuses such a place and
    // writes nothing.
    int row = 0;
    int col = 0;
};
int& typeListRow = WindowState<TypeListPlace>().row;
int& typeListCol = WindowState<TypeListPlace>().col;

// The name and expression of a row as the formula line takes them: "name=expression"
// without a single blank.
QString formulaLine(const TStringGrid* grid, int row)
{
    // Blanks go from the name as well as from the expression: cells "Y 1" and "A + B" give
    // "Y1=A+B".
    QString text = parts::Cell(grid, 1, row) + u'=' + parts::Cell(grid, 2, row);
    text.remove(u' ');
    return text;
}

// Text in column 1 of row 1 counts as a defined function. Form1 is used unchecked, so callers must
// have tested it.
bool reliabilityFunctionDefined() { return !parts::Cell(Form1->StrGrFunSpo, 1, 1).isEmpty(); }

// The formula line takes a row's text; the caret goes behind it.
void takeIntoFormulaLine(const QString& text)
{
    // The line and its copy in StrEditZac are both set before Prepinac is called, so they already
    // agree when it runs.
    Form1->EditVstupu1->SetText(text);
    Project().StrEditZac = text;
    Prepinac();
}

// A constant's type cell reads "Const" (the list's item) or the catalogue's word for it.
bool isConstantType(const QString& type) { return type == u"Const"_s || type == TextCis(378); }

bool groupHasClassCount(int g)
{
    // The range test must come first, because g indexes PolePromGrupy directly. A current group of
    // 0, as RadButModelClick leaves it, therefore gives false.
    return g >= 1 && g <= MaxGrup && !Project().PolePromGrupy[g][1][6].isEmpty();
}

void focus(TControl* control)
{
    // The control is shown before it is given the focus, since a hidden control cannot hold it.
    // The focus matters: losing it later fires the exit handler that hides the control again.
    control->Show();
    control->BringToFront();
    if (auto* w = dynamic_cast<TWinControl*>(control))
        w->SetFocus();
}

// The type list opens as wide as its longest type in the present language (a frame, the
// item's margins and a scroll bar beside the text); the box itself keeps the cell's width.
void fitListToItems(TComboBox* list)
{
    // With a widest text of 100 the list opens 128 wide; a list without items gives 28.
    constexpr int margins = 28;
    int widest = 0;
    for (int i = 0; i < list->Items()->Count(); ++i)
        widest = std::max(widest, TextWidthOf(list->Font(), list->Items()->Strings(i)));
    list->SetDropDownWidth(widest + margins);
}

void setEnabled(std::initializer_list<TControl*> controls, bool enabled)
{
    for (TControl* c : controls)
        if (c)
            c->SetEnabled(enabled);
}

// A cell that the grid has scrolled away has no place in it yet; selected, the grid brings
// it back as its first scrolled column or row, which is where it is placed.
TRect CellInView(const TStringGrid* grid, int col, int row)
{
    const TRect r = grid->CellRect(col, row);
    // A width above zero means that the grid placed the cell itself. An index outside the grid
    // also returns here, because the size look-ups below need an existing column and row.
    if (r.Width() > 0 || col < 0 || row < 0 || col >= grid->ColCount() || row >= grid->RowCount())
        return r;
    // Adds the fixed tracks before the index, then the scrolled tracks from `first` up to it, each
    // with its grid line. With one fixed column 30 wide, lines of 1 and first scrolled column 5,
    // column 7 starts at 31 plus the widths and lines of columns 5 and 6. Column 2, scrolled away
    // to the left, starts at 31, right behind the fixed one.
    auto start = [grid](int index, int fixed, int first, auto size) {
        int pos = 0;
        for (int i = 0; i < std::min(index, fixed); ++i)
            pos += size(i) + grid->GridLineWidth();
        for (int i = std::min(first, index); i < index; ++i)
            pos += size(i) + grid->GridLineWidth();
        return pos;
    };
    // A fixed column passes itself as `first`, so the second loop adds nothing and only the fixed
    // columns before it count. Rows work the same way below.
    const int x = start(col, grid->FixedCols(), col < grid->FixedCols() ? col : grid->LeftCol(),
                        [grid](int c) { return grid->ColWidths(c); });
    const int y = start(row, grid->FixedRows(), row < grid->FixedRows() ? row : grid->TopRow(),
                        [grid](int r) { return grid->RowHeights(r); });
    return Bounds(x, y, grid->ColWidths(col), grid->RowHeights(row));
}

}  // namespace

// Adds the offsets of the grid and its parents up to the form. A cell at 5 in a grid at 10 within
// a panel at 100 comes out at 115. The form's own position is left out, because the result is
// relative to the form.
TRect CellOnForm(const TStringGrid* grid, int col, int row)
{
    TRect r = CellInView(grid, col, row);
    int dx = 0, dy = 0;
    for (const TControl* c = grid; c && !dynamic_cast<const TForm*>(c); c = c->Parent()) {
        dx += c->Left();
        dy += c->Top();
    }
    return Rect(r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy);
}

namespace {

// The cell in the coordinates of the floating control's parent. On screen the grid may
// sit in a page whose tabs move it down; its widget tells where it really is.
TRect CellUnder(const TControl* control, const TStringGrid* grid, int col, int row)
{
    const QWidget* gridWidget = WidgetOf(grid);
    const QWidget* controlWidget = WidgetOf(control);
    // The widget route needs both widgets in one window. Otherwise the sum of the parents' offsets
    // in CellOnForm gives the place.
    if (gridWidget && controlWidget && controlWidget->parentWidget() &&
        gridWidget->window() == controlWidget->window()) {
        // The view scrolls by pixels, which the grid's own first column and row do not
        // follow: the view tells where it shows the cell.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(gridWidget); view && view->model()) {
            // visualRect answers in the viewport's coordinates, so the mapping starts at the
            // viewport and not at the view. When the rectangle is not valid, the grid's own
            // reckoning in CellInView takes over below.
            const QRect cell = view->visualRect(view->model()->index(row, col));
            if (cell.isValid()) {
                const QPoint at = view->viewport()->mapTo(controlWidget->parentWidget(), cell.topLeft());
                return Rect(at.x(), at.y(), at.x() + cell.width(), at.y() + cell.height());
            }
        }
        const TRect r = CellInView(grid, col, row);
        const QPoint at = gridWidget->mapTo(controlWidget->parentWidget(), QPoint(r.Left, r.Top));
        return Rect(at.x(), at.y(), at.x() + r.Width(), at.y() + r.Height());
    }
    return CellOnForm(grid, col, row);
}

}  // namespace

void PlaceOverCell(TControl* control, const TStringGrid* grid, int col, int row)
{
    if (!control || !grid)
        return;
    // The control takes the whole cell. Its bounds are set before it is shown, so it does not
    // first appear at its former place.
    const TRect r = CellUnder(control, grid, col, row);
    control->SetBounds(r.Left, r.Top, r.Width(), r.Height());
    focus(control);
}

void PlaceAtCellEnd(TControl* control, const TStringGrid* grid, int col, int row)
{
    if (!control || !grid)
        return;
    const TRect r = CellUnder(control, grid, col, row);
    // The button keeps its own width: cut to a cell once, it would keep the cut for good.
    const int width = control->Width();
    // For a cell from 100 to 180 and a button 25 wide the left edge is 155. Only the height
    // follows the cell.
    control->SetBounds(r.Right - width, r.Top, width, r.Height());
    focus(control);
}

void HideRecentLists()
{
    if (!Form1)
        return;
    Form1->StrGrReOpen->SetVisible(false);
    Form1->StrGrReOpenVysl->SetVisible(false);
}

// ---- Variable grid ----------------------------------------------------------------------

void StrGrPromSelectCell(int ACol, int ARow, bool& CanSelect)
{
    TForm1* F = Form1;
    // When the empty-row test answers true, the handler ends before any state changes, so AktRowP
    // and CanSelect stay as they were.
    if (!F || Test_Na_Prazdny_Radek())
        return;
    ProjectData& P = Project();
    P.BolVyb_FS = false;
    F->RadButPro->SetChecked(true);
    F->DelTab->SetEnabled(false);
    F->MaxIntervalu->SetVisible(false);
    // The row is stored even when it is the header or lies below the last variable. Readers such
    // as StrGrPromDblClick therefore test its range again.
    P.AktRowP = ARow;
    P.AktColP = ACol;
    if (ACol > 0 && ARow >= 1) {
        setEnabled({F->InsertModel, F->DelRow, F->UpdateModel, F->VlozPrazdnyRadek, F->DelFS}, false);
        F->VytvorFunSpo->SetEnabled(!reliabilityFunctionDefined());
        F->EditVstupu1->SetText(QString());
    }
    HideRecentLists();
    // Only column 8 of a filled row may be selected. With three variables, row 2 of column 8 is
    // allowed and row 4 is refused. A refusal does not stop the handler: the other columns still
    // get their floating control below.
    CanSelect = ARow > 0 && ACol == 8 && P.AktRowP <= P.CelRowP;

    if (ARow < 1 || ARow > P.CelRowP || ARow > MaxPromennych)
        return;
    switch (ACol) {
    case 1:
        PlaceAtCellEnd(F->GrafHist, F->StrGrProm, ACol, ARow);
        break;
    case 2:
        // The list starts from the type stored in PoleProm. If no item matches, nothing is chosen,
        // and CBTypPromExit then leaves the cell alone.
        F->CBTypProm->SetItemIndex(F->CBTypProm->Items()->IndexOf(P.PoleProm[ARow][2]));
        typeListRow = ARow;
        typeListCol = ACol;
        fitListToItems(F->CBTypProm);
        PlaceOverCell(F->CBTypProm, F->StrGrProm, ACol, ARow);
        break;
    case 3: {
        const QString type = parts::Cell(F->StrGrProm, 2, ARow);
        // A histogram row or a row without a type gets the OtevHist button; a row of another type,
        // such as "Const", gets none.
        if (type == u"Histogramy"_s || type == u"Histogram"_s || type.isEmpty())
            PlaceAtCellEnd(F->OtevHist, F->StrGrProm, ACol, ARow);
        break;
    }
    default:
        break;
    }
}

void CBTypPromExit()
{
    TForm1* F = Form1;
    if (!F)
        return;
    F->CBTypProm->SetVisible(false);
    const int index = F->CBTypProm->ItemIndex();
    const int row = typeListRow, col = typeListCol;
    // The list is hidden by now, so without a choice or a proper place the exit merely closes it.
    // The bounds also protect the index into PoleProm, which receives the same text as the grid so
    // that the two stay equal.
    if (index < 0 || row < 1 || row > MaxPromennych || col < 1 || col >= PromTextCount)
        return;
    const QString type = F->CBTypProm->Items()->Strings(index);
    F->StrGrProm->SetCells(col, row, type);
    Project().PoleProm[row][col] = type;
}

void OtevHistExit()
{
    if (Form1)
        Form1->OtevHist->SetVisible(false);
}

// Wraps the selection handler the grid has at this moment: that one runs first, then the control
// is placed. Call it after the window's own handler is set, and once, since a second call would
// wrap the first. The form is captured by reference and must outlive the handler.
void PlaceGroupWindowControls(TForm8& form)
{
    TStringGrid* grid = form.StrGrGrupyProm;
    if (!grid)
        return;
    const TSelectCellEvent select = grid->OnSelectCell;
    grid->OnSelectCell = [select, &form, grid](TObject* sender, int col, int row, bool& can) {
        if (select)
            select(sender, col, row, can);
        // The header and the rows beyond CelRowGP get no control, though the earlier handler has
        // already seen the selection.
        if (row < 1 || row > Project().CelRowGP)
            return;
        if (col == 1)
            PlaceAtCellEnd(form.GrafHistGrupy, grid, col, row);
        else if (col == 2)
            PlaceOverCell(form.CBTypPromGrupy, grid, col, row);
        else if (col == 3)
            PlaceAtCellEnd(form.OtevHistGrupy, grid, col, row);
    };
    // An exit handler that is already there is kept; a button without one gets a handler that
    // hides it.
    for (TBitBtn* b : {form.GrafHistGrupy, form.OtevHistGrupy})
        if (b && !b->OnExit)
            b->OnExit = [b](TObject*) { b->SetVisible(false); };
}

void StrGrPromClick() { Test_Na_Prazdny_Radek(); }

void StrGrPromExit()
{
    // Checking the model mode runs RadButModelClick, which sets AktRowM to 1 and AktRowG to 0.
    // AktRowP is not touched there, so the variable stays current after the grid is left.
    if (Form1)
        Form1->RadButModel->SetChecked(true);
}

// Takes the row that the selection handler left in AktRowP, copies it into Form7 and hands over to
// that window. Joint histograms, constants and rows with an empty column 3 are refused with a
// message, and the main window stays enabled.
void StrGrPromDblClick()
{
    TForm1* F = Form1;
    if (!F)
        return;
    ProjectData& P = Project();
    const int r = P.AktRowP;
    if (r < 1 || r > MaxPromennych)
        return;  // the header row carries no variable
    UlozJournal(P.StrZaklOkno + u"Volání okna změny počtu intervalů proměnné modelu "_s + P.PoleProm[r][1] +
                u" ( "_s + P.PoleProm[r][3] + u" )"_s);
    const QString type = parts::Cell(F->StrGrProm, 2, r);
    if (type == u"Histogram2D"_s || type == u"Histogram3D"_s || isConstantType(type)) {
        DefMessageDlg(TextCis(4), TextCis(428), Dialogs::mtWarning, Dialogs::mbOK, Dialogs::mrOk);
        return;
    }
    F->RadButPro->SetChecked(true);
    if (Form7)
        Form7->SetVisible(false);
    F->DelTab->SetEnabled(false);
    F->EditVstupu1->SetText(QString());
    if (P.PoleProm[r][3].isEmpty()) {
        DefMessageDlg(TextCis(4), TextCis(81), Dialogs::mtWarning, Dialogs::mbOK, Dialogs::mrOk);
        return;
    }
    if (!Form7)
        return;
    TStringGrid* target = Form7->StrGrPro2;
    // The grid only grows: columns 0 to 8, the header and one variable row must fit, while a
    // larger grid keeps its size.
    target->SetColCount(std::max(target->ColCount(), 9));
    target->SetRowCount(std::max(target->RowCount(), 2));
    for (int c = 0; c <= 8; ++c) {
        target->SetCells(c, 0, parts::Cell(F->StrGrProm, c, 0));
        target->SetCells(c, 1, parts::Cell(F->StrGrProm, c, r));
    }
    // Only fewer classes are offered: the present count is the top of the box.
    const int classes = int(std::nearbyint(P.PolePara[r][1]));
    // The maximum is set before the value, so that a limit left from a smaller variable does not
    // hold down the new count.
    Form7->MaxIntPro->SetMaxValue(classes);
    Form7->MaxIntPro->SetValue(classes);
    // One step takes off eight classes, so a variable with 64 goes to 56.
    Form7->MaxIntPro->SetIncrement(8);
    Form7->Show();
    // Locked last, after Form7 is up, because the earlier returns must leave the main window
    // usable.
    F->SetEnabled(false);
}

// ---- Model grid -------------------------------------------------------------------------

void StrGrModelSelectCell(int ACol, int ARow)
{
    TForm1* F = Form1;
    if (!F || Test_Na_Prazdny_Radek())
        return;
    ProjectData& P = Project();
    // Checked before AktRowM is stored below, because the button's click handler puts AktRowM back
    // to 1 and would overwrite the chosen row.
    F->RadButModel->SetChecked(true);
    // A click below the last model changes the mode and nothing more; the command buttons and the
    // formula line keep their state.
    if (ARow > P.CelRowM)
        return;
    HideRecentLists();
    if (ACol > 0 && ARow > 0) {
        F->InsertModel->SetEnabled(false);
        F->DelTab->SetEnabled(P.CelRowM > 0);
        setEnabled({F->UpdateModel, F->VlozPrazdnyRadek, F->DelRow}, ARow <= P.CelRowM);
        P.AktRowM = ARow;
        F->VytvorFunSpo->SetEnabled(!reliabilityFunctionDefined());
        // The name column empties the formula line, while a filled expression in column 2 replaces
        // its text at the end of this handler.
        if (ACol == 1 || ARow > P.CelRowM)
            F->EditVstupu1->SetText(QString());
        Prepinac();
    }
    if (ARow < 1)
        return;
    if (ACol == 1 && P.VyslHist) {
        // With zone marks only the last model's chart can be drawn, and none while a
        // reliability function is defined.
        const bool zones = P.PoleInd[1][1] > 0;
        // With zone marks, four models and no reliability function, only row 4 gets the chart
        // button. Without zone marks all four rows get it.
        if (!(zones && (ARow != P.CelRowM || reliabilityFunctionDefined())))
            PlaceAtCellEnd(F->GrafModelu, F->StrGrModel, ACol, ARow);
    }
    // Column and row are both above zero here, so AktRowM already equals ARow.
    if (ACol == 2 && !parts::Cell(F->StrGrModel, 2, ARow).isEmpty())
        takeIntoFormulaLine(formulaLine(F->StrGrModel, P.AktRowM));
}

// ---- Group grid -------------------------------------------------------------------------

void StrGrGrupySelectCell(int ACol, int ARow)
{
    TForm1* F = Form1;
    if (!F || Test_Na_Prazdny_Radek())
        return;
    ProjectData& P = Project();
    // Checked before AktRowG is stored: with no groups the button's handler falls back to the
    // models, and that handler sets AktRowG to 0.
    F->RadButGrup->SetChecked(true);
    P.AktRowG = ARow;
    if (ACol > 0 && ARow > 0) {
        F->DelRow->SetEnabled(ARow <= P.CelRowG);
        F->DelFS->SetEnabled(false);
        // Inserting is open only while there is room below MaxGrup. Choosing the expression of a
        // named group closes it again at the end.
        F->InsertModel->SetEnabled(P.CelRowG < MaxGrup);
        F->VlozPrazdnyRadek->SetEnabled(false);
        F->VytvorFunSpo->SetEnabled(!reliabilityFunctionDefined());
        F->UpdateModel->SetEnabled(ACol == 2 && ARow <= P.CelRowG);
        F->DelTab->SetEnabled(P.CelRowG > 0);
        F->EditVstupu1->SetText(QString());
    }
    if (groupHasClassCount(P.AktRowG))
        NastavVelikostGrupy();
    else
        F->MaxIntervalu->SetVisible(false);

    if (ARow < 1 || ARow > P.CelRowG)
        return;
    if (ACol == 1)
        PlaceAtCellEnd(F->GrafGrupy, F->StrGrGrupy, ACol, ARow);
    if (ACol != 2)
        return;
    HideRecentLists();
    F->RadButGrup->SetChecked(true);
    if (groupHasClassCount(P.AktRowG))
        NastavVelikostGrupy();
    // A group without a name stops here, with the formula line left empty from the step above.
    if (parts::Cell(F->StrGrGrupy, 1, ARow).isEmpty())
        return;
    takeIntoFormulaLine(formulaLine(F->StrGrGrupy, ARow));
    // The line now holds an existing group, which is to be updated and not inserted again. Both
    // buttons are set after the text is taken over, so whatever Prepinac does to them during that
    // call does not last.
    F->UpdateModel->SetEnabled(true);
    F->InsertModel->SetEnabled(false);
}

void StrGrGrupyDblClick()
{
    TForm1* F = Form1;
    if (!F)
        return;
    ProjectData& P = Project();
    const int g = P.AktRowG;
    UlozJournal(P.StrZaklOkno + u"Volání okna parametrů proměnné grupy "_s + parts::Cell(F->StrGrGrupy, 1, g) + u'=' +
                parts::Cell(F->StrGrGrupy, 2, g));
    if (Test_Na_Prazdny_Radek() || P.CelRowG == 0)
        return;
    if (Form8)
        Form8->SetVisible(false);
    // AktRowG may be 0 after a change of mode, so the row is read afresh from the grid and kept in
    // a local variable.
    P.AktRowG = F->StrGrGrupy->Row();
    const int row = P.AktRowG;
    F->RadButGrup->SetChecked(true);
    P.AktRowG = row;  // the mode button's own handler must not move it
    F->EditVstupu1->SetText(QString());
    if (row >= 1 && row <= P.CelRowG && !parts::Cell(F->StrGrGrupy, 2, row).isEmpty() && Form8) {
        // NaplnGrupyHistogramy takes no argument naming the group, so AktRowG and OpenGrupa are
        // set before the call.
        P.OpenGrupa = true;
        NaplnGrupyHistogramy();
        Form8->NazGrupy->SetCaption(parts::Cell(F->StrGrGrupy, 1, row) + u'=' + parts::Cell(F->StrGrGrupy, 2, row));
        // Checked only after the filling, because its handler goes back to the models, and so to
        // AktRowG 0, when CelRowGP is below 1.
        F->RadButProGrupy->SetChecked(true);
        Form8->CBTypPromGrupy->SetVisible(false);
        F->SetEnabled(false);
        Form8->Show();
    }
    if (groupHasClassCount(P.AktRowG))
        NastavVelikostGrupy();
}

// ---- Mode buttons -----------------------------------------------------------------------

namespace {
// Turns down a mode that has no rows to work on. Checking the model button also resets the current
// model and group through RadButModelClick.
void backToModels(TRadioButton* button)
{
    Form1->RadButModel->SetChecked(true);
    button->SetChecked(false);
}
}  // namespace

void RadButProClick()
{
    if (Form1 && Project().CelRowP < 1)
        backToModels(Form1->RadButPro);
}

// The model mode starts at the first model with no group current. Code that checks this button and
// wants another row must store that row afterwards.
void RadButModelClick()
{
    ProjectData& P = Project();
    P.AktRowM = 1;
    P.AktRowG = 0;
    if (Form1)
        Form1->MaxIntervalu->SetVisible(false);
}

void RadButGrupClick()
{
    if (!Form1)
        return;
    if (Project().CelRowG < 1)
        backToModels(Form1->RadButGrup);
    else
        Form1->MaxIntervalu->SetVisible(false);
}

void RadButProGrupyClick()
{
    if (Form1 && Project().CelRowGP < 1)
        backToModels(Form1->RadButProGrupy);
}

// Column 1 of row 2 in StringGrid3 decides the choice at each change of page: empty checks
// RBDLLNe1, text checks RBDLLAno1.
void PageControl1Change()
{
    TForm1* F = Form1;
    if (!F)
        return;
    if (parts::Cell(F->StringGrid3, 1, 2).isEmpty())
        F->RBDLLNe1->SetChecked(true);
    else
        F->RBDLLAno1->SetChecked(true);
}

// ---- Wiring -----------------------------------------------------------------------------

namespace {

// A folder column keeps its "\"-separated text, as the project and results files hold it;
// the cell shows it with this system's separator.
void ShowFolderColumn(TStringGrid* grid, int col)
{
    if (!grid)
        return;
    // The earlier draw handler is moved into the new one, which calls it first, so existing
    // drawing is kept and the path goes on top.
    grid->OnDrawCell = [grid, col, own = std::move(grid->OnDrawCell)](TObject* sender, TControlCanvas* canvas, int c,
                                                                      int r, TRect rect, TGridDrawState state) {
        if (own)
            own(sender, canvas, c, r, rect, state);
        // Fixed rows, other columns and texts without a backslash keep what the earlier handler
        // drew.
        if (!canvas || c != col || r < grid->FixedRows() || !grid->Cells(c, r).contains(u'\\'))
            return;
        // The fill covers the text already drawn, which would otherwise show through. The
        // replacement works on a copy: "data\hist" is drawn as "data/hist" while the cell keeps
        // its backslash.
        canvas->FillRect(rect);
        canvas->TextRect(rect, rect.Left + 2, rect.Top + 2, QString(grid->Cells(c, r)).replace(u'\\', u'/'));
    };
}

}  // namespace

// Handlers of the main grids are replaced, but those of the two reliability-function grids and the
// folder columns' drawing are wrapped. A second run would wrap them again, so it is meant to run
// once, after the wrapped handlers are in place.
void InstallGridCommands()
{
    TForm1* F = Form1;
    if (!F)
        return;
    ShowFolderColumn(F->StrGrProm, 7);
    ShowFolderColumn(F->StrGrFunSpoProm, 7);
    if (Form8)
        ShowFolderColumn(Form8->StrGrGrupyProm, 7);
    F->StrGrProm->OnSelectCell = [](TObject*, int c, int r, bool& can) { StrGrPromSelectCell(c, r, can); };
    // The model and group grids ignore the permission flag, so of these three only the variable
    // grid can refuse a cell.
    F->StrGrModel->OnSelectCell = [](TObject*, int c, int r, bool&) { StrGrModelSelectCell(c, r); };
    F->StrGrGrupy->OnSelectCell = [](TObject*, int c, int r, bool&) { StrGrGrupySelectCell(c, r); };
    F->StrGrProm->OnDblClick = [](TObject*) { StrGrPromDblClick(); };
    F->StrGrGrupy->OnDblClick = [](TObject*) { StrGrGrupyDblClick(); };
    F->StrGrProm->OnClick = [](TObject*) { StrGrPromClick(); };
    F->StrGrProm->OnExit = [](TObject*) { StrGrPromExit(); };
    F->CBTypProm->OnExit = [](TObject*) { CBTypPromExit(); };
    F->OtevHist->OnExit = [](TObject*) { OtevHistExit(); };
    // The chart buttons belong to the chart commands; they hide themselves like the others
    // unless those commands brought their own.
    for (TBitBtn* b : {F->GrafHist, F->GrafModelu, F->GrafGrupy})
        if (!b->OnExit)
            b->OnExit = [b](TObject*) { b->SetVisible(false); };

    // The reliability-function grids' floating controls land over the cell chosen: the
    // type list covers it, the buttons sit at its right end.
    const TSelectCellEvent fsRows = F->StrGrFunSpoProm->OnSelectCell;
    F->StrGrFunSpoProm->OnSelectCell = [fsRows](TObject* sender, int c, int r, bool& can) {
        if (fsRows)
            fsRows(sender, c, r, can);
        TForm1* W = Form1;
        // Visibility is tested after the earlier handler has run, so a control it has just shown
        // is moved to the cell and one that is hidden stays hidden.
        if (c == 2 && W->CBTypPromFS->Visible()) {
            fitListToItems(W->CBTypPromFS);
            PlaceOverCell(W->CBTypPromFS, W->StrGrFunSpoProm, c, r);
        }
        else if (c == 3 && W->OtevHistFunSpo->Visible())
            PlaceAtCellEnd(W->OtevHistFunSpo, W->StrGrFunSpoProm, c, r);
        else if (c == 1 && W->GrafProFunSpo->Visible())
            PlaceAtCellEnd(W->GrafProFunSpo, W->StrGrFunSpoProm, c, r);
    };
    const TSelectCellEvent fsFunction = F->StrGrFunSpo->OnSelectCell;
    F->StrGrFunSpo->OnSelectCell = [fsFunction](TObject* sender, int c, int r, bool& can) {
        if (fsFunction)
            fsFunction(sender, c, r, can);
        if (c == 1 && r == 1 && Form1->GrafFunSpo->Visible())
            PlaceAtCellEnd(Form1->GrafFunSpo, Form1->StrGrFunSpo, c, r);
    };

    F->RadButPro->OnClick = [](TObject*) { RadButProClick(); };
    F->RadButModel->OnClick = [](TObject*) { RadButModelClick(); };
    F->RadButGrup->OnClick = [](TObject*) { RadButGrupClick(); };
    F->RadButProGrupy->OnClick = [](TObject*) { RadButProGrupyClick(); };
    F->PageControl1->OnChange = [](TObject*) { PageControl1Change(); };
    F->SpeedPanel->OnClick = [](TObject*) { HideRecentLists(); };
    F->GrBoxZad->OnClick = [](TObject*) { HideRecentLists(); };
}

}  // namespace MainWindow
