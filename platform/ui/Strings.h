// A list of texts with an object slot per line: memo lines, list and combo items,
// radio group items. Every change is announced (after EndUpdate when updates are batched).
#pragma once
#include "platform/ui/Classes.h"

#include <QStringList>
#include <cstdint>

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;
    virtual ~TStrings();

    int Count() const { return int(lines_.size()); }
    // Out-of-range indexes throw std::out_of_range (never undefined behaviour).
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }
    void SetStrings(int index, const QString& s);
    void Put(int index, const QString& s) { SetStrings(index, s); }
    TObject* Objects(int index) const;
    void SetObjects(int index, TObject* object);
    // The object slot used as a plain number (item colours and the like).
    std::intptr_t ObjectValue(int index) const;
    void SetObjectValue(int index, std::intptr_t value);

    virtual int Add(const QString& s);
    int AddObject(const QString& s, TObject* object);
    void AddStrings(const TStrings& other);
    void AddStrings(const QStringList& other);
    virtual void Insert(int index, const QString& s);
    void InsertObject(int index, const QString& s, TObject* object);
    void Delete(int index);
    void Clear();
    void Exchange(int i, int j);
    void Move(int from, int to);
    // Replaces everything with the other list's lines and objects.
    void Assign(const TStrings& other);

    // State bits a control keeps per line (selection, check marks); they travel with
    // the line through inserts, deletes and exchanges and start at 0. No change event.
    std::uint32_t LineState(int index) const;
    void SetLineState(int index, std::uint32_t state);

    // Case-insensitive, as the toolkit's lists compare; -1 when absent.
    virtual int IndexOf(const QString& s) const;
    int IndexOfObject(TObject* object) const;

    // All lines, each followed by CR LF.
    QString Text() const;
    // Splits on CR LF, LF or CR; a final line break adds no empty line.
    void SetText(const QString& text);
    // Comma-separated, quoted where needed.
    QString CommaText() const;

    QStringList ToStringList() const;
    void SetStringList(const QStringList& lines);

    // Reads/writes a text file in the system's 8-bit code page (Windows-1250).
    bool LoadFromFile(const QString& fileName);
    bool SaveToFile(const QString& fileName) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // For the program: fired after every change (or once after EndUpdate).
    TNotifyEvent OnChange;
    // For the owning control (keeps its state and peer in step). Not for program use.
    std::function<void()> OnChangedInternal;

protected:
    void Changed();

    struct Line {
        QString text;
        TObject* object = nullptr;
        std::uint32_t state = 0;
    };
    // A sorted list puts assigned lines in order.
    virtual void sortAfterAssign() {}
    std::vector<Line> lines_;

private:
    void checkIndex(int index) const;
    int updateCount_ = 0;
    bool pendingChange_ = false;
};

enum TDuplicates { dupIgnore, dupAccept, dupError };

// A free-standing list with optional sorting.
class TStringList : public TStrings {
public:
    bool Sorted() const { return sorted_; }
    void SetSorted(bool sorted);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates d) { duplicates_ = d; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool cs) { caseSensitive_ = cs; }
    void Sort();

    int Add(const QString& s) override;
    void Insert(int index, const QString& s) override;  // not allowed on a sorted list
    int IndexOf(const QString& s) const override;

protected:
    void sortAfterAssign() override;

private:
    int compare(const QString& a, const QString& b) const;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};
