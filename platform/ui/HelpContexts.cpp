/*
 * Keeps help topics in a side table keyed by control, with one handler that shows a topic. Set and
 * SetHandler create the table on first use, while the queries leave it absent and answer 0 or
 * false.
 */
#include "platform/ui/HelpContexts.h"

#include "platform/ui/Control.h"

#include <unordered_map>

namespace HelpContexts {

namespace {

// A control that goes takes its topic with it.
class Table : public TComponent {
public:
    void Notification(TComponent* c, TOperation operation) override
    {
        // Without this erase, a new control at the same address would inherit the old topic.
        if (operation == opRemove)
            contexts.erase(static_cast<const TComponent*>(c));
    }
    std::unordered_map<const TComponent*, int> contexts;
    Handler handler;
};

Table* table(bool create)
{
    static Table* t = nullptr;  // lives as long as the program
    if (!t && create)
        t = new Table;
    return t;
}

}  // namespace

void Set(TControl* control, int context)
{
    if (!control)
        return;
    Table* t = table(true);
    // Topic 0 means none, so it is stored as absence.
    if (context == 0) {
        t->contexts.erase(control);
        return;
    }
    t->contexts[control] = context;
    control->FreeNotification(t);
}

int Of(const TControl* control)
{
    const Table* t = table(false);
    if (!t || !control)
        return 0;
    const auto it = t->contexts.find(control);
    return it == t->contexts.end() ? 0 : it->second;
}

int Effective(const TControl* control)
{
    // With topic 10 on a form and 20 on its panel, an untagged button in the panel yields 20.
    for (const TControl* c = control; c; c = c->Parent())
        if (const int context = Of(c))
            return context;
    return 0;
}

void SetHandler(Handler handler) { table(true)->handler = std::move(handler); }

bool HasHandler()
{
    const Table* t = table(false);
    return t && t->handler;
}

void Forget()
{
    // Topics stay; just the handler goes.
    if (Table* t = table(false))
        t->handler = nullptr;
}

bool Show(int context)
{
    Table* t = table(false);
    return t && t->handler && t->handler(context);
}

}  // namespace HelpContexts
