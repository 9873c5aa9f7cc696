// The link tool.
#include "chart/tools/LinkTool.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/canvas/DuzShadow.h"
#include "chart/canvas/LinkCanvas.h"
#include "chart/engine/DuzShape.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"


namespace duz {

// Turns an annotation into a link: a left click on it opens its address, and hovering swaps the
// chart's hint for the link's own. Drawing has two paths: a canvas that supports links receives
// position, hint, address and text as one link, and any other canvas gets the ordinary annotation
// drawing. The hover code keeps the chart's previous hint in FOldHint between the move that enters
// the link and the move that leaves it.
void TLinkTool::Publish(TPublisher& p)
{
    auto b = p.For<TLinkTool>();
    b.Integer("Cursor", &TLinkTool::Cursor, &TLinkTool::SetCursor).Default(::crHandPoint);
    b.String("Hint", &TLinkTool::Hint, &TLinkTool::SetHint);
    b.String("URL", &TLinkTool::URL, &TLinkTool::SetURL);
}
DUZ_IMPLEMENT_CLASS(TLinkTool, TAnnotationTool)

TLinkTool::TLinkTool(TComponent* AOwner) : TAnnotationTool(AOwner)
{
    SetCursor(::crHandPoint);
    Shape()->SetTransparent(true);
    Shape()->Shadow()->SetVisible(false);
    Shape()->Font()->SetColor(0x800000);
    Shape()->Font()->SetStyle(FontStyle(fsUnderline));
}

QString TLinkTool::Description() const
{
    return DuzMsg_LinkTool;
}

QString TLinkTool::LongDescription() const
{
    return DuzMsg_LinkToolDesc;
}

void TLinkTool::Assign(const TPersistent* Source)
{
    if (auto* s = dynamic_cast<const TLinkTool*>(Source)) {
        // The fields are copied directly, since SetURL could also fill an empty text.
        FHint = s->FHint;
        FURL = s->FURL;
    }
    TAnnotationTool::Assign(Source);
}

void TLinkTool::SetURL(const QString& Value)
{
    if (FURL == Value)
        return;
    FURL = Value;
    // A link without text shows its address. Text that is already there stays, so a later change
    // of URL does not alter it.
    if (Text().isEmpty() && !Value.isEmpty())
        SetText(Value);
}

QString TLinkTool::Address() const
{
    QString address = FURL.trimmed();
    if (address.isEmpty()) {
        // The prefix is compared in upper case, so any mix of cases matches, while the address
        // keeps the text's own spelling.
        const QString text = Text().trimmed();
        const QString upper = text.toUpper();
        if (upper.startsWith(QLatin1String("WWW.")) || upper.startsWith(QLatin1String("HTTP://")))
            address = text;
    }
    return address;
}

void TLinkTool::DoDrawText(TCustomDuzPanel* AChart)
{
    TCanvas3D* canvas = AChart->Canvas();
    auto* links = dynamic_cast<IDuzLinkCanvas*>(canvas);
    if (!links) {
        TAnnotationTool::DoDrawText(AChart);
        return;
    }
    canvas->AssignFont(Shape()->Font());
    const TRect box = GetBoundsParent(AChart);
    links->AddLink(box.Left, box.Top, FHint, FURL, Text());
}

void TLinkTool::ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y)
{
    TAnnotationTool::ChartMouseEvent(AEvent, Button, Shift, X, Y);
    TCustomDuzPanel* chart = ParentPanel();
    if (!chart || !Active())
        return;
    if (AEvent == cmeDown) {
        if (Button != dmbLeft || !Clicked(X, Y))
            return;
        if (const QString address = Address(); !address.isEmpty())
            DuzGotoURL(nullptr, address);  // the owner window plays no part here
        // Set for a left click on the link even when there was no address to open.
        chart->CancelMouse = true;
    } else if (AEvent == cmeMove && !FHint.isEmpty()) {
        if (Clicked(X, Y)) {
            // The chart's hint is saved just once, on entering. Saving it on each move would
            // overwrite FOldHint with the link's own hint and lose the original.
            if (chart->Hint() != FHint) {
                if (Application)
                    Application->CancelHint();
                chart->SetShowHint(true);
                FOldHint = chart->Hint();
                chart->SetHint(FHint);
            }
        } else if (chart->Hint() == FHint) {
            if (Application)
                Application->CancelHint();
            chart->SetHint(FOldHint);
        }
    }
}

}  // namespace duz
