#include "workers.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

// Enough for the usual handful of parallel requests without starting threads.
constexpr size_t warmThreads = 8;
constexpr auto idleLifetime = std::chrono::seconds(30);

} // namespace

Workers::Workers(size_t maxThreads) : maxThreads_(std::max<size_t>(1, maxThreads))
{}

Workers::~Workers()
{
    stop();
}

void Workers::run(std::function<void()> job)
{
    std::lock_guard lock(mutex_);
    joinRetired();
    jobs_.push_back(std::move(job));
    // A waiting thread takes a job once it wakes; only jobs beyond those need a thread of their own.
    if (jobs_.size() > idle_ && threads_.size() < maxThreads_) {
        try {
            threads_.emplace_front();
            threads_.front() = std::thread([this, self = threads_.begin()] { work(self); });
        } catch (const std::system_error&) {
            threads_.pop_front(); // out of threads: the job waits for one that is running
        }
    }
    wake_.notify_one();
}

void Workers::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        wake_.notify_all();
    }
    for (std::thread& thread : threads_) {
        if (thread.joinable())
            thread.join();
    }
    std::lock_guard lock(mutex_);
    threads_.clear();
    retired_.clear();
}

void Workers::work(std::list<std::thread>::iterator self)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        while (!jobs_.empty()) {
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        if (stopping_)
            return;
        ++idle_;
        const bool woken = wake_.wait_for(lock, idleLifetime, [this] { return !jobs_.empty() || stopping_; });
        --idle_;
        if (!woken && threads_.size() - retired_.size() > warmThreads) {
            retired_.push_back(self); // joined by the next run() or by stop()
            return;
        }
    }
}

void Workers::joinRetired()
{
    for (auto retired : retired_) {
        retired->join();
        threads_.erase(retired);
    }
    retired_.clear();
}
