// Builds tiny model libraries at run time (the system C++ compiler, and Free Pascal when
// installed), each on first need, binds their "Fx" and calls it the way a RUN does.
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

// Exports Gx but no Fx, so it loads as a library and fails only when the export is looked up.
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

// A library built on a test's first need, so that a test alone in its process builds only
// the libraries it loads; skip says why it could not be built.
struct Product {
    // Set before the build is attempted, so a failed build is not repeated by each later test that
    // asks for it.
    bool tried = false;
    // An empty skip after the attempt means the library was built. Test skip first: path is also
    // filled in when the compiler ran and failed.
    QString path, skip;
};

// Shared by the tests of the suite. The temporary folder is deleted together with this object, so
// the paths held here are of use only while it lives.
struct Built {
    QTemporaryDir dir;
    QString notALibrary;
    Product cpp, cppNoFx, pascal;
};
// Null outside the suite's set-up and tear-down; the library functions below dereference it
// unchecked.
std::unique_ptr<Built> built;

// Returns an empty string on success, otherwise the command line and its output, which becomes the
// reason for skipping the test.
QString run(const QString& program, const QStringList& args, const QString& folder)
{
    QProcess p;
    p.setWorkingDirectory(folder);
    // Compilers report errors on stderr; merging the channels lets the single readAll below pick
    // them up.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // A false wait covers both a program that did not start and one still running after 120
    // seconds. The exit code means something only after a normal exit, hence the order of the
    // conditions.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("failed: ") + program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) +
               QLatin1Char('\n') + QString::fromLocal8Bit(p.readAll());
    return {};
}

// Builds on the first call and returns the remembered outcome afterwards, whether that was a
// library or a reason to skip.
const Product& cppLibrary(Product& product, const char* source, const QString& name, QStringList flags)
{
    if (product.tried)
        return product;
    product.tried = true;
    const QString cxx = QStandardPaths::findExecutable(QStringLiteral("c++"));
    if (cxx.isEmpty()) {
        product.skip = QStringLiteral("no C++ compiler (c++) on PATH");
        return product;
    }
    const QString d = built->dir.path();
    testsupport::writeFile(d + QLatin1Char('/') + name + QStringLiteral(".cpp"), source);
    product.path = d + QStringLiteral("/lib") + name + QStringLiteral(".so");
    // The output path is absolute but the source name is relative, so the compiler must run in the
    // temporary folder, as the call below arranges.
    flags << QStringLiteral("-shared") << QStringLiteral("-fPIC") << QStringLiteral("-o") << product.path
          << name + QStringLiteral(".cpp");
    product.skip = run(cxx, flags, d);
    return product;
}

// Both C++ libraries go into one folder, so their names must differ: "fx" becomes libfx.so and
// "nofx" becomes libnofx.so.
const Product& CppLib() { return cppLibrary(built->cpp, kCppSource, QStringLiteral("fx"), {QStringLiteral("-O1")}); }
const Product& CppNoFx() { return cppLibrary(built->cppNoFx, kCppNoFx, QStringLiteral("nofx"), {}); }

const Product& PascalLib()
{
    Product& product = built->pascal;
    if (product.tried)
        return product;
    product.tried = true;
    const QString fpc = QStandardPaths::findExecutable(QStringLiteral("fpc"));
    if (fpc.isEmpty()) {
        product.skip = QStringLiteral("Free Pascal (fpc) is not installed");
        return product;
    }
    const QString d = built->dir.path();
    testsupport::writeFile(d + QStringLiteral("/Modely.dpr"), kPascalSource);
    // Delphi mode makes integer 32 bits wide, matching the int of the C++ signature; Free Pascal's
    // default mode has 16.
    product.skip = run(fpc, {"-Mdelphi", "Modely.dpr"}, d);
    product.path = d + QStringLiteral("/libModely.so");
    return product;
}

class ModelLibraryTest : public ::testing::Test {
protected:
    // Compiles nothing: only the text file posing as a library is written here, and the real ones
    // wait for the first test that asks.
    static void SetUpTestSuite()
    {
        built = std::make_unique<Built>();
        built->notALibrary = built->dir.path() + QStringLiteral("/libtext.so");
        testsupport::writeFile(built->notALibrary, "not a shared library\n");
    }
    static void TearDownTestSuite() { built.reset(); }

    // The value table a RUN hands over: 62 reals.
    std::array<double, 62> P{};
    // Each test gets a new fixture object, so the elements not set here are zero. The products are
    // exact in binary: 3 * 2.5 = 7.5.
    void SetUp() override
    {
        P[0] = 3;
        P[1] = 2.5;
        P[61] = -7.25;
    }
};

TEST_F(ModelLibraryTest, CppLibraryComputesWithTheOpenArrayContract)
{
    const Product& cpp = CppLib();
    if (!cpp.skip.isEmpty())
        GTEST_SKIP() << cpp.skip.toStdString();
    // Starts as a failure, so the check for None passes only if LoadFx has written the result.
    DynLib::LoadError error = DynLib::LoadError::LibraryNotLoaded;
    DynLib::ModelLibrary lib = DynLib::LoadFx(cpp.path, error);
    ASSERT_EQ(error, DynLib::LoadError::None);
    ASSERT_TRUE(lib.IsLoaded());
    // The last argument is the highest index, not the count: 62 reals give 61. Model 2 returns it,
    // and model 3 reads the element at that index.
    EXPECT_DOUBLE_EQ(lib.Call(1, P.data(), 61), 7.5);
    EXPECT_DOUBLE_EQ(lib.Fx()(2, P.data(), 61), 61.0);
    EXPECT_DOUBLE_EQ(lib.Call(3, P.data(), 61), -7.25);
    lib.Release();
    EXPECT_FALSE(lib.IsLoaded());
}

TEST_F(ModelLibraryTest, PascalLibraryHasTheSameAbi)
{
    const Product& pascal = PascalLib();
    if (!pascal.skip.isEmpty())
        GTEST_SKIP() << pascal.skip.toStdString();
    DynLib::LoadError error = DynLib::LoadError::LibraryNotLoaded;
    QString detail;
    DynLib::ModelLibrary lib = DynLib::LoadFx(pascal.path, error, &detail);
    ASSERT_EQ(error, DynLib::LoadError::None) << detail.toStdString();
    EXPECT_DOUBLE_EQ(lib.Call(1, P.data(), 61), 7.5);
    EXPECT_DOUBLE_EQ(lib.Call(2, P.data(), 61), 61.0);  // High(P) arrives intact
    // The Pascal model adds poz(P[61]), which is 0 for a negative number, so -7.25 comes back
    // unchanged; a positive value would come back 1 larger.
    EXPECT_DOUBLE_EQ(lib.Call(3, P.data(), 61), -7.25);
}

TEST_F(ModelLibraryTest, MissingLibraryAndMissingExportAreTwoDifferentErrors)
{
    struct Case {
        const char* what;
        QString path;
        DynLib::LoadError expected;
        // Such a case leaves its path empty in the table; the loop takes it from CppNoFx, so the
        // compiler runs only when that case is reached.
        bool needsCpp;
    };
    const Case cases[] = {
        {"no such file", built->dir.path() + QStringLiteral("/libnothere.so"), DynLib::LoadError::LibraryNotLoaded, false},
        {"not a library", built->notALibrary, DynLib::LoadError::LibraryNotLoaded, false},
        {"empty name", QString(), DynLib::LoadError::LibraryNotLoaded, false},
        {"no Fx export", QString(), DynLib::LoadError::ExportMissing, true},
    };
    for (const Case& c : cases) {
        // Passes over this one case instead of skipping the test, so the three that need no
        // compiler still count.
        if (c.needsCpp && !CppNoFx().skip.isEmpty())
            continue;
        // Starts as success, the opposite of what each case expects, so an error left unwritten is
        // noticed.
        DynLib::LoadError error = DynLib::LoadError::None;
        QString detail;
        DynLib::ModelLibrary lib = DynLib::LoadFx(c.needsCpp ? CppNoFx().path : c.path, error, &detail);
        EXPECT_EQ(error, c.expected) << c.what;
        EXPECT_FALSE(lib.IsLoaded()) << c.what;
        EXPECT_FALSE(detail.isEmpty()) << c.what;
    }
}

TEST_F(ModelLibraryTest, PlainCallsAndTheOwningClass)
{
    const Product& cpp = CppLib();
    if (!cpp.skip.isEmpty())
        GTEST_SKIP() << cpp.skip.toStdString();
    DynLib::HMODULE h = DynLib::LoadLibrary(cpp.path);
    ASSERT_NE(h, nullptr) << DynLib::LastError().toStdString();
    EXPECT_NE(DynLib::GetProcAddress(h, "Fx"), nullptr);
    EXPECT_EQ(DynLib::GetProcAddress(h, "Fy"), nullptr);
    // Depends on the failed lookup of Fy just before it, which must leave its reason behind.
    EXPECT_FALSE(DynLib::LastError().isEmpty());
    EXPECT_TRUE(DynLib::FreeLibrary(h));

    DynLib::Library a(cpp.path);
    ASSERT_TRUE(a.IsLoaded());
    DynLib::Library b(std::move(a));  // ownership moves; only one release
    // The moved-from object must have given up its handle, or both destructors would release the
    // same library.
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_TRUE(b.IsLoaded());
    EXPECT_NE(b.Resolve("Fx"), nullptr);

    DynLib::Library missing(built->dir.path() + QStringLiteral("/libnothere.so"));
    EXPECT_FALSE(missing.IsLoaded());
    EXPECT_FALSE(missing.ErrorText().isEmpty());
    // Resolving a name in a library that failed to load gives null, so a caller may test the
    // pointer alone.
    EXPECT_EQ(missing.Resolve("Fx"), nullptr);
}

TEST_F(ModelLibraryTest, MovedModelLibraryKeepsOneOwner)
{
    const Product& cpp = CppLib();
    if (!cpp.skip.isEmpty())
        GTEST_SKIP() << cpp.skip.toStdString();
    DynLib::LoadError error;
    DynLib::ModelLibrary a = DynLib::LoadFx(cpp.path, error);
    DynLib::ModelLibrary b = std::move(a);
    EXPECT_FALSE(a.IsLoaded());  // the moved-from one must not call into a released library
    ASSERT_TRUE(b.IsLoaded());
    // Calling through the new owner shows that the function pointer moved along with the library
    // and that the library is still loaded.
    EXPECT_DOUBLE_EQ(b.Call(1, P.data(), 61), 7.5);
}

}  // namespace
