// The people list in the real program: the selector shows the rows of the
// people file, choosing one sets the birth date, the dialog stores a new row.
#include "program_under_x.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

using namespace e2e;

QByteArray gbk(const char* utf8)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(QString::fromUtf8(utf8));
}

TEST_F(ProgramWindow, ThePeopleListFeedsTheSelectorAndTheDialogStoresANewRow)
{
    const QString people = folder_.filePath(QStringLiteral("orvanta.nam"));
    QFile file(people);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(gbk("李雷             1978.05.03\r\n韩梅梅           1980.11.20\r\n"));
    file.close();

    const Window window = start();
    ASSERT_NE(window, 0u);
    const QRect face(22, 77, 60, 18);  // ComboBoxA's face, left of its arrow
    const Rgb teal{0, 128, 128};
    const Rgb aqua{0, 255, 255};
    ASSERT_TRUE(waitFor([&] { return areaHolds(display_, window, face, teal); }));
    EXPECT_FALSE(areaShowsText(display_, window, face, aqua, teal)) << "the face is not blank at start";

    const int windowsBefore = viewableTopLevels(display_);
    clickAt(display_, window, 59, 86);
    ASSERT_TRUE(waitFor([&] { return viewableTopLevels(display_) > windowsBefore; })) << "the list did not open";
    pressKey(display_, XK_Return);  // the open list highlights its first row
    EXPECT_TRUE(waitFor([&] { return areaShowsText(display_, window, face, aqua, teal); }))
        << "the chosen row is not on the selector's face";

    clickAt(display_, window, 442 + 29 + 11, 368 + 2 + 11);  // 人员信息
    Window dialog = 0;
    ASSERT_TRUE(waitFor([&] { return (dialog = findWindow(display_, DefaultRootWindow(display_), "人员信息管理")); }));
    ASSERT_TRUE(waitFor([&] { return areaHolds(display_, dialog, QRect(150, 140, 20, 10), teal); }))
        << "the dialog's list was not drawn";
    clickAt(display_, dialog, 206 + 20, 72 + 12);  // 增加
    ASSERT_TRUE(waitFor([&] { return windowHeight(display_, dialog) == 216; })) << "no edit strip";
    typeText(display_, "zhang");
    pressKey(display_, XK_Return);  // 确认
    ASSERT_TRUE(waitFor([&] { return windowHeight(display_, dialog) == 169; })) << "the row was not confirmed";
    pressKey(display_, XK_Return);  // 存盘
    EXPECT_TRUE(waitFor([&] { return !findWindow(display_, DefaultRootWindow(display_), "人员信息管理"); }));

    closeWindow(window);
    ASSERT_EQ(waitForExit(), std::optional<int>(0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The new row takes the first person's birth date, which the choice set.
    const QByteArray stored = file.readAll();
    EXPECT_EQ(stored, gbk("李雷             1978.05.03\r\n韩梅梅           1980.11.20\r\n"
                          "zhang            1978.05.03\r\n"))
        << QString(QStringDecoder("GBK").decode(stored)).toStdString();
    file.close();
    QFile settings(folder_.filePath(QStringLiteral("orvanta.cfg")));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const auto fields = settingsFields(settings.readAll());
    EXPECT_EQ((std::array{fields[0], fields[1], fields[2]}), (std::array<int32_t, 3>{1978, 5, 3}));
}

}  // namespace
