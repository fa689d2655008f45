# Quenzo: `make run` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. `make` alone builds incrementally into build/.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Where `make install` puts the game: the system's local tree for root, the home's for a user.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)
DESTDIR ?=
# The files the last `make install` wrote, kept for `make uninstall`.
INSTALLED = build/installed-files.txt

.PHONY: all deps build run test test-sanitize fuzz bench clean install uninstall package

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

# The folders an installation makes take the umask; players must be able to enter them.
install: build
	umask 022 && DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt $(INSTALLED)

uninstall:
	scripts/uninstall $(INSTALLED) "$(DESTDIR)"

# A Debian package of the game under /usr, left in this folder.
package: build
	cd build && umask 022 && cpack
	cp build/package/quenzo_*.deb .

clean:
	rm -rf build build-sanitize build-fuzz
