# Everyday commands; each installs what is missing first, so a fresh Debian machine only needs
# these. The build itself is CMake's (CMakePresets.json): default in build/default, sanitizers
# in build/asan.
JOBS := $(shell nproc)

.PHONY: deps test demo bench asan-test

deps:
	scripts/install-deps.sh

test: deps
	cmake --preset default
	cmake --build --preset default -j$(JOBS)
	ctest --preset default

demo: deps
	cmake --preset default
	cmake --build --preset default -j$(JOBS) --target tovra_player
	build/default/player/tovra_player sample

bench: deps
	cmake --preset default
	cmake --build --preset default -j$(JOBS)
	@set -e; found=0; for bench in build/default/bench/bench_*; do \
	  [ -x "$$bench" ] || continue; found=1; echo "== $$bench"; "$$bench"; done; \
	[ "$$found" -eq 1 ] || { echo "no benchmarks were built" >&2; exit 1; }

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan -j$(JOBS)
	ctest --preset asan
