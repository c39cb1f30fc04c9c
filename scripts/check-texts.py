#!/usr/bin/env python3
"""Fails when a shown text in the sources bypasses Qt's translation.

Every string literal in a .cpp or .h file under the given folder that holds
a CJK character or full-width punctuation must be a whole argument of tr(),
QCoreApplication::translate(), QT_TR_NOOP() or QT_TRANSLATE_NOOP(), so that
lupdate finds it. Adjacent literals count as one (the compiler joins them),
wherever their lines break; raw literals may span lines; escapes are read
as the compiler reads them. Comments are no texts. The only other literal
allowed is the font face name "宋体", which names a font and is never shown.
A character literal holding such a character is always reported.

Usage: check-texts.py FOLDER   (exit 0: all translatable; 1: a list of
file:line for each literal that is not; 2: bad usage)
"""

import os
import re
import sys

# Literals allowed outside translation, exactly as written: font face names.
ALLOWED_LITERALS = {"宋体"}

# The calls whose literal arguments lupdate collects. A name in
# TRANSLATE_NAMES counts only when qualified by one of the classes given.
TR_NAMES = {"tr", "QT_TR_NOOP", "QT_TRANSLATE_NOOP"}
TRANSLATE_NAMES = {"translate": {"QCoreApplication"}}

# CJK ideographs and the punctuation of Chinese text: CJK symbols and
# punctuation, kana and bopomofo, enclosed and compatibility forms, the
# vertical and small forms, the full-width forms, and the marks Chinese
# text writes full width although Unicode files them elsewhere (the middle
# dot, dashes, curly quotation marks, the ellipsis).
SHOWN_RANGES = [
    (0x00B7, 0x00B7),  # middle dot
    (0x2014, 0x2026),  # dashes, quotation marks, ellipsis
    (0x2E80, 0x2FDF),  # radicals
    (0x3000, 0x303F),  # CJK symbols and punctuation (、。「」)
    (0x3040, 0x31FF),  # kana, bopomofo, strokes
    (0x3200, 0x4DBF),  # enclosed, compatibility, extension A
    (0x4E00, 0x9FFF),  # unified ideographs
    (0xF900, 0xFAFF),  # compatibility ideographs
    (0xFE10, 0xFE1F),  # vertical forms
    (0xFE30, 0xFE6F),  # compatibility and small forms
    (0xFF00, 0xFFEF),  # full-width and half-width forms (，：（）％)
    (0x20000, 0x3FFFF),  # supplementary ideographs
]


def is_shown_char(ch):
    code = ord(ch)
    return any(low <= code <= high for low, high in SHOWN_RANGES)


class Token:
    __slots__ = ("kind", "text", "line", "value")

    def __init__(self, kind, text, line, value=None):
        self.kind = kind  # "str", "char", "ident", "punct", "number"
        self.text = text
        self.line = line
        self.value = value  # decoded text of a string literal


SIMPLE_ESCAPES = {
    "n": 0x0A, "t": 0x09, "r": 0x0D, "a": 0x07, "b": 0x08, "f": 0x0C, "v": 0x0B,
    "\\": 0x5C, "'": 0x27, '"': 0x22, "?": 0x3F, "0": 0x00,
}


def decode_body(body, wide):
    """The text a literal's body stands for. Byte escapes in a narrow
    literal are UTF-8 bytes, as in the sources; in a wide one, code points."""
    out = bytearray()

    def put_code_point(code):
        try:
            out.extend(chr(code).encode("utf-8"))
        except (ValueError, UnicodeEncodeError):
            pass

    i = 0
    n = len(body)
    while i < n:
        ch = body[i]
        if ch != "\\" or i + 1 >= n:
            out.extend(ch.encode("utf-8", "surrogatepass"))
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            digits = m.group(0) if m else "0"
            value = int(digits, 16)
            i += 2 + (len(m.group(0)) if m else 0)
        elif nxt in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            value = int(m.group(0), 8)
            i += 1 + len(m.group(0))
        elif nxt in "uU":
            width = 4 if nxt == "u" else 8
            digits = body[i + 2:i + 2 + width]
            i += 2 + width
            try:
                put_code_point(int(digits, 16))
            except ValueError:
                pass
            continue
        else:
            value = SIMPLE_ESCAPES.get(nxt, ord(nxt))
            i += 2
        if wide:
            put_code_point(value)
        else:
            out.append(value & 0xFF)
    return out.decode("utf-8", "replace")


IDENT_START = re.compile(r"[A-Za-z_]")
IDENT = re.compile(r"[A-Za-z_0-9]*")
NUMBER = re.compile(r"(?:\.?[0-9])(?:[eEpP][+-]|[0-9A-Za-z_.']|)*")
PREFIX = re.compile(r"(u8|u|U|L)?(R)?$")


def tokenize(text):
    """The tokens of a C++ source: comments dropped, literals decoded."""
    tokens = []
    i = 0
    n = len(text)
    line = 1
    while i < n:
        ch = text[i]
        if ch == "\n":
            line += 1
            i += 1
        elif ch in " \t\r\f\v":
            i += 1
        elif ch == "\\" and text.startswith("\n", i + 1):
            line += 1
            i += 2
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            # A comment continued by a backslash goes on to the next line.
            while end < n and text[end - 1] == "\\":
                line += 1
                nxt = text.find("\n", end + 1)
                end = n if nxt < 0 else nxt
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += text.count("\n", i, end)
            i = end
        elif IDENT_START.match(ch):
            m = IDENT.match(text, i + 1)
            word = text[i:m.end()]
            j = m.end()
            prefix = PREFIX.match(word)
            if prefix and j < n and text[j] in "\"'":
                i = read_literal(text, i, j, prefix.group(1) or "", bool(prefix.group(2)), line, tokens)
                line = tokens[-1].line + tokens[-1].text.count("\n")
                continue
            tokens.append(Token("ident", word, line))
            i = j
        elif ch in "\"'":
            i = read_literal(text, i, i, "", False, line, tokens)
            line = tokens[-1].line + tokens[-1].text.count("\n")
        elif ch.isdigit() or (ch == "." and i + 1 < n and text[i + 1].isdigit()):
            m = NUMBER.match(text, i)
            tokens.append(Token("number", m.group(0), line))
            i = m.end()
        elif text.startswith("::", i):
            tokens.append(Token("punct", "::", line))
            i += 2
        else:
            tokens.append(Token("punct", ch, line))
            i += 1
    return tokens


def read_literal(text, start, quote_at, encoding, raw, line, tokens):
    """Reads the literal whose quote is at quote_at; returns where it ends."""
    quote = text[quote_at]
    n = len(text)
    wide = encoding in ("u", "U", "L")
    if raw and quote == '"':
        open_paren = text.find("(", quote_at + 1)
        delimiter = text[quote_at + 1:open_paren]
        closing = ")" + delimiter + '"'
        end = text.find(closing, open_paren + 1)
        end = n if end < 0 else end
        body = text[open_paren + 1:end]
        stop = min(n, end + len(closing))
        value = body
    else:
        j = quote_at + 1
        while j < n and text[j] != quote and text[j] != "\n":
            j += 2 if text[j] == "\\" else 1
        body = text[quote_at + 1:min(j, n)]
        stop = min(n, j + 1)
        value = decode_body(body, wide)
    # A user-defined suffix (_s, _L1) belongs to the literal.
    m = re.match(r"[A-Za-z_][A-Za-z_0-9]*", text[stop:])
    if m:
        stop += m.end()
    kind = "str" if quote == '"' else "char"
    tokens.append(Token(kind, text[start:stop], line, value))
    return stop


def callee_of(tokens, open_index):
    """The name and qualifier of the call whose '(' is at open_index."""
    k = open_index - 1
    if k < 0 or tokens[k].kind != "ident":
        return None, None
    name = tokens[k].text
    qualifier = None
    if k >= 2 and tokens[k - 1].text == "::" and tokens[k - 2].kind == "ident":
        qualifier = tokens[k - 2].text
    return name, qualifier


def is_translated_argument(tokens, first, last):
    """Whether tokens[first..last] form a whole argument of a translating call."""
    if first == 0 or last + 1 >= len(tokens):
        return False
    before = tokens[first - 1].text
    after = tokens[last + 1].text
    if before not in ("(", ",") or after not in (")", ","):
        return False
    # Find the '(' that opens the argument list holding the literal.
    depth = 0
    k = first - 1
    while k >= 0:
        t = tokens[k].text
        if tokens[k].kind == "punct":
            if t in ")]}":
                depth += 1
            elif t in "([{":
                if depth == 0:
                    break
                depth -= 1
            elif t == ";" and depth == 0:
                return False
        k -= 1
    if k < 0 or tokens[k].text != "(":
        return False
    name, qualifier = callee_of(tokens, k)
    if name in TR_NAMES:
        return True
    if name in TRANSLATE_NAMES:
        return qualifier in TRANSLATE_NAMES[name]
    return False


def check_file(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        text = f.read()
    tokens = tokenize(text)
    problems = []
    i = 0
    while i < len(tokens):
        tok = tokens[i]
        if tok.kind not in ("str", "char"):
            i += 1
            continue
        last = i
        if tok.kind == "str":
            while last + 1 < len(tokens) and tokens[last + 1].kind == "str":
                last += 1
        value = "".join(tokens[k].value for k in range(i, last + 1))
        if any(is_shown_char(ch) for ch in value):
            allowed = (tok.kind == "str" and value in ALLOWED_LITERALS) or (
                tok.kind == "str" and is_translated_argument(tokens, i, last))
            if not allowed:
                problems.append((tok.line, value))
        i = last + 1
    return problems


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check-texts.py SOURCE_FOLDER", file=sys.stderr)
        return 2
    root = argv[1]
    failures = 0
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            for line, value in check_file(path):
                shown = value if len(value) <= 40 else value[:40] + "…"
                shown = shown.replace("\\", "\\\\").replace("\n", "\\n").replace('"', '\\"')
                print(f"{os.path.relpath(path, os.path.dirname(os.path.abspath(root)))}:{line}: "
                      f"untranslated text \"{shown}\"")
                failures += 1
    if failures:
        print(f"{failures} text(s) not routed through tr() or QCoreApplication::translate()",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
