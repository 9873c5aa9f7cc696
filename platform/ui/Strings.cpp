/*
 * Holds lines of text in one vector, each with an object slot and state bits, and reports edits
 * through Changed(). That method either calls the two handlers or, while an update is open, only
 * notes that a change is pending; the outermost EndUpdate() then reports it once. Bulk operations
 * are built from the virtual Add() and Insert(), so the sorted list only has to override those to
 * keep its order. File and text input passes through splitLines() and SetStringList(), which ends
 * in the same Add().
 */
#include "platform/ui/Strings.h"
#include "platform/sys/SafeSave.h"

#include "platform/text/CodePage.h"

#include <QFile>
#include <algorithm>
#include <stdexcept>

TStrings::~TStrings() = default;

// Must run before the casts to size_t in the callers: -1 would otherwise turn into a huge unsigned
// index.
void TStrings::checkIndex(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
}

QString TStrings::Strings(int index) const
{
    checkIndex(index);
    return lines_[size_t(index)].text;
}

void TStrings::SetStrings(int index, const QString& s)
{
    checkIndex(index);
    // Writing back the same text is not a change, so no handler runs.
    if (lines_[size_t(index)].text == s)
        return;
    lines_[size_t(index)].text = s;
    Changed();
}

TObject* TStrings::Objects(int index) const
{
    checkIndex(index);
    return lines_[size_t(index)].object;
}

void TStrings::SetObjects(int index, TObject* object)
{
    checkIndex(index);
    lines_[size_t(index)].object = object;
    Changed();
}

// Number and pointer share one slot, so setting either replaces the other.
std::intptr_t TStrings::ObjectValue(int index) const
{
    return reinterpret_cast<std::intptr_t>(Objects(index));
}

void TStrings::SetObjectValue(int index, std::intptr_t value)
{
    SetObjects(index, reinterpret_cast<TObject*>(value));
}

int TStrings::Add(const QString& s)
{
    lines_.push_back({s, nullptr});
    Changed();
    return Count() - 1;
}

// Add() is virtual and may place the line anywhere, so the object goes to the index it returns.
// The batch keeps handlers from running before the object is set.
int TStrings::AddObject(const QString& s, TObject* object)
{
    BeginUpdate();
    const int index = Add(s);
    lines_[size_t(index)].object = object;
    EndUpdate();
    return index;
}

void TStrings::AddStrings(const TStrings& other)
{
    BeginUpdate();
    const auto copy = other.lines_;  // `other` may be this list
    for (const Line& l : copy)
        AddObject(l.text, l.object);
    EndUpdate();
}

void TStrings::AddStrings(const QStringList& other)
{
    BeginUpdate();
    for (const QString& s : other)
        Add(s);
    EndUpdate();
}

void TStrings::Insert(int index, const QString& s)
{
    // Unlike checkIndex(), index == Count() is allowed here and appends.
    if (index < 0 || index > Count())
        throw std::out_of_range("list index out of bounds (" + std::to_string(index) + ")");
    lines_.insert(lines_.begin() + index, Line{s, nullptr});
    Changed();
}

void TStrings::InsertObject(int index, const QString& s, TObject* object)
{
    BeginUpdate();
    Insert(index, s);
    lines_[size_t(index)].object = object;
    EndUpdate();
}

void TStrings::Delete(int index)
{
    checkIndex(index);
    lines_.erase(lines_.begin() + index);
    Changed();
}

void TStrings::Clear()
{
    if (lines_.empty())
        return;
    lines_.clear();
    Changed();
}

void TStrings::Exchange(int i, int j)
{
    checkIndex(i);
    checkIndex(j);
    if (i == j)
        return;
    std::swap(lines_[size_t(i)], lines_[size_t(j)]);
    Changed();
}

// `to` is the line's final index, counted after the removal. Moving 0 to 2 in A, B, C leaves B, C
// after the erase, and inserting at 2 gives B, C, A.
void TStrings::Move(int from, int to)
{
    checkIndex(from);
    checkIndex(to);
    if (from == to)
        return;
    Line l = lines_[size_t(from)];
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, l);
    Changed();
}

void TStrings::Assign(const TStrings& other)
{
    if (&other == this)
        return;
    lines_ = other.lines_;
    // State bits belong to the control that shows the other list, so the copied lines start again
    // at 0.
    for (Line& l : lines_)
        l.state = 0;
    sortAfterAssign();
    Changed();
}

std::uint32_t TStrings::LineState(int index) const
{
    checkIndex(index);
    return lines_[size_t(index)].state;
}

void TStrings::SetLineState(int index, std::uint32_t state)
{
    checkIndex(index);
    lines_[size_t(index)].state = state;
}

int TStrings::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[size_t(i)].text.compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfObject(TObject* object) const
{
    for (int i = 0; i < Count(); ++i)
        if (lines_[size_t(i)].object == object)
            return i;
    return -1;
}

QString TStrings::Text() const
{
    QString result;
    for (const Line& l : lines_) {
        result += l.text;
        result += QLatin1String("\r\n");
    }
    return result;
}

// A break ends the current line, even an empty one, and text after the last break counts only if
// it has characters. "a\r\n\r\nb" gives "a", "" and "b"; "a\n" gives just "a"; empty text gives no
// lines.
static QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString current;
    bool pending = false;  // a line was started
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            pending = false;
            // Skips the LF of a CR LF pair, which would otherwise count as a second break and add
            // an empty line.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            continue;
        }
        current += c;
        pending = true;
    }
    if (pending)
        lines << current;
    return lines;
}

void TStrings::SetText(const QString& text) { SetStringList(splitLines(text)); }

QString TStrings::CommaText() const
{
    QStringList parts;
    for (const Line& l : lines_) {
        const QString& s = l.text;
        // An empty line is written as "" so that it still shows as an item. Inner quotes are
        // doubled: the line a "b" becomes "a ""b""".
        const bool quote = s.isEmpty() || s.contains(QLatin1Char(',')) ||
                           s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char('"'));
        if (!quote) {
            parts << s;
            continue;
        }
        QString q = s;
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        parts << QLatin1Char('"') + q + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(','));
}

QStringList TStrings::ToStringList() const
{
    QStringList list;
    list.reserve(Count());
    for (const Line& l : lines_)
        list << l.text;
    return list;
}

void TStrings::SetStringList(const QStringList& lines)
{
    BeginUpdate();
    // Clears the vector directly, as the batch reports the whole replacement once. Objects and
    // state bits of the old lines go with it.
    lines_.clear();
    for (const QString& s : lines)
        Add(s);
    pendingChange_ = true;  // even an empty list replacing an empty one is a change
    EndUpdate();
}

// The list stays as it was when the file can't be opened.
bool TStrings::LoadFromFile(const QString& fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SetText(CodePage::ToUnicode(f.readAll()));
    return true;
}

bool TStrings::SaveToFile(const QString& fileName) const
{
    // Written beside the old file and renamed over it only when complete.
    return SafeSave::WriteBytes(fileName, CodePage::FromUnicode(Text()));
}

void TStrings::BeginUpdate() { ++updateCount_; }

// Calls nest: with two updates open the first EndUpdate() only lowers the count to 1, and the
// second reports. A call without a matching BeginUpdate() does nothing.
void TStrings::EndUpdate()
{
    if (updateCount_ == 0)
        return;
    if (--updateCount_ == 0 && pendingChange_)
        Changed();
}

void TStrings::Changed()
{
    if (updateCount_ > 0) {
        pendingChange_ = true;
        return;
    }
    // Reset before the handlers run, so that a batch opened inside a handler starts with no
    // leftover change.
    pendingChange_ = false;
    // The owning control goes first, so it has caught up by the time the program's handler looks
    // at it.
    if (OnChangedInternal)
        OnChangedInternal();
    if (OnChange)
        OnChange(nullptr);
}

// --- TStringList

int TStringList::compare(const QString& a, const QString& b) const
{
    return a.compare(b, caseSensitive_ ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void TStringList::SetSorted(bool sorted)
{
    if (sorted_ == sorted)
        return;
    sorted_ = sorted;
    if (sorted_)
        Sort();
}

void TStringList::sortAfterAssign()
{
    if (sorted_) {
        // SetSorted() returns early when the flag already matches, so it is lowered first to force
        // a fresh sort.
        sorted_ = false;
        SetSorted(true);
    }
}

void TStringList::Sort()
{
    // A stable sort keeps lines that compare equal, such as "a" and "A" without case sensitivity,
    // in their earlier order.
    std::stable_sort(lines_.begin(), lines_.end(),
                     [this](const Line& a, const Line& b) { return compare(a.text, b.text) < 0; });
    Changed();
}

// On a sorted list the binary search finds the first line not less than `s`, which is both the
// insert position and the place where an equal line would be. Adding "b" to a, b, c finds index 1:
// dupIgnore returns 1 and adds nothing, dupError throws, dupAccept inserts before the old "b". The
// duplicate setting plays no part on an unsorted list.
int TStringList::Add(const QString& s)
{
    if (!sorted_)
        return TStrings::Add(s);
    auto it = std::lower_bound(lines_.begin(), lines_.end(), s,
                               [this](const Line& l, const QString& v) { return compare(l.text, v) < 0; });
    const int index = int(it - lines_.begin());
    if (it != lines_.end() && compare(it->text, s) == 0) {
        if (duplicates_ == dupIgnore)
            return index;
        if (duplicates_ == dupError)
            throw std::invalid_argument("string list does not allow duplicates");
    }
    lines_.insert(it, Line{s, nullptr});
    Changed();
    return index;
}

void TStringList::Insert(int index, const QString& s)
{
    if (sorted_)
        throw std::logic_error("operation not allowed on sorted list");
    TStrings::Insert(index, s);
}

// Follows the list's own case setting, where the base version ignores case.
int TStringList::IndexOf(const QString& s) const
{
    for (int i = 0; i < Count(); ++i)
        if (compare(lines_[size_t(i)].text, s) == 0)
            return i;
    return -1;
}
