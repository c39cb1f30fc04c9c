#!/usr/bin/env python3
"""The source text check: what it lets pass and what it reports.

Each case is a small source tree written to a temporary folder; the check
runs on it as ctest runs it on src/.
"""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-texts.py")


def run_check(files):
    """Runs the check on a tree of the given files; returns (exit code, reported lines)."""
    with tempfile.TemporaryDirectory() as root:
        src = os.path.join(root, "src")
        for name, text in files.items():
            path = os.path.join(src, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        os.makedirs(src, exist_ok=True)
        done = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True, encoding="utf-8")
        return done.returncode, [line for line in done.stdout.splitlines() if line]


def reported(code):
    """The file:line places reported for one file a.cpp holding the code."""
    status, lines = run_check({"layer/a.cpp": code})
    places = [line.split(": ", 1)[0] for line in lines]
    assert (status == 1) == bool(places), (status, lines)
    return places


class PassesTranslatedTexts(unittest.TestCase):
    def test_every_translating_call_and_marker(self):
        code = '''
QString a() { return tr("确定"); }
QString b() { return QObject::tr("取消", "button"); }
QString c() { return QCoreApplication::translate("Report", "星期%1").arg(1); }
const char* d = QT_TR_NOOP("学习");
const char* e[] = {QT_TRANSLATE_NOOP("Report", "考试"), QT_TRANSLATE_NOOP("Report", "，")};
'''
        self.assertEqual(reported(code), [])

    def test_literals_joined_over_lines_and_raw_literals(self):
        code = '''
QString a()
{
    return QCoreApplication::translate("Files",
                                       "程序所在的文件夹不能写入，"
                                       "所以无法保存。");
}
QString b() { return tr(R"(第一行
第二行)"); }
QString c() { return tr(
    "宜："); }
'''
        self.assertEqual(reported(code), [])

    def test_comments_ascii_texts_and_the_font_face(self):
        code = '''
// 注释里的"中文"不是文字
/* 块注释里的 "中文" 也不是 */
const char* face = "宋体";
QString name = QStringLiteral("MS Serif");
'''
        self.assertEqual(reported(code), [])


class ReportsUntranslatedTexts(unittest.TestCase):
    def test_a_plain_or_wrapped_literal(self):
        code = '''const char* a = "平常";
QString b = QStringLiteral("智力");
QString c = QString::fromUtf8("情绪");
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:1", "src/layer/a.cpp:2", "src/layer/a.cpp:3"])

    def test_punctuation_alone_full_width_or_curly(self):
        code = '''QString a = QStringLiteral("，");
QString b = QStringLiteral("“%1”");
QString c = QStringLiteral("100％");
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:1", "src/layer/a.cpp:2", "src/layer/a.cpp:3"])

    def test_joined_literals_where_one_is_chinese(self):
        code = '''QString a = QStringLiteral("first piece, "
                           "第二部分");
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:1"])

    def test_raw_literal_and_the_lines_after_it(self):
        code = '''const char* a = R"x(第一行
第二行)x";
const char* b = "第三行";
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:1", "src/layer/a.cpp:3"])

    def test_prefixed_literals_escapes_and_characters(self):
        code = '''auto a = u8"中文";
auto b = u"中文";
auto c = "\\xe4\\xb8\\x80";
auto d = u'，';
auto e = "\\u4e00";
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:%d" % n for n in range(1, 6)])

    def test_a_literal_that_is_only_a_piece_of_an_argument(self):
        code = '''QString a = tr(ok ? "好" : "坏");
QString b = tr(QStringLiteral("中文"));
QString c = QCoreApplication::translate("Report", "星期" + day);
'''
        self.assertEqual(
            reported(code),
            ["src/layer/a.cpp:1", "src/layer/a.cpp:1", "src/layer/a.cpp:2", "src/layer/a.cpp:3"])

    def test_translate_without_its_class_and_other_faces(self):
        code = '''QString a = translate("Report", "平常");
QString b = qApp->translate("Report", "平常");
const char* c = "黑体";
const char* d = "宋体 ";
'''
        self.assertEqual(reported(code), ["src/layer/a.cpp:%d" % n for n in range(1, 5)])

    def test_headers_and_nested_folders_too_but_no_other_files(self):
        status, lines = run_check({
            "a/b/c.h": 'inline const char* x = "中文";\n',
            "a/notes.txt": '"中文"\n',
            "d.cpp": 'auto y = "ok";\n',
        })
        self.assertEqual(status, 1)
        self.assertEqual([line.split(": ", 1)[0] for line in lines], ["src/a/b/c.h:1"])

    def test_a_clean_tree_passes(self):
        self.assertEqual(run_check({"d.cpp": 'auto y = tr("好");\n'}), (0, []))


if __name__ == "__main__":
    unittest.main()
