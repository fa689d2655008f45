# Quenzo: `make run` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. `make` alone builds incrementally into build/.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test test-sanitize fuzz bench clean

all: build

deps:
	@scripts/install-deps test

build/CMakeCache.txt: | deps
	cmake --preset default

build: deps build/CMakeCache.txt
	cmake --build build -j $(JOBS)

run: build
	./build/quenzo

test: build
	cd build && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-sanitize
	$(MAKE) fuzz

build-sanitize/CMakeCache.txt: | deps
	cmake --preset sanitize

test-sanitize: deps build-sanitize/CMakeCache.txt
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

build-fuzz/CMakeCache.txt: | deps
	cmake --preset fuzz

fuzz: deps build-fuzz/CMakeCache.txt
	cmake --build build-fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz build-fuzz

bench: build
	scripts/run-bench

clean:
	rm -rf build build-sanitize build-fuzz
