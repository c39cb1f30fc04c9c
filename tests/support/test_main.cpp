#include "platform/drawing/fonts.h"
#include "platform/system/language.h"
#include "platform/widgets/accessibility.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widgets and drawing are tested without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The designed Simplified texts, unless a run asks for the desktop's Chinese.
    if (!qEnvironmentVariableIsEmpty("ORVANTA_TEST_CHINESE"))
        orvanta::installProgramLanguage(app, orvanta::scriptFromEnvironment());
    orvanta::installFontSubstitutes();
    orvanta::installAccessibleInterfaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
