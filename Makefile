# What a new user types. Every target installs missing Debian packages first.
.PHONY: deps play test bench build clean

MS_WERROR ?= $(if $(CI),ON,OFF)
export MS_WERROR

deps:
	@./scripts/deps.sh

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release

play: build
	@./build/release/bin/merge-squad play

test: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug
	@ctest --preset debug
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: build
	@./build/release/bin/ms_bench

clean:
	rm -rf build
