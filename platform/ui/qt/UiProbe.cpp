/*
 * A timer in the program's event loop looks for a request file and answers it with a JSON picture
 * of the visible top-level windows. Each window goes through describeWindow, which describes the
 * window itself and then its listed child widgets as one flat array; menus, tab bars and item
 * views add their entries as items. Rectangles are written as x, y, width, height in global screen
 * coordinates, so a reader can aim pointer events at them directly. The walk touches live widgets,
 * so it must run on the GUI thread.
 */
#include "platform/ui/qt/UiProbe.h"
#include "platform/ui/qt/QtPeer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <functional>

using namespace Qt::StringLiterals;

namespace qtpeers {
namespace {

// Bounds the answer for a large model. rowsOf tests it once per row, before the columns, so a row
// begun at 399 items with three visible columns ends at 402.
constexpr int maxItemsPerView = 400;

QJsonArray rectOf(const QRect& r) { return QJsonArray{r.x(), r.y(), r.width(), r.height()}; }

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

QJsonObject item(const QString& text, const QRect& globalRect)
{
    return QJsonObject{{u"text"_s, text}, {u"rect"_s, rectOf(globalRect)}};
}

// Lists the visible actions of a menu or menu bar, without separators. Each of the two classes has
// its own geometry call, hence the casts; it gives host coordinates, which are then mapped to the
// screen.
QJsonArray actionsOf(const QWidget* host)
{
    QJsonArray items;
    for (QAction* a : host->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        QRect r;
        if (auto* bar = qobject_cast<const QMenuBar*>(host))
            r = bar->actionGeometry(a);
        else if (auto* menu = qobject_cast<const QMenu*>(host))
            r = menu->actionGeometry(a);
        QJsonObject o = item(a->text(), QRect(host->mapToGlobal(r.topLeft()), r.size()));
        if (!a->objectName().isEmpty())
            o[u"name"_s] = a->objectName();
        o[u"enabled"_s] = a->isEnabled();
        // Only the presence of a submenu is told here; its entries appear once it is open, when it
        // is a visible top-level window itself.
        if (a->menu())
            o[u"submenu"_s] = true;
        if (a->isCheckable())
            o[u"checked"_s] = a->isChecked();
        items.append(o);
    }
    return items;
}

// The rows of a list, tree or table that show in its viewport.
QJsonArray rowsOf(const QAbstractItemView* view)
{
    QJsonArray items;
    const QAbstractItemModel* model = view->model();
    if (!model)
        return items;
    const QRect viewport = view->viewport()->rect();
    // The lambda calls itself for expanded branches, which needs a named std::function. Cells
    // outside the viewport are dropped by their visual rectangle, so the cap counts listed cells,
    // not visited rows.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model->rowCount(parent) && items.size() < maxItemsPerView; ++row) {
            for (int column = 0; column < model->columnCount(parent); ++column) {
                const QModelIndex index = model->index(row, column, parent);
                const QRect r = view->visualRect(index);
                if (r.isValid() && viewport.intersects(r))
                    items.append(item(index.data().toString(),
                                      QRect(view->viewport()->mapToGlobal(r.topLeft()), r.size())));
            }
            // Tree views show the children of column 0, so that index decides on expansion;
            // children of a collapsed row are not visited.
            const QModelIndex first = model->index(row, 0, parent);
            auto* tree = qobject_cast<const QTreeView*>(view);
            if (tree && tree->isExpanded(first))
                walk(first);
        }
    };
    walk(QModelIndex());
    return items;
}

QJsonObject describe(const QWidget* w)
{
    QJsonObject o{{u"class"_s, QString::fromLatin1(w->metaObject()->className())},
                  {u"rect"_s, rectOf(globalRect(w))},
                  {u"enabled"_s, w->isEnabled()}};
    if (!w->objectName().isEmpty())
        o[u"name"_s] = w->objectName();
    if (w->hasFocus())
        o[u"focus"_s] = true;
    if (!w->toolTip().isEmpty())
        o[u"hint"_s] = w->toolTip();
    // At most one branch applies, adding the keys that suit the type. worthListing names the same
    // types, so a type added here needs adding there too, or its unnamed widgets stay out of the
    // answer.
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
        o[u"text"_s] = b->text();
        if (b->isCheckable())
            o[u"checked"_s] = b->isChecked();
    } else if (auto* l = qobject_cast<const QLabel*>(w)) {
        // A label with a buddy keeps its accelerator marker: report the text it shows.
        o[u"text"_s] = l->buddy() ? qtpeers::labelText(l->text()) : l->text();
    } else if (auto* e = qobject_cast<const QLineEdit*>(w)) {
        o[u"text"_s] = e->text();
    } else if (auto* c = qobject_cast<const QComboBox*>(w)) {
        o[u"text"_s] = c->currentText();
    } else if (auto* tabs = qobject_cast<const QTabBar*>(w)) {
        QJsonArray items;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i))
                items.append(item(tabs->tabText(i), QRect(tabs->mapToGlobal(tabs->tabRect(i).topLeft()),
                                                          tabs->tabRect(i).size())));
        o[u"items"_s] = items;
        // With no current tab the index is -1 and tabText gives an empty string.
        o[u"current"_s] = tabs->tabText(tabs->currentIndex());
    } else if (auto* view = qobject_cast<const QAbstractItemView*>(w)) {
        o[u"items"_s] = rowsOf(view);
        o[u"current"_s] = view->currentIndex().data().toString();
    } else if (qobject_cast<const QMenuBar*>(w)) {
        o[u"items"_s] = actionsOf(w);
    }
    return o;
}

bool worthListing(const QWidget* w)
{
    return !w->objectName().isEmpty() || qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w)
           || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTabBar*>(w)
           || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QMenuBar*>(w)
           || qobject_cast<const QComboBox*>(w);
}

QJsonObject describeWindow(const QWidget* window)
{
    QJsonObject o = describe(window);
    o[u"title"_s] = window->windowTitle();
    o[u"frame"_s] = rectOf(window->frameGeometry());
    o[u"active"_s] = window->isActiveWindow();
    o[u"modal"_s] = window->windowModality() != Qt::NonModal;
    if (auto* menu = qobject_cast<const QMenu*>(window)) {
        o[u"items"_s] = actionsOf(menu);
        return o;
    }
    QJsonArray widgets;
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        // Child windows are skipped because snapshot lists them as top-level windows; isVisible
        // also fails for a widget whose parent is hidden.
        if (child->isWindow() || !child->isVisible() || !worthListing(child))
            continue;
        widgets.append(describe(child));
    }
    o[u"widgets"_s] = widgets;
    return o;
}

QByteArray snapshot()
{
    QJsonArray windows;
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.append(describeWindow(w));
    QJsonObject all{{u"windows"_s, windows}};
    if (const QWidget* modal = QApplication::activeModalWidget())
        all[u"modal"_s] = modal->windowTitle();
    if (const QWidget* active = QApplication::activeWindow())
        all[u"active"_s] = active->windowTitle();
    return QJsonDocument(all).toJson(QJsonDocument::Compact);
}

}  // namespace

void InstallUiProbe()
{
    const QString folder = qEnvironmentVariable("ORMETA_UI_PROBE");
    if (folder.isEmpty() || !QCoreApplication::instance())
        return;
    static QTimer* timer = nullptr;
    if (timer)
        return;
    timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [dir = QDir(folder)] {
        const QString request = dir.filePath(QStringLiteral("request"));
        if (!QFile::exists(request))
            return;
        // QSaveFile writes to a temporary file and renames it on commit, so a reader finds either
        // the old answer or the complete new one. The request is removed only after that, so its
        // disappearance can serve as the signal to read.
        QSaveFile out(dir.filePath(QStringLiteral("windows.json")));
        if (out.open(QIODevice::WriteOnly)) {
            out.write(snapshot());
            out.commit();
        }
        QFile::remove(request);
    });
    timer->start(40);
}

}  // namespace qtpeers
