// The raw-data window's journal lines.
#include "sources/PrvotniDataParts.h"

#include "core/Catalogue.h"
#include "core/Journal.h"
#include "core/ProjectData.h"
#include "core/forms/TForm28.h"
#include "core/forms/TForm33.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/ParamTypes.h"
#include "sources/SourceCommon.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace prvotni {

namespace {

// A heading line and the window's entries.
void JournalEntries(const QString& heading, const QString& typeLabel)
{
    // The entries are logged as the text now in the window, so the caller must have brought the
    // fields and the grid up to date.
    TForm28* F = Form28;
    UlozJournal(heading);
    Oddelovac();
    srcwin::JournalRaw(u"\tDatový soubor     "_s + F->EdNazev->Text());
    srcwin::JournalRaw(typeLabel + Project().NadpisGraf2);
    srcwin::JournalRaw(u"\t"_s + F->Label4->Caption() + u"\t  "_s + F->EdPocetIntervalu->Text());
    srcwin::JournalRaw(u"\tEps\t  "_s + F->EdEps->Text());
    srcwin::JournalRaw(u"\tMin\t\t "_s + F->EdMin->Text());
    srcwin::JournalRaw(u"\tMax\t\t "_s + F->EdMax->Text());
    srcwin::JournalRaw(u"\tMedian\t\t "_s + F->StringGrid1->Cells(1, 2));
    srcwin::JournalRaw(u"\tMode\t\t "_s + F->StringGrid1->Cells(1, 3));
    Oddelovac();
}

}  // namespace

// Does not ask whether the journal is on; that test is left to the caller, as with the other
// journal routines here.
void JournalChoice() { JournalEntries(u"Prvotní data    :  Výběr"_s, u"\tTyp               "_s); }

// The two kinds of histogram differ only in the spacing after the label; the type's name comes
// from NadpisGraf2 in both cases.
void JournalStored(bool fitted)
{
    JournalEntries(u"Prvotní data    :  Uložit histogram mezi parametry modelů"_s,
                   fitted ? u"\tTyp               "_s : u"\tTyp            "_s);
}

// Takes the coefficients that RawState does not keep as arguments and reads the rest from the
// shared state. It therefore has to run before another histogram's statistics replace those
// values.
void JournalCharacteristics(int kind, const CharacteristicsText& texts)
{
    const ProjectData& P = Project();
    const RawState& S = R();
    TForm28* F = Form28;
    const QString& variationY = texts.variationY;
    const QString& korel = texts.korel;
    const QString& regX = texts.regX;
    const QString& regY = texts.regY;
    UlozJournal(u"Prvotní data    : Charakteristiky "_s);
    Oddelovac();
    if (kind == 3) {
        // Sort1 puts the captions in the same order as the list, so the list position indexes
        // NadpisPar directly and 0 is the closest fit. With nothing chosen the position is
        // negative and the parameter line is left out.
        const int item = F->CBTypPara->ItemIndex();
        srcwin::JournalRaw(u"\tTyp par.funkce    : "_s + F->CBTypPara->Text());
        if (item >= 0 && !P.NadpisPar[std::clamp(item, 0, paramdist::LastType)].isEmpty())
            srcwin::JournalRaw(u"\tParametry vstupu  : F ( x | "_s +
                               P.NadpisPar[std::clamp(item, 0, paramdist::LastType)]);
    } else if (kind == 2) {
        srcwin::JournalRaw(u"\tTyp  : Histogram prvotních dat"_s);
    }
    Oddelovac();
    srcwin::JournalRaw(u"\t   Z á k l a d n í"_s);
    srcwin::JournalRaw(u"\tMi x       : "_s + StrNaCarku1(S.MiX) + u"     Sigma x^2  : "_s +
                       StrNaCarku1(S.SigmaX2) + u"     Sigma x    : "_s + StrNaCarku1(S.SigmaX));
    srcwin::JournalRaw(u"\tMi y       : "_s + StrNaCarku1(S.MiY) + u"     Sigma y^2  : "_s +
                       StrNaCarku1(S.SigmaY2) + u"     Sigma y    : "_s + StrNaCarku1(S.SigmaY));
    srcwin::JournalRaw(u"\tSigma xy   : "_s + StrNaCarku1(S.SigmaXY));
    srcwin::JournalRaw(u"\t   K o e f i c i e n t y\t"_s);
    srcwin::JournalRaw(u"\tVariace x  : "_s + S.variation + u"     Variace y  : "_s + variationY);
    srcwin::JournalRaw(u"\tRegrese x  : "_s + regX + u"     Regrese y  : "_s + regY);
    srcwin::JournalRaw(u"\tKorelace   : "_s + korel + u"     Šikmost   : "_s + S.skewText +
                       u"     Špičatost : "_s + S.kurtText);
    srcwin::JournalRaw(u"\t   M e d i a n "_s + S.medianText);
    srcwin::JournalRaw(u"\t   M o d e     "_s + S.modeText);
    Oddelovac();
}

// Prints the fits as fixed-width text. Form33 must exist, since the column headings are read from
// its grid; BTabCharClick checks this before calling.
void JournalFitTable()
{
    const ProjectData& P = Project();
    TForm28* F = Form28;
    TForm33* T = Form33;
    UlozJournal(u"TabChar         : RawData - tabulka těsností "_s);
    srcwin::JournalRaw(u"     Mi x    = "_s + F->StringGrid3->Cells(1, 1));
    srcwin::JournalRaw(u"     Sigma x = "_s + F->StringGrid3->Cells(1, 2));
    srcwin::JournalRaw(u"     "_s + TextCis(317) + u" = "_s + F->StringGrid3->Cells(1, 3));
    // The longest text in columns 2 to 18 over all fits sets one width for all of them. One more
    // place keeps neighbours apart: a longest value of 8 characters gives columns of 9.
    int d = 0;
    for (int r = 1; r <= P.IndexTab; ++r)
        for (int c = 2; c <= 18; ++c)
            d = std::max(d, int(P.Tabulka[r][c].size()));
    // Aligns to the right and never cuts: "7" in width 2 becomes " 7", while text that is already
    // as wide or wider is returned unchanged.
    auto pad = [](const QString& s, int w) { return s.size() >= w ? s : QString(w - s.size(), u' ') + s; };
    // Blanks inside the headings are removed to keep them narrow.
    QString header = pad(u"i"_s, 2) + pad(T->SGCharPD->Cells(1, 0).remove(u' '), 20);
    for (int c = 2; c <= 18; ++c)
        header += pad(T->SGCharPD->Cells(c, 0).remove(u' '), d + 1);
    header += u"    "_s + T->SGCharPD->Cells(11, 0).remove(u' ');
    // Measured only once the header is complete, so the rule spans all of it and five characters
    // more.
    const QString dashes(header.size() + 5, u'-');
    srcwin::JournalRaw(dashes);
    srcwin::JournalRaw(header);
    srcwin::JournalRaw(dashes);
    // Runs over accepted fits only; with IndexTab 0 just the heading and the rules are written.
    for (int r = 1; r <= P.IndexTab; ++r) {
        QString line = pad(QString::number(r), 2) + u"  "_s + pad(P.Tabulka[r][1], 20);
        for (int c = 2; c <= 18; ++c)
            line += pad(P.Tabulka[r][c], d + 1);
        line += u"    "_s + P.Tabulka[r][19];
        srcwin::JournalRaw(line);
    }
    srcwin::JournalRaw(dashes);
}

}  // namespace prvotni
