#!/usr/bin/env python3
"""The Traditional Chinese translations are whole and current.

lupdate reads the sources as the generator in tools/translations does; every
text it finds must stand in both committed translations, with OpenCC's
phrase-level conversion for the place (s2twp for Taiwan, s2hk for Hong Kong)
as its translation, and no translation may be left over. A text changed in
the sources without `make resources` fails here.

Usage: translations_test.py LUPDATE SOURCE_FOLDER TRANSLATIONS_FOLDER
"""

import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

VARIANTS = {"zh_TW": "s2twp.json", "zh_HK": "s2hk.json"}


def messages(path, with_translations):
    found = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            key = (name, message.findtext("source"), message.findtext("comment") or "")
            found[key] = message.findtext("translation") if with_translations else None
    return found


SEPARATOR = "\n#%#%#\n"  # a line OpenCC leaves as it is


def converted(texts, config):
    """Each text through OpenCC, one call for them all."""
    result = subprocess.run(["opencc", "-c", config], input=SEPARATOR.join(texts), capture_output=True, text=True,
                            check=True)
    pieces = result.stdout.split(SEPARATOR)
    if len(pieces) != len(texts):
        raise RuntimeError("OpenCC gave %d texts back for %d" % (len(pieces), len(texts)))
    return pieces


def main():
    lupdate, sources, translations = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as work:
        source_ts = work + "/source.ts"
        subprocess.run([lupdate, "-silent", "-locations", "none", "-no-obsolete", "-extensions", "cpp,h", sources,
                        "-ts", source_ts], check=True)
        wanted = messages(source_ts, False)
    if not wanted:
        print("lupdate found no texts in %s" % sources)
        return 1
    failures = []
    for language, config in VARIANTS.items():
        committed = messages("%s/orvanta_%s.ts" % (translations, language), True)
        missing = sorted(set(wanted) - set(committed))
        stale = sorted(set(committed) - set(wanted))
        if missing or stale:
            failures.append("%s: %d texts without a translation %r, %d translations of no text %r (run make resources)"
                            % (language, len(missing), missing[:5], len(stale), stale[:5]))
            continue
        keys = sorted(wanted)
        for key, expected in zip(keys, converted([key[1] for key in keys], config)):
            if committed[key] != expected:
                failures.append("%s: %r is translated %r, OpenCC gives %r" % (language, key[1], committed[key],
                                                                             expected))
            if not committed[key] and key[1]:
                failures.append("%s: %r has an empty translation" % (language, key[1]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
