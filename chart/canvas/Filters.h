// The bitmap filters a picture's filter list can hold (colour, convolution and
// geometric filters), the HLS colour conversions, the routine that rotates gradient
// bitmaps, and an image control that shows a picture through a filter list.
// Every filter changes its bitmap in place within R, whose Right and Bottom are the
// last column and row.
#pragma once

#include "chart/canvas/DuzFilter.h"
#include "chart/canvas/DuzPen.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace duz {

// Declared only, which is enough for the pointer parameter of RotateGradient.
class TCustomDuzGradient;

// Filters driven by one number, as a percentage or as an absolute amount.
class TAmountFilter : public TDuzFilter {
    DUZ_CLASS(TAmountFilter)
    DUZ_PUBLISH
public:
    // The subclasses below fix these three arguments in their own constructors, which is where
    // they differ in starting amount, unit and sign.
    TAmountFilter(int DefaultAmount = 5, bool DefaultPercent = true, bool OnlyPositive = false);
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;

    int Amount() const { return FAmount; }
    void SetAmount(int Value);
    bool Percent() const { return FPercent; }
    void SetPercent(bool Value);
    // The range the editor's scroll bar offers.
    int ScrollMin() const;
    int ScrollMax() const;

    // Being const, these two stay as constructed and rule out a generated copy assignment
    // operator; settings are copied through Assign instead. They are also declared ahead of
    // FAmount and FPercent and so are initialised before them.
    const int DefaultAmount;
    const bool DefaultPercent;

protected:
    // These three have no initialiser here, so the constructor has to set each of them.
    int FAmount;
    bool FPercent;
    bool IOnlyPositive;
    // Null whenever no editor is open, so code that can run without one must test it first.
    IFormScroll* FScrollBar = nullptr;  // the editor's Amount bar, while it is open
};

// The using-declaration keeps other Apply overloads of the base callable, since an override
// declared here would otherwise hide them by name. The filters below repeat it for the same
// reason. Classes without DUZ_PUBLISH, like this one, add no settings of their own.
class TInvertFilter : public TDuzFilter {
    DUZ_CLASS(TInvertFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

// The values count from gmSimple at 0 to gmLight at 3; inserting one in the middle renumbers those
// after it.
enum TGrayMethod { gmSimple, gmEye, gmEye2, gmLight };
extern const TEnumType TGrayMethodType;

// Shows the pattern for a filter with settings: DUZ_PUBLISH together with overrides of Assign and
// CreateEditor. A setting added to such a class has to be considered in each of these places, or
// copies and the editor will miss it.
class TGrayScaleFilter : public TDuzFilter {
    DUZ_CLASS(TGrayScaleFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;
    TGrayMethod Method() const { return FMethod; }
    // Only stores the value; no change notice follows from it.
    void SetMethod(TGrayMethod Value) { FMethod = Value; }
    // The grey value of one pixel by the method.
    static std::uint8_t GrayOf(std::uint8_t R, std::uint8_t G, std::uint8_t B, TGrayMethod Method);

private:
    TGrayMethod FMethod = gmSimple;
};

class TMosaicFilter : public TAmountFilter {
    DUZ_CLASS(TMosaicFilter)
public:
    // Starts at an absolute amount of 8, not a percentage, and asks for positive amounts only.
    TMosaicFilter() : TAmountFilter(8, false, true) {}
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TFlipFilter : public TDuzFilter {
    DUZ_CLASS(TFlipFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TReverseFilter : public TDuzFilter {
    DUZ_CLASS(TReverseFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TBrightnessFilter : public TAmountFilter {
    DUZ_CLASS(TBrightnessFilter)
public:
    // Starts at 5 percent and leaves negative amounts open.
    TBrightnessFilter() : TAmountFilter(5, true, false) {}
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
    // Overwrites the amount of this very object and keeps no copy of the old one, so it suits a
    // sample instance and not a filter in use. 30 means 30 percent only while Percent is still
    // true, as the constructor set it.
    void PrepareForGallery() override { SetAmount(30); }
};

class TContrastFilter : public TAmountFilter {
    DUZ_CLASS(TContrastFilter)
public:
    TContrastFilter() : TAmountFilter(5, true, false) {}
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
    void PrepareForGallery() override { SetAmount(60); }
};

class TColorFilter : public TDuzFilter {
    DUZ_CLASS(TColorFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    // Signed and starting at 0. They are plain fields, so assigning to them checks no range; any
    // limit has to be applied where they are used.
    int Red = 0;
    int Green = 0;
    int Blue = 0;
};

// cmHue is 0 and cmSat is 2; note that the order is hue, luminance, saturation, the same as the
// parameters of the HLS functions below.
enum TColorMethod { cmHue, cmLum, cmSat };
extern const TEnumType TColorMethodType;

class TColorReplaceFilter : public TDuzFilter {
    DUZ_CLASS(TColorReplaceFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    TColor Color = 0xFFFFFF;
    // One byte each, which is enough for the 0 to 240 scale of the HLS conversions below. Both
    // start at 0.
    std::uint8_t FromValue = 0;
    std::uint8_t ToValue = 0;
    TColorMethod Method = cmHue;
};

class THueLumSatFilter : public TDuzFilter {
    DUZ_CLASS(THueLumSatFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    // Signed, unlike the uint16_t parameters of the HLS functions. A sum has to be brought back
    // into 0..240 before it is passed to them, as -10 would silently turn into 65526.
    int Hue = 0;
    int Luminance = 0;
    int Saturation = 0;
};

// Sharpen, emboss and soften derive from TConvolveFilter and declare just Apply and Description,
// so whatever state they have lives in that base.
class TSharpenFilter : public TConvolveFilter {
    DUZ_CLASS(TSharpenFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TGammaCorrectionFilter : public TAmountFilter {
    DUZ_CLASS(TGammaCorrectionFilter)
public:
    // Starts at 70 percent and asks for positive amounts only.
    TGammaCorrectionFilter() : TAmountFilter(70, true, true) {}
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TEmbossFilter : public TConvolveFilter {
    DUZ_CLASS(TEmbossFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TSoftenFilter : public TConvolveFilter {
    DUZ_CLASS(TSoftenFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TResizeFilter : public TDuzFilter {
    DUZ_CLASS(TResizeFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;
    // Width and Height start at 0, so a sample gets a size of 50 by 50 here. TCropFilter inherits
    // this override and is given the same size.
    void PrepareForGallery() override
    {
        Width = 50;
        Height = 50;
    }

    int Width = 0;
    int Height = 0;
};

// Takes Width and Height from TResizeFilter and adds its own settings. Since a crop filter is also
// a TResizeFilter, a dynamic_cast to the base matches both; code that tells them apart has to test
// for TCropFilter first.
class TCropFilter : public TResizeFilter {
    DUZ_CLASS(TCropFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    // Has Width and Height to carry over as well as Left, Top and Smooth, because the inherited
    // fields are part of this filter's settings.
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    int Left = 0;
    int Top = 0;
    bool Smooth = false;
};

class TRotateFilter : public TDuzFilter {
    DUZ_CLASS(TRotateFilter)
    DUZ_PUBLISH
public:
    // AllowRegion is inherited from the base. This class and TMirrorFilter are the two here whose
    // constructors switch it off.
    TRotateFilter() { AllowRegion = false; }
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;
    // A new filter has Angle 0, which is no turn at all, so a sample is given 45. AutoSize and
    // BackColor keep their values.
    void PrepareForGallery() override { Angle = 45; }

    double Angle = 0;
    bool AutoSize = true;
    TColor BackColor = 0xFFFFFF;
};

// mdDown is 0 and is also the starting direction of TMirrorFilter.
enum TMirrorDirection { mdDown, mdUp, mdRight, mdLeft };
extern const TEnumType TMirrorDirectionType;

class TMirrorFilter : public TDuzFilter {
    DUZ_CLASS(TMirrorFilter)
    DUZ_PUBLISH
public:
    TMirrorFilter() { AllowRegion = false; }
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    TMirrorDirection Direction = mdDown;
};

class TTileFilter : public TDuzFilter {
    DUZ_CLASS(TTileFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    // Three columns by three rows, so nine tiles to begin with.
    int NumCols = 3;
    int NumRows = 3;
};

class TBevelFilter : public TDuzFilter {
    DUZ_CLASS(TBevelFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;

    // Both start at nonzero values, and the class has no PrepareForGallery of its own to change
    // them.
    int Bright = 64;
    int Size = 15;
};

class TEqualizeFilter : public TDuzFilter {
    DUZ_CLASS(TEqualizeFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TZoomFilter : public TDuzFilter {
    DUZ_CLASS(TZoomFilter)
    DUZ_PUBLISH
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    void Assign(const TPersistent* Source) override;
    void CreateEditor(IFormCreator* Creator, TNotifyEvent AChanged) override;
    QString Description() const override;
    // Raises the starting 10 to 60 for a sample and leaves Smooth alone.
    void PrepareForGallery() override { Percent = 60; }

    // A number here, unlike Percent() of TAmountFilter, which is a flag telling how the amount is
    // read.
    double Percent = 10;
    bool Smooth = false;
};

class TSobelFilter : public TDuzFilter {
    DUZ_CLASS(TSobelFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

class TSepiaFilter : public TDuzFilter {
    DUZ_CLASS(TSepiaFilter)
public:
    using TDuzFilter::Apply;
    void Apply(TBitmap* Bitmap, const TRect& R) override;
    QString Description() const override;
};

// HLS on the scale 0..240 (an undefined hue is 160).
void RGBToHLS(const TRGB& RGB, std::uint16_t& H, std::uint16_t& L, std::uint16_t& S);
// The way back from RGBToHLS, though not an exact one. Greys differ in L alone, and 256 greys
// share the 241 values from 0 to 240, so at least 15 of them cannot return unchanged. Avoid
// needless round trips over the same pixels.
void HLSToRGB(std::uint16_t H, std::uint16_t L, std::uint16_t S, TRGB& RGB);
// The same conversions for a packed TColor: this one returns its three results through the
// references, HLSToColor returns the colour itself.
void ColorToHLS(TColor Color, std::uint16_t& H, std::uint16_t& L, std::uint16_t& S);
TColor HLSToColor(std::uint16_t H, std::uint16_t L, std::uint16_t S);

// A new bitmap of the size holding Bitmap resampled smoothly.
std::unique_ptr<TBitmap> SmoothBitmap(TBitmap* Bitmap, int Width, int Height);
// Turns a gradient's bitmap by the gradient's angle (the gradient painter's hook).
void RotateGradient(TCustomDuzGradient* Gradient, TBitmap* Bitmap);

// Registers the filter classes in their gallery order and installs the rotation hook.
void DuzFiltersStartup();
// The counterpart of DuzFiltersStartup; work that needs the registered classes or the rotation
// hook belongs between the two calls.
void DuzFiltersShutdown();

}  // namespace duz
