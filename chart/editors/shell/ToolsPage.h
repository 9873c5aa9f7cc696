// The chart editor's Tools page (the chart's tools, each with its own editor beside the
// list), the modal tools gallery that offers the registered tool classes with a demo
// chart, and EditTool, which opens any tool's editor as a dialog.
#pragma once

#include "chart/editors/demos/ToolsGalleryDemos.h"
#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

#include <QString>

#include <functional>
#include <memory>

namespace duz {

class TChartTools;
class TDuzCustomTool;
class TDuzToolTypes;
class TDuzToolsGallery;
class TObject;
struct TClassInfo;

// Builds the demo of the gallery's selected class in its demo panel; the gallery frees
// what it returns before the next call and when it closes.
using TDuzGalleryHook = std::function<TToolDemosBase*(TDuzToolsGallery* Gallery)>;
extern TDuzGalleryHook ToolsGalleryHook;
extern TDuzGalleryHook AnimationsGalleryHook;

// The tool's editor as a modal dialog owned by Owner's form; nothing for a tool whose
// editor is not registered.
void EditTool(::TComponent* Owner, TDuzCustomTool* Tool);

// One owner-drawn line of a tool list: the element's picture and the line's text.
void DuzDrawTool(::TListBox* ListBox, ::TControlCanvas* Canvas, int Index, const ::TRect& Rect,
                 const duz::TObject* Element, unsigned State);

class TFormDuzTools : public ::TForm {
public:
    explicit TFormDuzTools(::TComponent* AOwner = nullptr);
    ~TFormDuzTools() override;

    // The edited list (taken from the chart in Tag when not set).
    TChartTools* Tools = nullptr;
    std::function<void(TDuzCustomTool*)> OnAdded;
    std::function<void(TDuzCustomTool*)> OnDeleted;

    // A tool of the class, owned by the chart's owner (or by the chart when the list's
    // tools are), in the list's chart, named DefaultName with the first free number.
    static TDuzCustomTool* AddNewTool(TChartTools* ATools, const TClassInfo* ToolClass, const QString& DefaultName);

    virtual TDuzCustomTool* CloneTool(TDuzCustomTool* Tool);
    // The gallery's choice as a new tool of the list, or none.
    virtual TDuzCustomTool* GetNewTool();

    void FormShow();
    void FillTools();
    void Reload();
    // Shows the selected tool's editor in PanelToolEditor.
    void LBToolsClick();
    void RefreshButtons();
    void SelectTool(const TDuzCustomTool* Tool);
    TDuzCustomTool* SelectedTool() const;
    ::TForm* ToolEditor() const { return FEditor; }

    void BAddClick();
    void BDeleteClick();
    void BCloneClick();
    void BMoveUpClick();
    void BMoveDownClick();
    void PBottomClick();

    ::TPanel* PanelLeft = nullptr;
    ::TPanel* PanelButtons = nullptr;
    ::TListBox* LBTools = nullptr;
    ::TPanel* PanelToolEditor = nullptr;
    ::TButton* BAdd = nullptr;
    ::TButton* BDelete = nullptr;
    ::TSpeedButton* BClone = nullptr;
    ::TCheckBox* CBActive = nullptr;
    ::TSpeedButton* BMoveUp = nullptr;
    ::TSpeedButton* BMoveDown = nullptr;
    ::TCheckBox* CBShowInEditor = nullptr;
    ::TPanel* PBottom = nullptr;

private:
    bool Designing() const;
    void ShowBottom();
    void ExchangeTools(int A, int B);
    ::TForm* FEditor = nullptr;
    TDuzCustomTool* FEditorTool = nullptr;
    bool FFilling = false;
};

class TDuzToolsGallery : public ::TForm, public TToolDemoHost {
public:
    explicit TDuzToolsGallery(::TComponent* AOwner = nullptr);
    ~TDuzToolsGallery() override;

    bool AddTabs = true;
    bool AllowEditButton = true;
    TDuzToolTypes* TypesToShow = nullptr;
    TDuzGalleryHook TheGalleryHook;
    std::unique_ptr<TToolDemosBase> IDemos;

    // The class of the selected line, or none.
    const TClassInfo* GetSelectedTool() const;
    // The demo chart of the selected class, or none.
    TChart* DemoChart() const { return FDemoChart; }

    virtual bool FilterTool(int Index);
    virtual void FillTools();
    void FormShow();
    void TabControl1Change();
    void LBToolClick();
    void BEditToolClick();

    ::TTabControl* TabControl1 = nullptr;
    ::TListBox* LBTool = nullptr;
    ::TPanel* PanelRight = nullptr;
    ::TMemo* MemoDesc = nullptr;
    ::TPanel* PanelDemos = nullptr;
    ::TPanel* PanelBottom = nullptr;
    ::TCheckBox* CBView3D = nullptr;
    ::TButton* BEditTool = nullptr;
    ::TLabel* LabelClass = nullptr;
    ::TButton* BOk = nullptr;
    ::TButton* BCan = nullptr;

protected:
    // The class descriptions, read from a temporary instance.
    static QString ClassDescription(const TClassInfo* Class, bool Long);
    // Adds a line for the class with its description.
    void AddClassLine(const TClassInfo* Class, const QString& Text);

private:
    TChart* FDemoChart = nullptr;
};

}  // namespace duz
