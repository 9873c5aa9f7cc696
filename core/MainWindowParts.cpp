#include "core/MainWindowParts.h"

#include "platform/ui/Control.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

MainWindowParts& MainParts()
{
    static MainWindowParts parts;
    return parts;
}

namespace parts {

QString Cell(const TStringGrid* grid, int col, int row)
{
    return grid ? grid->Cells(col, row) : QString();
}

void SetCell(TStringGrid* grid, int col, int row, const QString& text)
{
    if (!grid || col < 0 || row < 0)
        return;
    // The program's grids grow where a file or a command needs more cells.
    if (col >= grid->ColCount())
        grid->SetColCount(col + 1);
    if (row >= grid->RowCount())
        grid->SetRowCount(row + 1);
    grid->SetCells(col, row, text);
}

bool Checked(const TMenuItem* item) { return item && item->Checked(); }
void SetChecked(TMenuItem* item, bool checked)
{
    if (item)
        item->SetChecked(checked);
}
bool Checked(const TRadioButton* button) { return button && button->Checked(); }
void SetChecked(TRadioButton* button, bool checked)
{
    if (button)
        button->SetChecked(checked);
}
bool Checked(const TCheckBox* box) { return box && box->Checked(); }
void SetChecked(TCheckBox* box, bool checked)
{
    if (box)
        box->SetChecked(checked);
}
void SetEnabled(TControl* control, bool enabled)
{
    if (control)
        control->SetEnabled(enabled);
}
void SetEnabled(TMenuItem* item, bool enabled)
{
    if (item)
        item->SetEnabled(enabled);
}
void SetVisible(TControl* control, bool visible)
{
    if (control)
        control->SetVisible(visible);
}
QString Text(const TEdit* edit) { return edit ? edit->Text() : QString(); }
void SetText(TEdit* edit, const QString& text)
{
    if (edit)
        edit->SetText(text);
}

}  // namespace parts
