// Model libraries for the RUN benchmarks, built from Pascal source by Free Pascal.
#pragma once
#include <QByteArray>
#include <QString>

// Builds `source` as "Modely.dpr" in a temporary folder kept for the process and returns the
// library's path; empty with `why` set when fpc is missing or fails.
QString BuildPascalLibrary(const QByteArray& source, QString& why);
