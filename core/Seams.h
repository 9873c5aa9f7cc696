// The program's seams, each listed once: the interface a lower layer declares and calls
// (in the folder named beside it) and the implementation the program installs at start-up.
// Everything done over all seams is made from this list: installing and uninstalling them
// and the start-up report (ui/Wiring.cpp), and the reset that every test starts from. The
// list also marks each interface as a seam: a seam's accessor (SeamOr, platform/sys/Seam.h)
// does not compile for an interface left out, so the file of an accessor includes it.
//
// Adding a seam is one line here, with the interface declared in the consumer's folder
// with its accessor and the implementation in a layer above (see docs/ARCHITECTURE.md).
#pragma once
#include "platform/sys/Seam.h"

// ORMETA_SEAMS(SEAM) expands SEAM(Interface, Implementation) for every seam.
#define ORMETA_SEAMS(SEAM)                                                                  \
    /* What core needs of the layers above it. */                                          \
    SEAM(IModelDependents, ProgramModelDependents)        /* core/TableMaintenance.h */    \
    SEAM(IProjectReader, ProjectFileReader)               /* core/ProjectFile.h */         \
    SEAM(IModelLibrarySaver, ModelLibrarySourceSaver)     /* core/ProjectFile.h */         \
    SEAM(IRunResult, RunStateResult)                      /* core/ResultsFile.h */         \
    SEAM(IResultsWindows, ProgramResultsWindows)          /* core/ResultsFile.h */         \
    SEAM(IOptimisationOptions, ProgramOptimisationOptions) /* core/ConfigCommands.h */     \
    SEAM(IGroupVariableRebuild, GroupVariableSources)     /* core/HistogramReader.h */     \
    /* What the engine needs of the windows and the histogram sources. */                  \
    SEAM(IRunMainWindow, MainWindowForRun)                /* engine/RunSeams.h */          \
    SEAM(IRunProgressWindows, ProgressWindowsForRun)      /* engine/RunSeams.h */          \
    SEAM(IRunCharts, ProgramRunCharts)                    /* engine/RunSeams.h */          \
    SEAM(IOptimisationDisplay, OptimisationWindowsDisplay) /* engine/OptimisationDisplay.h */ \
    SEAM(IGroupSources, GroupVariableSources)             /* engine/Groups.h */            \
    /* What the histogram sources need of the chart library. */                            \
    SEAM(ISourceCharts, ProgramSourceCharts)              /* sources/SourceCharts.h */

// Every listed interface is a seam.
#define ORMETA_SEAM_LISTED(Interface, Implementation) \
    class Interface;                                  \
    template <>                                       \
    inline constexpr bool kListedSeam<Interface> = true;
ORMETA_SEAMS(ORMETA_SEAM_LISTED)
#undef ORMETA_SEAM_LISTED
