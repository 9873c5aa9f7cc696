// The journal of the class combination: the zones of the enumerated variables, the
// dependent (2D/3D) parameters and their classes, the zone quantities of each pass.
#pragma once
#include <cstdint>

// The zone table of the levels 1..levels: class counts[v] and zones[v][0..counts[v]-1].
void JournalZones(int levels, const int* counts, const std::uint8_t* const* zones);
// The link rows and ranges of the dependent parameters.
void JournalDependentBlock();
// The dimension classes of class i of the dependent level (the header before class 1).
void JournalDependentClass(int i);

// The zone quantities after the left-to-right pass, or (rightToLeft) after both passes
// with their total and the failure value.
struct ZoneQuantities {
    double fromZone1 = 0;
    double leftToRight = 0;
    double rightToLeft = 0;
};
void JournalQuantities(const ZoneQuantities& q, bool rightToLeft);
