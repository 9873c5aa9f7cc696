// The map, organisation chart and tree map editors on screen (offscreen platform), embedded
// as on the series page: every page and nested page looked at for blank buttons and cut
// texts, and saved as a picture for a person to look at.
#include "chart/editors/shell/ChartListBox.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/series/MapSeriesEditor.h"
#include "chart/editors/series/OrgSeriesEditor.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "chart/maps/DuzMapSeries.h"
#include "chart/hierarchy/DuzOrgSeries.h"
#include "chart/hierarchy/DuzTreeMapSeries.h"
#include "platform/ui/ComControls.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QTreeWidget>

#include <cstdint>
#include <map>

namespace maporgeditorpicturestest {
using namespace duz;

class MapOrgEditorPictures : public editortest::PeersFixture, public editortest::EditorLook {
protected:
    MapOrgEditorPictures() { Prefix = QStringLiteral("serieseditor-"); }

    // Every page of Pages in turn; a page holding a nested page control in Nested is
    // looked at page by page of that control.
    void LookAtPages(editortest::SeriesEditorHost& Host, ::TPageControl* Pages, const QString& Name,
                     const std::map<::TTabSheet*, ::TPageControl*>& Nested)
    {
        for (int i = 0; i < Pages->PageCount(); ++i) {
            ::TTabSheet* sheet = Pages->Pages(i);
            if (!sheet->TabVisible())
                continue;
            if (Pages->ActivePage() != sheet)
                Pages->SelectPageByUser(sheet);
            const QString name = QStringLiteral("%1-%2").arg(Name).arg(i);
            if (auto inner = Nested.find(sheet); inner != Nested.end())
                LookAtPages(Host, inner->second, name, Nested);
            else
                Look(Host.Host(), name);
        }
    }

    TChart chart_;
};

TEST_F(MapOrgEditorPictures, MapEditor)
{
    auto* map = new TMapSeries(&chart_);
    map->SetParentChart(&chart_);
    map->FillSampleValues(6);
    map->Polygon(3)->ParentShape = map->Polygon(1);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TMapSeriesEditor>(map);
    ASSERT_NE(editor, nullptr);
    ShowWithPeers(host.Host());
    editor->ChartListBox1->ClickItem(3);
    LookAtPages(host, editor->PageControl2, QStringLiteral("map"),
                {{editor->TabGlobal, editor->PageOptions},
                 {editor->TabShapes, editor->PageControl1},
                 {editor->TabData, editor->PageControl4}});
    host.Pages->SelectPageByUser(host.Page(QStringLiteral("Grid 3D")));
    Look(host.Host(), QStringLiteral("map-grid3d"));
    SaveSheet(QStringLiteral("map"));
}

TEST_F(MapOrgEditorPictures, OrganisationAndTreeMapEditors)
{
    auto* org = new TOrgSeries(&chart_);
    org->SetParentChart(&chart_);
    org->FillSampleValues(6);
    editortest::SeriesEditorHost host;
    auto* editor = host.Embed<TOrgSeriesEditor>(org);
    ASSERT_NE(editor, nullptr);
    ShowWithPeers(host.Host());
    // A node with its own format shows the shape editor's pages too.
    editor->PageControl2->SelectPageByUser(editor->TabNodes);
    editor->CBDefaultFormat->SetChecked(false);
    LookAtPages(host, editor->PageControl2, QStringLiteral("org"), {{editor->TabNodes, editor->PageNodes}});
    // The node tree tracks the mouse: the node under it is lit.
    editor->PageControl2->SelectPageByUser(editor->TabNodes);
    auto* tree = qobject_cast<QTreeWidget*>(WidgetOf(editor->TreeNodes));
    ASSERT_NE(tree, nullptr);
    const QRect second = tree->visualItemRect(tree->itemBelow(tree->topLevelItem(0)));
    ASSERT_FALSE(second.isEmpty());
    QHoverEvent hover(QEvent::HoverMove, QPointF(second.center()), tree->viewport()->mapToGlobal(QPointF(second.center())),
                      QPointF(0, 0));
    QCoreApplication::sendEvent(tree->viewport(), &hover);
    Look(host.Host(), QStringLiteral("org-hover"));
    SaveSheet(QStringLiteral("org"));

    auto* treeMap = new TTreeMapSeries(&chart_);
    treeMap->SetParentChart(&chart_);
    treeMap->FillSampleValues(8);
    editortest::SeriesEditorHost treeHost;
    auto* treeEditor = treeHost.Embed<TTreeMapSeriesEditor>(treeMap);
    ASSERT_NE(treeEditor, nullptr);
    ShowWithPeers(treeHost.Host());
    LookAtPages(treeHost, treeEditor->PageControl2, QStringLiteral("treemap"),
                {{treeEditor->TabNodes, treeEditor->PageNodes}});
    SaveSheet(QStringLiteral("treemap"));
}

}  // namespace maporgeditorpicturestest
