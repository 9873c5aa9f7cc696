// Reading a results file (".Vys") written by the older build, whose texts are untagged
// 8-bit strings, into the converter's tables.
#pragma once

#include <QString>

struct ConverterData;

struct LegacyReadOptions {
    int ownVersion = 137;   // the converter's version number
    QString dllFolder;      // model-library folder ("/" separators)
    int maxLibraryPath = 256;
};

struct LegacyReadResult {
    enum Kind {
        Ok,
        ReadError,          // damaged, cut short, or already in the current encoding
        NewerVersion,       // written by a newer program than the converter
        LibraryPathTooLong  // the model library's path would exceed the limit
    };
    Kind kind = Ok;
    QString fileVersion;    // the file's version text, when it had one
    int libraryPathLength = 0;
    QString error;          // what the stream reported, for ReadError
};

// Reads the whole file into `out`, which should be fresh. Only an Ok result leaves a
// complete project in `out`; after any other the caller discards it.
LegacyReadResult ReadLegacyResults(const QString& path, const LegacyReadOptions& options,
                                   ConverterData& out);
