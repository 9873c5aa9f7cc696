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
    GroupBox2 = MakeControl<TGroupBox>(this, this, "GroupBox2", 4, 123, 350, 86);
    StringGrid2 = MakeControl<TStringGrid>(this, GroupBox2, "StringGrid2", 6, 16, 338, 64);
    SetGridShape(StringGrid2, 2, 3, 0, 0);
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 358, 123, 80, 86);
    BPrerus = MakeControl<TBitBtn>(this, GroupBox3, "BPrerus", 5, 36, 70, 25);
    Gauge1 = MakeControl<TProgressBar>(this, this, "Gauge1", 0, 0, 442, 16);
    Gauge1->SetAlign(alBottom);
    for (TStringGrid* grid : {StringGrid1, StringGrid2}) {
        grid->SetDefaultRowHeight(20);
        grid->SetOptions(grid->Options() & ~goRangeSelect);
    }
    // Shown until the first calculation names what it computes.
    SetCaption(u"  Ormeta:Výpočet výsled.histogramu"_s);
    SetBorderIcons(0);
    SetConstraints({450, 245, 600, 245});
    SetCursor(crHourGlass);
    BPrerus->SetCursor(crHandPoint);
    // Wider than the widths the window was drawn with where the captions need it in our
    // fonts ("Estimated execute time", "The total number of computational steps"), and
    // column 3 holds times to the millisecond ("00:00:00.001").
    for (int c = 0; const int w : {140, 62, 138, 78})
        StringGrid1->SetColWidths(c++, w);
    StringGrid2->SetColWidths(0, 232);
    StringGrid2->SetColWidths(1, 102);
}

TForm12::~TForm12()
{
    if (Form12 == this)
        Form12 = nullptr;
}
