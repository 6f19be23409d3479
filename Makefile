# make run   - installs what is missing, builds an optimised program and starts it
# make test  - installs what is missing, builds with sanitizers and runs every test under Xvfb
# make bench - builds the optimised benchmarks and runs them
# make fuzz  - builds the libFuzzer targets with clang and runs each for FUZZ_SECONDS

JOBS        ?= $(shell nproc)
RUN_BUILD   := build/release
TEST_BUILD  := build/sanitize
FUZZ_BUILD  := build/fuzz
FUZZ_SECONDS ?= 60
GENERATOR   := -G Ninja

.PHONY: all run test bench fuzz deps build-release build-sanitize build-fuzz clean

all: build-release

deps:
	@tools/install-deps.sh

$(RUN_BUILD)/build.ninja: | deps
	cmake -S . -B $(RUN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DVORN_BUILD_TESTS=OFF

$(TEST_BUILD)/build.ninja: | deps
	cmake -S . -B $(TEST_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DVORN_SANITIZE=ON -DVORN_BUILD_BENCHMARKS=OFF

build-release: deps $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD) -j $(JOBS)

build-sanitize: deps $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS)

# Only the program: running needs neither the benchmarks nor the tests.
run: deps $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD) -j $(JOBS) --target Quillon
	$(RUN_BUILD)/main/Quillon

# The programs that open windows run each process on an X server of its own (tools/run-on-own-display.sh); the
# rest run under this one. -noreset: the X server would otherwise reset whenever its last client leaves, and a
# test program connecting just then could lose its connection and die of SIGPIPE at its next request.
# The slowest test processes are listed at the end, whether the run passed or not.
test: build-sanitize
	@status=0; xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" ctest --test-dir $(TEST_BUILD) --output-on-failure \
		-j $(JOBS) --output-junit test-results.xml || status=$$?; \
	tools/slowest-tests.py $(TEST_BUILD)/test-results.xml 15; exit $$status

bench: build-release
	@tools/install-deps.sh --bench
	@for b in $(RUN_BUILD)/bench/*Benchmarks; do echo "== $$b"; $$b; done

$(FUZZ_BUILD)/build.ninja: | deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORN_SANITIZE=ON \
		-DVORN_BUILD_FUZZERS=ON -DVORN_BUILD_TESTS=OFF -DVORN_BUILD_BENCHMARKS=OFF

build-fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

# Each target starts from its committed corpus; what it finds new goes to build/fuzz/corpus/<Name>, never
# into the committed one. Several targets run side by side, one per core.
fuzz: build-fuzz
	@tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

clean:
	rm -rf build
