#!/usr/bin/env python3
"""Writes the Debian package's copyright file (machine-readable format 1.0) from assets/CREDITS.md.

    copyright.py CREDITS.md OUT

The game's own code and art have one stanza each; every third-party picture and font listed in the credits
gets its author and licence, so the package's copyright file cannot fall behind the credits. A licence this
script does not know is an error: add it to LICENCES below.
"""
import re
import sys

# Credits' licence names -> the copyright format's short name and the text of its License paragraph.
COMMON = "On Debian systems, the complete text of the {}\ncan be found in /usr/share/common-licenses/{}."
LICENCES = {
    "GPL-3.0-or-later": ("GPL-3+", "This program is free software: you can redistribute it and/or modify it under the terms of\n"
                         "the GNU General Public License as published by the Free Software Foundation, either version 3\n"
                         "of the License, or (at your option) any later version.\n.\n"
                         "This program is distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY;\n"
                         "without even the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.\n"
                         "See the GNU General Public License for more details.\n.\n"
                         + COMMON.format("GNU General Public License version 3", "GPL-3")),
    "GPL-2.0-or-later": ("GPL-2+", "This work is free software; you can redistribute it and/or modify it under the terms of the\n"
                         "GNU General Public License as published by the Free Software Foundation; either version 2\n"
                         "of the License, or (at your option) any later version.\n.\n"
                         + COMMON.format("GNU General Public License version 2", "GPL-2")),
    "LGPL-3.0": ("LGPL-3", "This work is free software; you can redistribute it and/or modify it under the terms of the\n"
                 "GNU Lesser General Public License version 3 as published by the Free Software Foundation.\n.\n"
                 + COMMON.format("GNU Lesser General Public License version 3", "LGPL-3")),
    "CC0-1.0": ("CC0-1.0", "To the extent possible under law, the authors have waived all copyright and related or\n"
                "neighboring rights to this work.\n.\n"
                + COMMON.format("Creative Commons CC0 1.0 Universal licence", "CC0-1.0")),
    "CC-BY-4.0": ("CC-BY-4.0", "Creative Commons Attribution 4.0 International.\n"
                  "The full text is at https://creativecommons.org/licenses/by/4.0/legalcode"),
    "CC-BY-SA-3.0": ("CC-BY-SA-3.0", "Creative Commons Attribution-ShareAlike 3.0 Unported.\n"
                     "The full text is at https://creativecommons.org/licenses/by-sa/3.0/legalcode"),
    "CC-BY-SA-4.0": ("CC-BY-SA-4.0", "Creative Commons Attribution-ShareAlike 4.0 International.\n"
                     "The full text is at https://creativecommons.org/licenses/by-sa/4.0/legalcode"),
    "OFL-1.1": ("OFL-1.1", "SIL Open Font License, version 1.1.\n"
                "The full text is at https://openfontlicense.org/open-font-license-official-text/ and in the\n"
                "copyright file of the Debian package the font comes from."),
    "ParaType Free Font License": ("ParaType-Free-Font-License", "ParaType Free Font Licensing Agreement.\n"
                                   "The full text is in the copyright file of the Debian package fonts-paratype."),
}


YEARS = "2026-2027"  # of the game's own work: the first commit to the newest release


def cells(line):
    return [c.strip() for c in line.strip().strip("|").split("|")]


def short(licence, used):
    if licence not in LICENCES:
        sys.exit(f"copyright.py: licence '{licence}' of the credits is unknown: add it to LICENCES")
    used.append(licence)
    return LICENCES[licence][0]


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: copyright.py CREDITS.md OUT")
    section = None
    pictures = {}  # (author, licence) -> ([paths], {packages})
    fonts = []     # (files, package, source file, author, licence)
    for line in open(sys.argv[1], encoding="utf-8"):
        if line.startswith("## "):
            section = line[3:].strip()
        if not line.startswith("|") or line.startswith("|---"):
            continue
        row = cells(line)
        if len(row) != 5 or row[1] == "Debian package":
            continue
        if section == "Puzzle pictures":
            path = re.fullmatch(r"`(.+)`", row[0])
            if not path:
                sys.exit(f"copyright.py: a picture row without a path: {line.strip()}")
            paths, packages = pictures.setdefault((row[3], row[4]), ([], set()))
            paths.append("assets/pictures/" + path.group(1))
            packages.add(row[1])
        elif section == "Fonts":
            built = re.findall(r"`([^`]+)`", row[0])
            fonts.append((built, row[1], row[2].strip("`"), row[3], row[4]))
    if not pictures or not fonts:
        sys.exit("copyright.py: no pictures or no fonts found in the credits")

    used = []
    out = ["Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/",
           "Upstream-Name: Mozaika",
           "Comment: The pictures and fonts below come from Debian packages; assets/CREDITS.md in the",
           " source says where each comes from, and each package's own copyright file is the authority.",
           "",
           "Files: *",
           f"Copyright: {YEARS} Mozaika developers",
           f"License: {short('GPL-3.0-or-later', used)}",
           "",
           "Files: assets/art/* assets/sounds/* assets/data/* assets/pictures/pictures.list",
           f"Copyright: {YEARS} Mozaika developers",
           "Comment: The game's own art, sounds and data, and everything built from them.",
           f"License: {short('CC-BY-SA-4.0', used)}",
           "",
           "Files: assets/metainfo/*",
           f"Copyright: {YEARS} Mozaika developers",
           f"License: {short('CC0-1.0', used)}",
           ""]
    for (author, licence), (paths, packages) in pictures.items():
        out += ["Files: " + "\n ".join(paths),
                f"Copyright: {author}",
                "Comment: From the Debian package" + ("s " if len(packages) > 1 else " ") + ", ".join(sorted(packages)) + ".",
                f"License: {short(licence, used)}",
                ""]
    for built, package, source, author, licence in fonts:
        out += ["Files: " + " ".join(built),
                f"Copyright: {author}",
                f"Comment: Rendered at build time from {source} of the Debian package {package}.",
                f"License: {short(licence, used)}",
                ""]
    for licence in dict.fromkeys(used):
        name, text = LICENCES[licence]
        out += [f"License: {name}"] + [" " + t for t in text.split("\n")] + [""]
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write("\n".join(out).rstrip("\n") + "\n")


main()
