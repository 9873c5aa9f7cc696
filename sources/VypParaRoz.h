// Generation of a histogram from a parametric distribution: parameter checks, constants,
// the x range and the sampling of the density at the class midpoints into PoleA2,
// normalised, with its frequency total.
//
// Two callers: the parametric window (window mode: messages shown, focus moves) and the
// raw-data fitting (parameters estimated from the data's statistics, no messages).
// Results go into the shared histogram-being-built state of Project(): PoleA2, MinX2,
// MaxX2, dx2, sumaX2, sumax, EpsPara, VarExit.
#pragma once
#include "sources/ParamRequest.h"

#include <QString>
#include <optional>

namespace paramdist {

// Runs the generation. Refusal messages are shown only in window mode; a floating-point
// error is always reported.
GenerationResult Generate(const GenerationRequest& request);

// Reads a parameter text as the generation does: blanks around, decimal point.
std::optional<double> ReadParam(const QString& text);

}  // namespace paramdist
