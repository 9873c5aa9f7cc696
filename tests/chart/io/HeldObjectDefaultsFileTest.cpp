// A series, a tool or an animation, and the objects it or the chart holds (pens, fonts,
// gradients, frames, shadows, boxes, axes, titles…), keep every stored value through a
// chart file, also a value put back to the class's declared default where the owner starts
// it otherwise; and a held object's starting value is still left out and comes back.
#include "chart/engine/ChartRegistry.h"
#include "chart/engine/ChartSeries.h"
#include "chart/extra/ExtraLibrary.h"
#include "chart/io/ChartFileFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

namespace held_object_defaults_file_test {

using namespace duz;
using namespace duz::iotest;

// One step from an object to one it holds: a property, then an item of the collection
// that property gives (Item >= 0).
struct TStep {
    QString Prop;
    int Item = -1;
};

// A value of the owner, or of an object it holds, that the owner starts away from the
// class's declared default.
struct TTarget {
    std::vector<TStep> Path;  // from the owner to the object holding the property (empty: the owner)
    QString Prop;
    QString Start;  // the owner's starting value, as text
};

QString PathText(const TTarget& T)
{
    QString text;
    for (const TStep& s : T.Path) {
        text += s.Prop;
        if (s.Item >= 0)
            text += QStringLiteral("[%1]").arg(s.Item);
        text += QLatin1Char('.');
    }
    return text + T.Prop;
}

duz::TObject* Follow(duz::TObject* Owner, const std::vector<TStep>& Path)
{
    duz::TObject* obj = Owner;
    for (const TStep& s : Path) {
        const TPropInfo* p = obj ? obj->ClassInfo().FindProperty(s.Prop) : nullptr;
        obj = p ? p->GetObj(*obj) : nullptr;
        if (obj && s.Item >= 0) {
            auto* collection = dynamic_cast<TCollection*>(obj);
            obj = collection && s.Item < collection->Count() ? collection->Items(s.Item) : nullptr;
        }
        if (!obj)
            return nullptr;
    }
    return obj;
}

bool ValueKind(const TPropInfo& P)
{
    return P.IsOrdinal() || P.Kind == TPropKind::Float || P.Kind == TPropKind::String ||
           P.Kind == TPropKind::Strings;
}

QString ValueText(const duz::TObject& Obj, const TPropInfo& P)
{
    switch (P.Kind) {
    case TPropKind::Float:
        return QString::number(P.GetFloat(Obj), 'g', 17);
    case TPropKind::String:
        return QLatin1Char('\'') + P.GetStr(Obj) + QLatin1Char('\'');
    case TPropKind::Strings:
        return QLatin1Char('(') + P.GetStrings(Obj).join(QLatin1Char('|')) + QLatin1Char(')');
    default:
        return QString::number(P.GetOrd(Obj));
    }
}

// The class's declared default, or false where the property has none (always written).
bool ClassDefaultText(const TPropInfo& P, QString& Text)
{
    switch (P.Kind) {
    case TPropKind::Float:
        Text = QString::number(P.FloatDefault.value_or(0.0), 'g', 17);
        return true;
    case TPropKind::String:
        Text = QStringLiteral("''");
        return true;
    case TPropKind::Strings:
        Text = QStringLiteral("()");
        return true;
    default:
        if (!P.Default)
            return false;
        Text = QString::number(*P.Default);
        return true;
    }
}

void SetToClassDefault(duz::TObject& Obj, const TPropInfo& P)
{
    switch (P.Kind) {
    case TPropKind::Float:
        P.SetFloat(Obj, P.FloatDefault.value_or(0.0));
        return;
    case TPropKind::String:
        P.SetStr(Obj, QString());
        return;
    case TPropKind::Strings:
        P.SetStrings(Obj, QStringList());
        return;
    default:
        P.SetOrd(Obj, *P.Default);
        return;
    }
}

bool Settable(const TPropInfo& P)
{
    switch (P.Kind) {
    case TPropKind::Float:
        return bool(P.SetFloat);
    case TPropKind::String:
        return bool(P.SetStr);
    case TPropKind::Strings:
        return bool(P.SetStrings);
    default:
        return bool(P.SetOrd);
    }
}

// Every stored, settable value of the owner and of the objects it holds (at any depth,
// collection items included) that the owner starts away from its class's declared default.
void CollectTargets(duz::TObject& Obj, std::vector<TStep>& Path, std::set<const duz::TObject*>& Seen,
                    std::vector<TTarget>& Out)
{
    if (!Seen.insert(&Obj).second || Path.size() > 6)
        return;
    for (const TPropInfo& p : Obj.ClassInfo().Properties()) {
        if (p.Kind == TPropKind::Object) {
            // An object its owner does not store is not in the file at all.
            if (!IsStoredProp(Obj, p))
                continue;
            TPersistent* sub = p.GetObj(Obj);
            if (!sub)
                continue;
            if (auto* collection = dynamic_cast<TCollection*>(sub)) {
                for (int i = 0; i < collection->Count(); ++i) {
                    Path.push_back({p.Name, i});
                    CollectTargets(*collection->Items(i), Path, Seen, Out);
                    Path.pop_back();
                }
                continue;
            }
            Path.push_back({p.Name});
            CollectTargets(*sub, Path, Seen, Out);
            Path.pop_back();
            continue;
        }
        QString classDefault;
        if (!ValueKind(p) || p.AlwaysWritten || !Settable(p) || !IsStoredProp(Obj, p) ||
            !ClassDefaultText(p, classDefault))
            continue;
        const QString start = ValueText(Obj, p);
        if (start != classDefault)
            Out.push_back({Path, p.Name, start});
    }
}

// Values an owner computes, not settings: a clock's hands show the time.
struct TComputed {
    const char* Class;
    const char* Path;  // a regular expression over the whole path
};
const TComputed kComputed[] = {
    {"TClockGauge", R"(Value|Hands\[\d+\]\.(Format\.)?Value)"},
};

std::vector<TTarget> TargetsOf(duz::TObject& Owner)
{
    std::vector<TTarget> found;
    std::vector<TStep> path;
    std::set<const duz::TObject*> seen;
    CollectTargets(Owner, path, seen, found);
    std::vector<TTarget> out;
    for (const TTarget& t : found) {
        bool computed = false;
        for (const TComputed& c : kComputed)
            computed = computed || (Owner.ClassName() == QLatin1String(c.Class) &&
                                    QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(c.Path)))
                                        .match(PathText(t))
                                        .hasMatch());
        if (!computed)
            out.push_back(t);
    }
    return out;
}

const TPropInfo* PropOf(duz::TObject* Owner, const TTarget& T, duz::TObject*& Holder)
{
    Holder = Follow(Owner, T.Path);
    return Holder ? Holder->ClassInfo().FindProperty(T.Prop) : nullptr;
}

// An owner of each kind in a chart of its own: a series, a tool or an animation named
// "Owner1", or the chart itself (with a custom axis, so that its items are walked too).
struct TOwnerCase {
    const TClassInfo* Class;  // nullptr: the chart
    std::function<duz::TObject*(TChart&)> Make;
};

duz::TObject* OwnerIn(TChart& Chart, const TOwnerCase& C)
{
    if (!C.Class)
        return &Chart;
    return Chart.FindComponent(QStringLiteral("Owner1"));
}

std::vector<TOwnerCase> EveryOwner()
{
    std::vector<TOwnerCase> cases;
    cases.push_back({nullptr, [](TChart& Chart) -> duz::TObject* {
                         Chart.CustomAxes()->Add();
                         return &Chart;
                     }});
    std::set<const TClassInfo*> done;
    TDuzSeriesTypes& series = CheckDuzSeriesTypes();
    for (int i = 0; i < series.Count(); ++i) {
        const TClassInfo* cls = series[i]->SeriesClass;
        if (!cls || series[i]->FunctionClass || cls->IsAbstract() || !done.insert(cls).second)
            continue;
        cases.push_back({cls, [cls](TChart& Chart) -> duz::TObject* {
                             auto* s = dynamic_cast<TChartSeries*>(CreateObject(*cls, &Chart));
                             if (!s)
                                 return nullptr;
                             s->SetName(QStringLiteral("Owner1"));
                             s->SetParentChart(&Chart);
                             return s;
                         }});
    }
    for (TDuzToolTypes* list : {&CheckDuzToolTypes(), &CheckDuzAnimationTypes()})
        for (int i = 0; i < list->Count(); ++i) {
            const TClassInfo* cls = list->Get(i);
            if (!cls || cls->IsAbstract() || !done.insert(cls).second)
                continue;
            cases.push_back({cls, [cls](TChart& Chart) -> duz::TObject* {
                                 auto* t = dynamic_cast<TDuzCustomTool*>(CreateObject(*cls, &Chart));
                                 if (!t)
                                     return nullptr;
                                 t->SetName(QStringLiteral("Owner1"));
                                 t->SetParentChart(&Chart);
                                 return t;
                             }});
        }
    return cases;
}

std::unique_ptr<TChart> StartedChart()
{
    StartChartIO();
    return NewChart();
}

std::string CaseName(const TOwnerCase& C)
{
    return C.Class ? C.Class->Name : "the chart";
}

// Each owner's values put back to the class default, saved and read into a new chart,
// come back; the owner's starting file, read into that changed chart, brings back the
// starting values (the chart's own objects are reset by the load, not left as they were).
TEST(HeldObjectDefaultsFile, EveryOwnerKeepsClassDefaultsAndStartingValues)
{
    const ExtraLibraryScope extra;
    const std::vector<TOwnerCase> owners = EveryOwner();
    int checked = 0;
    for (const TOwnerCase& c : owners) {
        SCOPED_TRACE(CaseName(c));
        auto chart = StartedChart();
        duz::TObject* owner = c.Make(*chart);
        ASSERT_NE(owner, nullptr);
        const std::vector<TTarget> targets = TargetsOf(*owner);
        if (targets.empty())
            continue;
        const QByteArray startFile = SaveBytes(chart.get());

        // Every such value back to its class default: each keeps what it holds after all
        // were set (a setter may refuse, or one value may tie another).
        for (const TTarget& t : targets) {
            duz::TObject* holder = nullptr;
            const TPropInfo* p = PropOf(owner, t, holder);
            ASSERT_NE(p, nullptr) << PathText(t).toStdString();
            try {
                SetToClassDefault(*holder, *p);
            } catch (const std::exception&) {
            }
        }
        std::vector<QString> expected;
        for (const TTarget& t : targets) {
            duz::TObject* holder = nullptr;
            const TPropInfo* p = PropOf(owner, t, holder);
            ASSERT_NE(p, nullptr) << PathText(t).toStdString();
            expected.push_back(ValueText(*holder, *p));
        }
        for (const bool text : {false, true}) {
            SCOPED_TRACE(text ? "text form" : "binary form");
            auto loaded = StartedChart();
            LoadBytes(loaded.get(), SaveBytes(chart.get(), true, text));
            duz::TObject* read = OwnerIn(*loaded, c);
            ASSERT_NE(read, nullptr);
            for (std::size_t i = 0; i < targets.size(); ++i) {
                duz::TObject* holder = nullptr;
                const TPropInfo* p = PropOf(read, targets[i], holder);
                ASSERT_NE(p, nullptr) << PathText(targets[i]).toStdString();
                EXPECT_EQ(ValueText(*holder, *p), expected[i]) << PathText(targets[i]).toStdString();
                ++checked;
            }
        }

        // The starting file read into the changed chart.
        LoadBytes(chart.get(), startFile);
        duz::TObject* read = OwnerIn(*chart, c);
        ASSERT_NE(read, nullptr);
        for (const TTarget& t : targets) {
            duz::TObject* holder = nullptr;
            const TPropInfo* p = PropOf(read, t, holder);
            ASSERT_NE(p, nullptr) << PathText(t).toStdString();
            EXPECT_EQ(ValueText(*holder, *p), t.Start) << PathText(t).toStdString();
        }
    }
    EXPECT_GT(checked, 0);
}

// An owner made as the reader makes it writes none of its held objects' starting values:
// files stay the size they were. (Made otherwise, a tool takes its name as its text, which
// the file then holds.)
TEST(HeldObjectDefaultsFile, StartingValuesAreLeftOut)
{
    const ExtraLibraryScope extra;
    for (const TOwnerCase& c : EveryOwner()) {
        SCOPED_TRACE(CaseName(c));
        auto chart = StartedChart();
        chart->SetLoading(true);
        duz::TObject* owner = c.Make(*chart);
        ASSERT_NE(owner, nullptr);
        if (auto* component = dynamic_cast<duz::TComponent*>(owner); component && owner != chart.get()) {
            component->SetLoading(true);
            component->SetLoading(false);
        }
        chart->SetLoading(false);
        const std::string file = TextOf(chart.get());
        for (const TTarget& t : TargetsOf(*owner)) {
            // The owner's own values away from their declared defaults are written as
            // they always were.
            bool inItem = false;
            for (const TStep& s : t.Path)
                inItem = inItem || s.Item >= 0;
            if (inItem || t.Path.empty())
                continue;
            const std::string line = " " + PathText(t).toStdString() + " = ";
            EXPECT_EQ(file.find(line), std::string::npos) << line;
        }
    }
}

}  // namespace held_object_defaults_file_test
