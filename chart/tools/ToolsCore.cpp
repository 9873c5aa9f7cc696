// Registration of the basic tools and the routines they share.
#include "chart/tools/DuzTools.h"

#include "chart/tools/ArrowTool.h"
#include "chart/tools/AxisBreaksTool.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/ChartAnimations.h"
#include "chart/tools/ChartThemes.h"
#include "chart/tools/DataTableTool.h"
#include "chart/tools/InteractionTools.h"
#include "chart/tools/ScrollBarTools.h"
#include "chart/tools/ToolUnits.h"

#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PanelHost.h"
#include "chart/engine/Titles.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScreenPoint.h"

namespace duz {


// Holds helpers shared by the basic tools and the entry points that register the whole tools
// library. The helpers work out the visible range of a series, create and adopt the annotations
// that other tools own, and show or cancel hints. Registration passes one shared class list to
// either the registering or the unregistering function, then calls on the other units to do the
// same for theirs.
bool DuzGetFirstLastSeries(const TChartSeries* Series, int& AMin, int& AMax)
{
    const int count = Series->Count();
    AMin = std::max(0, Series->FirstVisibleIndex);
    AMax = Series->LastVisibleIndex;
    // A last index that is negative or past the data falls back to the last point: ten points with
    // both indices at -1 give 0 to 9. An empty series ends with AMax at -1 and a result of false.
    if (AMax < 0 || AMax >= count)
        AMax = count - 1;
    return count > 0 && count >= AMin && count >= AMax;
}

// The annotation comes back with its shape hidden, so the caller has to show it. Repainting is
// held while it joins the chart, and the earlier setting is put back instead of simply being
// switched on.
TAnnotationTool* CreateAnnotation(TComponent* AOwner, TCustomDuzPanel* AChart)
{
    auto* result = new TAnnotationTool(AOwner);
    result->Shape()->SetVisible(false);
    result->Shape()->Shadow()->SetVisible(false);
    result->Shape()->SetAlignment(taCenter);
    result->Shape()->SetTextAlign(taCenter);
    if (AChart) {
        const bool saved = AChart->AutoRepaint;
        AChart->AutoRepaint = false;
        result->InternalSetParent(AChart);
        AChart->AutoRepaint = saved;
    }
    return result;
}

bool IsVisible(const TAnnotationTool* Annotation)
{
    return Annotation && Annotation->Active() && Annotation->Shape()->Visible();
}

// A child that is still loading must not be deleted by its holder; null also gives false.
bool ShouldFreeChild(const TComponent* Child)
{
    return Child && !(Child->ComponentState() & csLoading);
}

// Returns the annotation the holder must keep from now on, and the caller has to store it, because
// Current may have been deleted. A child that is no annotation, or is already the current one,
// changes nothing. Otherwise the new one is taken from its former owner before Holder becomes its
// owner.
TAnnotationTool* AdoptChildAnnotation(TComponent* Holder, TAnnotationTool* Current, TDuzCustomTool* Child,
                                      TCustomDuzPanel* Chart)
{
    auto* annotation = dynamic_cast<TAnnotationTool*>(Child);
    if (!annotation || annotation == Current)
        return Current;
    if (ShouldFreeChild(Current))
        delete Current;
    if (annotation->Owner() != Holder) {
        if (annotation->Owner())
            annotation->Owner()->RemoveComponent(annotation);
        Holder->InsertComponent(annotation);
    }
    annotation->InternalSetParent(Chart);
    return annotation;
}

// --- hints ---------------------------------------------------------------------------------

namespace {

// The chart that shows a hint for the chart: the chart itself when it is on screen, else
// its owner when that is a chart.
TCustomDuzPanel* hintOwner(TCustomDuzPanel* Chart)
{
    if (!Chart)
        return nullptr;
    if (Chart->Host())
        return Chart;
    return dynamic_cast<TCustomDuzPanel*>(Chart->Owner());
}

::TFont toolkitFont(const TDuzFont* Font)
{
    ::TFont f;
    if (!Font)
        return f;
    f.Name = Font->Name();
    f.Size = Font->Size();
    f.Color = Font->Color();
    f.Style = ::TFontStyles(Font->Style());
    return f;
}

// The screen position of a point of the panel's control. A chart inside another works in
// its host's coordinates already, so only a panel without any window adds its place.
::TPoint screenPoint(TCustomDuzPanel* Panel, int X, int Y)
{
    if (!Panel->Host() || !Panel->Host()->Control())
        return {X + Panel->Left(), Y + Panel->Top()};
    return ControlToScreen(Panel->Host()->Control(), X, Y);
}

constexpr int kCursorHeight = 32;

}  // namespace

// Takes the text from the series' marks by lending them the wanted style for a moment, lets
// OnGetText change it, then shows it in one of two ways. Without a tool, or with SystemHints, the
// application's hint window is used; otherwise the tool's own text box is drawn inside the chart.
// If no chart can show the hint, the call ends after OnGetText has run.
void InternalShowHint(TChartSeries* Series, int ValueIndex, TSeriesMarksStyle Style, TDuzFont* Font, TColor Color,
                      TMarksTipTool* Tool, const TMarksTipGetText& OnGetText, const TPoint& P)
{
    TCustomDuzPanel* chart = Series->ParentPanel();
    QString text;
    {
        TSeriesMarks* marks = Series->Marks();
        const TSeriesMarksStyle oldStyle = marks->Style();
        const bool oldRepaint = chart ? chart->AutoRepaint : true;
        if (chart)
            chart->AutoRepaint = false;
        struct Restore {
            TSeriesMarks* m;
            TSeriesMarksStyle s;
            TCustomDuzPanel* c;
            bool r;
            ~Restore()
            {
                // The style goes back while AutoRepaint is still off, so borrowing it causes no
                // repaint. The block closes before OnGetText is called, so the handler finds the
                // marks in their own style.
                m->SetStyle(s);
                if (c)
                    c->AutoRepaint = r;
            }
        } restore{marks, oldStyle, chart, oldRepaint};
        marks->SetStyle(Style);
        text = Series->GetMarkText(ValueIndex);
    }
    if (OnGetText)
        OnGetText(Tool, text);
    TCustomDuzPanel* owner = hintOwner(chart);
    if (!owner)
        return;
    if (!Tool || Tool->SystemHints) {
        // The same text is already set as the hint, so further moves over the same point do not
        // restart it.
        if (text == owner->Hint())
            return;
        if (Application) {
            Application->CancelHint();
            // clDuzColor means no colour of its own and leaves the application's hint colour as it
            // is.
            if (Color != clDuzColor)
                Application->SetHintColor(Color);
            Application->SetHintFont(toolkitFont(Font));
        }
        owner->SetShowHint(true);
        owner->SetHint(text);
        if (Application)
            Application->ActivateHint(screenPoint(owner, P.X, P.Y), text);
        return;
    }
    TTextShape* box = Tool->Format();
    if (box->Visible() && box->Text() == text)
        return;
    box->SetText(text);
    // The size must be worked out for the new text before the edge checks below use it.
    box->CalcBounds(owner);
    int x = P.X;
    // Starts 16 pixels below the mouse, half the cursor height. In a chart 400 wide and 300 high,
    // a box of 120 by 40 for the point 350, 270 would reach 470 and 326, so it moves to 279, 246.
    // Neither coordinate goes below 0.
    int y = P.Y + kCursorHeight / 2;
    if (x + box->Width() > owner->Width())
        x = std::max(0, owner->Width() - box->Width() - 1);
    if (y + box->Height() > owner->Height())
        y = std::max(0, y - box->Height());
    box->MoveTo(x, y);
    box->SetVisible(true);
    box->CalcBounds(owner);
    // AutoRepaint is on just for this one Invalidate and then gets its earlier value back.
    const bool saved = owner->AutoRepaint;
    owner->AutoRepaint = true;
    owner->Invalidate();
    owner->AutoRepaint = saved;
}

// Emptying the hint also lets the same text be shown again later, since InternalShowHint skips a
// text equal to the current hint. The application's colour and window are touched only if the
// chart had a hint.
void InternalCancelHint(TCustomDuzPanel* Chart)
{
    if (!Chart)
        return;
    const QString old = Chart->Hint();
    Chart->SetHint(QString());
    if (old.isEmpty() || !Application)
        return;
    Application->SetHintColor(::clInfoBk);
    Application->CancelHint();
}

// --- registration ---------------------------------------------------------------------------

namespace {
// The basic tools in the order of the tools gallery, then the tools of their own units
// (legend scroll bar, axis breaks, data table, arrow), each unit one registration.
template <class F>
void withToolClasses(F f)
{
    f({&TCursorTool::StaticClassInfo(), &TDragMarksTool::StaticClassInfo(), &TAxisArrowTool::StaticClassInfo(),
       &TDrawLineTool::StaticClassInfo(), &TNearestTool::StaticClassInfo(), &TColorBandTool::StaticClassInfo(),
       &TColorLineTool::StaticClassInfo(), &TRotateTool::StaticClassInfo(), &TChartImageTool::StaticClassInfo(),
       &TMarksTipTool::StaticClassInfo(), &TAnnotationTool::StaticClassInfo(), &TGridBandTool::StaticClassInfo(),
       &TAxisScrollTool::StaticClassInfo(), &TRectangleTool::StaticClassInfo(), &TClipSeriesTool::StaticClassInfo(),
       &TFullScreenTool::StaticClassInfo(), &TRepaintMonitor::StaticClassInfo(),
       &TAxisScrollBarTool::StaticClassInfo(), &TDuzCombo::StaticClassInfo()});
    f({&TLegendScrollBar::StaticClassInfo()});
    f({&TAxisBreaksTool::StaticClassInfo()});
    f({&TDataTableTool::StaticClassInfo()});
    f({&TArrowTool::StaticClassInfo()});
}
}  // namespace

// Registers the basic tools first, then the interaction tools, the tools with their own units, the
// animations and the themes.
void RegisterDuzToolsLibrary()
{
    withToolClasses([](std::initializer_list<const TClassInfo*> l) { RegisterDuzTools(l); });
    RegisterDuzInteractionTools();
    RegisterDuzToolUnits();
    RegisterChartAnimations();
    RegisterChartThemes();
}

// Has a counterpart for each step of the registration, so a step added there must be added here
// too.
void UnRegisterDuzToolsLibrary()
{
    withToolClasses([](std::initializer_list<const TClassInfo*> l) { UnRegisterDuzTools(l); });
    UnRegisterDuzInteractionTools();
    UnRegisterDuzToolUnits();
    UnRegisterChartAnimations();
    UnRegisterChartThemes();
}

}  // namespace duz
