// Writing of Windows metafiles (EMF, and WMF with the placeable header) from ordinary
// QPainter drawing: MetafileDevice is a paint device whose paint engine turns every
// line, shape, text and image into metafile records, from the published record layouts.
// The chart canvases draw on it through the same device-context layer the screen uses.
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QString>

#include <memory>

class QPaintEngine;

namespace Metafile {

class WriterEngine;

class MetafileDevice : public QPaintDevice {
public:
    // width × height pixels at 96 pixels per inch; Enhanced chooses EMF, else WMF.
    MetafileDevice(int width, int height, bool enhanced);
    ~MetafileDevice() override;

    QPaintEngine* paintEngine() const override;
    int devType() const override;

    // The finished file (ends any active painter first).
    QByteArray data() const;
    // Writes the file through a temporary file and a rename; false with a reason.
    bool save(const QString& path, QString* error = nullptr) const;
    bool enhanced() const { return enhanced_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    bool enhanced_;
    std::unique_ptr<WriterEngine> engine_;
};

}  // namespace Metafile
