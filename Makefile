# The commands a newcomer needs: `make run` plays, `make test` checks everything.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test bench bench-desktop fuzz deps release asan install package clean soak soak-kill soak-killpoints

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)

asan: deps
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)

# The same sources built by clang, warnings as errors like the gcc builds; make test runs its
# tests too, so what the other compiler makes of the code is checked as well as that it builds.
.PHONY: clang
clang: deps
	CC=clang CXX=clang++ cmake -S . -B build/clang $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_BUILD_ASSETS=ON
	cmake --build build/clang -j $(JOBS)

run: release
	./build/release/pyramid $(ARGS)

# `make install` puts the program, its resources, menu entry, metainfo and icons under PREFIX
# (DESTDIR is honoured); `make package` builds the Debian package build/release/pyramid_*.deb.
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)

package: release
	cd build/release && cpack -G DEB

test: asan clang portable release web
	cd build/asan && ctest --output-on-failure -j $(JOBS)
	cd build/clang && ctest --output-on-failure -j $(JOBS)
	# The binary players get: sanitizers change the timing that threads race on.
	cd build/release && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-web

# The game for a browser, laid out in build/web/ for any static file host (see the README);
# make serve-web serves it on 127.0.0.1:WEB_PORT for a person to try.
WEB_PORT ?= 8080
.PHONY: web serve-web test-web
web: deps
	bash scripts/build-web.sh $(JOBS)

serve-web: web
	node scripts/serve-web.js build/web $(WEB_PORT)

# The browser tests: Debian's chromium driven by playwright-core (package.json) against build/web.
test-web: web
	npm install --no-audit --no-fund --ignore-scripts --loglevel=error
	node tests/web/browser-test.js build/web build/web-test-shots

# The web build's download size, load time, frames a second and memory (bench/web.js).
.PHONY: bench-web
bench-web: web
	npm install --no-audit --no-fund --ignore-scripts --loglevel=error
	node bench/web.js build/web

# The rules and their tests built with clang and libc++, for 64-bit ARM (run under qemu-user)
# and with em++ (run under node): a seed, a save or a solver answer that differs fails there.
.PHONY: portable
portable: deps
	bash scripts/portable-rules.sh $(JOBS)

bench: release
	@set -e; for b in build/release/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

# The long random-play soak of the game table: SOAK_STEPS taps, drags, draws, undos, new games
# and turns of the device through the real table, every step checked against the game model.
SOAK_STEPS ?= 20000
SOAK_SEED ?= 16
soak: release
	PYRAMID_SOAK_STEPS=$(SOAK_STEPS) PYRAMID_SOAK_SEED=$(SOAK_SEED) \
		./build/release/test_table --gtest_filter='TableSoakTest.*'

# The kill soak: the real program (sanitizer build, offscreen autoplay) killed with SIGKILL at
# KILLS random moments; after each kill the saved game and the statistics are checked.
KILLS ?= 200
KILL_SEED ?= 19
soak-kill: asan
	./build/asan/pyramid-kill-soak build/asan/pyramid --kills $(KILLS) --seed $(KILL_SEED)

# The kill points: the first start, moves and turns with an undo, a new deal and a win, each killed
# at every rename, fsync/fdatasync, write and link it makes (strace), then started again and
# checked; make test runs the first points of each.
soak-killpoints: asan
	bash tools/soak/kill_points.sh build/asan/pyramid build/asan/pyramid-kill-soak

# The real window under Xvfb: start time, peak memory, idle CPU, threads (bench/desktop.sh).
bench-desktop: release
	bash bench/desktop.sh build/release/pyramid $(ARGS)

# Each fuzz target runs FUZZ_SECONDS on its corpus; the inputs it grows are kept in
# build/fuzz/grown/<name> and any crash in build/fuzz/found/ (copy it into fuzz/corpus/<name>).
FUZZ_SECONDS ?= 60
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_FUZZ=ON \
		-DPYRAMID_BUILD_TESTS=OFF -DPYRAMID_BUILD_BENCH=OFF -DPYRAMID_BUILD_ASSETS=OFF
	cmake --build build/fuzz -j $(JOBS) --target $$(cd fuzz && ls Fuzz*.cpp | sed 's/^Fuzz/fuzz_/; s/\.cpp$$//')
	@set -e; for f in fuzz/Fuzz*.cpp; do \
		n=$$(basename $$f .cpp | sed 's/^Fuzz//'); echo "== fuzz_$$n"; \
		mkdir -p build/fuzz/grown/$$n build/fuzz/found; \
		./build/fuzz/fuzz_$$n -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build/fuzz/found/$$n- \
			build/fuzz/grown/$$n fuzz/corpus/$$n 2>build/fuzz/$$n.log || { tail -30 build/fuzz/$$n.log; exit 1; }; \
		tail -1 build/fuzz/$$n.log; done

clean:
	rm -rf build
