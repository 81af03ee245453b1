// Start-up benchmark: time from process start to the first frame, and peak
// resident memory, for qor and for a bare Qt Quick window, measured alternately
// in one run. Prints the medians and the two ratios qor / bare window.
#include "median.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Sample
{
    double firstFrameMs = 0;
    long peakRssKb = 0;
    bool ok = false;
};

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

Sample runOnce(const QStringList& command)
{
    std::vector<QByteArray> bytes;
    for (const QString& part : command)
        bytes.push_back(part.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);

    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const long long start = monotonicNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {};
    }
    QByteArray text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    Sample s;
    const int at = text.indexOf("first-frame ");
    if (at < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return s;
    const long long frame = text.mid(at + 12).split('\n').first().toLongLong();
    s.firstFrameMs = (frame - start) / 1e6;
    s.peakRssKb = usage.ru_maxrss;
    s.ok = true;
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    QTemporaryDir profile;
    const QStringList qor = {QStringLiteral(QOR_PROGRAM), QStringLiteral("--profile"), profile.path(),
                             QStringLiteral("--exit-on-first-frame"), QStringLiteral("yes")};
    const QStringList bare = {QStringLiteral(BARE_PROGRAM)};

    // One warm-up each, so that both start from a warm file cache.
    runOnce(qor);
    runOnce(bare);

    std::vector<double> qorMs, bareMs;
    std::vector<long> qorKb, bareKb;
    for (int i = 0; i < runs; ++i) {
        const Sample q = runOnce(qor);
        const Sample b = runOnce(bare);
        if (!q.ok || !b.ok) {
            std::fprintf(stderr, "run %d failed (qor %s, bare window %s)\n", i, q.ok ? "ok" : "failed",
                         b.ok ? "ok" : "failed");
            return 1;
        }
        qorMs.push_back(q.firstFrameMs);
        bareMs.push_back(b.firstFrameMs);
        qorKb.push_back(q.peakRssKb);
        bareKb.push_back(b.peakRssKb);
        std::printf("run %2d  qor %7.1f ms %7ld KiB   bare window %7.1f ms %7ld KiB\n", i, q.firstFrameMs, q.peakRssKb,
                    b.firstFrameMs, b.peakRssKb);
    }
    const double qMs = median(qorMs), bMs = median(bareMs);
    const long qKb = long(median(qorKb)), bKb = long(median(bareKb));
    std::printf("runs %d\n", runs);
    std::printf("median first frame: qor %.1f ms, bare window %.1f ms\n", qMs, bMs);
    std::printf("median peak RSS:    qor %ld KiB, bare window %ld KiB\n", qKb, bKb);
    std::printf("bench startup.first_frame ratio=%.2f target<=1.5\n", qMs / bMs);
    std::printf("bench startup.peak_rss ratio=%.2f target<=1.5\n", double(qKb) / double(bKb));
    return 0;
}
