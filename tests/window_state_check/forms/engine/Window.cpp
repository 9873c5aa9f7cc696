// Window state kept in the other forms a static takes.
#include <QString>

inline int shownRows = 0;
constinit int lastTab = 1;

int NextId() { static int id = 0; return ++id; }

QString& LastFile()
{
    thread_local QString file;
    return file;
}

struct Pane {
    static inline bool open = false;
};

int Counted() { if (true) { static constinit int calls = 0; return ++calls; } }
