// Writing the converter's tables as a results file in the current encoding, in the form
// the main program reads for files of the converter's version: header with the six
// markers, the body without probability of failure and without the 2D/3D block.
#pragma once

#include <QString>

struct ConverterData;

// Writes the file through a temporary file that replaces `path` only when complete.
// Throws EStreamError (EFileError, EWriteError) when it cannot be created or written;
// an older file of that name is then left as it was.
void WriteConvertedResults(const QString& path, const ConverterData& data, const QString& ownVersionText);
