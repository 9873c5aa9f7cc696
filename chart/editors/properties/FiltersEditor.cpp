/*
 * Edits a picture's list of image filters, with a live preview, a colour histogram and a gallery
 * for picking new filters. Each filter describes its own options to TFormCreator, which builds a
 * row of controls per property and writes edits straight into the filter through its property
 * information. An edit then reaches TFiltersEditor's Preview, which refills a working bitmap from
 * the picture, applies the filters to it, tells the listeners and marks the histogram stale. The
 * list box and the filter collection run in parallel by index, so each operation changes both.
 * Flags named IChanging, one in the form and one in the creator, keep values being loaded into
 * controls from being taken for edits.
 */
#include "chart/editors/properties/FiltersEditor.h"

#include "chart/canvas/Bitmap.h"
#include "chart/canvas/DuzConst.h"
#include "chart/canvas/DuzProcs.h"
#include "chart/editors/forms/EditorButtons.h"
#include "chart/editors/forms/EditorForms.h"
#include "chart/editors/forms/GalleryPanel.h"
#include "chart/engine/Axis.h"
#include "chart/engine/ChartSeries.h"
#include "chart/engine/PanelHost.h"
#include "chart/series/FastLineSeries.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/ExtraControls.h"
#include "platform/ui/StdControls.h"

#include <QPainter>

#include <cmath>

namespace duz {

// Turns an enumeration identifier into words: the lower-case prefix is dropped and a space goes
// before each later capital. "csDropDownList" becomes "Drop Down List". The last character is not
// split off, and an identifier with no capital at all comes back unchanged.
QString GetReadableEnum(const QString& Identifier)
{
    // Digits and punctuation have no other case, so they count as upper here: they end the prefix
    // and get a space before them as a capital does.
    auto isUpper = [](QChar c) { return c.toUpper() == c; };
    QString s = Identifier;
    int start = 0;
    while (start < s.size() && !isUpper(s[start]))
        ++start;
    s = s.mid(start);
    for (int i = 1; i + 1 < s.size(); ++i)
        if (isUpper(s[i]) && s[i] != QLatin1Char(' ')) {
            // The insertion moves the capital to i + 1. The extra step passes it; without it the
            // loop would meet the same capital again and insert spaces without end.
            s.insert(i, QLatin1Char(' '));
            ++i;
        }
    return s.isEmpty() ? Identifier : s;
}

// True for a 32-bit bitmap even if its image format declares no alpha channel; false for a null
// bitmap.
bool DuzHasAlphaByte(const TBitmap* Bitmap)
{
    return Bitmap && (Bitmap->PixelFormat() == pf32bit || Bitmap->Image().hasAlphaChannel());
}

// Fills four tables of 256 counts, one entry per byte value, in the order red, green, blue, alpha.
// CalcHistogram relies on that order to match its chart series.
void DuzChannelCounts(const TBitmap* Bitmap, TChannelCounts& Counts)
{
    // Cleared before the null test, so a missing bitmap yields zeros and not what the caller's
    // array held.
    for (auto& channel : Counts)
        channel.fill(0);
    if (!Bitmap)
        return;
    const QImage& image = Bitmap->Image();
    // Only 32-bit pixels carry a fourth byte; the alpha counts of other pictures stay 0.
    const bool withAlpha = DuzHasAlphaByte(Bitmap);
    // The loop below reads whole 32-bit words, so a picture in another format is converted first;
    // the two formats tested already have that layout.
    const QImage pixels = image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_ARGB32);
    auto& red = Counts[0];
    auto& green = Counts[1];
    auto& blue = Counts[2];
    auto& alpha = Counts[3];
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // The word is laid out as 0xAARRGGBB. For 0xFF204080 the entries raised are blue 128,
            // green 64, red 32 and, when counted, alpha 255.
            const std::uint32_t p = line[x];
            ++blue[p & 0xFF];
            ++green[(p >> 8) & 0xFF];
            ++red[(p >> 16) & 0xFF];
            if (withAlpha)
                ++alpha[p >> 24];
        }
    }
}

// --- TFormCreator -------------------------------------------------------------------------

namespace {

// Settings are integers, Booleans, enumerations or reals; a real shows rounded.
std::int64_t ReadNumber(const duz::TObject& Instance, const QString& PropName)
{
    if (duz::GetPropInfo(Instance, PropName).Kind == duz::TPropKind::Float)
        return duz::DuzRound(duz::GetFloatProp(Instance, PropName));
    return duz::GetOrdProp(Instance, PropName);
}

// The counterpart of ReadNumber. A real property receives a whole number: 2.6 is shown as 3, and
// keeps its fraction until the control is changed.
void WriteNumber(duz::TObject& Instance, const QString& PropName, std::int64_t Value)
{
    if (duz::GetPropInfo(Instance, PropName).Kind == duz::TPropKind::Float)
        duz::SetFloatProp(Instance, PropName, double(Value));
    else
        duz::SetOrdProp(Instance, PropName, Value);
}

}  // namespace

// Ties the abstract handle a filter works with to a real control. It does not own the control:
// FControls keeps those for deletion.
class TFormCreator::TControlHandle : public IFormControl {
public:
    explicit TControlHandle(::TControl* AControl) : Control(AControl) {}
    ::TControl* Control;
};

// The Amount bar of a filter, whose range follows its Percent box.
class TFormCreator::TScrollHandle : public IFormScroll {
public:
    explicit TScrollHandle(::TScrollBar* ABar) : Bar(ABar) {}
    // SetParams takes the position first, so the present position is passed along with the new
    // limits.
    void SetRange(int AMin, int AMax) override { Bar->SetParams(Bar->Position(), AMin, AMax); }
    ::TScrollBar* Bar;
};

::TControl* TFormCreator::ControlOf(IFormControl* Handle)
{
    // The two handle classes are unrelated to each other, so each is tried in turn. A null or
    // foreign handle gives nullptr.
    if (auto* control = dynamic_cast<TControlHandle*>(Handle))
        return control->Control;
    if (auto* scroll = dynamic_cast<TScrollHandle*>(Handle))
        return scroll->Bar;
    return nullptr;
}

// Handles owns the wrapper, so the pointer returned is good until the next Clear.
IFormControl* TFormCreator::Handle(::TControl* Control)
{
    Handles.push_back(std::make_unique<TControlHandle>(Control));
    return Handles.back().get();
}

TFormCreator::TFormCreator(::TWinControl* AParent) : FParent(AParent) {}

TFormCreator::~TFormCreator()
{
    Clear();
}

// Removes the whole page of controls so that another filter can be shown. Handles given out
// earlier are invalid afterwards.
void TFormCreator::Clear()
{
    // The controls go before Items, because their tags are raw pointers to the entries there.
    for (::TControl* c : FControls)
        delete c;
    FControls.clear();
    Items.clear();
    Handles.clear();
    IPosY = 8;
}

// Stacks a control under the previous one and records it in FControls for deletion. From the start
// at 8, a label 13 high puts the next control at 8 + 13 + 4 = 25.
void TFormCreator::Place(::TControl* Control, int Height)
{
    Control->SetParent(FParent);
    // The width follows the parent less 8 on each side, but is at least 60: a parent of 170 gives
    // 154, one of 50 gives 60. It is worked out once, here, so a later resize needs the controls
    // built again.
    Control->SetBounds(8, IPosY, std::max(60, FParent->Width() - 16), Height);
    IPosY += Height + 4;
    FControls.push_back(Control);
}

// The common path of an edit from the check box, combo, number and scroll rows. It does nothing
// while values are being loaded or when no object is attached.
void TFormCreator::ChangeProp(::TControl* Control, std::int64_t Value)
{
    if (IChanging || !Instance)
        return;
    // The tag set by the Add methods leads back to the property this control edits.
    const TFormItem* item = reinterpret_cast<const TFormItem*>(Control->Tag());
    if (!item)
        return;
    // The value is stored before the callbacks run, so both see the new one. The row's own
    // callback goes first, so whatever it adjusts is in place when the form-wide one redraws.
    WriteNumber(*Instance, item->PropName, Value);
    if (item->OnChange)
        item->OnChange(Instance);
    if (OnChange)
        OnChange(Instance);
}

IFormControl* TFormCreator::AddCheckBox(const QString& PropName, const QString& ACaption, TNotifyEvent AOnChange)
{
    // Each item is allocated on its own, so its address, kept in the control's tag, stays valid
    // when the vector grows.
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, std::move(AOnChange)}));
    auto* box = new ::TCheckBox();
    box->SetTag(std::intptr_t(Items.back().get()));
    box->SetCaption(ACaption);
    Place(box, 17);
    if (Instance)
        box->SetChecked(ReadNumber(*Instance, PropName) != 0);
    // Attached after the initial state is set, so loading the property cannot write it back.
    box->OnClick = [this, box](::TObject*) { ChangeProp(box, box->Checked() ? 1 : 0); };
    return Handle(box);
}

// Unlike the other rows, this one does not go through ChangeProp: the button is linked to the
// property directly.
IFormControl* TFormCreator::AddColor(const QString& PropName, const QString& ACaption)
{
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, {}}));
    auto* button = new TButtonColor();
    button->SetTag(std::intptr_t(Items.back().get()));
    button->SetCaption(ACaption);
    Place(button, 25);
    // Place has stretched the button to the page, so the fixed width must be set after it.
    button->SetWidth(110);
    button->LinkProperty(Instance, PropName);
    // Nothing is written here; the handler just passes the change on to the form.
    button->OnClick = [this](::TObject*) {
        if (OnChange && !IChanging)
            OnChange(Instance);
    };
    return Handle(button);
}

// The item index doubles as the property's ordinal value, both when loaded and when stored, so the
// names must be added in ordinal order with none left out. A property without an enumeration type
// leaves the list empty.
IFormControl* TFormCreator::AddCombo(const QString& PropName)
{
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, {}}));
    auto* combo = new TComboFlat();
    combo->SetStyle(csDropDownList);
    combo->SetTag(std::intptr_t(Items.back().get()));
    Place(combo, 21);
    if (Instance) {
        const TPropInfo& info = GetPropInfo(*Instance, PropName);
        if (info.EnumType)
            for (const char* name : info.EnumType->Names)
                combo->Items()->Add(GetReadableEnum(QString::fromLatin1(name)));
        combo->SetItemIndex(int(GetOrdProp(*Instance, PropName)));
    }
    combo->OnChange = [this, combo](::TObject*) { ChangeProp(combo, combo->ItemIndex()); };
    return Handle(combo);
}

// Builds a label, an edit and an up-down for one number, and returns the handle of the edit. An
// empty caption falls back to the property name.
IFormControl* TFormCreator::AddInteger(const QString& PropName, const QString& ACaption, int AMin, int AMax)
{
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, {}}));
    QString caption = ACaption.isEmpty() ? PropName : ACaption;
    // A caption without an accelerator gets one on its first letter: "Amount" becomes "&Amount".
    if (!caption.contains(QLatin1Char('&')))
        caption.prepend(QLatin1Char('&'));
    auto* label = new ::TLabel();
    label->SetCaption(caption);
    Place(label, 13);
    auto* edit = new ::TEdit();
    edit->SetTag(std::intptr_t(Items.back().get()));
    Place(edit, 21);
    edit->SetWidth(60);
    auto* updown = new ::TUpDown();
    // The up-down is parented by hand and not through Place, which would give it a row of its own.
    // It still has to enter FControls, or Clear would leave it behind.
    updown->SetParent(FParent);
    FControls.push_back(updown);
    updown->SetMin(AMin);
    updown->SetMax(AMax);
    updown->SetAssociate(edit);
    label->SetFocusControl(edit);
    // The old value is kept and restored, not simply reset to false, because CreateProperties
    // already has the flag on while a filter builds its rows.
    const bool changing = std::exchange(IChanging, true);
    if (Instance)
        updown->SetPosition(int(ReadNumber(*Instance, PropName)));
    IChanging = changing;
    edit->OnChange = [this, edit](::TObject*) {
        // Tested before the text is parsed, so text set during loading can neither raise the error
        // below nor reach the property.
        if (IChanging)
            return;
        bool ok = false;
        const int value = edit->Text().trimmed().toInt(&ok);
        // The toolkit's strict conversion: the message box of the control layer shows it.
        if (!ok)
            throw EDuzError(QStringLiteral("'%1' is not a valid integer value").arg(edit->Text()));
        ChangeProp(edit, value);
    };
    return Handle(edit);
}

// Builds a label, which shows the property name itself, and a bar. It returns a scroll handle,
// through which the filter can change the range later.
IFormScroll* TFormCreator::AddScroll(const QString& PropName, int AMin, int AMax)
{
    Items.push_back(std::make_unique<TFormItem>(TFormItem{PropName, {}}));
    auto* label = new ::TLabel();
    label->SetCaption(PropName);
    Place(label, 13);
    auto* bar = new ::TScrollBar();
    bar->SetTag(std::intptr_t(Items.back().get()));
    Place(bar, 17);
    // The bar spans the page, past the margin the other controls keep.
    bar->SetWidth(FParent->Width() - 8);
    const bool changing = std::exchange(IChanging, true);
    // The limits go in together with the value; with no object attached the bar starts at AMin.
    bar->SetParams(Instance ? int(ReadNumber(*Instance, PropName)) : AMin, AMin, AMax);
    IChanging = changing;
    label->SetFocusControl(bar);
    bar->OnChange = [this, bar](::TObject*) { ChangeProp(bar, bar->Position()); };
    auto scroll = std::make_unique<TScrollHandle>(bar);
    IFormScroll* handle = scroll.get();
    // Moving the pointer into Handles does not move the object, so the address taken before it
    // remains valid.
    Handles.push_back(std::move(scroll));
    return handle;
}

// --- TFilterGallery -----------------------------------------------------------------------

TFilterGallery::TFilterGallery(::TComponent* AOwner) : ::TForm(AOwner)
{
    SetName(QStringLiteral("FilterGallery"));
    SetCaption(QStringLiteral("Filter Gallery"));
    SetPosition(poScreenCenter);
    SetClientWidth(520);
    SetClientHeight(470);
    PanelButtons = MakeFlatPanel(this, this, "PanelButtons", alBottom, 0, 436, 520, 34);
    BOK = MakeCtl<::TButton>(this, PanelButtons, "BOK", 356, 5, 75, 25, QStringLiteral("OK"));
    BOK->SetDefault(true);
    BOK->SetEnabled(false);
    // OK has no modal result of its own: ChooseSelected must note the class first and then closes
    // the dialog. The button stays disabled until a chart is selected.
    BOK->OnClick = [this](::TObject*) { ChooseSelected(); };
    BCancel = MakeCtl<::TButton>(this, PanelButtons, "BCancel", 438, 5, 75, 25, QStringLiteral("Cancel"));
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);
    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 0, 0, 520, 436);
    PageControl1->SetAlign(alClient);
    // A page opened for the first time has no selection, so its first chart is taken; otherwise OK
    // would find nothing on that page.
    PageControl1->OnChange = [this](::TObject*) {
        const int page = PageControl1->ActivePageIndex();
        if (page >= 0 && page < int(Panels.size()) && !Panels[page]->SelectedChart() && Panels[page]->ChartCount() > 0)
            Panels[page]->SelectChart(Panels[page]->GetChart(0));
    };
    // Filled on showing and not on construction, because Choose sets the sample picture in
    // between.
    OnShow = [this](::TObject*) {
        FillGallery();
        DuzTranslateControl(this);
    };
}

TFilterGallery::~TFilterGallery()
{
    OnShow = nullptr;
    // The charts are released while the panels, components owned by this form, still exist.
    for (TChartGalleryPanel* panel : Panels)
        panel->FreeAllCharts();
}

// Builds one small chart per registered filter class, each showing the sample with that filter
// applied, spread over as many pages as needed.
void TFilterGallery::FillGallery()
{
    // A form shown again keeps its pages; without this test they would be added twice.
    if (!Panels.empty())
        return;
    // Adds a tab with an empty panel. A change of selection enables OK, and the panel's selected
    // event takes the choice at once.
    auto newPage = [this](const QString& caption) {
        auto* sheet = new ::TTabSheet(this);
        sheet->SetCaption(caption);
        sheet->SetPageControl(PageControl1);
        auto* panel = new TChartGalleryPanel(this);
        panel->SetParent(sheet);
        panel->SetAlign(alClient);
        panel->DisplaySub = false;
        panel->SetView3D(false);
        panel->OnChangeChart = [this](::TObject*) { BOK->SetEnabled(true); };
        panel->OnSelectedChart = [this](::TObject*) { ChooseSelected(); };
        Panels.push_back(panel);
        return panel;
    };
    TChartGalleryPanel* panel = newPage(QStringLiteral("Gallery"));
    // At least four rows and one column are assumed, so the page size is never below 4 and the
    // remainder test below can be met.
    const int perPage = std::max(4, panel->NumRows()) * std::max(1, panel->NumCols());
    const QStringList names = DuzFilterClasses() ? *DuzFilterClasses() : QStringList();
    panel->ICreating = true;
    for (int i = 0; i < names.size(); ++i) {
        // With 16 to a page, index 17 opens the second page and index 33 the third. Index 1 also
        // has remainder 1, which is why i > 1 is needed. The count runs over the names, so a
        // skipped name still uses up a place.
        if (i > 1 && i % perPage == 1) {
            panel->ICreating = false;
            panel->ResizeCharts();
            panel = newPage(DuzMsg_GalleryExtended);
            panel->ICreating = true;
        }
        const TClassInfo* cls = FindClass(names[i]);
        if (!cls)
            continue;
        auto cell = std::make_unique<TGalleryChart>();
        cell->SetView3D(false);
        cell->Axes().SetVisible(false);
        // A temporary instance made just to read the description; a class that does not produce a
        // filter is titled with its class name.
        std::unique_ptr<TDuzFilter> probe(dynamic_cast<TDuzFilter*>(CreateObject(*cls)));
        cell->Title()->SetLines({probe ? probe->Description() : cls->ClassName()});
        TBackImage* back = cell->BackImage();
        back->SetInside(true);
        if (Sample)
            back->SetGraphic(Sample);
        // The cell's one filter sits at index 0, where ChooseSelected later looks for the class.
        if (TDuzFilter* filter = back->Filters()->Add(*cls))
            filter->PrepareForGallery();
        panel->FinishAdd(std::move(cell), false);
    }
    // The last page has not been laid out by the loop, so all panels are resized once the flag is
    // off.
    panel->ICreating = false;
    for (TChartGalleryPanel* p : Panels)
        p->ResizeCharts();
}

// Notes the class of the filter in the selected chart and closes with OK. Without a valid page or
// a selection the dialog stays open.
void TFilterGallery::ChooseSelected()
{
    const int page = PageControl1->ActivePageIndex();
    if (page < 0 || page >= int(Panels.size()) || !Panels[page]->SelectedChart())
        return;
    TBackImage* back = Panels[page]->SelectedChart()->BackImage();
    if (back->Filters()->Count() > 0)
        SelectedFilter = &back->Filters()->Item(0)->ClassInfo();
    SetModalResult(mrOk);
}

// Runs the gallery modally and returns the chosen filter class, or nullptr when it closes other
// than with OK. No filter is created for the caller; that is left to BAddClick.
const TClassInfo* TFilterGallery::Choose(::TComponent* AOwner, TGraphic* ASample)
{
    std::unique_ptr<TFilterGallery> gallery(DuzCreateForm<TFilterGallery>(AOwner));
    // The smart pointer owns the form from here on. It leaves its owner's list so that the owner
    // does not free it as well.
    if (gallery->Owner())
        gallery->Owner()->RemoveComponent(gallery.get());
    gallery->Sample = ASample;
    if (gallery->ShowModal() != mrOk)
        return nullptr;
    return gallery->SelectedFilter;
}

// --- TFiltersEditor -----------------------------------------------------------------------

TFiltersEditor::TFiltersEditor(::TComponent* AOwner) : ::TForm(AOwner)
{
    // Stays on until the end of FormShow, so that setting up the controls does not count as an
    // edit of a region.
    IChanging = true;
    SetName(QStringLiteral("FiltersEditor"));
    SetCaption(QStringLiteral("Filters"));
    SetPosition(poScreenCenter);
    // The size comes from the last FormClose, or 560 x 380 when none is stored.
    SetClientWidth(DuzReadIntegerOption(QStringLiteral("FiltersWidth"), 560));
    SetClientHeight(DuzReadIntegerOption(QStringLiteral("FiltersHeight"), 380));

    PanelBottom = MakeFlatPanel(this, this, "PanelBottom", alBottom, 0, ClientHeight() - 34, ClientWidth(), 34);
    LPreview = MakeCtl<::TLabel>(this, PanelBottom, "LPreview", 8, 11, 60, 13, QStringLiteral("&Preview:"));
    CBPreview = MakeCtl<::TComboBox>(this, PanelBottom, "CBPreview", 70, 7, 130, 21);
    CBPreview->SetStyle(csDropDownList);
    // The order has to agree with TPreviewMode, because CBPreviewChange casts the item index to
    // it.
    for (const char* mode : {"Normal", "Proportional", "Stretch", "Hidden"})
        CBPreview->Items()->Add(QString::fromLatin1(mode));
    CBPreview->SetItemIndex(1);
    CBPreview->OnChange = [this](::TObject*) { CBPreviewChange(); };
    LPreview->SetFocusControl(CBPreview);
    BOK = MakeCtl<::TButton>(this, PanelBottom, "BOK", ClientWidth() - 83, 5, 75, 25, QStringLiteral("OK"));
    BOK->SetDefault(true);
    BOK->SetModalResult(mrOk);

    PanelLeft = MakeFlatPanel(this, this, "PanelLeft", alLeft, 0, 0, 190, ClientHeight() - 34);
    BAdd = MakeCtl<::TSpeedButton>(this, PanelLeft, "BAdd", 6, 6, 25, 25, QStringLiteral("+"));
    BAdd->OnClick = [this](::TObject*) { BAddClick(); };
    BDelete = MakeCtl<::TSpeedButton>(this, PanelLeft, "BDelete", 34, 6, 25, 25, QStringLiteral("-"));
    BDelete->OnClick = [this](::TObject*) { BDeleteClick(); };
    BMoveUp = MakeCtl<::TSpeedButton>(this, PanelLeft, "BMoveUp", 70, 6, 25, 25);
    BMoveUp->SetGlyphImage(DuzArrowGlyph(true));
    BMoveUp->OnClick = [this](::TObject*) {
        const int i = Filters->ItemIndex();
        if (i > 0)
            Swap(i, i - 1);
    };
    BMoveDown = MakeCtl<::TSpeedButton>(this, PanelLeft, "BMoveDown", 98, 6, 25, 25);
    BMoveDown->SetGlyphImage(DuzArrowGlyph(false));
    BMoveDown->OnClick = [this](::TObject*) {
        const int i = Filters->ItemIndex();
        if (i >= 0 && i + 1 < Filters->Items()->Count())
            Swap(i, i + 1);
    };
    for (::TSpeedButton* b : {BDelete, BMoveUp, BMoveDown})
        b->SetEnabled(false);
    Filters = MakeCtl<::TCheckListBox>(this, PanelLeft, "Filters", 6, 36, 178, 120);
    Filters->OnClick = [this](::TObject*) { FiltersClick(); };
    Filters->OnClickCheck = [this](::TObject*) { FiltersClickCheck(); };
    PageProps = MakeCtl<::TPageControl>(this, PanelLeft, "PageProps", 6, 162, 178, PanelLeft->Height() - 168);
    Properties = MakeCtl<::TTabSheet>(this, PageProps, "Properties", 0, 0, 170, 160, QStringLiteral("Options"));
    TabRegion = MakeCtl<::TTabSheet>(this, PageProps, "TabRegion", 0, 0, 170, 160, QStringLiteral("Region"));
    // Builds one row of the Region page and, through the two reference parameters, stores its edit
    // and up-down in the form's members. The four rows share one handler, which reads all the
    // values together.
    auto regionEdit = [this](const char* label, const char* edit, const char* ud, int top, ::TEdit*& e, ::TUpDown*& u) {
        auto* l = new ::TLabel(this);
        l->SetParent(TabRegion);
        l->SetBounds(8, top + 4, 60, 13);
        l->SetCaption(QString::fromLatin1(label));
        e = MakeCtl<::TEdit>(this, TabRegion, edit, 70, top, 56, 21);
        u = MakeCtl<::TUpDown>(this, TabRegion, ud, 126, top, 17, 21);
        u->SetMax(11100);
        u->SetAssociate(e);
        l->SetFocusControl(e);
        e->OnChange = [this](::TObject*) { RegionChange(); };
    };
    regionEdit("&Left:", "ELeft", "UDLeft", 8, ELeft, UDLeft);
    regionEdit("&Top:", "ETop", "UDTop", 34, ETop, UDTop);
    regionEdit("&Width:", "EWidth", "UDWidth", 60, EWidth, UDWidth);
    regionEdit("&Height:", "EHeight", "UDHeight", 86, EHeight, UDHeight);
    PageProps->SetActivePage(Properties);
    Creator = std::make_unique<TFormCreator>(Properties);
    // Edits made through the generated controls arrive here and redraw the preview.
    Creator->OnChange = [this](duz::TObject*) { ChangedProperties(); };

    PageControl1 = MakeCtl<::TPageControl>(this, this, "PageControl1", 190, 0, ClientWidth() - 190, ClientHeight() - 34);
    PageControl1->SetAlign(alClient);
    TabSheet1 = MakeCtl<::TTabSheet>(this, PageControl1, "TabSheet1", 0, 0, 0, 0, QStringLiteral("Preview"));
    TabHistogram = MakeCtl<::TTabSheet>(this, PageControl1, "TabHistogram", 0, 0, 0, 0, QStringLiteral("Histogram"));
    PageControl1->SetActivePage(TabSheet1);
    // Counting visits each pixel, so it waits until the histogram page is opened and the counts
    // are out of date.
    PageControl1->OnChange = [this](::TObject*) {
        if (PageControl1->ActivePage() == TabHistogram && !HistogramReady)
            CalcHistogram();
    };
    Image = MakeCtl<::TCustomPaintControl>(this, TabSheet1, "Image", 0, 0, 0, 0);
    Image->SetAlign(alClient);
    Image->OnPaint = [this](::TObject*, QPainter* p) { PaintPreview(p); };
    // The panel gets its size only once laid out, after showing: a preview already painted
    // is fitted again then. Nothing is painted before the first preview.
    Image->OnResize = [this](::TObject*) {
        if (IBitmap)
            RepaintPreview();
    };

    Chart1 = std::make_unique<TChart>();
    Chart1->SetColor(clWhite);
    Chart1->SetView3D(false);
    Chart1->Legend()->SetAlignment(laBottom);
    Chart1->Legend()->SetCheckBoxes(true);
    // In the order of the tables from DuzChannelCounts: the series index selects the table.
    const std::pair<const char*, TColor> channels[] = {
        {"Red", clRed}, {"Green", clGreen}, {"Blue", clNavy}, {"Alpha", clBlack}};
    for (const auto& [title, colour] : channels) {
        auto* series = new TFastLineSeries(Chart1.get());
        series->SetTitle(QString::fromLatin1(title));
        series->SetSeriesColor(colour);
        series->SetParentChart(Chart1.get());
    }
    ChartHost = std::make_unique<TDuzPanelHost>(Chart1.get(), TabHistogram);
    ChartHost->Control()->SetAlign(alClient);

    Timer1 = new ::TTimer(this);
    Timer1->SetInterval(1);
    Timer1->SetEnabled(false);
    // Fires once: it switches itself off before it rebuilds the option controls.
    Timer1->OnTimer = [this](::TObject*) {
        Timer1->SetEnabled(false);
        FiltersClick();
    };
    OnShow = [this](::TObject*) { FormShow(); };
    OnClose = [this](::TObject*, TCloseAction&) { FormClose(); };
}

TFiltersEditor::~TFiltersEditor()
{
    // From here the form is being taken apart, so the show and close handlers must not run any
    // more.
    OnShow = nullptr;
    OnClose = nullptr;
    // The generated controls are deleted while the page they sit on still exists.
    Creator.reset();
    ::TCustomPaintControl* chartControl = ChartHost ? ChartHost->Control() : nullptr;
    // The control is asked for before the host goes, since the host is what hands it out. The
    // chart is destroyed last because the host was built on it.
    ChartHost.reset();
    delete chartControl;
    Chart1.reset();
}

// Embeds an editor in AParent, owned by the parent's owner. A null picture is accepted and gives
// an editor with nothing to edit; OK is hidden because there is no dialog to close.
TFiltersEditor* TFiltersEditor::InsertForm(TDuzPicture* APicture, ::TWinControl* AParent)
{
    auto* editor = new TFiltersEditor(AParent->Owner());
    editor->Picture = APicture ? APicture->Graphic() : nullptr;
    editor->FilterItems = APicture ? APicture->Filters() : nullptr;
    editor->BOK->Hide();
    editor->SetAlign(alClient);
    // Nested deep in a small page, the editor scrolls rather than cut its rows.
    editor->SetAutoScroll(true);
    AddFormTo(editor, AParent);
    return editor;
}

// Shows another graphic without telling the listeners, as no filter has changed. The histogram is
// marked stale and counted when its page is next opened.
void TFiltersEditor::SetPicture(TGraphic* APicture)
{
    Picture = APicture;
    RepaintPreview();
    HistogramReady = false;
}

// The list line number is also the index in FilterItems. Returns nullptr with no selection, no
// collection or an index past its end.
TDuzFilter* TFiltersEditor::SelectedFilter() const
{
    const int i = Filters->ItemIndex();
    return FilterItems && i >= 0 && i < FilterItems->Count() ? FilterItems->Item(i) : nullptr;
}

// Fills the list from the collection, ticking the enabled filters, and selects the first. Clearing
// the list first lets the form be shown more than once.
void TFiltersEditor::FormShow()
{
    Filters->Clear();
    if (FilterItems)
        for (int i = 0; i < FilterItems->Count(); ++i) {
            Filters->Items()->Add(FilterItems->Item(i)->Description());
            Filters->SetChecked(i, FilterItems->Item(i)->Enabled());
        }
    CBPreview->SetEnabled(Picture != nullptr);
    PageProps->SetActivePage(Properties);
    const bool any = Filters->Items()->Count() > 0;
    // Without filters there is nothing to preview.
    if (any) {
        Filters->SetItemIndex(0);
        FiltersClick();
        Preview();
    }
    PageProps->SetVisible(any);
    DuzTranslateControl(this);
    // The controls now hold the filter's values, so from here on a change in the region fields is
    // an edit.
    IChanging = false;
    // Once the window is laid out the option controls are built again at their final width.
    Timer1->SetEnabled(true);
}

void TFiltersEditor::FormClose()
{
    // A maximised size is not stored, so the next editor opens at the last normal size.
    if (WindowState() != wsMaximized) {
        DuzSaveIntegerOption(QStringLiteral("FiltersHeight"), ClientHeight());
        DuzSaveIntegerOption(QStringLiteral("FiltersWidth"), ClientWidth());
    }
}

// With three filters and the first selected, Delete and Down are enabled and Up is not; with no
// selection all three are off.
void TFiltersEditor::EnableButtons()
{
    const int i = Filters->ItemIndex();
    BDelete->SetEnabled(i >= 0);
    BMoveUp->SetEnabled(i > 0);
    BMoveDown->SetEnabled(i >= 0 && i + 1 < Filters->Items()->Count());
}

void TFiltersEditor::ClearProperties()
{
    Creator->Clear();
}

// Lets the selected filter build its option rows and shows the tabs that apply to it. FiltersClick
// calls it with the form's IChanging on, which the region fields need.
void TFiltersEditor::CreateProperties()
{
    TDuzFilter* filter = SelectedFilter();
    if (!filter)
        return;
    // The old rows go before Instance changes, so none of them can write its value into the new
    // filter.
    Creator->Clear();
    Creator->Instance = filter;
    Creator->IChanging = true;
    filter->CreateEditor(Creator.get(), [this](duz::TObject*) { ChangedProperties(); });
    Creator->IChanging = false;
    // A filter that added no controls has no Options tab.
    const bool options = !Creator->Controls().empty();
    const bool region = filter->AllowRegion;
    Properties->SetTabVisible(options);
    TabRegion->SetTabVisible(region);
    if (options || region) {
        DuzTranslateControl(Properties);
        PageProps->Show();
        if (region) {
            TFilterRegion* r = filter->Region();
            // Each position set here changes its edit, which calls RegionChange, and that copies
            // all four fields. Without the form's flag the first would overwrite the region with
            // the previous filter's numbers for the other three.
            UDLeft->SetPosition(r->Left);
            UDTop->SetPosition(r->Top);
            UDWidth->SetPosition(r->Width);
            UDHeight->SetPosition(r->Height);
        }
        // The page left open by the previous filter may now have a hidden tab, so a visible one is
        // chosen.
        if (!PageProps->ActivePage() || !PageProps->ActivePage()->TabVisible())
            PageProps->SetActivePage(options ? Properties : TabRegion);
    } else {
        PageProps->Hide();
    }
}

// Shows the selected filter's options. It is also called directly after a line is added or
// deleted, and by the timer once the window is laid out.
void TFiltersEditor::FiltersClick()
{
    const bool changing = std::exchange(IChanging, true);
    EnableButtons();
    ClearProperties();
    CreateProperties();
    // CreateProperties may have hidden the pages for a filter without options or region, and that
    // is kept. With no selection it returns early, so the index is tested here.
    PageProps->SetVisible(PageProps->Visible() && Filters->ItemIndex() >= 0);
    IChanging = changing;
}

// Copies all the ticks and not just the one clicked; the loop stops at the shorter of the two
// lists.
void TFiltersEditor::FiltersClickCheck()
{
    for (int i = 0; FilterItems && i < FilterItems->Count() && i < Filters->Items()->Count(); ++i)
        FilterItems->Item(i)->SetEnabled(Filters->Checked(i));
    Preview();
}

// Stores all four fields whichever one changed, so they must all belong to the selected filter by
// then. Ignored while the fields are being loaded.
void TFiltersEditor::RegionChange()
{
    TDuzFilter* filter = SelectedFilter();
    if (IChanging || !filter)
        return;
    TFilterRegion* r = filter->Region();
    r->Left = UDLeft->Position();
    r->Top = UDTop->Position();
    r->Width = UDWidth->Position();
    r->Height = UDHeight->Position();
    Preview();
}

void TFiltersEditor::ChangedProperties()
{
    Preview();
}

// Asks the gallery for a class, with the current picture as its sample, and appends a filter of
// that class to the collection and its line to the list, both at the end. A cancelled gallery
// changes nothing.
void TFiltersEditor::BAddClick()
{
    if (!FilterItems)
        return;
    const TClassInfo* cls = TFilterGallery::Choose(this, Picture);
    if (!cls)
        return;
    TDuzFilter* filter = FilterItems->Add(*cls);
    const int line = Filters->Items()->Add(filter->Description());
    Filters->SetChecked(line, true);
    Filters->SetItemIndex(line);
    FiltersClick();
    Preview();
    DuzTranslateControl(this);
    PageProps->SetActivePageIndex(0);
}

// Deletes the selected filter and its line, then selects a neighbour. This method removes just the
// line itself, so the lists stay in step only if deleting the filter also takes it out of
// FilterItems.
void TFiltersEditor::BDeleteClick()
{
    const int i = Filters->ItemIndex();
    TDuzFilter* filter = SelectedFilter();
    if (!filter)
        return;
    // Until the option controls are cleared below they still refer to this filter, so nothing in
    // between may trigger an edit.
    delete filter;
    Filters->Items()->Delete(i);
    const int count = Filters->Items()->Count();
    if (count > 0) {
        // The line that moved up takes the selection, or the new last one: of three lines,
        // deleting index 0 selects 0 and deleting index 2 selects min(2, 1) = 1.
        Filters->SetItemIndex(std::min(i, count - 1));
        // The option controls go to the filter now selected: they must not stay with the freed one.
        FiltersClick();
    } else {
        Filters->SetItemIndex(-1);
        ClearProperties();
    }
    EnableButtons();
    PageProps->SetVisible(Filters->ItemIndex() >= 0);
    Preview();
}

// Both callers pass neighbouring lines, for which moving A to B in the collection gives the same
// order as exchanging the two lines. For lines further apart the results would differ.
void TFiltersEditor::Swap(int A, int B)
{
    if (!FilterItems)
        return;
    Filters->Items()->Exchange(A, B);
    TDuzFilter* a = FilterItems->Item(A);
    a->SetIndex(B);
    // The selection follows the moved filter, so its option controls remain right and are not
    // built again.
    Filters->SetItemIndex(B);
    EnableButtons();
    Preview();
}

void TFiltersEditor::CBPreviewChange()
{
    // No selection gives -1, which becomes 0, the first mode.
    PreviewMode = TPreviewMode(std::max(0, CBPreview->ItemIndex()));
    if (PreviewMode == pmHidden) {
        // No bitmap is needed when hidden; the repaint just clears the area to white.
        Image->Invalidate();
        return;
    }
    Preview();
}

// The step after a change to the filters: it redraws, tells the owner and the picture, and
// refreshes the histogram. In hidden mode the redraw is skipped but the notifications still go
// out.
void TFiltersEditor::Preview()
{
    RepaintPreview();
    if (Changed)
        Changed(this);
    // The graphic's own change event reaches the picture that holds it.
    if (Picture && Picture->OnChange)
        Picture->OnChange(Picture);
    HistogramReady = false;
    // The counts come from the working bitmap, so this follows RepaintPreview. On the other page
    // they wait until the histogram is opened.
    if (PageControl1->ActivePage() == TabHistogram)
        CalcHistogram();
}

// The largest rectangle with the bitmap's proportions that fits W x H, placed at the top left. A
// 400 x 200 bitmap in 300 x 300 gives 300 x 150, and a 100 x 200 one gives 150 x 300.
TRect TFiltersEditor::BestFit(int BitmapWidth, int BitmapHeight, int W, int H)
{
    // Keeps the two divisions below from having a zero divisor; the empty rectangle means nothing
    // to draw.
    if (BitmapWidth <= 0 || BitmapHeight <= 0 || H <= 0)
        return {0, 0, 0, 0};
    const double r = double(BitmapWidth) / BitmapHeight;
    // An area wider in proportion than the bitmap is limited by its height, any other by its
    // width.
    if (double(W) / H > r)
        return {0, 0, int(std::nearbyint(H * r)), H};
    return {0, 0, W, int(std::nearbyint(W / r))};
}

// Rebuilds the filtered bitmap and its place in the control; the drawing itself happens in
// PaintPreview. Does nothing when hidden or without a picture.
void TFiltersEditor::RepaintPreview()
{
    if (PreviewMode == pmHidden || !Picture)
        return;
    if (!IBitmap)
        IBitmap = std::make_unique<TBitmap>();
    // Refilled from the picture each time, because applying the filters to the previous result
    // would stack their effects.
    TDuzPicture::AssignGraphic(IBitmap.get(), Picture);
    if (FilterItems)
        FilterItems->ApplyTo(IBitmap.get());
    switch (PreviewMode) {
    // Not used in this mode: PaintPreview draws at the top left in the bitmap's own size.
    case pmNormal: PreviewBounds = {0, 0, 0, 0}; break;
    case pmProportional:
        PreviewBounds = BestFit(IBitmap->Width(), IBitmap->Height(), Image->Width(), Image->Height());
        break;
    default: PreviewBounds = {0, 0, Image->Width(), Image->Height()}; break;
    }
    Image->Invalidate();
}

void TFiltersEditor::PaintPreview(QPainter* Painter)
{
    // Painted first in all modes, so the area around a smaller picture, or a hidden one, is white
    // and keeps no earlier image.
    Painter->fillRect(QRect(0, 0, Image->Width(), Image->Height()), QColor(Qt::white));
    if (PreviewMode == pmHidden || !IBitmap || IBitmap->Width() == 0)
        return;
    const QImage& picture = IBitmap->Image();
    if (PreviewMode == pmNormal)
        Painter->drawImage(QPoint(0, 0), picture);
    else
        Painter->drawImage(QRect(PreviewBounds.Left, PreviewBounds.Top, PreviewBounds.Right - PreviewBounds.Left,
                                 PreviewBounds.Bottom - PreviewBounds.Top),
                           picture);
}

// Counts the filtered working bitmap, not the original picture, and puts 256 points in each of the
// four series.
void TFiltersEditor::CalcHistogram()
{
    for (int s = 0; s < 4; ++s)
        Chart1->Series(s)->Clear();
    // Set before the bitmap is looked for: an empty chart counts as up to date until Preview or
    // SetPicture marks it stale.
    HistogramReady = true;
    if (!IBitmap)
        return;
    TChannelCounts counts;
    DuzChannelCounts(IBitmap.get(), counts);
    // Without an alpha byte the fourth table is all zeros, so its line is switched off.
    Chart1->Series(3)->SetActive(DuzHasAlphaByte(IBitmap.get()));
    for (int s = 0; s < 4; ++s) {
        TChartSeries* series = Chart1->Series(s);
        // Brackets the 256 additions as one update of the series.
        series->BeginUpdate();
        for (int v = 0; v < 256; ++v)
            series->AddXY(v, counts[std::size_t(s)][std::size_t(v)]);
        series->EndUpdate();
    }
}

// --- the modal editor -----------------------------------------------------------------------

bool ShowFiltersEditor(::TComponent* AOwner, TGraphic* APicture, TFilterItems* AFilters)
{
    std::unique_ptr<TFiltersEditor> editor(DuzCreateForm<TFiltersEditor>(AOwner));
    // As in the gallery, the form leaves its owner's list because the smart pointer frees it.
    if (editor->Owner())
        editor->Owner()->RemoveComponent(editor.get());
    editor->Picture = APicture;
    editor->FilterItems = AFilters;
    const bool ok = editor->ShowModal() == mrOk;
    // Called directly so that storing the size does not depend on the close event; storing it
    // twice would write the same values.
    editor->FormClose();
    return ok;
}

// The same for a picture that holds both the graphic and the filters. Closing with OK repaints it;
// a null picture returns false without opening the editor.
bool ShowFiltersEditor(::TComponent* AOwner, TDuzPicture* APicture)
{
    if (!APicture)
        return false;
    const bool ok = ShowFiltersEditor(AOwner, APicture->Graphic(), APicture->Filters());
    if (ok)
        APicture->Repaint();
    return ok;
}

}  // namespace duz
