/*
 * Checks a number field whose text and value are two views of one content: code sets either, while
 * keys, steps and the wheel change it as a user would. Reading never fails, since text that is no
 * integer counts as 0, and steps start from that reading. Limits act on written values, and the
 * length acts on typed keys.
 */
#include "platform/widgets/spin_edit.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

struct ReadCase {
    const char* text;
    int value;
};

class SpinEditReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SpinEditReadTest, ReadsTextThatIsNoIntegerAsZero)
{
    SpinEdit field;
    // Leaves room for the longest case, 11 digits, so that the text is read whole.
    field.setMaxLength(32);
    field.setText(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(field.Value(), GetParam().value);
}

// No leading part of a text is taken: "12x" gives 0, not 12. 99999999999 overflows an int and
// gives 0 too, while 2147483647, the largest 32-bit value, still reads.
INSTANTIATE_TEST_SUITE_P(Texts, SpinEditReadTest,
                         ::testing::Values(ReadCase{"", 0}, ReadCase{"-", 0}, ReadCase{"abc", 0}, ReadCase{"12x", 0},
                                           ReadCase{"99999999999", 0}, ReadCase{"-17", -17}, ReadCase{"2024", 2024},
                                           ReadCase{"2147483647", 2147483647}));

TEST(SpinEdit, WritesClampToTheLimitsAndNoLimitsWhenBothAreEqual)
{
    SpinEdit year;
    year.setLimits(0, 9999);
    year.setValue(10000);
    EXPECT_EQ(year.text(), QStringLiteral("9999"));
    year.setValue(-1);
    EXPECT_EQ(year.Value(), 0);

    // No limits are set on this field, so a negative value goes in as it is.
    SpinEdit day;
    day.setValue(-30);
    EXPECT_EQ(day.Value(), -30);
}

TEST(SpinEdit, FiresOnEveryChangeOfItsTextAlsoFromCode)
{
    SpinEdit field;
    int changes = 0;
    QObject::connect(&field, &SpinEdit::changed, [&] { ++changes; });
    field.setValue(5);
    field.setText(QStringLiteral("-"));
    field.setText(QString());
    // One notice for each write: "5", "-" and the empty text. A handler is therefore also called
    // while the field holds no number.
    EXPECT_EQ(changes, 3);
}

TEST(SpinEdit, StepsFromTheValueItReads)
{
    SpinEdit month;
    month.setMaxLength(2);
    month.setValue(12);
    month.stepBy(1);
    EXPECT_EQ(month.Value(), 13);
    // "x" reads as 0, so one step down writes -1.
    month.setText(QStringLiteral("x"));
    month.stepBy(-1);
    EXPECT_EQ(month.Value(), -1);

    SpinEdit year;
    year.setLimits(0, 9999);
    year.setValue(0);
    year.stepBy(-1);
    EXPECT_EQ(year.Value(), 0);
}

TEST(SpinEdit, TypingStopsAtItsLengthButCodeWritesWholeValues)
{
    SpinEdit day;
    day.setMaxLength(2);
    day.setText(QString());
    QTest::keyClicks(&day, QStringLiteral("1234"));
    EXPECT_EQ(day.text(), QStringLiteral("12"));
    // 123 is longer than the two places allowed for typing, yet a value from code is not cut to
    // 12.
    day.setValue(123);
    EXPECT_EQ(day.Value(), 123);
}

struct TypedCase {
    const char* typed;
    const char* shown;
};

class SpinEditTypingTest : public ::testing::TestWithParam<TypedCase> {};

// Letters, signs after the first place and other digits never get in.
TEST_P(SpinEditTypingTest, TakesDigitsAndALeadingMinusOnly)
{
    SpinEdit year;
    year.setMaxLength(5);
    year.setText(QString());
    QTest::keyClicks(&year, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(year.text(), QString::fromUtf8(GetParam().shown));
}

// A refused key is dropped alone and the typing goes on: in "1-2" the minus comes second and is
// lost, which leaves 12.
INSTANTIATE_TEST_SUITE_P(Keys, SpinEditTypingTest,
                         ::testing::Values(TypedCase{"2o24", "224"}, TypedCase{"-12", "-12"}, TypedCase{"1-2", "12"},
                                           TypedCase{"--3", "-3"}, TypedCase{"+7", "7"}, TypedCase{" 8.5", "85"},
                                           TypedCase{"x", ""}));

TEST(SpinEdit, WritingTheSameValueBackKeepsTheCursor)
{
    SpinEdit year;
    year.setValue(2024);
    QTest::keyClick(&year, Qt::Key_Home);
    // The cursor now stands after the first 2. If the write below moved it, the typed 1 would not
    // land there and give 21024.
    QTest::keyClick(&year, Qt::Key_Right);
    int changes = 0;
    QObject::connect(&year, &SpinEdit::changed, [&] { ++changes; });
    year.setValue(2024);
    EXPECT_EQ(changes, 0);
    QTest::keyClicks(&year, QStringLiteral("1"));
    EXPECT_EQ(year.text(), QStringLiteral("21024"));
}

TEST(SpinEdit, TakesTheWheelOnlyWhileItHasTheFocus)
{
    QWidget window;
    auto* field = new SpinEdit(&window);
    auto* other = new SpinEdit(&window);
    field->setValue(5);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // One notch upwards (120), sent straight to the field, so that the focus alone decides whether
    // it counts.
    auto turn = [&] {
        QWheelEvent wheel(QPointF(5, 5), field->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field, &wheel);
    };
    other->setFocus();
    turn();
    EXPECT_EQ(field->Value(), 5);
    field->setFocus();
    turn();
    EXPECT_EQ(field->Value(), 6);
}

}  // namespace
}  // namespace orvanta
