// Animations of one published property, named by a dotted path from an instance
// ("Title.Font.Size", "Items.Item2.Color"): a number between two values (optionally along
// a speed curve), a colour between two colours, a boolean flipped every few frames and a
// number swinging along a sine.
#pragma once

#include "chart/engine/DuzAnimate.h"

#include <optional>
#include <vector>

namespace duz {

struct TPropInfo;

// An object whose elements a path reaches as "ItemN" (arrays of objects that are neither
// collections nor published one by one).
class IDuzPathList {
public:
    virtual ~IDuzPathList() = default;
    virtual int PathListCount() const = 0;
    virtual TObject* PathListItem(int Index) const = 0;
};

// The object that holds the last segment of Path, walked from Instance through object
// properties and collection items ("ItemN"); nullptr when the walk fails. Property gets
// the last segment. EConvertError for an "Item" segment without a number.
TObject* WalkPropertyPath(TObject* Instance, const QString& Path, QString& Property);

// A property read and written as a number (ordinals rounded); nullopt without one.
std::optional<double> GetNumberProp(const TObject* Instance, const QString& Property);
bool SetNumberProp(TObject* Instance, const QString& Property, double Value);

class TPropertyAnimation : public TDuzAnimation {
    DUZ_CLASS(TPropertyAnimation)
    DUZ_PUBLISH
public:
    explicit TPropertyAnimation(TComponent* AOwner = nullptr) : TDuzAnimation(AOwner) {}
    ~TPropertyAnimation() override;
    void Assign(const TPersistent* Source) override;

    TObject* Instance() const { return FInstance; }
    void SetInstance(TObject* Value);
    QString PropertyName() const { return FPropertyName; }
    void SetPropertyName(const QString& Value);
    std::function<void(TObject*)> OnChange;
    int Special = 0;

    TObject* RealInstance() const { return FRealInstance; }
    QString RealProperty() const { return FRealProperty; }
    bool HasProperty() const;
    virtual void FindRealNames();
    bool IsEnabled() const override;
    void FixupReferences(const QString& Source) override;
    QString EditorClass() const override { return QStringLiteral("TAnimationEditors"); }
    QString EditorName() const;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Called after the instance changed: kinds with links of their own watch theirs again.
    virtual void WatchLinks() {}

private:
    TObject* FInstance = nullptr;
    QString FPropertyName;
    TObject* FRealInstance = nullptr;
    QString FRealProperty;
};

class TRangePropertyAnimation : public TPropertyAnimation {
    DUZ_CLASS(TRangePropertyAnimation)
    DUZ_PUBLISH
public:
    using TPropertyAnimation::TPropertyAnimation;
    void Assign(const TPersistent* Source) override;
    bool KeepEndValue = false;
    bool UseEndValue = true;
    bool UseStartValue = true;
};

// Where a range end comes from when the link names a property.
class TPropertyLink : public TPersistent {
    DUZ_CLASS(TPropertyLink)
    DUZ_PUBLISH
public:
    // AOwner (the animation) is told when the linked component goes.
    explicit TPropertyLink(TComponent* AOwner = nullptr) : FOwner(AOwner) {}
    void Assign(const TPersistent* Source) override;
    TObject* Instance() const { return FInstance; }
    void SetInstance(TObject* Value);
    QString PropertyName() const { return FPropertyName; }
    void SetPropertyName(const QString& Value);
    bool IsSet() const { return FInstance || !FPropertyName.isEmpty(); }
    // The linked value; nullopt when it cannot be read.
    std::optional<double> PropertyValue() const;
    TObject* RealInstance() const { return FRealInstance; }
    QString RealProperty() const { return FRealProperty; }
    // A resolved property starting with Prefix (upper case) loses it and is read from
    // AInstance ("CHART.Width" read from the chart itself).
    void CheckInstancePrefix(const QString& Prefix, TObject* AInstance);

private:
    void Resolve();
    void Watch();
    TComponent* FOwner = nullptr;
    TObject* FInstance = nullptr;
    QString FPropertyName;
    TObject* FRealInstance = nullptr;
    QString FRealProperty;
};

// Relative speed changes along the animation: Y at X (0..1) speeds the value up (>0) or
// slows it down (<0). The table holds the value at each millisecond.
class TAnimationCurve : public TPersistent {
    DUZ_CLASS(TAnimationCurve)
    DUZ_PUBLISH
public:
    TAnimationCurve() = default;
    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    bool Inverted = false;
    std::vector<double> X, Y;
    std::vector<double> Table;

    // The points (0, 0) and (1, 0).
    void Reset();
    // N entries; fewer than two leave the table empty.
    void Calculate(int N);
    bool IsFlat() const { return X.size() == 2 && Y[0] == 0 && Y[1] == 0; }
};

class TNumberAnimation : public TRangePropertyAnimation {
    DUZ_CLASS(TNumberAnimation)
    DUZ_PUBLISH
public:
    explicit TNumberAnimation(TComponent* AOwner = nullptr);
    ~TNumberAnimation() override;
    void Assign(const TPersistent* Source) override;

    double StartValue = 0;
    double EndValue = 0;
    bool InitStart = false;
    TPropertyLink* StartLink();
    TPropertyLink* EndLink();
    void SetStartLink(const TPropertyLink* Value);
    void SetEndLink(const TPropertyLink* Value);
    TAnimationCurve* Curve();
    bool HasCurve() const { return FCurve && !FCurve->X.empty(); }
    void SetCurve(const TAnimationCurve* Value);
    std::function<void(TObject* Sender, double Value)> OnSetValue;

    double GetStartValue() const;
    double GetEndValue() const;
    virtual double GetValue() const;
    virtual void SetValue(double Value);
    double CurveFrameValue(int Frame) const;
    // An editor made the animation: a range end of 0 takes the property's current value.
    void NewNode();

    void SetDuration(int Value) override;
    bool IsEnabled() const override;
    void StoreValue() override;
    void Play() override;
    void NextFrame(float Fraction) override;
    bool EndAnimation() override;

protected:
    // A linked component that goes leaves its link without an instance.
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WatchLinks() override;

private:
    std::unique_ptr<TPropertyLink> FStartLink, FEndLink;
    std::unique_ptr<TAnimationCurve> FCurve;
    double FValue = 0;
    double FOldValue = 0;
};

// The colour animation's blending (the filters have a TColorMethod of their own).
enum TAnimColorMethod { cmRGB, cmHLS };
extern const TEnumType TAnimColorMethodType;

class TColorsAnimation : public TNumberAnimation {
    DUZ_CLASS(TColorsAnimation)
    DUZ_PUBLISH
public:
    using TNumberAnimation::TNumberAnimation;
    TAnimColorMethod Method = cmRGB;
    void NextFrame(float Fraction) override;
};

class TSinusAnimation : public TNumberAnimation {
    DUZ_CLASS(TSinusAnimation)
public:
    using TNumberAnimation::TNumberAnimation;
    void NextFrame(float Fraction) override;
};

class TToggleAnimation : public TPropertyAnimation {
    DUZ_CLASS(TToggleAnimation)
    DUZ_PUBLISH
public:
    using TPropertyAnimation::TPropertyAnimation;
    int Every = 5;
    void NextFrame(float Fraction) override;
};

// Plays a WAV file when its start time is reached. "$(HALDMORE)/" (any case) at the start
// of the name stands for the global sound folder; a missing file is looked for in the
// folder the animation was loaded from.
class TPlaySoundAnimation : public TDuzAnimation {
    DUZ_CLASS(TPlaySoundAnimation)
    DUZ_PUBLISH
public:
    using TDuzAnimation::TDuzAnimation;
    void Assign(const TPersistent* Source) override;
    QString FileName;
    bool Synchronous = false;
    virtual void SetFile(const QString& Value) { FileName = Value; }
    // The name that is played.
    QString ResolvedFileName() const;
    bool IsEnabled() const override;
    // Plays the file; one that cannot be played is passed over.
    void Play() override;

    static void SetGlobalPath(const QString& Folder);
    static QString GlobalSoundPath();
    // Both channels at Percent of the full volume.
    static void ChangeVolume(double Percent);
};

// Number, colours, toggle, sinus and sound, in this order.
void RegisterPropertyAnimations();

}  // namespace duz
