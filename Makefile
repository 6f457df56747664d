# The two commands of the README:
#   make demo   - builds civctl and civsim and runs civctl against civsim here
#   make check  - builds everything and runs every test
# Both install what a fresh Debian machine lacks first. `make help` lists
# the other targets; `make` alone builds.

BUILD       ?= build
CHECK_BUILD ?= build-check
GENERATOR   := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
# man-db renders the man pages in the install test; python3 drives civsim
# in the end-to-end tests and python3-hamlib is a station program there;
# libcsv reads and quotes the CSV station lists; strace kills a save
# between its steps in a test.
PACKAGES    := cmake ninja-build g++ make libncurses-dev libgtest-dev libgmock-dev \
               libcli11-dev libcsv-dev tmux libhamlib-utils python3 python3-hamlib man-db strace
# Only the benchmark reads the screen through a terminal emulator, and times
# the directory's reader and writer with Google Benchmark.
BENCH_PACKAGES := python3-pyte libbenchmark-dev
# make deb builds the package with Debian's own tools and checks it.
DEB_PACKAGES := debhelper dpkg-dev lintian

PREFIX      ?= /usr/local
DESTDIR     ?=

.DEFAULT_GOAL := build
.PHONY: demo check build deps bench fuzz install deb help clean

help:
	@echo "make            build civctl and civsim in $(BUILD)/"
	@echo "make demo       run civctl against civsim in demo/ (kept between runs)"
	@echo "make check      build with sanitizers and run every test"
	@echo "make install    install into PREFIX ($(PREFIX)); DESTDIR=... stages it"
	@echo "make deb        build civctl_VERSION_ARCH.deb here and run lintian on it"
	@echo "make bench      measure idle CPU, latencies and timings against civsim"
	@echo "make fuzz       run every reader of outside data under libFuzzer"
	@echo "make clean      remove the build directories"

deps:
	@bash tools/install_deps.sh $(PACKAGES)

build: deps
	@cmake -S . -B $(BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCIV_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) --parallel

demo: build
	@bash tools/demo.sh $(BUILD)

check: deps
	cmake -S . -B $(CHECK_BUILD) -G "$(GENERATOR)" -DCMAKE_BUILD_TYPE=Debug -DCIV_SANITIZE=ON -DCIV_WERROR=ON
	cmake --build $(CHECK_BUILD) --parallel
	cd $(CHECK_BUILD) && ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure --timeout 300 -j $$(nproc)

# Builds only when nothing is built yet, so that `sudo make install` after
# `make` leaves the build tree the user's.
install:
	@[ -x $(BUILD)/civctl ] && [ -x $(BUILD)/civsim ] || $(MAKE) build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

deb:
	@bash tools/install_deps.sh $(PACKAGES) $(DEB_PACKAGES)
	@bash tools/build_deb.sh

# The bench's packages first: the build makes directory_bench only when
# Google Benchmark is there.
bench: deps
	@bash tools/install_deps.sh $(BENCH_PACKAGES)
	@$(MAKE) --no-print-directory build
	@bash bench/run.sh $(BUILD)

# Each reader of outside data under libFuzzer for FUZZ_SECONDS (needs clang),
# FUZZ_JOBS at a time; a crash fails the target.
FUZZ_SECONDS ?= 30
FUZZ_JOBS    ?= 4
fuzz:
	@bash tools/install_deps.sh clang
	cmake -S . -B build-fuzz -G "$(GENERATOR)" -DCMAKE_CXX_COMPILER=clang++ -DCIV_FUZZ=ON -DCIV_TESTS=OFF >/dev/null
	cmake --build build-fuzz --parallel
	@bash tools/run_fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) build-fuzz build-release build-deb
