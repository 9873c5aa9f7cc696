// OrmetaDV, the partial-run worker: one part of a divided RUN. It reads the part
// description that the main program wrote for it, computes the classes first..last of the
// first input histogram against all classes of the others with the engine's own class
// combination through the model library, and writes the part's V-file and D-file.
//
// A part that did not complete (library missing, evaluation error, break) writes no
// result file: the join must never take partial sums for a finished part.
#pragma once
#include "platform/sys/Seam.h"
#include "worker/WorkerRunWindows.h"
#include "worker/WorkerTexts.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ormetadv {

struct WorkerParams {
    QString runName;    // P1
    int part = 0;       // P2; 0 without arguments
    int first = 0;      // P3
    int last = 0;       // P4
    int automatic = 0;  // P5; 1 = compute, save and end
    QString callText;   // "OrmetaDV " + every argument and a blank
};

enum class ArgsResult { None, Ok, WrongCount, NotANumber, BadPart };
// Parses the command line (without the program). WrongCount and BadPart show messages 6
// and 7; NotANumber shows the conversion error.
ArgsResult ParseArguments(const QStringList& args, WorkerParams& params);

// Default window position of a part: parts 0 and 1 at (0, 70), from 2 on
// (part x 35 + 305, part x 25 + 20).
struct WindowPlace {
    int left = 0;
    int top = 0;
};
WindowPlace DefaultPlace(int part);
// Configuration section names of a part's position.
QString LeftSection(int part);
QString TopSection(int part);

// The worker's folders from the documents folder: <docs>/Deriduradad/Ormeta/DLL and
// .../RunDivide (set into the project's folder fields).
void SetWorkerFolders(const QString& documentsFolder);

struct StepCounts {
    double total = 0;          // all combinations of the part
    std::int64_t nonZero = 0;  // combinations of non-zero probability (S)
};

// The worker's count of progress chunks for S non-zero combinations: S below 100, S/100
// below 10,000, S/10,000 up to 10^10, S/100,000 above; at least 1.
std::int64_t WorkerChunkCount(std::int64_t realSteps);
// The step grid's rows 0 and 1 as a part's calculation starts: with zone indicators
// (class 1 of the first variable not 0) S and nothing; otherwise the total and S with
// its share of it.
void WorkerStepTexts(std::int64_t realSteps, const QString& maxStepsText, QString& total,
                     QString& nonZero);
// The worker's question when the estimate exceeds a day (message 10 with the estimate's
// text); true: go on.
bool ContinueLongRun(const QString& estimate);

class PartWorker {
public:
    explicit PartWorker(WorkerParams params);

    const WorkerParams& params() const { return params_; }
    QString runFilePath() const;    // <RunDivide>/P1.run<part>
    QString dFileName() const { return dFile_; }
    // This part's D-file as the part description names it; empty before the first reading.
    QString describedDFile() const { return described_ ? dFile_ : QString(); }
    QString vFileName() const;
    QString libraryPath() const { return libraryPath_; }
    const StepCounts& steps() const { return steps_; }
    // Parameter grid texts: (1,4) step count, step grid (1,1) non-zero steps with percent.
    QString totalText() const;
    QString nonZeroText() const;
    double rangeBefore() const { return rangeBefore_; }
    QString modelText() const { return modelText_; }
    QString timeText() const { return timeText_; }
    bool completed() const { return completed_; }
    // The last calculation found no part description or no model library: the worker
    // cannot go on, its window closes.
    bool cannotGoOn() const { return cannotGoOn_; }
    // What its RUN needs of the windows, installed while the worker exists.
    WorkerRunWindows& runWindows() { return runWindows_; }

    // Reads the part description (message 4 when it is missing; the stream's error when
    // it is damaged; message 7 when the part number exceeds the description's parts).
    bool NactiRunSoubor();
    // Reads the description again and computes the part. True when every combination of
    // the part was evaluated; the result files of this part are removed first.
    bool VypocetCasti();
    // Writes the V-file and then the D-file; refused (false) unless the calculation of
    // this run completed.
    bool UlozVysl();
    // Automatic mode: calculation and save; the process exit code (0 on success).
    int RunAutomatic();

    // The process has not used the calculation tables yet: the first reading fills them as
    // they are instead of building a fresh set (megabytes) first. Later readings reset.
    void SetTablesFresh() { resetBeforeReading_ = false; }

private:
    WorkerParams params_;
    WorkerRunWindows runWindows_;
    SeamGuard<IRunMainWindow> mainWindowSeam_{&runWindows_};
    SeamGuard<IRunProgressWindows> progressSeam_{&runWindows_};
    QString dFile_;
    QString libraryPath_;
    StepCounts steps_;
    double rangeBefore_ = 0;
    QString modelText_;
    QString timeText_;
    bool completed_ = false;
    bool described_ = false;
    bool cannotGoOn_ = false;
    bool resetBeforeReading_ = true;
};

}  // namespace ormetadv
