// Builds tiny model libraries at run time (the system C++ compiler, and Free Pascal when
// installed), binds their "Fx" and calls it the way a RUN does.
#include "platform/dynlib/DynLib.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Model 1: P[0] * P[1]; model 2: the highest index it was given; model 3: P[61].
const char* kCppSource = R"(
#include <cstddef>
extern "C" double Fx(int model, const double* P, std::ptrdiff_t high)
{
    switch (model) {
    case 1: return P[0] * P[1];
    case 2: return double(high);
    case 3: return P[61];
    }
    return -1;
}
)";

const char* kCppNoFx = R"(
extern "C" double Gx(int model) { return model; }
)";

// The shape the program writes for its model libraries.
const char* kPascalSource = R"(library Modely;
 
uses  SysUtils,math,Classes;
 
function Fx ( CisloModelu : integer; P: array of double) : double;
  
  function poz (x:double):integer; begin if (x>0) then poz := 1 else poz := 0 end;
  
begin
   case CisloModelu of
    1:  Fx := P[0]*P[1];
    2:  Fx := High(P);
    3:  Fx := P[61] + poz(P[61]);
   end
end;
 
exports Fx;
 
begin
end.
)";

struct Built {
    QTemporaryDir dir;
    QString cppLib, cppNoFx, pascalLib, notALibrary;
    QString skipCpp, skipPascal;
};
std::unique_ptr<Built> built;

QString run(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) +
               QLatin1Char('\n') + QString::fromLocal8Bit(p.readAll());
    return {};
}

class ModelLibraryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        built = std::make_unique<Built>();
        const QString d = built->dir.path();
        built->notALibrary = d + QStringLiteral("/libtext.so");
        testsupport::writeFile(built->notALibrary, "not a shared library\n");

        const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
        if (cxx.isEmpty()) {
            built->skipCpp = QStringLiteral("no C++ compiler (c++) on PATH");
        } else {
            testsupport::writeFile(d + QStringLiteral("/fx.cpp"), kCppSource);
            testsupport::writeFile(d + QStringLiteral("/nofx.cpp"), kCppNoFx);
            built->cppLib = d + QStringLiteral("/libfx.so");
            built->cppNoFx = d + QStringLiteral("/libnofx.so");
            built->skipCpp = run(cxx, {"-shared", "-fPIC", "-O1", "-o", built->cppLib, "fx.cpp"}, d);
            if (built->skipCpp.isEmpty())
                built->skipCpp = run(cxx, {"-shared", "-fPIC", "-o", built->cppNoFx, "nofx.cpp"}, d);
        }

        const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
        if (fpc.isEmpty()) {
            built->skipPascal = QStringLiteral("Free Pascal (fpc) is not installed");
        } else {
            testsupport::writeFile(d + QStringLiteral("/Modely.dpr"), kPascalSource);
            built->skipPascal = run(fpc, {"-Mdelphi", "Modely.dpr"}, d);
            built->pascalLib = d + QStringLiteral("/libModely.so");
        }
    }
    static void TearDownTestSuite() { built.reset(); }

    // The value table a RUN hands over: 62 reals.
    std::array<double, 62> P{};
    void SetUp() override
    {
        P[0] = 3;
        P[1] = 2.5;
        P[61] = -7.25;
    }
};

TEST_F(ModelLibraryTest, CppLibraryComputesWithTheOpenArrayContract)
{
    if (!built->skipCpp.isEmpty())
        GTEST_SKIP() << built->skipCpp.toStdString();
    DynLib::LoadError error = DynLib::LoadError::LibraryNotLoaded;
    DynLib::ModelLibrary lib = DynLib::LoadFx(built->cppLib, error);
    ASSERT_EQ(error, DynLib::LoadError::None);
    ASSERT_TRUE(lib.IsLoaded());
    EXPECT_DOUBLE_EQ(lib.Call(1, P.data(), 61), 7.5);
    EXPECT_DOUBLE_EQ(lib.Fx()(2, P.data(), 61), 61.0);
    EXPECT_DOUBLE_EQ(lib.Call(3, P.data(), 61), -7.25);
    lib.Release();
    EXPECT_FALSE(lib.IsLoaded());
}

TEST_F(ModelLibraryTest, PascalLibraryHasTheSameAbi)
{
    if (!built->skipPascal.isEmpty())
        GTEST_SKIP() << built->skipPascal.toStdString();
    DynLib::LoadError error = DynLib::LoadError::LibraryNotLoaded;
    QString detail;
    DynLib::ModelLibrary lib = DynLib::LoadFx(built->pascalLib, error, &detail);
    ASSERT_EQ(error, DynLib::LoadError::None) << detail.toStdString();
    EXPECT_DOUBLE_EQ(lib.Call(1, P.data(), 61), 7.5);
    EXPECT_DOUBLE_EQ(lib.Call(2, P.data(), 61), 61.0);  // High(P) arrives intact
    EXPECT_DOUBLE_EQ(lib.Call(3, P.data(), 61), -7.25);
}

TEST_F(ModelLibraryTest, MissingLibraryAndMissingExportAreTwoDifferentErrors)
{
    struct Case {
        const char* what;
        QString path;
        DynLib::LoadError expected;
        bool needsCpp;
    };
    const Case cases[] = {
        {"no such file", built->dir.path() + QStringLiteral("/libnothere.so"), DynLib::LoadError::LibraryNotLoaded, false},
        {"not a library", built->notALibrary, DynLib::LoadError::LibraryNotLoaded, false},
        {"empty name", QString(), DynLib::LoadError::LibraryNotLoaded, false},
        {"no Fx export", built->cppNoFx, DynLib::LoadError::ExportMissing, true},
    };
    for (const Case& c : cases) {
        if (c.needsCpp && !built->skipCpp.isEmpty())
            continue;
        DynLib::LoadError error = DynLib::LoadError::None;
        QString detail;
        DynLib::ModelLibrary lib = DynLib::LoadFx(c.path, error, &detail);
        EXPECT_EQ(error, c.expected) << c.what;
        EXPECT_FALSE(lib.IsLoaded()) << c.what;
        EXPECT_FALSE(detail.isEmpty()) << c.what;
    }
}

TEST_F(ModelLibraryTest, PlainCallsAndTheOwningClass)
{
    if (!built->skipCpp.isEmpty())
        GTEST_SKIP() << built->skipCpp.toStdString();
    DynLib::HMODULE h = DynLib::LoadLibrary(built->cppLib);
    ASSERT_NE(h, nullptr) << DynLib::LastError().toStdString();
    EXPECT_NE(DynLib::GetProcAddress(h, "Fx"), nullptr);
    EXPECT_EQ(DynLib::GetProcAddress(h, "Fy"), nullptr);
    EXPECT_FALSE(DynLib::LastError().isEmpty());
    EXPECT_TRUE(DynLib::FreeLibrary(h));

    DynLib::Library a(built->cppLib);
    ASSERT_TRUE(a.IsLoaded());
    DynLib::Library b(std::move(a));  // ownership moves; only one release
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_TRUE(b.IsLoaded());
    EXPECT_NE(b.Resolve("Fx"), nullptr);

    DynLib::Library missing(built->dir.path() + QStringLiteral("/libnothere.so"));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_FALSE(missing.ErrorText().isEmpty());
    EXPECT_EQ(missing.Resolve("Fx"), nullptr);
}

TEST_F(ModelLibraryTest, MovedModelLibraryKeepsOneOwner)
{
    if (!built->skipCpp.isEmpty())
        GTEST_SKIP() << built->skipCpp.toStdString();
    DynLib::LoadError error;
    DynLib::ModelLibrary a = DynLib::LoadFx(built->cppLib, error);
    DynLib::ModelLibrary b = std::move(a);
    EXPECT_FALSE(a.IsLoaded());  // the moved-from one must not call into a released library
    ASSERT_TRUE(b.IsLoaded());
    EXPECT_DOUBLE_EQ(b.Call(1, P.data(), 61), 7.5);
}

}  // namespace
