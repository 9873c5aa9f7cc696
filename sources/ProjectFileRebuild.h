// Reading a project file: the project's tables and grids are filled from its lines and
// every histogram is rebuilt from its source (histogram files read again, constants,
// combinations, summations, parametric distributions and raw data computed again by
// driving their windows as a user would); 2D/3D histograms are taken as numbers.
#pragma once
#include <QString>

// Reads the project file `path` into the (already cleared) project. False when the file
// cannot be opened (text 27) or is of a newer version (text 26).
bool OtevriProjekt(const QString& path);
// Opens a project given on the command line: clears the project, reads the file.
bool OpenProjectFile(const QString& path);
// Installs OtevriProjekt as the project-open hook of the other units.
void InstallProjectReader();
