// Taking and handing back the signals that end a program from outside.
#include "EndingSignals.h"

#include <signal.h>

namespace {

// The order matters: entry i of a Previous holds what was set for Signals[i] before.
constexpr std::array<int, 4> Signals = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

} // namespace

namespace EndingSignals {

void install(void (*handler)(int), Previous &previous)
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        ::sigaction(Signals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN)
            ::sigaction(Signals[i], &action, nullptr);
    }
}

void restore(const Previous &previous)
{
    for (std::size_t i = 0; i < Signals.size(); ++i)
        ::sigaction(Signals[i], &previous[i], nullptr);
}

void endAsBefore(int signal, const Previous &previous)
{
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        // Only `signal` gets back what it had before; the others keep the handler.
        if (Signals[i] == signal)
            ::sigaction(signal, &previous[i], nullptr);
    }
    ::raise(signal);
}

Held::Held()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Signals)
        sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &m_before);
}

Held::~Held()
{
    ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

} // namespace EndingSignals
