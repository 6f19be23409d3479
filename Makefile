# make run   - installs what is missing, builds an optimised program and starts it
# make test  - installs what is missing, builds with sanitizers and runs every test under Xvfb
# make bench - builds the optimised benchmarks and runs them

JOBS        ?= $(shell nproc)
RUN_BUILD   := build/release
TEST_BUILD  := build/sanitize
GENERATOR   := -G Ninja

.PHONY: all run test bench deps build-release build-sanitize clean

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

run: build-release
	$(RUN_BUILD)/main/Quillon

test: build-sanitize
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

bench: build-release
	@for b in $(RUN_BUILD)/bench/*Benchmarks; do echo "== $$b"; $$b; done

clean:
	rm -rf build
