// What the chart editor's pages know of the editor without reaching up to it: the names
// under which it looks up their forms, and the base of its dialog, by which a page made
// inside the editor hides its own close button and the series gallery opens at the size
// the editor was given.
#pragma once

#include "platform/ui/Form.h"

namespace duz {

// The names under which the editor looks up its pages' forms.
namespace editorpages {
inline constexpr const char* General = "TFormDuzGeneral";
inline constexpr const char* Axis = "TFormDuzAxis";
inline constexpr const char* Titles = "TFormDuzTitle";
inline constexpr const char* Legend = "TFormDuzLegend";
inline constexpr const char* Panel = "TFormDuzPanel";
inline constexpr const char* Paging = "TFormDuzPage";
inline constexpr const char* Walls = "TFormDuzWall";
inline constexpr const char* View3D = "TFormDuz3D";
inline constexpr const char* Series = "TFormDuzSeries";
inline constexpr const char* Data = "TChartGrid";
inline constexpr const char* Tools = "TFormDuzTools";
inline constexpr const char* Animations = "TFormDuzAnimations";
inline constexpr const char* Export = "TDuzExportForm";
inline constexpr const char* Print = "TChartPreview";
}  // namespace editorpages

class TCustomChartEditForm : public ::TForm {
public:
    explicit TCustomChartEditForm(::TComponent* AOwner = nullptr) : ::TForm(AOwner) {}

    // The series gallery's size when the editor adds or changes a series (0: its own).
    int FGalleryHeight = 0;
    int FGalleryWidth = 0;
};

}  // namespace duz
