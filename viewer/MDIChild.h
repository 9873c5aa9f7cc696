// A child window of the viewer: one picture filling its client area.
#pragma once

#include <QString>
#include <QWidget>

class PictureView;

class TMDIChild : public QWidget {
public:
    explicit TMDIChild(QWidget* parent = nullptr);

    PictureView* Image1;

    // Loads the file into the picture; false after showing the load error, the
    // child then stays open and empty.
    bool LoadPicture(const QString& fileName);

    static constexpr int kDefaultWidth = 290;
    static constexpr int kDefaultHeight = 207;

private:
    void FormCreate();
};
