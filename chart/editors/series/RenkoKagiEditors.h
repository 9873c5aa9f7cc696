// The options pages of renko and kagi series: the renko's box size, 3D, swing colours,
// transparency, pen and brush; the kagi's up and down pens and its buy and sell symbols.
#pragma once

#include "platform/ui/ControlsFwd.h"
#include "platform/ui/Form.h"

namespace duz {

class TButtonColor;
class TKagiSeries;
class TRenkoSeries;

class TRenkoSeriesEditor : public ::TForm {
public:
    explicit TRenkoSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TRenkoSeries* Renko = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabOptions = nullptr;
    ::TTabSheet* TabBorder = nullptr;
    ::TTabSheet* TabPattern = nullptr;
    ::TLabel* Label1 = nullptr;
    ::TEdit* EBoxSize = nullptr;
    ::TCheckBox* CBDraw3D = nullptr;
    TButtonColor* BUp = nullptr;
    TButtonColor* BDown = nullptr;
    ::TLabel* Label2 = nullptr;
    ::TTrackBar* TBTransp = nullptr;
    ::TLabel* LTransp = nullptr;

private:
    bool Filling = false;
};

class TKagiSeriesEditor : public ::TForm {
public:
    explicit TKagiSeriesEditor(::TComponent* AOwner = nullptr);

    void FormShow();
    void PageControl1Change();

    TKagiSeries* Kagi = nullptr;

    ::TPageControl* PageControl1 = nullptr;
    ::TTabSheet* TabUp = nullptr;
    ::TTabSheet* TabDown = nullptr;
    ::TTabSheet* TabBuy = nullptr;
    ::TTabSheet* TabSell = nullptr;
};

}  // namespace duz
