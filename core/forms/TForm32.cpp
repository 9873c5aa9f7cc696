/*
 * Builds a small window of fixed size that stays on top and whose whole client area is one button
 * carrying the message.
 */
#include "core/forms/TForm32.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/HelpContexts.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

TForm32* Form32 = nullptr;

TForm32::TForm32(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form32"_s);
    SetBounds(0, 0, 345, 87);
    SetConstraints({345, 87, 345, 87});
    Zprava = MakeControl<TButton>(this, this, "Zprava", 0, 0, 337, 25);
    Zprava->SetAlign(alClient);
    HelpContexts::Set(Zprava, 129);
    SetCaption(u"Ormeta"_s);
    // Without border icons the title bar offers no button to close or minimise the notice.
    SetBorderIcons(0);
    SetFormStyle(fsStayOnTop);
    Zprava->SetCaption(u"W E I T I N G    !    (Parametr input - Raw Data)"_s);
}

TForm32::~TForm32()
{
    if (Form32 == this)
        Form32 = nullptr;
}
