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
        CannotOpen,         // missing, not readable, or no regular file (a FIFO, a folder)
        NewerVersion,       // written by a newer program than the converter
        LibraryPathTooLong  // the model library's path would exceed the limit
    };
    Kind kind = Ok;
    QString fileVersion;    // the file's version text, when it had one
    int libraryPathLength = 0;
    QString error;          // what the stream reported, for ReadError; the reason, for CannotOpen
    // After an Ok read: where the last item ended, and the bytes after it, which the
    // layout has no place for and nothing reads.
    qint64 ignoredFrom = 0;
    qint64 ignoredBytes = 0;
};

// Reads the whole file into `out`, which should be fresh. Only an Ok result leaves a
// complete project in `out`; after any other the caller discards it.
LegacyReadResult ReadLegacyResults(const QString& path, const LegacyReadOptions& options,
                                   ConverterData& out);
