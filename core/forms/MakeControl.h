// Small builders the window classes use to create their controls: each control is owned
// by its window (destroyed with it), named as the program refers to it and placed on its
// parent.
#pragma once
#include "platform/ui/Control.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"

template <class T>
T* MakeControl(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
               int width, int height)
{
    auto* c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

template <class T>
T* MakeMenu(TComponent* owner, const char* name)
{
    auto* m = new T(owner);
    m->SetName(QString::fromLatin1(name));
    return m;
}

inline TMenuItem* MakeMenuItem(TComponent* owner, TMenuItem* parent, const char* name)
{
    auto* item = new TMenuItem(owner);
    item->SetName(QString::fromLatin1(name));
    parent->Add(item);
    return item;
}

inline TTimer* MakeTimer(TComponent* owner, const char* name)
{
    auto* t = new TTimer(owner);
    t->SetName(QString::fromLatin1(name));
    t->SetEnabled(false);
    return t;
}

// Row count before column count, then the fixed rows and columns (which must stay below
// the counts).
inline void SetGridShape(TStringGrid* grid, int cols, int rows, int fixedCols, int fixedRows)
{
    grid->SetRowCount(rows);
    grid->SetColCount(cols);
    grid->SetFixedCols(fixedCols);
    grid->SetFixedRows(fixedRows);
}
