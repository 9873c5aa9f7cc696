// The editor of every tool class on screen (offscreen platform), embedded as the tools
// page embeds it, page by page: captions fit, no blank buttons, a picture of each page.
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/EditorLook.h"
#include "chart/editors/EditorsFixture.h"
#include "chart/editors/ToolsLibrary.h"
#include "chart/editors/tools/ToolEditorBase.h"
#include "chart/engine/Chart.h"
#include "chart/engine/ChartRegistry.h"
#include "chart/series/LineSeries.h"
#include "chart/tools/AxisTools.h"
#include "chart/tools/ScrollBarTools.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

namespace tooleditorpicturestest {
using namespace duz;

class ToolEditorPictures : public editortest::PeersFixture, protected editortest::EditorLook {
protected:
    // Every visible page of the form's own page controls, as the user clicks them (the
    // embedded sub-editors have pictures of their own).
    void LookAtAllPages(::TForm* Window, ::TWinControl* Control, const QString& Name)
    {
        for (int i = 0; i < Control->ControlCount(); ++i) {
            auto* child = dynamic_cast<::TWinControl*>(Control->Controls(i));
            // Nested forms are skipped with everything below them, so the walk stays inside one
            // editor, and controls that are not windowed have no children to go into.
            if (!child || dynamic_cast<::TForm*>(child))
                continue;
            // A page control is entered through its sheets rather than as a plain child, so a
            // sheet is on top before anything lying on it is pictured.
            if (auto* pages = dynamic_cast<::TPageControl*>(child)) {
                for (int p = 0; p < pages->PageCount(); ++p) {
                    ::TTabSheet* sheet = pages->Pages(p);
                    if (!sheet->TabVisible())
                        continue;
                    pages->SelectPageByUser(sheet);
                    // The name grows with the depth: with Name "A" a sheet "B" gives "A-B", and a
                    // sheet "C" of a page control on it gives "A-B-C".
                    const QString page = QStringLiteral("%1-%2").arg(Name, sheet->Name());
                    Look(Window, page);
                    // Goes down while this sheet is still selected; after the next selection its
                    // inner pages would be hidden.
                    LookAtAllPages(Window, sheet, page);
                }
            } else {
                LookAtAllPages(Window, child, Name);
            }
        }
    }
};

TEST_F(ToolEditorPictures, EveryToolEditorPageByPage)
{
    editortest::EnsureToolsLibrary();
    duz::TComponent owner(nullptr);
    TChart chart(&owner);
    auto* line = new TLineSeries(&owner);
    line->SetTitle(QStringLiteral("Sales"));
    line->SetParentChart(&chart);
    line->FillSampleValues(8);
    TDuzToolTypes& types = CheckDuzToolTypes();
    for (int i = 0; i < types.Count(); ++i) {
        auto* tool = dynamic_cast<TDuzCustomTool*>(CreateObject(*types.Get(i), &owner));
        ASSERT_NE(tool, nullptr);
        tool->SetParentChart(&chart);
        const QString name = tool->GetEditorClass();
        if (name.isEmpty())
            continue;
        SCOPED_TRACE(name.toStdString());
        ::TForm host(nullptr);
        host.SetClientWidth(460);
        host.SetClientHeight(360);
        auto* panel = MakeCtl<::TPanel>(&host, &host, "Panel1", 0, 0, 460, 360);
        panel->SetAlign(alClient);
        ShowWithPeers(&host);
        ::TForm* form = DuzCreateEditorForm(name, &host, tool);
        ASSERT_NE(form, nullptr);
        form->SetAlign(alClient);
        AddFormTo(form, panel, tool);
        // Some editors put work off to this timer; the annotation editor, for one, makes its text
        // page there. Firing it by hand brings the form to its finished state.
        if (auto* editor = dynamic_cast<TToolEditorForm*>(form))
            editor->Timer1->Fire();
        const QString shot = QString::fromLatin1(types.Get(i)->Name);
        // Taken before the walk, which changes the selected pages, so this picture shows the
        // editor as it opens.
        Look(&host, shot);
        LookAtAllPages(&host, form, shot);
        SaveSheet(shot);
        host.Hide();
    }
}

}  // namespace tooleditorpicturestest
