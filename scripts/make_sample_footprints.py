#!/usr/bin/env python3
"""Writes the sample footprint library into data/empreinte/ (".cps" files, Windows-1252,
CR LF): sub-folders holding the files, as the suite lays out its footprint folders."""
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "empreinte")
SEP = "\xb7"
MARK = "\xa4"

# Colours 0x00BBGGRR
BLACK, RED, GREEN, BLUE, YELLOW, CYAN, WHITE = 0x000000, 0x0000FF, 0x008000, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFFFFFF
ORANGE, GREY = 0x0080FF, 0x808080


def rec(*fields):
    return SEP.join(str(f) for f in fields) + SEP


class Footprint:
    def __init__(self, name, side_mode, origin=(1000, 1000)):
        self.name = name
        self.side_mode = side_mode
        self.origin = origin
        self.labels = []
        self.contours, self.arcs, self.zones, self.pads, self.texts = [], [], [], [], []
        self.show_texts = 1

    def label(self, text, x, y, visible=1, align=0, height=300):
        self.labels.append(rec(text, x, y, visible, align, "Arial", height, 0, BLACK, 0))

    def line(self, x1, y1, x2, y2, width=20, dash=0, color=BLACK):
        self.contours.append(rec(x1, y1, x2, y2, width, dash, color))

    def rect(self, x1, y1, x2, y2, width=20, dash=0):
        self.line(x1, y1, x2, y1, width, dash)
        self.line(x2, y1, x2, y2, width, dash)
        self.line(x2, y2, x1, y2, width, dash)
        self.line(x1, y2, x1, y1, width, dash)

    def arc(self, cx, cy, r, a0, a1, width=20, fill=0, color=BLUE):
        self.arcs.append(rec(cx, cy, r, a0, a1, width, fill, color))

    def zone(self, points, color=GREY, layer=0, fill=0, width=20):
        fields = [color, layer, fill, len(points), width, 0]
        for x, y in points:
            fields += [x, y]
        self.zones.append(rec(*fields))

    def pad(self, x, y, number, shape0, shape1=None, hole=(0, 0, 0), sides=3, shared=0, name=""):
        s1 = shape1 if shape1 is not None else shape0
        self.pads.append(rec(x, y, number, 0, 0, name or str(number), 0, sides, shared,
                             *shape0, *s1, *hole, 0, 0, 0, 0))

    def text(self, x, y, text, align=0, angle=0, height=150, color=BLACK, style=0, name=""):
        self.texts.append(rec(x, y, text, name, 0, align, "Arial", height, angle, color, style, -1, 0))

    def lines(self):
        out = [MARK + "#Autre" + MARK, rec(*self.origin)]
        out.append(rec(0, self.side_mode, 0, 100, self.name + ".cps", "", "", 0, "", "", "", 0, 0,
                       self.show_texts))
        labels = self.labels or []
        while len(labels) < 4:
            labels.append(rec("", 762, 812 + 300 * len(labels), 0, 0, "Arial", 300, 0, BLACK, 0))
        out += labels
        for section, items in (("#Contour", self.contours), ("#Arc", self.arcs),
                               ("#ZoneDessin", self.zones), ("#Pastille", self.pads),
                               ("#TexteCom", self.texts)):
            if items:
                out.append("")
                out.append(MARK + section + MARK)
                out += items
        return out


def write(folder, fp):
    path = os.path.join(ROOT, folder)
    os.makedirs(path, exist_ok=True)
    with open(os.path.join(path, fp.name + ".cps"), "wb") as f:
        f.write("".join(l + "\r\n" for l in fp.lines()).encode("cp1252"))


# Shapes: (width, height, code)
ROUND, RECT, RRECT, SQUARE, OVAL, HEXA, OCTO = 0, 1, 2, 3, 4, 5, 6
HOLE = (80, 80, ROUND)


def dil(n, name, pad_shape):
    fp = Footprint(name, 3, origin=(1000, 1762))
    half = n // 2
    x0, ybot, ytop = 1000, 1762, 1000
    for i in range(half):
        x = x0 + 254 * i
        first = (160, 160, SQUARE) if i == 0 else pad_shape
        fp.pad(x, ybot, i + 1, first, hole=HOLE, shared=1)
        fp.pad(x, ytop, n - i, pad_shape, hole=HOLE, shared=1)
    right = x0 + 254 * (half - 1) + 150
    fp.rect(850, 1130, right, 1632, width=20)
    fp.arc(850, 1381, 100, 270, 90, width=20)            # the notch, wrapping past 0
    fp.zone([(870, 1150), (right - 20, 1150), (right - 20, 1612), (870, 1612)], color=GREY, fill=1, width=10)
    fp.label("IC?", 850, 600)
    fp.label(name, 850, 1950)
    fp.text(900, 1381, name, align=0 + 24, height=140, color=GREY)
    return fp


def main():
    # Integrated circuits
    write("CI", dil(14, "DIL14", (150, 230, OVAL)))
    write("CI", dil(8, "DIL8", (150, 230, RRECT)))

    so8 = Footprint("SO8", 0, origin=(1000, 1540))      # every pad on side 0 only
    for i in range(4):
        x = 1000 + 127 * i
        so8.pad(x, 1520, i + 1, (60, 200, 10), sides=1)   # fingers toward +Y and -Y
        so8.pad(x, 1020, 8 - i, (60, 200, 9), sides=1)
    so8.rect(900, 1130, 1481, 1410, width=15, dash=1)
    so8.arc(950, 1370, 25, 0, 360, width=10, fill=2)     # pin-1 dot, a filled full circle
    so8.label("IC?", 900, 600)
    so8.label("SO8", 900, 1700)
    write("CI", so8)

    sot = Footprint("SOT23", 1, origin=(1000, 1000))      # every pad on side 1 only
    sot.pad(1000, 1000, 1, (100, 80, 8), sides=2)        # fingers toward -X and +X
    sot.pad(1000, 1190, 2, (100, 80, 8), sides=2)
    sot.pad(1200, 1095, 3, (100, 80, 7), sides=2)
    sot.zone([(1030, 960), (1170, 960), (1170, 1230), (1030, 1230)], color=ORANGE, fill=0)
    sot.line(1010, 940, 1010, 1250, width=10, dash=7)    # style 7 draws nothing
    sot.line(1190, 940, 1190, 1250, width=10)
    sot.label("Q?", 950, 700)
    write("CI", sot)

    # Discrete parts
    to92 = Footprint("TO92", 3, origin=(1000, 1000))
    for i in range(3):
        to92.pad(1000 + 254 * i, 1000, i + 1, (140, 140, ROUND), hole=HOLE, shared=1)
    to92.arc(1254, 1000, 260, 315, 225, width=20)         # the round back of the case
    to92.line(1070, 1184, 1438, 1184, width=20, dash=2)   # the flat side
    to92.label("T?", 800, 600)
    to92.label("TO92", 800, 1400)
    write("Discrets", to92)

    to220 = Footprint("TO220", 3, origin=(1000, 1500))
    for i in range(3):
        shape = (180, 260, RECT) if i == 0 else (180, 260, OVAL)
        to220.pad(1000 + 254 * i, 1500, i + 1, shape, hole=(110, 110, ROUND), shared=1)
    to220.rect(750, 1180, 1758, 1640, width=20)
    to220.zone([(750, 900), (1758, 900), (1758, 1180), (750, 1180)], color=0x404040, layer=0, fill=6, width=15)
    to220.arc(1254, 1040, 90, 0, 360, width=15, fill=2)   # the tab's hole, a pie closed on itself
    to220.arc(820, 960, 50, 270, 360, width=10, fill=4)
    to220.arc(1688, 960, 50, 180, 270, width=10, fill=5)
    to220.arc(820, 1120, 50, 0, 90, width=10, fill=7)
    to220.arc(1688, 1120, 50, 90, 180, width=10, fill=8)
    to220.line(750, 1260, 1758, 1260, width=10, dash=6)   # style 6 draws nothing
    to220.label("T?", 750, 600)
    write("Discrets", to220)

    r0805 = Footprint("R0805", 1, origin=(1000, 1000))    # component side, rounded fingers
    r0805.pad(1000, 1000, 1, (100, 140, 12), sides=2)    # rounded fingers toward -X and +X
    r0805.pad(1190, 1000, 2, (100, 140, 11), sides=2)
    r0805.zone([(1020, 940), (1170, 940), (1170, 1060), (1020, 1060)], color=0x303030, fill=7, width=5)
    r0805.line(900, 900, 1290, 900, width=10, dash=0)
    r0805.line(900, 1100, 1290, 1100, width=10, dash=0)
    r0805.label("R?", 950, 700)
    write("Discrets", r0805)

    c1206 = Footprint("C1206", 0, origin=(1000, 1000))    # copper side, rounded fingers up/down
    c1206.pad(1000, 1000, 1, (170, 160, 13), sides=1)
    c1206.pad(1000, 1320, 2, (170, 160, 14), sides=1)
    c1206.zone([(920, 1050), (1080, 1050), (1080, 1270), (920, 1270)], color=0x0060A0, fill=4, width=5)
    c1206.zone([(1100, 1050), (1180, 1160), (1100, 1270)], color=0x0060A0, fill=5, width=5)
    c1206.label("C?", 800, 700)
    write("Discrets", c1206)

    led = Footprint("LED5MM", 3, origin=(1000, 1000))
    led.pad(1000, 1000, 1, (170, 170, SQUARE), (150, 150, ROUND), hole=HOLE)   # each side its shape
    led.pad(1254, 1000, 2, (170, 170, ROUND), (150, 150, SQUARE), hole=HOLE)
    led.arc(1127, 1000, 250, 0, 360, width=20, fill=0)   # the body, a full circle
    led.arc(1127, 1000, 290, 30, 330, width=15, fill=0)  # the collar, open at the flat
    led.line(1378, 855, 1378, 1145, width=20, dash=4)    # the flat, dotted (one pixel)
    led.zone([(1090, 930), (1170, 1000), (1090, 1070)], color=RED, layer=0, fill=3, width=5)
    led.text(1127, 1350, "+", align=6, height=200)
    led.label("D?", 850, 600)
    write("Discrets", led)

    # Crystal
    hc49 = Footprint("HC49", 3, origin=(1000, 1000))
    hc49.pad(1000, 1000, 1, (150, 150, ROUND), hole=HOLE, shared=1)
    hc49.pad(1488, 1000, 2, (150, 150, ROUND), hole=HOLE, shared=1)
    hc49.line(1000, 765, 1488, 765, width=20, dash=3)
    hc49.line(1000, 1235, 1488, 1235, width=20, dash=3)
    hc49.arc(1000, 1000, 235, 90, 270, width=20, fill=1)  # ends with their radii
    hc49.arc(1488, 1000, 235, 270, 90, width=20, fill=0)
    hc49.label("Q?", 800, 500)
    hc49.label("HC49", 800, 1400)
    write("Quartz", hc49)

    # Connectors
    hd = Footprint("PINHD1X4", 3, origin=(1000, 1000))
    for i in range(4):
        hd.pad(1000 + 254 * i, 1000, i + 1, (170, 170, SQUARE if i == 0 else OCTO), hole=(100, 100, ROUND),
               shared=1)
    hd.rect(873, 873, 1889, 1127, width=15, dash=5)      # dash-dot (one pixel)
    hd.text(1000, 1250, "1", align=6, height=120)
    hd.label("J?", 873, 600)
    write("Connecteurs", hd)

    bn = Footprint("BORNIER2", 4, origin=(1000, 1000))   # mixed sides
    bn.pad(1000, 1000, 1, (250, 250, HEXA), (230, 230, OCTO), hole=(130, 130, ROUND), sides=3)
    bn.pad(1500, 1000, 2, (250, 250, HEXA), (230, 230, OCTO), hole=(130, 130, ROUND), sides=1)
    bn.pad(1250, 1300, 3, (200, 120, RRECT), (200, 120, RRECT), sides=2, name="M")
    bn.rect(700, 650, 1800, 1450, width=25)
    bn.arc(1000, 800, 100, 0, 360, width=10, fill=3)      # screw heads, hatched full circles
    bn.arc(1500, 800, 100, 0, 360, width=10, fill=6)
    bn.arc(1250, 1450, 120, 0, 180, width=15, fill=1)
    bn.label("X?", 700, 350)
    write("Connecteurs", bn)

    # Tests of the library: an empty footprint and one with texts only.
    write("Divers", Footprint("VIDE", 3))
    tx = Footprint("TEXTES", 3, origin=(1000, 1000))
    for i, align in enumerate((0, 2, 6)):
        tx.text(1500, 800 + 250 * i, "Align %d" % align, align=align, height=150, color=[BLACK, BLUE, RED][i])
        tx.text(2500 + 300 * i, 1800, "Vert. %d" % align, align=align, angle=90, height=150,
                color=[BLACK, BLUE, RED][i])
    tx.text(1000, 1900, "Réf. œuvre", align=0, height=200, style=1)
    write("Divers", tx)


if __name__ == "__main__":
    main()
