// The commands: one table gives each its hint, keys, line in the help's key
// section and when it can be used; the speed buttons, the shortcuts, the
// hints and the help show it.
#include "mainwindow/main_window.h"

#include "platform/handler_guard.h"
#include "platform/widgets/paint_box.h"
#include "platform/widgets/speed_button.h"

#include <QAction>
#include <QKeySequence>
#include <functional>

namespace orvanta {

namespace {

enum class Enabled { Always, InCurveView, InCriticalView };

struct Command {
    const char* hint;      // also what a screen reader calls its button
    const char* keys;      // none: only its button runs it
    const char* helpLine;  // what the help's key section says it does
    Enabled enabled;
};

// In the order of the help's key section, the commands without keys after
// but for the one the critical-day view alone has, last.
// clang-format off
constexpr Command kCommands[] = {
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "使用说明"), "F1", QT_TRANSLATE_NOOP("orvanta::MainWindow", "使用说明"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "打印"), "Ctrl+P", QT_TRANSLATE_NOOP("orvanta::MainWindow", "打印"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "退出"), "Ctrl+Q", QT_TRANSLATE_NOOP("orvanta::MainWindow", "退出"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "人员信息"), "F2", QT_TRANSLATE_NOOP("orvanta::MainWindow", "人员信息"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "月经周期"), "F3", QT_TRANSLATE_NOOP("orvanta::MainWindow", "月经周期"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "临界日查询"), "F5", QT_TRANSLATE_NOOP("orvanta::MainWindow", "曲线与临界日切换"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "今天日期"), "Ctrl+T", QT_TRANSLATE_NOOP("orvanta::MainWindow", "今天"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "音乐关"), "Ctrl+M", QT_TRANSLATE_NOOP("orvanta::MainWindow", "音乐开关"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "换音乐"), "Ctrl+Shift+M", QT_TRANSLATE_NOOP("orvanta::MainWindow", "换音乐"), Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "关于"), nullptr, nullptr, Enabled::Always},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "虚线"), nullptr, nullptr, Enabled::InCurveView},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "双人综合显示"), nullptr, nullptr, Enabled::InCurveView},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "相对综合曲线查询"), nullptr, nullptr, Enabled::InCurveView},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "向前查询"), nullptr, nullptr, Enabled::InCurveView},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "向后查询"), nullptr, nullptr, Enabled::InCurveView},
    {QT_TRANSLATE_NOOP("orvanta::MainWindow", "保存临界日日历"), "Ctrl+S", QT_TRANSLATE_NOOP("orvanta::MainWindow", "临界日存为日历"), Enabled::InCriticalView},
};
// clang-format on

}  // namespace

QAction* MainWindow::command(CommandId id) const
{
    // The id's number is the index of the action, so CommandId has to follow the table's order.
    // at() throws for an index past the end, which is the case for any id before createCommands()
    // has run.
    return commands_.at(std::size_t(id));
}

void MainWindow::createCommands()
{
    const std::function<void()> runs[] = {
        [this] { openHelp(); },
        [this] { printChart(); },
        [this] { askToExit(); },
        [this] { openPeopleDialog(); },
        [this] { openCycleDialog(); },
        [this] { switchView(); },
        [this] { showToday(); },
        [this] { toggleMusic(); },
        [this] { nextMusic(); },
        [this] { openAbout(); },
        [this] { toggleGrid(); },
        [this] { toggleCombinedTwo(); },
        [this] { toggleRelativeComposite(); },
        [this] { searchForDay(-1); },
        [this] { searchForDay(+1); },
        [this] { saveCriticalCalendar(); },
    };
    static_assert(std::size(kCommands) == std::size(runs));
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        auto* action = new QAction(tr(kCommands[i].hint), this);
        if (kCommands[i].keys) {
            action->setShortcut(QKeySequence(QString::fromLatin1(kCommands[i].keys)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        connect(action, &QAction::triggered, this, guarded(runs[i]));
        addAction(action);
        commands_.push_back(action);
    }

    SpeedButton* const buttons[] = {
        commandButtons_[6],      commandButtons_[3], commandButtons_[7],  commandButtons_[1],
        commandButtons_[2],      commandButtons_[0], todayButton,         nullptr,
        commandButtons_[4],      commandButtons_[5], gridButton,          combinedTwoButton,
        relativeCompositeButton, searchBackButton,   searchForwardButton, nullptr,
    };
    for (std::size_t i = 0; i < std::size(buttons); ++i)
        if (buttons[i])
            showCommandOn(commands_[i], buttons[i]);
    QAction* musicSwitch = command(CommandId::Music);
    const auto showNoteHint = [this, musicSwitch] {
        musicNote->setToolTip(
            hintWithKeys(musicSwitch->text(), musicSwitch->shortcut().toString(QKeySequence::NativeText)));
    };
    showNoteHint();
    connect(musicSwitch, &QAction::changed, musicNote, showNoteHint);
    connect(musicNote, &PaintBox::clicked, musicSwitch, &QAction::trigger);
}

// The button shows the command's hint with its keys and whether it can be
// used, and runs it.
void MainWindow::showCommandOn(QAction* action, SpeedButton* button)
{
    const auto show = [action, button] {
        button->setHint(action->text());
        button->setKeys(action->shortcut().toString(QKeySequence::NativeText));
        button->setEnabled(action->isEnabled());
    };
    // changed reports later changes, not the present state, so the button is filled once by hand.
    show();
    // changed is also emitted when the enabled state changes, which is how setEnabled() in
    // updateCommands() reaches the button.
    connect(action, &QAction::changed, button, show);
    connect(button, &SpeedButton::clicked, action, &QAction::trigger);
}

void MainWindow::updateCommands()
{
    for (std::size_t i = 0; i < std::size(kCommands); ++i)
        commands_[i]->setEnabled(kCommands[i].enabled == Enabled::Always ||
                                 (kCommands[i].enabled == Enabled::InCurveView) == model_->curveView());
}

QString MainWindow::commandKeysText() const
{
    // The text begins "F1 使用说明，Ctrl+P 打印" if nothing is translated. Rows without keys have a null
    // help line too, so skipping them also keeps the null out of tr().
    QStringList lines;
    for (const Command& c : kCommands)
        if (c.keys)
            lines << QString::fromLatin1(c.keys) + QLatin1Char(' ') + tr(c.helpLine);
    return lines.join(tr("，"));
}

}  // namespace orvanta
