#include "platform/widgets/label.h"
#include "platform/widgets/spin_edit.h"
#include "records/cycle_dialog.h"
#include "support/controls.h"
#include "support/fakes.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

using testing::control;
using testing::typeOver;

class CycleDialogTest : public ::testing::Test {
protected:
    // Uses show(), which returns at once, so that the test can work the dialog itself. The caller
    // owns it and can still ask for its entry after it has closed.
    std::unique_ptr<CycleDialog> open(const CycleEntry& entry)
    {
        auto dialog = std::make_unique<CycleDialog>(entry, calendar, messages);
        dialog->show();
        return dialog;
    }

    // The controls, as a screen reader names them.
    static QCheckBox* colouringSwitch(const QDialog& d)
    {
        return control<QCheckBox>(d, QStringLiteral("计算月经周期"));
    }
    static SpinEdit* field(const QDialog& d, const char* name) { return control<SpinEdit>(d, QString::fromUtf8(name)); }
    static SpinEdit* lengthField(const QDialog& d) { return field(d, "月经周期天数"); }
    // Reads the three fields, not the entry, so it tells what the user sees before the dialog
    // closes.
    static Date shownDate(const QDialog& d)
    {
        return {field(d, "上次月经开始年")->Value(), field(d, "上次月经开始月")->Value(),
                field(d, "上次月经开始日")->Value()};
    }

    // A caption, found by the words it shows.
    static Label* caption(const QDialog& d, const char* text)
    {
        for (QWidget* widget : d.findChildren<QWidget*>()) {
            auto* label = dynamic_cast<Label*>(widget);  // Label has no meta-object of its own
            if (label && label->text() == QString::fromUtf8(text))
                return label;
        }
        ADD_FAILURE() << "no caption " << text;
        // A recorded failure alone would let the function run on with no label to return; the
        // throw ends the test.
        throw std::runtime_error("no caption");
    }

    Calendar calendar;
    testing::ScriptedMessageBoxes messages;
    // Colouring off, a cycle of 28 days, last period on 6 May 2024.
    const CycleEntry firstOpening{false, 28, {2024, 5, 6}};
};

TEST_F(CycleDialogTest, OpensWithTheValuesAndTheFieldsOffUntilTicked)
{
    auto d = open(firstOpening);
    EXPECT_EQ(d->size(), CycleDialog::kClientSize);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("计算女性月经周期"));
    EXPECT_EQ(shownDate(*d), (Date{2024, 5, 6}));
    EXPECT_EQ(lengthField(*d)->Value(), 28);
    EXPECT_FALSE(colouringSwitch(*d)->isChecked());
    // What follows the tick box: the four fields and the two captions that belong to them. The
    // captions checked further down stay enabled either way.
    const std::vector<QWidget*> switched{lengthField(*d),
                                         field(*d, "上次月经开始年"),
                                         field(*d, "上次月经开始月"),
                                         field(*d, "上次月经开始日"),
                                         caption(*d, "月经周期"),
                                         caption(*d, "上次月经开始日期")};
    for (QWidget* w : switched)
        EXPECT_FALSE(w->isEnabled()) << w->accessibleName().toStdString();
    for (const char* always : {"计算", "月经期", "安全期", "受孕期"})
        EXPECT_TRUE(caption(*d, always)->isEnabled()) << always;
    QTest::mouseClick(colouringSwitch(*d), Qt::LeftButton);
    EXPECT_TRUE(colouringSwitch(*d)->isChecked());
    for (QWidget* w : switched)
        EXPECT_TRUE(w->isEnabled()) << w->accessibleName().toStdString();
    // A second click has to switch the fields off again, not just leave them on.
    QTest::mouseClick(colouringSwitch(*d), Qt::LeftButton);
    EXPECT_FALSE(field(*d, "上次月经开始年")->isEnabled());
}

// Esc, the close box and the one-pixel button all hand the values back.
TEST_F(CycleDialogTest, EveryWayOfClosingHandsTheValuesBack)
{
    struct Case {
        const char* way;
        void (*close)(CycleDialog& d);
    };
    const Case cases[] = {
        {"Esc", [](CycleDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"the close box", [](CycleDialog& d) { d.close(); }},
        {"the one-pixel button",
         [](CycleDialog& d) {
             QTest::mouseClick(control<QPushButton>(d, QStringLiteral("关闭")), Qt::LeftButton, {}, QPoint(0, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        auto d = open(firstOpening);
        // The fields are disabled until this tick, and a disabled field takes no typing.
        QTest::mouseClick(colouringSwitch(*d), Qt::LeftButton);
        typeOver(lengthField(*d), QStringLiteral("30"));
        typeOver(field(*d, "上次月经开始月"), QStringLiteral("4"));
        typeOver(field(*d, "上次月经开始日"), QStringLiteral("31"));  // April has 30 days: the 1st of May
        // The month was typed first, giving 6 April; day 31 then runs one past the end of April.
        // The fields show the corrected date already, before anything is closed.
        EXPECT_EQ(shownDate(*d), (Date{2024, 5, 1}));
        c.close(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_TRUE(d->entry().colouring);
        EXPECT_EQ(d->entry().length, 30);
        EXPECT_EQ(d->entry().lastPeriod, (Date{2024, 5, 1}));

        // The round trip: the entry handed back opens a second dialog, which has to come up
        // ticked, with its fields enabled and the same values.
        auto again = open(d->entry());
        EXPECT_TRUE(colouringSwitch(*again)->isChecked());
        EXPECT_EQ(lengthField(*again)->Value(), 30);
        EXPECT_EQ(shownDate(*again), (Date{2024, 5, 1}));
        EXPECT_TRUE(field(*again, "上次月经开始年")->isEnabled());
    }
}

// What is typed as the cycle length, and the length the closed dialog hands back.
struct LengthCase {
    const char* typed;
    int handedBack;
};

// The fixture is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CycleLength : public CycleDialogTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(CycleLength, IsBroughtWithinTwentyToForty)
{
    // Opened with colouring on, so the length field can be typed into at once.
    auto d = open({true, 28, {2024, 5, 6}});
    typeOver(lengthField(*d), QString::fromLatin1(GetParam().typed));
    // Still as typed, even when out of range. Correcting at each key would turn the first 3 of 33
    // into 20.
    EXPECT_EQ(lengthField(*d)->text(), QString::fromLatin1(GetParam().typed));
    d->close();
    EXPECT_EQ(d->entry().length, GetParam().handedBack);
}

// The empty text and "-" read as 0 and so rise to 20, just as 9 does; 45 falls to 40, and 33 is
// within the range and stays.
INSTANTIATE_TEST_SUITE_P(Typed, CycleLength,
                         ::testing::Values(LengthCase{"45", 40}, LengthCase{"", 20}, LengthCase{"-", 20},
                                           LengthCase{"9", 20}, LengthCase{"33", 33}));

TEST_F(CycleDialogTest, TabGoesFromTheTickBoxThroughEveryFieldAndDisabledOnesShowGray)
{
    auto d = open(firstOpening);
    // Grabbed before the tick, while the field is still disabled; the image keeps that look for
    // the comparison at the end.
    const QImage disabled = field(*d, "上次月经开始年")->grab().toImage();
    QApplication::setActiveWindow(d.get());
    // Without an active window focusWidget() can be null, and the Tab loop below uses it
    // unchecked.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    colouringSwitch(*d)->setFocus();
    // Ticking enables the four fields; Tab passes over disabled ones.
    QTest::keyClick(colouringSwitch(*d), Qt::Key_Space);
    ASSERT_TRUE(colouringSwitch(*d)->isChecked());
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
                // Each channel may differ by up to 23, so gray 128 covers 105 to 151 and white
                // starts at 232. The two ranges cannot be confused.
                if (std::abs(pixel.red() - colour.red()) < 24 && std::abs(pixel.green() - colour.green()) < 24 &&
                    std::abs(pixel.blue() - colour.blue()) < 24)
                    return true;
            }
        return false;
    };
    // The disabled figures must hold gray and no near-white at all; the field grabbed anew, now
    // enabled, must hold white.
    EXPECT_TRUE(holds(disabled, QColor(128, 128, 128)));
    EXPECT_FALSE(holds(disabled, Qt::white)) << "a disabled date looks enabled";
    EXPECT_TRUE(holds(field(*d, "上次月经开始年")->grab().toImage(), Qt::white));
}

// The widest value of each field, typed into it, shows whole at every scale.
TEST_F(CycleDialogTest, EveryFieldShowsItsWidestValueWhole)
{
    auto d = open({true, 28, {2024, 5, 6}});
    const std::pair<const char*, const char*> widest[] = {
        {"月经周期天数", "38"}, {"上次月经开始年", "8888"}, {"上次月经开始月", "12"}, {"上次月经开始日", "28"}};
    for (auto [name, value] : widest) {
        // Found by the name the dialog's language gives it.
        SpinEdit* shown = control<SpinEdit>(*d, QCoreApplication::translate("orvanta::CycleDialog", name));
        typeOver(shown, QString::fromUtf8(value));
        ASSERT_EQ(shown->text(), QString::fromUtf8(value)) << name;
        EXPECT_TRUE(testing::showsWholeText(shown)) << name << " cuts " << value;
    }
}

}  // namespace
}  // namespace orvanta
