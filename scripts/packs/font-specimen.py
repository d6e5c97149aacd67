#!/usr/bin/env python3
"""Draws text with a baked .fnt exactly as the game lays it out (box at the pen, advance = width + spacing),
for looking at a font: font-specimen.py FONT.fnt PAGE.png SPACING OUT.png "line" ["line" ...]"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def main():
    fnt, page, spacing, out = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
    lines = sys.argv[5:]
    root = ET.parse(fnt).getroot()
    size = int(root[0].get("size"))
    glyphs = {int(c.get("id")): c for c in root.find("chars").iter("char")}
    ops, width = [], 0
    for row, text in enumerate(lines):
        col = 0
        for ch in text:
            g = glyphs.get(ord(ch))
            if g is None:
                col += spacing
                continue
            w, h = int(g.get("width")), int(g.get("height"))
            x, y, yo = int(g.get("x")), int(g.get("y")), int(g.get("yoffset"))
            ops += ["(", page, "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")",
                    "-geometry", f"+{10 + col}+{10 + row * size + yo}", "-composite"]
            col += w + spacing
        width = max(width, col)
    canvas = ["-size", f"{width + 20}x{len(lines) * size + 20}", "xc:#2E4577"]
    subprocess.run(["/usr/bin/convert", *canvas, *ops, out], check=True)


if __name__ == "__main__":
    main()
