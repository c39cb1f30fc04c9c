#!/usr/bin/env python3
"""The window as a reader of Traditional Chinese meets it.

Starts the real program with LANG set to Taiwan's or Hong Kong's Chinese and
reads over AT-SPI every text it shows: the names, descriptions and values
of the main window's controls and status panels, the daily tips of a
fortnight of query days, the critical-day table, the help text, the About,
cycle and people dialogs, and Qt's own print dialog. Each text must be in
the place's Traditional form already: OpenCC's conversion for the place
(s2twp, s2hk) gives it back unchanged, and the texts the program is known
for come in their Traditional words.

Usage: traditional_window.py LOCALE PROGRAM    (LOCALE: zh_TW.UTF-8 or zh_HK.UTF-8)
Exit code 0 when every text reads right, 1 when one does not, 77 when no
session bus or accessibility bus can be started on this machine.
"""

import datetime
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11y_session import Session, descendants, fail, run, safely, wait_for  # noqa: E402

CONVERSIONS = {"zh_TW": "s2twp.json", "zh_HK": "s2hk.json"}
# Texts of the program in the place's words, where Simplified would differ.
EXPECTED = {"zh_TW": ["查詢日期", "列印", "人員資訊", "每日提示"], "zh_HK": ["查詢日期", "打印", "人員信息", "每日提示"]}
SEPARATOR = "\n#%#%#\n"


def texts_of(session, root):
    """Every name, description and text of the objects under root."""
    session.app.clear_cache()
    found = set()
    for accessible in [root] + list(descendants(root)):
        for read in (lambda: accessible.name, lambda: accessible.description):
            text = safely(read)
            if text:
                found.add(text)
        content = safely(lambda: accessible.queryText())
        if content is not None:
            text = safely(lambda: content.getText(0, -1))
            if text:
                found.add(text)
    return found


def tip(session):
    bars = [b for b in descendants(session.frame) if safely(lambda: b.getRoleName()) == "status bar"]
    for bar in bars:
        panels = [safely(lambda: p.name) for p in descendants(bar)]
        if len(panels) == 2:
            return panels[1]
    return None


def dialog_texts(session, open_keys, title, control=False):
    session.keys(*open_keys, control=control)
    dialog = wait_for(lambda: session.window(title), 10)
    if dialog is None:
        fail("the window %s did not open" % title)
    found = texts_of(session, dialog)
    session.keys("Escape", title=title)
    if not wait_for(lambda: session.window(title) is None, 10):
        fail("the window %s did not close on Escape" % title)
    return found


def not_in_the_place_s_form(texts, conversion):
    texts = sorted(texts)
    result = subprocess.run(["opencc", "-c", conversion], input=SEPARATOR.join(texts), capture_output=True,
                            text=True, check=True)
    converted = result.stdout.split(SEPARATOR)
    if len(converted) != len(texts):
        fail("OpenCC gave %d texts back for %d" % (len(converted), len(texts)))
    return [(text, again) for text, again in zip(texts, converted) if text != again]


def check(argv):
    locale, program = argv[0], os.path.abspath(argv[1])
    place = locale.split(".")[0]
    # Qt has no Hong Kong texts of its own: its print dialog speaks Taiwan's Traditional there too.
    titles = {"zh_TW": ("計算女性月經週期", "人員資訊管理", "列印"), "zh_HK": ("計算女性月經週期", "人員信息管理", "列印")}
    cycle_title, people_title, print_title = titles[place]
    session = Session(program, datetime.date(1988, 2, 29), datetime.date(2024, 5, 6), language=locale)
    try:
        session.start()
        texts = texts_of(session, session.frame)
        for expected in EXPECTED[place]:
            if not any(expected in text for text in texts):
                fail("no text of the window says %s" % expected)
        # A fortnight of daily tips.
        chart = session.find("曲線圖")
        chart.queryComponent().grabFocus()
        tips = set()
        for _ in range(14):
            before = tip(session)
            session.keys("Right")
            wait_for(lambda: tip(session) != before, 5)
            tips.add(tip(session))
        tips.discard(None)
        if len(tips) < 5:
            fail("the tips did not change from day to day: %r" % tips)
        texts |= tips
        session.keys("F5")
        table = wait_for(lambda: safely(lambda: session.find("臨界日")))
        if table is None:
            fail("the critical-day view did not open")
        texts |= texts_of(session, table)
        session.keys("F5")
        texts |= dialog_texts(session, ["F1"], "幫助")
        texts |= dialog_texts(session, ["F3"], cycle_title)
        texts |= dialog_texts(session, ["F2"], people_title)
        session.click(session.find("關於"))
        about = wait_for(lambda: session.window("關於"), 10)
        if about is None:
            fail("About did not open")
        texts |= texts_of(session, about)
        session.keys("Escape", title="關於")
        wait_for(lambda: session.window("關於") is None, 10)
        # Qt's own print dialog, in the place's script.
        printing = dialog_texts(session, ["p"], print_title, control=True)
        if not any(text.startswith(print_title) for text in printing):
            fail("Qt's print dialog has no %s button: %r" % (print_title, sorted(printing)[:20]))
        texts |= printing
        simplified = not_in_the_place_s_form(texts, CONVERSIONS[place])
        if simplified:
            fail("%d of %d texts are not in %s's form: %r" % (len(simplified), len(texts), place, simplified[:10]))
        print("%s: %d texts, every one in Traditional form" % (place, len(texts)))
        session.stop()
    finally:
        session.close()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(run(check, __file__))
