# What a new user types. Every target installs missing Debian packages first.
.PHONY: deps play test bench build check-layers clean web web-build web-test web-measure web-weight fuzz stress tsan

MS_WERROR ?= $(if $(CI),ON,OFF)
export MS_WERROR

deps:
	@./scripts/deps.sh

# Only what playing needs: the game binary and its asset folder, no tests or benchmarks.
build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target merge-squad

play: build
	@./build/release/bin/merge-squad play

# CI's debug build keeps line tables only (-g1, like the sanitizer build): a failing test's
# report needs no more, nobody attaches a debugger there, and full debug information is a
# tenth of its compile time. A developer's debug build keeps it all (-g).
DEBUG_INFO ?= $(if $(CI),-g1,-g)

test: deps
	@cmake --preset debug -DCMAKE_CXX_FLAGS_DEBUG=$(DEBUG_INFO) >/dev/null
	@cmake --build --preset debug
	@ctest --preset debug
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan

bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target ms_bench merge-squad
	@./build/release/bin/ms_bench --benchmark_repetitions=3

# Every include of src/ against the layers of src/CMakeLists.txt, and no cycle between the
# game's folders (reads the sources only; every build runs it too).
check-layers:
	@python3 tools/layers/check_layers.py

# Fuzzing with clang's libFuzzer under ASan + UBSan (build/fuzz): each target for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60

fuzz: deps
	@./tools/stress/fuzz.sh $(FUZZ_SECONDS)

# The kill test, the input storm and the soak at full size on the sanitizer build.
stress: deps
	@cmake --preset asan >/dev/null
	@./tools/stress/run.sh build/asan

# The store's writer thread under ThreadSanitizer: its tests and a bot session of 32 levels
# on a real data folder, built alone (build/tsan: the store's tests and the game binary).
tsan: deps
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan
	@./build/tsan/bin/ms_tests_store
	@rm -rf build/tsan/bot-data
	@./build/tsan/bin/merge-squad bot --levels 32 --data-dir build/tsan/bot-data >/dev/null

# The browser build (Emscripten): the program is built in build/web-build/ and the page, its
# files alone, is published into build/web/.
WEB_HOST ?= 127.0.0.1
WEB_PORT ?= 8080

# The npm packages of web/package.json (the Closure compiler of the build, the browser
# drivers and the auditor of the tests), installed again only when the lock file changes.
web/node_modules/.package-lock.json: web/package-lock.json
	@cd web && npm ci --no-audit --no-fund --silent && touch node_modules/.package-lock.json

web-build: deps web/node_modules/.package-lock.json
	@NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build --preset web

web: web-build
	@node tools/web/serve.mjs --dir build/web --host $(WEB_HOST) --port $(WEB_PORT)

web-test: web-build
	@# The page's replays are checked by the native game: build it unless a build has it.
	@test -x build/debug/bin/merge-squad || test -x build/release/bin/merge-squad || \
	  { cmake --preset release >/dev/null && cmake --build --preset release --target merge-squad; }
	@cd web && node --test --test-concurrency=1 tests/

web-measure: web-build
	@node tools/web/measure.mjs --dir build/web

# What the page's wasm is made of: the same build with its functions' names kept, in a folder
# of its own (build/web-names), and a table of its biggest functions and groups by raw bytes
# and by what each adds to the brotli download.
web-weight: deps web/node_modules/.package-lock.json
	@NODE_PATH=/usr/share/nodejs cmake --preset web -B build/web-names -DMS_WEB_NAMES=ON \
	  -DMS_WEB_PUBLISH_DIR=$(CURDIR)/build/web-names/publish >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web-names --target merge-squad-web
	@node tools/web/wasm_weight.mjs build/web-names/program/merge-squad.wasm

clean:
	rm -rf build
