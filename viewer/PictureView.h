// The picture of a child window: drawn at its own size from the top left corner of
// the client area, neither stretched nor centred.
#pragma once

#include <QImage>
#include <QWidget>

class PictureView : public QWidget {
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
