/*
 * Builds and runs the editors for resetting dragged marks, for line drawing and for an image
 * placed on the chart. Constructors create the controls and attach handlers while the tool pointer
 * is still null. FormShow then fetches the tool and copies its settings into the controls, and
 * from there the handlers write each change straight back to the tool. Border pages are filled
 * when first shown, because their pen editor needs the tool. CreatingForm marks the time in which
 * the line editor is loading or has no tool.
 */
#include "chart/canvas/DuzPen.h"
#include "chart/editors/tools/DragMarksEdit.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/SeriesMarks.h"
#include "chart/tools/DuzTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

#include <QImage>

namespace duz {

TDragMarksToolEditor::TDragMarksToolEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("DragMarksToolEditor"));
    Button1 = MakeCtl<::TButton>(this, this, "Button1", 16, 48, 130, 25, QStringLiteral("&Reset positions"));
    Button1->OnClick = [this](::TObject*) { Button1Click(); };
}

void TDragMarksToolEditor::FormShow()
{
    // The base runs first, since the lines below rely on Tool and on the series list.
    TSeriesToolEditor::FormShow();
    if (!Tool)
        return;
    // Replaces the text of the first entry, so that choosing no particular series reads as
    // choosing them all, which is how Button1Click treats a null series.
    CBSeries->Items()->SetStrings(0, DuzMsg_All);
    // A list with nothing selected reports -1. Moving it to 0 shows the "all" entry instead of a
    // blank box.
    if (CBSeries->ItemIndex() < 0)
        CBSeries->SetItemIndex(0);
}

void TDragMarksToolEditor::Button1Click()
{
    if (!Tool)
        return;
    // A chosen series limits the reset to its own marks. With none chosen, every series of the
    // parent chart is reset, and without a chart nothing happens.
    if (TChartSeries* series = Tool->Series())
        series->Marks()->ResetPositions();
    else if (TCustomAxisPanel* chart = Tool->ParentChart())
        for (TChartSeries* s : chart->SeriesList().Items())
            s->Marks()->ResetPositions();
}

TDrawLineEdit::TDrawLineEdit(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("DrawLineEdit"));
    PageControl1 = AddPages(this, "PageControl1");
    TabOptions = AddTab(PageControl1, "TabOptions", "Options");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    CBButton = AddList(TabOptions, "CBButton", 8, 8, QStringLiteral("&Mouse button:"), {"Left", "Right", "Middle"},
                       [this](int i) {
                           // The index is cast straight to the enum, so the captions must stay in
                           // enum order: "Middle" is index 2 and is stored as TDuzMouseButton(2).
                           // An index of -1 means no selection and is ignored.
                           if (i >= 0)
                               Draw->Button = TDuzMouseButton(i);
                       });
    CBEnable = AddCheck(TabOptions, "CBEnable", 8, 38, QStringLiteral("&Enable drawing"),
                        [this](bool on) { Draw->EnableDraw = on; });
    CBSelect = AddCheck(TabOptions, "CBSelect", 8, 60, QStringLiteral("E&nable Select"),
                        [this](bool on) { Draw->SetEnableSelect(on); });
    CBSelectNew = AddCheck(TabOptions, "CBSelectNew", 8, 82, QStringLiteral("Select ne&w lines"),
                           [this](bool on) { Draw->SelectNewLines = on; });
    Click = AddNumberBox(TabOptions, "EPixels", "UDClick", 8, 106, QStringLiteral("Click &tolerance:"), 0, 1000,
                         [this](int v) { Draw->ClickTolerance = v; }, 100, 1, QStringLiteral("pixels"));
    CBStyle = AddList(TabOptions, "CBStyle", 8, 134, QStringLiteral("&Style:"),
                      {"Line", "Horiz. Parallel", "Vert. Parallel", "Rectangle", "Ellipse"}, [this](int i) {
                          // The same index-to-enum rule holds here: "Rectangle" is index 3 and
                          // becomes TDrawLineStyle(3), and FormShow casts it back to select the
                          // entry.
                          if (i >= 0)
                              Draw->Style = TDrawLineStyle(i);
                      });
    CBFullRepaint = AddCheck(TabOptions, "CBFullRepaint", 8, 164, QStringLiteral("&Full Repaint"),
                             [this](bool on) { Draw->SetFullRepaint(on); });
    // The lambda reads Draw when the page is first shown, not now, when it is still null.
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Draw->Pen(), tab); });
    PageControl1->SetActivePage(TabOptions);
}

void TDrawLineEdit::FormShow()
{
    // Raised before the base loads its part, so that filling the controls counts as loading and
    // not as edits by the user.
    CreatingForm = true;
    TSeriesToolEditor::FormShow();
    // The assignment inside the condition is intended: it stores the tool and tests it at once.
    if ((Draw = TagObject<TDrawLineTool>(this))) {
        CBButton->SetItemIndex(int(Draw->Button));
        CBEnable->SetChecked(Draw->EnableDraw);
        CBSelect->SetChecked(Draw->EnableSelect());
        CBSelectNew->SetChecked(Draw->SelectNewLines);
        Click.SetPosition(Draw->ClickTolerance);
        CBStyle->SetItemIndex(int(Draw->Style));
        CBFullRepaint->SetChecked(Draw->FullRepaint());
    }
    // With a tool the flag drops to false and editing begins. Without one it stays true, because
    // the handlers use Draw with no null test of their own.
    CreatingForm = Draw == nullptr;
}

TChartImageToolEditor::TChartImageToolEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("ChartImageToolEditor"));
    PageControl1 = AddPages(this, "PageControl1");
    TabImage = AddTab(PageControl1, "TabImage", "Image");
    TabBorder = AddTab(PageControl1, "TabBorder", "Border");
    Button1 = MakeCtl<::TButton>(this, TabImage, "Button1", 8, 8, 90, 25, QStringLiteral("&Image..."));
    BSave = MakeCtl<::TButton>(this, TabImage, "BSave", 8, 40, 90, 25, QStringLiteral("&Save..."));
    Button2 = MakeCtl<::TButton>(this, TabImage, "Button2", 8, 72, 90, 25, QStringLiteral("&Filters..."));
    Image1 = MakeCtl<::TImage>(this, TabImage, "Image1", 110, 8, 160, 120);
    // Together with the proportional setting, this fits the picture into the 160 by 120 box
    // without distortion: a 320 by 100 picture shows as 160 by 50.
    Image1->SetStretch(true);
    Image1->SetProportional(true);
    Button1->OnClick = [this](::TObject*) { Button1Click(); };
    BSave->OnClick = [this](::TObject*) { BSaveClick(); };
    Button2->OnClick = [this](::TObject*) { Button2Click(); };
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Image->Pen(), tab); });
    PageControl1->SetActivePage(TabImage);
}

void TChartImageToolEditor::FormShow()
{
    TSeriesToolEditor::FormShow();
    // No loading flag is needed for the image, since the three button handlers test Image
    // themselves. It may be null here, and RefreshPicture copes with that.
    Image = TagObject<TChartImageTool>(this);
    RefreshPicture();
}

void TChartImageToolEditor::RefreshPicture()
{
    // A missing tool and a tool with an empty picture both end up as null, so the rest of the
    // method has just two cases.
    TGraphic* graphic = Image ? Image->Picture()->Graphic() : nullptr;
    Button1->SetCaption(graphic ? DuzMsg_ClearImage : DuzMsg_BrowseImage);
    // The tag records which action the button offers, 1 for clear and 0 for browse. Button1Click
    // decides by it, so it has to change together with the caption.
    Button1->SetTag(graphic ? 1 : 0);
    BSave->SetEnabled(graphic != nullptr);
    if (graphic)
        Image1->SetPicture(std::make_shared<const QImage>(graphic->ToImage()));
    else
        Image1->ClearPicture();
}

void TChartImageToolEditor::Button1Click()
{
    if (!Image)
        return;
    // An empty file name means that no file was chosen, and the present picture is then left
    // alone.
    if (Button1->Tag() == 1)
        Image->Picture()->SetGraphic(nullptr);
    else if (const QString file = DuzGetPictureFileName(this); !file.isEmpty()) {
        Image->Picture()->LoadFromFile(file);
        Image->Repaint();
    }
    // Run after each of the outcomes above, so that caption, tag, save button and preview match
    // the picture again.
    RefreshPicture();
}

void TChartImageToolEditor::BSaveClick()
{
    // Tests the graphic again, although the save button is disabled without one, so a direct call
    // is harmless too.
    if (Image && Image->Picture()->Graphic())
        DuzSavePictureDialog(this, Image->Picture()->Graphic());
}

void TChartImageToolEditor::Button2Click()
{
    if (Image)
        ShowFiltersEditor(this, Image->Picture());
}

}  // namespace duz
