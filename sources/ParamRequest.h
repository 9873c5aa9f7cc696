// What a generation of a histogram from a parametric distribution is asked for and what it
// gives back: shared by the generation's entry point and the state of one generation.
#pragma once
#include <QString>
#include <array>
#include <optional>

namespace paramdist {

struct GenerationRequest {
    int type = 0;
    double eps = 1e-7;
    int nx2 = 128;
    // Texts of the four parameter edits; the generation reads them and, when fitting,
    // writes the estimated parameters back (GenerationResult::texts).
    std::array<QString, 4> texts;
    // The list text of the type for messages.
    QString typeText;
    bool windowMode = true;   // the parametric window is visible: messages and focus
    bool newType = false;     // the type was just chosen: default parameter texts first
    bool fitting = false;     // raw-data fitting
    bool closeness = false;   // fitting on the raw-data window's own Min and Max
    bool rawWindowShown = false;
    // Fitting inputs: the raw data's mean, deviation and skewness as texts, the raw-data
    // histogram's first and last class value, median and mode, the Weibull shape under
    // trial and the raw-data window's Min and Max entries.
    QString meanText, sigmaText, skewText;
    double minPD = 0, maxPD = 0, medPD = 0, modePD = 0;
    double kWeib = 1.5;
    double rawMin = 0, rawMax = 0;
};

struct GenerationResult {
    bool ok = false;                   // a usable histogram was produced (VarExit)
    std::array<QString, 4> texts;      // parameter texts after the generation
    std::array<QString, 4> labels;     // parameter labels of the type
    QString caption;                   // caption of the parameter box
    std::optional<QString> chartTitle; // NadpisGraf5 when the fitting sets it
    int focusSlot = 0;                 // parameter edit to focus after a refusal (1..4)
    bool dataCleared = false;          // the raw-data module's data flag was cleared
    bool mathError = false;            // a floating-point error was reported
    bool stalled = false;              // a range search's x stopped moving
};

}  // namespace paramdist
