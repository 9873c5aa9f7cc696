/*
 * Keeps registry-style keys and typed values in an INI file: the normalized key path is the
 * section name, and the stored text itself shows a value's kind. A successful OpenKey leaves the
 * file object in FIni and the section in FKey, and the value methods work on these until CloseKey.
 * Reads fetch the text through raw() and then check its kind; the Write methods meet in write().
 * KeyExists and DeleteKey need no open key and use a file object of their own.
 */
#include "platform/registry/Registry.h"

#include "platform/profile/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString& fileOverride()
{
    static QString name;
    return name;
}

// "/SOFTWARE/Maker/" becomes "SOFTWARE\Maker", so both spellings reach the same section. Case is
// left alone because section lookup ignores it.
QString normalizeKey(QString key)
{
    key.replace(QLatin1Char('/'), QLatin1Char('\\'));
    while (key.startsWith(QLatin1Char('\\')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('\\')))
        key.chop(1);
    return key;
}

// Values keep their kind: numbers as "dword:" and eight hexadecimal digits, texts in
// double quotes (a value edited by hand without them reads as text).
const QString kDword = QStringLiteral("dword:");

// A text cannot pass for a number: WriteString puts a quote first, so the text dword:5 is stored
// as "dword:5" with its quotes.
bool isDword(const QString& stored)
{
    return stored.startsWith(kDword);
}

}  // namespace

ERegistryException::ERegistryException(const QString& message) : std::runtime_error(message.toStdString()) {}

QString ERegistryException::Message() const
{
    return QString::fromStdString(what());
}

QString RegistryFileName()
{
    if (!fileOverride().isEmpty())
        return fileOverride();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Ormeta/Registry.ini");
}

void SetRegistryFileName(const QString& FileName)
{
    // An empty name brings back the default path. A key that is already open keeps the file object
    // it was opened with.
    fileOverride() = FileName;
}

// Defined here, where TIniFile is complete, since the unique_ptr member must be able to delete it.
TRegistry::TRegistry() = default;
TRegistry::~TRegistry() = default;

bool TRegistry::KeyExists(const QString& Key) const
{
    const TIniFile ini(RegistryFileName());
    return ini.SectionExists(normalizeKey(Key));
}

bool TRegistry::OpenKey(const QString& Key, bool CanCreate)
{
    // Closing comes first, so a failed open leaves no key open rather than the previous one.
    CloseKey();
    const QString key = normalizeKey(Key);
    auto ini = std::make_unique<TIniFile>(RegistryFileName());
    if (!CanCreate && !ini->SectionExists(key))
        return false;
    // Only the folder is made here; the section itself appears with the first value written.
    if (CanCreate)
        QDir().mkpath(QFileInfo(RegistryFileName()).absolutePath());
    FIni = std::move(ini);
    FKey = key;
    FOpen = true;
    FReadOnly = false;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& Key)
{
    const bool ok = OpenKey(Key, false);
    // Set after OpenKey, which resets the flag.
    FReadOnly = ok;
    return ok;
}

void TRegistry::CloseKey()
{
    FIni.reset();
    FKey.clear();
    FOpen = false;
    FReadOnly = false;
}

QString TRegistry::CurrentPath() const
{
    return FKey;
}

bool TRegistry::DeleteKey(const QString& Key)
{
    TIniFile ini(RegistryFileName());
    const QString key = normalizeKey(Key);
    if (!ini.SectionExists(key))
        return false;
    ini.EraseSection(key);
    return true;
}

bool TRegistry::ValueExists(const QString& Name) const
{
    return FOpen && FIni->ValueExists(FKey, Name);
}

QStringList TRegistry::GetValueNames() const
{
    return FOpen ? FIni->ReadSection(FKey) : QStringList();
}

QString TRegistry::raw(const QString& Name) const
{
    // Tested first because the INI read would return its default for a missing value. With no key
    // open this throws too.
    if (!ValueExists(Name))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return FIni->ReadString(FKey, Name, QString());
}

QString TRegistry::ReadString(const QString& Name) const
{
    const QString stored = raw(Name);
    if (isDword(stored))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    // The length test keeps a lone quote from counting as both ends. Only the outer pair goes, so
    // quotes inside the text survive.
    if (stored.size() >= 2 && stored.startsWith(QLatin1Char('"')) && stored.endsWith(QLatin1Char('"')))
        return stored.mid(1, stored.size() - 2);
    return stored;
}

int TRegistry::ReadInteger(const QString& Name) const
{
    const QString stored = raw(Name);
    bool ok = false;
    // For a text ok stays false, so one exception covers both the wrong kind and unreadable
    // digits.
    const uint v = isDword(stored) ? stored.mid(kDword.size()).toUInt(&ok, 16) : 0;
    if (!ok)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(Name));
    return int(v);
}

bool TRegistry::ReadBool(const QString& Name) const
{
    return ReadInteger(Name) != 0;
}

void TRegistry::write(const QString& Name, const QString& Stored)
{
    if (!FOpen || FReadOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(Name));
    try {
        FIni->WriteString(FKey, Name, Stored);
    } catch (const EIniFileException& e) {
        throw ERegistryException(QStringLiteral("Failed to set data for '%1': %2").arg(Name, e.Message()));
    }
}

void TRegistry::WriteString(const QString& Name, const QString& Value)
{
    write(Name, QLatin1Char('"') + Value + QLatin1Char('"'));
}

void TRegistry::WriteInteger(const QString& Name, int Value)
{
    // The cast keeps negative numbers within eight digits: -1 is stored as dword:ffffffff and
    // ReadInteger casts it back to -1; 255 gives dword:000000ff.
    write(Name, kDword + QStringLiteral("%1").arg(uint(Value), 8, 16, QLatin1Char('0')));
}

void TRegistry::WriteBool(const QString& Name, bool Value)
{
    WriteInteger(Name, Value ? 1 : 0);
}

bool TRegistry::DeleteValue(const QString& Name)
{
    if (!FOpen || FReadOnly || !ValueExists(Name))
        return false;
    FIni->DeleteKey(FKey, Name);
    return true;
}
