#include "sources/ParamTypes.h"

#include "core/Catalogue.h"

using namespace Qt::Literals::StringLiterals;

namespace paramdist {
namespace {

struct TypeRow {
    int catalogueText;  // 0: the fixed name below
    const char16_t* name;
    const char16_t* fitName;
    const char16_t* suffix;
    const char16_t* labels[4];
};

const TypeRow kTypes[TypeCount] = {
    {322, u"", u"", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}},
    {0, u"LogNormal_2P", u"LogNormal_2P", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}},
    {0, u"Gumbelovo_I", u"Gumbelovo_I", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}},
    {0, u"Gumbelovo_II", u"Gumbelovo_II", u" F (x | Mi,Sigma)", {u"Mi", u"Sigma", u"", u""}},
    {0, u"Raised-cosine", u"Raised-cosine", u" F (x | Mi,s)", {u"Mi", u"s", u"", u""}},
    {0, u"Cauchy", u"Cauchy", u" F (x | Xo,gama)", {u"Xo", u"Gama", u"", u""}},
    {0, u"Fisher-Tippett", u"Fisher-Tippett", u" F (x | Mi,beta)", {u"Mi", u"Beta", u"", u""}},
    {0, u"Laplace", u"Laplace", u" F (x | Mi,b)", {u"Mi", u"b", u"", u""}},
    {0, u"Logistic", u"Logistic", u" F (x | Mi,s)", {u"Mi", u"s", u"", u""}},
    {0, u"Weibull", u"Weibull", u" F (x | k,lambda)", {u"k", u"lambda", u"", u""}},
    {0, u"Rayleigh", u"Rayleigh", u" F (x | Sigma)", {u"Sigma", u"", u"", u""}},
    {0, u"Lévy", u"Lévy", u" F (x | c)", {u"c", u"", u"", u""}},
    {324, u"", u"", u" F (x | n)", {u"n", u"", u"", u""}},
    {325, u"", u"", u" F (x | alfa,beta)", {u"alfa", u"beta", u"", u""}},
    {326, u"", u"", u" F (x | alfa,beta,a,b)", {u"alfa", u"beta", u"a", u"b"}},
    {0, u"Gama", u"Gama", u" F (x | k,theta)", {u"k", u"theta", u"", u""}},
    {0, u"Snedecorovo", u"Snedecorovo", u" F(x|n1,n2)", {u"n1", u"n2", u"", u""}},
    {0, u"Pareto", u"Pareto", u" F (x | xm,k)", {u"Xm", u"k", u"", u""}},
    {0, u"Uniform", u"Uniform", u" F (x | a,b)", {u"a", u"b", u"", u""}},
    {0, u"Triangular", u"Triangular", u" F (x | a,b,c)", {u"a", u"b", u"c", u""}},
    {323, u"", u"", u" F (x | delta)", {u"delta", u"", u"", u""}},
    {0, u"X2", u"X2", u" F(x | n)", {u"n", u"", u"", u""}},
    {0, u"Half-Logistic", u"Half-Logistic", u" F (x | delta)", {u"delta", u"", u"", u""}},
    {0, u"LogNormal_3P", u"LogNormal_3P", u" F (x | Mi,Sigma,Skewness)",
     {u"Mi", u"Sigma", u"        Skewness", u""}},
};

bool valid(int type) { return type >= 0 && type < TypeCount; }

}  // namespace

QString ListText(int type)
{
    if (!valid(type))
        return {};
    const TypeRow& r = kTypes[type];
    return r.catalogueText ? TextCis(r.catalogueText) : QString::fromUtf16(r.name);
}

QStringList WindowListItems()
{
    return {TextCis(322), u"LogNormal 2P"_s, u"Gumbelovo I"_s, u"Gumbelovo II"_s,
            u"Raised-cosine"_s, u"Cauchy"_s, u"Fisher-Tippett"_s, u"Laplace"_s, u"Logistic"_s,
            u"Weibull"_s, u"Rayleigh"_s, u"Lévy"_s, TextCis(324), TextCis(325), TextCis(326),
            u"Gama"_s, u"Snedecorovo"_s, u"Pareto"_s, u"Uniform"_s, u"Triangular"_s,
            TextCis(323), u"X2"_s, u"Half-Logistic"_s, u"LogNormal 3P"_s};
}

QString FitName(int type)
{
    if (!valid(type))
        return {};
    const TypeRow& r = kTypes[type];
    return r.catalogueText ? TextCis(r.catalogueText) : QString::fromUtf16(r.fitName);
}

QString CaptionSuffix(int type)
{
    return valid(type) ? QString::fromUtf16(kTypes[type].suffix) : QString();
}

QString ParamLabel(int type, int slot)
{
    if (!valid(type) || slot < 1 || slot > 4)
        return {};
    return QString::fromUtf16(kTypes[type].labels[slot - 1]);
}

bool SlotVisible(int type, int slot)
{
    switch (slot) {
    case 1:
        return true;
    case 2:
        return !(type == tRayleigh || type == tLevy || type == tStudent || type == tExponential ||
                 type == tChi2 || type == tHalfLogistic);
    case 3:
        return type == tBetaGeneral || type == tTriangular || type == tLogNormal3P;
    case 4:
        return type == tBetaGeneral;
    default:
        return false;
    }
}

bool EpsVisible(int type, double p1, double p2)
{
    if (type == tUniform || type == tTriangular)
        return false;
    if (type == tWeibull)
        return p1 >= 1;
    if (type == tBetaZero)
        return p1 > 1 && p2 > 1;
    return true;
}

}  // namespace paramdist
