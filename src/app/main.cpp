#include <cstdio>
#include <cstring>
#include <string>

#include "host/BuildConfig.h"

namespace {

void printHelp() {
    std::printf(
        "Usage: pyramid [options]\n"
        "  --help          show this help\n"
        "  --version       show the version\n"
        "  --deal [seed]   print a freshly dealt pyramid and stock\n");
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            printHelp();
            return 0;
        }
        if (arg == "--version") {
            std::printf("pyramid %s\n", BuildConfig::version());
            return 0;
        }
        std::fprintf(stderr, "pyramid: unknown option '%s' (try --help)\n", arg.c_str());
        return 2;
    }
    printHelp();
    return 0;
}
