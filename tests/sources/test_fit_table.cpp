// The fit table window: compaction after a sort, removal of the implausible rows.
#include "SourceFixture.h"

#include "platform/ui/ComControls.h"
#include "platform/ui/ExtControls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

class FitTable : public SourceWindowsTest {
protected:
    // Fills the table with fits T1..Tn whose column `column` holds the given numbers and
    // shows them in the grid as the raw-data window does.
    void Fill(int column, const std::vector<const char*>& values)
    {
        ProjectData& P = Project();
        P.IndexTab = int(values.size());
        for (int r = 1; r <= 23; ++r)
            for (int c = 1; c <= 19; ++c) {
                P.Tabulka[r][c] = QString();
                Form33->SGChar->SetCells(c, r, u" "_s);
            }
        for (int r = 1; r <= P.IndexTab; ++r) {
            P.Tabulka[r][1] = u"T%1"_s.arg(r);
            P.Tabulka[r][2] = u"0.9"_s;
            P.Tabulka[r][3] = u"1"_s;
            P.Tabulka[r][column] = QString::fromLatin1(values[r - 1]);
            for (int c = 1; c <= 19; ++c)
                Form33->SGChar->SetCells(c, r, P.Tabulka[r][c]);
        }
    }

    QStringList Names() const
    {
        QStringList n;
        for (int r = 1; r <= 23; ++r)
            n << Form33->SGChar->Cells(1, r).trimmed();
        while (!n.isEmpty() && n.last().isEmpty())
            n.removeLast();
        return n;
    }
};

TEST_F(FitTable, ClosenessSortKeepsRankOrderAndBlankRest)
{
    Fill(2, {"0.95", "0.9", "0.8", "0.7", "0.6"});
    Form33->CBTypVyberu->SelectByUser(1);
    EXPECT_EQ(Names(), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s, u"T4"_s, u"T5"_s}));
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(Project().PoleIn[i], i);
    for (int i = 6; i <= 23; ++i)
        EXPECT_EQ(Project().PoleIn[i], 0);
    EXPECT_EQ(Form33->SGChar->Cells(2, 6), u" "_s);
}

TEST_F(FitTable, RemovalBlanksRowsFromTheFirstImplausibleOne)
{
    Fill(9, {"1", "-2", "3", "-4", "5", "-6", "7"});  // skewness
    Form33->CBTypVyberu->SelectByUser(1);
    SetImplausibleRow(4);
    Form33->ChBVymazRadkuTab->Show();
    Form33->ChBVymazRadkuTab->SetChecked(true);
    EXPECT_FALSE(Form33->ChBVymazRadkuTab->Visible());
    EXPECT_EQ(Names(), (QStringList{u"T1"_s, u"T2"_s, u"T3"_s}));
    for (int t = 3; t <= 22; ++t)
        EXPECT_EQ(Project().TypTesn[t], 0.0);
    EXPECT_EQ(Project().Tabulka[4][1], u" "_s);
    EXPECT_EQ(Project().IndexTab, 7);
    // A later sort by skewness puts the blank rows (key 0) between the others; the
    // compaction moves the filled rows up into them.
    Form33->CBTypVyberu->SelectByUser(8);
    EXPECT_EQ(Names(), (QStringList{u"T3"_s, u"T1"_s, u"T2"_s}));
}

TEST_F(FitTable, EmptyKeyOnlyCompacts)
{
    Fill(3, {"1", "2", "3"});
    for (int c = 1; c <= 19; ++c)
        Form33->SGChar->SetCells(c, 2, u" "_s);
    Form33->CBTypVyberu->SelectByUser(0);
    EXPECT_EQ(Names(), (QStringList{u"T1"_s, u"T3"_s}));
}

// After a sort and after a removal no row stays highlighted over rows that changed: the
// selection goes to the top-left fixed cell.
TEST_F(FitTable, SortAndRemovalLeaveNoRowSelected)
{
    Fill(3, {"1", "2", "3"});
    for (auto action : {+[] { Form33->CBTypVyberu->SelectByUser(2); },
                        +[] {
                            SetImplausibleRow(2);
                            Form33->ChBVymazRadkuTab->Show();
                            Form33->ChBVymazRadkuTab->SetChecked(true);
                        }}) {
        Form33->SGChar->ClickCell(1, 3);
        ASSERT_EQ(Form33->SGChar->Row(), 3);
        action();
        EXPECT_EQ(Form33->SGChar->Row(), 0);
        EXPECT_EQ(Form33->SGChar->Col(), 0);
    }
}

// A click selects its whole row; when the table opens with an implausible fit, the rows
// from it to the last fit are the ones selected, as the removal box would take them.
TEST_F(FitTable, WholeRowsAreSelectedAndTheImplausibleOnesOnOpening)
{
    Fill(6, {"2", "2", "5", "2"});  // standard deviations against the data's 2
    Form33->SGChar->ClickCell(5, 2);
    EXPECT_EQ(Form33->SGChar->Selection(), (TGridRect{1, 2, 19, 2}));
    EXPECT_EQ(Form33->SGChar->CellState(19, 2), gdSelected);

    Form28->StringGrid3->SetCells(1, 2, u"2"_s);
    BTabCharClick();
    EXPECT_TRUE(Form33->ChBVymazRadkuTab->Visible());
    EXPECT_EQ(Form33->SGChar->Selection(), (TGridRect{1, 3, 19, 4}));
    EXPECT_EQ(Form33->SGChar->CellState(1, 4), gdSelected);
    EXPECT_EQ(Form33->SGChar->CellState(1, 2), TGridDrawState(0));
}

// Made in the main window's colours (its variable grid's font colour for the grids and
// labels), and never smaller than 1000 by 600.
TEST_F(FitTable, MainColoursAndAMinimumSize)
{
    Form1->SetColor(TColor(0x123456));
    Form1->StrGrProm->SetFontColor(TColor(0x654321));
    WireForm33();
    EXPECT_EQ(Form33->Color(), TColor(0x123456));
    for (TControl* c : std::initializer_list<TControl*>{Form33->SGChar, Form33->SGCharPD, Form33->SGCharPDZ,
                                                        Form33->Label1, Form33->Label4})
        EXPECT_EQ(c->Font().Color, TColor(0x654321)) << c->Name().toStdString();
    Form33->SetBounds(0, 0, 640, 400);
    EXPECT_EQ(Form33->Width(), 1000);
    EXPECT_EQ(Form33->Height(), 600);
}

TEST_F(FitTable, ClosingEnablesTheRawDataWindow)
{
    Form28->SetEnabled(false);
    Form33->Show();
    Form33->BKonec->Click();
    EXPECT_FALSE(Form33->Visible());
    EXPECT_TRUE(Form28->Enabled());
}

}  // namespace
