#include "platform/profile/IniFile.h"
#include "platform/sys/FileChecks.h"
#include "platform/sys/SafeSave.h"

#include "platform/text/CodePage.h"
#include "platform/text/Format.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <thread>
#include <vector>

// Named, not unnamed: TIniFile::Impl holds them, and a member of a class seen from other
// units must not be of a type local to this one.
namespace inifile {

struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QString text;    // the line itself, without its line end
    QString name;    // section or key, exact spelling
    QString folded;  // name as compared: trimmed and case-folded
    QString value;   // Key: everything after the first '='
};

enum class Encoding { Utf8, CodePage };

// What the file looked like when it was last read or written; a change in any
// field means someone else has written it.
struct Stamp {
    bool exists = false;
    qint64 size = 0;
    qint64 mtimeSec = 0;
    qint64 mtimeNsec = 0;
    quint64 inode = 0;

    bool operator==(const Stamp&) const = default;
};

}  // namespace inifile

namespace {

using inifile::Encoding;
using inifile::Line;
using inifile::Stamp;

QString foldName(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

Stamp stampOf(const QString& fileName)
{
    Stamp s;
    struct stat st;
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeSec = st.st_mtim.tv_sec;
    s.mtimeNsec = st.st_mtim.tv_nsec;
    s.inode = st.st_ino;
    return s;
}

Line parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('['))) {
        const qsizetype open = text.indexOf(QLatin1Char('['));
        const qsizetype close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close > open) {
            line.kind = Line::Section;
            line.name = text.mid(open + 1, close - open - 1);
            line.folded = foldName(line.name);
        }
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq <= 0 || text.left(eq).trimmed().isEmpty())
        return line;
    line.kind = Line::Key;
    line.name = text.left(eq);
    line.folded = foldName(line.name);
    line.value = text.mid(eq + 1);
    return line;
}

Line keyLine(const QString& key, const QString& value)
{
    return parseLine(key + QLatin1Char('=') + value);
}

QString describeErrno(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The largest settings file read: the programs' own are a few kilobytes. A larger one
// reads as empty and is never written over.
constexpr qint64 kMaxFileBytes = 256 * 1024;

// How long a write waits for the writes of other programs to the same file: they take a
// moment each, even when four programs close at once on a busy machine.
constexpr int kDefaultLockWaitMs = 10000;
std::atomic<int> lockWaitMs{kDefaultLockWaitMs};

// The programs that share a file take turns to write it: each holds this lock while it
// reads what is on the disk, makes its changes and writes the file, so that no program
// writes over what another has just written. The file itself is replaced by every write,
// so the lock is a file of its own beside it. Where that file cannot be used (a folder the
// user cannot write, or something else put in its place: a folder, a pipe, a link), the
// lock is taken on the folder instead, and where even that cannot be opened, on the
// settings file itself; every program that meets the same place takes the same lock. A
// write is never made without one.
class WriteLock {
public:
    explicit WriteLock(const QString& fileName) : fileName_(fileName)
    {
        const QString lockName = fileName + QStringLiteral(".lock");
        const QByteArray name = QFile::encodeName(lockName);
        // Never through a link, never waiting for a pipe someone put there.
        constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, 0666);
        if (fd_ < 0)
            fd_ = ::open(name.constData(), O_RDONLY | kFlags);  // another user's: locks all the same
        if (fd_ >= 0 && !isRegular(fd_)) {
            ::close(fd_);
            fd_ = -1;
        }
        if (fd_ >= 0) {
            holder_ = lockName;
            return;
        }
        const QString folder = QFileInfo(fileName).absolutePath();
        fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0) {
            holder_ = folder;
            return;
        }
        onFile_ = true;
        holder_ = fileName;
    }
    ~WriteLock()
    {
        if (fd_ >= 0)
            ::close(fd_);  // and with it the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    enum class Result { Held, Busy, Impossible };

    // Busy when another program held the lock for the whole wait; Impossible when no lock
    // could be taken at all (the reason in error()).
    Result acquire(int waitMs)
    {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
        auto pause = std::chrono::milliseconds(1);
        for (;;) {
            if (onFile_ && !openFile())
                return Result::Impossible;
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                // The settings file is replaced by every write: a lock on the one that
                // was replaced while this waited locks nothing.
                if (!onFile_ || sameFile())
                    return Result::Held;
                ::close(fd_);
                fd_ = -1;
                continue;
            }
            if (errno != EWOULDBLOCK && errno != EINTR) {
                error_ = describeErrno(errno);
                return Result::Impossible;
            }
            if (Clock::now() >= deadline)
                return Result::Busy;
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, std::chrono::milliseconds(50));
        }
    }
    // What the lock is taken on.
    const QString& holder() const { return holder_; }
    const QString& error() const { return error_; }

private:
    static bool isRegular(int fd)
    {
        struct stat st;
        return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    }

    // The settings file as it is now, made empty where there is none yet (the write
    // replaces it anyway).
    bool openFile()
    {
        if (fd_ >= 0)
            return true;
        // Through a link, as the write goes: it replaces the file the link names.
        const QByteArray name = QFile::encodeName(fileName_);
        constexpr int kFlags = O_CLOEXEC | O_NONBLOCK;
        fd_ = ::open(name.constData(), O_RDONLY | kFlags);
        if (fd_ < 0 && errno == ENOENT)
            fd_ = ::open(name.constData(), O_RDONLY | O_CREAT | kFlags, 0666);
        if (fd_ < 0) {
            error_ = describeErrno(errno);
            return false;
        }
        if (!isRegular(fd_)) {
            ::close(fd_);
            fd_ = -1;
            error_ = describeErrno(EINVAL);
            return false;
        }
        return true;
    }

    bool sameFile() const
    {
        struct stat held, now;
        return ::fstat(fd_, &held) == 0 && ::stat(QFile::encodeName(fileName_).constData(), &now) == 0 &&
               held.st_dev == now.st_dev && held.st_ino == now.st_ino;
    }

    QString fileName_;
    QString holder_;
    QString error_;
    bool onFile_ = false;
    int fd_ = -1;
};

}  // namespace

void TIniFile::SetLockWaitForTests(int milliseconds)
{
    lockWaitMs = milliseconds > 0 ? milliseconds : kDefaultLockWaitMs;
}

EIniFileException::EIniFileException(const QString& message) : std::runtime_error(message.toStdString()) {}

QString EIniFileException::Message() const
{
    return QString::fromUtf8(what());
}

struct TIniFile::Impl {
    QString fileName;
    std::vector<Line> lines;
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;  // the file began with UTF-8's mark: it is written again
    Stamp stamp;
    bool loaded = false;
    bool unreadable = false;  // exists but could not be read: never overwrite it
    bool tooLarge = false;    // larger than a settings file ever is: read as empty, never overwritten

    // A change of the lines: kept while a batch holds it, so that it can be made again
    // on what another program wrote meanwhile.
    struct Edit {
        enum Kind { Set, Delete, Erase } kind;
        QString section, key, value;
    };
    int batchDepth = 0;
    std::vector<Edit> held;
    bool inMemory = false;  // every write held for ever

    // Re-reads the file when it changed since the last look (or always, when about to
    // write it: a change within the file system's time step, of the same size, on a reused
    // inode would not show); the changes a batch holds are made again on what was read.
    // True when they made a difference to it.
    bool refresh(bool always = false)
    {
        const Stamp now = stampOf(fileName);
        if (loaded && now == stamp && !always)
            return false;
        load(now);
        bool changed = false;
        for (const Edit& e : held)
            changed = apply(e) || changed;
        return changed;
    }

    // Makes the change in the lines; false when they already were so.
    bool apply(const Edit& e)
    {
        switch (e.kind) {
        case Edit::Set: return applySet(e.section, e.key, e.value);
        case Edit::Delete: return applyDelete(e.section, e.key);
        case Edit::Erase: return applyErase(e.section);
        }
        return false;
    }

    // Makes the change and writes it, or holds it for the batch.
    void change(Edit e)
    {
        if (batchDepth > 0 || inMemory) {
            refresh();
            if (apply(e))
                held.push_back(std::move(e));
            return;
        }
        held.push_back(std::move(e));
        flush();
    }

    // Writes what the batch holds: with the other programs' writes locked out, on what is
    // on the disk now.
    void flush()
    {
        if (held.empty() || inMemory)
            return;
        try {
            // The folder first: the lock lives in it.
            QDir().mkpath(QFileInfo(fileName).absolutePath());
            WriteLock lock(fileName);
            switch (lock.acquire(lockWaitMs)) {
            case WriteLock::Result::Held: break;
            case WriteLock::Result::Busy:
                fail(QStringLiteral("another program has been writing it for more than %1 seconds (it holds the lock "
                                    "on %2)")
                         .arg(lockWaitMs / 1000.0)
                         .arg(QDir::toNativeSeparators(lock.holder())));
            case WriteLock::Result::Impossible:
                fail(QStringLiteral("no other program can be kept from writing it meanwhile (no lock on %1: %2)")
                         .arg(QDir::toNativeSeparators(lock.holder()), lock.error()));
            }
            if (refresh(true))
                save();
        } catch (...) {
            held.clear();
            throw;
        }
        held.clear();
    }

    bool applySet(const QString& section, const QString& key, const QString& value)
    {
        const QString foldedSection = foldName(section);
        const int index = findKey(foldedSection, foldName(key));
        if (index >= 0) {
            Line& line = lines[static_cast<size_t>(index)];
            if (line.value == value)
                return false;
            line = keyLine(line.name, value);  // keeps the spelling found in the file
            return true;
        }
        const int header = findSection(foldedSection);
        if (header < 0) {
            lines.push_back(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
            lines.push_back(keyLine(key, value));
            return true;
        }
        // After the section's last key, before any blank lines or comments that separate
        // it from the next section.
        size_t insertAt = static_cast<size_t>(header) + 1;
        for (size_t i = insertAt; i < lines.size() && lines[i].kind != Line::Section; ++i) {
            if (lines[i].kind == Line::Key)
                insertAt = i + 1;
        }
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine(key, value));
        return true;
    }

    bool applyErase(const QString& section)
    {
        const QString foldedSection = foldName(section);
        std::vector<Line> kept;
        kept.reserve(lines.size());
        bool inSection = false;
        for (Line& l : lines) {
            if (l.kind == Line::Section)
                inSection = l.folded == foldedSection;
            if (!inSection)
                kept.push_back(std::move(l));
        }
        const bool erased = kept.size() != lines.size();
        lines = std::move(kept);
        return erased;
    }

    bool applyDelete(const QString& section, const QString& key)
    {
        const QString foldedSection = foldName(section);
        const QString foldedKey = foldName(key);
        const size_t before = lines.size();
        bool inSection = false;
        std::erase_if(lines, [&](const Line& l) {
            if (l.kind == Line::Section)
                inSection = l.folded == foldedSection;
            return inSection && l.kind == Line::Key && l.folded == foldedKey;
        });
        return lines.size() != before;
    }

    void load(const Stamp& now)
    {
        lines.clear();
        encoding = Encoding::Utf8;
        byteOrderMark = false;
        unreadable = false;
        tooLarge = false;
        stamp = now;
        loaded = true;
        if (!now.exists)
            return;
        QFile file(fileName);
        if (!FileChecks::OpenRegular(file)) {
            unreadable = true;
            return;
        }
        // Each line is held apart: a file of millions of them took gigabytes.
        QByteArray bytes = file.read(kMaxFileBytes + 1);
        if (bytes.size() > kMaxFileBytes) {
            unreadable = tooLarge = true;
            return;
        }
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            byteOrderMark = true;
            bytes.remove(0, 3);
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = decoder(bytes);
        if (decoder.hasError()) {
            text = CodePage::ToUnicode(bytes);
            encoding = Encoding::CodePage;
        }
        lines.reserve(static_cast<size_t>(text.count(QLatin1Char('\n')) + 1));
        for (qsizetype from = 0; from < text.size();) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), from);
            if (end < 0)
                end = text.size();
            const qsizetype length = end - from - (end > from && text[end - 1] == u'\r' ? 1 : 0);
            lines.push_back(length == 0 ? Line{} : parseLine(text.mid(from, length)));
            from = end + 1;
        }
    }

    QByteArray serialized() const
    {
        QString text;
        for (const Line& l : lines) {
            text += l.text;
            text += QLatin1String("\r\n");
        }
        if (encoding == Encoding::CodePage) {
            // Files from the original program stay in its code page while they can.
            bool mappable = true;
            for (const QChar c : text) {
                if (!CodePage::IsMappable(c)) {
                    mappable = false;
                    break;
                }
            }
            if (mappable) {
                // Unless the bytes would then read as UTF-8 (the change took away what
                // told them apart), and so as other characters: such a file becomes
                // UTF-8 (a file of plain ASCII is the same bytes either way).
                QByteArray bytes = CodePage::FromUnicode(text);
                QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                const QString asUtf8 = utf8(bytes);
                if (utf8.hasError())
                    return byteOrderMark ? "\xEF\xBB\xBF" + bytes : bytes;
            }
        }
        QByteArray bytes = text.toUtf8();
        if (byteOrderMark)
            bytes.prepend("\xEF\xBB\xBF");
        return bytes;
    }

    [[noreturn]] void fail(const QString& reason)
    {
        failWith(QStringLiteral("Unable to write to %1: %2").arg(QDir::toNativeSeparators(fileName), reason));
    }

    [[noreturn]] void failWith(const QString& message)
    {
        loaded = false;  // the next read takes what is really on disk
        throw EIniFileException(message);
    }

    void save()
    {
        const QByteArray bytes = serialized();
        const QByteArray nativeName = QFile::encodeName(fileName);
        if (tooLarge)
            fail(QStringLiteral("the file is larger than a settings file can be (%1 KB), so it is left as it is")
                     .arg(kMaxFileBytes / 1024));
        if (unreadable)
            fail(QStringLiteral("the file cannot be read, so it is left as it is"));
        if (stampOf(fileName).exists && ::access(nativeName.constData(), W_OK) != 0)
            fail(describeErrno(errno));
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!QDir().mkpath(folder))
            fail(QStringLiteral("the folder %1 cannot be created").arg(QDir::toNativeSeparators(folder)));

        // A temporary file in the same folder renamed over the old one: a failed
        // write leaves the previous file as it was.
        QString error;
        if (!SafeSave::WriteBytes(fileName, bytes, &error))
            failWith(error);
        stamp = stampOf(fileName);
    }

    // Index of the first key line of section/key, or -1.
    int findKey(const QString& foldedSection, const QString& foldedKey) const
    {
        bool inSection = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            if (l.kind == Line::Section)
                inSection = l.folded == foldedSection;
            else if (inSection && l.kind == Line::Key && l.folded == foldedKey)
                return static_cast<int>(i);
        }
        return -1;
    }

    int findSection(const QString& foldedSection) const
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == Line::Section && lines[i].folded == foldedSection)
                return static_cast<int>(i);
        }
        return -1;
    }

    // The keys of every block of the section, in file order.
    std::vector<const Line*> keysOf(const QString& foldedSection) const
    {
        std::vector<const Line*> keys;
        bool inSection = false;
        for (const Line& l : lines) {
            if (l.kind == Line::Section)
                inSection = l.folded == foldedSection;
            else if (inSection && l.kind == Line::Key)
                keys.push_back(&l);
        }
        return keys;
    }

    void checkSectionName(const QString& section)
    {
        if (section.trimmed().isEmpty() || section.contains(QLatin1Char(']')) || section.contains(QLatin1Char('\n')) ||
            section.contains(QLatin1Char('\r')))
            fail(QStringLiteral("\"%1\" is not a valid section name").arg(section));
    }

    void checkKeyName(const QString& key)
    {
        const QString t = key.trimmed();
        if (t.isEmpty() || key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('\n')) ||
            key.contains(QLatin1Char('\r')) || t.startsWith(QLatin1Char('[')) || t.startsWith(QLatin1Char(';')))
            fail(QStringLiteral("\"%1\" is not a valid key name").arg(key));
    }
};

TIniFile::TIniFile(const QString& fileName) : d(std::make_unique<Impl>())
{
    d->fileName = fileName;
}

TIniFile::~TIniFile()
{
    // A batch left open: its writes are not lost for that.
    if (d->batchDepth > 0) {
        try {
            d->flush();
        } catch (const EIniFileException&) {
        }
    }
}

QString TIniFile::FileName() const
{
    return d->fileName;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    d->refresh();
    const int index = d->findKey(foldName(section), foldName(key));
    return index < 0 ? def : d->lines[static_cast<size_t>(index)].value;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    return StrToIntDef(ReadString(section, key, QString()), def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const QString& section, const QString& key, double def) const
{
    return StrToFloatDef(ReadString(section, key, QString()), def);
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    d->checkSectionName(section);
    d->checkKeyName(key);
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        d->fail(QStringLiteral("the value of \"%1\" holds a line break").arg(key));
    d->change({Impl::Edit::Set, section, key, value});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    WriteString(section, key, FloatToStr(value, TFormatSettings()));
}

bool TIniFile::SectionExists(const QString& section) const
{
    d->refresh();
    return d->findSection(foldName(section)) >= 0;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const
{
    d->refresh();
    return d->findKey(foldName(section), foldName(key)) >= 0;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    d->refresh();
    QStringList keys;
    for (const Line* l : d->keysOf(foldName(section)))
        keys << l->name;
    return keys;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const
{
    d->refresh();
    QStringList values;
    for (const Line* l : d->keysOf(foldName(section)))
        values << l->name + QLatin1Char('=') + l->value;
    return values;
}

QStringList TIniFile::ReadSections() const
{
    d->refresh();
    QStringList names;
    QSet<QString> folded;
    for (const Line& l : d->lines) {
        if (l.kind == Line::Section && !folded.contains(l.folded)) {
            names << l.name;
            folded.insert(l.folded);
        }
    }
    return names;
}

void TIniFile::EraseSection(const QString& section)
{
    d->change({Impl::Edit::Erase, section, QString(), QString()});
}

void TIniFile::DeleteKey(const QString& section, const QString& key)
{
    d->change({Impl::Edit::Delete, section, key, QString()});
}

void TIniFile::UpdateFile()
{
    d->flush();
}

void TIniFile::BeginUpdate()
{
    ++d->batchDepth;
}

void TIniFile::EndUpdate()
{
    if (d->batchDepth > 0 && --d->batchDepth == 0)
        d->flush();
}

void TIniFile::KeepInMemory()
{
    d->inMemory = true;
}

TIniFileUpdate::TIniFileUpdate(TIniFile& ini) : ini_(ini), exceptions_(std::uncaught_exceptions())
{
    ini_.BeginUpdate();
}

TIniFileUpdate::~TIniFileUpdate() noexcept(false)
{
    if (std::uncaught_exceptions() == exceptions_) {
        ini_.EndUpdate();
        return;
    }
    try {
        ini_.EndUpdate();
    } catch (const EIniFileException&) {
        // The exception on its way out says what went wrong.
    }
}
