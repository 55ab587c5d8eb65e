// A stand-in for another running copy of the program: holds the file named as
// its argument open, with its lock, until its standard input closes.
#include "FileName.h"
#include "OpenFileGuard.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: quorval_lockholder FILE\n", stderr);
        return 2;
    }
    const QString path = FileName::fromNative(argv[1]);
    OpenFileGuard guard;
    guard.hold(path, FileStamp::statusOf(path), OpenFileGuard::Since::Opened);
    std::puts(guard.isLocked() ? "locked" : "not locked");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
