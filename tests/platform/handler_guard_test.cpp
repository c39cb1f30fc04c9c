/*
 * Checks that errors thrown in callbacks end as message boxes instead of escaping into Qt.
 * Callbacks are wrapped by guardHandler and then run through a signal, a std::function or
 * directly, while scripted message boxes record what would have been shown. Qt's warnings are
 * captured alongside, because technical details of a fault belong there and not in the box. The
 * last test covers ScopedClear, which lowers a flag for a scope and must restore it during stack
 * unwinding too.
 */
#include "platform/handler_guard.h"
#include "platform/scoped_clear.h"
#include "platform/system/application.h"
#include "platform/user_error.h"
#include "support/fakes.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QtMessageHandler>
#include <gtest/gtest.h>
#include <ios>
#include <new>
#include <stdexcept>
#include <system_error>

namespace orvanta {
namespace {

// Remembers the window each box was shown over.
class OwnerRecordingBoxes final : public MessageBoxes {
public:
    std::vector<QWidget*> owners;
    testing::ScriptedMessageBoxes boxes;

    // Notes the owner, then leaves the recording of the text and the answer to the scripted boxes,
    // so owners and boxes.shown grow in step.
    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) override
    {
        owners.push_back(owner);
        return boxes.show(owner, text, caption, icon, buttons);
    }
};

// Qt does not support exceptions passing through a signal emission, so the wrapper has to stop
// them inside the slot. The second click shows that the connection still works after a failure.
TEST(GuardedHandler, AnErrorThrownInASignalIsShownOverTheWindowAndTheEmissionReturns)
{
    OwnerRecordingBoxes messages;
    QWidget window;
    QPushButton button(&window);
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, &window, guardHandler(messages, &window, [&runs] {
        ++runs;
        throw UserError("磁盘已满，无法保存。");
    }));

    EXPECT_NO_THROW(button.click());
    EXPECT_NO_THROW(button.click());

    EXPECT_EQ(runs, 2);
    ASSERT_EQ(messages.boxes.shown.size(), 2u);
    const auto& shown = messages.boxes.shown[0];
    EXPECT_EQ(shown.text, QStringLiteral("磁盘已满，无法保存。"));
    EXPECT_EQ(shown.caption, QStringLiteral("Orvanta "));
    EXPECT_EQ(shown.icon, MessageIcon::Error);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    // Both boxes must have been given the window passed to guardHandler.
    EXPECT_EQ(messages.owners, (std::vector<QWidget*>{&window, &window}));
}

// A new spin box stands at 0 and emits valueChanged only on a change, so setting 7 and then 3
// gives exactly two calls.
TEST(GuardedHandler, PassesTheSignalsArgumentsAndShowsNothingWhenAllGoesWell)
{
    testing::ScriptedMessageBoxes messages;
    QSpinBox field;
    std::vector<int> seen;
    QObject::connect(&field, &QSpinBox::valueChanged, &field,
                     guardHandler(messages, &field, [&seen](int value) { seen.push_back(value); }));
    field.setValue(7);
    field.setValue(3);
    EXPECT_EQ(seen, (std::vector<int>{7, 3}));
    EXPECT_TRUE(messages.shown.empty());
}

// The thrown int does not derive from std::exception, so a handler for that class alone would miss
// it. With no what() to draw on, the box shows a fixed text. The null owner must be accepted as
// well.
TEST(GuardedHandler, ACallbackThatThrowsSomethingElseIsCaughtToo)
{
    testing::ScriptedMessageBoxes messages;
    const std::function<void(int)> callback = guardHandler(messages, nullptr, [](int code) { throw code; });
    EXPECT_NO_THROW(callback(5));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("未知错误"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

// Keeps what Qt's messages (qWarning) write to standard error while it lives.
class CapturedWarnings {
public:
    // The list is shared by all instances, so each capture starts by emptying it; otherwise
    // warnings from an earlier case would be counted again.
    CapturedWarnings() : previous_(qInstallMessageHandler(&CapturedWarnings::keep)) { lines().clear(); }
    ~CapturedWarnings() { qInstallMessageHandler(previous_); }
    // Static because qInstallMessageHandler takes a plain function pointer, which cannot carry an
    // object to store into.
    static std::vector<QString>& lines()
    {
        static std::vector<QString> kept;
        return kept;
    }

private:
    // Does not pass the message on to the previous handler, so captured warnings stay out of the
    // test output.
    static void keep(QtMsgType, const QMessageLogContext&, const QString& text) { lines().push_back(text); }
    QtMessageHandler previous_;
};

// Whatever a handler throws reaches the user in Chinese: the program's own
// messages as they are, the library's texts ("std::bad_alloc", "No space left
// on device") never; a fault's type and text go to standard error once.
TEST(GuardedHandler, ShowsEveryKindOfErrorInChinese)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        // Matched as a part of the box's text, which may say more.
        const char* expectedWords;
        // The type and text written to standard error; none for the program's own messages.
        const char* detailsType;
        // Also matched in part: what() of the system_error case reads "write: No space left on
        // device", and only its end is looked for.
        const char* detailsText;
    };
    const Case cases[] = {
        {"the program's own message", [] { throw UserError("无法写入人员文件。"); }, "无法写入人员文件", nullptr,
         nullptr},
        {"a music error", [] { throw MediaError("找不到音乐文件。"); }, "找不到音乐文件", nullptr, nullptr},
        {"out of memory", [] { throw std::bad_alloc(); }, "内存不足", nullptr, nullptr},
        {"a library's runtime error", [] { throw std::runtime_error("cannot open file"); }, "程序内部出错",
         "std::runtime_error", "cannot open file"},
        {"a system call", [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); }, "程序内部出错",
         "std::system_error", "No space left on device"},
        {"a stream", [] { throw std::ios_base::failure("stream"); }, "程序内部出错", "std::ios_base::failure",
         "stream"},
        {"a bad index", [] { throw std::out_of_range("vector::_M_range_check"); }, "程序内部出错", "std::out_of_range",
         "vector::_M_range_check"},
    };
    // One Latin letter in the box is enough to show that a library's text or type name got
    // through.
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedMessageBoxes messages;
        // Created anew for each case, before the guarded call, so its list holds that case's
        // warnings alone.
        const CapturedWarnings warnings;
        guardHandler(messages, nullptr, c.fail)();
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString& text = messages.shown[0].text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expectedWords))) << text.toStdString();
        EXPECT_FALSE(text.contains(latin)) << text.toStdString();
        const auto& details = CapturedWarnings::lines();
        // A null type marks the errors that must leave standard error quiet: the program's own
        // messages and running out of memory.
        if (!c.detailsType) {
            EXPECT_TRUE(details.empty());
            continue;
        }
        // Exactly one warning, carrying both the type and the text.
        ASSERT_EQ(details.size(), 1u);
        EXPECT_TRUE(details[0].contains(QString::fromUtf8(c.detailsType))) << details[0].toStdString();
        EXPECT_TRUE(details[0].contains(QString::fromUtf8(c.detailsText))) << details[0].toStdString();
    }
}

// Each guard must restore the value it found rather than simply set true. Here the inner one finds
// false, so leaving its scope must not switch the flag back on while the outer guard still holds
// it.
TEST(ScopedClear, NestsAndGivesBackTheFlagAlsoWhenSomethingThrows)
{
    bool enabled = true;
    {
        const ScopedClear outer(enabled);
        EXPECT_FALSE(enabled);
        {
            const ScopedClear inner(enabled);
            EXPECT_FALSE(enabled);
        }
        EXPECT_FALSE(enabled);  // the inner guard gives back what it found
    }
    EXPECT_TRUE(enabled);
    try {
        // The throw leaves the block with the guard alive, so only its destructor can restore the
        // flag.
        const ScopedClear guard(enabled);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(enabled);
}

}  // namespace
}  // namespace orvanta
