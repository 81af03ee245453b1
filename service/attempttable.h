#pragma once

#include "options.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

// What the service remembers per mobile number (known or not) of the attempts made for it: the
// one-time codes asked for, and the sign-ins. Held in memory, so a restart forgets it, and
// bounded (see capacity in the .cpp).
//
// Codes: at most COUNT within a sliding window; beyond that a request is refused until the
// oldest leaves the window.
//
// Sign-ins are paced, never locked: the first COUNT of a number are answered at once; each
// further one takes the number's next turn, which comes a second after the previous one and
// twice as long after each further one, up to five seconds. Every sign-in counts until one is
// answered as a success, which forgives them all; a number without sign-ins for SECONDS starts
// afresh. The password is checked at once, but the answer, right or wrong, is held until its
// turn, outside the worker threads (Listener::replyAt). So:
// - Guesses sent side by side are answered one turn after another: however many an attacker
//   sends at once, it learns at most one answer per turn of that number.
// - The right password is not refused for the wrong ones before it: it is accepted at its turn.
//   It waits behind the sign-ins of the number already in line, one turn each.
// - A turn further off than `longestWait` (below the client's 30-second time-out) is not waited
//   for: that sign-in is answered at once that it may try again in N seconds, and is not counted.
//   Only someone who keeps more of the number's sign-ins in line than fit into that wait can keep
//   the right password out for as long as they keep it up.
// Refusing early sign-ins at once and checking the right password anyway was no option: an
// attacker would then learn at once, at full speed, whether each guess was right.
class AttemptTable
{
public:
    using Clock = std::chrono::steady_clock;

    AttemptTable(AttemptRule codes, AttemptRule signIns);

    // Counts a code asked for `mobile` when the limit allows one now and answers zero;
    // otherwise counts nothing and answers how long it is until the oldest leaves the window.
    std::chrono::milliseconds admitCode(const QString& mobile);

    // The turn of a sign-in of `mobile` arriving now, or none when it is too far off to wait for;
    // then `wait` says how long until a sign-in would be given one.
    struct Turn
    {
        std::optional<Clock::time_point> at;
        std::chrono::milliseconds wait{0};
    };
    Turn signInTurn(const QString& mobile);
    // The sign-in of `mobile` with the turn `at` had the right password: once it is answered, the
    // number's sign-ins are forgiven.
    void signedIn(const QString& mobile, Clock::time_point at);

    // "Too many attempts. Please try again in N minutes." (codes) or "... N seconds." (sign-ins).
    static QString codeRefusal(std::chrono::milliseconds wait);
    static QString signInRefusal(std::chrono::milliseconds wait);

private:
    struct Entry
    {
        Clock::time_point seen;       // the last attempt of any kind
        Clock::time_point lastSignIn; // for the quiet window
        Clock::time_point lastTurn;   // given to the latest sign-in
        Clock::time_point nextTurn;
        Clock::time_point forgiveAt = Clock::time_point::max();
        int signIns = 0;                      // counted since the last success or quiet window
        std::vector<Clock::time_point> codes; // within the window, oldest first
    };

    std::uint64_t keyOf(const QString& mobile) const;
    Entry& entry(const QString& mobile, Clock::time_point now);
    // Whether forgetting the entry now would lift a limit.
    bool restricts(const Entry& entry, Clock::time_point now) const;
    void makeRoom(Clock::time_point now);

    const AttemptRule codes_, signIns_;
    const QByteArray secret_;
    std::mutex mutex_;
    std::unordered_map<std::uint64_t, Entry> entries_;
};
