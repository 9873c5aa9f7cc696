/*
 * Lays out a chart window's option controls from left to right, deriving positions from the widths
 * in the layout. MakeChartOptions() writes the new controls into the caller's own members through
 * references, and MakeMarksStyle() places its list by the same left-edge sum, so both calls need
 * the same layout.
 */
#include "core/forms/ChartOptionsRow.h"

#include "core/forms/MakeControl.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Gaps between the options and the width of the index/value list.
constexpr int kCaptionGap = 4;
constexpr int kListGap = 6;
constexpr int kIndexOrValueWidth = 90;

int IndexOrValueLeft(const ChartOptionsLayout& L)
{
    // With the default layout this is 0 + 104 + 4 + 90 + 4 + 50 + 6 = 258, and the marks' list
    // then starts at 258 + 90 + 6 = 354.
    return L.Left + L.BoxWidth + kCaptionGap + L.CaptionWidth + kCaptionGap + L.AngleWidth + kListGap;
}

}  // namespace

void MakeChartOptions(TComponent* Owner, TWinControl* Row, const ChartOptionsLayout& L,
                      const ChartOptionsControls& Into)
{
    Into.Box3D = MakeControl<TCheckBox>(Owner, Row, "CheckBox1", L.Left, L.Top + 4, L.BoxWidth, 17);
    const int caption = L.Left + L.BoxWidth + kCaptionGap;
    // The two caption lines are 13 high and start 13 apart, at Top - 2 and Top + 11, so they touch
    // without overlapping.
    Into.CaptionTop = MakeControl<TLabel>(Owner, Row, L.CaptionTopName, caption, L.Top - 2, L.CaptionWidth, 13);
    Into.CaptionBottom = MakeControl<TLabel>(Owner, Row, L.CaptionBottomName, caption, L.Top + 11, L.CaptionWidth, 13);
    Into.Angle = MakeControl<TSpinEdit>(Owner, Row, "SpinEdAngle", caption + L.CaptionWidth + kCaptionGap, L.Top,
                                        L.AngleWidth, 22);
    Into.IndexOrValue =
        MakeControl<TComboBox>(Owner, Row, "CBValInd", IndexOrValueLeft(L), L.Top, kIndexOrValueWidth, 21);
    // Lists to choose from, not to type into: a click anywhere on them opens them.
    Into.IndexOrValue->SetStyle(csDropDownList);
    Into.IndexOrValue->Items()->SetStringList(L.IndexOrValue);
}

TComboBox* MakeMarksStyle(TComponent* Owner, TWinControl* Row, const ChartOptionsLayout& L, int Width,
                          const QStringList& Items)
{
    auto* marks = MakeControl<TComboBox>(Owner, Row, "CBMarks", IndexOrValueLeft(L) + kIndexOrValueWidth + kListGap,
                                         L.Top, Width, 21);
    marks->SetStyle(csDropDownList);
    marks->Items()->SetStringList(Items);
    return marks;
}

QStringList HistogramMarksStyles()
{
    return {u"P(x)"_s, u"x"_s, u"x & P(x)"_s, u"INT ... x"_s, u"INT & P(x)"_s};
}
