// Start-up and shut-down of the 3D series: the surface, contour, water-fall, colour grid,
// vector, tower and iso-surface series of the gallery's "3D" page, and the bubble cloud.
#pragma once

namespace duz {

// The registry keeps one entry per class, so a second start-up adds nothing.
void RegisterDuz3DSeries();
void UnRegisterDuz3DSeries();

}  // namespace duz
