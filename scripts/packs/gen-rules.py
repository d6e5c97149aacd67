#!/usr/bin/env python3
"""Turns the asset lists into make rules for the game folder.

gen-rules.py ROOT CONTENT OUT.mk
  ROOT     the repository (assets/ below it); paths in the rules are relative to it, as make runs there
  CONTENT  the build's intermediate folder (for example build/content)
Writes OUT.mk with one rule per picture, font, sound and puzzle picture (every SVG picture and every font at
each of ART_DENSITIES, the denser ones named "<name>@2x.<ext>" beside the 1x one), and CONTENT/members/<pack>.txt
(member<TAB>source lines for mzpack), rewriting a member list only when it changes so that packs are
rebuilt only when their content changes. The rules use the make variables CONTENT, GAME_DIR, MZPACK and
FNTBAKE of mk/packs.mk. Every input is in the repository: nothing is downloaded.
"""
import glob
import os
import re
import sys

ART_PACKS = ["loading", "menu", "book", "level", "pocket", "gui", "trofei", "effects"]
ALL_PACKS = ART_PACKS + ["fonts", "music", "pre", "low", "mid", "hi", "editions"]
NAME_RE = re.compile(r"^[A-Za-z0-9_.\-]+(/[A-Za-z0-9_.\-]+)*$")
PKG_RE = re.compile(r"^[a-z0-9][a-z0-9.+\-]+$")
PICTURE_SIZES = ["low", "mid", "hi"]
# Densities the art and the fonts are made at: texels per logical pixel. The game loads the densest set
# its scale calls for and falls back to the 1x one.
ART_DENSITIES = [1, 2]


class Error(Exception):
    pass


def safe_name(name, where):
    """Member and file names stay inside their folder: plain relative paths, no '..', no blanks."""
    if not NAME_RE.match(name) or ".." in name.split("/"):
        raise Error(f"{where}: unsafe name {name!r}")
    return name


def dense_name(name, density):
    """The name a picture or font file has at a density: "@2x" before the extension, none at 1x."""
    if density == 1:
        return name
    stem, dot, ext = name.rpartition(".")
    return f"{stem}@{density}x.{ext}" if dot else f"{name}@{density}x"


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if line and not line.startswith("#"):
                yield number, line.split()


def write_if_changed(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".part", path)


def main():
    root, content, out = sys.argv[1], sys.argv[2], sys.argv[3]
    os.chdir(root)
    rules = []
    members = {p: {} for p in ALL_PACKS}   # pack -> member -> source (real path)
    plain = {}                             # game-folder file -> source

    def add_member(pack, member, source, where):
        if member in members[pack] and members[pack][member] != source:
            raise Error(f"{where}: {pack}/{member} is listed twice")
        members[pack][member] = source

    # Art: SVG rasterised to the listed size; the size is part of the path so a new size is a new file.
    for path in sorted(glob.glob("assets/art/lists/*.list")):
        for number, f in read_lines(path):
            where = f"{path}:{number}"
            if len(f) != 5:
                raise Error(f"{where}: expected '<pack> <member> <svg> <width> <height>'")
            pack, member, svg, w, h = f
            if pack not in ART_PACKS + ["plain"]:
                raise Error(f"{where}: unknown pack {pack!r}")
            safe_name(member, where)
            safe_name(svg, where)
            if not (w.isdigit() and h.isdigit() and 0 < int(w) <= 4096 and 0 < int(h) <= 4096):
                raise Error(f"{where}: bad size {w}x{h}")
            src = f"assets/art/{svg}"
            if not os.path.isfile(src):
                print(f"packs: warning: {where}: {src} does not exist yet, skipped", file=sys.stderr)
                continue
            # Every sprite at each density, the denser ones under their "@2x" names beside the 1x one.
            for density in ART_DENSITIES:
                name = dense_name(member, density)
                dw, dh = int(w) * density, int(h) * density
                target = f"$(CONTENT)/art/{pack}/{dw}x{dh}/{name}"
                real = f"{content}/art/{pack}/{dw}x{dh}/{name}"
                rules.append(f"{target}: {src} scripts/packs/raster.sh\n"
                             f"\t@echo '  art      {pack}/{name} ({dw}x{dh})'\n"
                             f"\t@bash scripts/packs/raster.sh $< {dw} {dh} $@\n")
                if pack == "plain":
                    plain[name] = real
                else:
                    add_member(pack, name, real, where)

    # The loading pack mirrors the loading pictures, which the game reads as plain files.
    for name in [dense_name(n, d) for n in ("loadwin.png", "Loading.png") for d in ART_DENSITIES]:
        if name in plain and name not in members["loading"]:
            members["loading"][name] = plain[name]

    # Fonts: description into the game folder, page into the fonts pack (and wherever else listed).
    font_list = "assets/fonts/fonts.list"
    for number, f in read_lines(font_list):
        where = f"{font_list}:{number}"
        if len(f) < 4:
            raise Error(f"{where}: expected '<name.fnt> <ttf> <px> <spacing|auto> [options]'")
        fnt, ttf, px, spacing = f[:4]
        extra = [x for x in f[4:] if not x.startswith("+")]
        also = [x[1:] for x in f[4:] if x.startswith("+")]
        safe_name(fnt, where)
        if not px.isdigit() or not (spacing == "auto" or re.fullmatch(r"-?[0-9]+", spacing)):
            raise Error(f"{where}: bad pixel size {px!r} or spacing {spacing!r}")
        base = fnt[:-4] if fnt.endswith(".fnt") else fnt
        # One bake per density: the pixel size, spacing and outline grow with it, so a denser page
        # holds the same glyphs drawn with more texels (the game keeps the 1x description's metrics).
        for density in ART_DENSITIES:
            dense_fnt = dense_name(fnt, density)
            stem = dense_fnt[:-4] if dense_fnt.endswith(".fnt") else dense_fnt
            page = f"{stem}.png"
            stamp = f"$(CONTENT)/fonts/{stem}.stamp"
            dense_spacing = spacing if spacing == "auto" else str(int(spacing) * density)
            options = list(extra)
            for i in range(len(options) - 1):
                if options[i] == "--outline" and options[i + 1].isdigit():
                    options[i + 1] = str(int(options[i + 1]) * density)
            rules.append(f"{stamp}: {ttf} assets/fonts/charset.txt {font_list} $(FNTBAKE)\n"
                         f"\t@echo '  font     {dense_fnt}'\n"
                         f"\t@mkdir -p $(CONTENT)/fonts\n"
                         f"\t@$(FNTBAKE) --ttf {ttf} --px {int(px) * density} --spacing {dense_spacing} "
                         f"--chars assets/fonts/charset.txt --fnt $(CONTENT)/fonts/{dense_fnt} "
                         f"--png $(CONTENT)/fonts/{page} --page {page} --face {base} "
                         f"{' '.join(options)} >/dev/null\n"
                         f"\t@touch $@\n"
                         f"$(CONTENT)/fonts/{dense_fnt} $(CONTENT)/fonts/{page}: {stamp} ;\n")
            plain[dense_fnt] = f"{content}/fonts/{dense_fnt}"
            add_member("fonts", page, f"{content}/fonts/{page}", where)
            for target in also:
                if target == "plain":
                    plain[page] = f"{content}/fonts/{page}"
                elif target in members:
                    add_member(target, page, f"{content}/fonts/{page}", where)
                else:
                    raise Error(f"{where}: unknown pack {target!r}")

    # Sounds: one recipe each; the music loops get a lower bit rate.
    for recipe in sorted(glob.glob("assets/sounds/*.sh")):
        name = os.path.basename(recipe)[:-3]
        if name == "lib":
            continue
        quality = 3 if name.startswith("game_") else 4
        target = f"$(CONTENT)/sounds/{name}.ogg"
        rules.append(f"{target}: {recipe} assets/sounds/lib.sh scripts/packs/sound.sh\n"
                     f"\t@echo '  sound    {name}.ogg'\n"
                     f"\t@bash scripts/packs/sound.sh $< $@ {quality}\n")
        add_member("music", f"{name}.ogg", f"{content}/sounds/{name}.ogg", recipe)

    # Puzzle pictures from their committed sources: full pictures in three sizes and a thumbnail, from one decode,
    # and the board's picture and the thumbnail at twice the density.
    pic_list = "assets/pictures/pictures.list"
    stamps = []
    for number, f in read_lines(pic_list):
        where = f"{pic_list}:{number}"
        if f[0] == "@category":
            continue
        if len(f) != 7:
            raise Error(f"{where}: expected '<category> <id> <file> <N> <rot> <package> <path inside the package>'")
        _, pid, file, _, _, pkg, origin = f
        safe_name(pid, where)
        safe_name(file, where)
        if not PKG_RE.match(pkg):
            raise Error(f"{where}: bad package name {pkg!r}")
        if origin.startswith("/") or ".." in origin.split("/"):
            raise Error(f"{where}: bad path {origin!r}")
        src = f"assets/pictures/{file}"
        if not os.path.isfile(src):
            raise Error(f"{where}: {src} is missing; make it with scripts/import-pictures.sh {pid}")
        stamp = f"$(CONTENT)/pictures/{pid}.stamp"
        stamps.append(stamp)
        rules.append(f"{stamp}: {src} scripts/packs/picture.sh\n"
                     f"\t@echo '  picture  {pid}'\n"
                     f"\t@bash scripts/packs/picture.sh {src} {pid} $(CONTENT)/pictures\n"
                     f"\t@touch $@\n")
        for size in PICTURE_SIZES:
            rules.append(f"$(CONTENT)/pictures/{size}/{pid}.jpg: {stamp} ;\n")
            add_member(size, f"{pid}.jpg", f"{content}/pictures/{size}/{pid}.jpg", where)
        rules.append(f"$(CONTENT)/pictures/pre/{pid}_s.jpg: {stamp} ;\n")
        add_member("pre", f"{pid}_s.jpg", f"{content}/pictures/pre/{pid}_s.jpg", where)
        # Twice the density, beside the 1x entries, for screens of more device pixels per screen pixel.
        for pack, member in (("low", f"{pid}@2x.jpg"), ("pre", f"{pid}_s@2x.jpg")):
            rules.append(f"$(CONTENT)/pictures/{pack}/{member}: {stamp} ;\n")
            add_member(pack, member, f"{content}/pictures/{pack}/{member}", where)
    rules.append(f"PICTURE_STAMPS := {' '.join(stamps)}\n")

    if os.path.isfile("assets/data/editions.xml"):
        add_member("editions", "editions.xml", "assets/data/editions.xml", "assets/data/editions.xml")

    # Packs and plain files.
    pack_targets = []
    for pack in ALL_PACKS:
        if not members[pack]:
            print(f"packs: warning: nothing is listed for DATA/{pack} yet", file=sys.stderr)
            continue
        lst = f"{content}/members/{pack}.txt"
        write_if_changed(lst, "".join(f"{m}\t{s}\n" for m, s in sorted(members[pack].items())))
        pw = "music" if pack == "music" else "common"
        deps = " ".join(s.replace(content, "$(CONTENT)", 1) for s in sorted(members[pack].values()))
        target = f"$(GAME_DIR)/DATA/{pack}"
        pack_targets.append(target)
        rules.append(f"{target}: $(CONTENT)/members/{pack}.txt $(CONTENT)/pw/{pw}.txt $(MZPACK) {deps}\n"
                     f"\t@echo '  pack     DATA/{pack} ({len(members[pack])} members)'\n"
                     f"\t@mkdir -p $(GAME_DIR)/DATA\n"
                     f"\t@$(MZPACK) --out $@ --password-file $(CONTENT)/pw/{pw}.txt "
                     f"--list $(CONTENT)/members/{pack}.txt >/dev/null\n")
    plain_targets = []
    for name, src in sorted(plain.items()):
        target = f"$(GAME_DIR)/{name}"
        plain_targets.append(target)
        rules.append(f"{target}: {src.replace(content, '$(CONTENT)', 1)}\n"
                     f"\t@echo '  file     {name}'\n"
                     f"\t@mkdir -p $(@D) && cp $< $@\n")
    rules.append(f"PACK_TARGETS := {' '.join(pack_targets)}\n")
    rules.append(f"PLAIN_TARGETS := {' '.join(plain_targets)}\n")

    header = "# Made by scripts/packs/gen-rules.py from the asset lists; do not edit.\n"
    write_if_changed(out, header + "\n".join(rules))


if __name__ == "__main__":
    try:
        main()
    except (Error, OSError) as e:
        print(f"packs: error: {e}", file=sys.stderr)
        sys.exit(1)
