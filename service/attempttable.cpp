#include "attempttable.h"

#include "secrets.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cstring>

namespace {

using std::chrono::milliseconds;

constexpr milliseconds firstDelay{1000};
constexpr milliseconds longestDelay{5000};
// Below the client's 30-second time-out, with room for the answer to arrive.
constexpr milliseconds longestWait{25000};
// How many numbers the table keeps. When it is full, numbers whose entry limits nothing right
// now go first, longest unseen first, and only then those that do: forgetting a number that is
// under attack takes that many other numbers brought to their limits in the meantime. Full,
// the table and what the allocator keeps around it come to about 25 MB.
constexpr size_t capacity = 50000;
// Making room frees a tenth at once, so that it is done rarely.
constexpr size_t roomMade = capacity / 10;
// Anything longer is no mobile number.
constexpr qsizetype keyLength = 32;

} // namespace

AttemptTable::AttemptTable(AttemptRule codes, AttemptRule signIns)
    : codes_(codes), signIns_(signIns), secret_(secrets::newToken().toLatin1())
{}

std::uint64_t AttemptTable::keyOf(const QString& mobile) const
{
    // Keyed with a secret of this run, so that nobody can choose numbers that share an entry.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(secret_);
    hash.addData(mobile.left(keyLength).toUtf8());
    std::uint64_t key = 0;
    std::memcpy(&key, hash.result().constData(), sizeof key);
    return key;
}

AttemptTable::Entry& AttemptTable::entry(const QString& mobile, Clock::time_point now)
{
    const std::uint64_t key = keyOf(mobile);
    auto found = entries_.find(key);
    if (found == entries_.end()) {
        if (entries_.size() >= capacity)
            makeRoom(now);
        found = entries_.emplace(key, Entry{}).first;
    }
    found->second.seen = now;
    return found->second;
}

std::chrono::milliseconds AttemptTable::admitCode(const QString& mobile)
{
    const Clock::time_point now = Clock::now();
    const std::chrono::seconds window(codes_.windowSeconds);
    std::lock_guard lock(mutex_);
    std::vector<Clock::time_point>& times = entry(mobile, now).codes;
    times.erase(times.begin(), std::find_if(times.begin(), times.end(), [&](auto at) { return at + window > now; }));
    if (int(times.size()) >= codes_.count)
        return std::chrono::ceil<milliseconds>(times.front() + window - now);
    times.push_back(now);
    return milliseconds(0);
}

AttemptTable::Turn AttemptTable::signInTurn(const QString& mobile)
{
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex_);
    Entry& e = entry(mobile, now);
    if (e.forgiveAt <= now || now - e.lastSignIn >= std::chrono::seconds(signIns_.windowSeconds)) {
        // Afresh: sign-ins still in line keep their turns, but no pace follows them.
        e.signIns = 0;
        e.forgiveAt = Clock::time_point::max();
        e.nextTurn = e.lastTurn;
    }
    const Clock::time_point at = std::max(now, e.nextTurn);
    if (at - now > longestWait)
        return {std::nullopt, std::chrono::ceil<milliseconds>(at - longestWait - now)};
    e.lastSignIn = now;
    e.lastTurn = at;
    ++e.signIns;
    const int beyond = e.signIns - signIns_.count;
    e.nextTurn = beyond < 0 ? at : at + std::min<milliseconds>(longestDelay, firstDelay * (1LL << std::min(beyond, 8)));
    return {at, milliseconds(0)};
}

void AttemptTable::signedIn(const QString& mobile, Clock::time_point at)
{
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(keyOf(mobile));
    if (found != entries_.end())
        found->second.forgiveAt = std::min(found->second.forgiveAt, at);
}

QString AttemptTable::codeRefusal(std::chrono::milliseconds wait)
{
    const auto minutes = std::max<qint64>(1, std::chrono::ceil<std::chrono::minutes>(wait).count());
    return minutes == 1 ? QStringLiteral("Too many attempts. Please try again in 1 minute.")
                        : QStringLiteral("Too many attempts. Please try again in %1 minutes.").arg(minutes);
}

QString AttemptTable::signInRefusal(std::chrono::milliseconds wait)
{
    const auto seconds = std::max<qint64>(1, std::chrono::ceil<std::chrono::seconds>(wait).count());
    return seconds == 1 ? QStringLiteral("Too many attempts. Please try again in 1 second.")
                        : QStringLiteral("Too many attempts. Please try again in %1 seconds.").arg(seconds);
}

bool AttemptTable::restricts(const Entry& e, Clock::time_point now) const
{
    const bool codesLimited = !e.codes.empty() && int(e.codes.size()) >= codes_.count
        && e.codes.front() + std::chrono::seconds(codes_.windowSeconds) > now;
    const bool signInsPaced = e.nextTurn > now
        || (e.signIns >= signIns_.count && now - e.lastSignIn < std::chrono::seconds(signIns_.windowSeconds));
    return codesLimited || signInsPaced;
}

void AttemptTable::makeRoom(Clock::time_point now)
{
    struct Candidate
    {
        bool restricts;
        Clock::time_point seen;
        std::uint64_t key;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(entries_.size());
    for (const auto& [key, e] : entries_)
        candidates.push_back({restricts(e, now), e.seen, key});
    const auto cut = candidates.begin() + std::min(roomMade, candidates.size());
    std::nth_element(candidates.begin(), cut, candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.restricts != b.restricts ? !a.restricts : a.seen < b.seen;
    });
    for (auto it = candidates.begin(); it != cut; ++it)
        entries_.erase(it->key);
}
