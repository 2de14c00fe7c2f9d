// SPDX-License-Identifier: MIT
// Takes the single-instance lock named on its command line, says whether it
// got it ("y" or "n" on standard output), and holds it until it is killed.

#include "platform/single_instance.h"

#include <chrono>
#include <cstdio>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 2) {
        return 2;
    }
    const auto lock = quorvale::acquireSingleInstance(argv[1]);
    const bool taken = lock && *lock == quorvale::InstanceLock::Acquired;
    std::fputs(taken ? "y" : "n", stdout);
    std::fflush(stdout);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::hours(1));
    }
}
