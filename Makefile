# Everyday commands; each installs what is missing first, so a fresh Debian machine only needs
# these. The build itself is CMake's (CMakePresets.json), one folder under build/ per preset.
SOURCES = $(shell find $(wildcard src player tools sample tests bench fuzz) -name '*.h' -o -name '*.cpp')

.PHONY: deps test demo bench asan-test check format

deps:
	@scripts/install-deps.sh

test: deps
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

demo: deps
	cmake --preset default
	cmake --build --preset default --target sample
	build/default/player/tovra_player build/default/sample/app

bench: deps
	cmake --preset default
	cmake --build --preset default
	@set -e; for bench in build/default/bench/bench_*; do echo "== $$bench"; "$$bench"; done

asan-test: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

check: deps
	@clang-format-14 --dry-run --Werror $(SOURCES)
	scripts/check-includes.sh
	cmake --preset libcxx
	cmake --build --preset libcxx

format: deps
	@clang-format-14 -i $(SOURCES)
