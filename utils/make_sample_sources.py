#!/usr/bin/env python3
"""Turns the human-editable master of the bundled sample dictionary into the
two builder sources and draws the figure bitmaps.

    python3 utils/make_sample_sources.py            # write the sources
    python3 utils/make_sample_sources.py --check    # only check, write nothing

Inputs (UTF-8):  utils/Docs/sample/entries.txt
Outputs:         utils/Docs/OLO2.tbo    7-bit RTF source, CR LF lines
                 utils/Docs/Greek.txt   Windows-1253 Greek list, CR LF lines
                 content/figN.bmp       figure bitmaps, N = entry number

Master format, one entry per line (lines starting with '#' are comments):

    headword | translation | description [| greek list]

- translation: the Greek terms, separated by ", " where Greek has several.
- description: text with the tags <b>..</b> bold, <i>..</i> italic,
  <t>..</t> term (dark blue), <w>..</w> warning (dark red), <c>..</c> fixed
  font, <s>..</s> subscript, <n>..</n> note (small, grey), <p> paragraph
  break. "{Σχήμα}" and "{Σχήμα N}"
  are figure references and need a drawing of that name below.
- greek list (optional): the Greek headwords that point at this entry,
  separated by ";"; "headword => text" gives the text compared with the
  translation when it differs from the headword. Without it, every term of
  the translation becomes a Greek headword of its own.

The script simulates the builder's Greek list matching (match forms, the
comma rule, the start letter within the first five characters, five links
per entry) and refuses to write anything that would not match.
"""

import math
import os
import re
import struct
import sys
import unicodedata

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MASTER = os.path.join(ROOT, "utils", "Docs", "sample", "entries.txt")
OLO2 = os.path.join(ROOT, "utils", "Docs", "OLO2.tbo")
GREEK = os.path.join(ROOT, "utils", "Docs", "Greek.txt")
CONTENT = os.path.join(ROOT, "content")

HEADER_LENGTH = 511
FIGURE_WORD = "Σχήμα"
FIGURE_PIXEL_BYTES = 280000  # keeps each bitmap under about 300 KB

# ---------------------------------------------------------------------------
# The description file's RTF header (line 1 of the source, without its "{").

FONTS = [
    (0, "fswiss", "Arial"),
    (1, "froman", "Times New Roman"),
    (2, "fswiss", "Tahoma"),
    (3, "fmodern", "Courier New"),
    (60, "fswiss", "Arial"),  # the font of the user's own additions
]
COLOURS = [  # \cf1 .. \cfN
    (0, 0, 128),    # 1 dark blue: terms
    (128, 0, 0),    # 2 dark red: warnings
    (0, 100, 0),    # 3 dark green
    (96, 96, 96),   # 4 grey: notes
]
TERM_COLOUR = 1
NOTE_COLOUR = 4
NOTE_SIZE = 18
WARNING_COLOUR = 2
BODY_SIZE = 22  # half-points, as the user additions ("\f60\fs22")


def make_header():
    fonts = "".join("{\\f%d\\%s\\fcharset161 %s;}" % f for f in FONTS)
    colours = "".join("\\red%d\\green%d\\blue%d;" % c for c in COLOURS)
    head = ("\\rtf1\\ansi\\ansicpg1253\\deff0\\deflang1032"
            "{\\fonttbl%s}{\\colortbl ;%s}\\viewkind4\\uc1\\pard\\f0\\fs%d" % (fonts, colours, BODY_SIZE))
    # Padded to its fixed length inside a \* destination, which every reader skips.
    opening = "{\\*\\generator Norvika sample dictionary sources "
    closing = ";}"
    pad = HEADER_LENGTH - len(head) - len(opening) - len(closing)
    if pad < 0:
        raise SystemExit("header too long by %d characters" % -pad)
    header = head + opening + "." * pad + closing
    assert len(header) == HEADER_LENGTH
    return header


# ---------------------------------------------------------------------------
# Windows-1253 text functions, as the dictionary core defines them.

def cp(text):
    return text.encode("cp1253")


KEY_FROM = cp("ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩάΆέΈήΉίϊΐΊΪόΌύΎϋΰώΏ") + b'+*,()/-."\xab\xbb`\xb4\''
KEY_TO = cp("αβγδεζηθικλμνξοπρστυφχψωααεεηηιιιιιοουυυυωω") + b" " * 14
assert len(KEY_FROM) == 57 and len(KEY_TO) == 57
KEY_TABLE = {f: t for f, t in zip(KEY_FROM, KEY_TO)}
FOLD_TABLE = {f: t for f, t in zip(KEY_FROM[:43], KEY_TO[:43])}


def trim(b):
    s, e = 0, len(b)
    while s < e and b[s] <= 0x20:
        s += 1
    while e > s and b[e - 1] <= 0x20:
        e -= 1
    return b[s:e]


def lower_az(b):
    return bytes(c + 0x20 if 0x41 <= c <= 0x5A else c for c in b)


def greek_search_key(b, skip_digits=True):
    if not b:
        return b""
    out = bytearray()
    for c in lower_az(trim(b)):
        if c == 0x20:
            out.append(c)
        elif 0x61 <= c <= 0x7A:
            continue
        elif 0x30 <= c <= 0x39 and skip_digits and all(k <= 0x20 for k in out):
            continue
        elif c in KEY_TABLE:
            t = KEY_TABLE[c]
            if t != 0x20:
                out.append(t)
        else:
            out.append(c)
    return trim(bytes(out))


def fold_greek(b):
    if not b:
        return b""
    return bytes(FOLD_TABLE.get(c, c) for c in lower_az(trim(b)))


def replace_first(b, old, new):
    i = b.find(old)
    return b if i < 0 else b[:i] + new + b[i + len(old):]


# The nine replacements of the match form; the English list text and the
# swapped-text step take the two slash rules the other way round.
_REPL = [(b"- ", b""), (b" -", b""), (b"-", b""), (b" (", b", "), (b")", b""),
         (b"\x92", b""), (b"'", b""), (b" /", b"/"), (b"/ ", b"/")]
_REPL_SWAPPED = _REPL[:7] + [(b"/ ", b"/"), (b" /", b"/")]


def match_form(b, greek, swapped_order=False):
    b = replace_first(b, b" - ", b"-")
    b = fold_greek(b) if greek else lower_az(b)
    rules = _REPL_SWAPPED if swapped_order else _REPL
    for _ in range(4):
        for old, new in rules:
            b = replace_first(b, old, new)
    return b


def start_letter(b):
    for c in b[:5]:
        if 0x61 <= c <= 0x7A:
            return chr(c)
    return None


def english_start_letter(headword):
    return start_letter(lower_az(cp(headword)))


# ---------------------------------------------------------------------------
# The master.

TAG_RE = re.compile(r"(<[a-z/]+>|\{%s(?: [1-9])?\})" % FIGURE_WORD)
TAGS = {
    "<b>": "{\\b ", "<i>": "{\\i ", "<t>": "{\\cf%d " % TERM_COLOUR,
    "<w>": "{\\b\\cf%d " % WARNING_COLOUR, "<c>": "{\\f3 ", "<s>": "{\\sub ",
    "<n>": "{\\cf%d\\fs%d " % (NOTE_COLOUR, NOTE_SIZE),
}


class Entry:
    def __init__(self, line_no, headword, translation, description, greek_spec):
        self.line_no = line_no
        self.headword = headword
        self.translation = translation
        self.description = description
        self.greek = []  # (headword, compared text or None)
        if greek_spec is None:
            for term in translation.split(", "):
                self.greek.append((term, None))
        else:
            for item in greek_spec.split(";"):
                item = item.strip()
                if "=>" in item:
                    g, t = (x.strip() for x in item.split("=>", 1))
                    self.greek.append((g, t))
                elif item:
                    self.greek.append((item, None))
        self.figures = [m.group(0) for m in TAG_RE.finditer(description) if m.group(0).startswith("{")]
        self.number = 0


def fail(msg):
    raise SystemExit("error: " + msg)


def read_master():
    entries = []
    with open(MASTER, encoding="utf-8") as f:
        for no, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            line = unicodedata.normalize("NFC", line)
            parts = [p.strip() for p in line.split(" | ")]
            if len(parts) not in (3, 4):
                fail("line %d: expected 3 or 4 fields, got %d" % (no, len(parts)))
            entries.append(Entry(no, parts[0], parts[1], parts[2], parts[3] if len(parts) == 4 else None))
    return entries


def sort_entries(entries):
    for e in entries:
        if english_start_letter(e.headword) is None:
            fail("line %d: headword %r has no letter among its first five characters" % (e.line_no, e.headword))
    entries.sort(key=lambda e: (english_start_letter(e.headword), lower_az(cp(e.headword))))
    for i, e in enumerate(entries, 1):
        e.number = i


# ---------------------------------------------------------------------------
# RTF writing.

def rtf_escape(text):
    out = []
    for ch in text:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 0x80:
            if ord(ch) < 0x20:
                fail("control character in %r" % text)
            out.append(ch)
        else:
            try:
                b = ch.encode("cp1253")
            except UnicodeEncodeError:
                fail("character %r (U+%04X) is not in Windows-1253: %r" % (ch, ord(ch), text))
            out.append("\\'%02x" % b[0])
    return "".join(out)


def description_rtf(entry):
    out, stack = [], []
    pos = 0
    text = entry.description
    for m in TAG_RE.finditer(text):
        out.append(rtf_escape(text[pos:m.start()]))
        tag = m.group(0)
        pos = m.end()
        if tag.startswith("{"):
            out.append("\\{" + rtf_escape(tag[1:-1]) + "\\}")
        elif tag == "<p>":
            if stack:
                fail("line %d: paragraph break inside %s" % (entry.line_no, stack[-1]))
            out.append("\\par ")
        elif tag in TAGS:
            stack.append(tag)
            out.append(TAGS[tag])
        elif tag.startswith("</") and stack and stack[-1] == "<" + tag[2:]:
            stack.pop()
            out.append("}")
        else:
            fail("line %d: unexpected tag %s" % (entry.line_no, tag))
    out.append(rtf_escape(text[pos:]))
    if stack:
        fail("line %d: unclosed %s" % (entry.line_no, stack[-1]))
    rtf = "".join(out)
    if "<" in re.sub(TAG_RE, "", text) or ">" in re.sub(TAG_RE, "", text):
        fail("line %d: stray angle bracket" % entry.line_no)
    return rtf


def entry_line(entry):
    for field in (entry.headword, entry.translation):
        if any(c in field for c in "[]"):
            fail("line %d: brackets in headword or translation" % entry.line_no)
    return "{\\b %s} [%s]. %s" % (rtf_escape(entry.headword), rtf_escape(entry.translation), description_rtf(entry))


def plain_description(entry):
    return TAG_RE.sub(lambda m: m.group(0) if m.group(0).startswith("{") else " ", entry.description)


# ---------------------------------------------------------------------------
# Greek spelling checks: final sigma, one accent on every word of two or more
# syllables, none on the common monosyllables.

GREEK_LETTER = re.compile(r"[\u0370-\u03ff]+")
ACCENTED = set("άέήίόύώΐΰΆΈΉΊΌΎΏ")
VOWELS = set("αεηιουωάέήίόύώϊϋΐΰΑΕΗΙΟΥΩΆΈΉΊΌΎΏΪΫ")
DIPHTHONGS = ("αι", "ει", "οι", "ου", "υι", "αυ", "ευ", "ηυ", "ού", "ού", "εί", "οί", "αί", "αύ", "εύ", "ηύ", "υί")
ACCENTED_MONOSYLLABLES = {"ή", "πού", "πώς"}
# Words whose vowel pairs are pronounced as one syllable (synizesis).
SYNIZESIS_OK = {"μια", "μιας", "δυο", "πιο", "ποια", "ποιο", "ποιος", "ποιες", "ποιοι", "για", "γιοτ", "πια"}
# A proparoxytone word takes a second accent before an enclitic pronoun.
ENCLITICS = {"μου", "σου", "του", "της", "μας", "σας", "τους", "των", "τον", "την", "το", "τα", "τις"}


def syllables(word):
    w = word.lower()
    n, i = 0, 0
    while i < len(w):
        if w[i] in VOWELS:
            n += 1
            if i + 1 < len(w) and w[i:i + 2] in DIPHTHONGS and w[i + 1] not in "ϊϋΐΰ":
                i += 2
                continue
        i += 1
    return n


def spelling_problems(text):
    problems = []
    for m in GREEK_LETTER.finditer(text):
        w = m.group(0)
        end = m.end()
        followed_by_letter = end < len(text) and text[end].isalpha()
        if "ς" in w[:-1] or (w.endswith("ς") and followed_by_letter):
            problems.append("final sigma inside a word: " + w)
        if w.endswith("σ") and not followed_by_letter and len(w) > 1:
            problems.append("σ at the end of a word: " + w)
        if w.isupper() and len(w) > 1:
            continue
        accents = sum(1 for c in w if c in ACCENTED)
        syl = syllables(w)
        nxt = re.match(r"\s+(\w+)", text[end:])
        if accents == 2 and nxt and nxt.group(1) in ENCLITICS:
            accents = 1
        if accents > 1:
            problems.append("two accents: " + w)
        elif syl >= 2 and accents == 0 and w not in SYNIZESIS_OK and len(w) > 1:
            problems.append("no accent: " + w)
        elif syl == 1 and accents == 1 and w not in ACCENTED_MONOSYLLABLES:
            problems.append("accent on a monosyllable: " + w)
    return problems


# ---------------------------------------------------------------------------
# The Greek list and the simulation of its matching.

def greek_list(entries):
    lines = []
    for e in entries:
        for g, compared in e.greek:
            if "=" in g or (compared and "=" in compared):
                fail("line %d: '=' in a Greek headword" % e.line_no)
            key = greek_search_key(cp(g))
            if not key or not (0xE1 <= key[0] <= 0xF9):
                fail("line %d: Greek headword %r does not key to a Greek small letter" % (e.line_no, g))
            text = "%s = %s" % (g, e.headword) + (" = %s" % compared if compared else "")
            lines.append((key, cp(g), cp(text), e))
    lines.sort(key=lambda x: (x[0], x[1]))
    return lines


def letter_ranges(entries):
    ranges = {}
    for e in entries:
        c = english_start_letter(e.headword)
        first, _ = ranges.get(c, (e.number, e.number))
        ranges[c] = (first, e.number)
    return ranges


def split_list_line(line):
    p = line.find(b"=")
    if p < 0:
        return None
    greek = trim(line[:p])
    q = line.find(b"=", p + 2)
    if q < 0:
        return greek, trim(line[p + 1:]), greek
    return greek, trim(line[p + 2:q]), trim(line[q + 1:])


def simulate_matching(entries, lines):
    ranges = letter_ranges(entries)
    heads = {e.number: match_form(cp(e.headword), False) for e in entries}
    heads_swapped = {e.number: match_form(cp(e.headword), False, True) for e in entries}
    trans = {e.number: match_form(cp(e.translation), True) for e in entries}
    trans_swapped = {e.number: match_form(cp(e.translation), True, True) for e in entries}
    slots = {e.number: [] for e in entries}
    rows = []
    not_matched = []
    for key, g_head, text, owner in lines:
        greek, english, compared = split_list_line(text)
        g = match_form(compared, True)
        e = match_form(english, False, True)
        if not e:
            fail("empty English match form: %r" % text)
        c = start_letter(e)
        if c is None:
            fail("bad start of english: %r" % text)
        matched = False
        first, last = ranges.get(c, (1, 0))
        for j in range(first, last + 1):
            if matched:
                break
            h, t = heads[j], trans[j]
            if h == e and (t == g or (g in t and b"," in t)):
                rows.append([greek, j, 0])
                matched = True
                if len(slots[j]) < 5:
                    slots[j].append(len(rows))
                else:
                    matched = False
        if b"," in e:
            k = e.find(b",")
            s = e[k + 2:] + b", " + e[:k]
            sc = start_letter(s)
            if sc is None:
                fail("bad start of english in partial english: %r" % s)
            first, last = ranges.get(sc, (1, 0))
            for j in range(first, last + 1):
                if heads_swapped[j] == s and trans_swapped[j] == g:
                    if not matched:
                        rows.append([greek, j, 0])
                        matched = True
                    else:
                        rows[-1][2] = j
                    if len(slots[j]) < 5:
                        slots[j].append(len(rows))
                    break
            for part in e.split(b",")[:-1]:
                if start_letter(part) is None:
                    fail("bad start of english in partial english: %r" % part)
        if not matched:
            not_matched.append(text)
        elif rows[-1][1] != owner.number:
            fail("list line %r matched entry %d, meant for entry %d" % (text, rows[-1][1], owner.number))
    without = [e for e in entries if e.translation and not slots[e.number]]
    return rows, slots, not_matched, without


# ---------------------------------------------------------------------------
# Figures: 24-bit bitmaps drawn with a few primitives.

class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray(b"\xff" * (w * h * 3))

    def dot(self, x, y, col):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = bytes(col)

    def disc(self, cx, cy, r, col):
        ri = int(math.ceil(r))
        for dy in range(-ri, ri + 1):
            for dx in range(-ri, ri + 1):
                if dx * dx + dy * dy <= r * r + 0.25:
                    self.dot(cx + dx, cy + dy, col)

    def line(self, x0, y0, x1, y1, col=(0, 0, 0), width=2):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(n + 1):
            t = i / n
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            if width <= 1:
                self.dot(x, y, col)
            else:
                self.disc(x, y, width / 2.0, col)

    def polyline(self, pts, col=(0, 0, 0), width=2, closed=False):
        seq = list(pts) + ([pts[0]] if closed else [])
        for a, b in zip(seq, seq[1:]):
            self.line(a[0], a[1], b[0], b[1], col, width)

    def fill_polygon(self, pts, col):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.dot(x, y, col)

    def circle(self, cx, cy, r, col=(0, 0, 0), width=2, a0=0.0, a1=360.0):
        n = max(24, int(abs(a1 - a0) / 360.0 * 2 * math.pi * r))
        pts = [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                cy - r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]
        self.polyline(pts, col, width)

    def fill_circle(self, cx, cy, r, col):
        self.disc(cx, cy, r, col)

    def rect(self, x0, y0, x1, y1, col=(0, 0, 0), width=2, fill=None):
        pts = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
        if fill:
            self.fill_polygon(pts, fill)
        self.polyline(pts, col, width, closed=True)

    def hatch(self, x0, y0, x1, y1, col=(120, 120, 120), step=8):
        for k in range(int(x0 - (y1 - y0)), int(x1), step):
            for i in range(int(y1 - y0) + 1):
                x, y = k + i, y1 - i
                if x0 <= x <= x1:
                    self.dot(x, y, col)

    def shrunk(self, limit):
        """A copy shrunk by a box filter so that its pixels fit in `limit` bytes."""
        f = min(1.0, math.sqrt(limit / (self.w * self.h * 3.0)))
        if f >= 1.0:
            return self
        w, h = int(self.w * f), int(self.h * f)
        out = Canvas(w, h)
        sx, sy = self.w / w, self.h / h
        for y in range(h):
            y0, y1 = int(y * sy), max(int(y * sy) + 1, int((y + 1) * sy))
            for x in range(w):
                x0, x1 = int(x * sx), max(int(x * sx) + 1, int((x + 1) * sx))
                acc = [0, 0, 0]
                n = 0
                for yy in range(y0, min(y1, self.h)):
                    base = yy * self.w
                    for xx in range(x0, min(x1, self.w)):
                        i = (base + xx) * 3
                        acc[0] += self.px[i]
                        acc[1] += self.px[i + 1]
                        acc[2] += self.px[i + 2]
                        n += 1
                j = (y * w + x) * 3
                out.px[j:j + 3] = bytes(v // n for v in acc)
        return out

    def bmp(self):
        row = self.w * 3
        padded = (row + 3) & ~3
        data = bytearray()
        for y in range(self.h - 1, -1, -1):
            line = self.px[y * row:(y + 1) * row]
            # RGB in memory, BGR in the file.
            for x in range(self.w):
                r, g, b = line[x * 3:x * 3 + 3]
                data += bytes((b, g, r))
            data += b"\0" * (padded - row)
        header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.w, self.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        return header + info + bytes(data)


INK = (0, 0, 0)
STEEL = (190, 200, 210)
BRONZE = (205, 160, 80)
WATER = (170, 205, 235)
RED = (160, 30, 30)
BLUE = (20, 40, 140)


def draw_stockless_anchor():
    c = Canvas(300, 340)
    cx = 150
    c.circle(cx, 40, 18, INK, 4)                         # ring (shackle)
    c.rect(cx - 9, 58, cx + 9, 250, INK, 2, STEEL)        # shank
    head = [(cx - 40, 240), (cx + 40, 240), (cx + 30, 275), (cx - 30, 275)]
    c.fill_polygon(head, STEEL)
    c.polyline(head, INK, 2, True)                       # crown
    for s in (-1, 1):                                    # the two flukes, pivoting with the crown
        fluke = [(cx + s * 30, 250), (cx + s * 105, 180), (cx + s * 118, 200), (cx + s * 45, 285)]
        c.fill_polygon(fluke, STEEL)
        c.polyline(fluke, INK, 2, True)
    c.line(cx - 40, 257, cx + 40, 257, INK, 1)            # pin of the crown
    return c


def draw_admiralty_anchor():
    c = Canvas(300, 340)
    cx = 150
    c.circle(cx, 30, 16, INK, 4)                         # ring
    c.rect(cx - 110, 58, cx + 110, 70, INK, 2, (150, 110, 60))  # wooden stock, across the arms
    c.rect(cx - 7, 46, cx + 7, 275, INK, 2, STEEL)         # shank
    c.circle(cx, 190, 100, INK, 9, 200, 340)             # the arms, a curve through the crown
    for s in (-1, 1):                                    # flukes (palms) at the arm ends
        ex, ey = cx + s * 94, 190 + 34
        palm = [(ex, ey - 4), (ex + s * 30, ey - 46), (ex + s * 38, ey - 20), (ex + s * 10, ey + 12)]
        c.fill_polygon(palm, STEEL)
        c.polyline(palm, INK, 2, True)
    c.fill_circle(cx, 290, 8, STEEL)
    c.circle(cx, 290, 8, INK, 2)                         # crown end
    return c


def draw_propeller():
    c = Canvas(320, 320)
    cx, cy = 160, 160
    for k in range(4):
        a = math.radians(45 + 90 * k)
        pts = []
        for i in range(0, 181, 6):                       # a skewed, elliptic blade outline
            t = math.radians(i)
            r = 30 + 110 * math.sin(t / 2) ** 0.8
            w = 0.42 * math.sin(t)
            ang = a + w - 0.25 * math.sin(t / 2)
            pts.append((cx + r * math.cos(ang), cy - r * math.sin(ang)))
        for i in range(180, -1, -6):
            t = math.radians(i)
            r = 30 + 110 * math.sin(t / 2) ** 0.8
            ang = a - 0.30 * math.sin(t) - 0.25 * math.sin(t / 2)
            pts.append((cx + r * math.cos(ang), cy - r * math.sin(ang)))
        c.fill_polygon(pts, BRONZE)
        c.polyline(pts, INK, 2, True)
    c.fill_circle(cx, cy, 34, BRONZE)
    c.circle(cx, cy, 34, INK, 3)                         # boss (hub)
    c.circle(cx, cy, 12, INK, 2)                         # bore for the tailshaft
    return c


def draw_globe_valve():
    c = Canvas(360, 300)
    body = (120, 120, 130)
    # pipe ends and flanges
    c.rect(10, 170, 90, 230, INK, 2, STEEL)
    c.rect(270, 170, 350, 230, INK, 2, STEEL)
    c.rect(80, 150, 95, 250, INK, 2, body)
    c.rect(265, 150, 280, 250, INK, 2, body)
    # globe-shaped body, in section
    c.fill_circle(180, 200, 85, body)
    c.fill_circle(180, 200, 70, WATER)
    c.rect(95, 178, 265, 222, INK, 0, WATER)
    c.circle(180, 200, 85, INK, 2)
    # the partition with the seat: flow turns up through it
    c.polyline([(110, 215), (150, 215), (150, 190), (210, 190), (210, 170), (250, 170)], INK, 6)
    c.rect(150, 176, 210, 190, INK, 2, (90, 90, 90))      # disc on the seat
    c.rect(172, 40, 188, 176, INK, 2, STEEL)              # spindle
    c.rect(150, 100, 210, 118, INK, 2, body)              # gland / bonnet
    c.rect(130, 115, 230, 128, INK, 2, body)
    c.line(110, 30, 250, 30, INK, 8)                      # handwheel, seen edge-on
    c.fill_circle(180, 30, 10, STEEL)
    # flow arrows
    for x0, y0, x1, y1 in ((20, 200, 70, 200), (290, 200, 340, 200)):
        c.line(x0, y0, x1, y1, BLUE, 3)
        c.line(x1, y1, x1 - 10, y1 - 7, BLUE, 3)
        c.line(x1, y1, x1 - 10, y1 + 7, BLUE, 3)
    return c


def draw_midship_section():
    c = Canvas(380, 300)
    c.rect(0, 190, 380, 300, WATER, 0, WATER)             # sea up to the waterline
    hull = [(40, 40), (340, 40), (340, 230), (320, 262), (60, 262), (40, 230)]
    c.fill_polygon(hull, (255, 255, 255))
    c.polyline(hull, INK, 4, True)                       # side shell, bilge, bottom
    c.line(40, 40, 340, 40, INK, 4)                       # main deck
    c.line(60, 232, 320, 232, INK, 3)                     # inner bottom (tank top)
    for x in (110, 190, 270):                            # floors of the double bottom
        c.line(x, 232, x, 262, INK, 2)
    c.line(190, 232, 190, 262, INK, 4)                    # centre girder
    c.polyline([(40, 150), (80, 232)], INK, 3)            # hopper tank
    c.polyline([(340, 150), (300, 232)], INK, 3)
    c.polyline([(40, 80), (80, 40)], INK, 3)              # topside tanks
    c.polyline([(340, 80), (300, 40)], INK, 3)
    c.rect(120, 20, 260, 40, INK, 3)                      # hatch coaming
    c.line(0, 190, 380, 190, BLUE, 2)                     # waterline
    c.hatch(82, 60, 298, 228, (200, 170, 120), 10)        # cargo in the hold
    return c


def draw_bollard():
    c = Canvas(340, 240)
    c.rect(40, 180, 300, 205, INK, 2, STEEL)              # base plate
    for x in (100, 240):
        c.rect(x - 30, 70, x + 30, 180, INK, 2, STEEL)    # the two posts
        c.rect(x - 40, 58, x + 40, 72, INK, 2, STEEL)     # their caps
    rope = (170, 120, 50)
    pts = []                                             # a figure-of-eight turn of a mooring line
    for i in range(0, 361, 6):
        t = math.radians(i)
        pts.append((170 + 110 * math.sin(t), 125 + 30 * math.sin(2 * t)))
    c.polyline(pts, rope, 7)
    c.line(0, 140, 60, 130, rope, 7)
    return c


def draw_lifebuoy():
    c = Canvas(300, 300)
    cx, cy = 150, 150
    for k in range(4):                                   # alternating orange and white quarters
        col = (240, 110, 20) if k % 2 == 0 else (255, 255, 255)
        arc = [math.radians(k * 90 + 45 + i) for i in range(0, 91, 3)]
        ring = [(cx + 110 * math.cos(a), cy - 110 * math.sin(a)) for a in arc]
        ring += [(cx + 70 * math.cos(a), cy - 70 * math.sin(a)) for a in reversed(arc)]
        c.fill_polygon(ring, col)
    c.circle(cx, cy, 110, INK, 3)
    c.circle(cx, cy, 70, INK, 3)
    line = (80, 80, 80)                                  # grab line, seized at four points
    c.circle(cx, cy, 122, line, 3)
    for k in range(4):
        a = math.radians(k * 90)
        c.line(cx + 108 * math.cos(a), cy - 108 * math.sin(a), cx + 124 * math.cos(a), cy - 124 * math.sin(a), line, 4)
    return c


def draw_butterfly_valve():
    c = Canvas(320, 260)
    c.rect(20, 60, 300, 200, INK, 3, WATER)               # pipe in section
    c.rect(140, 40, 180, 220, INK, 2, STEEL)              # valve body between the flanges
    c.rect(145, 65, 175, 195, INK, 0, WATER)
    c.line(160, 10, 160, 60, INK, 6)                      # stem
    c.line(130, 10, 190, 10, INK, 6)                      # lever
    c.fill_polygon([(150, 70), (170, 70), (170, 190), (150, 190)], (90, 90, 90))  # disc, closed
    return c


FIGURE_DRAWINGS = {
    "anchor": {"{Σχήμα 1}": draw_stockless_anchor, "{Σχήμα 2}": draw_admiralty_anchor},
    "propeller": {"{Σχήμα}": draw_propeller},
    "globe valve": {"{Σχήμα}": draw_globe_valve},
    "midship section": {"{Σχήμα}": draw_midship_section},
    "bollard": {"{Σχήμα}": draw_bollard},
    "lifebuoy": {"{Σχήμα}": draw_lifebuoy},
    "butterfly valve": {"{Σχήμα}": draw_butterfly_valve},
}


def figure_files(entries):
    files = {}
    for e in entries:
        refs = sorted(set(e.figures))
        if not refs:
            continue
        drawings = FIGURE_DRAWINGS.get(e.headword)
        if drawings is None or set(drawings) != set(refs):
            fail("entry %r refers to %s, drawings for %s" % (e.headword, refs, sorted(drawings or {})))
        for ref, draw in drawings.items():
            digit = ref[len(FIGURE_WORD) + 2:-1]
            name = "fig%d%s.bmp" % (e.number, digit)
            if name in files:
                fail("figure file %s is claimed twice" % name)
            files[name] = draw
    return files


# ---------------------------------------------------------------------------

def main():
    check_only = "--check" in sys.argv
    entries = read_master()
    sort_entries(entries)

    problems = []
    seen_heads = {}
    for e in entries:
        mf = match_form(cp(e.headword), False)
        if mf in seen_heads:
            problems.append("headwords %r and %r have the same match form" % (seen_heads[mf], e.headword))
        seen_heads[mf] = e.headword
        if len(e.greek) > 5:
            problems.append("%r has more than five Greek headwords" % e.headword)
        for text in (e.translation, plain_description(e)) + tuple(g for g, _ in e.greek):
            for p in spelling_problems(text):
                problems.append("%s: %s" % (e.headword, p))
    letters = sorted({english_start_letter(e.headword) for e in entries})
    missing = [c for c in "abcdefghijklmnopqrstuvwxyz" if c not in letters]
    if missing:
        problems.append("no English headwords under " + "".join(missing))

    lines = greek_list(entries)
    seen_greek = {}
    for key, g, text, e in lines:
        if key in seen_greek and seen_greek[key] != e.headword:
            problems.append("Greek headword %r keys like one of %r" % (g.decode("cp1253"), seen_greek[key]))
        seen_greek[key] = e.headword
    greek_initials = {k[0] for k, _, _, _ in lines}
    missing_greek = [ch for ch in "αβγδεζηθικλμνξοπρστυφχψω" if cp(ch)[0] not in greek_initials]
    if missing_greek:
        problems.append("no Greek headwords under " + "".join(missing_greek))

    rows, slots, not_matched, without = simulate_matching(entries, lines)
    for t in not_matched:
        problems.append("Greek list line matches nothing: " + t.decode("cp1253"))
    for e in without:
        problems.append("entry without a Greek headword: " + e.headword)

    figures = figure_files(entries)

    header = make_header()
    olo2 = [header] + [entry_line(e) for e in entries]
    for i, l in enumerate(olo2, 1):
        if not all(0x20 <= ord(ch) < 0x7F for ch in l):
            fail("OLO2 line %d is not 7-bit printable ASCII" % i)
        if l.count("[") and i > 1 and l.find("]") < l.find("["):
            fail("OLO2 line %d: ']' before '['" % i)

    for p in problems:
        print("problem:", p)
    two = sum(1 for s in slots.values() if len(s) >= 2)
    print("%d entries, %d Greek lines, %d Greek rows, %d entries with two or more Greek headwords, %d figures"
          % (len(entries), len(lines), len(rows), two, len(figures)))
    if problems:
        sys.exit(1)
    if check_only:
        return

    with open(OLO2, "wb") as f:
        f.write("".join(l + "\r\n" for l in olo2).encode("ascii"))
    with open(GREEK, "wb") as f:
        f.write(b"".join(text + b"\r\n" for _, _, text, _ in lines))
    os.makedirs(CONTENT, exist_ok=True)
    for old in os.listdir(CONTENT):
        if re.fullmatch(r"fig\d+\.bmp", old) and old not in figures:
            os.remove(os.path.join(CONTENT, old))
    for name, draw in sorted(figures.items()):
        data = draw().shrunk(FIGURE_PIXEL_BYTES).bmp()
        with open(os.path.join(CONTENT, name), "wb") as f:
            f.write(data)
        print("wrote content/%s (%d bytes)" % (name, len(data)))


if __name__ == "__main__":
    main()
