#include "engine/platform/StopSignals.hpp"

#include <pthread.h>

#include <csignal>

namespace eng {

namespace {

volatile std::sig_atomic_t received = 0;

extern "C" void onStopSignal(int signal) {
    received = signal;
}

void install(int signal) {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // The second signal gets the default action: a stuck run can still be ended.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void installStopSignals() {
    install(SIGINT);
    install(SIGTERM);
    // A launcher may hand the signals over blocked; one already sent is taken now.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int stopSignal() {
    return received;
}

const char* stopSignalName(int signal) {
    switch (signal) {
        case SIGINT:
            return "SIGINT";
        case SIGTERM:
            return "SIGTERM";
        default:
            return "";
    }
}

void resetStopSignal() {
    received = 0;
    installStopSignals();
}

}  // namespace eng
