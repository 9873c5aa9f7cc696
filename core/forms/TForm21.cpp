/*
 * Builds the description table window: a toolbar with two buttons above a five-column text grid
 * that fills the rest. The cells are not filled here.
 */
#include "core/forms/TForm21.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"

using namespace Qt::Literals::StringLiterals;

TForm21* Form21 = nullptr;

TForm21::TForm21(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form21"_s);
    HelpContexts::Set(this, 111);
    SetBounds(0, 0, 565, 600);
    // Equal minimum and maximum widths matter to the fixed columns below: 42 + 88 + 141 + 95 + 145
    // = 511 of about 557 pixels, so extra height just shows more rows.
    SetConstraints({565, 600, 565, 0});  // width fixed, at least as high
    Panel1 = MakeControl<TPanel>(this, this, "Panel1", 0, 0, 557, 45);
    Panel1->SetAlign(alTop);
    KontTisk = MakeControl<TSpeedButton>(this, Panel1, "KontTisk", 8, 8, 25, 25);
    // The button carries its own help context, apart from the window's 111.
    HelpContexts::Set(KontTisk, 101);
    ExitBtn = MakeControl<TBitBtn>(this, Panel1, "ExitBtn", 39, 8, 75, 25);
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 0, 0, 557, 200);
    StringGrid1->SetAlign(alClient);
    SetGridShape(StringGrid1, 5, 15, 0, 1);
    StringGrid1->SetDefaultRowHeight(17);
    // A monospaced font keeps characters aligned from row to row.
    StringGrid1->SetFontName(u"Lucida Console"_s);
    StringGrid1->SetColWidths(0, 42);
    StringGrid1->SetColWidths(1, 88);
    StringGrid1->SetColWidths(2, 141);
    StringGrid1->SetColWidths(3, 95);
    StringGrid1->SetColWidths(4, 145);
}

TForm21::~TForm21()
{
    if (Form21 == this)
        Form21 = nullptr;
}
