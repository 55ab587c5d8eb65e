// One start-up in a process of its own: the program's seven windows, or the
// baseline, a plain text window (a maximised main window with a menu bar and
// one label in each face the program uses), shown until the first paint is done.
#pragma once

// Prints "<milliseconds> <peak resident KiB>" on standard output and returns
// the exit code. `startNanoseconds` is the clock reading taken at the top of
// main().
int runProgramStartup(int &argc, char **argv, long long startNanoseconds);
int runTextWindowStartup(int &argc, char **argv, long long startNanoseconds);

// Nanoseconds on the steady clock.
long long steadyNanoseconds();
