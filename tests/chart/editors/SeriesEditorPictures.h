// Series editors on screen (offscreen platform), embedded as on the series page: each
// tab looked at for blank buttons and cut texts, and saved as a picture for a person to
// look at.
#pragma once

#include "chart/editors/EditorLook.h"
#include "chart/editors/SeriesEditorHost.h"
#include "chart/engine/Chart.h"
#include "platform/ui/ComControls.h"

#include <functional>
#include <vector>

namespace editortest {

class SeriesEditorPictures : public PeersFixture, public EditorLook {
protected:
    SeriesEditorPictures() { Prefix = QStringLiteral("serieseditor-"); }

    // Embeds the series' editor and looks at every tab of the host, and at every tab of
    // the editor's own page control while the Format tab is in front; then at every tab
    // of each inner page control, shown through the own tab that holds it.
    template <class S, class F>
    void LookAtEditor(const QString& Name, const std::function<::TPageControl*(F*)>& Own = {},
                      const std::function<std::vector<::TPageControl*>(F*)>& Inner = {})
    {
        auto* series = new S(&chart_);
        series->SetParentChart(&chart_);
        series->FillSampleValues(8);
        SeriesEditorHost host;
        F* editor = host.Embed<F>(series);
        ASSERT_NE(editor, nullptr) << Name.toStdString();
        ::TPageControl* own = Own ? Own(editor) : nullptr;
        ShowWithPeers(host.Host());
        for (int h = 0; h < host.Pages->PageCount(); ++h) {
            host.Pages->SelectPageByUser(host.Pages->Pages(h));
            if (h > 0 || !own)
                Look(host.Host(), QStringLiteral("%1-page%2").arg(Name).arg(h));
            else
                LookAtPages(host.Host(), own, Name);
        }
        SaveSheet(Name);
        if (!Inner || !own)
            return;
        host.Pages->SelectPageByUser(host.Pages->Pages(0));
        int n = 0;
        for (::TPageControl* inner : Inner(editor)) {
            auto* sheet = dynamic_cast<::TTabSheet*>(inner->Parent());
            ASSERT_NE(sheet, nullptr);
            own->SelectPageByUser(sheet);
            LookAtPages(host.Host(), inner, QStringLiteral("%1-inner%2").arg(Name).arg(n++));
        }
        SaveSheet(Name + QStringLiteral("-inner"));
    }

    duz::TChart chart_;
};

}  // namespace editortest
