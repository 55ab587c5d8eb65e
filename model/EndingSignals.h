// The signals that end a program from outside: Ctrl+C, kill, a logout, a
// closed pipe. Handlers tidy up on the way out (a temporary file, a lock
// file) and the program then ends as the signal says.
#pragma once

#include <array>
#include <csignal>

namespace EndingSignals {

// What was set for each of the signals before a handler took them.
using Previous = std::array<struct sigaction, 4>;

// Sets `handler` for each of the signals but those that are ignored (an
// ignored signal ends nothing, and stays ignored); what was set before goes
// to `previous`.
void install(void (*handler)(int), Previous &previous);

// Puts back what was set before for every signal.
void restore(const Previous &previous);

// For a handler's last step: puts back what was set before for `signal` and
// raises it again, delivered as soon as the handler returns (by default that
// ends the program).
void endAsBefore(int signal, const Previous &previous);

// While one lives, the signals wait in this thread, and are delivered when it
// ends: for a step that must not be cut in the middle, such as a library
// that names a temporary file and takes the name away at once.
class Held
{
public:
    Held();
    ~Held();
    Held(const Held &) = delete;
    Held &operator=(const Held &) = delete;

private:
    sigset_t m_before;
};

} // namespace EndingSignals
