# The commands a newcomer needs: `make run` plays, `make test` checks everything.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: run test bench deps release asan clean

deps:
	bash scripts/install-deps

release: deps
	cmake -S . -B build/release $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)

asan: deps
	cmake -S . -B build/asan $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DPYRAMID_SANITIZE=ON
	cmake --build build/asan -j $(JOBS)

run: release
	./build/release/pyramid $(ARGS)

test: asan
	cd build/asan && ctest --output-on-failure -j $(JOBS)

bench: release
	@set -e; for b in build/release/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

clean:
	rm -rf build
