# The game folder: data packs, catalogue files, font descriptions and splash pictures, made from assets/.
# Included by the top Makefile (`make packs`); the work happens in a second make on this same file, run
# once the CMake tree (with the pack builder and the font baker) is built, so the tools' time stamps are
# current when the rules compare them. Everything is incremental; each step prints one line. Every input is
# in the repository (puzzle pictures in assets/pictures/): nothing is downloaded.
PACKS_DEFINED := 1

ifndef PACKS_INNER
# Outer part, inside the top Makefile.
PACK_TOOLS_DEP ?= build
PACK_TOOLS ?= $(CURDIR)/$(BUILD)/tools

.PHONY: packs
packs: $(PACK_TOOLS_DEP)
	@echo "packs: making $(GAME_DIR)"
	@$(MAKE) --no-print-directory -f mk/packs.mk PACKS_INNER=1 $(if $(filter -j%,$(MAKEFLAGS)),,-j$(JOBS)) \
		BUILD='$(BUILD)' GAME_DIR='$(GAME_DIR)' PACK_TOOLS='$(PACK_TOOLS)' packs-all
	@echo "packs: done"

else
# Inner part: the rules themselves.
CONTENT := $(BUILD)/content
MZPACK := $(PACK_TOOLS)/mzpack
FNTBAKE := $(PACK_TOOLS)/fntbake
CONFIG_XML := assets/data/config.xml
# The start-up files copied as they are; strings_en.xml holds the English texts beside the Russian strings.xml.
GAME_DATA := assets/data/resource.xml assets/data/config.xml assets/data/strings.xml assets/data/strings_en.xml
DATA_FILES := $(wildcard $(GAME_DATA))
MISSING_DATA := $(filter-out $(DATA_FILES),$(GAME_DATA))

.DELETE_ON_ERROR:
.SUFFIXES:
.PHONY: packs-all

# The rules for every listed picture, font, sound and puzzle picture come from the asset lists.
GEN_STATUS := $(shell mkdir -p $(CONTENT) && python3 scripts/packs/gen-rules.py . $(CONTENT) $(CONTENT)/rules.mk >&2; echo $$?)
ifneq ($(GEN_STATUS),0)
$(error packs: the asset lists have errors, see above)
endif
include $(CONTENT)/rules.mk

packs-all: $(PACK_TOOLS)/mzpack $(PACK_TOOLS)/fntbake $(PACK_TARGETS) $(PLAIN_TARGETS) \
		$(GAME_DIR)/pzls.xml $(patsubst assets/data/%,$(GAME_DIR)/%,$(DATA_FILES))
ifneq ($(MISSING_DATA),)
	@echo "packs: warning: not in the game folder yet (missing in assets/data): $(notdir $(MISSING_DATA))"
endif

$(PACK_TOOLS)/mzpack $(PACK_TOOLS)/fntbake:
	@echo "packs: error: $@ is missing; build the CMake tree first (make build)" >&2
	@exit 1

# Pack passwords: the tuning values pack_password (every pack) and music_pack_password (the music pack).
$(CONTENT)/pw/common.txt: $(CONFIG_XML) scripts/packs/password.sh
	@bash scripts/packs/password.sh $(CONFIG_XML) pack_password $@
$(CONTENT)/pw/music.txt: $(CONFIG_XML) scripts/packs/password.sh
	@bash scripts/packs/password.sh $(CONFIG_XML) music_pack_password $@
ifeq ($(wildcard $(CONFIG_XML)),)
$(CONFIG_XML):
	@echo "packs: error: $(CONFIG_XML) is missing; the pack passwords are its pack_password and music_pack_password" >&2
	@exit 1
endif

$(GAME_DIR)/%.xml: assets/data/%.xml
	@echo "  file     $*.xml"
	@mkdir -p $(@D) && cp $< $@

$(CONTENT)/pzls.xml: assets/pictures/pictures.list scripts/packs/make-pzls.py $(PICTURE_STAMPS)
	@echo "  catalog  pzls.xml"
	@python3 scripts/packs/make-pzls.py assets/pictures/pictures.list $(CONTENT)/pictures/pre $@

$(GAME_DIR)/pzls.xml: $(CONTENT)/pzls.xml
	@echo "  file     pzls.xml"
	@mkdir -p $(@D) && cp $< $@

endif
