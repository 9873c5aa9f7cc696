// Every file the programs save goes through here. The bytes go to a temporary file
// beside the target, which replaces the target only when every byte has reached the
// file system: a save that fails (full disk, killed program, write error) leaves the
// previous file as it was and says so.
//
// A symbolic link stays a link: the file it points to is replaced. In a folder everyone
// may write with the sticky bit (a shared temporary folder), only a link of the saving
// user or of the folder's owner is followed, as the kernel follows them on opening;
// another user's link there makes the save fail with that reason. That holds for every
// link on the way, folder links included.
//
// The temporary is named "<name>.ormeta-XXXXXX" (six letters or digits). One that a
// killed program left behind is removed by the next save of the same file; a file of
// any other name, another user's, or one a save is still writing is never touched.
#pragma once
#include <QString>

#include <functional>

class QByteArray;
class QIODevice;

namespace SafeSave {

// Writes `path` with `write`, which returns false when it could not produce the whole
// content (the save is then abandoned). Returns false on any failure, with `error` (when
// given) naming the file and the reason (the system's, such as "No space left on device",
// where the file refused bytes); the file is then as it was. An exception from `write`
// abandons the save and goes on to the caller, unless the file had refused bytes before
// it: the save then fails with that reason.
// True once the new file has replaced the old one. When the folder could not be synced
// after that, the replacement may not be on the disk yet: `error` (when given) then says
// so, and the message is also logged; otherwise `error` is left empty.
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
// The reason alone of `error`, the text of a failed save of `path`: for messages that
// name the file themselves.
QString ReasonOf(const QString& path, const QString& error);

// True when `fileName` (without folder) is the name of a temporary a save of `target`
// (also without folder) makes.
bool IsTemporaryOf(const QString& fileName, const QString& target);

// Test seams, all off after ResetSimulations().
// While on, every save fails as it would on a full disk.
void SimulateFullDisk(bool on);
// While not 0, waiting for the file's bytes to reach the disk fails with this error
// number (EIO is what a failing disk reports), as it would after the bytes were written.
void SimulateSyncError(int error);
// While not 0, syncing the folder after the file was replaced fails with this error.
void SimulateFolderSyncError(int error);
// Called with the temporary's full path when it is complete and about to replace the
// target (a test ends its process there, as a kill would); nullptr for none.
void SetBeforeReplaceHook(void (*hook)(const QString& temporary));
void ResetSimulations();

}  // namespace SafeSave
