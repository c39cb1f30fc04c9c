// The platform's own texts: file errors, error boxes and their buttons, the
// music player's complaint. Each is given as designed, and each comes
// through Qt's translation under its context.
#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/media_player.h"
#include "platform/system/file_io.h"
#include "platform/system/paths.h"
#include "platform/user_error.h"
#include "support/bracket_translator.h"
#include "support/files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <sys/stat.h>

namespace orvanta {
namespace {

using testing::BracketTranslator;
using testing::translatedThroughout;

// The cause, then the way out where there is one: for the program's own
// files, and for a name the user chose.
struct ErrnoText {
    int errorNumber;
    const char* programsFile;
    const char* chosenName;
};

const ErrnoText kErrnoTexts[] = {
    {ENOENT, "文件或文件夹不存在。", "文件或文件夹不存在。请另选一个文件夹。"},
    {EACCES, "没有访问权限。请检查文件和它所在文件夹的权限。", "没有访问权限。请检查权限，或者另选一个文件夹。"},
    {EPERM, "没有访问权限。请检查文件和它所在文件夹的权限。", "没有访问权限。请检查权限，或者另选一个文件夹。"},
    {ENOSPC, "磁盘已满。请腾出空间后再试。", "磁盘已满。请腾出空间后再试。"},
    {EDQUOT, "超出了磁盘配额。请删除一些不用的文件后再试。", "超出了磁盘配额。请删除一些不用的文件后再试。"},
    {EROFS, "文件系统是只读的。", "文件系统是只读的。请另选一个文件夹。"},
    {EISDIR, "这是一个文件夹，不是普通文件。请把它移走或改名后再试。",
     "这是一个文件夹，不是普通文件。请另选一个文件名。"},
    {ENOTDIR, "路径中有一项不是文件夹。", "路径中有一项不是文件夹。请另选一个文件夹。"},
    {ENAMETOOLONG, "文件名太长。", "文件名太长。请选一个短一些的文件名。"},
    {ELOOP, "链接的层数太多。", "链接的层数太多。"},
    {EFBIG, "文件太大。", "文件太大。"},
    {EMFILE, "打开的文件太多。", "打开的文件太多。"},
    {ENFILE, "打开的文件太多。", "打开的文件太多。"},
    {EIO, "读写设备时出错。", "读写设备时出错。"},
    {12345, "系统错误（错误号 12345）。", "系统错误（错误号 12345）。"},
};

// The file texts a test can reach, as the user reads them.
QStringList fileTexts(const QString& folder)
{
    QStringList texts;
    for (NamedBy namedBy : {NamedBy::Program, NamedBy::User}) {
        for (const ErrnoText& e : kErrnoTexts)
            texts << fileErrorText(e.errorNumber, namedBy);
        texts << notRegularText(S_IFDIR, namedBy) << notRegularText(S_IFIFO, namedBy)
              << notRegularText(S_IFSOCK, namedBy) << notRegularText(S_IFCHR, namedBy) << danglingLinkText(namedBy);
    }
    const QString ten = folder + QStringLiteral("/ten");
    testing::writeBytes(ten, "0123456789");
    texts << readRegularFile(ten, 9).error;
    const QString big = folder + QStringLiteral("/big");
    testing::writeBytes(big, QByteArray((1 << 20) + 1, 'x'));
    texts << readRegularFile(big, 1 << 20).error;
    const ProgramFiles nowhere(QStringLiteral("/opt/orvanta/bin/orvanta"), ProgramFiles::UserFolders{}, {}, false);
    texts << nowhere.cannotSaveReason();
    return texts;
}

TEST(PlatformTexts, FileErrorsAsDesigned)
{
    QTemporaryDir folder;
    const QStringList texts = fileTexts(folder.path());
    QStringList expected;
    for (const ErrnoText& e : kErrnoTexts)
        expected << QString::fromUtf8(e.programsFile);
    expected << QStringLiteral("这是一个文件夹，不是普通文件。请把它移走或改名后再试。")
             << QStringLiteral("这是一个管道，不是普通文件。请把它移走或改名后再试。")
             << QStringLiteral("这是一个管道，不是普通文件。请把它移走或改名后再试。")
             << QStringLiteral("这是一个设备，不是普通文件。请把它移走或改名后再试。")
             << QStringLiteral("链接指向的文件不存在。请修正或删除这个链接后再试。");
    for (const ErrnoText& e : kErrnoTexts)
        expected << QString::fromUtf8(e.chosenName);
    expected << QStringLiteral("这是一个文件夹，不是普通文件。请另选一个文件名。")
             << QStringLiteral("这是一个管道，不是普通文件。请另选一个文件名。")
             << QStringLiteral("这是一个管道，不是普通文件。请另选一个文件名。")
             << QStringLiteral("这是一个设备，不是普通文件。请另选一个文件名。")
             << QStringLiteral("链接指向的文件不存在。请另选一个文件名。")
             << QStringLiteral("文件太大（超过 9 字节），没有读入。")
             << QStringLiteral("文件太大（超过 1 MB），没有读入。")
             << QStringLiteral("程序所在的文件夹“/opt/orvanta/bin”不能写入，又找不到用户的主文件夹，"
                               "所以本次运行的日期和人员信息都无法保存。");
    ASSERT_EQ(texts.size(), expected.size());
    for (qsizetype i = 0; i < texts.size(); ++i)
        EXPECT_EQ(texts[i], expected[i]) << i;
}

TEST(PlatformTexts, FileErrorsComeThroughTranslation)
{
    QTemporaryDir folder;
    // Has to exist before the texts are made: they are translated as they are built, and a
    // finished string does not change afterwards.
    const BracketTranslator translator("Files");
    const QStringList texts = fileTexts(folder.path());
    for (const QString& text : texts)
        EXPECT_TRUE(translatedThroughout(text)) << text.toStdString();
    // One pair of brackets surrounds the whole sentence, with the number already filled in.
    EXPECT_EQ(fileErrorText(12345), QStringLiteral("[系统错误（错误号 12345）。]"));
    EXPECT_EQ(texts.back(), QStringLiteral("[程序所在的文件夹“/opt/orvanta/bin”不能写入，又找不到用户的主文件夹，"
                                           "所以本次运行的日期和人员信息都无法保存。]"));
}

TEST(PlatformTexts, ErrorsAsDesignedAndThroughTranslation)
{
    // A lambda, not a list, so that the same calls run once before the translator exists and once
    // after.
    const auto texts = [] {
        // The word "index" does not reach the user: an exception from inside the program gets a
        // general sentence instead of its own message.
        return QStringList{errorText(std::bad_alloc()), errorText(std::out_of_range("index")), unknownErrorText()};
    };
    EXPECT_EQ(texts(), (QStringList{QStringLiteral("内存不足，操作未能完成。"),
                                    QStringLiteral("程序内部出错，操作未能完成。"), QStringLiteral("未知错误")}));
    const BracketTranslator translator("Errors");
    for (const QString& text : texts())
        EXPECT_TRUE(text.startsWith(u'[') && translatedThroughout(text)) << text.toStdString();
    // A message of the program's own was translated where it was made.
    EXPECT_EQ(errorText(UserError("磁盘已满")), QStringLiteral("磁盘已满"));
}

TEST(PlatformTexts, TheMusicPlayersComplaintComesThroughTranslation)
{
    EXPECT_EQ(MediaPlayer::notOpenText(), QStringLiteral("音乐设备没有打开。"));
    // The context is the full class name here, unlike the plain words used for the other texts.
    const BracketTranslator translator("orvanta::MediaPlayer");
    EXPECT_EQ(MediaPlayer::notOpenText(), QStringLiteral("[音乐设备没有打开。]"));
}

// The texts of the buttons a message box of each kind shows, sorted; the
// box is answered with its escape button, or its only one.
QStringList buttonTexts(MessageButtons buttons)
{
    QStringList texts;
    QTimer poll;
    poll.setInterval(10);
    // show() below waits until the box is answered, so the answer has to come from a timer running
    // meanwhile. Every 10 ms it looks for a visible message box and does nothing until there is
    // one.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto box = std::find_if(windows.begin(), windows.end(),
                                      [](QWidget* w) { return qobject_cast<QMessageBox*>(w) && w->isVisible(); });
        if (box == windows.end())
            return;
        // Stopped before the click, so that no further tick answers a second time; the button
        // texts are likewise read while the box is still up.
        poll.stop();
        auto* messageBox = static_cast<QMessageBox*>(*box);
        for (QAbstractButton* button : messageBox->buttons())
            texts << button->text();
        QAbstractButton* answer = messageBox->escapeButton();
        (answer ? answer : messageBox->buttons().constFirst())->click();
    });
    poll.start();
    QtMessageBoxes().show(nullptr, QStringLiteral("text"), QStringLiteral("caption"), MessageIcon::Question, buttons);
    texts.sort();
    return texts;
}

TEST(PlatformTexts, MessageBoxButtonsAsDesignedAndThroughTranslation)
{
    // The order of the buttons is not under test, so the expected texts are sorted the same way as
    // those buttonTexts returns.
    const auto sorted = [](QStringList texts) {
        texts.sort();
        return texts;
    };
    EXPECT_EQ(buttonTexts(MessageButtons::Ok), QStringList{QStringLiteral("确定")});
    EXPECT_EQ(buttonTexts(MessageButtons::OverwriteDiscard), sorted({QStringLiteral("覆盖"), QStringLiteral("放弃")}));
    EXPECT_EQ(buttonTexts(MessageButtons::YesNoCancel),
              sorted({QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), QStringLiteral("取消")}));

    // Stays in force to the end of the test, so the untranslated checks have to come first.
    const BracketTranslator translator("MessageBoxes");
    EXPECT_EQ(buttonTexts(MessageButtons::Ok), QStringList{QStringLiteral("[确定]")});
    EXPECT_EQ(buttonTexts(MessageButtons::OverwriteDiscard),
              sorted({QStringLiteral("[覆盖]"), QStringLiteral("[放弃]")}));
    EXPECT_EQ(buttonTexts(MessageButtons::YesNoCancel),
              sorted({QStringLiteral("[是(&Y)]"), QStringLiteral("[否(&N)]"), QStringLiteral("[取消]")}));
}

}  // namespace
}  // namespace orvanta
