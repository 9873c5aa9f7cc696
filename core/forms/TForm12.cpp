#include "core/forms/TForm12.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm12* Form12 = nullptr;

TForm12::TForm12(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form12"_s);
    SetBounds(0, 0, 450, 245);
    // Header, the two tables side by side with the break button, the progress bar at the
    // bottom; the tables' columns fit without scrolling.
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 442, 33);
    Panel1->SetAlign(alTop);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 4, 35, 434, 86);
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid1", 6, 16, 422, 64);
    SetGridShape(StringGrid1, 4, 3, 0, 0);
    GroupBox2 = MakeControl<TGroupBox>(this, this, "GroupBox2", 4, 123, 357, 86);
    StringGrid2 = MakeControl<TStringGrid>(this, GroupBox2, "StringGrid2", 5, 16, 347, 64);
    SetGridShape(StringGrid2, 2, 3, 0, 0);
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 363, 123, 77, 86);
    BPrerus = MakeControl<TBitBtn>(this, GroupBox3, "BPrerus", 4, 36, 69, 25);
    Gauge1 = MakeControl<TProgressBar>(this, this, "Gauge1", 0, 0, 442, 16);
    Gauge1->SetAlign(alBottom);
    for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->SetDefaultRowHeight(20);
        grid->SetOptions(grid->Options() & ~goRangeSelect);
        // A narrow face a size below the window's own, so that the captions and the
        // durations to the millisecond ("123:45:06.789") fit the columns.
        grid->SetFontName(u"DejaVu Sans Condensed"_s);
        grid->SetFontSize(7);
    }
    // Shown until the first calculation names what it computes.
    SetCaption(u"  Ormeta:Výpočet výsled.histogramu"_s);
    SetBorderIcons(0);
    SetConstraints({450, 245, 600, 245});
    SetCursor(crHourGlass);
    BPrerus->SetCursor(crHandPoint);
    for (int c = 0; const int w : {139, 81, 122, 69})
        StringGrid1->SetColWidths(c++, w);
    StringGrid2->SetColWidths(0, 221);
    StringGrid2->SetColWidths(1, 120);
}

TForm12::~TForm12()
{
    if (Form12 == this)
        Form12 = nullptr;
}
