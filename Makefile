# Everyday commands; each first installs what it needs and the machine lacks. The build itself is
# CMake's (CMakePresets.json), one folder under build/ per preset.
SOURCES = $(shell find src player tools sample tests bench fuzz -name '*.h' -o -name '*.cpp')
FUZZ_SECONDS = 600

.PHONY: demo test asan-test tsan-test check format bench fuzz

# Without the tests, so that it needs none of their packages; quiet, so that the app is what shows.
demo:
	@scripts/install-deps.sh
	@echo "Building the host and the sample app (a minute or two the first time)"
	@cmake --preset default -DTOVRA_BUILD_TESTS=OFF >/dev/null
	@cmake --build --preset default --target sample -- --quiet
	@build/default/player/tovra_player build/default/sample/app

test:
	@scripts/install-deps.sh test
	cmake --preset default
	cmake --build --preset default
	ctest --preset default

asan-test:
	@scripts/install-deps.sh test
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

tsan-test:
	@scripts/install-deps.sh test clang-sanitizers
	cmake --preset tsan
	cmake --build --preset tsan
	ctest --preset tsan

check:
	@scripts/install-deps.sh format libcxx
	@clang-format-14 --dry-run --Werror $(SOURCES)
	scripts/check-includes.sh
	cmake --preset libcxx
	cmake --build --preset libcxx

format:
	@scripts/install-deps.sh format
	@clang-format-14 -i $(SOURCES)

bench:
	@scripts/install-deps.sh test
	cmake --preset default
	cmake --build --preset default
	@set -e; for bench in build/default/bench/bench_*; do echo "== $$bench"; "$$bench" --benchmark_min_time=2; done

fuzz:
	@scripts/install-deps.sh clang-sanitizers
	cmake --preset fuzz
	cmake --build --preset fuzz
	scripts/fuzz.sh $(FUZZ_SECONDS)
