// The program's configuration files: "[section]" lines followed by "key=value"
// lines. Our own reader/writer, so that files written by the original program keep
// their sections, keys, spelling, comments and line order.
//
// - Section and key names are compared without surrounding blanks and without
//   regard to case (full Unicode case folding), but stored with their exact
//   spelling, blanks included.
// - Values keep their trailing blanks; the text after the first '=' is the value.
// - Reading accepts LF or CR LF line ends and UTF-8 (when the file is valid UTF-8)
//   or else the 8-bit code page. Writing uses CR LF and keeps the file's encoding:
//   a code-page file stays in the code page while every character fits (the
//   original program can still read it) and its bytes cannot be taken for UTF-8,
//   otherwise it becomes UTF-8; new files are UTF-8; a UTF-8 byte-order mark is kept
//   when the file had one.
// - Names and values that would break the line structure (line breaks, '=' in a key,
//   ']' in a section name, empty names) are refused with EIniFileException.
// - Write-through: every write rewrites the file at once through a temporary file in
//   the same folder and a rename, so a failed write leaves the old file intact.
//   A write that cannot be done throws EIniFileException naming the file.
// - Programs sharing a file take turns: a write (a single one, or the end of a batch)
//   holds a lock ("<file>.lock" beside it) while it reads what is on the disk, makes its
//   changes and writes, so that two programs writing at once keep each other's keys.
//   Where that file cannot be used (something else in its place), the lock is taken on
//   the folder, else on the file itself; a write that cannot be locked at all, or that
//   cannot get the lock in 10 s, throws EIniFileException saying so and naming what holds
//   the lock.
// - A save of many settings goes in one batch (TIniFileUpdate): its writes are held in
//   memory, where reads see them, and the file is written once when the batch ends.
//   What another program wrote meanwhile is kept, as it is between two single writes.
// - Reads come from a cache that is refreshed when the file's time stamp or size
//   changes, so changes made by another program are seen.
// - A missing or unreadable file reads as empty (every read gives its default), as does
//   one larger than a settings file can be (256 KB); neither is ever written over.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const QString& message);
    QString Message() const;
};

class TIniFile {
public:
    explicit TIniFile(const QString& fileName);
    ~TIniFile();
    TIniFile(const TIniFile&) = delete;
    TIniFile& operator=(const TIniFile&) = delete;

    QString FileName() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // def when the key is missing or its value is not an integer.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // "0" is false, any other integer true, anything else def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // Plain number reading (decimal point); def when missing or not a number.
    double ReadFloat(const QString& section, const QString& key, double def) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);  // "1" / "0"
    // 15 significant digits with a decimal point, whatever the program-wide settings.
    void WriteFloat(const QString& section, const QString& key, double value);

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;        // keys, in file order
    QStringList ReadSections() const;                             // sections, in file order
    QStringList ReadSectionValues(const QString& section) const;  // "key=value" lines

    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& key);

    // Writes the writes a batch holds so far; outside a batch they are already on disk.
    void UpdateFile();

    // Batches may nest: the outermost EndUpdate writes the file (when anything changed)
    // and throws EIniFileException when it cannot; the held writes are then dropped, as a
    // failed single write is. Prefer TIniFileUpdate.
    void BeginUpdate();
    void EndUpdate();

    // For settings that cannot be saved anywhere (the program says so once): writes
    // change what is read for as long as this object lives and never reach the file.
    void KeepInMemory();

    // How long a write waits for another program's write of the same file to end before
    // it gives up and says so (10 s; 0 goes back to that). For tests.
    static void SetLockWaitForTests(int milliseconds);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// One batch for the life of a scope. Ending normally it writes the file and throws
// EIniFileException as a write would; ended by an exception it writes what it holds if
// it can and lets that exception go on.
class TIniFileUpdate {
public:
    explicit TIniFileUpdate(TIniFile& ini);
    ~TIniFileUpdate() noexcept(false);
    TIniFileUpdate(const TIniFileUpdate&) = delete;
    TIniFileUpdate& operator=(const TIniFileUpdate&) = delete;

private:
    TIniFile& ini_;
    int exceptions_;
};
