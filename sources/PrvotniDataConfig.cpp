// The raw-data window's keys in the configuration file.
#include "sources/PrvotniDataParts.h"

#include "core/Config.h"
#include "core/forms/TForm28.h"
#include "platform/profile/IniFile.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/StdControls.h"

using namespace Qt::Literals::StringLiterals;

namespace prvotni {

// Keeps the raw-data window's position, size, Eps, class count and label settings between runs.
// Both functions use the same section and key for a setting, so a key changed in one must be
// changed in the other. Writing does nothing without a configuration file, while reading then
// gives the window its defaults.
void WriteRawDataConfigKeys()
{
    TIniFile* ini = Config();
    TForm28* F = Form28;
    if (!ini)
        return;
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.left"_s, F->Left());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.top"_s, F->Top());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.width"_s, F->Width());
    ini->WriteInteger(ConfigSection::Position, u"PrvotniData-Form28.height"_s, F->Height());
    ini->WriteString(ConfigSection::Position, u"PrvotniData-Form28.Eps"_s, F->EdEps->Text());
    ini->WriteString(ConfigSection::Position, u"PrvotniData-Form28.PocetIntervalu"_s, F->EdPocetIntervalu->Text());
    ini->WriteInteger(ConfigSection::Setting, u"PrvotniData-Form28.CBMarks.ItemIndex"_s, F->CBMarks->ItemIndex());
    ini->WriteInteger(ConfigSection::Setting, u"PrvotniData-Form28.SpinEdAngle.Value"_s, F->SpinEdAngle->Value());
}

void ReadRawDataConfigKeys()
{
    TForm28* F = Form28;
    TIniFile* ini = Config();
    // Both helpers return the default when there is no configuration file, so the window is set up
    // completely either way.
    auto i = [&](const QString& s, const QString& k, int d) { return ini ? ini->ReadInteger(s, k, d) : d; };
    auto t = [&](const QString& k, const QString& d) { return ini ? ini->ReadString(ConfigSection::Position, k, d) : d; };
    F->SetBounds(i(ConfigSection::Position, u"PrvotniData-Form28.left"_s, 0), i(ConfigSection::Position, u"PrvotniData-Form28.top"_s, 0),
                 i(ConfigSection::Position, u"PrvotniData-Form28.width"_s, 1000),
                 i(ConfigSection::Position, u"PrvotniData-Form28.height"_s, 590));
    // Eps and the class count are stored and restored as text, without being parsed here.
    F->EdEps->SetText(t(u"PrvotniData-Form28.Eps"_s, u"1E-7"_s));
    F->EdPocetIntervalu->SetText(t(u"PrvotniData-Form28.PocetIntervalu"_s, u"128"_s));
    F->CBMarks->SetItemIndex(i(ConfigSection::Setting, u"PrvotniData-Form28.CBMarks.ItemIndex"_s, 2));
    // The limit goes in before the value, so that a stored angle up to 360 is not measured against
    // an earlier, smaller maximum.
    F->SpinEdAngle->SetMaxValue(360);
    F->SpinEdAngle->SetIncrement(15);
    F->SpinEdAngle->SetValue(i(ConfigSection::Setting, u"PrvotniData-Form28.SpinEdAngle.Value"_s, 90));
}

}  // namespace prvotni
