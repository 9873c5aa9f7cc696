// Clearing what a variable row no longer uses: the source of a variable row or of a
// reliability-function row (with the group or the 2D/3D set it stood for), a group row,
// and the reliability-function rows that hold model results.
#pragma once

// Clear the source of the current variable row (reliability-function row).
void VymazRadStrGrProm();
void VymazRadStrGrFunSpoProm();
// Remove group row r, moving the rows below up.
void VymazRad(int r);
// Clear the reliability-function rows that hold model results.
void VymazVeFS();
