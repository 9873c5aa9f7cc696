// An annotation that behaves as a hyperlink: underlined navy text that opens its address
// with the desktop's handler when clicked and shows its own hint while the mouse is over it.
#pragma once

#include "chart/tools/DuzTools.h"

namespace duz {

class TLinkTool : public TAnnotationTool {
    DUZ_CLASS(TLinkTool)
    DUZ_PUBLISH
public:
    explicit TLinkTool(TComponent* AOwner = nullptr);
    void Assign(const TPersistent* Source) override;
    QString GetEditorClass() const override { return QStringLiteral("TLinkToolEditor"); }
    void ChartMouseEvent(TChartMouseEvent AEvent, TDuzMouseButton Button, TDuzShiftState Shift, int X, int Y) override;
    QString Description() const override;
    QString LongDescription() const override;
    void DoDrawText(TCustomDuzPanel* AChart) override;

    QString Hint() const { return FHint; }
    void SetHint(const QString& Value) { FHint = Value; }
    QString URL() const { return FURL; }
    void SetURL(const QString& Value);
    // The address a click opens: URL, else a text that reads as a web address.
    QString Address() const;

private:
    QString FHint, FURL;
    QString FOldHint;
};

}  // namespace duz
