// An annotation that reads "Page 2 of 5" on a paged chart, with two triangular buttons
// inside its box that move to the previous and the next page.
#pragma once

#include "chart/tools/DuzTools.h"

#include <array>

namespace duz {

// A forward declaration is enough, as the header uses gradients only through pointers.
class TDuzGradient;

class TPageNumTool : public TAnnotationTool {
    DUZ_CLASS(TPageNumTool)
    DUZ_PUBLISH
public:
    explicit TPageNumTool(TComponent* AOwner = nullptr);
    ~TPageNumTool() override;
    void Assign(const TPersistent* Source) override;
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TPageNumToolEdit"); }

    void DoDrawText(TCustomDuzPanel* AChart) override;
    // Adds the room for a button to the inherited offset when the text is aligned left or right.
    int GetXOffset() override;
    QString GetText() override;
    // Widens an automatically sized box for the buttons and records it in the shape, where the
    // triangle functions find it.
    void GetTextBounds(TCustomDuzPanel* AChart, const TRect& ABounds, TRect& R, int& X, int& Y) override;
    using TAnnotationTool::GetTextBounds;

    TDuzPen* ButtonPen() const { return FButtonPen.get(); }
    // The pen and brush setters copy the contents of Value into the tool's own object. The caller
    // keeps Value, and pointers from the getters stay valid.
    void SetButtonPen(const TDuzPen* Value);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int Value) { SetIntegerProperty(FButtonWidth, Value); }
    TDuzBrush* DisabledBrush() const { return FDisabledBrush.get(); }
    void SetDisabledBrush(const TDuzBrush* Value);
    TDuzGradient* DisabledButton() const;
    void SetDisabledButton(const TDuzGradient* Value);
    TDuzBrush* EnabledBrush() const { return FEnabledBrush.get(); }
    void SetEnabledBrush(const TDuzBrush* Value);
    TDuzGradient* EnabledButton() const;
    void SetEnabledButton(const TDuzGradient* Value);
    QString Format() const { return FFormat; }
    void SetFormat(const QString& Value) { SetStringProperty(FFormat, Value); }
    bool ShowButtons() const { return FShowButtons; }
    void SetShowButtons(bool Value) { SetBooleanProperty(FShowButtons, Value); }

    // Corners of the previous page button, tip first, worked out from the shape's bounds on each
    // call, so they are only as current as those bounds.
    std::array<TPoint, 3> LeftTriangle() const;
    std::array<TPoint, 3> RightTriangle() const;

private:
    int CurrentPage() const;
    int PageCount() const;
    std::unique_ptr<TDuzPen> FButtonPen;
    // Horizontal depth of each triangle. The text offset and the extra box width are derived from
    // it too.
    int FButtonWidth = 12;
    std::unique_ptr<TDuzBrush> FDisabledBrush, FEnabledBrush;
    // Takes the current page and the page count as integer arguments, in that order.
    QString FFormat;
    bool FShowButtons = true;
};

// Registers the page number tool and makes it the chart engine's page number tool class.
void RegisterPageNumTool();
void UnRegisterPageNumTool();

}  // namespace duz
