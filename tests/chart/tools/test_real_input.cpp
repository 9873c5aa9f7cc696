// A chart on a form with its Qt peer (offscreen), driven by real Qt mouse and key events.
#include "ToolsFixture.h"

#include "chart/engine/ChartElements.h"
#include "chart/engine/Titles.h"
#include "platform/ui/qt/QtPeers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace duz::toolstest {

class RealInputTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        InstallQtPeers();
        form = new ::TForm();
        form->SetBounds(0, 0, 420, 320);
        host->Control()->SetParent(form);
        host->Control()->SetBounds(0, 0, 400, 300);
    }
    void TearDown() override
    {
        host->Control()->SetParent(nullptr);
        delete form;
        UninstallQtPeers();
        ToolsTest::TearDown();
    }
    QWidget* Widget() { return WidgetOf(host->Control()); }
    // What the widget shows, through its own paint event.
    QImage Shown() { return Widget()->grab().toImage(); }
    void Mouse(QEvent::Type Type, int X, int Y, Qt::MouseButtons Buttons = Qt::LeftButton)
    {
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(Type, QPointF(X, Y), Widget()->mapToGlobal(QPointF(X, Y)), button, Buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &e);
    }
    void Drag(int X0, int Y0, int X1, int Y1)
    {
        Mouse(QEvent::MouseButtonPress, X0, Y0);
        Mouse(QEvent::MouseMove, (X0 + X1) / 2, (Y0 + Y1) / 2);
        Mouse(QEvent::MouseMove, X1, Y1);
        Mouse(QEvent::MouseButtonRelease, X1, Y1, Qt::NoButton);
    }
    void Key(int QtKey)
    {
        QKeyEvent press(QEvent::KeyPress, QtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, QtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(Widget(), &release);
    }
    ::TForm* form = nullptr;
};

TEST_F(RealInputTest, CursorLineRectangleAndComboWithRealEvents)
{
    AddLine({2, 8, 4, 6});
    chart->SetColor(0xFFFFFF);
    auto* cursor = AddTool<TCursorTool>();
    cursor->SetStyle(cssVertical);
    cursor->Pen()->SetColor(0x0000FF);
    cursor->SetXValue(0.3);
    auto* rect = AddTool<TRectangleTool>();
    rect->Shape()->ShapeBounds = {250, 40, 330, 90};
    auto* combo = AddTool<TDuzCombo>();
    auto* lines = AddTool<TDrawLineTool>();
    combo->SetItems({QStringLiteral("first"), QStringLiteral("second")});
    combo->Selected()->Hover()->SetVisible(true);
    ShowWithPeers(form);
    ASSERT_NE(Widget(), nullptr);
    Shown();

    // Drag the cursor line 60 pixels to the right.
    const TPoint p = cursor->ScreenPoint();
    const int probeY = cursor->GetAxisRect().Bottom - 20;
    const QImage before = Shown();
    Drag(p.X, probeY, p.X + 60, probeY);
    EXPECT_EQ(cursor->ScreenPoint().X, p.X + 60);
    const TColor drawn = ScreenPixel(p.X + 60, probeY);
    EXPECT_NE(drawn, Pixel(before, p.X + 60, probeY));
    // Erased where it was.
    EXPECT_NE(ScreenPixel(p.X, probeY), Pixel(before, p.X, probeY));
    EXPECT_EQ(Pixel(Shown(), p.X + 60, probeY), drawn);
    // A full repaint draws it at the same place in the same way.
    chart->Invalidate();
    const QImage repainted = Shown();
    EXPECT_EQ(Pixel(repainted, p.X + 60, probeY), drawn);
    EXPECT_EQ(Pixel(repainted, p.X, probeY), ScreenPixel(p.X, probeY));

    // Draw a line on an empty part of the chart.
    const TRect R = chart->ChartRect;
    Drag(R.Left + 20, R.Bottom - 30, R.Left + 90, R.Bottom - 60);
    ASSERT_EQ(lines->Lines()->Count(), 1);
    EXPECT_NEAR(lines->AxisPoint(lines->Lines()->Get(0)->X1(), lines->Lines()->Get(0)->Y1()).X, R.Left + 90, 1);

    // Resize the rectangle by its right edge, grabbed 2 pixels inside.
    Drag(328, 65, 360, 65);
    EXPECT_EQ(rect->Shape()->ShapeBounds.Right, 362);
    EXPECT_EQ(rect->Shape()->ShapeBounds.Left, 250);

    // Open the combo with the Down key while the mouse is over it.
    Shown();
    const TRect box = combo->Shape()->ShapeBounds;
    Mouse(QEvent::MouseMove, box.Left + 3, box.Top + 3, Qt::NoButton);
    Key(Qt::Key_Down);
    EXPECT_TRUE(combo->Expanded());
    Key(Qt::Key_Down);
    EXPECT_EQ(combo->ItemIndex(), 0);
    Key(Qt::Key_Return);
    EXPECT_FALSE(combo->Expanded());
}

}  // namespace duz::toolstest
