// Placeholder entry point until the program's windows exist.
#include <QCoreApplication>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--smoke-test") == 0)
            return 0;
    return 0;
}
