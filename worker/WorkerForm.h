// The worker's single window: the parameter, time and step grids, the
// calculate, save, default-position and exit commands, the language items, and the
// configuration file that keeps each part's window position separately.
#pragma once
#include "platform/ui/Form.h"
#include "worker/PartWorker.h"

#include <QStringList>

#include <array>
#include <memory>

class TGroupBox;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPanel;
class TProgressBar;
class TSpeedButton;
class TButton;
class TStatusBar;
class TStringGrid;
class TTimer;
struct ProgressView;

namespace ormetadv {

// Where the worker keeps its configuration file, named after the program file with
// ".INI": in the program's folder where that can be written, else in the user's
// configuration folder. When neither can take it, `file` is still read and
// `unwritable` names both places (the settings then last for the run only).
struct WorkerIni {
    QString file;
    QStringList unwritable;
};
WorkerIni WorkerIniFile(const QString& programFile);

class TFormDV : public TForm, public IWorkerWindow {
public:
    // `iniFile`: the configuration file (WorkerIniFile). `unwritableIni`, when not empty,
    // names the places that cannot take it: said once at start-up, and nothing is written.
    TFormDV(const QStringList& args, const QString& iniFile, TComponent* AOwner = nullptr,
            const QStringList& unwritableIni = {});
    ~TFormDV() override;

    TPanel* Panel1 = nullptr;
    TSpeedButton* Vypocet = nullptr;
    TSpeedButton* UlozVysl = nullptr;
    TSpeedButton* Defaul = nullptr;
    TSpeedButton* ExitProgram = nullptr;
    TGroupBox* GroupBox5 = nullptr;
    TStringGrid* StringGrid1 = nullptr;  // parameters
    TPanel* Panel3 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TStringGrid* StringGrid2 = nullptr;  // time
    TGroupBox* GroupBox2 = nullptr;
    TStringGrid* StringGrid3 = nullptr;  // steps
    TGroupBox* GroupBox3 = nullptr;
    TButton* BPrerus = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label21 = nullptr;
    TProgressBar* Gauge1 = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    TTimer* Timer1 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem *N1 = nullptr, *Spustit1 = nullptr, *Ulozit1 = nullptr, *Konec1 = nullptr;
    TMenuItem *N2 = nullptr, *Jazyk1 = nullptr, *Cestina = nullptr, *Anglictina = nullptr, *Pedvolen1 = nullptr;

    // The commands.
    void VypocetClick();
    void UlozVyslClick();
    void ExitProgramClick();
    void DefaulClick();
    void CestinaClick();
    void AnglictinaClick();
    void NastavJazykDV();
    // Automatic mode: calculation and save at once, the window showing the progress;
    // then the window closes. The process's exit code (0 when the part was saved).
    int RunAutomatic();

    PartWorker* worker() { return worker_.get(); }
    // The calculation's progress, estimate and clock, and the status bar's text.
    void showProgress(const ProgressView& view) override;
    void showStatus(const QString& text) override;
    void showDescription() override;
    bool startupStopped() const { return startupStopped_; }
    // Set when the window closed: the process ends.
    bool closed() const { return closed_; }

private:
    void buildControls();
    void readIni();
    void writeIni();
    void sayIniUnwritable();
    // Every text of the window in one language (the window's caption aside).
    void fillTexts(bool czech);
    void onClose();
    void showSteps();
    // The grids keep their designed columns; their texts take the largest font (up to the
    // window's own) in which all of them fit.
    void fitGridFont();

    QString iniFile_;
    QStringList unwritableIni_;
    QString version_;
    std::unique_ptr<PartWorker> worker_;
    bool startupStopped_ = false;
    bool closed_ = false;
    // The longest text each progress cell of the time and step grids has shown.
    std::array<qsizetype, 12> longestProgress_{};
};

}  // namespace ormetadv
