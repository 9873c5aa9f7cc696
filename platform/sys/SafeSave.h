// Every file the programs save goes through here. The bytes go to a temporary file
// beside the target, which replaces the target only when every byte has reached the
// file system: a save that fails (full disk, killed program, write error) leaves the
// previous file as it was and says so.
#pragma once
#include <QString>

#include <functional>

class QByteArray;
class QIODevice;

namespace SafeSave {

// Writes `path` with `write`, which returns false when it could not produce the whole
// content (the save is then abandoned). Returns false on any failure, with `error` (when
// given) naming the file and the reason. An exception from `write` abandons the save and
// goes on to the caller.
bool Write(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);
// The same for content held in memory.
bool WriteBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The same replacement for a file that lives for moments (one program hands it to
// another, which deletes it): it does not wait for the bytes to reach the disk, which
// on a busy machine can take a tenth of a second per file. Like Write, it refuses to
// replace a file that is not writable.
bool WriteTransient(const QString& path, const std::function<bool(QIODevice&)>& write, QString* error = nullptr);

// The text of a failed save of `path` for `reason`.
QString ErrorText(const QString& path, const QString& reason);

// Test seam: while on, every save fails as it would on a full disk.
void SimulateFullDisk(bool on);
// Test seam: while not 0, waiting for the disk fails with this error number (EIO is what
// a failing disk reports), as it would after the bytes were written.
void SimulateSyncError(int error);

}  // namespace SafeSave
