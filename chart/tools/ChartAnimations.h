// Animations of a chart and its series (transform of a chart part, growing series values,
// random points flying in, a turn of the 3D view, lines drawn progressively, bars moving
// to a new layout), the expand animation of the pointer under the mouse, and the tools
// that keep animations in a chart's animation list: the animation tool with its own
// player, and two older tools that wrap exactly one animation each.
#pragma once

#include "chart/canvas/Geometry.h"
#include "chart/engine/Chart.h"
#include "chart/engine/DuzAnimate.h"

#include <memory>
#include <vector>

namespace duz {

class TCustomAxisPanel;
class TChartAxis;
class TChartSeries;
class TCustomBarSeries;
class TDuzTransform;
class TView3DOptions;

// --- chart animations --------------------------------------------------------------------

class TCustomAnimationChart : public TDuzAnimation {
    DUZ_CLASS(TCustomAnimationChart)
    DUZ_PUBLISH
public:
    using TDuzAnimation::TDuzAnimation;
    // Virtual by override, so deleting an animation through a TDuzAnimation pointer also runs the
    // cleanup of the derived classes.
    ~TCustomAnimationChart() override;
    TCustomAxisPanel* Chart() const { return FChart; }
    // Virtual, as is SetSeries, so a subclass can react when its target changes. FChart is
    // private, so subclasses have to go through this setter as well.
    virtual void SetChart(TCustomAxisPanel* Value);
    TChartSeries* Series() const { return FSeries; }
    virtual void SetSeries(TChartSeries* Value);
    bool IsValidOwner(TObject* AObject) const override;
    // The chart a frame redraws: Chart, else the series' chart.
    TCustomAxisPanel* TargetChart() const;

protected:
    // Chart and Series are held as plain pointers that do not follow the lifetime of what they
    // point to. This override is where word of a component's insertion or removal arrives.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Series first, else every series of Chart.
    std::vector<TChartSeries*> TargetSeries() const;

private:
    // Both targets start null and may be set together, and then they have different priorities:
    // TargetChart prefers FChart, while TargetSeries prefers FSeries. With only a series set, the
    // chart is found through that series.
    TCustomAxisPanel* FChart = nullptr;
    TChartSeries* FSeries = nullptr;
};

enum TTransformFade { tfNone, tfIn, tfOut };
enum TTransformScale { tsNone, tsHorizontal, tsVertical, tsBoth };
// Here the none value comes last, as 8, while the fade, scale and zoom enums have it at 0. A
// zero-initialised TTransformTranslate therefore means ttFromLeft and not "no movement".
enum TTransformTranslate {
    ttFromLeft, ttFromRight, ttFromTop, ttFromBottom, ttFromTopLeft, ttFromTopRight, ttFromBottomLeft,
    ttFromBottomRight, ttNone
};
enum TTransformZoom { tzNone, tzIn, tzOut };
extern const TEnumType TTransformFadeType, TTransformScaleType, TTransformTranslateType, TTransformZoomType;

// Fade, scale, rotation, translation and zoom are independent settings that combine in one
// transform. With the defaults only the translation does anything: the part slides in from the
// left, since the other styles are none and the rotation runs from 0 to 0.
class TTransformAnimation : public TCustomAnimationChart {
    DUZ_CLASS(TTransformAnimation)
    DUZ_PUBLISH
public:
    explicit TTransformAnimation(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    QString Description() const override;
    QString EditorClass() const override { return QStringLiteral("TTransformEditor"); }

    TChartAxis* Axis() const { return FAxis; }
    void SetAxis(TChartAxis* Value) { FAxis = Value; }
    bool Clip = true;
    TTransformFade Fade = tfNone;
    int MaxZoom = 300;
    int RotateMin = 0, RotateMax = 0;
    TTransformScale Scale = tsNone;
    TTransformTranslate TranslateStyle = ttFromLeft;
    TChartClickedPartStyle Target = cpSeries;
    bool UseBounds = true;
    TTransformZoom ZoomStyle = tzNone;

    // Sets T for rectangle R at fraction t and remembers it as the last transform used.
    void ChangeTransform(TDuzTransform* T, const TRect& R, float t);
    // The transparency a fade gives at t, never below the saved one.
    int FadeValue(float t) const;
    // Works from the fraction and not from the previous frame, so frames may be dropped without
    // the end state drifting.
    void NextFrame(float Fraction) override;
    bool EndAnimation() override;

protected:
    void Loaded() override;

private:
    TChartAxis* FAxis = nullptr;
    int FAxisID = -1;  // read before the chart is known
    // Serves as the lower limit in FadeValue. The -1 lies below any real transparency and so can
    // stand for "nothing saved yet".
    int FOldTransparency = -1;
    // A bool has no spare value for "not saved", so the second flag tells whether FOldMarksClip
    // holds a real setting that can be put back.
    bool FOldMarksClip = false, FMarksClipSaved = false;
    // The transform most recently passed to ChangeTransform. It is a plain pointer, and this class
    // declares no destructor that would free it.
    TDuzTransform* FLastTransform = nullptr;
};

enum TSeriesAnimationLoop { salNo, salOneWay, salCircular };
extern const TEnumType TSeriesAnimationLoopType;

// Keeps a copy of the values of each animated series, because the frames change the series' own
// data. The work is split into virtual per-series steps (StoreSeries, SetInitialValues,
// AnimateSeries), so a subclass can replace how values move and keep the surrounding sequence.
class TSeriesAnimation : public TCustomAnimationChart {
    DUZ_CLASS(TSeriesAnimation)
    DUZ_PUBLISH
public:
    explicit TSeriesAnimation(TComponent* AOwner = nullptr);
    ~TSeriesAnimation() override;
    QString Description() const override;
    QString EditorClass() const override { return QStringLiteral("TSeriesAnimationEditor"); }

    int DrawEvery = 0;
    TSeriesAnimationLoop LoopStyle = salNo;
    bool StartAtMin = true;
    double StartValue = 0;

    // The legacy series tool's hooks.
    std::function<void(TObject*)> StartHook, StopHook;
    // Like the other two hooks this may be empty, and calling an empty std::function throws
    // std::bad_function_call, so test it before the call.
    std::function<void(TObject*, int)> StepHook;

    void StoreValue() override;
    void NextFrame(float Fraction) override;
    bool EndAnimation() override;
    virtual bool AnimateSeries(TChartSeries* S, int Index, float t);
    virtual void SetInitialValues(TChartSeries* S);
    virtual void StoreSeries(TChartSeries* S);

protected:
    // One series as it was before the animation touched it. The values are copied into vectors, so
    // later writes to the series do not alter them.
    struct TBackup {
        TChartSeries* Series = nullptr;
        std::vector<double> Values, Others;  // mandatory and other values at the start
        bool Prepared = false;               // active when stored
        // An automatic axis follows the data and would rescale while the values grow. These flags
        // record the earlier setting, so that it can be given back afterwards.
        bool AxisWasAutomatic = false, TwinWasAutomatic = false;
    };
    std::vector<TBackup> FBackups;
    TCustomAxisPanel* FPreparedChart = nullptr;
    // FOldLegendCustom means something only while FLegendSaved is true; false on its own could be
    // either a saved value or the default.
    bool FOldLegendCustom = false, FLegendSaved = false;

private:
    // Takes the backup by non-const reference, so it can update the entry as well as read it.
    void RestoreSeries(TBackup& B);
};

class TRandomPointsAnimation : public TSeriesAnimation {
    DUZ_CLASS(TRandomPointsAnimation)
public:
    using TSeriesAnimation::TSeriesAnimation;
    QString Description() const override;
    void StoreValue() override;
    void StoreSeries(TChartSeries* S) override;
    // Deliberately empty: it switches off the base class's step of setting start values, since
    // here the points begin at the random positions kept in FRandomValues and FRandomOthers.
    void SetInitialValues(TChartSeries* S) override {}
    bool AnimateSeries(TChartSeries* S, int Index, float t) override;

private:
    // Two levels of vector, the outer one for the series and the inner one for the points. They
    // supplement the true values in FBackups and do not replace them.
    std::vector<std::vector<double>> FRandomValues, FRandomOthers;
};

class TRotate3DAnimation : public TCustomAnimationChart {
    DUZ_CLASS(TRotate3DAnimation)
public:
    explicit TRotate3DAnimation(TComponent* AOwner = nullptr);
    // Has to be defined where TView3DOptions is a complete type. This header only forward-declares
    // it, and std::unique_ptr cannot delete an incomplete type, so an inline or defaulted
    // destructor here would not compile. The same holds for the constructor.
    ~TRotate3DAnimation() override;
    QString Description() const override;
    QString EditorClass() const override { return QStringLiteral("TRotate3DAnimEditor"); }
    void StoreValue() override;
    void NextFrame(float Fraction) override;
    bool EndAnimation() override;

private:
    std::unique_ptr<TView3DOptions> FBackup;
    bool FOld3D = false;
};

// Has no fields of its own and does not override StoreValue, so nothing about the series is backed
// up at this level; progress comes from the fraction alone.
class TLineAnimation : public TCustomAnimationChart {
    DUZ_CLASS(TLineAnimation)
public:
    using TCustomAnimationChart::TCustomAnimationChart;
    QString Description() const override;
    void NextFrame(float Fraction) override;
    void Stop() override;
};

// Call order matters: Before, then the change of data or layout, then After. Before supplies the
// source rectangles and After the destination ones, and BarBounds gives a bar's place between the
// two for the current fraction.
class TSeriesTransitionAnimation : public TCustomAnimationChart {
    DUZ_CLASS(TSeriesTransitionAnimation)
public:
    using TCustomAnimationChart::TCustomAnimationChart;
    ~TSeriesTransitionAnimation() override;
    QString Description() const override;
    // Remembers the bars as they are; change data or layout, then call After.
    void Before();
    // Plays the move to the new layout and returns at its end.
    void After();
    void StoreValue() override;
    void NextFrame(float Fraction) override;
    void Stop() override;
    // The rectangle of point Index of S at the current fraction.
    void BarBounds(TCustomBarSeries* S, int Index, TRect& R) const;
    float Fraction() const { return FFraction; }

private:
    using TRects = std::vector<std::vector<TRect>>;
    // Returns the present rectangles by value, grouped by series and then by point. Source and
    // destination share this layout, so the same pair of indexes must mean the same bar in both.
    TRects Remember() const;
    void Unhook();
    TRects FSource, FDest;
    float FFraction = 0;
};

// --- the expand animation ---------------------------------------------------------------------

enum TAnimationTrigger { atMouseClick, atMouseOver };
extern const TEnumType TAnimationTriggerType;

// Derives from TDuzAnimation directly, so it has no Chart or Series property. What it expands is
// found through Clicked, which must be set before the animation starts.
class TCustomExpandAnimation : public TDuzAnimation {
    DUZ_CLASS(TCustomExpandAnimation)
    DUZ_PUBLISH
public:
    explicit TCustomExpandAnimation(TComponent* AOwner = nullptr);
    QString EditorClass() const override { return QStringLiteral("TExpandAnimationEdit"); }
    int SizeBy = 10;
    TChartClickedPartStyle Target = cpSeriesPointer;
    TAnimationTrigger Trigger = atMouseOver;
    TChartClickedPart Clicked;
    // The -2 equals no point index and also differs from -1, so the initial state cannot be
    // mistaken for either.
    int LastIndex = -2;
    void StoreValue() override;
    void NextFrame(float Fraction) override;
    bool EndAnimation() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    // The class keyword also declares TSeriesPointer in namespace duz if it is not known yet,
    // which is why it is missing from the forward declarations above.
    class TSeriesPointer* ClickedPointer() const;
    // The pointer's size before it was expanded, kept so that the end can return to it and
    // repeated expansions do not add up.
    int FOldHoriz = 0, FOldVert = 0;
};

// --- the animation tools --------------------------------------------------------------------

class TDuzAnimationTool : public TDuzCustomAnimation, public IDuzAnimateHolder {
    DUZ_CLASS(TDuzAnimationTool)
    DUZ_PUBLISH
public:
    explicit TDuzAnimationTool(TComponent* AOwner = nullptr);
    ~TDuzAnimationTool() override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    QString Description() const override;
    QString LongDescription() const override;

    // The player, made on first use.
    TDuzAnimate* Animate();
    // Asks without creating. Animate(), and with it Animations, Loop, Speed and their setters,
    // makes the player as a side effect, so use this test where a player should not come into
    // being.
    bool HasAnimate() const { return FAnimate != nullptr; }
    TAnimations& Animations() { return Animate()->Animations(); }
    bool AutoPlay = false;
    // Not const, because reading the setting may first have to make the player.
    bool Loop() { return Animate()->Loop; }
    void SetLoop(bool Value) { Animate()->Loop = Value; }
    int Speed() { return Animate()->Speed(); }
    void SetSpeed(int Value) { Animate()->SetSpeed(Value); }
    void SetOnPlay(TDuzAnimate::TNotify Value) { Animate()->OnPlay = std::move(Value); }
    void SetOnStop(TDuzAnimate::TNotify Value) { Animate()->OnStop = std::move(Value); }

    void Play() override;
    void Stop();
    void Pause();
    void Continue();
    // Tests FAnimate first, so a tool that has no player yet answers false and stays without one.
    // Paused works the same way.
    bool Running() const { return FAnimate && FAnimate->Playing(); }
    bool Paused() const { return FAnimate && FAnimate->Paused(); }
    bool Played() const { return FPlayed; }

    void ChartEvent(TChartToolEvent AEvent) override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
    void ReadAnimate(TDuzAnimate* Animate) override;
    void ReadAnimation(TDuzAnimation* Animation) override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    bool FKeepPlayer = false;

private:
    TDuzAnimate* FAnimate = nullptr;
    bool FPlayed = false;
};

// Abstract base for tools tied to a single animation: subclasses supply its creation and the test
// of what is acceptable, and this class holds the pointer.
class TDuzLegacyAnimation : public TDuzAnimationTool {
    DUZ_CLASS(TDuzLegacyAnimation)
    DUZ_PUBLISH
public:
    explicit TDuzLegacyAnimation(TComponent* AOwner = nullptr);
    ~TDuzLegacyAnimation() override;
    TDuzAnimation* Animation() const { return FAnimation; }
    virtual void SetAnimation(TDuzAnimation* Value);
    void ReadAnimate(TDuzAnimate* Animate) override;

protected:
    // A virtual call made in this class's constructor would not reach the subclass, so creation
    // has to be started from the subclass's constructor or later.
    virtual void DoCreateAnimation() = 0;
    virtual bool Valid(const TComponent* C) const = 0;
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Makes the wrapped animation unless the owner is being loaded.
    void CreateUnlessLoading();

private:
    // Null until an animation is made or set, which includes the time when CreateUnlessLoading
    // holds back because the owner is being loaded.
    TDuzAnimation* FAnimation = nullptr;
};

class TExpandAnimation : public TDuzLegacyAnimation {
    DUZ_CLASS(TExpandAnimation)
    DUZ_PUBLISH
public:
    explicit TExpandAnimation(TComponent* AOwner = nullptr);
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TExpandAnimationEdit"); }
    // The cast is not checked at run time, so the wrapped animation must be a
    // TCustomExpandAnimation. The properties below dereference the result directly and need the
    // animation to exist.
    TCustomExpandAnimation* Expand() const { return static_cast<TCustomExpandAnimation*>(Animation()); }
    int SizeBy() const { return Expand()->SizeBy; }
    void SetSizeBy(int Value) { Expand()->SizeBy = Value; }
    // One unit of speed is 20 units of duration, so a higher number means a slower expansion.
    // Setting 15 gives a duration of 300; a duration of 310 also reads back as 15, because the
    // integer division drops the remainder.
    int ExpandSpeed() const { return Expand()->Duration() / 20; }
    void SetExpandSpeed(int Value) { Expand()->SetDuration(Value * 20); }
    TChartClickedPartStyle Target() const { return Expand()->Target; }
    void SetTarget(TChartClickedPartStyle Value) { Expand()->Target = Value; }
    TAnimationTrigger Trigger() const { return Expand()->Trigger; }
    void SetTrigger(TAnimationTrigger Value) { Expand()->Trigger = Value; }
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;

protected:
    void DoCreateAnimation() override;
    bool Valid(const TComponent* C) const override;
};

// Keeps the older tool's properties by passing them on to the wrapped TSeriesAnimation. Apart from
// the pending steps and the three events, the settings declared here live in that animation, so
// they need it to exist.
class TSeriesAnimationTool : public TDuzLegacyAnimation {
    DUZ_CLASS(TSeriesAnimationTool)
    DUZ_PUBLISH
public:
    explicit TSeriesAnimationTool(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;
    void SetParentChart(TCustomDuzPanel* Value) override;
    QString Description() const override;
    QString LongDescription() const override;
    QString GetEditorClass() const override { return QStringLiteral("TSeriesAnimToolEditor"); }
    TSeriesAnimation* SeriesAnimation() const { return static_cast<TSeriesAnimation*>(Animation()); }
    void SetAnimation(TDuzAnimation* Value) override;

    int Delay() const { return SeriesAnimation()->StartTime; }
    void SetDelay(int Value) { SeriesAnimation()->StartTime = Value; }
    int DrawEvery() const { return SeriesAnimation()->DrawEvery; }
    void SetDrawEvery(int Value) { SeriesAnimation()->DrawEvery = Value; }
    // Passed through unscaled, unlike ExpandSpeed in the other wrapper tool.
    int Duration() const { return SeriesAnimation()->Duration(); }
    void SetDuration(int Value) { SeriesAnimation()->SetDuration(Value); }
    TChartSeries* Series() const { return SeriesAnimation()->Series(); }
    void SetSeries(TChartSeries* Value) { SeriesAnimation()->SetSeries(Value); }
    bool StartAtMin() const { return SeriesAnimation()->StartAtMin; }
    void SetStartAtMin(bool Value) { SeriesAnimation()->StartAtMin = Value; }
    double StartValue() const { return SeriesAnimation()->StartValue; }
    void SetStartValue(double Value) { SeriesAnimation()->StartValue = Value; }
    // Separate from the inherited Loop, which is a yes/no setting of the player; this one selects
    // the loop style of the series animation itself.
    TSeriesAnimationLoop SeriesLoop() const { return SeriesAnimation()->LoopStyle; }
    void SetSeriesLoop(TSeriesAnimationLoop Value) { SeriesAnimation()->LoopStyle = Value; }
    // Frames at 60 per second.
    int Steps() const;
    // Another way to express the duration, not a setting of its own: 120 steps stand for two
    // seconds. A later SetDuration therefore changes what Steps returns.
    void SetSteps(int Value);
    void Execute();

    // These have the same signatures as StartHook, StopHook and StepHook of TSeriesAnimation.
    std::function<void(TObject*)> OnStart, OnStop;
    std::function<void(TObject*, int)> OnStep;

protected:
    void DoCreateAnimation() override;
    bool Valid(const TComponent* C) const override;
    void Loaded() override;

private:
    // The -1 means that no step count is waiting; a real count is not negative.
    int FPendingSteps = -1;  // read before the wrapped animation exists
};

// The seven chart animations for the editors and the three tools for chart animation
// lists (start-up), and their removal.
void RegisterChartAnimations();
void UnRegisterChartAnimations();

}  // namespace duz
