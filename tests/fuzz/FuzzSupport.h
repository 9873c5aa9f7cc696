// Shared set-up of the fuzz targets: one application object, answers for every
// question a reader may ask, and the input as a file for the readers that take a path.
#pragma once
#include <QString>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Creates the application object and the dialog answers once per process.
void Start();
// Writes the input to this process's scratch file (name ending in `suffix`) and
// returns its path.
QString InputFile(const std::uint8_t* data, std::size_t size, const QString& suffix);

}  // namespace fuzz
