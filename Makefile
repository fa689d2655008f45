# Quenzo: `make run` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. `make` alone builds incrementally into build/.
#
# `make run` needs only the packages for building and playing and builds only the program
# directory (quenzo, Vardelo.dll, quenzo.HLP); everything else needs the test packages.

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Where `make install` puts the game: the system's local tree for root, the home's for a user.
PREFIX ?= $(if $(filter 0,$(shell id -u)),/usr/local,$(HOME)/.local)
DESTDIR ?=
# The files the last `make install` wrote, kept for `make uninstall`.
INSTALLED = build/installed-files.txt
# The configure preset of build/; CI uses "ci", which makes every warning an error.
PRESET ?= default

# What `make clean` leaves in build/: the rankings there belong to the player.
RANKINGS := Wrank.txt Lrank.txt

.PHONY: all deps deps-play build program run test test-sanitize fuzz bench clean installable install uninstall package

all: build

deps:
	@scripts/install-deps test

deps-play:
	@scripts/install-deps play

# A build configured by `make run` has the tests switched off; the full build switches
# them on in the same directory, so the program is not built twice.
build: deps
	@grep -qs '^BUILD_TESTING:BOOL=ON$$' build/CMakeCache.txt || cmake --preset $(PRESET) -DBUILD_TESTING=ON
	cmake --build build -j $(JOBS)

program: deps-play
	@[ -f build/CMakeCache.txt ] || cmake --preset $(PRESET) -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS) --target quenzo

run: program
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

# What an installation copies (the program, its art, help, icons and documents), which needs
# only the packages for building and playing.
installable: deps-play
	@[ -f build/CMakeCache.txt ] || cmake --preset default -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS)

# The folders an installation makes take the umask; players must be able to enter them.
install: installable
	umask 022 && DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	cp build/install_manifest.txt $(INSTALLED)

uninstall:
	scripts/uninstall $(INSTALLED) "$(DESTDIR)"

# A Debian package of the game under /usr, left in this folder.
package: build
	cd build && umask 022 && cpack
	cp build/package/quenzo_*.deb .

# The ranking files stay where they are: everything else in build/ goes around them, so
# they are never copied or moved and a cleaning cut short cannot lose them.
clean:
	rm -rf build-sanitize build-fuzz
	[ ! -d build ] || find build -mindepth 1 -maxdepth 1 $(foreach f,$(RANKINGS),! -name $(f)) -exec rm -rf {} +
	[ ! -d build ] || rmdir --ignore-fail-on-non-empty build
