/*
 * Keeps the process's standard streams honest. At start, each of the three standard numbers that
 * is closed is pointed at /dev/null. At the end, everything written to standard output is flushed,
 * and any failure comes back as a readable reason.
 */
#include "app/cli/StandardStreams.h"

#include <QFileDevice>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace redox::cli
{

namespace
{

void occupy(int fd, int mode)
{
    // Only a number that is really closed (fcntl fails with EBADF) is touched; an open one is left
    // as it is, whatever it points to.
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return;
    const int opened = ::open("/dev/null", mode | O_CLOEXEC);
    // open hands back the lowest free number, so it may already be fd itself; only another number
    // needs to be duplicated onto fd and then closed.
    if (opened >= 0 && opened != fd) {
        ::dup2(opened, fd);
        ::close(opened);
    }
}

} // namespace

void GuardStandardStreams()
{
    // Order matters because open takes the lowest free number: with all three closed, each open
    // lands directly on 0, then 1, then 2.
    occupy(STDIN_FILENO, O_RDONLY);
    occupy(STDOUT_FILENO, O_RDONLY);
    occupy(STDERR_FILENO, O_WRONLY);
}

bool FinishStandardOutput(QTextStream &out, QString *why)
{
    // errno is cleared before each step so that a value left over from earlier work is not blamed
    // for a failure of this flush.
    errno = 0;
    out.flush();
    const bool streamFailed = out.status() != QTextStream::Ok;
    const int streamError = errno;
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int flushError = errno;
    // The Qt stream, the C stdout buffer and its error flag are all checked, so a write that
    // failed earlier and was never reported still counts.
    if (!streamFailed && !flushFailed && !std::ferror(stdout))
        return true;
    // The file device keeps the system's reason; errno may have moved on.
    if (const auto *file = qobject_cast<QFileDevice *>(out.device());
        file && file->error() != QFileDevice::NoError && !file->errorString().isEmpty()) {
        *why = file->errorString();
        return false;
    }
    // Reason chosen in order: the fflush errno, then the stream's errno, then EIO when neither set
    // one (for example a stream status error with errno still 0).
    const int code = flushError != 0 ? flushError : streamError != 0 ? streamError : EIO;
    *why = QString::fromLocal8Bit(std::strerror(code));
    return false;
}

} // namespace redox::cli
