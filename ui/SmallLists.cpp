/*
 * Sets up four small windows that vanish when the user clicks into them or leaves them, the notice
 * only on leaving. InstallSmallLists gives each its place, looks and handlers, skipping a window
 * that does not exist. Clicks and deactivations meet in CloseListWindow, which records the window
 * in the shared set g_closing while it closes. The close handlers then save the position, and the
 * one of the listing also brings the histogram window back.
 */
#include "ui/SmallLists.h"

#include "core/Config.h"
#include "core/Journal.h"
#include "core/Language.h"
#include "core/WindowTexts.h"
#include "core/WindowStates.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm13.h"
#include "core/forms/TForm14.h"
#include "core/forms/TForm2.h"
#include "core/forms/TForm27.h"
#include "core/forms/TForm32.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"

#include <set>

using namespace Qt::StringLiterals;

namespace {
// Holds the windows whose closing is in progress; an entry lives only as long as that closing.
struct ListWindows {
    std::set<TForm*> closing;
};
std::set<TForm*>& g_closing = WindowState<ListWindows>().closing;
}  // namespace

void CloseListWindow(TForm* form)
{
    // A window already in the set is being closed further up the call stack, so a second request
    // is ignored.
    if (!form || g_closing.count(form))
        return;
    // The entry must be made before Close: closing can deactivate the window, whose OnDeactivate
    // calls CloseListWindow again and is stopped by the entry. It is removed afterwards, or the
    // window could not be closed this way the next time it is shown.
    g_closing.insert(form);
    form->Close();
    g_closing.erase(form);
}

void CloseOnDeactivate(TForm* form)
{
    if (!form)
        return;
    // A hidden window can still be deactivated; there is nothing to close then.
    form->OnDeactivate = [form](TObject*) {
        if (form->Visible())
            CloseListWindow(form);
    };
}

void AddListingLine(TListBox* list, const QString& text, TColor colour)
{
    if (!list)
        return;
    // The item's object slot carries the colour number, not a pointer to an object, so it must
    // never be dereferenced or freed. The listing's OnDrawItem reads it back with ObjectValue.
    list->Items()->AddObject(text, reinterpret_cast<TObject*>(std::intptr_t(colour)));
}

namespace {

// The list windows take the main window's colour and the model grid's font colour.
void ColoursFromMainWindow(TForm* form, TControl* list)
{
    if (!Form1)
        return;
    // The window's colour is taken even when there is no list or model grid to go with it.
    form->SetColor(Form1->Color());
    if (list && Form1->StrGrModel)
        list->SetFontColor(Form1->StrGrModel->Font().Color);
}

void ReadPlace(int number, TForm* form)
{
    if (TIniFile* ini = Config())
        ReadFormPosition(*ini, number, form);
}

void WritePlace(int number, TForm* form)
{
    if (TIniFile* ini = Config())
        WriteFormPosition(*ini, number, form);
}

void InstallListing()
{
    TForm13* f = Form13;
    if (!f)
        return;
    f->SetFormStyle(fsStayOnTop);
    FillWindowTexts(13, IsCzech());
    ReadPlace(13, f);
    ColoursFromMainWindow(f, f->ListBox1);
    // Owner drawing is what lets the handler below give each line its own colour.
    f->ListBox1->SetStyle(lbOwnerDrawVariable);
    f->ListBox1->SetFontName(u"Lucida Console"_s);
    f->ListBox1->OnDrawItem = [f](TObject*, TControlCanvas* canvas, int index, TRect rect,
                                  TOwnerDrawState) {
        if (!canvas)
            return;
        // The background is filled first, or the text would be drawn over what was there before.
        canvas->Brush.Color = f->ListBox1->Color();
        canvas->FillRect(rect);
        canvas->Font.Color = TColor(f->ListBox1->Items()->ObjectValue(index));
        canvas->TextOut(rect.Left + 2, rect.Top, f->ListBox1->Items()->Strings(index));
    };
    f->ListBox1->OnClick = [f](TObject*) { CloseListWindow(f); };
    CloseOnDeactivate(f);
    f->OnClose = [f](TObject*, TCloseAction&) {
        // Bringing the histogram window forward deactivates this one while it closes.
        const bool outer = g_closing.insert(f).second;
        UlozJournal(u"VypHist         : Ukončení okna"_s);
        WritePlace(13, f);
        // AddListingLine only appends, so without this the next listing would start with the old
        // lines.
        f->ListBox1->Clear();
        if (Form2)
            Form2->SetVisible(true);
        // When CloseListWindow started the closing, the entry is its own and it removes it. Only a
        // closing that began elsewhere, such as from the window's frame, made the entry here.
        if (outer)
            g_closing.erase(f);
    };
}

void InstallValueList()
{
    TForm27* f = Form27;
    if (!f)
        return;
    f->SetFormStyle(fsStayOnTop);
    FillWindowTexts(27, IsCzech());
    ReadPlace(27, f);
    ColoursFromMainWindow(f, f->StringGrid1);
    f->StringGrid1->SetFontName(u"Arial Narrow"_s);
    f->StringGrid1->OnClick = [f](TObject*) { CloseListWindow(f); };
    CloseOnDeactivate(f);
    // The cells of the grid are kept on closing, unlike the lines of the listing.
    f->OnClose = [f](TObject*, TCloseAction&) {
        UlozJournal(u"TabVypisuKT     : Ukončení okna"_s);
        WritePlace(27, f);
    };
}

void InstallConfigView()
{
    TForm14* f = Form14;
    if (!f)
        return;
    // This window is not set to stay on top, unlike the other three.
    FillWindowTexts(14, IsCzech());
    ReadPlace(14, f);
    ColoursFromMainWindow(f, f->ValueListEditor1);
    f->ValueListEditor1->SetFontName(u"Courier"_s);
    f->ValueListEditor1->SetColWidths(0, 161);
    f->ValueListEditor1->SetColWidths(1, 317);
    f->ValueListEditor1->OnClick = [f](TObject*) { CloseListWindow(f); };
    CloseOnDeactivate(f);
    f->OnClose = [f](TObject*, TCloseAction&) {
        UlozJournal(u"TabVypisIni     : Ukončení okna"_s);
        WritePlace(14, f);
    };
}

void InstallNotice()
{
    TForm32* f = Form32;
    if (!f)
        return;
    f->SetFormStyle(fsStayOnTop);
    ReadPlace(32, f);
    if (Form1 && Config()) {
        // The notice's default place is relative to the main window.
        TIniFile& ini = *Config();
        const QString& pos = ConfigSection::Position;
        // A stored value wins; otherwise a main window at 200, 100 puts the notice at 250, 200.
        // This runs after ReadPlace, so its left and top are the ones that hold.
        f->SetLeft(ini.ReadInteger(pos, u"Teplomer-Form32.left"_s, Form1->Left() + 50));
        f->SetTop(ini.ReadInteger(pos, u"Teplomer-Form32.top"_s, Form1->Top() + 100));
    }
    CloseOnDeactivate(f);
    f->OnClose = [f](TObject*, TCloseAction&) {
        WritePlace(32, f);
        f->SetVisible(false);
    };
}

}  // namespace

void InstallSmallLists()
{
    // The four steps do not depend on each other, and a missing window skips only its own.
    InstallListing();
    InstallValueList();
    InstallConfigView();
    InstallNotice();
}
