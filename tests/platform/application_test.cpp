// The program's application as the program starts it, on a system whose
// language is English: Qt's own texts are Chinese all the same. Run again
// with the desktop in Taiwan's or Hong Kong's Chinese, the program's texts
// and Qt's are Traditional.
#include "platform/system/application.h"
#include "support/fakes.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <array>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

bool traditional()
{
    return scriptFromEnvironment() != Script::Simplified;
}

TEST(Application, StartsWithQtsOwnTextsInChinese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(),
              traditional() ? QStringLiteral("確定") : QStringLiteral("确定"));
    // The print dialog's questions about the file to print to.
    const char* const printDialogTexts[] = {
        "%1 already exists.\nDo you want to overwrite it?",
        "%1 is a directory.\nPlease choose a different file name.",
        "File %1 is not writable.\nPlease choose a different file name.",
    };
    for (const char* english : printDialogTexts) {
        const QString shown = QCoreApplication::translate("QPrintDialog", english);
        EXPECT_NE(shown, QString::fromUtf8(english));
        EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3}")))) << shown.toStdString();
    }
}

// The program's own texts, in the script of the desktop's Chinese, with its place's words.
TEST(Application, ShowsTheProgramsTextsInTheDesktopsChinese)
{
    struct Text {
        const char* context;
        const char* source;
        const char* taiwan;
        const char* hongKong;
    };
    const Text texts[] = {
        {"orvanta::MainWindow", "打印", "列印", "打印"},
        {"orvanta::MainWindow", "人员信息", "人員資訊", "人員信息"},
        {"Report", "智力(红)%4.1f％", "智力(紅)%4.1f％", "智力(紅)%4.1f％"},
        {"Files", "磁盘已满。", "磁碟已滿。", "磁盤已滿。"},
    };
    const Script script = scriptFromEnvironment();
    for (const Text& text : texts) {
        const char* expected = script == Script::Taiwan     ? text.taiwan
                               : script == Script::HongKong ? text.hongKong
                                                            : text.source;
        EXPECT_EQ(QCoreApplication::translate(text.context, text.source), QString::fromUtf8(expected)) << text.source;
    }
    EXPECT_EQ(speaksTraditional(), script != Script::Simplified);
    if (script == Script::Taiwan) {
        EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("列印"));
    }
}

// The desktop's language, from the variables every desktop program reads, in their order.
TEST(Language, FollowsTheDesktopsVariables)
{
    const std::pair<const char*, Script> locales[] = {
        {"zh_TW.UTF-8", Script::Taiwan},
        {"zh_TW", Script::Taiwan},
        {"zh-TW", Script::Taiwan},
        {"zh_Hant", Script::Taiwan},
        {"zh_Hant_TW.UTF-8", Script::Taiwan},
        {"zh_HK.UTF-8", Script::HongKong},
        {"zh_MO", Script::HongKong},
        {"zh_Hant_HK", Script::HongKong},
        {"zh_CN.UTF-8", Script::Simplified},
        {"zh_SG", Script::Simplified},
        {"zh", Script::Simplified},
        {"C", Script::Simplified},
        {"en_US.UTF-8", Script::Simplified},
        {"", Script::Simplified},
    };
    for (auto [locale, script] : locales)
        EXPECT_EQ(scriptForLocale(QString::fromLatin1(locale)), script) << locale;

    const std::array<const char*, 4> variables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::array<QByteArray, 4> saved;
    for (size_t i = 0; i < variables.size(); ++i)
        saved[i] = qgetenv(variables[i]);
    const auto set = [&](std::array<const char*, 4> values) {
        for (size_t i = 0; i < variables.size(); ++i)
            qputenv(variables[i], values[i]);
        return scriptFromEnvironment();
    };
    EXPECT_EQ(set({"", "", "", "zh_HK.UTF-8"}), Script::HongKong);
    EXPECT_EQ(set({"", "", "zh_TW.UTF-8", "zh_HK.UTF-8"}), Script::Taiwan);
    EXPECT_EQ(set({"", "C", "zh_TW.UTF-8", "zh_HK.UTF-8"}), Script::Simplified);
    EXPECT_EQ(set({"zh_HK:zh_TW", "zh_TW.UTF-8", "", ""}), Script::HongKong);
    EXPECT_EQ(set({"en:zh_TW", "", "", "zh_TW.UTF-8"}), Script::Simplified);
    for (size_t i = 0; i < variables.size(); ++i)
        qputenv(variables[i], saved[i]);
}

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A system in English, unless the run asks for a desktop in Chinese.
    if (qEnvironmentVariableIsEmpty("ORVANTA_TEST_CHINESE")) {
        qputenv("LC_ALL", "C");
        qputenv("LANGUAGE", "en");
    }
    orvanta::Application app(argc, argv, orvanta::scriptFromEnvironment());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
