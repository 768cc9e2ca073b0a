#!/usr/bin/env python3
"""Draws the presentation program's content: the ten titles of Εκδόσεις
Velmora with their menu pictures, covers and texts, and the window's
background picture.

    python3 utils/make_velmora_content.py

Outputs: content/menuN.bmp    normal menu picture of title N (201 x 37, title 10: 201 x 49)
         content/menuNc.bmp   the same, selected look
         content/velmN.bmp    cover of title N (249 x 333)
         content/velmN.rtf    text of title N, Windows-1253 RTF (7-bit, \\'hh escapes)
         launcher/Background.jpg  the window's background (750 x 495, baseline JPEG)

Everything is drawn by this script alone (its own pixel font, its own JPEG
encoder), so the same script always writes the same bytes.
"""

import math
import os
import struct

# The script's own folder is first on the import path when it is run.
from make_sample_sources import CONTENT, ROOT, Canvas, rtf_escape

BACKGROUND = os.path.join(ROOT, "launcher", "Background.jpg")

# ---------------------------------------------------------------------------
# The titles: two menu lines (capitals), the cover's lines, the emblem, the
# cover colour and the text (title, subtitle, paragraphs).

TITLES = [
    (("ΛΕΞΙΚΟ", "NORVIKA"), "anchor", (20, 40, 110),
     "Norvika", "Αγγλοελληνικό και ελληνοαγγλικό λεξικό ναυτιλιακών όρων",
     ["Περισσότεροι από είκοσι χιλιάδες όροι της ναυτιλίας, της ναυπηγικής και των μηχανών του πλοίου, "
      "με ελληνική απόδοση και επεξηγηματικό κείμενο.",
      "Αναζήτηση κατά την πληκτρολόγηση, στα αγγλικά και στα ελληνικά, σχήματα και δικά σας λήμματα."]),
    (("ΝΑΥΤΙΚΗ", "ΤΕΧΝΟΛΟΓΙΑ"), "wheel", (110, 30, 30),
     "Ναυτική Τεχνολογία", "Εγχειρίδιο για σπουδαστές και αξιωματικούς",
     ["Τα συστήματα του σύγχρονου πλοίου από την πρύμνη ως την πλώρη: πρόωση, πηδαλιουχία, "
      "αντλίες, ηλεκτρισμός και αυτοματισμοί.",
      "Με πολλά σχέδια και ασκήσεις σε κάθε κεφάλαιο."]),
    (("ΝΑΥΣΙΠΛΟΪΑ", "ΚΑΙ ΧΑΡΤΕΣ"), "compass", (20, 90, 70),
     "Ναυσιπλοΐα και Χάρτες", "Ακτοπλοΐα, ουράνια ναυσιπλοΐα, ηλεκτρονικά βοηθήματα",
     ["Ο ναυτικός χάρτης, η πυξίδα και ο εξάντας, η χάραξη πορείας και ο υπολογισμός του στίγματος.",
      "Ειδικό κεφάλαιο για το ραντάρ, το ECDIS και τους δορυφόρους."]),
    (("ΜΗΧΑΝΕΣ", "ΠΛΟΙΩΝ"), "propeller", (70, 70, 80),
     "Μηχανές Πλοίων", "Κύριες και βοηθητικές μηχανές",
     ["Δίχρονες και τετράχρονες μηχανές ντίζελ, ατμοστρόβιλοι, λέβητες και εναλλάκτες θερμότητας.",
      "Λειτουργία, συντήρηση και εντοπισμός βλαβών στο μηχανοστάσιο."]),
    (("ΝΑΥΤΙΚΟ", "ΔΙΚΑΙΟ"), "scales", (90, 50, 20),
     "Ναυτικό Δίκαιο", "Ελληνική και διεθνής νομοθεσία",
     ["Η ναυτιλιακή σύμβαση, η ναύλωση και η φορτωτική, η αβαρία και η ναυτική ασφάλιση.",
      "Με το κείμενο των κυριότερων διεθνών συμβάσεων σε ελληνική μετάφραση."]),
    (("ΜΕΤΕΩΡΟΛΟΓΙΑ", "ΘΑΛΑΣΣΗΣ"), "wave", (30, 80, 130),
     "Μετεωρολογία Θαλάσσης", "Καιρός, άνεμοι και κύματα",
     ["Πώς διαβάζεται ο καιρικός χάρτης, τι σημαίνει η κλίμακα Μποφόρ και πώς αποφεύγεται η θύελλα.",
      "Για κυβερνήτες, ιστιοπλόους και κάθε φίλο της θάλασσας."]),
    (("ΝΑΥΠΗΓΙΚΗ", "ΣΧΕΔΙΑΣΗ"), "hull", (40, 60, 60),
     "Ναυπηγική Σχεδίαση", "Από τις γραμμές της γάστρας στο ναυπηγείο",
     ["Ευστάθεια, αντοχή και αντίσταση της γάστρας, οι γραμμές του σκάφους και τα σχέδια κατασκευής.",
      "Με παραδείγματα από φορτηγά, δεξαμενόπλοια και επιβατηγά πλοία."]),
    (("ΑΣΦΑΛΕΙΑ", "ΣΤΗ ΘΑΛΑΣΣΑ"), "buoy", (150, 60, 20),
     "Ασφάλεια στη Θάλασσα", "Σωστικά μέσα, πυρασφάλεια, διάσωση",
     ["Οι κανόνες της σύμβασης για την ασφάλεια της ανθρώπινης ζωής στη θάλασσα, οι ασκήσεις "
      "εγκατάλειψης και η πυρόσβεση επί του πλοίου.",
      "Οδηγός για πληρώματα και εκπαιδευτές."]),
    (("ΛΙΜΕΝΕΣ ΚΑΙ", "ΦΟΡΤΩΣΕΙΣ"), "crane", (60, 40, 90),
     "Λιμένες και Φορτώσεις", "Φορτοεκφόρτωση και στοιβασία",
     ["Εμπορευματοκιβώτια, χύδην φορτία και επικίνδυνα εμπορεύματα: σχέδιο φόρτωσης, "
      "στοιβασία και ασφάλιση του φορτίου.",
      "Με τους όρους του λιμανιού σε ελληνικά και αγγλικά."]),
    (("ΕΜΠΟΡΙΚΗ", "ΑΛΛΗΛΟΓΡΑΦΙΑ"), "letter", (30, 70, 40),
     "Εμπορική Αλληλογραφία", "Ναυτιλιακή αλληλογραφία στα αγγλικά",
     ["Υποδείγματα επιστολών, τηλεγραφημάτων και μηνυμάτων για πράκτορες, ναυλωτές και λιμενικές αρχές.",
      "Κάθε υπόδειγμα με ελληνική μετάφραση και σχόλια."]),
]

# ---------------------------------------------------------------------------
# A 5 x 7 pixel font for the capitals that the pictures write.

FONT = {
    " ": ["     "] * 7,
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    "Α": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "Β": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "Γ": ["#####", "#    ", "#    ", "#    ", "#    ", "#    ", "#    "],
    "Δ": ["  #  ", " # # ", " # # ", "#   #", "#   #", "#   #", "#####"],
    "Ε": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "Ζ": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "Η": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "Θ": [" ### ", "#   #", "#   #", "# # #", "#   #", "#   #", " ### "],
    "Ι": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "Ϊ": ["#   #", " ### ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "Κ": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "Λ": ["  #  ", " # # ", " # # ", "#   #", "#   #", "#   #", "#   #"],
    "Μ": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "Ν": ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    "Ξ": ["#####", "     ", "     ", " ### ", "     ", "     ", "#####"],
    "Ο": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "Π": ["#####", "#   #", "#   #", "#   #", "#   #", "#   #", "#   #"],
    "Ρ": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Σ": ["#####", " #   ", "  #  ", "   # ", "  #  ", " #   ", "#####"],
    "Τ": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Υ": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Φ": ["  #  ", " ### ", "# # #", "# # #", " ### ", "  #  ", "  #  "],
    "Χ": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Ψ": ["# # #", "# # #", "# # #", " ### ", "  #  ", "  #  ", "  #  "],
    "Ω": [" ### ", "#   #", "#   #", "#   #", " # # ", " # # ", "## ##"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "V": ["#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
}
LATIN_TWINS = {"A": "Α", "E": "Ε", "I": "Ι", "K": "Κ", "M": "Μ", "N": "Ν", "O": "Ο"}


def glyph(ch):
    return FONT[LATIN_TWINS.get(ch, ch)]


def text_width(text, scale):
    return len(text) * 6 * scale - scale


def draw_text(c, x, y, text, col, scale=2, shadow=None):
    for i, ch in enumerate(text):
        rows = glyph(ch)
        gx = x + i * 6 * scale
        for ry, row in enumerate(rows):
            for rx, bit in enumerate(row):
                if bit == "#":
                    for dy in range(scale):
                        for dx in range(scale):
                            if shadow:
                                c.dot(gx + rx * scale + dx + 1, y + ry * scale + dy + 1, shadow)
                            c.dot(gx + rx * scale + dx, y + ry * scale + dy, col)


def fill(c, x0, y0, x1, y1, col):
    row = bytes(col) * (x1 - x0)
    for y in range(y0, y1):
        i = (y * c.w + x0) * 3
        c.px[i:i + len(row)] = row


def gradient(c, top, bottom, y0=0, y1=None):
    y1 = c.h if y1 is None else y1
    for y in range(y0, y1):
        t = (y - y0) / max(1, y1 - y0 - 1)
        fill(c, 0, y, c.w, y + 1, tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom)))


def mix(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


# ---------------------------------------------------------------------------
# Emblems, drawn in a box of size s with its centre at (cx, cy).

def emblem(c, kind, cx, cy, s, col, width):
    r = s / 2.0
    if kind == "anchor":
        c.circle(cx, cy - r * 0.75, r * 0.15, col, width)
        c.line(cx, cy - r * 0.6, cx, cy + r * 0.8, col, width)
        c.line(cx - r * 0.45, cy - r * 0.35, cx + r * 0.45, cy - r * 0.35, col, width)
        c.circle(cx, cy + r * 0.1, r * 0.7, col, width, 200, 340)
        c.line(cx - r * 0.75, cy + r * 0.2, cx - r * 0.55, cy + r * 0.45, col, width)
        c.line(cx + r * 0.75, cy + r * 0.2, cx + r * 0.55, cy + r * 0.45, col, width)
    elif kind == "wheel":
        c.circle(cx, cy, r * 0.6, col, width)
        c.circle(cx, cy, r * 0.18, col, width)
        for k in range(8):
            a = math.radians(k * 45 + 22.5)
            c.line(cx + math.cos(a) * r * 0.18, cy + math.sin(a) * r * 0.18,
                   cx + math.cos(a) * r * 0.95, cy + math.sin(a) * r * 0.95, col, width)
    elif kind == "compass":
        c.circle(cx, cy, r * 0.85, col, width)
        for k in range(4):
            a = math.radians(k * 90)
            b1, b2 = math.radians(k * 90 + 45), math.radians(k * 90 - 45)
            tip = (cx + math.cos(a) * r * 0.95, cy - math.sin(a) * r * 0.95)
            c.fill_polygon([tip, (cx + math.cos(b1) * r * 0.2, cy - math.sin(b1) * r * 0.2), (cx, cy),
                            (cx + math.cos(b2) * r * 0.2, cy - math.sin(b2) * r * 0.2)], col)
    elif kind == "propeller":
        c.fill_circle(cx, cy, r * 0.18, col)
        for k in range(3):
            a = math.radians(k * 120 + 90)
            pts = []
            for t in range(0, 181, 15):
                u = math.radians(t)
                rr = r * 0.9 * math.sin(u)
                w = math.radians(28) * math.sin(u) ** 0.5
                pts.append((cx + math.cos(a + w * math.cos(u)) * rr, cy - math.sin(a + w * math.cos(u)) * rr))
            c.polyline(pts, col, width, closed=True)
    elif kind == "scales":
        c.line(cx, cy - r * 0.85, cx, cy + r * 0.75, col, width)
        c.line(cx - r * 0.45, cy + r * 0.75, cx + r * 0.45, cy + r * 0.75, col, width)
        c.line(cx - r * 0.8, cy - r * 0.6, cx + r * 0.8, cy - r * 0.6, col, width)
        for sx in (-1, 1):
            x = cx + sx * r * 0.8
            c.line(x, cy - r * 0.6, x - r * 0.3, cy + r * 0.05, col, max(1, width // 2))
            c.line(x, cy - r * 0.6, x + r * 0.3, cy + r * 0.05, col, max(1, width // 2))
            c.circle(x, cy - r * 0.05, r * 0.3, col, width, 180, 360)
    elif kind == "wave":
        for k in range(3):
            y = cy - r * 0.45 + k * r * 0.45
            pts = [(cx - r * 0.9 + i * r * 0.05, y + math.sin(i * 0.5) * r * 0.12) for i in range(37)]
            c.polyline(pts, col, width)
        c.circle(cx + r * 0.5, cy - r * 0.8, r * 0.15, col, width)
    elif kind == "hull":
        c.polyline([(cx - r * 0.9, cy - r * 0.1), (cx + r * 0.9, cy - r * 0.1), (cx + r * 0.6, cy + r * 0.45),
                    (cx - r * 0.7, cy + r * 0.45)], col, width, closed=True)
        c.rect(cx - r * 0.35, cy - r * 0.5, cx + r * 0.25, cy - r * 0.1, col, width)
        c.line(cx - r * 0.1, cy - r * 0.5, cx - r * 0.1, cy - r * 0.85, col, width)
        pts = [(cx - r * 0.95 + i * r * 0.1, cy + r * 0.6 + math.sin(i) * r * 0.05) for i in range(20)]
        c.polyline(pts, col, max(1, width // 2))
    elif kind == "buoy":
        c.circle(cx, cy, r * 0.8, col, width)
        c.circle(cx, cy, r * 0.4, col, width)
        for k in range(4):
            a = math.radians(k * 90 + 45)
            c.line(cx + math.cos(a) * r * 0.4, cy + math.sin(a) * r * 0.4,
                   cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8, col, width * 2)
    elif kind == "crane":
        c.line(cx - r * 0.5, cy + r * 0.85, cx - r * 0.5, cy - r * 0.8, col, width)
        c.line(cx - r * 0.7, cy - r * 0.8, cx + r * 0.9, cy - r * 0.8, col, width)
        c.line(cx - r * 0.5, cy - r * 0.4, cx - r * 0.1, cy - r * 0.8, col, max(1, width // 2))
        c.line(cx + r * 0.6, cy - r * 0.8, cx + r * 0.6, cy + r * 0.05, col, max(1, width // 2))
        c.rect(cx + r * 0.3, cy + r * 0.05, cx + r * 0.9, cy + r * 0.4, col, width)
        c.line(cx - r * 0.9, cy + r * 0.85, cx + r * 0.9, cy + r * 0.85, col, width)
    elif kind == "letter":
        c.rect(cx - r * 0.85, cy - r * 0.55, cx + r * 0.85, cy + r * 0.55, col, width)
        c.line(cx - r * 0.85, cy - r * 0.55, cx, cy + r * 0.1, col, width)
        c.line(cx + r * 0.85, cy - r * 0.55, cx, cy + r * 0.1, col, width)


# ---------------------------------------------------------------------------
# Menu pictures and covers.

PAPER = (246, 240, 222)
PAPER2 = (226, 216, 190)
NAVY = (16, 32, 96)
NAVY2 = (40, 70, 150)
GOLD = (226, 186, 80)
INK = (30, 30, 60)


def menu_picture(n, lines, kind, selected, h):
    c = Canvas(201, h)
    if selected:
        gradient(c, NAVY2, NAVY)
    else:
        gradient(c, PAPER, PAPER2)
    edge = GOLD if selected else (150, 135, 100)
    c.rect(0, 0, 200, h - 1, edge, 1)
    ink = (255, 255, 255) if selected else INK
    emblem(c, kind, 18, h / 2.0, 26, GOLD if selected else NAVY2, 2)
    total = len(lines) * 14 + (len(lines) - 1) * 3
    y = (h - total) // 2
    for line in lines:
        draw_text(c, 36, y, line, ink, 2, shadow=(0, 0, 40) if selected else None)
        y += 17
    return c


def cover(n, lines, kind, colour):
    c = Canvas(249, 333)
    gradient(c, mix(colour, (255, 255, 255), 0.25), mix(colour, (0, 0, 0), 0.35))
    c.rect(8, 8, 240, 324, GOLD, 2)
    c.rect(13, 13, 235, 319, mix(GOLD, colour, 0.5), 1)
    draw_text(c, (249 - text_width("ΕΚΔΟΣΕΙΣ VELMORA", 1)) // 2, 26, "ΕΚΔΟΣΕΙΣ VELMORA", GOLD, 1)
    emblem(c, kind, 124, 135, 120, GOLD, 4)
    y = 222
    for line in lines:
        scale = 3 if text_width(line, 3) <= 220 else 2
        draw_text(c, (249 - text_width(line, scale)) // 2, y, line, (255, 255, 255), scale, shadow=(0, 0, 0))
        y += 7 * scale + 8
    return c


# ---------------------------------------------------------------------------
# Texts.

def text_rtf(title, subtitle, paragraphs):
    lines = [
        "{\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032"
        "{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}{\\f1\\fswiss\\fcharset161 Tahoma;}}"
        "{\\colortbl ;\\red16\\green32\\blue96;\\red120\\green60\\blue0;\\red60\\green60\\blue60;}",
        "\\viewkind4\\uc1\\pard\\qc\\f1\\fs28\\b\\cf1 " + rtf_escape(title) + "\\b0\\par",
        "\\fs20\\i\\cf2 " + rtf_escape(subtitle) + "\\i0\\par",
        "\\pard\\sa120\\qj\\f0\\fs18\\cf3\\par",
    ]
    for p in paragraphs:
        lines.append(rtf_escape(p) + "\\par")
    lines.append("\\qc\\i\\cf1 " + rtf_escape("Εκδόσεις Velmora") + "\\i0\\par")
    lines.append("}")
    return "".join(l + "\r\n" for l in lines).encode("ascii")


# ---------------------------------------------------------------------------
# A baseline JPEG encoder (4:4:4, the standard tables at quality 85).

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13,
          6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45,
          38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
          14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
          49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99,
            47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a"
    "3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a929394"
    "95969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8"
    "e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728"
    "292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92"
    "939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7"
    "e8e9eaf2f3f4f5f6f7f8f9fa"))


def scaled_table(base, quality):
    s = 5000 // quality if quality < 50 else 200 - quality * 2
    return [min(255, max(1, (q * s + 50) // 100)) for q in base]


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        self.acc = (self.acc << length) | (value & ((1 << length) - 1))
        self.n += length
        while self.n >= 8:
            self.n -= 8
            b = (self.acc >> self.n) & 0xFF
            self.out.append(b)
            if b == 0xFF:
                self.out.append(0)
        self.acc &= (1 << self.n) - 1

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


COS = [[(math.sqrt(0.5) if u == 0 else 1.0) * 0.5 * math.cos((2 * x + 1) * u * math.pi / 16) for x in range(8)]
       for u in range(8)]


def fdct(block):
    rows = [[sum(COS[u][x] * block[y * 8 + x] for x in range(8)) for u in range(8)] for y in range(8)]
    return [sum(COS[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]


def magnitude(v):
    n = abs(v).bit_length()
    return n, (v if v >= 0 else v + (1 << n) - 1)


def encode_block(bw, block, q, dc_codes, ac_codes, prev):
    coef = fdct(block)
    z = [int(round(coef[ZIGZAG[i]] / q[ZIGZAG[i]])) for i in range(64)]
    diff = z[0] - prev
    n, bits = magnitude(diff)
    bw.put(*dc_codes[n])
    if n:
        bw.put(bits, n)
    run = 0
    for i in range(1, 64):
        if z[i] == 0:
            run += 1
            continue
        while run > 15:
            bw.put(*ac_codes[0xF0])
            run -= 16
        n, bits = magnitude(z[i])
        bw.put(*ac_codes[(run << 4) | n])
        bw.put(bits, n)
        run = 0
    if run:
        bw.put(*ac_codes[0x00])
    return z[0]


def jpeg(c, quality=85):
    lq, cq = scaled_table(LUMA_Q, quality), scaled_table(CHROMA_Q, quality)
    planes = ([], [], [])
    for i in range(0, len(c.px), 3):
        r, g, b = c.px[i], c.px[i + 1], c.px[i + 2]
        planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
        planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
        planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    tables = [(lq, huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)),
              (cq, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA)),
              (cq, huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    bw = BitWriter()
    prev = [0, 0, 0]
    for by in range(0, c.h, 8):
        for bx in range(0, c.w, 8):
            for k in range(3):
                block = [planes[k][min(by + y, c.h - 1) * c.w + min(bx + x, c.w - 1)]
                         for y in range(8) for x in range(8)]
                prev[k] = encode_block(bw, block, tables[k][0], tables[k][1], tables[k][2], prev[k])
    bw.flush()

    def segment(marker, payload):
        return struct.pack(">BBH", 0xFF, marker, len(payload) + 2) + payload

    def dht(cls, ident, table):
        return bytes([(cls << 4) | ident]) + bytes(table[0]) + bytes(table[1])

    out = bytearray(b"\xff\xd8")
    out += segment(0xE0, b"JFIF\0\x01\x01\x00\x00\x01\x00\x01\x00\x00")
    out += segment(0xDB, bytes([0]) + bytes(lq[ZIGZAG[i]] for i in range(64)) +
                   bytes([1]) + bytes(cq[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, c.h, c.w, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0, 0, DC_LUMA) + dht(1, 0, AC_LUMA) + dht(0, 1, DC_CHROMA) + dht(1, 1, AC_CHROMA))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bw.out
    out += b"\xff\xd9"
    return bytes(out)


def background():
    c = Canvas(750, 495)
    gradient(c, (236, 242, 248), (196, 216, 236))
    # Waves along the bottom edge and a compass rose at the top right.
    for k in range(5):
        y0 = 430 + k * 14
        col = mix((196, 216, 236), (110, 150, 200), 0.35 + 0.12 * k)
        pts = [(x, y0 + math.sin(x / 23.0 + k) * 4) for x in range(-4, 756, 4)]
        c.polyline(pts, col, 2)
    emblem(c, "compass", 690, 34, 52, (150, 175, 210), 2)
    for x in range(0, 750, 2):
        c.dot(x, 66, (170, 190, 215))
    return c


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)
    print("wrote %s (%d bytes)" % (os.path.relpath(path, ROOT), len(data)))


def main():
    os.makedirs(CONTENT, exist_ok=True)
    for n, (menu_lines, kind, colour, title, subtitle, paragraphs) in enumerate(TITLES, 1):
        h = 49 if n == 10 else 37
        write(os.path.join(CONTENT, "menu%d.bmp" % n), menu_picture(n, menu_lines, kind, False, h).bmp())
        write(os.path.join(CONTENT, "menu%dc.bmp" % n), menu_picture(n, menu_lines, kind, True, h).bmp())
        write(os.path.join(CONTENT, "velm%d.bmp" % n), cover(n, menu_lines, kind, colour).bmp())
        write(os.path.join(CONTENT, "velm%d.rtf" % n), text_rtf(title, subtitle, paragraphs))
    write(BACKGROUND, jpeg(background()))


if __name__ == "__main__":
    main()
