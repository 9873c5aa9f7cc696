// A FIFO for the tests of readers that must refuse one at once. A reader that waited on it
// would wait for ever; so a writer waits on its other end from the start: a blocking open
// by the reader meets it, gets an empty file and the test fails on what it reads, never
// on a timeout. The destructor releases the writer when no reader came.
#pragma once
#include <QFile>
#include <QString>

#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class Fifo {
public:
    explicit Fifo(const QString& path) : path_(QFile::encodeName(path))
    {
        made_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (made_)
            writer_ = std::thread([name = path_] {
                const int fd = ::open(name.constData(), O_WRONLY);
                if (fd >= 0)
                    ::close(fd);
            });
    }
    ~Fifo()
    {
        if (!made_)
            return;
        // A reader end of our own lets a writer still waiting go.
        const int fd = ::open(path_.constData(), O_RDONLY | O_NONBLOCK);
        writer_.join();
        if (fd >= 0)
            ::close(fd);
    }
    Fifo(const Fifo&) = delete;
    Fifo& operator=(const Fifo&) = delete;

    bool made() const { return made_; }

private:
    QByteArray path_;
    bool made_ = false;
    std::thread writer_;
};

}  // namespace testsupport
