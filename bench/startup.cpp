// Start-up benchmark: time from process start to the first frame, and peak
// resident memory, for qor and for a bare Qt Quick window, measured alternately
// in one run: qor's first start on a new profile and its second start on the
// same one (its files in the page cache). Prints every pair, the medians and
// the ratios qor / bare window.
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
    const int runs = argc > 1 ? std::max(7, atoi(argv[1])) : 15;
    auto qorWith = [](const QString& profile) {
        return QStringList{QStringLiteral(QOR_PROGRAM), QStringLiteral("--profile"), profile,
                           QStringLiteral("--exit-on-first-frame"), QStringLiteral("yes")};
    };
    const QStringList bare = {QStringLiteral(BARE_PROGRAM)};

    // One warm-up each, so that the programs' files are in the page cache.
    {
        QTemporaryDir warmUp;
        runOnce(qorWith(warmUp.path()));
        runOnce(bare);
    }

    // Each run: qor's first start on a new profile (no settings, no database
    // yet), then its second start on the same profile; each is paired with a
    // bare window started right after it.
    std::vector<double> firstMs, warmMs, bareFirstMs, bareWarmMs;
    std::vector<long> qorKb, bareKb;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir profile;
        const Sample first = runOnce(qorWith(profile.path()));
        const Sample b1 = runOnce(bare);
        const Sample warm = runOnce(qorWith(profile.path()));
        const Sample b2 = runOnce(bare);
        if (!first.ok || !b1.ok || !warm.ok || !b2.ok) {
            std::fprintf(stderr, "run %d failed (qor %s/%s, bare window %s/%s)\n", i, first.ok ? "ok" : "failed",
                         warm.ok ? "ok" : "failed", b1.ok ? "ok" : "failed", b2.ok ? "ok" : "failed");
            return 1;
        }
        firstMs.push_back(first.firstFrameMs);
        bareFirstMs.push_back(b1.firstFrameMs);
        warmMs.push_back(warm.firstFrameMs);
        bareWarmMs.push_back(b2.firstFrameMs);
        qorKb.push_back(warm.peakRssKb);
        bareKb.push_back(b2.peakRssKb);
        std::printf(
            "run %2d  qor first %7.1f ms, bare %7.1f ms   qor second %7.1f ms %7ld KiB, bare %7.1f ms %7ld KiB\n", i,
            first.firstFrameMs, b1.firstFrameMs, warm.firstFrameMs, warm.peakRssKb, b2.firstFrameMs, b2.peakRssKb);
    }
    const double fMs = median(firstMs), bfMs = median(bareFirstMs), wMs = median(warmMs), bwMs = median(bareWarmMs);
    const long qKb = long(median(qorKb)), bKb = long(median(bareKb));
    std::printf("runs %d (pairs alternated)\n", runs);
    std::printf("median first frame, first start on a new profile: qor %.1f ms, bare window %.1f ms\n", fMs, bfMs);
    std::printf("median first frame, second start:                qor %.1f ms, bare window %.1f ms\n", wMs, bwMs);
    std::printf("median peak RSS:    qor %ld KiB, bare window %ld KiB\n", qKb, bKb);
    std::printf("bench startup.first_frame ratio=%.2f target<=1.5\n", fMs / bfMs);
    std::printf("bench startup.first_frame_warm ratio=%.2f target<=1.3\n", wMs / bwMs);
    std::printf("bench startup.peak_rss ratio=%.2f target<=1.5\n", double(qKb) / double(bKb));
    return 0;
}
