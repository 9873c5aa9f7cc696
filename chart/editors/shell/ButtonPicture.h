// The pictures of the command bar's and the navigator's buttons, drawn from the chart
// library's resources.
#pragma once

#include <memory>

class QImage;
class QString;

namespace duz {

// The picture of a button resource (":/duz/<Name>", an SVG drawing) at Size pixels; a
// null image when there is no such resource.
std::shared_ptr<const QImage> DuzButtonPicture(const QString& Name, int Size = 16);

}  // namespace duz
