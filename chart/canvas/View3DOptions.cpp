/*
 * Keeps the settings of a 3D chart view and tells the owner when one changes. A setter stores a
 * value only when it differs from the current one, then asks for a repaint through the callback
 * the owner supplied; the panning and zoom setters also raise an event. Angles, offsets and zoom
 * are held as fractions, while their integer getters round them. Two queries derive from the
 * settings whether the view shows its back and how steep the oblique mode is.
 */
#include "chart/canvas/View3DOptions.h"

#include "chart/canvas/Geometry.h"

#include <cmath>

namespace duz {


const TEnumType TCanvasZoomTextType{"TCanvasZoomText", {"ztManual", "ztNo", "ztAuto"}};

DUZ_IMPLEMENT_CLASS(TView3DOptions, TPersistent)

void TView3DOptions::Publish(TPublisher& p)
{
    // Angles, offsets and zoom are published through the rounding getters, so a fraction held in a
    // field does not show here. The defaults repeat the initial field values in the header and
    // have to change together with them.
    auto b = p.For<TView3DOptions>();
    b.Integer("Elevation", &TView3DOptions::Elevation, &TView3DOptions::SetElevation).Default(345);
    b.Integer("FontZoom", &TView3DOptions::FontZoom, &TView3DOptions::SetFontZoom).Default(100);
    b.Integer("HorizOffset", &TView3DOptions::HorizOffset, &TView3DOptions::SetHorizOffset).Default(0);
    b.Integer("OrthoAngle", &TView3DOptions::OrthoAngle, &TView3DOptions::SetOrthoAngle).Default(45);
    b.Boolean("Orthogonal", &TView3DOptions::Orthogonal, &TView3DOptions::SetOrthogonal).Default(true);
    b.Integer("Perspective", &TView3DOptions::Perspective, &TView3DOptions::SetPerspective).Default(15);
    b.Integer("Rotation", &TView3DOptions::Rotation, &TView3DOptions::SetRotation).Default(345);
    b.Integer("Tilt", &TView3DOptions::Tilt, &TView3DOptions::SetTilt).Default(0);
    b.Integer("VertOffset", &TView3DOptions::VertOffset, &TView3DOptions::SetVertOffset).Default(0);
    b.Integer("Zoom", &TView3DOptions::Zoom, &TView3DOptions::SetZoom).Default(100);
    b.Enum("ZoomText", TCanvasZoomTextType, &TView3DOptions::ZoomText,
           [](TView3DOptions& o, std::int64_t v) { o.SetZoomText(int(v)); })
        .Default(ztManual);
}

TView3DOptions::TView3DOptions(TObject* AParent, std::function<void()> RepaintParent)
    : FParent(AParent), FRepaint(std::move(RepaintParent))
{
}

void TView3DOptions::Repaint()
{
    // With no callback set, a change is stored without any repaint request.
    if (FRepaint)
        FRepaint();
}

void TView3DOptions::Assign(const TPersistent* Source)
{
    const auto* o = dynamic_cast<const TView3DOptions*>(Source);
    if (!o)
        return;  // other classes are ignored
    // The fields are copied directly, not through the setters, so neither a repaint nor an event
    // follows. Parent, callback and event handlers stay those of this object.
    FElevation = o->FElevation;
    FFontZoom = o->FFontZoom;
    FHorizOffset = o->FHorizOffset;
    FOrthoAngle = o->FOrthoAngle;
    FOrthogonal = o->FOrthogonal;
    FPerspective = o->FPerspective;
    FRotation = o->FRotation;
    FTilt = o->FTilt;
    FVertOffset = o->FVertOffset;
    FZoom = o->FZoom;
    FZoomText = o->FZoomText;
}

int TView3DOptions::Elevation() const
{
    return DuzRound(FElevation);
}
int TView3DOptions::HorizOffset() const
{
    return DuzRound(FHorizOffset);
}
int TView3DOptions::Rotation() const
{
    return DuzRound(FRotation);
}
int TView3DOptions::Tilt() const
{
    return DuzRound(FTilt);
}
int TView3DOptions::VertOffset() const
{
    return DuzRound(FVertOffset);
}
int TView3DOptions::Zoom() const
{
    return DuzRound(FZoom);
}

void TView3DOptions::SetElevationFloat(double Value)
{
    if (DuzSetValue(FElevation, Value))
        Repaint();
}

void TView3DOptions::SetRotationFloat(double Value)
{
    if (DuzSetValue(FRotation, Value))
        Repaint();
}

void TView3DOptions::SetTiltFloat(double Value)
{
    if (DuzSetValue(FTilt, Value))
        Repaint();
}

void TView3DOptions::SetFontZoom(int Value)
{
    if (DuzSetValue(FFontZoom, Value))
        Repaint();
}

void TView3DOptions::SetOrthoAngle(int Value)
{
    if (DuzSetValue(FOrthoAngle, Value))
        Repaint();
}

void TView3DOptions::SetOrthogonal(bool Value)
{
    if (DuzSetValue(FOrthogonal, Value))
        Repaint();
}

void TView3DOptions::SetPerspective(int Value)
{
    // The limit is applied before the comparison: with 100 stored, setting 150 changes nothing and
    // requests no repaint.
    if (DuzSetValue(FPerspective, std::min(Value, 100)))
        Repaint();
}

void TView3DOptions::SetHorizOffsetFloat(double Value)
{
    if (!DuzSetValue(FHorizOffset, Value))
        return;
    // The event comes last, so its handler already reads the new offset.
    Repaint();
    if (OnScrolled)
        OnScrolled(true);
}

void TView3DOptions::SetVertOffsetFloat(double Value)
{
    if (!DuzSetValue(FVertOffset, Value))
        return;
    Repaint();
    if (OnScrolled)
        OnScrolled(false);
}

void TView3DOptions::SetZOffset(double Value)
{
    if (!DuzSetValue(FZOffset, Value))
        return;
    Repaint();
    // A move in depth is reported with the same false as a vertical one.
    if (OnScrolled)
        OnScrolled(false);
}

void TView3DOptions::SetZoomFloat(double Value)
{
    if (FZoom == Value)
        return;
    // The event sees the old zoom still in place.
    if (OnChangedZoom)
        OnChangedZoom(DuzRound(Value));
    // Stored after the event, so a zoom set by the handler itself is overwritten here.
    FZoom = Value;
    Repaint();
}

void TView3DOptions::SetZoomText(int Value)
{
    // The range is checked before the cast, so FZoomText can only receive one of the three
    // enumerators.
    if (Value == 255 || Value < ztManual || Value > ztAuto)
        return;
    if (DuzSetValue(FZoomText, TCanvasZoomText(Value)))
        Repaint();
}

bool TView3DOptions::BackFaced() const
{
    if (FOrthogonal)
        return false;
    // The rounded angle is tested and both limits are excluded: 91 to 269 count as seen from
    // behind, 90 and 270 do not.
    const int r = Rotation();
    return r > 90 && r < 270;
}

double TView3DOptions::CalcOrthoRatio() const
{
    if (!FOrthogonal)
        return 1;
    // Angles past 90 are mirrored: 135 becomes 45 and gives the same ratio as 45, a tangent of 1.
    double a = FOrthoAngle;
    if (a > 90)
        a = 180 - a;
    return std::tan(a * DuzPiStep);
}

}  // namespace duz
