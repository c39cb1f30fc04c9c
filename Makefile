# Set-up, build and tests of Orvanta. Every target installs what it needs first.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
FUZZ_SECONDS ?= 60

PREFIX ?= /usr/local

.PHONY: all deps configure build run test bench sanitize fuzz resources install package clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The program alone; the tests are built by `make test`.
build: configure
	cmake --build $(BUILD) -j $(JOBS) --target orvanta

run: build
	$(BUILD)/orvanta

test: configure
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DORVANTA_BENCH=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-bench -j $(JOBS) --target orvanta_bench orvanta orvanta_silent minimal_window startup_probe cpu_probe growth_probe
	QT_QPA_PLATFORM=offscreen $(BUILD)-bench/bench/orvanta_bench
	bash bench/startup/startup.sh $(BUILD)-bench

sanitize: deps
	cmake -S . -B $(BUILD)-asan -DCMAKE_BUILD_TYPE=Debug -DORVANTA_SANITIZE=ON $(SANITIZE_FLAGS)
	cmake --build $(BUILD)-asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD)-asan --output-on-failure -j $(JOBS)

fuzz: deps
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=Debug -DORVANTA_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target settings_fuzz people_fuzz midi_fuzz soundfont_view_fuzz
	for target in settings_fuzz people_fuzz midi_fuzz soundfont_view_fuzz; do \
	  mkdir -p $(BUILD)-fuzz/corpus/$$target && \
	  $(BUILD)-fuzz/tests/fuzz/$$target -max_total_time=$(FUZZ_SECONDS) $(BUILD)-fuzz/corpus/$$target || exit 1; \
	done

# Composes every piece and draws every picture again into resources/, from
# tools/; on a clean clone this leaves the files as they are.
resources: deps
	cmake -S . -B $(BUILD)-tools -DCMAKE_BUILD_TYPE=Release -DORVANTA_TOOLS=ON -DBUILD_TESTING=OFF
	cmake --build $(BUILD)-tools -j $(JOBS) --target resources

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# orvanta_<version>_<arch>.deb in the build folder.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-asan $(BUILD)-fuzz $(BUILD)-tools
