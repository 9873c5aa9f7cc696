// The parametric distribution types: their names, the caption of the parameter box, the
// parameter labels and which entries each type shows. Each type is one row of the table in
// ParamTypes.cpp (see ParamDistribution.h).
#pragma once
#include "core/ProjectData.h"

#include <QString>
#include <QStringList>

#include <type_traits>
#include <utility>

namespace paramdist {

// The types are 0..LastType, the bound of the data model's tables by type; the table of
// ParamTypes.cpp has one row for each, and says so when it has not.
constexpr int LastType = MaxTypRozdeleni;
constexpr int TypeCount = LastType + 1;
// Rows of the fit table: the raw-data fitting accepts at most one type fewer than there are.
constexpr int FitRows = LastType;
static_assert(std::remove_reference_t<decltype(std::declval<ProjectData&>().Tabulka)>::Count == FitRows);

// Type numbers used by name in the code.
enum Type : int {
    tNormal = 0, tLogNormal2P = 1, tGumbelI = 2, tGumbelII = 3, tRaisedCosine = 4, tCauchy = 5,
    tFisherTippett = 6, tLaplace = 7, tLogistic = 8, tWeibull = 9, tRayleigh = 10, tLevy = 11,
    tStudent = 12, tBetaZero = 13, tBetaGeneral = 14, tGamma = 15, tSnedecor = 16, tPareto = 17,
    tUniform = 18, tTriangular = 19, tExponential = 20, tChi2 = 21, tHalfLogistic = 22,
    tLogNormal3P = 23,
};

// The list text of the type in the current language (catalogue texts for the five types
// that have them in both languages).
QString ListText(int type);
// The items the parametric window's type list gets when it is created, one per type.
QStringList WindowListItems();
// The type name used by the raw-data fitting ("LogNormal_2P", catalogue texts for 0, 12, 13,
// 14, 20).
QString FitName(int type);
// The suffix the parameter box caption gets after catalogue text 401.
QString CaptionSuffix(int type);
// The label of parameter slot 1..4 (empty for a slot the type does not use).
QString ParamLabel(int type, int slot);
// Whether the type shows parameter edit 1..4.
bool SlotVisible(int type, int slot);
// Whether the Eps edit is shown for the type with parameters p1 (slot 1) and p2 (slot 2).
bool EpsVisible(int type, double p1, double p2);
// Whether the type's range is its parameters a < b (no Eps, not tried by the fitting).
bool SpanByParams(int type);

}  // namespace paramdist
