# The two commands of the README:
#   make demo   - builds civctl and civsim and runs civctl against civsim here
#   make check  - builds everything and runs every test
# Both install what a fresh Debian machine lacks first.

BUILD       ?= build
CHECK_BUILD ?= build-check
GENERATOR   := $(shell command -v ninja >/dev/null 2>&1 && echo Ninja || echo "Unix Makefiles")
PACKAGES    := cmake ninja-build g++ make libncurses-dev libgtest-dev libgmock-dev \
               tmux libhamlib-utils python3
# Only the benchmark reads the screen through a terminal emulator.
BENCH_PACKAGES := python3-pyte

.PHONY: demo check build deps bench fuzz clean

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

bench: build
	@bash tools/install_deps.sh $(BENCH_PACKAGES)
	@bash bench/run.sh $(BUILD)

# Each reader of outside data under libFuzzer for FUZZ_SECONDS (needs clang).
FUZZ_SECONDS ?= 30
fuzz:
	@bash tools/install_deps.sh clang
	cmake -S . -B build-fuzz -G "$(GENERATOR)" -DCMAKE_CXX_COMPILER=clang++ -DCIV_FUZZ=ON -DCIV_TESTS=OFF >/dev/null
	cmake --build build-fuzz --parallel
	@for target in build-fuzz/fuzz_*; do echo "$$target"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -max_len=8192 2>&1 | \
	    grep -E "DONE|Done|ERROR|SUMMARY|deadly"; done

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) build-fuzz
