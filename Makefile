# Entry points: `make run` plays the game, `make test` runs every test suite.
# Both install missing Debian packages, build the code and the data packs first.

BUILD      ?= build
TEST_BUILD ?= build-test
GAME_DIR   := $(CURDIR)/$(BUILD)/game
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build packs run test bench fuzz clean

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

$(TEST_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(TEST_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMOZAIKA_UBSAN=ON -DMOZAIKA_BENCH=OFF -DMOZAIKA_GAME_DIR=$(GAME_DIR)

# Tests build with UBSan in their own folder and read the packs of the game folder.
test: build packs $(TEST_BUILD)/CMakeCache.txt
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cd $(TEST_BUILD) && ctest --output-on-failure

bench: build packs
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $(BUILD)/tests/mozaika_bench

FUZZ_SECONDS ?= 60
# Fuzz targets: their own clang build in build-fuzz, FUZZ_SECONDS per target.
fuzz: deps
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(TEST_BUILD)
