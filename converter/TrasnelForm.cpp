/*
 * Runs the converter's window from start to close. StartTrasnel creates the form, and Start
 * settles the folders and the INI path before Napln reads the settings. Opening lets
 * OtevriVysledky read a file into fresh tables, which become the form's data_ only after a
 * complete read; saving passes that same data_ to UlozVysledky, which proposes the "2010" folder
 * for the output. The captions are part of the state too: the proposed output name and the success
 * message are built from them. Closing writes the settings back through Ulozit.
 */
#include "converter/TrasnelForm.h"

#include "converter/ConvertedResultsFile.h"
#include "converter/LegacyResultsFile.h"
#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Language.h"
#include "core/ResultsFile.h"
#include "core/ValueStream.h"
#include "platform/profile/IniFile.h"
#include "platform/profile/ProgramIni.h"
#include "platform/shell/Shell.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/StdControls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace trasnel {

// StartTrasnel fills this through CreateForm and calls Start on it straight after; the destructor
// clears it again.
TForm1* Form1 = nullptr;

namespace {

const QString kNotDone = u"Převod dat  n e b y l  proveden."_s;
// The edition that the converted files are meant for, named in the window's texts.
const QString kNewerCompiler = u"verze 2010"_s;

const QString kPositionLeft = u"Ormeta-Form1.left"_s;
const QString kPositionTop = u"Ormeta-Form1.top"_s;
const QString kCzechKey = u"Form1 Jazyk - cestina"_s;
const QString kEnglishKey = u"Form1 Jazyk - anglictina"_s;
const QString kJournalKey = u"Form1 Protokol"_s;

constexpr int kWidth = 550;
constexpr int kHeight = 250;

template <class T>
T* make(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height)
{
    auto* c = new T(owner);
    c->SetName(QString::fromLatin1(name));
    c->SetBounds(left, top, width, height);
    c->SetParent(parent);
    return c;
}

TMenuItem* option(TComponent* owner, const char* name)
{
    auto* item = new TMenuItem(owner);
    item->SetName(QString::fromLatin1(name));
    return item;
}

QString BeforeFirstDot(const QString& text)
{
    // Cuts at the first dot, not the last: "run.01.Vys" gives "run". A text without a dot comes
    // back whole, and one that starts with a dot comes back empty, which is why UlozVysledky tests
    // for an empty proposal.
    const qsizetype dot = text.indexOf(u'.');
    return dot < 0 ? text : text.left(dot);
}

QString CleanFolder(const QString& folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    // Trailing slashes go so that subfolders can be appended with "/": "/data//" becomes "/data".
    // The size check keeps a lone "/" as it is.
    while (f.size() > 1 && f.endsWith(u'/'))
        f.chop(1);
    return f;
}

QString AlreadyConvertedMessage(const QString& fileName)
{
    return u"\tSoubor dat \r\n\t\t\t"_s + fileName + u"\r\n\r\n"_s +
           u"Datový soubor již byl převeden do tvaru vyhovujícího kompilátoru "_s + kNewerCompiler + u"."_s;
}

}  // namespace

QString ConverterVersionText(const QString& version)
{
    const QStringList parts = version.split(u'.');
    QString out;
    for (int i = 0; i < 4; ++i) {
        const int n = parts.value(i).trimmed().toInt();
        if (i == 0)
            out += QString::number(n);
        else
            out += u'.' + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return out;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner)
{
    SetName(u"Form1"_s);
    SetBounds(0, 0, kWidth, kHeight);
    SetBorderStyle(bsSingle);
    SetBorderIcons(biSystemMenu);
    SetCaption(u"    T r a s n e l   -   převod datového souboru výsledků z tvaru staršího kompilátoru "
               u"do tvaru kompilátoru "_s + kNewerCompiler);

    ToolBar1 = make<TPanel>(this, this, "ToolBar1", 0, 0, kWidth, 29);
    ToolBar1->SetAlign(alTop);
    OpenVysledky = make<TSpeedButton>(this, ToolBar1, "OpenVysledky", 3, 2, 23, 23);
    SaveVysledky = make<TSpeedButton>(this, ToolBar1, "SaveVysledky", 27, 2, 23, 23);
    ExitProgram = make<TSpeedButton>(this, ToolBar1, "ExitProgram", 71, 2, 23, 23);
    // The buttons show the drawn pictures of opening, saving and closing.
    for (TSpeedButton* b : {OpenVysledky, SaveVysledky, ExitProgram})
        b->SetFlat(true);

    LSoubor = make<TLabel>(this, this, "LSoubor", 10, 44, 130, 16);
    JmenoVysledky = make<TLabel>(this, this, "JmenoVysledky", 150, 44, 390, 16);
    LSoubor2 = make<TLabel>(this, this, "LSoubor2", 10, 68, 130, 16);
    JmenoVysledky2 = make<TLabel>(this, this, "JmenoVysledky2", 150, 68, 390, 16);
    Label5 = make<TLabel>(this, this, "Label5", 10, 100, 530, 110);
    for (TLabel* l : {LSoubor, LSoubor2})
        l->SetFontStyle(fsBold);
    for (TLabel* l : {JmenoVysledky, JmenoVysledky2, Label5})
        l->SetCaption(QString());
    // With automatic sizing off, the label keeps its 530 by 110 box and long messages wrap inside
    // it.
    Label5->SetFontColor(clRed);
    Label5->SetWordWrap(true);
    Label5->SetAutoSize(false);

    Cestina = option(this, "Cestina");
    Anglictina = option(this, "Anglictina");
    Journal = option(this, "Journal");
    Anglictina->SetChecked(true);

    // Saving becomes possible only after an open click, and a successful save disables it again,
    // so each written file needs a new open.
    SaveVysledky->SetEnabled(false);
    OpenVysledky->OnClick = [this](TObject* s) { OpenVysledkyClick(s); };
    SaveVysledky->OnClick = [this](TObject* s) { SaveVysledkyClick(s); };
    ExitProgram->OnClick = [this](TObject* s) { ExitProgramClick(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    ownVersionText_ = ConverterVersionText(Verze(u"Trasnel"_s));
    // A version text that NumberVerze rejects must not keep the window from being built.
    // OtevriVysledky then passes 0 to the reader as the converter's own version.
    try {
        ownVersion_ = NumberVerze(ownVersionText_);
    } catch (const std::invalid_argument&) {
        ownVersion_ = 0;
    }
    NaplnCestinu();
}

TForm1::~TForm1()
{
    // The global may already point to another window, so it is cleared only when it is this one.
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::Start(const TrasnelOptions& options)
{
    // Empty options fall back to what the running system reports. With documents in "/docs",
    // results are looked for in "/docs/Deriduradad/Ormeta/Results" and OutputFolder() gives the
    // same path ending in "Results2010". Napln must come last because it reads iniFile_.
    startFolder_ = CleanFolder(options.startFolder.isEmpty() ? QDir::currentPath() : options.startFolder);
    const QString documents = CleanFolder(options.documentsFolder.isEmpty() ? Shell::DocumentsFolder()
                                                                             : options.documentsFolder);
    const QString data = documents + u"/Deriduradad/Ormeta"_s;
    resultsFolder_ = data + u"/Results"_s;
    dllFolder_ = data + u"/DLL"_s;
    iniFile_ = options.iniFile.isEmpty() ? ProgramIniPath(u"Trasnel"_s) : options.iniFile;
    Napln();
}

// The window's texts are Czech whatever the language, as its caption is; the language
// chooses the catalogue's messages.
void TForm1::NaplnCestinu()
{
    LSoubor->SetCaption(u"Soubor pro převod :"_s);
    LSoubor2->SetCaption(u"Výstupní soubor :"_s);
}

void TForm1::NaplnAnglictinu()
{
    LSoubor->SetCaption(u"Soubor pro převod :"_s);
    LSoubor2->SetCaption(u"Výstupní soubor :"_s);
}

void TForm1::Napln()
{
    // Tells a first run, which centres the window, from a later one, which restores its position.
    const bool known = QFileInfo::exists(iniFile_);
    const TIniFile ini(iniFile_);
    const bool czech = ini.ReadBool(ConfigSection::Nastaveni, kCzechKey, false);
    const bool english = ini.ReadBool(ConfigSection::Nastaveni, kEnglishKey, true);
    Cestina->SetChecked(czech);
    // Czech wins when both flags are stored as on. Both may also be off; the code below then
    // follows the English branch with neither option checked.
    Anglictina->SetChecked(!czech && english);
    Journal->SetChecked(ini.ReadBool(ConfigSection::Nastaveni, kJournalKey, false));
    // The journal's times use the separator of the main program's settings.
    const int separator = ini.ReadInteger(ConfigSection::Setting, u"TimeSeparator"_s, ':');
    // The setting holds a character code, 46 for '.' or 58 for ':'. Any other number falls back to
    // ':'. FormatSettings() is shared, so the choice also reaches the time that UlozJournal
    // formats.
    FormatSettings().TimeSeparator = separator == '.' || separator == ':' ? QChar(separator) : QChar(':');
    SetDefaultLanguageCzech(czech);
    DodejDoMessage(czech);
    if (czech)
        NaplnCestinu();
    else
        NaplnAnglictinu();

    // The centred position doubles as the default for a position key absent from an existing INI
    // file. On a 1920 by 1080 screen it is left (1920 - 550) / 2 = 685 and top (1080 - 250) / 2 =
    // 415.
    int width = kWidth, height = kHeight;
    int left = (Screen->Width() - kWidth) / 2;
    int top = (Screen->Height() - kHeight) / 2;
    if (known) {
        left = ini.ReadInteger(ConfigSection::Position, kPositionLeft, left);
        top = ini.ReadInteger(ConfigSection::Position, kPositionTop, top);
        ClampToScreen(left, top, width, height);
        SetPosition(poDesigned);
    } else {
        SetPosition(poScreenCenter);
    }
    // Uses the constants rather than the width and height handed to ClampToScreen, so only the
    // position can vary and the size stays 550 by 250.
    SetBounds(left, top, kWidth, kHeight);
}

void TForm1::Ulozit()
{
    // FormClose calls this while the window is closing, so an INI file that cannot be written is
    // reported here instead of letting the exception escape from the close handler.
    try {
        TIniFile ini(iniFile_);
        TIniFileUpdate save(ini);
        ini.WriteInteger(ConfigSection::Position, kPositionLeft, Left());
        ini.WriteInteger(ConfigSection::Position, kPositionTop, Top());
        ini.WriteBool(ConfigSection::Nastaveni, kCzechKey, Cestina->Checked());
        ini.WriteBool(ConfigSection::Nastaveni, kEnglishKey, Anglictina->Checked());
        ini.WriteBool(ConfigSection::Nastaveni, kJournalKey, Journal->Checked());
    } catch (const EIniFileException& e) {
        DefMessageDlg(TextCis(3), e.Message(), Dialogs::mtError, Dialogs::mbOK, mrOk);
    }
}

void TForm1::OpenVysledkyClick(TObject*)
{
    // Nothing of the converter's tables is ever changed, so there is nothing to offer
    // to save before the next file is read.
    ResetData();
    // The tables were emptied before the dialog opens, so cancelling it also drops the file opened
    // earlier.
    SaveVysledky->SetEnabled(false);

    const Dialogs::FileAnswer answer = Dialogs::FileDialog(ResultsFileRequest(resultsFolder_));
    if (answer.accepted) {
        const QString path = QDir::fromNativeSeparators(answer.fileName);
        const QFileInfo info(path);
        openedPath_ = info.absoluteFilePath();
        // Has to be set before OtevriVysledky, which appends the version to this caption.
        JmenoVysledky->SetCaption(info.fileName());
        projectLabel_ = BeforeFirstDot(info.fileName()) + u".dAN"_s;
        if (OtevriVysledky(*this, openedPath_)) {
            ProjectData& p = *data_->tables;
            // Stays true only if column 9 of each used row is filled and differs from "-1"; values
            // "0.5", "-1", "2" make it false, and no rows at all leave it true. The clamp keeps a
            // row count from the file within 1..MaxPromennych.
            p.TypHistVysPurDis = true;
            for (int i = 1; i <= std::clamp(p.CelRowP, 0, MaxPromennych); ++i) {
                if (p.PoleProm[i][9] == u"-1"_s || p.PoleProm[i][9].isEmpty())
                    p.TypHistVysPurDis = false;
            }
        }
    }
    // Logged after the attempt, so failed and cancelled opens leave a line too while the journal
    // is on.
    UlozJournal(*this, u"OpenVysledky "_s + answer.fileName);
    // Also after a cancelled dialog or a file that could not be read: with nothing read,
    // saving then says that nothing was converted.
    SaveVysledky->SetEnabled(true);
}

void TForm1::SaveVysledkyClick(TObject*)
{
    const ProjectData& p = *data_->tables;
    bool written = false;
    // With neither flag set no save dialog appears. That case, a cancelled dialog, a refused
    // overwrite and a failed write all end in the kNotDone text.
    if (p.VyslHist || p.VyslHistFS)
        written = UlozVysledky(*this);
    if (written) {
        SaveVysledky->SetEnabled(false);
        Label5->SetCaption(u"\t"_s + JmenoVysledky->Caption() + u"   ----->   "_s + JmenoVysledky2->Caption() +
                           u"\r\n\r\n"_s + u"Převod dat do tvaru vyhovujícího kompilátoru "_s + kNewerCompiler +
                           u" byl  ú s p ě š n ý  ! "_s);
    } else {
        Label5->SetCaption(kNotDone);
    }
}

void TForm1::ExitProgramClick(TObject*) { Close(); }

void TForm1::FormClose(TObject*, TCloseAction&) { Ulozit(); }

bool OtevriVysledky(TForm1& form, const QString& path)
{
    LegacyReadOptions options;
    options.ownVersion = form.ownVersion_;
    options.dllFolder = form.dllFolder_;
    options.maxLibraryPath = MaxDelkaDLL;
    // The reader fills a separate object, so form.data_ is not touched until the outcome is known.
    auto data = std::make_unique<ConverterData>();
    const LegacyReadResult result = ReadLegacyResults(path, options, *data);

    switch (result.kind) {
    case LegacyReadResult::Ok:
        break;
    case LegacyReadResult::NewerVersion:
        DefMessageDlg(TextCis(3),
                      FormatS(TextCis(86), {form.ownVersionText_, result.fileVersion}) + u"\r\n\r\n"_s +
                          QString(63, u'_'),
                      Dialogs::mtError, Dialogs::mbOK, mrOk);
        break;
    case LegacyReadResult::LibraryPathTooLong:
        DefMessageDlg(TextCis(3),
                      FormatS(TextCis(402), {QString::number(result.libraryPathLength), QString::number(MaxDelkaDLL)}),
                      Dialogs::mtError, Dialogs::mbOK, mrOk);
        break;
    case LegacyReadResult::ReadError:
        DefMessageDlg(TextCis(3), AlreadyConvertedMessage(QFileInfo(path).fileName()), Dialogs::mtError,
                      Dialogs::mbOK, mrOk);
        break;
    case LegacyReadResult::CannotOpen:
        // Nothing was read: the reason, not the already-converted message.
        DefMessageDlg(TextCis(3), result.error, Dialogs::mtError, Dialogs::mbOK, mrOk);
        break;
    }

    const bool ok = result.kind == LegacyReadResult::Ok;
    if (ok) {
        // A reliability function of its own takes the option of computing it with the RUN.
        if (!data->FunSpoName.isEmpty()) {
            data->ChB_FS_Enabled = false;
            data->ChB_FS_Checked = false;
        }
        // The move destroys the tables held before, so a reference obtained earlier from Data()
        // must not be used past this point.
        form.data_ = std::move(data);
    } else {
        // Nothing half-read stays behind to be saved.
        form.ResetData();
    }
    // The addition follows the file name, so for "run.Vys" the first dot still comes before it and
    // UlozVysledky can cut the caption back to "run".
    form.JmenoVysledky->SetCaption(form.JmenoVysledky->Caption() + u"  ( version "_s + result.fileVersion + u" )"_s);
    return ok;
}

bool UlozVysledky(TForm1& form)
{
    const ConverterData& data = *form.data_;
    // Checked before the dialog, so the user is not asked for a name when there are no rows to
    // write.
    if (data.tables->CelRowM == 0)
        return false;

    // The name comes from the caption first, then from the project label, and last from the
    // catalogue, so the dialog is offered an empty name only if all three are empty.
    QString proposal = BeforeFirstDot(form.JmenoVysledky->Caption());
    if (proposal.isEmpty())
        proposal = BeforeFirstDot(form.projectLabel_);
    if (proposal.isEmpty())
        proposal = TextCis(114);

    Dialogs::FileRequest request = ResultsFileRequest(form.OutputFolder());
    request.save = true;
    request.fileName = proposal;
    const Dialogs::FileAnswer answer = Dialogs::FileDialog(request);
    if (!answer.accepted)
        return false;

    // The existence check and the write below both use the path that SavePath returns, not the raw
    // answer, so the overwrite question is about the very file that will be written.
    const QString path = Dialogs::SavePath(answer, request);
    const QFileInfo info(path);
    // SaveVysledkyClick builds its success message from this caption, so it must be set before
    // returning true. The failure exits below empty it again, because no file of that name was
    // written by this call.
    form.JmenoVysledky2->SetCaption(info.fileName());
    if (info.exists()) {
        const QString question = FormatS(u"Existující soubor \r\n\r\n\t%s\r\n\r\n\t\t\t\t     p  ř  e  p  s  a  t   ?\r\n"_s,
                                        {QDir::toNativeSeparators(info.absoluteFilePath())});
        // Any answer other than mrYes leaves the existing file untouched.
        if (DefMessageDlg(u"P o t v r z e n í"_s, question, Dialogs::mtConfirmation, Dialogs::mbYesNo, mrYes) != mrYes) {
            form.JmenoVysledky2->SetCaption(QString());
            return false;
        }
    }

    try {
        WriteConvertedResults(info.absoluteFilePath(), data, form.ownVersionText_);
    } catch (const EStreamError& e) {
        DefMessageDlg(TextCis(3), e.Message() + u"\r\n\r\n"_s + QDir::toNativeSeparators(info.absoluteFilePath()),
                      Dialogs::mtError, Dialogs::mbOK, mrOk);
        form.JmenoVysledky2->SetCaption(QString());
        return false;
    }
    // This compiles although data is const, because the constness does not extend to the object
    // behind the tables pointer. The flag is cleared only once the write has ended without an
    // exception.
    data.tables->BylaZmenaVysledku = false;
    return true;
}

void UlozJournal(TForm1& form, const QString& text)
{
    if (!form.Journal->Checked())
        return;
    // Append mode creates the file if it is absent and otherwise adds to its end.
    QFile file(form.StartFolder() + u"/Journal.txt"_s);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        // Where the start folder cannot be written the main program keeps its journal in
        // its user's configuration folder: the line goes there.
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                                   .filePath(u"Ormeta"_s);
        file.setFileName(QDir(folder).filePath(u"Journal.txt"_s));
        // Opening a file does not create its folder, so mkpath runs first; it also succeeds when
        // the folder already exists. If this place fails too, the line is dropped without a
        // message and the conversion goes on.
        if (!QDir().mkpath(folder) || !file.open(QIODevice::Append | QIODevice::Text))
            return;
    }
    file.write((FormatDateTime(FormatSettings().LongTimeFormat, Now()) + u"   "_s + text + u'\n').toUtf8());
}

void StartTrasnel(const TrasnelOptions& options)
{
    Application->Initialize();
    Application->SetTitle(u"Trasnel "_s);
    Application->SetHelpFile(QString());
    // The constructor only builds the controls and leaves the folders and the INI path empty, so
    // Start has to follow before the window is used. Running the message loop is left to the
    // caller.
    Application->CreateForm(Form1);
    Form1->Start(options);
}

}  // namespace trasnel
