"""The page's font: DejaVu Sans Mono cut to the glyphs the program can show, as WOFF2.

Its em is made two advances wide, so that a glyph is half the font size wide: at a font size
on a sixteenth of a pixel, the glyph's width and the 32 of them that xterm.js measures are
whole in CSS pixels' sixty-fourths, and a grid of whole device pixels is exact (see
web/grid_choice.js).  The outlines stay as they are: the glyphs are those of the font at
2048 / (2 x 1233) of the size.

    python3 cut_font.py FONT TEXT_FILE OUTPUT
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def cut(font_path, text_path, output_path):
    options = subset.Options()
    options.flavor = "woff2"
    options.layout_features = []
    options.hinting = False
    options.drop_tables += ["FFTM"]
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    with open(text_path, encoding="utf-8") as text:
        subsetter.populate(text=text.read(), unicodes=[*range(0x20, 0x7F), 0xA0])
    subsetter.subset(font)
    advances = {width for width, _ in font["hmtx"].metrics.values() if width > 0}
    if len(advances) != 1:
        sys.exit(f"{font_path}: the glyphs are not all of one width ({sorted(advances)})")
    font["head"].unitsPerEm = 2 * advances.pop()
    subset.save_font(font, output_path, options)


if __name__ == "__main__":
    cut(*sys.argv[1:])
