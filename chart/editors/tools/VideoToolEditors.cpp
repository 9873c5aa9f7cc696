/*
 * Builds the editor forms of three tools: a video recorder, a video player and series clustering.
 * Each constructor makes the controls and their handlers, and FormShow then takes the tool from
 * the form's tag and copies its values into the controls. CreatingForm is raised during that copy,
 * so handlers that ask Editing() do not write the values back. The recorder and the player also
 * chain themselves onto the tool's frame event to show progress, and restore the earlier handler
 * on stop, close or destruction.
 */
#include "chart/editors/tools/VideoToolEditors.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"
#include "chart/canvas/DuzProCo.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/properties/BrushEditor.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/properties/FiltersEditor.h"
#include "chart/editors/properties/PenEditor.h"
#include "chart/editors/series/PointerEditor.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzPanelExtended.h"
#include "chart/engine/Legend.h"
#include "chart/engine/Titles.h"
#include "chart/engine/Walls.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/DuzTools.h"
#include "chart/tools/VideoTool.h"
#include "platform/text/Format.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include "chart/engine/SeriesSource.h"

namespace duz {

namespace {
// Pairs a quality level with the number the tool stores for it.
struct TQuality {
    const char* Name;
    int Value;
};
// The position in this table is also the index in the quality list, whose names are written out
// again in the recorder's constructor. Both must keep the same order and length: choosing "Medium"
// gives index 3, which writes 6000.
constexpr TQuality videoQualities[] = {{"Highest", 10000}, {"Very High", 9000}, {"High", 8000}, {"Medium", 6000}, {"Low", 4000}};
}  // namespace

// --- recorder -------------------------------------------------------------------------------

TVideoToolEditor::TVideoToolEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("VideoToolEditor"));
    SetAlign(alClient);
    SetClientWidth(315);
    SetClientHeight(223);
    auto* fileLabel = MakeCtl<::TLabel>(this, this, "Label1", 8, 12, 90, 13, QStringLiteral("&File:"));
    EFile = MakeCtl<::TEdit>(this, this, "EFile", 100, 8, 170, 21);
    fileLabel->SetFocusControl(EFile);
    SpeedButton1 = MakeCtl<::TSpeedButton>(this, this, "SpeedButton1", 274, 7, 23, 22, QStringLiteral("..."));
    // The box names the file "Start" records to; the tool takes it when recording starts.
    EFile->OnChange = [this](::TObject*) { EnableButtons(); };
    SpeedButton1->OnClick = [this](::TObject*) {
        if (!Tool)
            return;
        Dialogs::FileRequest request;
        request.save = true;
        request.title = DuzMsg_SelectAVIFile;
        request.filter = DuzMsg_AVIFile + QStringLiteral("|*.avi");
        request.defaultExt = QStringLiteral("avi");
        request.overwritePrompt = true;
        request.fileName = EFile->Text();
        const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
        // A cancelled dialog leaves the box as it was. An accepted one only changes the text;
        // nothing is written to the tool until Start is pressed.
        if (answer.accepted)
            EFile->SetText(Dialogs::SavePath(answer, request));
    };
    MakeCtl<::TLabel>(this, this, "LabelMsec", 8, 42, 90, 13, QStringLiteral("Msec per frame:"));
    SBMsec = MakeCtl<::TScrollBar>(this, this, "SBMsec", 100, 40, 150, 17);
    // The range keeps the duration between 1 and 1000 milliseconds, so zero cannot be chosen. The
    // initial 50 corresponds to 20 frames a second. It is set before the handler is attached, and
    // the label starts with the same number.
    SBMsec->SetMin(1);
    SBMsec->SetMax(1000);
    SBMsec->SetPosition(50);
    Label2 = MakeCtl<::TLabel>(this, this, "Label2", 256, 42, 40, 13, QStringLiteral("50"));
    // The label follows the bar even while the form is being filled, so it shows the tool's value
    // after FormShow; only the write to the tool waits for Editing().
    SBMsec->OnChange = [this](::TObject*) {
        Label2->SetCaption(QString::number(SBMsec->Position()));
        if (Editing())
            Tool->SetFrameDuration(SBMsec->Position());
    };
    // Item 0 stands for no compression and stores an empty string. For the other items the first
    // four characters of the line are the code the tool keeps, so a compressor line must begin
    // with its code.
    CBCompress = AddList(this, "CBCompress", 8, 68, QStringLiteral("&Compression:"), {}, [this](int i) {
        Tool->SetCompression(i <= 0 ? QString() : CBCompress->Items()->Strings(i).left(4));
        BEdit->SetEnabled(i > 0);
    }, 92, 170);
    // Made after the list whose handler enables it. That works because the handler reads the
    // member when a choice is made, not when the list is built.
    BEdit = MakeCtl<::TButton>(this, this, "BEdit", 274, 67, 23, 23, QStringLiteral("..."));
    // Our compressors have no configuration dialog of their own.
    BEdit->SetEnabled(false);
    BEdit->OnClick = [this](::TObject*) {
        if (Tool)
            Tool->ShowCompressorOptions(nullptr);
    };
    // The index goes straight into videoQualities, and a cleared selection (-1) is ignored.
    CBQuality = AddList(this, "CBQuality", 8, 96, QStringLiteral("&Quality:"),
                        {"Highest", "Very High", "High", "Medium", "Low"}, [this](int i) {
                            if (i >= 0)
                                Tool->SetCompressionQuality(videoQualities[i].Value);
                        }, 92, 110);
    auto* group = MakeCtl<::TGroupBox>(this, this, "GroupRecord", 8, 128, 290, 80, QStringLiteral("Record"));
    BStart = MakeCtl<::TButton>(this, group, "BStart", 8, 20, 75, 25, QStringLiteral("Start"));
    BStop = MakeCtl<::TButton>(this, group, "BStop", 90, 20, 75, 25, QStringLiteral("Stop"));
    MakeCtl<::TLabel>(this, group, "LabelFrame", 8, 54, 50, 13, QStringLiteral("Frame:"));
    LFrame = MakeCtl<::TLabel>(this, group, "LFrame", 60, 54, 80, 13, QStringLiteral("0"));
    BStart->OnClick = [this](::TObject*) { StartClick(); };
    BStop->OnClick = [this](::TObject*) { StopClick(); };
    OnShow = [this](::TObject*) { FormShow(); };
    // The form may be closed without being destroyed, or destroyed without being closed, so both
    // paths unhook. The second call does nothing.
    OnClose = [this](::TObject*, ::TCloseAction&) { Unhook(); };
}

// The frame handler captures this form, so it must leave the tool before the form is gone. If the
// form is still hooked, the tool has to be alive at this point, because the old handler is written
// back to it.
TVideoToolEditor::~TVideoToolEditor()
{
    Unhook();
}

void TVideoToolEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TVideoTool>(this);
    if (!Tool) {
        EnableButtons();
        return;
    }
    // Changing the text may run EnableButtons at once, before the other controls are filled. The
    // call at the end of this method settles the buttons.
    EFile->SetText(Tool->FileName());
    SBMsec->SetPosition(Tool->FrameDuration());
    // Asking every installed compressor takes a while: once per form, under the hourglass.
    if (!FCompressorsFilled) {
        // The cursor in use is remembered and put back, not reset to the default, so an hourglass
        // set by a caller survives. Screen may be null, in which case the list is filled without a
        // cursor change.
        const ::TCursor saved = ::Screen ? ::Screen->Cursor() : ::crDefault;
        if (::Screen)
            ::Screen->SetCursor(::crHourGlass);
        QStringList compressors;
        Tool->GetCompressors(compressors);
        CBCompress->Items()->Clear();
        for (const QString& line : compressors)
            CBCompress->Items()->Add(line);
        // Kept per form and not per tool: showing the form again reuses the list, and only the
        // selection below is worked out anew.
        FCompressorsFilled = true;
        if (::Screen)
            ::Screen->SetCursor(saved);
    }
    int chosen = 0;
    for (int i = 1; i < CBCompress->Items()->Count(); ++i)
        if (!Tool->Compression().isEmpty() &&
            CBCompress->Items()->Strings(i).left(4).compare(Tool->Compression(), Qt::CaseInsensitive) == 0)
            chosen = i;
    CBCompress->SetItemIndex(chosen);
    BEdit->SetEnabled(chosen > 0);
    // Only an exact value selects its own level. A tool with 7500 matches none of the five and is
    // shown as "Highest", while its stored value stays 7500 until a level is chosen.
    int quality = 0;
    for (int i = 0; i < 5; ++i)
        if (videoQualities[i].Value == Tool->CompressionQuality())
            quality = i;
    CBQuality->SetItemIndex(quality);
    LFrame->SetCaption(QString::number(Tool->FrameCount()));
    // The form can be opened in the middle of a recording; hooking here makes the frame count run
    // on without pressing Start.
    if (Tool->IsRecording())
        Hook();
    EnableButtons();
    CreatingForm = false;
}

// Start needs a tool, a file name and no recording under way; Stop needs a recording. Without a
// tool both are disabled.
void TVideoToolEditor::EnableButtons()
{
    const bool recording = Tool && Tool->IsRecording();
    BStart->SetEnabled(Tool && !EFile->Text().isEmpty() && !recording);
    BStop->SetEnabled(recording);
}

void TVideoToolEditor::StartClick()
{
    if (!Tool)
        return;
    Tool->StartRecording(EFile->Text());
    BStart->SetEnabled(false);
    BStop->SetEnabled(true);
    Hook();
}

void TVideoToolEditor::StopClick()
{
    if (!Tool)
        return;
    // Stopped before unhooking, so a frame reported during the stop still reaches the label. The
    // buttons come last because they ask the tool whether it is recording.
    Tool->StopRecording();
    Unhook();
    EnableButtons();
}

// Puts a handler in front of the one the tool already has and remembers the old one. The FHooked
// check matters: a second hook would save this form's own handler as the old one, and the next
// frame would then call itself without end.
void TVideoToolEditor::Hook()
{
    if (FHooked || !Tool)
        return;
    FHooked = true;
    FOldFrame = Tool->OnNewFrame;
    // The earlier handler runs first, so whoever listened before the form opened keeps getting
    // frames.
    Tool->OnNewFrame = [this](duz::TObject* Sender) {
        if (FOldFrame)
            FOldFrame(Sender);
        LFrame->SetCaption(QString::number(Tool->FrameCount()));
    };
}

// FHooked is set only when there is a tool, so past the check Tool needs no test of its own. The
// saved handler replaces whatever the event holds now, so several hooks on one tool have to be
// undone in reverse order.
void TVideoToolEditor::Unhook()
{
    if (!FHooked)
        return;
    FHooked = false;
    Tool->OnNewFrame = FOldFrame;
}

// --- player ---------------------------------------------------------------------------------

TVideoPlayerEditor::TVideoPlayerEditor(::TComponent* AOwner) : TToolEditorForm(AOwner)
{
    SetName(QStringLiteral("VideoPlayerEditor"));
    SetAlign(alClient);
    SetClientWidth(265);
    SetClientHeight(249);
    auto* nameLabel = MakeCtl<::TLabel>(this, this, "Label1", 8, 12, 70, 13, QStringLiteral("&File name:"));
    EName = MakeCtl<::TEdit>(this, this, "EName", 80, 8, 150, 21);
    nameLabel->SetFocusControl(EName);
    SpeedButton1 = MakeCtl<::TSpeedButton>(this, this, "SpeedButton1", 234, 7, 23, 22, QStringLiteral("..."));
    // Unlike the recorder's box, this one writes the name to the tool on each change. The play
    // button follows the text even while the form is being filled; it is created further down,
    // before an event can use it.
    EName->OnChange = [this](::TObject*) {
        if (Editing())
            Tool->SetFileName(EName->Text());
        BPlay->SetEnabled(Tool && !EName->Text().isEmpty());
    };
    SpeedButton1->OnClick = [this](::TObject*) {
        if (!Tool)
            return;
        Dialogs::FileRequest request;
        request.filter = DuzMsg_AVIFile + QStringLiteral("|*.avi|") + DuzMsg_MPEGFile + QStringLiteral("|*.mpg");
        request.defaultExt = QStringLiteral("AVI");
        request.fileMustExist = true;
        request.fileName = EName->Text();
        const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
        if (answer.accepted)
            EName->SetText(answer.fileName);
    };
    BPlay = MakeCtl<::TButton>(this, this, "BPlay", 8, 38, 75, 25, DuzMsg_Play);
    BPlay->OnClick = [this](::TObject*) { PlayClick(); };
    Button1 = MakeCtl<::TButton>(this, this, "Button1", 90, 38, 80, 25, QStringLiteral("F&ilters..."));
    Button1->OnClick = [this](::TObject*) {
        if (Tool)
            ShowFiltersEditor(this, Tool->FrameBitmap(), Tool->Filters());
    };
    CBLoop = AddCheck(this, "CBLoop", 8, 72, QStringLiteral("&Loop"), [this](bool on) { Tool->SetLoop(on); });
    Delay = AddNumberBox(this, "EDelay", "UDDelay", 90, 70, QStringLiteral("&Delay:"), 0, 32767,
                         [this](int v) { Tool->SetDelay(v); }, 50);
    LFrame = MakeCtl<::TLabel>(this, this, "LFrame", 8, 100, 200, 13, QStringLiteral("Frame: 0"));
    auto* group = MakeCtl<::TGroupBox>(this, this, "GroupDisplay", 8, 120, 250, 120, QStringLiteral("Display:"));
    RBBack = MakeCtl<::TRadioButton>(this, group, "RBBack", 8, 20, 120, 17, QStringLiteral("&Background"));
    RBOther = MakeCtl<::TRadioButton>(this, group, "RBOther", 8, 44, 70, 17, QStringLiteral("&Other:"));
    // The index in this list is used as the target kind in FillItems and Targets, so the items
    // must stay in the order of the tk constants.
    CBDisplay = MakeListCombo(this, group, "CBDisplay", 80, 42, 150, {"Annotation", "Image Tool", "Legend", "Title", "Wall"});
    CBItem = MakeCtl<::TComboBox>(this, group, "CBItem", 80, 72, 150, 21);
    CBItem->SetStyle(csDropDownList);
    // Moves playback to the chart's background picture and takes that picture out of the chart
    // frame. ShowTarget reads the same Inside setting to tell the background from the back wall.
    RBBack->OnClick = [this](::TObject*) {
        CBDisplay->SetEnabled(false);
        if (!Editing())
            return;
        TChart* chart = dynamic_cast<TChart*>(Tool->ParentChart());
        if (!chart)
            return;
        chart->BackImage()->SetInside(false);
        Tool->SetPicture(chart->BackImage());
    };
    // Only opens the choice: the tool keeps its present picture until a kind is picked in the
    // list.
    RBOther->OnClick = [this](::TObject*) {
        CBDisplay->SetEnabled(true);
        if (Editing())
            CBItem->Clear();
    };
    CBDisplay->OnChange = [this](::TObject*) {
        if (!Editing())
            return;
        // A new kind starts from the background again: no target picture of its own.
        Tool->SetPicture(nullptr);
        FillItems(CBDisplay->ItemIndex());
        // The legend has a single target, so it is taken here. The other kinds wait for a choice
        // in CBItem. FItems is empty when the tool's parent is not a TChart.
        if (CBDisplay->ItemIndex() == tkLegend && !FItems.empty())
            Tool->SetPicture(FItems.front().Get(true));
    };
    // CBItem was filled from FItems in order, so its index is valid for both. Get(true) lets a
    // shape without a picture create one now that it has been chosen.
    CBItem->OnChange = [this](::TObject*) {
        const int i = CBItem->ItemIndex();
        if (Editing() && i >= 0 && i < int(FItems.size()))
            Tool->SetPicture(FItems[std::size_t(i)].Get(true));
    };
    OnShow = [this](::TObject*) { FormShow(); };
    OnClose = [this](::TObject*, ::TCloseAction&) { Unhook(); };
}

TVideoPlayerEditor::~TVideoPlayerEditor()
{
    Unhook();
}

// Lists the places of one kind where the video can be drawn, each as a name and a getter for its
// picture. The getters hold plain pointers to chart parts and tools, so a list must not be used
// after one of those is deleted. Without a chart or with an unknown kind the list is empty.
std::vector<TVideoPlayerEditor::TTarget> TVideoPlayerEditor::Targets(int Kind) const
{
    std::vector<TTarget> targets;
    auto* chart = Tool ? dynamic_cast<TChart*>(Tool->ParentChart()) : nullptr;
    if (!chart)
        return targets;
    // Pictures are created on first use: only a chosen target gets one.
    const auto shapeTarget = [](const QString& Name, TDuzCustomShape* Shape) {
        return TTarget{Name, [Shape](bool Create) -> TDuzPicture* {
                           // Reads as (Create or HasPicture) ? Picture : null. With Create false,
                           // a shape that has no picture gives null and stays without one, which
                           // lets ShowTarget search without changing the chart.
                           return Create || Shape->HasPicture() ? Shape->Picture() : nullptr;
                       }};
    };
    switch (Kind) {
    case tkAnnotation:
        // Tools of other types are skipped, so a target's index is its place among the annotations
        // and not in the chart's tool list. Tools derived from TAnnotationTool are included by the
        // cast.
        for (int i = 0; i < chart->Tools().Count(); ++i)
            if (auto* annotation = dynamic_cast<TAnnotationTool*>(chart->Tools().Get(i)))
                targets.push_back(shapeTarget(annotation->Name(), annotation->Shape()));
        break;
    // Image tools hand out their picture directly, so the getter ignores the Create flag.
    case tkImageTool:
        for (int i = 0; i < chart->Tools().Count(); ++i)
            if (auto* image = dynamic_cast<TChartImageTool*>(chart->Tools().Get(i)))
                targets.push_back({image->Name(), [image](bool) -> TDuzPicture* { return image->Picture(); }});
        break;
    case tkLegend:
        targets.push_back(shapeTarget(DuzMsg_Legend, chart->Legend()));
        break;
    case tkTitle:
        targets.push_back(shapeTarget(DuzMsg_Title, chart->Title()));
        targets.push_back(shapeTarget(DuzMsg_SubTitle, chart->SubTitle()));
        targets.push_back(shapeTarget(DuzMsg_Foot, chart->Foot()));
        targets.push_back(shapeTarget(DuzMsg_SubFoot, chart->SubFoot()));
        break;
    case tkWall:
        // The back wall must stay first: ShowTarget selects item 0 for a background picture drawn
        // inside the frame.
        targets.push_back(shapeTarget(DuzTranslateString(QStringLiteral("Back")), chart->BackWall()));
        targets.push_back(shapeTarget(DuzTranslateString(QStringLiteral("Bottom")), chart->BottomWall()));
        targets.push_back(shapeTarget(DuzTranslateString(QStringLiteral("Left")), chart->LeftWall()));
        targets.push_back(shapeTarget(DuzTranslateString(QStringLiteral("Right")), chart->RightWall()));
        break;
    default:
        break;
    }
    return targets;
}

void TVideoPlayerEditor::FillItems(int Kind)
{
    // Kept for the legend too, although the list shows nothing then, because the CBDisplay handler
    // takes the legend's picture from the front of it.
    FItems = Targets(Kind);
    CBItem->Clear();
    // The legend has one picture, taken at once: nothing to choose.
    if (Kind != tkLegend)
        for (const TTarget& t : FItems)
            CBItem->Items()->Add(t.Name);
    CBItem->SetEnabled(Kind != tkLegend);
}

void TVideoPlayerEditor::FormShow()
{
    CreatingForm = true;
    Tool = TagObject<TVideoPlayerTool>(this);
    BPlay->SetEnabled(Tool && !Tool->FileName().isEmpty());
    if (!Tool)
        return;
    EName->SetText(Tool->FileName());
    CBLoop->SetChecked(Tool->Loop());
    Delay.SetPosition(Tool->Delay());
    // Playback may have begun before the form opened. Hooking is what marks it as playing for this
    // form, so the next click on the button stops it instead of starting it again.
    if (Tool->Playing()) {
        FFrames = Tool->EndFrame() - Tool->StartFrame();
        Hook();
        BPlay->SetCaption(DuzMsg_Stop);
    }
    // Done while CreatingForm is still raised, since the radio button and list handlers would
    // otherwise clear or replace the picture being looked up.
    ShowTarget();
    CreatingForm = false;
}

// Works backwards from the tool's picture to the controls that would choose it. It reads Tool
// without a check, so the caller must have one.
void TVideoPlayerEditor::ShowTarget()
{
    TDuzPicture* target = Tool->Picture();
    auto* chart = dynamic_cast<TChart*>(Tool->ParentChart());
    const auto showBack = [this] {
        RBBack->SetChecked(true);
        CBDisplay->SetItemIndex(-1);
        CBDisplay->SetEnabled(false);
    };
    if (!chart) {
        showBack();
        return;
    }
    // No target picture: the background picture plays the part.
    if (!target || (chart->HasBackImageObject() && target == chart->BackImage())) {
        // Without a background picture, or with one drawn outside the frame, the background button
        // is the answer.
        if (!chart->HasBackImageObject() || !chart->BackImage()->Inside()) {
            showBack();
            return;
        }
        // Drawn inside the chart frame: the back wall.
        RBOther->SetChecked(true);
        CBDisplay->SetEnabled(true);
        CBDisplay->SetItemIndex(tkWall);
        FillItems(tkWall);
        CBItem->SetItemIndex(0);
        return;
    }
    // Compares by picture identity, without creating pictures. A null target was dealt with above,
    // so a shape that answers null cannot match by accident.
    for (int kind : {tkLegend, tkWall, tkTitle, tkAnnotation, tkImageTool}) {
        const std::vector<TTarget> targets = Targets(kind);
        for (std::size_t i = 0; i < targets.size(); ++i)
            if (targets[i].Get(false) == target) {
                RBOther->SetChecked(true);
                CBDisplay->SetEnabled(true);
                CBDisplay->SetItemIndex(kind);
                // Builds the same list again for the combo, so index i still fits. If the target
                // is the footer's picture, the kind is tkTitle and i is 2, the third item after
                // title and subtitle.
                FillItems(kind);
                if (kind != tkLegend)
                    CBItem->SetItemIndex(int(i));
                return;
            }
    }
    // The picture belongs to none of the listed parts, so the form falls back to the background
    // choice; the tool's picture is not changed.
    showBack();
}

void TVideoPlayerEditor::PlayClick()
{
    if (!Tool)
        return;
    // FHooked doubles as the playing state of the button, so hooking, unhooking and the caption
    // must change together.
    if (FHooked) {
        Tool->Stop();
        Unhook();
        BPlay->SetCaption(DuzMsg_Play);
        LFrame->SetCaption(QString());
        return;
    }
    Tool->Play();
    // The length is taken once at the start: frames 10 to 110 give 100. ShowFrame repeats this
    // number beside the tool's position and does not ask for the range again.
    FFrames = Tool->EndFrame() - Tool->StartFrame();
    Hook();
    BPlay->SetCaption(DuzMsg_Stop);
}

void TVideoPlayerEditor::ShowFrame()
{
    LFrame->SetCaption(QStringLiteral("%1 / %2").arg(Tool->Position()).arg(FFrames));
}

// Has no check for a missing tool, so callers must test it first, as FormShow and PlayClick do. A
// repeated call returns early, which keeps the form's own handler from being saved as the old one.
void TVideoPlayerEditor::Hook()
{
    if (FHooked)
        return;
    FHooked = true;
    FOldFrame = Tool->OnFrame;
    Tool->OnFrame = [this](duz::TObject* Sender) {
        if (FOldFrame)
            FOldFrame(Sender);
        ShowFrame();
    };
}

void TVideoPlayerEditor::Unhook()
{
    if (!FHooked)
        return;
    // Lowered before the restore, so the later calls from closing and destruction do nothing.
    FHooked = false;
    Tool->OnFrame = FOldFrame;
}

// --- clustering -----------------------------------------------------------------------------

TClusteringToolEditor::TClusteringToolEditor(::TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
    SetName(QStringLiteral("ClusteringToolEditor"));
    SetCaption(QStringLiteral("Clustering Tool"));
    SetClientWidth(289);
    SetClientHeight(289);
    auto* bottom = MakeFlatPanel(this, this, "PanelBottom", alBottom, 0, 254, 289, 35);
    BRecalc = MakeCtl<::TButton>(this, bottom, "BRecalc", 8, 5, 100, 25, QStringLiteral("&Recalculate"));
    BRecalc->OnClick = [this](::TObject*) {
        if (!Clustering)
            return;
        // The list is filled again after the calculation, so it shows the new clusters and selects
        // the first one.
        Clustering->Execute();
        FillClusters();
    };
    // Takes the space between the 29 pixel series panel of the base form and the 35 pixel bottom
    // panel: 29 + 225 + 35 = 289, the client height.
    auto* body = MakeFlatPanel(this, this, "PanelBody", alClient, 0, 29, 289, 225);
    PageControl1 = AddPages(body, "PageControl1");
    TabView = AddTab(PageControl1, "TabView", "View");
    TabCalculate = AddTab(PageControl1, "TabCalculate", "Calculate");
    TabClusters = AddTab(PageControl1, "TabClusters", "Clusters");
    TabFormat = AddTab(PageControl1, "TabFormat", "Format");
    CBColorEach = AddCheck(TabView, "CBColorEach", 8, 8, QStringLiteral("&Color Each"),
                           [this](bool on) { Clustering->SetColorEach(on); });
    CBColorEach->SetChecked(true);
    CBBounds = AddCheck(TabView, "CBBounds", 8, 30, QStringLiteral("&Bounds"), [this](bool on) { Clustering->SetBoundings(on); });
    Transp = AddSlider(TabView, "TBTransp", nullptr, 8, 56, QStringLiteral("&Transparency:"), 0, 100, 5,
                       [this](int v) { Clustering->SetTransp(v); }, 90, 130);

    const auto flatList = [this](const char* name, int top, const char* caption,
                                 std::initializer_list<const char*> items, std::function<void(int)> onIndex) {
        auto* label = MakeCtl<::TLabel>(this, TabCalculate, "", 8, top + 4, 66, 13, QString::fromUtf8(caption));
        auto* combo = MakeCtl<TComboFlat>(this, TabCalculate, name, 78, top, 170, 21);
        for (const char* item : items)
            combo->Items()->Add(QString::fromLatin1(item));
        label->SetFocusControl(combo);
        // The check for Editing() and for a missing selection is made here once, so the callbacks
        // can cast the index to an enum directly. This makes the order of the items part of the
        // contract: it must follow the enum's values.
        combo->OnChange = [this, combo, onIndex = std::move(onIndex)](::TObject*) {
            if (Editing() && combo->ItemIndex() >= 0)
                onIndex(combo->ItemIndex());
        };
        return combo;
    };
    // The fields that apply depend on the method, so they are switched after the tool has the new
    // one. The cluster list is then read again from the tool.
    CBMethod = flatList("CBMethod", 8, "&Method:", {"K-Means", "Hierarchical", "Quality Threshold (QT)"}, [this](int i) {
        Clustering->SetMethod(TClusteringMethod(i));
        EnableMethod();
        FillClusters();
    });
    CBDistance = flatList("CBDistance", 34, "&Distance:",
                          {"Euclidean", "Squared Euclidean", "Manhattan", "Minkowski", "Sorensen", "Chebyshev"},
                          [this](int i) {
                              Clustering->SetDistance(TDistanceMethod(i));
                              // Lambda is used by the Minkowski distance only, so its edit and
                              // label are enabled for that choice and disabled for the other five.
                              const bool minkowski = i == int(dmMinkowski);
                              ELambda->SetEnabled(minkowski);
                              LLambda->SetEnabled(minkowski);
                          });
    CBLinkage = flatList("CBLinkage", 60, "&Linkage:", {"None", "Single (Min)", "Complete (Max)", "Average ", "Ward"},
                         [this](int i) { Clustering->SetLinkage(TLinkageMethod(i)); });
    // Bad texts are answered with the conversion error and change nothing.
    const auto numberEdit = [this](const char* name, int left, int top, const char* caption, ::TLabel** label,
                                   std::function<void(const QString&)> write) {
        auto* l = MakeCtl<::TLabel>(this, TabCalculate, "", left, top + 4, 66, 13, QString::fromUtf8(caption));
        auto* edit = MakeCtl<::TEdit>(this, TabCalculate, name, left + 70, top, 60, 21);
        l->SetFocusControl(edit);
        if (label)
            *label = l;
        edit->OnChange = [this, edit, write = std::move(write)](::TObject*) {
            if (!Editing())
                return;
            // The conversion runs before the setter inside write, so for a text such as "12x" the
            // exception comes before the tool is touched. Catching it here keeps it from leaving
            // the event handler.
            try {
                write(edit->Text());
            } catch (const std::exception& e) {
                ShowMessageUser(QString::fromUtf8(e.what()));
            }
        };
        return edit;
    };
    // K-means and hierarchical clustering each hold a count of their own, so the number goes to
    // the one in use. With QT neither is written.
    ECount = numberEdit("ECount", 8, 88, "Count:", nullptr, [this](const QString& t) {
        const int n = StrToInt(t);
        if (Clustering->Method() == cmKMeans)
            Clustering->KMeans()->SetNumClusters(n);
        else if (Clustering->Method() == cmHierarchical)
            Clustering->Hierarchical()->SetNumClusters(n);
    });
    // The label is handed back through the pointer because the distance handler above switches it
    // together with the edit.
    ELambda = numberEdit("ELambda", 150, 88, "L&ambda:", &LLambda,
                         [this](const QString& t) { Clustering->SetLambda(float(StrToFloat(t))); });
    EQTMin = numberEdit("EQTMin", 8, 116, "QT Min:", nullptr,
                        [this](const QString& t) { Clustering->QTClustering()->SetMinCount(StrToInt(t)); });
    EQTMax = numberEdit("EQTMax", 150, 116, "QT Max d:", nullptr,
                        [this](const QString& t) { Clustering->QTClustering()->SetMaxDiameter(StrToFloat(t)); });
    // The texts a tool replaces on show; the count keeps its own while the method is QT.
    ECount->SetText(QStringLiteral("5"));
    ELambda->SetText(QStringLiteral("3"));
    EQTMin->SetText(QStringLiteral("1"));
    EQTMax->SetText(QStringLiteral("1"));
    Depth = AddNumberBox(TabCalculate, "EDepth", "UDDepth", 8, 146, QStringLiteral("D&epth:"), 1, 1000, nullptr, 70);
    Depth.SetPosition(1);
    Depth.Label->SetName(QStringLiteral("LDepth"));
    // Built for a new tool (k-means, Euclidean); only a change of method or distance
    // switches these, showing a tool leaves them as they are.
    Depth.SetEnabled(false);
    EQTMin->SetEnabled(false);
    EQTMax->SetEnabled(false);
    ELambda->SetEnabled(false);
    LLambda->SetEnabled(false);

    LBClusters = MakeCtl<::TListBox>(this, TabClusters, "LBClusters", 4, 4, 70, 180);
    LBClusters->SetAlign(alLeft);
    LBClusters->OnClick = [this](::TObject*) { LBClustersClick(); };
    Memo1 = MakeCtl<::TMemo>(this, TabClusters, "Memo1", 78, 4, 200, 180);
    Memo1->SetAlign(alClient);
    Memo1->SetReadOnly(true);

    PageFormat = AddPages(TabFormat, "PageFormat");
    TabCentroids = AddTab(PageFormat, "TabCentroids", "Centroids");
    TabCenter = AddTab(PageFormat, "TabCenter", "Center");
    TabBorder = AddTab(PageFormat, "TabBorder", "Border");
    TabPattern = AddTab(PageFormat, "TabPattern", "Pattern");
    // The tool is not known yet in the constructor. These lambdas read Clustering when a page is
    // first opened, by which time FormShow has set it.
    OnFirstShow(TabCentroids, [this](::TTabSheet* tab) { TSeriesPointerEditor::InsertForm(Clustering->Centroids(), tab); });
    OnFirstShow(TabCenter, [this](::TTabSheet* tab) { TSeriesPointerEditor::InsertForm(Clustering->Centers(), tab); });
    OnFirstShow(TabBorder, [this](::TTabSheet* tab) { TPenDialog::InsertForm(Clustering->Pen(), tab); });
    OnFirstShow(TabPattern, [this](::TTabSheet* tab) { TBrushDialog::AddDialog(Clustering->Brush(), tab); });
    PageControl1->SetActivePage(TabView);
    PageFormat->SetActivePage(TabCentroids);
}

void TClusteringToolEditor::FormShow()
{
    CreatingForm = true;
    // The base call fills the series list and sets Tool from the same tag that Clustering is read
    // from below. Both pointers are needed: the series handler uses one, the handlers here the
    // other.
    TSeriesToolEditor::FormShow();
    Clustering = TagObject<TClusteringTool>(this);
    if (!Clustering)
        return;
    // Index and enum value are the same number, as in the handlers that write them.
    CBMethod->SetItemIndex(int(Clustering->Method()));
    CBDistance->SetItemIndex(int(Clustering->Distance()));
    CBLinkage->SetItemIndex(int(Clustering->Linkage()));
    CBColorEach->SetChecked(Clustering->ColorEach());
    CBBounds->SetChecked(Clustering->ShowBounds());
    // The number edits return early while CreatingForm is raised, so a text rounded by the
    // conversion is not written back to the tool.
    ELambda->SetText(FloatToStr(Clustering->MinkowskiLambda()));
    EQTMin->SetText(QString::number(Clustering->QTClustering()->MinCount()));
    EQTMax->SetText(FloatToStr(Clustering->QTClustering()->MaxDiameter()));
    ShowCount();
    Transp.SetPosition(Clustering->Transparency());
    FillClusters();
    CreatingForm = false;
}

// Enables the fields of the current method and shows its count. The flag keeps ShowCount's text
// change from being taken for typing, and the old value is restored instead of false, so a call
// made while the form is being filled does not end that state early.
void TClusteringToolEditor::EnableMethod()
{
    const bool old = std::exchange(CreatingForm, true);
    const TClusteringMethod method = Clustering->Method();
    Depth.SetEnabled(method == cmHierarchical);
    ShowCount();
    EQTMin->SetEnabled(method == cmQT);
    EQTMax->SetEnabled(method == cmQT);
    CreatingForm = old;
}

// QT has no count: the edit keeps its text and is disabled.
void TClusteringToolEditor::ShowCount()
{
    // Only the two methods with a count replace the text. Going from k-means with 5 to QT leaves
    // "5" in the disabled edit.
    const TClusteringMethod method = Clustering->Method();
    ECount->SetEnabled(method != cmQT);
    if (method == cmKMeans)
        ECount->SetText(QString::number(Clustering->KMeans()->NumClusters()));
    else if (method == cmHierarchical)
        ECount->SetText(QString::number(Clustering->Hierarchical()->NumClusters()));
}

void TClusteringToolEditor::FillClusters()
{
    // Both parts are emptied before the check, so a tool without clusters shows no stale numbers.
    Memo1->Lines()->Clear();
    LBClusters->Items()->Clear();
    TCluster* clusters = Clustering ? Clustering->Clusters() : nullptr;
    if (!clusters)
        return;
    // The text is the zero-based index, the same number that LBClustersClick passes to Get.
    for (int i = 0; i < clusters->Count(); ++i)
        LBClusters->Items()->Add(QString::number(i));
    if (LBClusters->Items()->Count() > 0) {
        // Selecting in code is followed by a direct call, so the details are filled without
        // relying on the list to raise a click.
        LBClusters->SetItemIndex(0);
        LBClustersClick();
    }
}

void TClusteringToolEditor::LBClustersClick()
{
    Memo1->Lines()->Clear();
    // The clusters are asked for again on each click instead of being kept, and the index is
    // checked against their present count, since the list may have been filled from an earlier
    // calculation.
    TCluster* clusters = Clustering ? Clustering->Clusters() : nullptr;
    const int index = LBClusters->ItemIndex();
    if (!clusters || index < 0 || index >= clusters->Count())
        return;
    const TCluster* cluster = clusters->Get(index);
    // The centre in the series' values (its Data record), not its place on screen.
    const TXYZData center = Clustering->Data(cluster);
    const TClusterStats stats = Clustering->GetStats(cluster);
    // Fixed numbers of decimals, with trailing zeros kept: 1.5 is shown as 1.500 in the centre and
    // as 1.5000 in the statistics.
    const QString f3 = QStringLiteral("0.000"), f4 = QStringLiteral("0.0000");
    Memo1->Lines()->Add(QStringLiteral("Points: ") + QString::number(cluster->Count()));
    Memo1->Lines()->Add(QStringLiteral("Center: ") + FormatFloat(f3, center.X) + QLatin1Char(' ') + FormatFloat(f3, center.Y));
    Memo1->Lines()->Add(QStringLiteral("Covariance: ") + FormatFloat(f4, stats.CoVariance));
    Memo1->Lines()->Add(QStringLiteral("Correlation: ") + FormatFloat(f4, stats.Correlation));
    Memo1->Lines()->Add(QStringLiteral("Sum of Squares: ") + FormatFloat(f4, stats.SumOfSquares));
}

}  // namespace duz
