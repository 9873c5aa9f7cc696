// The walls that close the plotting area: back (the frame of a flat chart), left, bottom
// and right, each a shape with a thickness and an extent along its length.
#pragma once

#include "chart/canvas/DuzPen.h"
#include "chart/engine/DuzShape.h"

#include <memory>

namespace duz {

class TCustomAxisPanel;
class TDuzBlend;
class TVisualBlock;

class TCustomChartWall : public TDuzCustomShape {
    DUZ_CLASS(TCustomChartWall)
public:
    explicit TCustomChartWall(TCustomDuzPanel* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    bool AutoHide() const { return FAutoHide; }
    void SetAutoHide(bool Value);
    bool Dark3D() const { return FDark3D; }
    void SetDark3D(bool Value);
    int EndPosition() const { return FEndPosition; }
    void SetEndPosition(int Value);
    int StartPosition() const { return FStartPosition; }
    void SetStartPosition(int Value);
    int Size() const { return FSize; }
    void SetSize(int Value);
    TColor DefaultColor = clDuzColor;
    // Sets the colour and the colour that is not stored, without repainting.
    void InitColor(TColor Value);
    bool IsColorStored() const { return Color() != DefaultColor; }
    bool ApplyDark3D() const;
    bool ShouldDraw() const;
    // The wall's extent along the vertical of the chart rectangle.
    void CalcPositions(int& Top, int& Bottom) const;
    // Begins the blending of a see-through wall standing at Pos across the depth
    // (the left and right walls); false, and no blend, for an opaque or clear wall.
    bool TryDrawWall(int Pos, int Bottom, TDuzBlend*& Blend);
    // Ends a blend begun for this wall; a picture with filters and no graphic filters
    // what shows through the wall.
    void DoEndBlending(TDuzBlend* Blend);
    // A block set here is handed the wall's place and drawing settings and draws it
    // in place of the plane or slab. Not owned.
    TVisualBlock* Visual = nullptr;

private:
    void SetIntegerValue(int& Variable, int Value);
    bool FAutoHide = false;
    bool FDark3D = true;
    int FEndPosition = 100;
    int FStartPosition = 0;
    int FSize = 0;
};

class TChartWall : public TCustomChartWall {
    DUZ_CLASS(TChartWall)
    DUZ_PUBLISH
public:
    using TCustomChartWall::TCustomChartWall;
};

class TChartBackWall : public TChartWall {
    DUZ_CLASS(TChartBackWall)
    DUZ_PUBLISH
public:
    explicit TChartBackWall(TCustomDuzPanel* AOwner = nullptr);
    void InitShadow(TDuzShadow* AShadow) override;
};

class TChartLeftWall : public TChartWall {
    DUZ_CLASS(TChartLeftWall)
    DUZ_PUBLISH
public:
    using TChartWall::TChartWall;
};

class TChartBottomWall : public TChartWall {
    DUZ_CLASS(TChartBottomWall)
    DUZ_PUBLISH
public:
    using TChartWall::TChartWall;
};

class TChartRightWall : public TChartWall {
    DUZ_CLASS(TChartRightWall)
    DUZ_PUBLISH
public:
    using TChartWall::TChartWall;
};

class TChartWalls : public TPersistent {
    DUZ_CLASS(TChartWalls)
public:
    explicit TChartWalls(TCustomAxisPanel* AChart = nullptr);
    ~TChartWalls() override;
    void Assign(const TPersistent* Source) override;
    TChartBackWall* Back() const { return FBack.get(); }
    TChartBottomWall* Bottom() const { return FBottom.get(); }
    TChartLeftWall* Left() const { return FLeft.get(); }
    TChartRightWall* Right();  // created hidden on first read
    bool HasRight() const { return FRight != nullptr; }
    bool Visible() const;
    void SetVisible(bool Value);
    void SetSize(int Value);
    void Hide() { SetVisible(false); }
    void Show() { SetVisible(true); }

private:
    TCustomAxisPanel* FChart;
    std::unique_ptr<TChartBackWall> FBack;
    std::unique_ptr<TChartBottomWall> FBottom;
    std::unique_ptr<TChartLeftWall> FLeft;
    std::unique_ptr<TChartRightWall> FRight;
};

}  // namespace duz
