# Quenzo: `make run` sets up, builds and starts the game; `make test` sets up, builds and
# runs every test. `make` alone builds incrementally into build/. Without make yet, the
# script `faz` beside this file installs it with the rest and then calls this Makefile.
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
# build/ keeps the name of the preset it was configured with: another preset configures it
# again, so that `make test PRESET=ci` on a used tree does build with warnings as errors.
PRESET_FILE = build/preset.txt
SAME_PRESET = grep -qsx '$(PRESET)' $(PRESET_FILE)

# What `make clean` leaves in build/: the rankings there belong to the player.
RANKINGS := Wrank.txt Lrank.txt

# The Windows build (README, "Quenzo on Windows"): its tool chain, made once from Debian's
# sources and kept behind a stamp, and the program folder with its tests and packages.
WINDOWS = build-windows/programa
WINDOWS_TOOLS = build-windows/ferramentas

.PHONY: all deps deps-play build program run test test-sanitize fuzz bench clean installable install uninstall package \
	deps-windows windows windows-package test-windows

all: build

deps:
	@scripts/install-deps test

deps-play:
	@scripts/install-deps play

# A build configured by `make run` has the tests switched off; the full build switches
# them on in the same directory, so the program is not built twice.
build: deps
	@{ grep -qs '^BUILD_TESTING:BOOL=ON$$' build/CMakeCache.txt && $(SAME_PRESET); } || \
	    { cmake --preset $(PRESET) -DBUILD_TESTING=ON && echo '$(PRESET)' >$(PRESET_FILE); }
	cmake --build build -j $(JOBS)

program: deps-play
	@{ [ -f build/CMakeCache.txt ] && $(SAME_PRESET); } || \
	    { cmake --preset $(PRESET) $$(grep -qs '^BUILD_TESTING:BOOL=ON$$' build/CMakeCache.txt || echo -DBUILD_TESTING=OFF) && \
	      echo '$(PRESET)' >$(PRESET_FILE); }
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

# The fuzz run and the benchmarks are tests of ctest too, so that they run in the same
# folders of their own as every test; the benchmarks only when asked for (-C bench).
fuzz: deps build-fuzz/CMakeCache.txt
	cmake --build build-fuzz -j $(JOBS)
	cd build-fuzz && FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --output-on-failure --verbose

bench: build
	cd build && ctest -C bench -L bench --verbose

# What an installation copies (the program, its art, help, icons and documents), which needs
# only the packages for building and playing.
installable: deps-play
	@[ -f build/CMakeCache.txt ] || cmake --preset default -DBUILD_TESTING=OFF
	cmake --build build -j $(JOBS)

# The folders an installation makes take the umask; players must be able to enter them.
# The list it keeps names its files and, each ending in "/", the folders it made: an
# installation staged first in a folder of its own shows which folders it needs, and those
# missing before it (or made by an earlier one still listed) are the ones `make uninstall`
# takes away again once they are empty.
install: installable
	@etapa=$$(mktemp -d) && \
	if ! DESTDIR="$$etapa" cmake --install build --prefix "$(PREFIX)" >/dev/null; then rm -rf "$$etapa"; exit 1; fi && \
	{ grep '/$$' "$(INSTALLED)" 2>/dev/null || true; \
	  (cd "$$etapa" && find . -mindepth 1 -type d -printf '/%P/\n') | \
	  while IFS= read -r p; do [ -e "$(DESTDIR)$$p" ] || printf '%s\n' "$$p"; done; } >"$$etapa.pastas" && \
	rm -rf "$$etapa" && \
	if ! (umask 022 && DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"); then rm -f "$$etapa.pastas"; exit 1; fi && \
	{ grep -v '^$$' build/install_manifest.txt; LC_ALL=C sort -u "$$etapa.pastas"; } >"$(INSTALLED)" && \
	rm -f "$$etapa.pastas"

uninstall:
	scripts/uninstall "$(INSTALLED)" "$(DESTDIR)"

# A Debian package of the game under /usr, left in this folder.
package: build
	cd build && umask 022 && cpack
	cp build/package/quenzo_*.deb .

deps-windows:
	@scripts/install-deps windows

# The art is drawn by the Linux build's generator (`program` builds it), then packed for
# Windows: quenzo.exe, Vardelo.dll and quenzo.HLP in $(WINDOWS).
windows: deps-windows program
	JOBS=$(JOBS) scripts/windows/toolchain $(WINDOWS_TOOLS)
	@[ -f $(WINDOWS)/CMakeCache.txt ] || cmake --preset windows
	cmake --build $(WINDOWS) -j $(JOBS) --target quenzo

# The installer and the portable zip, left in $(WINDOWS).
windows-package: windows
	cmake --build $(WINDOWS) -j $(JOBS) --target quenzo_instalador quenzo_zip

# The Windows tests, run under Wine on this machine.
test-windows: windows
	cmake --build $(WINDOWS) -j $(JOBS)
	cd $(WINDOWS) && ctest --output-on-failure -j $(JOBS)

# The ranking files stay where they are: everything else in build/ goes around them, so
# they are never copied or moved and a cleaning cut short cannot lose them.
# The Windows tool chain is kept too: it is made once, and takes minutes to make again.
clean:
	rm -rf build-sanitize build-fuzz
	for b in build $(WINDOWS); do \
	    [ ! -d $$b ] || find $$b -mindepth 1 -maxdepth 1 $(foreach f,$(RANKINGS),! -name $(f)) -exec rm -rf {} +; \
	    [ ! -d $$b ] || rmdir --ignore-fail-on-non-empty $$b; \
	done
