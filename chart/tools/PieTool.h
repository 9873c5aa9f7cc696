// Pie slices under the mouse: outlined with a thick pen, or pulled out of the pie by an
// animation, and back to normal when the mouse leaves them.
#pragma once

#include "chart/engine/ChartLists.h"


namespace duz {

class TDuzAnimate;
class TNumberAnimation;
class TPieSeries;

enum TPieToolStyle { ptFocus, ptExplode };
extern const TEnumType TPieToolStyleType;

class TPieTool : public TDuzCustomToolSeries {
    DUZ_CLASS(TPieTool)
    DUZ_PUBLISH
public:
    explicit TPieTool(TComponent* AOwner = nullptr);
    ~TPieTool() override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TPieToolEditor"); }

    TPieToolStyle Style() const { return FStyle; }
    // Takes effect from the next mouse move; what is shown now stays until then.
    void SetStyle(TPieToolStyle Value) { FStyle = Value; }
    int Slice() const { return FSlice; }
    // Created on first use: 300 ms, the end value kept, with a player of its own.
    TNumberAnimation* ExplodeAnimation();

    void FocusSlice(int Index, bool Focused, TPieSeries* Series);
    void ExplodeSetValue(TNumberAnimation* Animation, double Value);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ClickedPie(int X, int Y, TPieSeries*& Series, int& Index);
    void Watch(TPieSeries* Series);
    TPieSeries* FAnimSeries = nullptr;  // the pie the explode animation moves
    TPieToolStyle FStyle = ptFocus;
    int FSlice = -1;
    TPieSeries* ISeries = nullptr;
    TNumberAnimation* FAnimation = nullptr;  // owned as a component
    TDuzAnimate* FPlayer = nullptr;          // owned as a component
};

}  // namespace duz
