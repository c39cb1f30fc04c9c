#include "platform/handler_guard.h"
#include "platform/scoped_clear.h"
#include "platform/system/application.h"
#include "support/fakes.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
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

    MessageAnswer show(QWidget* owner, const QString& text, const QString& caption, MessageIcon icon,
                       MessageButtons buttons) override
    {
        owners.push_back(owner);
        return boxes.show(owner, text, caption, icon, buttons);
    }
};

TEST(GuardedHandler, AnErrorThrownInASignalIsShownOverTheWindowAndTheEmissionReturns)
{
    OwnerRecordingBoxes messages;
    QWidget window;
    QPushButton button(&window);
    int runs = 0;
    QObject::connect(&button, &QPushButton::clicked, &window, guardHandler(messages, &window, [&runs] {
        ++runs;
        throw std::runtime_error("磁盘已满，无法保存。");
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
    EXPECT_EQ(messages.owners, (std::vector<QWidget*>{&window, &window}));
}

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

TEST(GuardedHandler, ACallbackThatThrowsSomethingElseIsCaughtToo)
{
    testing::ScriptedMessageBoxes messages;
    const std::function<void(int)> callback = guardHandler(messages, nullptr, [](int code) { throw code; });
    EXPECT_NO_THROW(callback(5));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("未知错误"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

TEST(ErrorReporter, ShowsAnEscapedErrorAndGoesOn)
{
    testing::ScriptedMessageBoxes messages;
    ErrorReporter reporter(messages, QStringLiteral("Orvanta "));
    EXPECT_FALSE(reporter.run([]() -> bool { throw std::runtime_error("文件无法打开"); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("文件无法打开"));
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
    EXPECT_TRUE(reporter.run([] { return true; }));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// Whatever a handler throws reaches the user in Chinese: the library's own
// texts ("std::bad_alloc", "No space left on device") never show.
TEST(GuardedHandler, ShowsEveryKindOfErrorInChinese)
{
    struct Case {
        const char* what;
        std::function<void()> fail;
        const char* expectedWords;
    };
    const Case cases[] = {
        {"out of memory", [] { throw std::bad_alloc(); }, "内存不足"},
        {"a system call", [] { throw std::system_error(ENOSPC, std::generic_category(), "write"); }, "磁盘空间不足"},
        {"a system call's own number", [] { throw std::system_error(EACCES, std::system_category()); }, "没有访问权限"},
        {"a stream", [] { throw std::ios_base::failure("stream"); }, "程序内部出错"},
        {"a bad index", [] { throw std::out_of_range("vector::_M_range_check"); }, "程序内部出错"},
        {"the program's own error", [] { throw std::runtime_error("无法写入人员文件。"); }, "无法写入人员文件"},
    };
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScriptedMessageBoxes messages;
        guardHandler(messages, nullptr, c.fail)();
        ASSERT_EQ(messages.shown.size(), 1u);
        const QString& text = messages.shown[0].text;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.expectedWords))) << text.toStdString();
        EXPECT_FALSE(text.contains(latin)) << text.toStdString();
    }
}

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
        const ScopedClear guard(enabled);
        throw std::runtime_error("handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(enabled);
}

}  // namespace
}  // namespace orvanta
