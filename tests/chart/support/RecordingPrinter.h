// A printer double for the chart tests: a page of a fixed size at 300 dpi, drawn into a
// bitmap, with the job's steps written to a log ("begin", "page", "end", "abort").
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/engine/DuzPanel.h"

#include <QString>
#include <QStringList>

namespace duz::charttest {

class RecordingPrinter : public duz::TDuzPrinter {
public:
    RecordingPrinter(int Width, int Height) : page(Width, Height), width(Width), height(Height) {}
    bool Available() const override { return true; }
    int PageWidth() const override { return width; }
    int PageHeight() const override { return height; }
    int LogPixelsX() const override { return 300; }
    int LogPixelsY() const override { return 300; }
    duz::TPrinterOrientation Orientation() const override { return orientation; }
    void SetOrientation(duz::TPrinterOrientation Value) override { orientation = Value; }
    void SetTitle(const QString& Title) override { title = Title; }
    void BeginDoc() override
    {
        printing = true;
        log << QStringLiteral("begin");
    }
    void NewPage() override { log << QStringLiteral("page"); }
    void EndDoc() override
    {
        printing = false;
        log << QStringLiteral("end");
    }
    void Abort() override { log << QStringLiteral("abort"); }
    bool Printing() const override { return printing; }
    duz::TCanvas* Canvas() override { return page.Canvas(); }

    duz::TBitmap page;
    int width;
    int height;
    duz::TPrinterOrientation orientation = duz::poPortrait;
    QString title;
    bool printing = false;
    QStringList log;
};

}  // namespace duz::charttest
