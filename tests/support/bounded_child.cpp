#include "bounded_child.h"

#include <QElapsedTimer>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

enum ChildExit { Reported = 0, NotReported = 1, OutOfMemory = 2, Threw = 3 };

struct Report {
    int result;
    double seconds;
    qint64 addedKb;
};

// A "VmSize:"-like line of /proc/self/status, in kB; -1 when not there.
qint64 statusKb(const char *field)
{
    FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char line[256];
    qint64 kb = -1;
    const size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, length) == 0) {
            kb = std::strtoll(line + length, nullptr, 10);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

void limit(int resource, rlim_t soft, rlim_t hard)
{
    const rlimit r{soft, hard};
    setrlimit(resource, &r);
}

[[noreturn]] void runChild(int out, const std::function<int()> &work, qint64 addressLimitMb, int cpuSeconds)
{
    // The test framework's handlers would report (and wait on a debugger) from
    // the child; a child that fails is to end at once, for the parent to see.
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGXCPU, SIGTERM})
        std::signal(signal, SIG_DFL);
    // A fork starts its peak at what it has, so the peak after the work is what the work added.
    const qint64 startKb = statusKb("VmSize:");
    const rlim_t address = rlim_t(startKb + addressLimitMb * 1024) * 1024;
    limit(RLIMIT_AS, address, address);
    limit(RLIMIT_CPU, rlim_t(cpuSeconds), rlim_t(cpuSeconds) + 1);
    limit(RLIMIT_CORE, 0, 0);
    QElapsedTimer timer;
    timer.start();
    Report report{};
    // An exception must not carry the child back into the test framework.
    try {
        report.result = work();
    } catch (const std::bad_alloc &) {
        _exit(OutOfMemory);
    } catch (...) {
        _exit(Threw);
    }
    report.seconds = double(timer.nsecsElapsed()) / 1e9;
    report.addedKb = statusKb("VmPeak:") - startKb;
    const bool written = write(out, &report, sizeof report) == ssize_t(sizeof report);
    _exit(written ? Reported : NotReported);
}

} // namespace

BoundedRun runBounded(const std::function<int()> &work, qint64 addressLimitMb, int cpuSeconds)
{
    BoundedRun run;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        run.ending = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return run;
    }
    // Output the parent has buffered would otherwise be printed by the child too.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        run.ending = QStringLiteral("no child: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return run;
    }
    if (pid == 0) {
        close(pipeEnds[0]);
        runChild(pipeEnds[1], work, addressLimitMb, cpuSeconds);
    }
    close(pipeEnds[1]);
    Report report{};
    ssize_t got = 0;
    // The child's processor-time limit ends it, so this read and the wait end too.
    do
        got = read(pipeEnds[0], &report, sizeof report);
    while (got < 0 && errno == EINTR);
    close(pipeEnds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (got == ssize_t(sizeof report) && WIFEXITED(status) && WEXITSTATUS(status) == Reported) {
        run.finished = true;
        run.result = report.result;
        run.seconds = report.seconds;
        run.addedKb = report.addedKb;
    } else if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        run.ending = QStringLiteral("ended by signal %1 (%2)")
                         .arg(signal)
                         .arg(signal == SIGXCPU || signal == SIGKILL ? QStringLiteral("processor time limit")
                                                                     : QStringLiteral("memory limit or crash"));
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == OutOfMemory) {
        run.ending = QStringLiteral("ran out of memory at the limit");
    } else {
        run.ending = QStringLiteral("exited with %1").arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return run;
}
