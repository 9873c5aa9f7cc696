// The converter's window: open an older results file, save it in the current encoding
// into the results folder's "2010" sibling.
#pragma once

#include "converter/ConverterData.h"
#include "platform/ui/Form.h"

#include <QString>
#include <memory>

class TPanel;
class TSpeedButton;
class TLabel;
class TMenuItem;

namespace trasnel {

// Where the converter takes its folders and configuration from; an empty entry means
// "as the running program finds it" (tests set them).
struct TrasnelOptions {
    QString startFolder;      // default: the current folder
    QString documentsFolder;  // default: the desktop's documents folder
    QString iniFile;          // default: the program's INI file
};

class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* AOwner = nullptr);
    ~TForm1() override;

    // Folders, configuration, window position and texts; the first thing after creation.
    void Start(const TrasnelOptions& options = {});

    TPanel* ToolBar1 = nullptr;
    TSpeedButton* OpenVysledky = nullptr;
    TSpeedButton* SaveVysledky = nullptr;
    TSpeedButton* ExitProgram = nullptr;
    TLabel* LSoubor = nullptr;
    TLabel* JmenoVysledky = nullptr;
    TLabel* LSoubor2 = nullptr;
    TLabel* JmenoVysledky2 = nullptr;
    TLabel* Label5 = nullptr;
    // Options of the main program's menus that the converter keeps (no menu bar shows).
    TMenuItem* Cestina = nullptr;
    TMenuItem* Anglictina = nullptr;
    TMenuItem* Journal = nullptr;

    void OpenVysledkyClick(TObject* Sender);
    void SaveVysledkyClick(TObject* Sender);
    void ExitProgramClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);

    // The tables read by the last open (empty after a failed one).
    ConverterData& Data() { return *data_; }
    void ResetData() { data_ = std::make_unique<ConverterData>(); }

    QString ResultsFolder() const { return resultsFolder_; }
    // The results folder's sibling that converted files go to.
    QString OutputFolder() const { return resultsFolder_ + QStringLiteral("2010"); }
    QString DllFolder() const { return dllFolder_; }
    QString StartFolder() const { return startFolder_; }
    QString IniFile() const { return iniFile_; }
    // "1.01.37.00" and 137.
    QString OwnVersionText() const { return ownVersionText_; }
    int OwnVersion() const { return ownVersion_; }
    // The project label: the results file's name up to its first '.', with ".dAN".
    QString ProjectLabel() const { return projectLabel_; }

    // Caption routines of the two languages.
    void NaplnCestinu();
    void NaplnAnglictinu();

    // Reads the configuration file (start) and writes it (closing).
    void Napln();
    void Ulozit();

private:
    friend bool OtevriVysledky(TForm1& form, const QString& path);
    friend bool UlozVysledky(TForm1& form);

    std::unique_ptr<ConverterData> data_ = std::make_unique<ConverterData>();
    QString startFolder_, resultsFolder_, dllFolder_, iniFile_;
    QString ownVersionText_;
    int ownVersion_ = 0;
    QString projectLabel_;
    QString openedPath_;
};

extern TForm1* Form1;

// Reads the file into the window's tables and says what went wrong; true when the whole
// file was read. After a failure the tables are empty.
bool OtevriVysledky(TForm1& form, const QString& path);
// Asks for the output file in the output folder and writes it; true when a file was
// written by this call.
bool UlozVysledky(TForm1& form);

// The journal line of the converter: the time, three blanks and the text appended to
// "Journal.txt" in the start folder, only while the journal option is on.
void UlozJournal(TForm1& form, const QString& text);

// The converter's own version text from the program's version: "%d.%02d.%02d.%02d".
QString ConverterVersionText(const QString& version);

// The program up to its message loop: title, the window and its start.
void StartTrasnel(const TrasnelOptions& options = {});

}  // namespace trasnel
