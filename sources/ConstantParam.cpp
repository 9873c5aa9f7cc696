/*
 * Lets a variable take a typed constant instead of a histogram. Keys are filtered while typing,
 * and closing the window turns the text into a number and writes it as a one-class histogram to
 * the parameters, classes, texts and main grid row of the target. OpenFS2 decides whether that
 * target is the current FS row or the current plain row.
 */
#include "sources/ConstantParam.h"

#include "core/Catalogue.h"
#include "core/Config.h"
#include "core/Journal.h"
#include "core/forms/TForm1.h"
#include "core/forms/TForm16.h"
#include "engine/RunSeams.h"
#include "platform/tarvolib/Tarvolib.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StdControls.h"
#include "sources/SourceCommon.h"

using namespace Qt::Literals::StringLiterals;

double ConstantValue(const QString& text)
{
    const QString t = text.trimmed();
    // Shortens the text from the right until the rest reads as a number, so the longest readable
    // beginning counts. Empty text never enters the loop and gives 0.
    for (qsizetype n = t.size(); n > 0; --n)
        if (const auto v = ReadPlainNumber(t.left(n)))
            return *v;
    return 0;
}

tPolePP ConstantParams(double c)
{
    tPolePP p{};
    p[1] = 1;
    p[2] = c;
    p[3] = c;
    // The range and class width are tiny but not zero for a nonzero constant: c = 5 gives limits
    // of 5 and a width of 5e-10. For a negative c they are negative too.
    p[4] = c * 1e-10;
    p[5] = c * 1e-10;
    p[6] = 1;
    p[7] = 0;
    return p;
}

QChar FilterConstantKey(QChar typed, bool& beep)
{
    beep = false;
    if (typed == u'\b')
        return typed;
    // Without this case Enter would fall through to the character check and be refused with a
    // beep.
    if (typed == u'\r')
        return QChar();  // swallowed: the key-down closes the window
    if (!u",-.0123456789Ee"_s.contains(typed)) {
        beep = true;
        return QChar();
    }
    return typed == u'e' ? QChar(u'E') : typed == u',' ? QChar(u'.') : typed;
}

namespace {

void storeInto(TStringGrid* grid, int row, tPolePP& para, tPoleP& hist, tRadekProm& texts,
               double c, const QString& text)
{
    para = ConstantParams(c);
    if (grid) {
        grid->SetCells(3, row, TextCis(123));
        grid->SetCells(4, row, StrNaCarku(c));
        grid->SetCells(5, row, StrNaCarku(c));
        grid->SetCells(6, row, u"1"_s);
    }
    texts[2] = TextCis(378);
    texts[3] = TextCis(123);
    // With a grid the texts repeat what its cells show, that is the number as StrNaCarku formats
    // it; without one the typed text is kept.
    texts[4] = grid ? grid->Cells(4, row) : text;
    texts[5] = grid ? grid->Cells(5, row) : text;
    texts[6] = u"1"_s;
    texts[9] = u"-1"_s;
    // The one class holds the single event that elements 1 and 6 of the parameters declare.
    hist[1] = 1;
}

}  // namespace

void Form16Close()
{
    ProjectData& P = Project();
    TForm16* F = Form16;
    UlozJournal(u"Param.konstanta : Ukončení okna"_s);
    srcwin::WritePlace(16, F);
    const QString text = F ? F->Edit1->Text() : QString();
    // A missing form leaves the text empty and so ends in the error branch, before any row is
    // touched.
    const bool emptyOrZero = text.isEmpty() || text == u"0"_s;
    const double c = ConstantValue(text);
    if (emptyOrZero) {
        DefMessageDlg(TextCis(3), TextCis(394), Dialogs::mtError, Dialogs::mbOK, 1);
        srcwin::TestNaClose();
    } else if (c == 0) {
        // Another spelling of zero: nothing is stored and nothing is said.
    } else if (P.OpenFS2) {
        const int r = P.AktRowFS;
        storeInto(Form1 ? Form1->StrGrFunSpoProm : nullptr, r, P.PoleParaFS[r], P.PoleHistFS[r],
                  P.PolePromFS[r], c, text);
        // The flag is used up here, so a later closing goes to the plain variable unless it is set
        // again.
        P.OpenFS2 = false;
        // BolKonst is set by any change of the entry, so VyslHistFS is reset only when the
        // constant was edited.
        if (P.BolKonst) {
            P.VyslHistFS = false;
            P.BolKonst = false;
        }
    } else {
        const int r = P.AktRowP;
        storeInto(Form1 ? Form1->StrGrProm : nullptr, r, P.PolePara[r], P.PoleHist[r], P.PoleProm[r],
                  c, text);
    }
    if (F)
        F->Edit1->SetText(QString());
    srcwin::EnableMain();
}

void WireForm16()
{
    TForm16* F = Form16;
    if (!F)
        return;
    Project().BolKonst = false;
    srcwin::ColoursFromMainWindow(F, {}, {}, {F->Label1});
    // The entry takes its colours from the main window's Nazev field and keeps its own when that
    // is not there.
    if (Form1 && Form1->Nazev) {
        F->Edit1->SetColor(Form1->Nazev->Color());
        F->Edit1->SetFontColor(Form1->Nazev->Font().Color);
    }
    F->Edit1->OnChange = [](TObject*) { Project().BolKonst = true; };
    F->Edit1->OnKeyPress = [](TObject*, QChar& key) {
        bool beep = false;
        // The key is passed by reference, so the filter's answer replaces the typed character, and
        // a null character drops it.
        key = FilterConstantKey(key, beep);
        if (beep)
            RunProgressWindows().Beep();
    };
    // Enter closes the window, which stores the constant.
    F->Edit1->OnKeyDown = [](TObject*, TKey& key, TShiftState) {
        if (key == 13 && Form16)
            Form16->Close();
    };
    F->OnClose = [](TObject*, TCloseAction&) { Form16Close(); };
}
