# The two commands of the README: `make play` and `make test`. Each installs what it needs first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: setup configure build play test bench asan-test mapgen maps format clean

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
$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHATCHLING_SANITIZE=ON $(CMAKE_ARGS)

test: setup $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=2 \
		ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) --timeout 900

bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benches
	@bash scripts/run-benches.sh $(BUILD)

# The former name of the sanitizer run, which `make test` now is.
asan-test: test

mapgen: build
	$(BUILD)/bin/hatchling-mapgen $(ARGS)

# Remakes the 80 stage map texts byte for byte from their recorded seeds.
maps: build
	bash scripts/make-stage-maps.sh $(BUILD)/bin/hatchling-mapgen

format:
	find engine core record map tools play abilities editor menu content app tests bench \
		\( -name '*.cpp' -o -name '*.hpp' \) -print0 | xargs -0 -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# The fuzz targets of fuzz/ (all, or those in FUZZ_TARGETS), built with clang in build-fuzz/,
# each run for FUZZ_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
.PHONY: fuzz
fuzz: setup
	FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_TARGETS)
