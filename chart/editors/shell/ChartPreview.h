// The way from a chart (or any chart panel) to its print preview dialog.
#pragma once

class TComponent;

namespace duz {

class TCustomDuzPanel;

// Shows the print preview dialog ("TChartPreview" of the editor registry) for the panel,
// modally, frees it and repaints the panel. Nothing happens when no preview form is
// registered.
void ChartPreview(::TComponent* Owner, TCustomDuzPanel* Panel);

}  // namespace duz
