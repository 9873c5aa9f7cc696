// The per-user settings store of the chart library, in place of the desktop registry:
// every key is a section of one INI file under the user's configuration folder, and
// every value keeps its kind (text or number), so that reading a value as the wrong
// kind fails as the registry's read would.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

class TIniFile;

class ERegistryException : public std::runtime_error {
public:
    explicit ERegistryException(const QString& message);
    QString Message() const;
};

class TRegistry {
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // Keys are paths like "SOFTWARE\Maker\Product\Editor" (case-insensitive).
    bool OpenKey(const QString& Key, bool CanCreate);
    bool OpenKeyReadOnly(const QString& Key);  // false when the key does not exist
    void CloseKey();
    QString CurrentPath() const;
    bool KeyExists(const QString& Key) const;
    bool DeleteKey(const QString& Key);

    bool ValueExists(const QString& Name) const;
    QStringList GetValueNames() const;
    // Fail with ERegistryException when the value is missing or of another kind.
    QString ReadString(const QString& Name) const;
    int ReadInteger(const QString& Name) const;
    bool ReadBool(const QString& Name) const;  // a number: 0 is false
    // Fail with ERegistryException when no key is open for writing or the file
    // cannot be written.
    void WriteString(const QString& Name, const QString& Value);
    void WriteInteger(const QString& Name, int Value);
    void WriteBool(const QString& Name, bool Value);
    bool DeleteValue(const QString& Name);

private:
    QString raw(const QString& Name) const;
    void write(const QString& Name, const QString& Stored);

    std::unique_ptr<TIniFile> FIni;
    QString FKey;
    bool FOpen = false;
    bool FReadOnly = false;
};

// The file behind the store: "<user configuration folder>/Ormeta/Registry.ini"
// unless a program or a test chose another one.
QString RegistryFileName();
void SetRegistryFileName(const QString& FileName);
