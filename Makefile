# Entry points: `make run` plays the game, `make test` runs every test suite.
# Both install missing Debian packages, build the code and the data packs first.

BUILD      ?= build
TEST_BUILD ?= build-test
GAME_DIR   := $(CURDIR)/$(BUILD)/game
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build packs run test bench fuzz clean install uninstall deb

all: build packs

deps:
	@bash scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOZAIKA_TESTS=OFF -DMOZAIKA_GAME_DIR=$(GAME_DIR)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# The data packs and the rest of the game folder; the recipe lives beside the asset tools.
-include mk/packs.mk
ifndef PACKS_DEFINED
packs: build
	@mkdir -p $(GAME_DIR)
endif

run: build packs
	cd $(GAME_DIR) && ../mozaika

TEST_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOZAIKA_UBSAN=ON -DMOZAIKA_ASAN=ON -DMOZAIKA_BENCH=OFF -DMOZAIKA_GAME_DIR=$(GAME_DIR)
$(TEST_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_BUILD) $(TEST_FLAGS)

# Inputs each fuzz target runs in the short pass of `make test` (seeded, so the same every time).
FUZZ_RUNS ?= 5000
# Tests build with UBSan, ASan and LeakSanitizer in their own folder, read the packs of the game folder and
# run side by side (the soak test first, beside the rest); then every fuzz target gets a short pass in its
# own clang build (build-fuzz).
test: build packs $(TEST_BUILD)/CMakeCache.txt
	@cmake -S . -B $(TEST_BUILD) $(TEST_FLAGS) >/dev/null
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure -j $(JOBS)
	FUZZ_JOBS=$(JOBS) bash scripts/fuzz.sh --runs $(FUZZ_RUNS)

# The benchmarks, then one "FIGURE <name> <value> <unit> goal <goal> <meets|misses>" line per figure.
bench: build packs
	cmake -S . -B $(BUILD) -DMOZAIKA_BENCH=ON >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target mozaika_bench
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/tests/mozaika_bench

FUZZ_SECONDS ?= 60
# Fuzz targets: their own clang build in build-fuzz, FUZZ_SECONDS per target, in fork mode.
fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

# Installs the program, the game folder, the desktop entry and the icons. PREFIX overrides the configured
# prefix (/usr/local); DESTDIR is honoured. The files installed are listed in $(BUILD)/install_manifest.txt.
PREFIX ?=
install: build packs
	DESTDIR='$(DESTDIR)' cmake --install $(BUILD) $(if $(PREFIX),--prefix '$(PREFIX)')

# Removes what the last `make install` put in place (give the same DESTDIR).
uninstall:
	DESTDIR='$(DESTDIR)' cmake -DMANIFEST=$(CURDIR)/$(BUILD)/install_manifest.txt -P cmake/uninstall.cmake

# The Debian package of the build (scripts/deb/build-deb.sh): $(BUILD)/mozaika_<version>_<arch>.deb.
deb: build packs
	cmake --build $(BUILD) --target deb

clean:
	rm -rf $(BUILD) $(TEST_BUILD) build-fuzz
