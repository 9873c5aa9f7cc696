// A window that keeps its selection in a file-scope variable.
#include <QString>
#include <functional>

namespace {
QString selectedValue;  // the last value chosen
}  // namespace

std::function<void()> onChosen;

QString Selected() { return selectedValue; }
