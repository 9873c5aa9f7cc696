// The chart-export menu of the chart windows: under one item, a bitmap, a metafile, a
// JPEG file and the clipboard, the one ticked being where the chart is saved. A window
// holds the items as its own controls by deriving from ChartExportMenu.
#pragma once

class TComponent;
class TMenuItem;
class TPopupMenu;

struct ChartExportMenu {
    TMenuItem* Nastaven2 = nullptr;
    TMenuItem* Bitmapa = nullptr;
    TMenuItem* Metafile = nullptr;
    TMenuItem* JPGFile = nullptr;
    TMenuItem* Schranka = nullptr;

protected:
    // Builds the items into `popup`, owned by `owner`.
    void MakeExportMenu(TComponent* owner, TPopupMenu* popup);
};
