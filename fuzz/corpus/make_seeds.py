#!/usr/bin/env python3
"""Writes the seed corpora of the two fuzz targets:

  fuzz/corpus/loader        inputs of loader_fuzz (flags byte, four index files)
  fuzz/corpus/rtf           inputs of rtf_fuzz (RTF documents and plain text)
  fuzz/corpus/loader-large  the whole bundled dictionary, and a Greek file decoded
                            on the second thread by its own size: run as they
                            are, not fuzzed
  fuzz/corpus/rtf-large     a whole source as one document: likewise

Each seed aims at one road of the code; the names say which. The large ones
take tens of milliseconds each under the sanitizers, so a fuzzing run that
mutated them would try a few hundred inputs a second instead of thousands;
they are replayed (`loader_fuzz fuzz/corpus/loader-large/*`). Small inputs
reach the second thread through flag bit 7.
Run this from anywhere whenever the input format of a target changes.
"""
import os
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOADER = os.path.join(TOP, "fuzz", "corpus", "loader")
RTF = os.path.join(TOP, "fuzz", "corpus", "rtf")
LOADER_LARGE = LOADER + "-large"
RTF_LARGE = RTF + "-large"
SEP = b"\n@@\n"

# Flags of loader_fuzz.
MAIN, GREEK, USER, USER_GREEK = 1, 2, 4, 8
PLAIN, MAIN_READ_ERROR, USER_READ_ERROR, THREADED = 0x10, 0x20, 0x40, 0x80
ALL = MAIN | GREEK | USER | USER_GREEK


def g(text):
    return text.encode("cp1253")


def english(number, headword, offset=513, length=10, translation=b"", match=b"01"):
    """A plain shipped English line: number 1-5, headword 6-128, offset
    129-136, length 137-141, "L", match start 143-144, "00000", translation."""
    return (b"%05d" % number + headword.ljust(123)[:123] + b"%08d" % offset + b"%05d" % length + b"L" + match +
            b"00000" + translation)


def greek(first, second, headword):
    return b"%05d%05d" % (first, second) + headword


def user_english(number, own, headword, offset, length):
    """A plain user English line: after-number 1-5, own number 6-10, headword
    11-90, offset 91-98, length 99-103 (an addition when 1-5 equals 6-10)."""
    return b"%05d%05d" % (number, own) + headword.ljust(80)[:80] + b"%08d%05d" % (offset, length)


def user_greek(number, own, headword):
    return b"%05d%05d" % (number, own) + headword


def lines(rows, end=b"\r\n"):
    return end.join(rows)


def loader_input(flags, main=b"", greek_=b"", user=b"", user_greek_=b""):
    return bytes([flags]) + SEP.join([main, greek_, user, user_greek_])


def small_dictionary():
    main = lines([
        english(1, b"anchor"),
        english(2, b"bow", translation=g("πλώρη")),
        english(3, b"cargo", translation=g("φορτίο")),
        english(4, b"deck"),
    ])
    gr = lines([greek(1, 0, g("άγκυρα")), greek(2, 4, g("βαρδιάνος")), greek(3, 0, g("γέφυρα")),
                greek(9, 0, g("δέλτα"))])
    user = lines([
        user_english(2, 5, b"user entry", 1, 10),
        user_english(3, 3, b"", 11, 5),  # an addition to entry 3
        user_english(3, 6, b"more", 16, 0),
    ])
    ugr = lines([user_greek(2, 5, g("ε")), user_greek(9, 6, g("ζ"))])
    return main, gr, user, ugr


def loader_seeds():
    main, gr, user, ugr = small_dictionary()
    seeds = {
        "plain-all": loader_input(ALL | PLAIN, main, gr, user, ugr),
        "plain-shipped-only": loader_input(MAIN | GREEK | PLAIN, main, gr),
        "missing-english": loader_input(GREEK | USER | USER_GREEK | PLAIN, b"", gr, user, ugr),
        "missing-greek": loader_input(MAIN | USER | PLAIN, main, b"", user, ugr),
        "plain-truncated": loader_input(ALL | PLAIN, english(1, b"anchor") + b"\r\n00002bow      ", gr,
                                        b"00002" + b"00005user  ", ugr),
        "read-error-shipped": loader_input(ALL | PLAIN | MAIN_READ_ERROR, main + b"\r\n00005partial", gr, user, ugr),
        "read-error-user": loader_input(ALL | PLAIN | USER_READ_ERROR, main, gr, user + b"\r\n000040000", ugr),
        "read-error-after-ctrl-z": loader_input(ALL | PLAIN | MAIN_READ_ERROR, main + b"\x1a00005", gr, user, ugr),
        "ctrl-z-and-nul": loader_input(ALL | PLAIN, main.replace(b"deck", b"de\x00k"), gr + b"\r\n\x1a" + greek(4, 0, b"x"),
                                       user, ugr),
        "bad-fields": loader_input(ALL | PLAIN, lines([english(1, b"anchor"), b"0000" + b"x" + english(2, b"bow")[5:]]),
                                   lines([greek(1, 0, b"a"), b"0000100 01b"]),
                                   lines([user_english(1, 0, b"own number 0", 1, 1),
                                          user_english(1, 7, b"ok", 1, 1), b"00001000x8" + b" " * 93]),
                                   lines([user_greek(1, 0, b"a"), b"00001abcde"])),
        "numbers-past-16-bits": loader_input(ALL | PLAIN, lines([english(70000 % 100000, b"big"), english(1, b"a")]),
                                             lines([greek(1, 70000, b"x")]), lines([user_english(1, 70000, b"u", 1, 1)]),
                                             ugr),
        "blank-padded-numbers": loader_input(MAIN | GREEK | PLAIN, lines([b"    1" + english(1, b"a")[5:]]),
                                             lines([b"    1    0" + g("α")])),
        "threaded-small": loader_input(ALL | PLAIN | THREADED, main, gr, user, ugr),
        # Greek links that lie more than 64 rows on, or nowhere: the indexed search.
        "far-links": loader_input(ALL | PLAIN, b"#R100\r\n" + english(1, b"row"), lines([
            greek(100, 0, b"far"), greek(99999, 0, b"nowhere"), greek(50, 7, b"x")]),
            b"#R080\r\n" + user_english(1, 200, b"user", 1, 1), user_greek(1, 100, b"g")),
    }
    large = {
    }
    # A Greek file big enough to be decoded on the second thread by itself.
    big_greek = [greek(1 + i % 400, 0, g("ελληνικό λήμμα %d" % i)) for i in range(2300)]
    large["threaded-large"] = loader_input(MAIN | GREEK | PLAIN, b"#R400\r\n" + english(1, b"entry"),
                                           lines(big_greek))
    # The bundled dictionary's own shipped files, scrambled as shipped.
    data = os.path.join(TOP, "build", "datagen", "Data")
    if os.path.exists(os.path.join(data, "NorvikaI.tbo")):
        with open(os.path.join(data, "NorvikaI.tbo"), "rb") as f:
            en = f.read()
        with open(os.path.join(data, "NorvikaHI.tbo"), "rb") as f:
            el = f.read()
        large["shipped-sample"] = loader_input(MAIN | GREEK, en, el)
        # Its first lines: the scrambling's key is the line number, so they
        # are shipped lines as they are.
        head = lambda b, n: b"\r\n".join(b.split(b"\r\n")[:n])
        seeds["shipped-sample-head"] = loader_input(MAIN | GREEK, head(en, 40), head(el, 40))
    else:
        print("build/datagen/Data is not built: no shipped-sample seed", file=sys.stderr)
    return seeds, large


def rtf_seeds():
    with open(os.path.join(TOP, "utils", "Docs", "OLO2.tbo"), "rb") as f:
        source = f.read().split(b"\r\n")
    header = b"{" + source[0] + b"\r\n"
    entries = [l for l in source[1:] if l]
    seeds = {
        "plain-text": g("απλό κείμενο, όχι RTF\r\nδεύτερη γραμμή"),
        "empty-group": b"{\\rtf1}",
        "unbalanced-open": b"{\\rtf1\\ansi {\\b bold",
        "unbalanced-close": b"{\\rtf1 text}} more}",
        "escapes": b"{\\rtf1\\ansi\\ansicpg1253 \\'e1\\'E2\\'g1 \\\\ \\{ \\} \\~ \\- \\_ \\* end}",
        "unicode": b"{\\rtf1\\uc1 \\u969?\\u-3998?\\uc2 \\u8594\\'3f\\'3f x\\uc0\\u8730 y}",
        "specials": b"{\\rtf1 a\\tab b\\line c\\par d\\page e\\sect f\\emdash\\endash\\enspace\\emspace\\qmspace"
                    b"\\bullet\\lquote\\rquote\\ldblquote\\rdblquote g}",
        "formatting": b"{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset161 Arial;}{\\f1\\froman Times;}}"
                      b"{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                      b"\\pard\\qc\\li720\\ri360\\fi-360\\sb120\\sa60 {\\b\\i\\ul\\cf1\\f1\\fs28 centred}"
                      b"\\par\\pard\\qr\\ulw x\\uld y\\uldb z\\ulwave w\\ulth v\\uldash u\\ulnone\\par"
                      b"\\qj\\super 2\\nosupersub\\sub 3\\plain\\up6 4\\dn6 5\\b0\\i0 done}",
        "destinations": b"{\\rtf1{\\info{\\title t}}{\\*\\generator g;}{\\stylesheet{\\s0 Normal;}}{\\header h}"
                        b"{\\footer f}{\\footnote n}{\\pict\\wmetafile8 0a0b}{\\object o}{\\*\\unknown u}"
                        b"{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt shown}}{\\xe index}{\\tc toc}"
                        b"{\\*\\bkmkstart b}{\\*\\bkmkend b} visible}",
        "bin": b"{\\rtf1 before \\bin5 {}\\\x00x after \\bin-3 \\bin99999999999 end}",
        "table": b"{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\trowd\\intbl {c\\nestcell}\\cell\\row}",
        "long-words": b"{\\rtf1\\" + b"a" * 300 + b"123456789012345 x\\fs-99999999999 \\u99999999999 y}",
        "deep-groups": b"{\\rtf1 " + b"{" * 3000 + b"deep" + b"}" * 3000 + b"}",
        "lone-cr-lf": b"{\\rtf1 a\rb\nc\r\nd\\\r\ne\\\nf}",
        "description": header + entries[0] + b"}\r\n",
        "text-after-document": b"{\\rtf1 doc} trailing \\par text",
        "not-rtf-brace": b"{\\rtx1 not rtf}",
    }
    # Real descriptions behind the real header; twenty of them as one
    # document, and the whole source as one large document.
    for n, i in enumerate([1, len(entries) // 2, len(entries) - 1]):
        seeds["sample-entry-%d" % n] = header + entries[i] + b"}\r\n"
    seeds["first-twenty-entries"] = header + b"\\par ".join(entries[:20]) + b"}\r\n"
    large = {"whole-source": header + b"\\par ".join(entries) + b"}\r\n"}
    return seeds, large


def write(folder, seeds):
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    for folders, (seeds, large) in (((LOADER, LOADER_LARGE), loader_seeds()), ((RTF, RTF_LARGE), rtf_seeds())):
        write(folders[0], seeds)
        write(folders[1], large)
