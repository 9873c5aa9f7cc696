// What a class combination gives back: the result histograms with their parameter rows
// (widened where a value fell outside), the twins holding their state before the last
// widening, and what was gathered on the way (probability of failure, zone quantities,
// the last values). The RUN copies it into the project's tables once; the completion and
// the result chart take it as it is.
#pragma once
#include "core/ProjectData.h"

#include <memory>

// Result histograms and parameter rows in the layout of the project's tables.
template <class Hist, class Para>
struct ResultTables {
    Hist classes{};
    Para params{};
    Hist classesBefore{};  // the state before the last widening
    Para paramsBefore{};
    bool widened = false;
};
// Copies result tables into the project's (the twins only when a widening took place).
template <class Hist, class Para>
void CopyResultTables(const ResultTables<Hist, Para>& r, Hist& classes, Para& params, Hist& classesBefore,
                      Para& paramsBefore)
{
    classes = r.classes;
    params = r.params;
    if (r.widened) {
        classesBefore = r.classesBefore;
        paramsBefore = r.paramsBefore;
    }
}
using ModelResults = ResultTables<tPoleMod, tPoleParaMod>;  // rows 1..CelRowM
using GroupResults = ResultTables<tPole, tPolePara>;        // row AktRowG

struct CombinationResult {
    bool completed = false;  // the enumeration ran to its end
    std::unique_ptr<ModelResults> models;  // model mode
    std::unique_ptr<GroupResults> groups;  // group mode
    double pf0 = 0;
    // Set once the enumeration started.
    bool enumerated = false;
    double Kvantil_od_1 = 0, Kvantil_od_2L = 0, Kvantil_od_2P = 0;
    double Hodnota = 0;
    tPoleE PoleE{};    // the values of the last combination
    tPoleE PPravd{};   // the running products of the last combination
    int BylaKalkChyba = 0;
};

// The project's result tables as a RUN starts from them: the layouts the limits set.
std::unique_ptr<ModelResults> ModelResultsOfProject();
std::unique_ptr<GroupResults> GroupResultsOfProject();

// Copies a result into the project's tables (the twins only when a widening took place).
void CommitTables(const ModelResults& results);
void CommitTables(const GroupResults& results);
// Copies what was gathered on the way.
void CommitGathered(const CombinationResult& result);
// Both; returns result.completed.
bool CommitResult(const CombinationResult& result);
