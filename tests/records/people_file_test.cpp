/*
 * Checks the functions that turn the bytes of the people file into rows, rows into fields, and
 * both back again, without any dialog. Most checks are tables of cases run through a parameterised
 * test. They pin down a row of 27 bytes: 16 for the name in GBK, a blank, then the date as
 * yyyy.mm.dd. The last test covers the message for a file that could not be read.
 */
#include "platform/text/gbk.h"
#include "records/people_file.h"
#include "support/bracket_translator.h"

#include <gtest/gtest.h>

namespace orvanta {
namespace {

using Rows = std::vector<QByteArray>;

struct SplitCase {
    QByteArray bytes;
    Rows rows;
};

class SplitRows : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRows, AtEveryKindOfLineEndUpToANul)
{
    EXPECT_EQ(people::splitRows(GetParam().bytes), GetParam().rows);
}

// CR LF counts as one line end only in that order, so "\n\r" ends two empty rows. A final line end
// opens no further row. The cases with a NUL give their length, because a plain literal would stop
// there; in the 8-byte one, "b" is kept and "c" is lost.
INSTANTIATE_TEST_SUITE_P(Files, SplitRows,
                         ::testing::Values(SplitCase{"", {}}, SplitCase{"a\r\nb\r\n", {"a", "b"}},
                                           SplitCase{"a\nb\n", {"a", "b"}}, SplitCase{"a\rb", {"a", "b"}},
                                           SplitCase{"a\r\n\r\nb", {"a", "", "b"}}, SplitCase{"\n\r", {"", ""}},
                                           SplitCase{"last row", {"last row"}},
                                           SplitCase{QByteArray("a\r\nb\0c\r\n", 8), {"a", "b"}},
                                           SplitCase{QByteArray("\0a", 2), {}}));

TEST(PeopleRows, AreWrittenEachWithCrLfAndNoneAsNoBytes)
{
    EXPECT_EQ(people::joinRows({"a", "", "b"}), QByteArray("a\r\n\r\nb\r\n"));
    EXPECT_EQ(people::joinRows({}), QByteArray());
    // An LF-only file comes back with CR LF.
    EXPECT_EQ(people::joinRows(people::splitRows("a\nb")), QByteArray("a\r\nb\r\n"));
}

// Both texts are written in UTF-8 and turned into GBK by the test, since the widths are counted in
// GBK bytes, two for a Chinese character.
struct FormatCase {
    const char* name;  // UTF-8
    int year, month, day;
    const char* row;  // UTF-8 of the GBK row
};

class FormatRow : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRow, KeepsTheTwentySevenByteLayout)
{
    const FormatCase& c = GetParam();
    const QByteArray row = people::formatRow(toGbk(QString::fromUtf8(c.name)), c.year, c.month, c.day);
    EXPECT_EQ(row, toGbk(QString::fromUtf8(c.row)));
    EXPECT_EQ(row.size(), 27);
}

// A year below 1000 gets a leading zero, so 999 becomes 0999 and the columns after it stay put. In
// the last case 1 + 8 × 2 makes 17 bytes; dropping the last character leaves 15, so two blanks
// stand before the date, one as padding and one as the separator.
INSTANTIATE_TEST_SUITE_P(
    Names, FormatRow,
    ::testing::Values(FormatCase{"", 999, 5, 3, "                 0999.05.03"},
                      FormatCase{"Li", 1978, 5, 3, "Li               1978.05.03"},
                      FormatCase{"SixteenBytesName", 2000, 1, 1, "SixteenBytesName 2000.01.01"},
                      FormatCase{"SeventeenBytesNam", 2000, 1, 1, "SeventeenBytesNa 2000.01.01"},
                      // Eight characters fill the 16 bytes; a ninth would be cut in two and is dropped.
                      FormatCase{"张三李四王五赵六", 1990, 12, 31, "张三李四王五赵六 1990.12.31"},
                      FormatCase{"a张三李四王五赵六", 1990, 12, 31, "a张三李四王五赵  1990.12.31"}));

TEST(PeopleRows, NewRowsHaveSixteenBlanksForAName)
{
    EXPECT_EQ(people::newRow(2024, 5, 6), QByteArray("                 2024.05.06"));
}

// An empty optional stands for a field that could not be read, which is different from a number
// out of range: a day of -1 is handed on as it is.
struct ParseCase {
    QByteArray row;
    QByteArray name;
    std::optional<int> year, month, day;
};

class ParseRow : public ::testing::TestWithParam<ParseCase> {};

// Counting from 0, the name is in bytes 0 to 15, the year in 17 to 20, the month in 22 and 23, the
// day in 25 and 26. Leading blanks are accepted, so "  12" is 12, but a trailing blank as in "197
// " spoils the number. A month cut to its first digit gives nothing. The name keeps its padding.
TEST_P(ParseRow, TakesTheFieldsFromTheirBytes)
{
    const people::Fields f = people::parseRow(GetParam().row);
    EXPECT_EQ(f.name, GetParam().name);
    EXPECT_EQ(f.year, GetParam().year);
    EXPECT_EQ(f.month, GetParam().month);
    EXPECT_EQ(f.day, GetParam().day);
}

const std::optional<int> none;

INSTANTIATE_TEST_SUITE_P(Rows, ParseRow,
                         ::testing::Values(ParseCase{"Li               1978.05.03", "Li              ", 1978, 5, 3},
                                           ParseCase{"Tom", "Tom", none, none, none},
                                           ParseCase{"Name               12. 4.-1", "Name            ", 12, 4, -1},
                                           ParseCase{"Cut short        1978.0", "Cut short       ", 1978, none, none},
                                           ParseCase{"Letters          19x8.ab.  ", "Letters         ", none, none,
                                                     none},
                                           ParseCase{"Trailing blank   197 .05.03", "Trailing blank  ", none, 5, 3}));

// A file that cannot be read is named with the reason, in the words of the
// translation when there is one.
TEST(PeopleFile, AnUnreadableFileIsNamedWithTheReason)
{
    people::Reading reading{{FileRead::Status::Failed, {}, QStringLiteral("没有访问权限。")},
                            QStringLiteral("/home/a/orvanta.nam")};
    EXPECT_EQ(people::readErrorText(reading), QStringLiteral("无法读入人员文件“/home/a/orvanta.nam”：没有访问权限。"));
    // Puts brackets around what it translates for as long as it is in scope. The reason arrives
    // already translated and must be inserted as it stands, so the expected text holds one pair of
    // brackets inside the other.
    const testing::BracketTranslator translator("Files");
    reading.file.error = QStringLiteral("[没有访问权限。]");
    EXPECT_EQ(people::readErrorText(reading),
              QStringLiteral("[无法读入人员文件“/home/a/orvanta.nam”：[没有访问权限。]]"));
}

}  // namespace
}  // namespace orvanta
