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
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 442, 41);
    Panel1->SetAlign(alTop);
    GroupBox1 = MakeControl<TGroupBox>(this, this, "GroupBox1", 8, 49, 426, 96);
    StringGrid1 = MakeControl<TStringGrid>(this, GroupBox1, "StringGrid1", 8, 18, 410, 76);
    SetGridShape(StringGrid1, 4, 3, 0, 0);
    GroupBox2 = MakeControl<TGroupBox>(this, this, "GroupBox2", 8, 151, 350, 96);
    StringGrid2 = MakeControl<TStringGrid>(this, GroupBox2, "StringGrid2", 8, 18, 334, 76);
    SetGridShape(StringGrid2, 2, 3, 0, 0);
    GroupBox3 = MakeControl<TGroupBox>(this, this, "GroupBox3", 8, 253, 80, 45);
    BPrerus = MakeControl<TBitBtn>(this, GroupBox3, "BPrerus", 8, 18, 64, 25);
    Gauge1 = MakeControl<TProgressBar>(this, this, "Gauge1", 0, 0, 442, 16);
    Gauge1->SetAlign(alBottom);
    // Shown until the first calculation names what it computes.
    SetCaption(u"  Ormeta:Výpočet výsled.histogramu"_s);
    SetBorderIcons(0);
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
