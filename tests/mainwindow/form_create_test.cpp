#include "mainwindow/pictures.h"
#include "mainwindow/settings_record.h"
#include "platform/widgets/label.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/row_list.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/speed_button.h"
#include "platform/widgets/spin_edit.h"
#include "platform/widgets/status_bar.h"
#include "support/form_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

namespace orvanta {
namespace {

using CreatedForm = testing::FormFixture;

TEST_F(CreatedForm, WritesTodayIntoAllNineDateFields)
{
    for (SpinEdit* f : {form->firstPerson.year, form->secondPerson.year, form->queryYear})
        EXPECT_EQ(f->Value(), 2024);
    for (SpinEdit* f : {form->firstPerson.month, form->secondPerson.month, form->queryMonth})
        EXPECT_EQ(f->Value(), 5);
    for (SpinEdit* f : {form->firstPerson.day, form->secondPerson.day, form->queryDay})
        EXPECT_EQ(f->Value(), 6);
}

TEST_F(CreatedForm, StartsWithEveryDefault)
{
    const WindowState& s = form->windowState();
    EXPECT_FALSE(s.refreshEnabled);
    EXPECT_FALSE(s.printing);
    EXPECT_TRUE(s.curveView);
    EXPECT_FALSE(s.twoPersons || s.relativeComposite || s.combinedTwo || s.cycleColouring);
    EXPECT_EQ(s.cycleLength, 28);
    EXPECT_EQ((Date{s.lastPeriodYear, s.lastPeriodMonth, s.lastPeriodDay}), (Date{2024, 5, 6}));
    EXPECT_EQ(s.gridStyle, GridStyle::None);
    EXPECT_TRUE(s.musicOn);
    EXPECT_EQ(s.musicIndex, 0);
    EXPECT_EQ(s.compareModes, (std::array{CompareMode::Equal, CompareMode::Equal, CompareMode::Equal}));
    EXPECT_EQ(s.activityWords[0][0], "学习");
    EXPECT_EQ(s.activityWords[3][9], "招财进宝");
    EXPECT_EQ(s.activityWords[2][10], "");
    EXPECT_TRUE(form->programWide().settingsPending);
    EXPECT_EQ(form->programWide().tables.dayWidth(), 14);
    EXPECT_EQ(form->dayPointer->width(), 14);
}

TEST_F(CreatedForm, FirstTimerTickSwitchesDateHandlingOnOnce)
{
    finishStartUp();
    EXPECT_TRUE(form->windowState().refreshEnabled);
    EXPECT_FALSE(form->programWide().settingsPending);
    // Later ticks read no settings.
    ASSERT_TRUE(saveSettingsFile(form->files().settingsFile(),
                                 SettingsRecord{{1985, 7, 21, 1990, 2, 3, 2001, 9, 30, 0, 0, 0, 0}}));
    form->tick();
    EXPECT_EQ(form->queryDate(), (Date{2024, 5, 6}));
}

TEST_F(CreatedForm, PlacesTheControlsAtTheirDesignedRectangles)
{
    struct Placement {
        QWidget* control;
        QRect rect;
    };
    const Placement placements[] = {
        {form->chart, {104, 64, 528, 287}},   {form->leftPanel, {0, 0, 104, 393}},
        {form->chartBar, {104, 350, 528, 16}}, {form->searchPanel, {105, 368, 337, 25}},
        {form->commandPanel, {442, 368, 190, 25}},      {form->topStatusBar, {0, 393, 632, 22}},
        {form->bottomStatusBar, {0, 415, 632, 22}},    {form->musicNote, {568, 7, 50, 50}},
        {form->dayPointer, {300, 79, 14, 257}},      {form->queryDay, {20, 336, 56, 22}},
        {form->secondPerson.bar, {82, 204, 16, 67}},    {form->zoomSlider, {20, 369, 61, 17}},
        {form->searchValueFields[2], {211, 1, 44, 22}},        {form->exitButton, {167, 2, 22, 22}},
    };
    for (const Placement& p : placements)
        EXPECT_EQ(p.control->geometry(), p.rect) << p.control->metaObject()->className();
}

TEST_F(CreatedForm, ControlsFollowTheirAnchoredEdgesWhenResized)
{
    form->show();
    form->resize(732, 487);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->chart->geometry(), QRect(104, 64, 628, 337));
    EXPECT_EQ(form->leftPanel->geometry(), QRect(0, 0, 104, 443));
    EXPECT_EQ(form->zoomSlider->geometry(), QRect(20, 419, 61, 17));
    EXPECT_EQ(form->commandPanel->geometry(), QRect(542, 418, 190, 25));
    EXPECT_EQ(form->bottomStatusBar->geometry(), QRect(0, 465, 732, 22));
    EXPECT_EQ(form->dayPointer->geometry().height(), 307);
    EXPECT_EQ(form->musicNote->geometry().topLeft(), QPoint(668, 7));
}

TEST_F(CreatedForm, ShowsTheDesignedStatesLimitsAndHints)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Orvanta "));
    EXPECT_TRUE(form->firstPerson.check->isChecked());
    EXPECT_FALSE(form->secondPerson.check->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{form->secondPerson.selector, form->secondPerson.year, form->secondPerson.month,
                                                      form->secondPerson.day, form->secondPerson.bar, form->secondPerson.labels[0]})
        EXPECT_FALSE(w->isEnabled());
    EXPECT_TRUE(form->firstPerson.year->isEnabled());
    EXPECT_TRUE(form->firstPerson.radio->isHidden());
    EXPECT_TRUE(form->combinedTwoButton->isHidden());
    EXPECT_FALSE(form->gridButton->isHidden());
    EXPECT_TRUE(form->cursorBar->isHidden());
    EXPECT_EQ(form->zoomSlider->value(), 1);
    EXPECT_EQ(form->zoomSlider->toolTip(), QStringLiteral("缩放100％"));
    EXPECT_EQ(form->relativeCompositeButton->hint(), QStringLiteral("相对综合曲线查询"));
    EXPECT_EQ(form->exitButton->hint(), QStringLiteral("退出"));
    EXPECT_EQ(form->compareButtons[1]->text(), QStringLiteral("="));
    EXPECT_EQ(form->topStatusBar->panel(0).text, QStringLiteral("每日提示"));
    EXPECT_EQ(form->bottomStatusBar->panelCount(), 6);
    EXPECT_TRUE(form->bottomStatusBar->panel(5).ownerDraw);

    form->queryYear->setValue(12000);
    EXPECT_EQ(form->queryYear->Value(), 9999);
    form->queryMonth->setValue(-7);
    EXPECT_EQ(form->queryMonth->Value(), -7);
    form->searchValueFields[0]->setValue(150);
    EXPECT_EQ(form->searchValueFields[0]->Value(), 100);
}

struct ExitCase {
    MessageAnswer answer;
    bool closes;
};

class ExitQuestion : public testing::FormFixture, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitQuestion, OnlyYesClosesTheWindow)
{
    form->show();
    messages.answer = GetParam().answer;
    form->exitButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("退出Orvanta吗?"));
    EXPECT_EQ(messages.shown[0].caption, QStringLiteral("程序退出"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(form->isVisible(), !GetParam().closes);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExitQuestion,
                         ::testing::Values(ExitCase{MessageAnswer::Yes, true}, ExitCase{MessageAnswer::No, false},
                                           ExitCase{MessageAnswer::Cancel, false}));

class Captions : public testing::FormFixture {
protected:
    std::vector<Label*> labels() const
    {
        std::vector<Label*> all;
        for (const auto* group : {&form->firstPerson.labels, &form->secondPerson.labels, &form->queryCaptions})
            all.insert(all.end(), group->begin(), group->end());
        all.insert(all.end(), {form->searchCaptions[0], form->searchCaptions[1], form->searchCaptions[2]});
        return all;
    }
};

TEST_F(Captions, EveryCharacterLiesWholeInItsDesignedBox)
{
    form->show();
    for (Label* label : labels()) {
        const QRect ink = label->inkRect();
        EXPECT_FALSE(ink.isEmpty()) << label->text().toStdString();
        EXPECT_TRUE(label->rect().contains(ink)) << label->text().toStdString() << " ink " << ink.height()
                                                 << " px high in a " << label->height() << " px box";
        if (!label->isEnabled())
            continue;
        const QImage shown = label->grab().toImage();
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                dark += qGray(shown.pixel(x, y)) < 100;
        EXPECT_GT(dark, 10) << label->text().toStdString();
    }
}

TEST_F(Captions, DisabledCaptionsAreGrayWithAWhiteEmboss)
{
    form->show();
    Label* label = form->secondPerson.labels[0];
    ASSERT_FALSE(label->isEnabled());
    const QImage shown = label->grab().toImage();
    int gray = 0, white = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb p = shown.pixel(x, y);
            gray += qGray(p) >= 100 && qGray(p) <= 150;
            white += qGray(p) >= 240;
        }
    }
    EXPECT_GT(gray, 10);
    EXPECT_GT(white, 5);
}

TEST(Pictures, EveryPictureOfTheWindowIsInTheResources)
{
    EXPECT_EQ(pointerPicture().size(), QSize(14, 257));
    EXPECT_EQ(cursorBarPicture().size(), QSize(70, 16));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(headerPicture(i).size(), QSize(100, 64)) << i;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(noteFrame(i).size(), QSize(50, 50)) << i;
    for (int g = int(Glyph::Change); g <= int(Glyph::Right); ++g)
        EXPECT_FALSE(glyph(Glyph(g)).isNull()) << g;
}

}  // namespace
}  // namespace orvanta
