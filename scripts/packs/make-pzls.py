#!/usr/bin/env python3
"""Writes the picture catalogue pzls.xml from assets/pictures/pictures.list and the made thumbnails.

make-pzls.py LIST THUMB_DIR OUT
A fixed piece count N along the short side becomes the catalogue amount N × round(N × long/short) of the
thumbnail, the count the game's cut really makes, so the book's label and the puzzle agree. N = 0 stays 0
(the game picks a random size).
"""
import os
import subprocess
import sys
from xml.sax.saxutils import quoteattr


def thumb_size(path):
    out = subprocess.run(["/usr/bin/identify", "-format", "%w %h", path], check=True,
                         capture_output=True, text=True).stdout.split()
    return int(out[0]), int(out[1])


def total_pieces(n, w, h):
    q = max(w, h) / min(w, h)
    return n * int(n * q + 0.5)


def main():
    lst, thumbs, out = sys.argv[1:4]
    categories = []  # (number, name, [pictures])
    with open(lst, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "@category":
                categories.append((words[1], " ".join(words[2:]), []))
                continue
            cat, pid, n, rot = words[0], words[1], words[3], words[4]
            if not categories or categories[-1][0] != cat:
                sys.exit(f"{lst}:{number}: picture outside its @category {cat}")
            w, h = thumb_size(f"{thumbs}/{pid}_s.jpg")
            amount = total_pieces(int(n), w, h) if int(n) > 0 else 0
            categories[-1][2].append((pid, amount, rot == "1"))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<pzls>"]
    for number, name, pictures in categories:
        if len(pictures) < 2:
            sys.exit(f"{lst}: category {number} needs at least two pictures (the book opens on the second)")
        lines.append(f"\t<category id={quoteattr(number)} name={quoteattr(name)}>")
        for pid, amount, rot in pictures:
            lines.append(f"\t\t<pzl adrSm={quoteattr(pid + '_s.jpg')} adrFm={quoteattr(pid + '.jpg')} "
                         f"amount=\"{amount}\" rot=\"{'true' if rot else 'false'}\"/>")
        lines.append("\t</category>")
    lines.append("</pzls>")
    with open(out + ".part", "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
