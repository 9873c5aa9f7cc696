// Pictures with bitmap filters: every chart picture keeps an ordered list of filters
// that are applied to a copy each time it is drawn, so the stored picture never
// changes. Also the filter base classes, the 3 × 3 convolution and the blur, the
// filter class registry and the "FilterItems" stream form of a filter list.
#pragma once

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/Persistent.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>
class QIODevice;

namespace duz {


class TReader;
class TWriter;

class TFilterRegion : public TPersistent {
    DUZ_CLASS(TFilterRegion)
    DUZ_PUBLISH
public:
    TFilterRegion() = default;
    void Assign(const TPersistent* Source) override;

    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    TRect Rectangle() const { return {Left, Top, Left + Width, Top + Height}; }
    void SetRectangle(const TRect& R);
};

// A control the editor made for a setting; it lives as long as the editor's controls.
class IFormControl {
public:
    virtual ~IFormControl() = default;
};

// A scroll bar the editor made for a setting.
class IFormScroll : public IFormControl {
public:
    virtual void SetRange(int AMin, int AMax) = 0;
};

// The editor of a filter's settings (implemented by the chart editor dialogs). Integer,
// Boolean, enumeration and real (shown rounded) properties can be edited. Each operation
// gives the control bound to the property.
class IFormCreator {
public:
    virtual ~IFormCreator() = default;
    virtual IFormControl* AddCheckBox(const QString& PropName, const QString& ACaption, TNotifyEvent OnChange) = 0;
    virtual IFormControl* AddColor(const QString& PropName, const QString& ACaption) = 0;
    virtual IFormControl* AddCombo(const QString& PropName) = 0;
    virtual IFormControl* AddInteger(const QString& PropName, const QString& ACaption, int AMin, int AMax) = 0;
    virtual IFormScroll* AddScroll(const QString& PropName, int AMin, int AMax) = 0;
};

class TDuzFilter : public TCollectionItem {
    DUZ_CLASS(TDuzFilter)
    DUZ_PUBLISH
public:
    TDuzFilter();
    ~TDuzFilter() override;

    void Assign(const TPersistent* Source) override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    TFilterRegion* Region();  // created on first use
    bool HasRegion() const { return FRegion != nullptr; }
    void SetRegion(const TFilterRegion* Value);

    // Applies the filter to the bitmap within its region.
    void Apply(TBitmap* Bitmap);
    // Applies the filter to R (Right and Bottom are the last column and row).
    virtual void Apply(TBitmap* Bitmap, const TRect& R);
    virtual void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged);
    virtual QString Description() const { return ClassName(); }
    virtual void PrepareForGallery() {}

    // A filter of the class with its defaults, applied once.
    static void ApplyTo(const TClassInfo& FilterClass, TBitmap* Bitmap);

    // Row addresses of the bitmap (4 bytes per pixel: blue, green, red, alpha).
    void CalcLines(TBitmap* Bitmap);
    bool Empty() const { return Lines.empty(); }

    bool AllowRegion = true;
    bool ReuseLines = false;
    bool RGBA = false;
    std::vector<std::uint8_t*> Lines;

protected:
    TNotifyEvent FChanged;

private:
    bool FEnabled = true;
    std::unique_ptr<TFilterRegion> FRegion;
};

class TFilterItems : public TOwnedCollection {
    DUZ_CLASS(TFilterItems)
public:
    explicit TFilterItems(TPersistent* Owner);

    TDuzFilter* Item(int Index) const { return static_cast<TDuzFilter*>(Items(Index)); }
    TDuzFilter* Add(const TClassInfo& FilterClass);
    void ApplyTo(TBitmap* Bitmap);
    void Assign(const TPersistent* Source) override;

    TNotifyEvent OnChange;
    bool Changed = false;

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
    void Update(TCollectionItem* Item) override;
};

class TDuzPicture : public TPicture {
    DUZ_CLASS(TDuzPicture)
    DUZ_PUBLISH
public:
    TDuzPicture();
    ~TDuzPicture() override;

    TFilterItems* Filters();  // created on first use
    void SetFilters(const TFilterItems* Value);
    bool FiltersStored() const;
    bool Valid() const { return Graphic() != nullptr; }
    // The graphic to draw: the filtered copy when there are filters, else the graphic.
    TGraphic* Filtered();
    void Repaint();

    void Assign(const TPersistent* Source) override;
    void DefineProperties(TFiler& Filer) override;

    static void AssignGraphic(TBitmap* Bitmap, const TGraphic* Graphic);
    static void ReadFilters(TReader& Reader, TFilterItems* Filters);
    static void WriteFilters(TWriter& Writer, TFilterItems* Filters);

private:
    std::unique_ptr<TFilterItems> FFilters;
    std::unique_ptr<TBitmap> IBitmap;
};

class TConvolveFilter : public TDuzFilter {
    DUZ_CLASS(TConvolveFilter)
public:
    TConvolveFilter();
    ~TConvolveFilter() override;
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void CreateBuffer(int Width, int Height);
    void FreeBuffer();

    std::array<float, 9> Weights{1, 1, 1, 1, 1, 1, 1, 1, 1};
    bool KeepBuffer = false;
    TRect Rect;

private:
    std::unique_ptr<TBitmap> BufferBitmap;
    std::unique_ptr<TDuzFilter> BufferFilter;
};

class TBlurFilter : public TConvolveFilter {
    DUZ_CLASS(TBlurFilter)
    DUZ_PUBLISH
public:
    TBlurFilter() = default;
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;
    void Assign(const TPersistent* Source) override;

    int Amount() const { return FAmount; }
    void SetAmount(int Value);
    int Steps() const { return FSteps; }
    void SetSteps(int Value);
    // Apply runs at most this many steps, whatever Steps says.
    static constexpr int kMaxBlurSteps = 100;

private:
    int FAmount = 1;
    int FSteps = 1;
};

using TApplyFilterRect = TRect;
inline TRect DuzRectI(int Right, int Bottom)
{
    return {0, 0, Right, Bottom};
}

// The names of the registered filter classes (nullptr before the first registration).
QStringList* DuzFilterClasses();
void DuzRegisterFilters(std::initializer_list<const TClassInfo*> Classes);
void DuzUnRegisterFilters(std::initializer_list<const TClassInfo*> Classes);
void DuzFreeFilterClasses();

// A data resource of the program by name (Qt resources ":/duz/<Name>"), or nullptr.
std::unique_ptr<QIODevice> DuzResourceStream(const QString& Name);
// Loads the bitmap resource Name (when missing: Name2) into the picture; false when
// neither exists (the picture is left as it was).
bool DuzLoadBitmap(TPicture* Picture, const QString& Name, const QString& Name2 = {});

// A bitmap resource of the program that is not there.
class EResNotFound : public EDuzError {
public:
    using EDuzError::EDuzError;
};
// Loads the bitmap resource Name (":/duz/<Name>", a bitmap file or a packed DIB as bitmap
// resources hold them; the name's case does not matter) into Bitmap; raises EResNotFound
// when there is none.
void LoadBitmapFromResourceName(TBitmap* Bitmap, const QString& Name);

}  // namespace duz
