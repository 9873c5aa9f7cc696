// Looking at editor forms on screen (offscreen platform): no button without a caption or
// picture, no caption wider than its control, and a picture of each page saved for a
// person to look at, one by one and side by side in a sheet.
#pragma once

#include "platform/ui/ComControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/QtPeers.h"
#include "support/Pictures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace editortest {

class EditorLook {
public:
    // The start of the saved pictures' file names.
    QString Prefix = QStringLiteral("editor-");
    // Checks the visible widgets of the window and saves its picture.
    void Look(::TForm* Form, const QString& Name)
    {
        QApplication::processEvents();
        QWidget* window = WidgetOf(Form);
        ASSERT_NE(window, nullptr) << Name.toStdString();
        const QImage picture = window->grab().toImage();
        testsupport::savePicture(picture, Prefix + Name);
        shots_.push_back(picture);
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(window) || qobject_cast<QTabWidget*>(b->parentWidget()))
                continue;
            if (auto* tool = qobject_cast<QToolButton*>(b); tool && tool->arrowType() != Qt::NoArrow)
                continue;  // the arrows of an up-down
            EXPECT_TRUE(!b->text().isEmpty() || !b->icon().isNull())
                << Name.toStdString() << ": a blank button " << b->objectName().toStdString();
            const int indicator = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b) ? 20 : 8;
            const QString text = QString(b->text()).remove(QLatin1Char('&'));
            if (text.isEmpty())
                continue;
            const int needed = b->fontMetrics().horizontalAdvance(text) + indicator +
                               (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            EXPECT_LE(needed, b->width()) << Name.toStdString() << ": cut text \"" << text.toStdString() << "\"";
        }
        for (QLabel* l : window->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(window) || l->text().isEmpty() || l->wordWrap())
                continue;
            // A label with a buddy draws its accelerator marker as an underline.
            QString shown = l->text();
            if (l->buddy())
                shown.replace(QLatin1String("&&"), QString(QChar(1))).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
            const int needed = l->fontMetrics().horizontalAdvance(shown);
            EXPECT_LE(needed, l->width()) << Name.toStdString() << ": cut label \"" << l->text().toStdString() << "\"";
        }
    }
    // The pictures side by side, three to a row, in one file for a quick look.
    void SaveSheet(const QString& Name)
    {
        int width = 0, height = 0, rowHeight = 0, x = 0;
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            if (i % 3 == 0) {
                height += rowHeight;
                rowHeight = 0;
                x = 0;
            }
            x += shots_[i].width() + 4;
            width = std::max(width, x);
            rowHeight = std::max(rowHeight, shots_[i].height() + 4);
        }
        height += rowHeight;
        QImage sheet(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
        sheet.fill(Qt::darkGray);
        QPainter p(&sheet);
        int y = 0;
        x = 0;
        rowHeight = 0;
        for (std::size_t i = 0; i < shots_.size(); ++i) {
            if (i % 3 == 0 && i > 0) {
                y += rowHeight;
                x = 0;
                rowHeight = 0;
            }
            p.drawImage(x, y, shots_[i]);
            x += shots_[i].width() + 4;
            rowHeight = std::max(rowHeight, shots_[i].height() + 4);
        }
        p.end();
        testsupport::savePicture(sheet, QStringLiteral("editors-") + Name);
        shots_.clear();
    }

    // Shows the form, looks at it (at each page of Pages when given) and hides it again.
    void Shoot(::TForm* Form, const QString& Name, ::TPageControl* Pages = nullptr)
    {
        ShowWithPeers(Form);
        if (Pages)
            LookAtPages(Form, Pages, Name);
        else
            Look(Form, Name);
        Form->Hide();
    }

    // Every page of a page control in turn (as the user clicks its tabs).
    void LookAtPages(::TForm* Form, ::TPageControl* Pages, const QString& Name)
    {
        for (int i = 0; i < Pages->PageCount(); ++i) {
            ::TTabSheet* sheet = Pages->Pages(i);
            if (!sheet->TabVisible())
                continue;
            if (Pages->ActivePage() != sheet)
                Pages->SelectPageByUser(sheet);
            Look(Form, QStringLiteral("%1-%2").arg(Name).arg(i));
        }
    }

protected:
    std::vector<QImage> shots_;
};

}  // namespace editortest
