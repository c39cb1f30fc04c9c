// The program's application as the program starts it, on a system whose
// language is English: Qt's own texts are Chinese all the same.
#include "platform/system/application.h"
#include "support/fakes.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace orvanta {
namespace {

TEST(Application, StartsWithQtsOwnTextsInChinese)
{
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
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

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    qputenv("LANGUAGE", "en");
    orvanta::Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
