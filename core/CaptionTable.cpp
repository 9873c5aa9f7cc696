/*
 * Puts the texts of the per-window caption tables onto live forms and checks that a table fits its
 * form. CaptionTable picks the table by window number, ApplyCaptionTable walks it in order, and
 * apply finds each entry's component by name and writes the text that CaptionText chose for the
 * language. A target that is absent or of the wrong kind is passed over silently while writing.
 * MissingCaptionTargets runs whyNot over the same table to list such entries without changing the
 * form.
 */
#include "core/CaptionTable.h"

#include "core/Catalogue.h"
#include "core/forms/ChartSlot.h"
#include "platform/ui/Controls.h"

std::span<const CaptionEntry> CaptionTable(int n)
{
    if (n == 1)
        return CaptionTableMain();
    if (n >= 2 && n <= 10)
        return CaptionTable2To10(n);
    if (n >= 11 && n <= 34)
        return CaptionTable11To34(n);
    return {};
}

QString CaptionText(const CaptionEntry& e, bool czech)
{
    // A catalogue number wins over the literals; the builders that take one leave en and cs null.
    if (e.text != 0)
        return TextCis(e.text, czech);
    const char16_t* s = (czech && e.cs) ? e.cs : e.en;
    return s ? QString::fromUtf16(s) : QString();
}

namespace {

// The list of items a control holds, when it holds one.
TStrings* itemsOf(TComponent* c)
{
    if (auto* combo = dynamic_cast<TComboBox*>(c))
        return combo->Items();
    if (auto* list = dynamic_cast<TListBox*>(c))
        return list->Items();
    if (auto* group = dynamic_cast<TRadioGroup*>(c))
        return group->Items();
    return nullptr;
}

// Why an entry cannot be written onto the form; empty when it can.
QString whyNot(const TForm* form, const CaptionEntry& e)
{
    if (e.prop == CaptionProp::Title)
        return {};
    const QString name = QString::fromLatin1(e.control);
    TComponent* c = form->FindComponent(name);
    if (!c)
        return name;
    switch (e.prop) {
    case CaptionProp::Caption:
    case CaptionProp::Hint:
        if (!dynamic_cast<TControl*>(c) && !dynamic_cast<TMenuItem*>(c))
            return name;
        return {};
    case CaptionProp::Cell: {
        auto* grid = dynamic_cast<TStringGrid*>(c);
        if (!grid || e.col >= grid->ColCount() || e.row >= grid->RowCount())
            return QStringLiteral("%1(%2,%3)").arg(name).arg(e.col).arg(e.row);
        return {};
    }
    case CaptionProp::Item: {
        TStrings* items = itemsOf(c);
        // An index equal to Count passes because apply appends there: with 3 items, 0 to 2
        // replace, 3 appends and 4 is reported.
        if (!items || e.col > items->Count())
            return QStringLiteral("%1[%2]").arg(name).arg(e.col);
        return {};
    }
    case CaptionProp::LeftAxisTitle:
    case CaptionProp::BottomAxisTitle:
        return dynamic_cast<TChartSlot*>(c) ? QString() : name;
    // Already answered before the switch; the case is here so that the switch names every
    // CaptionProp.
    case CaptionProp::Title:
        break;
    }
    return {};
}

void apply(TForm* form, const CaptionEntry& e, bool czech)
{
    const QString text = CaptionText(e, czech);
    if (e.prop == CaptionProp::Title) {
        form->SetCaption(text);
        return;
    }
    TComponent* c = form->FindComponent(QString::fromLatin1(e.control));
    // Menu items are tried apart from controls. If the name was not found, both casts give null
    // and nothing is written.
    auto* control = dynamic_cast<TControl*>(c);
    auto* item = dynamic_cast<TMenuItem*>(c);
    switch (e.prop) {
    case CaptionProp::Caption:
        if (control)
            control->SetCaption(text);
        else if (item)
            item->SetCaption(text);
        break;
    case CaptionProp::Hint:
        if (control)
            control->SetHint(text);
        else if (item)
            item->SetHint(text);
        break;
    case CaptionProp::Cell:
        if (auto* grid = dynamic_cast<TStringGrid*>(c);
            grid && e.col < grid->ColCount() && e.row < grid->RowCount())
            grid->SetCells(e.col, e.row, text);
        break;
    case CaptionProp::Item:
        if (TStrings* items = itemsOf(c)) {
            // Appending raises Count, so new items must stand in the table in rising index order.
            if (e.col < items->Count())
                items->SetStrings(e.col, text);
            else if (e.col == items->Count())
                items->Add(text);
        }
        break;
    case CaptionProp::LeftAxisTitle:
        if (auto* chart = dynamic_cast<TChartSlot*>(c))
            chart->LeftAxis.Title.Caption = text;
        break;
    case CaptionProp::BottomAxisTitle:
        if (auto* chart = dynamic_cast<TChartSlot*>(c))
            chart->BottomAxis.Title.Caption = text;
        break;
    case CaptionProp::Title:
        break;
    }
}

}  // namespace

void ApplyCaptionTable(TForm* form, int n, bool czech)
{
    if (!form)
        return;
    for (const CaptionEntry& e : CaptionTable(n))
        apply(form, e, czech);
}

QStringList MissingCaptionTargets(const TForm* form, int n)
{
    QStringList missing;
    // The list follows the table order, and a missing control with both a caption and a hint entry
    // appears twice.
    for (const CaptionEntry& e : CaptionTable(n))
        if (QString why = whyNot(form, e); !why.isEmpty())
            missing << why;
    return missing;
}
