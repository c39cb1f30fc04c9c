/*
 * Runs the GoogleTest cases inside a QApplication; the platform variable is set first because Qt
 * picks its platform plugin when the application is constructed.
 */
#include "platform/drawing/fonts.h"
#include "platform/widgets/accessibility.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Widgets and drawing are tested without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    orvanta::installFontSubstitutes();
    orvanta::installAccessibleInterfaces();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
