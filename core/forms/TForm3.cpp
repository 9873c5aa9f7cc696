/*
 * Stacks a toolbar over a table of five columns that takes the rest of the window, so added height
 * goes to the table.
 */
#include "core/forms/TForm3.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"

using namespace Qt::Literals::StringLiterals;

TForm3* Form3 = nullptr;

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form3"_s);
    HelpContexts::Set(this, 111);
    SetBounds(0, 0, 575, 384);
    SetConstraints({575, 384, 575, 0});
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 406, 45);
    Panel1->SetAlign(alTop);
    KontTisk = MakeControl<TSpeedButton>(this, Panel1, "KontTisk", 8, 8, 25, 25);
    // The button has a help number of its own, apart from the window's 111.
    HelpContexts::Set(KontTisk, 101);
    ExitBtn = MakeControl<TBitBtn>(this, Panel1, "ExitBtn", 39, 8, 75, 25);
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 0, 0, 406, 200);
    StringGrid1->SetAlign(alClient);
    SetGridShape(StringGrid1, 5, 15, 0, 1);
    StringGrid1->SetDefaultRowHeight(17);
    // A fixed-pitch font keeps the digits of successive rows in line.
    StringGrid1->SetFontName(u"Lucida Console"_s);
    // The five widths add up to 520 of the window's 575, which leaves 55 for borders, grid lines
    // and a scroll bar.
    StringGrid1->SetColWidths(0, 46);
    StringGrid1->SetColWidths(1, 90);
    StringGrid1->SetColWidths(2, 138);
    StringGrid1->SetColWidths(3, 98);
    StringGrid1->SetColWidths(4, 148);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}
