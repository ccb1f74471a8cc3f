# The two commands of the README: `make play` and `make test`. Each installs what it needs first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: setup configure build play test bench asan-test mapgen maps format clean package \
	check-layers unity-off-check

setup:
	@bash scripts/setup.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

play: build
	$(BUILD)/bin/hatchling $(ARGS)

# The tests are built once, under AddressSanitizer and UndefinedBehaviorSanitizer, in their own
# folder (every test runs there); `make play` and `make bench` keep the optimised build.
# A test whose leak checker broke down is run once more (scripts/run-under-leak-check.sh), and
# listed in RERUN_LOG, which is shown at the end.
RERUN_LOG = $(abspath $(ASAN_BUILD))/Testing/leak-checker-reruns.log
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHATCHLING_SANITIZE=ON $(CMAKE_ARGS)

test: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	rm -f '$(RERUN_LOG)'
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
		ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 HATCHLING_RERUN_LOG='$(RERUN_LOG)' \
		ctest --output-on-failure -j $(JOBS) --timeout 900; status=$$?; \
	if [ -s '$(RERUN_LOG)' ]; then \
		echo "test: the leak checker broke down in $$(wc -l < '$(RERUN_LOG)') run(s), each run once more:"; \
		cat '$(RERUN_LOG)'; \
	fi; exit $$status

# Includes follow the layer order written at the top of CMakeLists.txt.
check-layers:
	@bash scripts/check-layers.sh

# Every library compiled with unity builds off (each source on its own, unoptimised), in its own
# folder: a source that compiles only beside the others of its batch fails here. No test is built.
UNITY_OFF_BUILD ?= build-unity-off
$(UNITY_OFF_BUILD)/build.ninja:
	cmake -S . -B $(UNITY_OFF_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
		-DHATCHLING_UNITY=OFF $(CMAKE_ARGS)

unity-off-check: setup $(UNITY_OFF_BUILD)/build.ninja
	cmake --build $(UNITY_OFF_BUILD) -j $(JOBS) --target libraries

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@bash scripts/run-benches.sh $(BUILD)

# The Debian package (cmake/Package.cmake), from the optimised build: only what it holds is built.
package: configure
	cmake --build $(BUILD) -j $(JOBS) --target package-files
	cd $(BUILD) && cpack -G DEB

# The former name of the sanitizer run, which `make test` now is.
asan-test: test

mapgen: build
	$(BUILD)/bin/hatchling-mapgen $(ARGS)

# Remakes the 80 stage map texts byte for byte from their recorded seeds.
maps: build
	bash scripts/make-stage-maps.sh $(BUILD)/bin/hatchling-mapgen

format:
	find engine core record map tools play abilities editor menu synth content diagnostics app tests bench \
		\( -name '*.cpp' -o -name '*.hpp' \) -print0 | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(UNITY_OFF_BUILD)

# The fuzz targets of fuzz/ (all, or those in FUZZ_TARGETS), built with clang in build-fuzz/,
# each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
.PHONY: fuzz
fuzz: setup
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_TARGETS)

# The browser build: `make web` builds the game with emscripten into $(WEB_BUILD)/site (its C
# libraries built for wasm from Debian's sources, once); `make web-serve` serves it on
# 127.0.0.1; `make web-test` plays it in Debian's headless Chromium. At most four jobs.
WEB_BUILD ?= build-web
WEB_JOBS  ?= $(shell n=$$(nproc); [ $$n -gt 4 ] && n=4; echo $$n)
WEB_PORT  ?= 8080
.PHONY: web web-serve web-test

web:
	@bash scripts/setup-web.sh
	WEB_BUILD=$(WEB_BUILD) JOBS=$(WEB_JOBS) bash scripts/build-web.sh

web-serve: web
	@echo "web: open http://127.0.0.1:$(WEB_PORT)/"
	cd $(WEB_BUILD)/site && python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The desktop game, when built, opens the store copied out of the browser.
web-test: web
	cd web/test && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent
	HATCHLING_DESKTOP=$$(for b in $(ASAN_BUILD) $(BUILD); do [ -x $$b/bin/hatchling ] && echo $$PWD/$$b/bin/hatchling && break; done) \
		ASAN_OPTIONS=detect_leaks=0 node web/test/web-test.js $(WEB_BUILD)/site $(WEB_BUILD)/test-out
