/*
 * Builds a narrow window of fixed width that one grid fills, shaped at first as a heading row over
 * a single data row.
 */
#include "core/forms/TForm27.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/Grid.h"
#include "platform/ui/HelpContexts.h"

using namespace Qt::Literals::StringLiterals;

TForm27* Form27 = nullptr;

TForm27::TForm27(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form27"_s);
    HelpContexts::Set(this, 124);
    SetBounds(0, 0, 200, 384);
    // The width is held at 200, while the zero leaves the height free to grow from 384.
    SetConstraints({200, 384, 200, 0});
    StringGrid1 = MakeControl<TStringGrid>(this, this, "StringGrid1", 0, 0, 192, 54);
    StringGrid1->SetAlign(alClient);
    SetGridShape(StringGrid1, 3, 2, 0, 1);
    SetCaption(u"  Ormeta : KTZ"_s);
    StringGrid1->SetColWidths(0, 31);
    StringGrid1->SetColWidths(1, 54);
    StringGrid1->SetColWidths(2, 68);
    StringGrid1->SetDefaultRowHeight(17);
}

TForm27::~TForm27()
{
    if (Form27 == this)
        Form27 = nullptr;
}
