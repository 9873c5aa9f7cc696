// Result limits and class layout of a RUN: the range estimate of every model (or of the
// current group) at a small grid of points built from the ends of the input histograms,
// the count of variables per model, the class layout rules, and the exceedance count of
// the zonal optimisation.
#pragma once
#include "core/ProjectData.h"

// Estimates the lower and upper values (elements 2 and 3) of every model's result row
// (model mode) or of group AktRowG's row in PoleParaB1 (group mode, as chosen by
// RunMainWindow().Options().modelMode()) over the CelRowP variables whose HistogramParams are the
// rows of PolePa. False when the library cannot be bound or an evaluation fails (one
// message). Sets AktRowM := 1.
bool ZjistiMeze(const tPolePara& PolePa, int CelRowM, int AktRowG, int CelRowP);

// Counts, per model, the variables named in its expression plus 2 for every earlier model
// it names, and the last variable named (PocPromMod); journals the table.
void ZjistiPocet();

// Class layout of every model result after the range estimate (MaxNVysl, MaxIntervalu,
// TypHistVysPurDis as the RUN set them).
void RozvrhTridModelu();

// Class layout of group g's result: the largest class count of its `variables` variables
// (rows of PoleParaB2), classes centred half a width inside the estimated range.
void RozvrhTridGrupy(int g, int variables);

// Applies the class counts of the estimate table (`counts`[m], m = 1..CelRowM): width :=
// range / (count - 1), so the stored limits are the first and last class values.
void OpravaMinMax(const int* counts, int models);

// The zonal optimisation's exceedance count: variable `tested` at the lower edge of each
// of its classes against the 3 points of every other variable; counts in
// PolePluMin[tested]. False on binding failure, evaluation error, break, or a tested
// index outside 1..CelRowP.
bool ZjistiMezeOpt(const tPolePara& PolePa, int CelRowP, int tested);
