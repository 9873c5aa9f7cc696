/*
 * Builds the animation page in code and keeps two lists in step with the chart: the groups, and
 * the animations of the selected group's player. Selecting a group flows through LBAnimsClick into
 * RefreshAnimate, which loads the player controls and item list, and then into LBItemsClick, which
 * binds the editors to one animation. IAnimate is the shared current player, and FFilling mutes
 * the control handlers while code fills them. The page puts hooks on engine objects it does not
 * create, so these must be cleared before the player changes or the form goes. The gallery at the
 * end creates new groups.
 */
#include "chart/editors/animations/AnimationsPage.h"

#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzEditors.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/animations/AnimationEditors.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/EditorRegistry.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/editors/shell/ButtonPicture.h"
#include "chart/engine/AxisPanel.h"
#include "chart/engine/ChartLists.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/DuzAnimate.h"
#include "chart/engine/PropertyAnimations.h"
#include "chart/tools/ChartAnimations.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ModalResults.h"
#include "platform/ui/ScreenPoint.h"
#include "platform/ui/StdControls.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace duz {

namespace {
// A text must stay a plain number followed by x: the OnChange handler of CBSpeed strips the x and
// parses the rest, and RefreshAnimate builds the same text to find the row.
const char* const kSpeedFactors[] = {"0.1x", "0.2x", "0.5x", "1x", "1.5x", "2x", "5x", "10x"};

// Gives the row text for LBItems. For a property animation LBItemsClick installs a hook that
// writes this text again when the animation changes.
QString animationLine(const TDuzAnimation* Animation)
{
    if (auto* property = dynamic_cast<const TPropertyAnimation*>(Animation))
        return property->EditorName();
    return Animation->EditorName();
}

// A temporary animation of a registered kind (its description is the instance's).
std::unique_ptr<TDuzAnimation> probeAnimation(const QString& ClassName)
{
    const TClassInfo* cls = FindClass(ClassName);
    if (!cls || !cls->Factory)
        return nullptr;
    // No owner is passed, so the returned unique_ptr is the only holder and the probe dies at the
    // end of the caller's scope.
    duz::TObject* made = cls->Factory(nullptr);
    auto* animation = dynamic_cast<TDuzAnimation*>(made);
    if (!animation)
        delete made;
    // When the cast fails, the made object is already deleted and the result is an empty pointer,
    // so callers test one condition for an unknown class, a missing factory and a wrong type.
    return std::unique_ptr<TDuzAnimation>(animation);
}

// Makes the animation that stays, with the given owner, and returns it as a plain pointer. It
// gives null for an unregistered name, a class without a factory or an object that is no
// animation. The caller still has to attach it to a player with SetAnimate.
TDuzAnimation* newAnimation(const QString& ClassName, duz::TComponent* Owner)
{
    const TClassInfo* cls = FindClass(ClassName);
    if (!cls || !cls->Factory)
        return nullptr;
    duz::TObject* made = cls->Factory(Owner);
    auto* animation = dynamic_cast<TDuzAnimation*>(made);
    if (!animation)
        delete made;
    return animation;
}

// The player buttons' pictures: play, pause and stop.
std::shared_ptr<const QImage> playerGlyph(int Kind)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Kind 0 is the green triangle, 1 the two bars, and any other value the square.
    p.setBrush(Kind == 0 ? QColor(0, 128, 0) : QColor(40, 40, 40));
    if (Kind == 0)
        p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
    else if (Kind == 1) {
        // The bars fill columns 4 to 6 and 9 to 11, which leaves a gap of two pixels between them.
        p.drawRect(4, 3, 3, 10);
        p.drawRect(9, 3, 3, 10);
    } else {
        p.drawRect(4, 4, 8, 8);
    }
    // The painter has to finish before the image is copied, because it still works on the local
    // image until then.
    p.end();
    return std::make_shared<const QImage>(image);
}

// Null goes in and comes out as null, so the result of SelectedGroup can be passed straight in. A
// group of another class also gives null, and callers then fall back to IAnimate or do nothing.
TDuzAnimationTool* asGroup(duz::TObject* Object)
{
    return dynamic_cast<TDuzAnimationTool*>(Object);
}
}  // namespace

// --- the page --------------------------------------------------------------------------

TFormDuzAnimations::TFormDuzAnimations(::TComponent* AOwner) : ::TForm(AOwner)
{
    // The reload comes first so that a group added elsewhere already has a row when
    // SelectAnimation looks for it. Without a group the selection made by Reload stands.
    Reshow = [this](TDuzCustomAnimation* Group) {
        Reload();
        if (Group)
            SelectAnimation(Group);
    };
    SetName(QStringLiteral("FormDuzAnimations"));
    SetBorderStyle(::bsNone);
    SetBounds(0, 0, 520, 330);

    // Hidden by default, since a hosted page needs no OK and Cancel; both Edit functions show the
    // panel for the dialog.
    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 0, 0, 36);
    PanelButtons->Hide();
    BOK = MakeCtl<::TButton>(this, PanelButtons, "BOK", 340, 6, 80, 25, QStringLiteral("OK"));
    BOK->SetModalResult(mrOk);
    BOK->SetDefault(true);
    BCancel = MakeCtl<::TButton>(this, PanelButtons, "BCancel", 428, 6, 80, 25, QStringLiteral("Cancel"));
    BCancel->SetModalResult(mrCancel);
    BCancel->SetCancel(true);

    PanelGroups = MakeFlatPanel(this, this, "PanelGroups", alLeft, 0, 0, 130, 100);
    PanelGroupButtons = MakeFlatPanel(this, PanelGroups, "PanelGroupButtons", alTop, 0, 0, 130, 30);
    BAdd = MakeCtl<::TSpeedButton>(this, PanelGroupButtons, "BAdd", 2, 3, 24, 24);
    BAdd->SetGlyphImage(DuzButtonPicture(QStringLiteral("DuzNav_Insert")));
    BAdd->SetHint(QStringLiteral("Add Animation Group"));
    BDelete = MakeCtl<::TSpeedButton>(this, PanelGroupButtons, "BDelete", 28, 3, 24, 24);
    BDelete->SetGlyphImage(DuzButtonPicture(QStringLiteral("DuzNav_Delete")));
    BDelete->SetHint(QStringLiteral("Delete"));
    BRename = MakeCtl<::TSpeedButton>(this, PanelGroupButtons, "BRename", 54, 3, 24, 24, QStringLiteral("..."));
    LBAnims = MakeCtl<::TListBox>(this, PanelGroups, "LBAnims", 0, 30, 130, 100);
    LBAnims->SetAlign(alClient);
    LBAnims->OnClick = [this](::TObject*) { LBAnimsClick(); };
    Splitter1 = MakeCtl<::TSplitter>(this, this, "Splitter1", 130, 0, 4, 100);
    Splitter1->SetAlign(alLeft);

    PanelEditor = MakeFlatPanel(this, this, "PanelEditor", alClient, 134, 0, 386, 100);
    PanelPlayer = MakeFlatPanel(this, PanelEditor, "PanelPlayer", alTop, 0, 0, 386, 62);
    SBPlay = MakeCtl<::TSpeedButton>(this, PanelPlayer, "SBPlay", 4, 4, 26, 24);
    SBPlay->SetGlyphImage(playerGlyph(0));
    SBPlay->SetHint(QStringLiteral("Play"));
    SBPause = MakeCtl<::TSpeedButton>(this, PanelPlayer, "SBPause", 32, 4, 26, 24);
    SBPause->SetGlyphImage(playerGlyph(1));
    SBPause->SetHint(QStringLiteral("Pause"));
    SBStop = MakeCtl<::TSpeedButton>(this, PanelPlayer, "SBStop", 60, 4, 26, 24);
    SBStop->SetGlyphImage(playerGlyph(2));
    SBStop->SetHint(QStringLiteral("Stop"));
    SBFrame = MakeCtl<::TSpeedButton>(this, PanelPlayer, "SBFrame", 88, 4, 26, 24, QStringLiteral(">>"));
    SBFrame->SetHint(QStringLiteral("Next Frame"));
    TBFramesPerSecond = MakeCtl<::TTrackBar>(this, PanelPlayer, "TBFramesPerSecond", 118, 2, 150, 28);
    TBFramesPerSecond->SetMin(1);
    TBFramesPerSecond->SetMax(120);
    TBFramesPerSecond->SetPosition(60);
    TBFramesPerSecond->SetFrequency(10);
    TBFramesPerSecond->SetHint(QStringLiteral("Speed"));
    LFramesPerSecond = MakeCtl<::TLabel>(this, PanelPlayer, "LFramesPerSecond", 272, 8, 50, 15, QStringLiteral("60 fps"));
    CBSpeed = MakeListCombo(this, PanelPlayer, "CBSpeed", 322, 4, 60, {});
    for (const char* factor : kSpeedFactors)
        CBSpeed->Items()->Add(QString::fromLatin1(factor));
    // Row 3 is 1x, the unchanged speed.
    CBSpeed->SetItemIndex(3);
    CBLoop = MakeCtl<::TCheckBox>(this, PanelPlayer, "CBLoop", 6, 36, 80, 19, QStringLiteral("&Loop"));
    CBAutoPlay = MakeCtl<::TCheckBox>(this, PanelPlayer, "CBAutoPlay", 100, 36, 100, 19, QStringLiteral("AutoPlay"));

    PanelItems = MakeFlatPanel(this, PanelEditor, "PanelItems", alLeft, 0, 62, 140, 100);
    auto* itemButtons = MakeFlatPanel(this, PanelItems, "PanelItemButtons", alTop, 0, 0, 140, 30);
    SBAddItem = MakeCtl<::TSpeedButton>(this, itemButtons, "SBAddItem", 2, 3, 24, 24);
    SBAddItem->SetGlyphImage(DuzButtonPicture(QStringLiteral("DuzNav_Insert")));
    SBAddItem->SetHint(QStringLiteral("Add Animation"));
    BDeleteItem = MakeCtl<::TSpeedButton>(this, itemButtons, "BDeleteItem", 28, 3, 24, 24);
    BDeleteItem->SetGlyphImage(DuzButtonPicture(QStringLiteral("DuzNav_Delete")));
    BDeleteItem->SetHint(QStringLiteral("Delete"));
    LBItems = MakeCtl<::TListBox>(this, PanelItems, "LBItems", 0, 30, 140, 100);
    LBItems->SetAlign(alClient);
    LBItems->OnClick = [this](::TObject*) { LBItemsClick(); };

    PageControl2 = MakeCtl<::TPageControl>(this, PanelEditor, "PageControl2", 140, 62, 246, 100);
    PageControl2->SetAlign(alClient);
    TabOptions = MakeSheet(this, PageControl2, "TabOptions", "Options");
    TabAnimation = MakeSheet(this, PageControl2, "TabAnimation", "Animation");

    PopupMenu1 = new ::TPopupMenu(this);
    PopupMenu1->SetName(QStringLiteral("PopupMenu1"));
    Timer1 = new ::TTimer(this);
    Timer1->SetName(QStringLiteral("Timer1"));
    // The timer serves as a single delayed call: RefreshAnimate switches it on and Timer1Timer
    // switches it off on the first tick.
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](::TObject*) { Timer1Timer(); };

    BAdd->OnClick = [this](::TObject*) { BAddClick(); };
    BDelete->OnClick = [this](::TObject*) { BDeleteClick(); };
    BRename->OnClick = [this](::TObject*) { BRenameClick(); };
    SBPlay->OnClick = [this](::TObject*) { SBPlayClick(); };
    SBPause->OnClick = [this](::TObject*) { SBPauseClick(); };
    SBStop->OnClick = [this](::TObject*) { SBStopClick(); };
    SBFrame->OnClick = [this](::TObject*) { SBFrameClick(); };
    SBAddItem->OnClick = [this](::TObject*) {
        // The menu takes a screen point: the button's lower right corner.
        const ::TPoint corner = ControlToScreen(SBAddItem, SBAddItem->Width(), SBAddItem->Height());
        AnimationKinds()->Popup(corner.X, corner.Y);
    };
    BDeleteItem->OnClick = [this](::TObject*) { BDeleteItemClick(); };
    // The label follows the bar even while the form is being filled, but the player's speed is
    // written only for a change that did not come from RefreshAnimate.
    TBFramesPerSecond->OnChange = [this](::TObject*) {
        LFramesPerSecond->SetCaption(QString::number(TBFramesPerSecond->Position()));
        if (IAnimate && !FFilling)
            IAnimate->SetSpeed(TBFramesPerSecond->Position());
    };
    CBLoop->OnClick = [this](::TObject*) {
        if (IAnimate && !FFilling)
            IAnimate->Loop = CBLoop->Checked();
    };
    // A text such as 1.5x becomes 1.5 and parses to the factor 1.5. A text that is no number
    // leaves the player's factor as it was.
    CBSpeed->OnChange = [this](::TObject*) {
        if (!IAnimate || FFilling)
            return;
        bool ok = false;
        const double factor = QString(CBSpeed->Text()).remove(QLatin1Char('x')).toDouble(&ok);
        if (ok)
            IAnimate->SpeedFactor = factor;
    };
    // AutoPlay is a field of the group and not of the player, so this handler looks up the
    // selected group while the loop and speed handlers use IAnimate.
    CBAutoPlay->OnClick = [this](::TObject*) {
        if (TDuzAnimationTool* group = asGroup(SelectedGroup()); group && !FFilling)
            group->AutoPlay = CBAutoPlay->Checked();
    };
    OnShow = [this](::TObject*) { FormShow(); };
}

TFormDuzAnimations::~TFormDuzAnimations()
{
    // The hooks below capture this form, while the player and its animations can live on after it.
    // Left in place, a later change or stop would call into a destroyed form.
    OnShow = nullptr;
    ClearChangeHooks();
    if (IAnimate)
        IAnimate->InternalStopHook = nullptr;
    // The hosted editors go here, while the tabs and lists of the form still exist.
    delete FOptions;
    delete IAnimEditor;
}

// The row carries the group's address as its object value, so the row and the group must be added
// and removed together. An empty list or no selection gives null.
TDuzCustomAnimation* TFormDuzAnimations::SelectedGroup() const
{
    const int row = LBAnims->ItemIndex();
    if (row < 0 || row >= LBAnims->Items()->Count())
        return nullptr;
    return reinterpret_cast<TDuzCustomAnimation*>(LBAnims->Items()->ObjectValue(row));
}

// Unlike the group rows, the item rows carry no pointer: the row number is used as the index into
// the player's animations. Both lists must therefore keep the same order and length.
TDuzAnimation* TFormDuzAnimations::SelectedItem() const
{
    const int row = LBItems->ItemIndex();
    if (!IAnimate || row < 0 || row >= IAnimate->Animations().Count())
        return nullptr;
    return IAnimate->Animations().Get(row);
}

// The chart of the selected group comes first; without a selected group it is the owner of the
// animation list, when that owner is an axis panel. In the dialog for one player there is neither,
// and the result is null.
TCustomAxisPanel* TFormDuzAnimations::GroupChart() const
{
    if (TDuzCustomAnimation* group = SelectedGroup())
        return group->ParentChart();
    return Animations ? dynamic_cast<TCustomAxisPanel*>(Animations->Owner) : nullptr;
}

// Works on the player that IAnimate points to at this moment, so it has to run before IAnimate is
// switched or set to null. Otherwise the old player's animations would keep handlers that write to
// rows of another list.
void TFormDuzAnimations::ClearChangeHooks()
{
    if (!IAnimate)
        return;
    for (int i = 0; i < IAnimate->Animations().Count(); ++i)
        if (auto* property = dynamic_cast<TPropertyAnimation*>(IAnimate->Animations().Get(i)))
            property->OnChange = nullptr;
}

void TFormDuzAnimations::FormShow()
{
    // The tag is read as an object pointer, and zero is fine because the casts then give null.
    auto* tagged = reinterpret_cast<duz::TObject*>(Tag());
    // The chart editor opened on a group hands the group: the list is its chart's.
    auto* group = dynamic_cast<TDuzCustomAnimation*>(tagged);
    // A list set beforehand, as the chart version of Edit does, takes precedence over the tag.
    if (!Animations) {
        if (auto* chart = dynamic_cast<TCustomAxisPanel*>(tagged))
            Animations = &chart->Animations();
        else if (group && group->ParentChart())
            Animations = &group->ParentChart()->Animations();
    }
    // For a single player the list is null here and the call returns at once, which leaves the
    // contents loaded by Edit untouched.
    RefreshAnimations(Animations);
    if (group)
        SelectAnimation(group);
    DuzTranslateControl(this);
}

// Rebuilds the group rows from the list and selects the first one. A null list changes nothing,
// not even the rows already shown.
void TFormDuzAnimations::RefreshAnimations(TChartAnimations* AAnimations)
{
    if (!AAnimations)
        return;
    Animations = AAnimations;
    LBAnims->Items()->Clear();
    for (int i = 0; i < Animations->Count(); ++i) {
        TDuzCustomAnimation* group = Animations->Get(i);
        LBAnims->Items()->SetObjectValue(LBAnims->Items()->Add(group->Title()), reinterpret_cast<std::intptr_t>(group));
    }
    // Forgetting the last group makes LBAnimsClick load the first row in full, even when it is the
    // same group as before.
    IOldAnimation = nullptr;
    SelectIfAny();
}

// A different count rebuilds the rows, which moves the selection to the first group. With equal
// counts the rows stay and only the selected group is read again.
void TFormDuzAnimations::Reload()
{
    if (Animations && LBAnims->Items()->Count() != Animations->Count()) {
        RefreshAnimations(Animations);
        return;
    }
    IOldAnimation = nullptr;
    LBAnimsClick();
}

// A null group clears the selection, and so does one that has no row, because the lookup then
// gives -1. The const is cast away only for the comparison by address.
void TFormDuzAnimations::SelectAnimation(const TDuzCustomAnimation* Group)
{
    LBAnims->SetItemIndex(Group ? LBAnims->Items()->IndexOfObject(reinterpret_cast<::TObject*>(
                                      const_cast<TDuzCustomAnimation*>(Group)))
                                : -1);
    LBAnimsClick();
}

// With no rows the editor panel is hidden and the group buttons are updated directly, as
// LBAnimsClick is not called on that path.
void TFormDuzAnimations::SelectIfAny()
{
    if (LBAnims->Items()->Count() == 0) {
        LBAnims->SetItemIndex(-1);
        PanelEditor->Hide();
        EnableGroupButtons();
        return;
    }
    LBAnims->SetItemIndex(0);
    LBAnimsClick();
}

void TFormDuzAnimations::EnableGroupButtons()
{
    const bool selected = LBAnims->ItemIndex() >= 0;
    BDelete->SetEnabled(selected);
    BRename->SetEnabled(selected);
}

// Shows the selected group. The editor panel appears only with something to edit, and the player
// is reloaded only when the group differs from IOldAnimation, so callers that need a fresh load
// set IOldAnimation to null first.
void TFormDuzAnimations::LBAnimsClick()
{
    // Must come before RefreshAnimate, which replaces the player whose animations carry the hooks.
    ClearChangeHooks();
    TDuzCustomAnimation* group = SelectedGroup();
    // The second half covers the dialog for one player: the group panel is hidden there and no
    // group can be selected, yet the editor has to stay visible.
    PanelEditor->SetVisible(group != nullptr || (IAnimate && !PanelGroups->Visible()));
    PanelEditor->SetEnabled(PanelEditor->Visible());
    EnableGroupButtons();
    if (!group || group == IOldAnimation)
        return;
    if (TDuzAnimationTool* tool = asGroup(group)) {
        RefreshAnimate(tool->Animate());
        // Setting the box from code must not be taken for a click and written back to the group.
        FFilling = true;
        CBAutoPlay->SetEnabled(true);
        CBAutoPlay->SetChecked(tool->AutoPlay);
        FFilling = false;
    } else {
        CBAutoPlay->SetEnabled(false);
    }
    IOldAnimation = group;
}

// Makes the given player the current one: moves the stop hook over, refills the item rows, selects
// the first animation and then loads the speed and loop controls. A null player empties the list
// and disables the buttons.
void TFormDuzAnimations::RefreshAnimate(TDuzAnimate* Animate)
{
    // The player being left must not go on updating the buttons of a page that shows another one.
    if (IAnimate && IAnimate != Animate)
        IAnimate->InternalStopHook = nullptr;
    IAnimate = Animate;
    // With this hook the buttons can follow a stop that did not come from a click on the page.
    if (IAnimate)
        IAnimate->InternalStopHook = [this](duz::TObject*) { RefreshPlayButtons(); };
    LBItems->Items()->Clear();
    if (IAnimate)
        for (int i = 0; i < IAnimate->Animations().Count(); ++i)
            LBItems->Items()->Add(animationLine(IAnimate->Animations().Get(i)));
    LBItems->SetItemIndex(LBItems->Items()->Count() > 0 ? 0 : -1);
    LBItemsClick();
    // The tab is shown again on the next tick instead of here, after the editors made by
    // LBItemsClick have been put in place.
    Timer1->SetEnabled(true);
    RefreshPlayButtons();
    if (!IAnimate)
        return;
    // Guards the fill up to the end of the method; otherwise the change handlers could write half
    // loaded control values back into the player.
    FFilling = true;
    // The bar widens (by doubling) to reach a faster player, and never narrows again; a
    // widened bar ticks twelve times.
    int maximum = std::max(1, TBFramesPerSecond->Max());
    // A speed of 200 doubles 120 once to 240, and the tick step becomes 240 / 12 = 20. The lower
    // bound of 1 above matters because doubling zero would never end.
    while (maximum < IAnimate->Speed())
        maximum *= 2;
    TBFramesPerSecond->SetMax(maximum);
    if (maximum > 120)
        TBFramesPerSecond->SetFrequency(maximum / 12);
    TBFramesPerSecond->SetPosition(IAnimate->Speed());
    LFramesPerSecond->SetCaption(QString::number(IAnimate->Speed()));
    CBLoop->SetChecked(IAnimate->Loop);
    // The factor 0.5 gives the text 0.5x and selects row 2. A factor that is not in the list finds
    // no row, so the box shows no selection and the player's value is kept.
    CBSpeed->SetItemIndex(CBSpeed->Items()->IndexOf(QString::number(IAnimate->SpeedFactor) + QLatin1Char('x')));
    FFilling = false;
}

// Derives the button states from the player alone, so it can be called after any action. Without a
// player all four are off; Pause needs a running player that is not paused, Stop accepts either
// state, and a single frame step needs a pause.
void TFormDuzAnimations::RefreshPlayButtons()
{
    TDuzAnimate* player = IAnimate;
    // The selected group's own player wins over IAnimate, which may still be the one loaded
    // before.
    if (TDuzAnimationTool* group = asGroup(SelectedGroup()))
        player = group->Animate();
    const bool playing = player && player->Playing();
    const bool paused = player && player->Paused();
    SBPlay->SetEnabled(player && !playing);
    SBPause->SetEnabled(playing && !paused);
    SBStop->SetEnabled(playing || paused);
    SBFrame->SetEnabled(paused);
}

void TFormDuzAnimations::SBPlayClick()
{
    // Play exists on the base group class, so a group of any kind is played here without the cast
    // that pause and stop need. IAnimate is used only when no group is selected, as in the dialog
    // for one player.
    if (TDuzCustomAnimation* group = SelectedGroup())
        group->Play();
    else if (IAnimate)
        IAnimate->Play();
    RefreshPlayButtons();
}

// Works as a toggle: called on a paused group or player it continues, otherwise it pauses. The
// selected group is preferred over the bare player.
void TFormDuzAnimations::SBPauseClick()
{
    TDuzAnimationTool* group = asGroup(SelectedGroup());
    if (group) {
        if (group->Paused())
            group->Continue();
        else
            group->Pause();
    } else if (IAnimate) {
        if (IAnimate->Paused())
            IAnimate->Continue();
        else
            IAnimate->Pause();
    }
    RefreshPlayButtons();
}

void TFormDuzAnimations::SBStopClick()
{
    if (TDuzAnimationTool* group = asGroup(SelectedGroup()))
        group->Stop();
    else if (IAnimate)
        IAnimate->Stop();
    RefreshPlayButtons();
}

void TFormDuzAnimations::SBFrameClick()
{
    if (IAnimate)
        IAnimate->NextFrame();
    RefreshPlayButtons();
}

// Lets the gallery create the group, then adds the row and selects it. OnAdded comes last, when
// the page already shows the new group.
void TFormDuzAnimations::BAddClick()
{
    auto* gallery = new TDuzAnimationsGallery(Owner());
    PositionToCenter(gallery);
    TDuzCustomAnimation* group = nullptr;
    // The new group is made while the gallery still exists, because AddNewAnimation reads the
    // class and line selected in it. Any result but OK leaves the group null and the lists
    // unchanged.
    if (gallery->ShowModal() == mrOk)
        group = gallery->AddNewAnimation(Animations);
    delete gallery;
    if (!group)
        return;
    const int row = LBAnims->Items()->Add(group->Title());
    LBAnims->Items()->SetObjectValue(row, reinterpret_cast<std::intptr_t>(group));
    LBAnims->SetItemIndex(row);
    LBAnimsClick();
    if (OnAdded)
        OnAdded(group);
}

// Takes the selected group away after a question. The order matters: first hooks and editors let
// go, then the listener hears of the group, and only then are the object and its row removed.
void TFormDuzAnimations::BDeleteClick()
{
    TDuzCustomAnimation* group = SelectedGroup();
    const int row = LBAnims->ItemIndex();
    if (!group || !DuzYesNoDelete(LBAnims->Items()->Strings(row), this))
        return;
    // IAnimate must still be set here, since it tells which animations carry the hooks.
    ClearChangeHooks();
    // Only when the shown player belongs to this group are the pointer, the item rows and the
    // editors dropped; a player of another group stays loaded.
    if (TDuzAnimationTool* tool = asGroup(group); tool && IAnimate == tool->Animate()) {
        IAnimate->InternalStopHook = nullptr;
        IAnimate = nullptr;
        LBItems->Items()->Clear();
        delete FOptions;
        FOptions = nullptr;
        if (IAnimEditor)
            IAnimEditor->SetAnimation(nullptr);
    }
    // A stale address here could equal that of a group created later, and LBAnimsClick would then
    // skip loading it.
    IOldAnimation = nullptr;
    // Called before the delete, so the listener receives a pointer it can still look up or read.
    if (OnDeleted)
        OnDeleted(group);
    delete group;
    LBAnims->Items()->Delete(row);
    const int count = LBAnims->Items()->Count();
    // The selection stays at the same position or moves to the new last row. Deleting row 2 of 3
    // leaves 2 rows and selects min(2, 1) = 1; deleting row 0 selects 0 again.
    LBAnims->SetItemIndex(count == 0 ? -1 : std::min(row, count - 1));
    LBAnimsClick();
}

void TFormDuzAnimations::BRenameClick()
{
    TDuzCustomAnimation* group = SelectedGroup();
    if (!group)
        return;
    const Dialogs::InputAnswer answer =
        Dialogs::InputBox({DuzMsg_ChangeAnimationName, DuzMsg_NewAnimationName, group->Name()});
    // A cancelled box and an empty name both leave the group as it is.
    if (!answer.accepted || answer.value.isEmpty())
        return;
    group->SetName(answer.value);
    // The row shows the title and not the typed name, so it is read back from the group.
    LBAnims->Items()->SetStrings(LBAnims->ItemIndex(), group->Title());
}

::TPopupMenu* TFormDuzAnimations::AnimationKinds()
{
    if (PopupMenu1->Items()->Count() > 0)
        return PopupMenu1;
    duz::TObject* chart = Animations ? static_cast<duz::TObject*>(Animations->Owner) : nullptr;
    for (const QString& name : DuzAnimationClasses()) {
        std::unique_ptr<TDuzAnimation> probe = probeAnimation(name);
        // With a list at hand, kinds that do not accept its owner are left out; without one there
        // is nothing to check against, and the kinds are all offered.
        if (!probe || (Animations && !probe->IsValidOwner(chart)))
            continue;
        auto* item = new ::TMenuItem(this);
        item->SetCaption(probe->Description());
        // The name is captured by value, as the handler runs long after the loop has ended.
        item->OnClick = [this, name](::TObject*) { AddAnimationItem(name); };
        PopupMenu1->Items()->Add(item);
    }
    return PopupMenu1;
}

void TFormDuzAnimations::AddAnimationItem(const QString& ClassName)
{
    if (!IAnimate)
        return;
    TCustomAxisPanel* chart = GroupChart();
    // The chart owns the new animation where there is one; otherwise it gets the same owner as the
    // player.
    duz::TComponent* owner = chart ? static_cast<duz::TComponent*>(chart) : IAnimate->Owner();
    TDuzAnimation* animation = newAnimation(ClassName, owner);
    if (!animation)
        return;
    animation->SetAnimate(IAnimate);
    // A chart animation keeps its chart in a property of its own. Other animations get it as the
    // tag object, which is where the property editor starts its tree.
    if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation))
        chartAnimation->SetChart(chart);
    else
        animation->TagObject = chart;
    // The row goes to the end, so it matches SelectedItem only as long as SetAnimate puts the
    // animation last in the player's list.
    LBItems->Items()->Add(animationLine(animation));
    LBItems->SetItemIndex(LBItems->Items()->Count() - 1);
    LBItemsClick();
}

void TFormDuzAnimations::BDeleteItemClick()
{
    TDuzAnimation* animation = SelectedItem();
    const int row = LBItems->ItemIndex();
    if (!animation || !DuzYesNoDelete(LBItems->Items()->Strings(row), this))
        return;
    // Hooks and both editors have to let go before the delete, since they hold pointers to the
    // animation.
    ClearChangeHooks();
    delete FOptions;
    FOptions = nullptr;
    if (IAnimEditor)
        IAnimEditor->SetAnimation(nullptr);
    delete animation;
    // Only the row is removed here. The row numbers stay valid because the deleted animation is
    // expected to leave the player's list as well.
    LBItems->Items()->Delete(row);
    const int count = LBItems->Items()->Count();
    LBItems->SetItemIndex(count == 0 ? -1 : std::min(row, count - 1));
    LBItemsClick();
}

// Binds the editors to the selected animation. The common editor is created once and then handed
// the new animation, while the options form is rebuilt on each call because its class depends on
// the animation.
void TFormDuzAnimations::LBItemsClick()
{
    ClearChangeHooks();
    TDuzAnimation* animation = SelectedItem();
    PageControl2->SetEnabled(animation != nullptr);
    delete FOptions;
    FOptions = nullptr;
    BDeleteItem->SetEnabled(animation != nullptr);
    // Without a selection the Options tab disappears, and the common editor keeps what it had; the
    // delete methods have already set it to null.
    if (!animation) {
        TabOptions->SetTabVisible(false);
        return;
    }
    TCustomAxisPanel* chart = GroupChart();
    // Fills in the chart only where none is set, so an animation aimed at another chart or object
    // keeps its target.
    if (auto* chartAnimation = dynamic_cast<TCustomAnimationChart*>(animation)) {
        if (!chartAnimation->Chart())
            chartAnimation->SetChart(chart);
    } else if (!animation->TagObject) {
        animation->TagObject = chart;
    }
    if (IAnimEditor) {
        IAnimEditor->SetAnimation(animation);
    } else {
        IAnimEditor = new TAnimationEditor(this, animation);
        IAnimEditor->SetAlign(alClient);
        DuzTranslateControl(IAnimEditor, {IAnimEditor->Gallery});
        AddFormTo(IAnimEditor, TabAnimation, animation);
    }
    const QString own = animation->EditorClass();
    // An animation that names the common editor as its own needs no second form, so FOptions stays
    // null and the Options tab is hidden.
    if (own.compare(QStringLiteral("TAnimationEditor"), Qt::CaseInsensitive) != 0)
        if (::TForm* form = DuzCreateEditorForm(own, this, animation)) {
            form->SetAlign(alClient);
            DuzTranslateControl(form);
            AddFormTo(form, TabOptions, animation);
            FOptions = form;
        }
    if (auto* property = dynamic_cast<TPropertyAnimation*>(animation)) {
        // The row is fixed at this moment, which holds because this method and the delete methods
        // clear the hooks before the rows or the selection change. The check inside guards against
        // a list that has become shorter.
        const int row = LBItems->ItemIndex();
        property->OnChange = [this, property, row](duz::TObject*) {
            if (row < LBItems->Items()->Count())
                LBItems->Items()->SetStrings(row, property->EditorName());
        };
    }
    TabOptions->SetTabVisible(FOptions != nullptr);
    PageControl2->SetActivePage(FOptions ? TabOptions : TabAnimation);
}

void TFormDuzAnimations::Timer1Timer()
{
    Timer1->SetEnabled(false);
    // The hosted editor lays itself out when its tab is shown again.
    if (TabOptions->TabVisible()) {
        // Going to the other tab and back is what makes Options count as shown again.
        PageControl2->SetActivePage(TabAnimation);
        PageControl2->SetActivePage(TabOptions);
    }
}

bool TFormDuzAnimations::Edit(::TComponent* AOwner, TDuzAnimate* Animate)
{
    auto* form = DuzCreateForm<TFormDuzAnimations>(AOwner);
    form->PanelGroups->Hide();
    form->Splitter1->Hide();
    form->PanelButtons->Show();
    // No group is ever selected in this mode, so the button handlers fall through to the IAnimate
    // set here.
    form->RefreshAnimate(Animate);
    form->PanelEditor->Show();
    const bool ok = form->ShowModal() == mrOk;
    delete form;
    return ok;
}

bool TFormDuzAnimations::Edit(::TComponent* AOwner, TCustomAxisPanel* Chart)
{
    auto* form = DuzCreateForm<TFormDuzAnimations>(AOwner);
    form->PanelButtons->Show();
    // Set before the form is shown, because FormShow fills the rows from this list. With no chart
    // it stays null and the group list remains empty.
    form->Animations = Chart ? &Chart->Animations() : nullptr;
    const bool ok = form->ShowModal() == mrOk;
    delete form;
    return ok;
}

// --- the gallery -----------------------------------------------------------------------

TDuzAnimationsGallery::TDuzAnimationsGallery(::TComponent* AOwner) : TDuzToolsGallery(AOwner)
{
    SetName(QStringLiteral("DuzAnimationsGallery"));
    SetCaption(QStringLiteral("Chart Animations Gallery"));
    AddTabs = false;
    AllowEditButton = false;
    TypesToShow = &CheckDuzAnimationTypes();
    TheGalleryHook = AnimationsGalleryHook;
}

void TDuzAnimationsGallery::FillTools()
{
    // The lines of the base gallery come first; the animation kinds follow, listed under the one
    // group class but with different texts.
    TDuzToolsGallery::FillTools();
    for (const QString& name : DuzAnimationClasses())
        if (std::unique_ptr<TDuzAnimation> probe = probeAnimation(name))
            AddClassLine(&TDuzAnimationTool::StaticClassInfo(), probe->Description());
}

// Creates the group from the selected class and, when the selected line is the description of an
// animation kind, puts one animation of that kind into its player. A line that matches no
// description gives an empty group.
TDuzAnimationTool* TDuzAnimationsGallery::AddNewAnimation(TChartAnimations* AAnimations)
{
    if (!AAnimations)
        return nullptr;
    auto* group = dynamic_cast<TDuzAnimationTool*>(
        TFormDuzTools::AddNewTool(AAnimations, GetSelectedTool(), QStringLiteral("ChartAnimation")));
    if (!group)
        return group;
    // The class is the same for the lines of all the kinds, so only the text tells which one was
    // chosen.
    const QString line = LBTool->Items()->Strings(LBTool->ItemIndex());
    for (const QString& name : DuzAnimationClasses()) {
        std::unique_ptr<TDuzAnimation> probe = probeAnimation(name);
        if (!probe || probe->Description() != line)
            continue;
        if (TDuzAnimation* animation = newAnimation(name, AAnimations->Owner))
            animation->SetAnimate(group->Animate());
        // The first kind with this description is taken, so two kinds sharing a text could not be
        // told apart.
        break;
    }
    return group;
}

}  // namespace duz
