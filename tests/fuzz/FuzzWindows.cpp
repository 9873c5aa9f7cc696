#include "FuzzWindows.h"

#include "FuzzSupport.h"

#include "core/ProjectData.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm10.h"
#include "core/forms/TForm16.h"
#include "core/forms/TForm19.h"
#include "core/forms/TForm26.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "core/forms/TForm6.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menu.h"
#include "sources/ParamRozdel.h"
#include "sources/PrvotniData.h"
#include "sources/TabChar.h"
#include "sources/VariableTypes.h"

namespace fuzz {

void StartWindows()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Start();
    ResetProjectData();
    // Owned for the whole process, as the workbench's windows are.
    Form1 = new TForm1(nullptr);
    Form1->StrGrProm->SetRowCount(11);
    Form1->StrGrProm->SetColCount(9);
    Form1->StrGrFunSpoProm->SetRowCount(3);
    Form1->StrGrFunSpoProm->SetColCount(9);
    Form26 = new TForm26(nullptr);
    Form28 = new TForm28(nullptr);
    Form33 = new TForm33(nullptr);
    Form10 = new TForm10(nullptr);
    Form19 = new TForm19(nullptr);
    Form16 = new TForm16(nullptr);
    Form6 = new TForm6(nullptr);
    WireForm26();
    WireForm28();
    WireForm33();
    InstallVariableTypeCommands();
}

void FreshProject()
{
    // Clearing the whole tables costs more than most reads (hundreds of megabytes under
    // the sanitizers): the counts are reset, the tables keep what the last input left.
    ProjectData& p = Project();
    p.CelRowM = 0;
    p.CelRowP = 0;
    p.CelRowG = 0;
    p.AktRowP = 1;
}

}  // namespace fuzz
