// The colour swatch control through its Qt peer (offscreen): it paints its brush colour
// inside its pen outline, follows colour changes, and reports the mouse.
#include "platform/ui/Controls.h"
#include "platform/ui/Shape.h"
#include "platform/ui/qt/QtPeers.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace shapepeertest {

// Each test gets a fresh form holding one 40 by 30 swatch, with the Qt peers installed before the
// form is made and removed after it is deleted. A test shows the form, then reads pixels grabbed
// from the shape's widget or sends mouse events straight to it. Coordinates are the shape's own,
// not the form's.
struct ShapePeer : ::testing::Test {
    TForm* form = nullptr;
    TShape* shape = nullptr;
    void SetUp() override
    {
        InstallQtPeers();
        form = new TForm();
        form->SetBounds(10, 10, 200, 120);
        shape = new TShape(form);
        shape->SetParent(form);
        shape->SetBounds(10, 10, 40, 30);
    }
    void TearDown() override
    {
        // The shape has the form as its owner, so it gets no delete of its own.
        delete form;
        UninstallQtPeers();
    }
    QImage Picture() const
    {
        QApplication::processEvents();
        return WidgetOf(shape)->grab().toImage();
    }
};

TEST_F(ShapePeer, PaintsItsBrushInsideItsPen)
{
    shape->SetBrushColor(RGBColor(0, 128, 255));
    ShowWithPeers(form);
    QImage picture = Picture();
    // The middle of 40 by 30, well clear of the outline.
    EXPECT_EQ(QColor(picture.pixel(20, 15)), QColor(0, 128, 255));
    EXPECT_EQ(QColor(picture.pixel(0, 0)), QColor(Qt::black)) << "the outline";

    shape->SetBrushColor(RGBColor(200, 0, 0));
    picture = Picture();
    EXPECT_EQ(QColor(picture.pixel(20, 15)), QColor(200, 0, 0)) << "a new colour repaints";
    shape->SetBrushClear(true);
    picture = Picture();
    EXPECT_NE(QColor(picture.pixel(20, 15)), QColor(200, 0, 0)) << "no fill";
}

TEST_F(ShapePeer, ReportsTheMouse)
{
    int ups = 0;
    shape->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        ++ups;
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 8);
    };
    ShowWithPeers(form);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt's held buttons leave out the one just released, hence NoButton on release.
        QMouseEvent e(type, QPointF(7, 8), QPointF(7, 8), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(WidgetOf(shape), &e);
    }
    // sendEvent delivers before returning, so the count is final; reporting the press too would
    // give 2.
    EXPECT_EQ(ups, 1);
}

}  // namespace shapepeertest
