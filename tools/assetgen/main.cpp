// pyramid-assetgen: draws every picture, bakes the bitmap fonts and synthesises the sounds the
// game loads, into the build's resource folder.
//
//   pyramid-assetgen --out DIR --lang LANGDIR [--contact-sheet FILE]
//   pyramid-assetgen --contact-sheet FILE
//
// The output depends only on the tool and the language files, so two runs give the same bytes.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AppIcon.h"
#include "CardBackArt.h"
#include "CardPictures.h"
#include "ContactSheet.h"
#include "FontBaker.h"
#include "OutputDir.h"
#include "SoundSet.h"
#include "UiPictures.h"

namespace {

struct Options {
    std::string out;
    std::string lang;
    std::string contactSheet;
};

void usage() {
    std::fprintf(stderr,
                 "usage: pyramid-assetgen --out DIR --lang LANGDIR [--contact-sheet FILE]\n"
                 "       pyramid-assetgen --contact-sheet FILE\n");
}

bool parse(int argc, char** argv, Options& opt) {
    for (int i = 1; i < argc; ++i) {
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = false;
        if (std::strcmp(argv[i], "--out") == 0) {
            ok = value(opt.out);
        } else if (std::strcmp(argv[i], "--lang") == 0) {
            ok = value(opt.lang);
        } else if (std::strcmp(argv[i], "--contact-sheet") == 0) {
            ok = value(opt.contactSheet);
        }
        if (!ok) return false;
    }
    return !opt.out.empty() || !opt.contactSheet.empty();
}

// Runs the jobs on a few threads. Every job writes its own files, so the order does not
// change the output.
void runAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
    worker();
    for (auto& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse(argc, argv, opt)) {
        usage();
        return 2;
    }
    int failures = 0;
    if (!opt.out.empty()) {
        assetgen::OutputDir out(opt.out);
        std::vector<std::function<void()>> jobs = {
            // The slowest jobs first, so that the threads finish together.
            [&] { assetgen::writeBitmapFonts(out, opt.lang); },
            [&] { assetgen::writeBackdrops(out); },
            [&] { assetgen::writeSounds(out); },
            [&] { assetgen::writeCardPictures(out); },
            [&] { assetgen::writeCardBacks(out); },
            [&] { assetgen::writeUiPictures(out); },
            [&] { assetgen::writeAppIcons(out); },
        };
        runAll(jobs);
        failures += out.failures();
        std::printf("pyramid-assetgen: %d files written to %s\n", out.written(), opt.out.c_str());
    }
    if (!opt.contactSheet.empty() && !assetgen::writeContactSheet(opt.contactSheet)) {
        std::fprintf(stderr, "pyramid-assetgen: cannot write %s\n", opt.contactSheet.c_str());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
