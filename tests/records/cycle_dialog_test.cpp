#include "platform/widgets/label.h"
#include "platform/widgets/spin_edit.h"
#include "records/tyuejing.h"
#include "support/fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

class CycleDialog : public ::testing::Test {
protected:
    std::unique_ptr<Tyuejing> open(const CycleEntry& entry)
    {
        auto dialog = std::make_unique<Tyuejing>(entry, calendar, messages);
        dialog->show();
        return dialog;
    }

    Calendar calendar;
    testing::ScriptedMessageBoxes messages;
    const CycleEntry firstOpening{false, 28, {2024, 5, 6}};
};

TEST_F(CycleDialog, OpensWithTheValuesAndTheFieldsOffUntilTicked)
{
    auto d = open(firstOpening);
    EXPECT_EQ(d->size(), Tyuejing::kClientSize);
    EXPECT_EQ((Date{d->yearEdit->Value(), d->monthEdit->Value(), d->dayEdit->Value()}), (Date{2024, 5, 6}));
    EXPECT_EQ(d->yjzqEdit->Value(), 28);
    EXPECT_FALSE(d->CheckBox1->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{d->yjzqEdit, d->yearEdit, d->monthEdit, d->dayEdit, d->yjzqLabel,
                                                      d->lastLabel})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(d->Label3->isEnabled() && d->legend[0]->isEnabled());
    d->CheckBox1->click();
    EXPECT_TRUE(d->yearEdit->isEnabled() && d->lastLabel->isEnabled());
}

TEST_F(CycleDialog, EscHandsTheValuesBack)
{
    auto d = open(firstOpening);
    d->CheckBox1->click();
    d->yjzqEdit->setText(QStringLiteral("30"));
    d->monthEdit->setText(QStringLiteral("4"));
    d->dayEdit->setText(QStringLiteral("31"));  // April has 30 days: the 1st of May
    EXPECT_EQ(d->dayEdit->Value(), 1);
    QTest::keyClick(d.get(), Qt::Key_Escape);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->entry().colouring);
    EXPECT_EQ(d->entry().length, 30);
    EXPECT_EQ(d->entry().lastPeriod, (Date{2024, 5, 1}));

    auto again = open(d->entry());
    EXPECT_TRUE(again->CheckBox1->isChecked());
    EXPECT_EQ(again->yjzqEdit->Value(), 30);
    EXPECT_TRUE(again->yearEdit->isEnabled());
}

struct LengthCase {
    const char* typed;
    int handedBack;
};

class CycleLength : public CycleDialog, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CycleLength, IsBroughtWithinTwentyToForty)
{
    auto d = open({true, 28, {2024, 5, 6}});
    d->yjzqEdit->setText(QString::fromLatin1(GetParam().typed));
    d->close();
    EXPECT_EQ(d->entry().length, GetParam().handedBack);
}

INSTANTIATE_TEST_SUITE_P(Typed, CycleLength,
                         ::testing::Values(LengthCase{"45", 40}, LengthCase{"", 20}, LengthCase{"-", 20},
                                           LengthCase{"9", 20}, LengthCase{"33", 33}));

TEST_F(CycleDialog, TabGoesFromTheTickBoxThroughEveryFieldAndDisabledOnesShowGray)
{
    auto d = open(firstOpening);
    const QImage disabled = d->yearEdit->grab().toImage();
    QApplication::setActiveWindow(d.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->CheckBox1->setFocus();
    QTest::keyClick(d->CheckBox1, Qt::Key_Space);
    ASSERT_TRUE(d->CheckBox1->isChecked());
    QStringList visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    EXPECT_EQ(visited, (QStringList{"月经周期天数", "上次月经开始年", "上次月经开始月", "上次月经开始日"}));

    // The figures are smoothed: their cores are near white, or near gray.
    // Only the figures' part is looked at: not the frame, not the arrows.
    const auto holds = [](const QImage& image, QColor colour) {
        for (int y = 3; y < image.height() - 3; ++y)
            for (int x = 3; x < image.width() * 3 / 5; ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (std::abs(pixel.red() - colour.red()) < 24 && std::abs(pixel.green() - colour.green()) < 24 &&
                    std::abs(pixel.blue() - colour.blue()) < 24)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(holds(disabled, QColor(128, 128, 128)));
    EXPECT_FALSE(holds(disabled, Qt::white)) << "a disabled date looks enabled";
    EXPECT_TRUE(holds(d->yearEdit->grab().toImage(), Qt::white));
}

}  // namespace
}  // namespace orvanta
