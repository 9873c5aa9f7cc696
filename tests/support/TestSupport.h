// Helpers shared by the test suites.
#pragma once
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>

class QTemporaryDir;

namespace testsupport {

// Absolute path of a file under tests/data.
QString dataPath(const QString& relative);

// A temporary folder that lives as long as the object, with HOME pointed at it so that
// the documents and configuration folders of the code under test are private to the test.
class TempHome {
public:
    TempHome();
    ~TempHome();
    QString path() const;
    QString file(const QString& relative) const;  // path() + "/" + relative

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray oldHome_;
};

// A folder on a full disk, for the saves that must fail and keep the old file. As root,
// where mounting works, it is a small tmpfs that fill() fills to its last block; else
// fill() makes every save through the program's save helper fail as a full disk would.
// Write the old files first, then fill(); fill(n) leaves about n bytes free on the tmpfs,
// so that a save fails only part of the way.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    QString file(const QString& name) const;
    void fill(qint64 leaveFree = 0);
    bool mounted() const { return mounted_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
    bool mounted_ = false;
    bool simulated_ = false;
};

// Runs `save` in a child process whose files may not grow past `limit` bytes, as if the
// disk filled up there: a write beyond it fails with "File too large" (EFBIG; the signal
// the kernel sends with it is ignored). Works for any user and needs no mount. `save`
// returns what the user was told; what the child returns is that text, or a note of how
// the child ended when it did not end normally. Write the old files before.
QString SaveWithFileSizeLimit(qint64 limit, const std::function<QString()>& save);

// Reads a whole file (empty when it cannot be read).
QByteArray readFile(const QString& path);

// Leaves heap memory of about `bytes` filled with `fill` and given back, so that the next
// allocation of that size is likely to get it (glibc's allocator): a reader that leaves
// some of its output as it finds the memory then shows it.
void LeaveDirtyMemory(std::size_t bytes, unsigned char fill);
// Writes a whole file, creating its folder; returns false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);

}  // namespace testsupport
