// The whole program with the keyboard alone: a query date typed, a person
// added and chosen, the chart printed to a PDF file, the program quit; then
// the files it left behind.
#include "program_under_x.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <X11/XKBlib.h>

namespace {

using namespace e2e;

QByteArray gbk(const char* utf8)
{
    QStringEncoder encoder("GBK");
    return encoder.encode(QString::fromUtf8(utf8));
}

void pressTimes(Display* display, KeySym key, int times)
{
    for (int i = 0; i < times; ++i)
        pressKey(display, key);
}

// Any printable ASCII text, shifted where the keyboard map needs it.
void typeAscii(Display* display, const std::string& text)
{
    for (char c : text) {
        const KeySym symbol = KeySym(static_cast<unsigned char>(c));  // printable ASCII keysyms are their codes
        const KeyCode code = XKeysymToKeycode(display, symbol);
        if (XkbKeycodeToKeysym(display, code, 0, 0) == symbol)
            pressKey(display, symbol);
        else
            pressCombination(display, {XK_Shift_L}, symbol);
    }
}

// Replaces the whole text of the focused field.
void retype(Display* display, const std::string& text)
{
    pressCombination(display, {XK_Control_L}, XK_a);
    typeAscii(display, text);
}

Window topLevelNamed(Display* display, const std::string& title)
{
    return findWindow(display, DefaultRootWindow(display), title);
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(ProgramWindow, KeysAloneSetTheDatesAddAndChooseAPersonPrintAndQuit)
{
    const QString peoplePath = folder_.filePath(QStringLiteral("orvanta.nam"));
    const QByteArray earlier = gbk("李雷             1978.05.03\r\n");
    QFile people(peoplePath);
    ASSERT_TRUE(people.open(QIODevice::WriteOnly));
    people.write(earlier);
    people.close();
    const QDate query(2031, 11, 19);
    const QDate birth(1983, 10, 27);
    const QString pdf = folder_.filePath(QStringLiteral("keys.pdf"));

    const Window window = start();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(waitFor([&] {
        return pixelAt(display_, window, 104, 64) == Rgb{0, 0, 0};
    })) << "the chart was not drawn";

    // There is no window manager to hand the keyboard to the new window, as a desktop does.
    handKeyboardTo(display_, window);

    // From the first person's check box down the left column to the query year: the selector, the
    // three birth fields, the birth bar, the second person's check box (its other controls are off
    // while it is not ticked) and 今天.
    pressTimes(display_, XK_Tab, 8);
    retype(display_, std::to_string(query.year()));
    pressKey(display_, XK_Tab);
    retype(display_, std::to_string(query.month()));
    pressKey(display_, XK_Tab);
    retype(display_, std::to_string(query.day()));

    pressKey(display_, XK_F2);
    Window dialog = 0;
    ASSERT_TRUE(waitFor([&] { return (dialog = topLevelNamed(display_, "人员信息管理")); }))
        << "F2 did not open the people dialog";
    ASSERT_TRUE(waitFor([&] { return windowHeight(display_, dialog) == 169 && keyboardWindow(display_) == dialog; }));
    // From the list past 存盘 and 修改 to 增加.
    pressTimes(display_, XK_Tab, 3);
    pressKey(display_, XK_space);
    ASSERT_TRUE(waitFor([&] { return windowHeight(display_, dialog) == 216; })) << "no edit strip";
    typeAscii(display_, "wang");
    pressKey(display_, XK_Tab);
    retype(display_, std::to_string(birth.year()));
    pressKey(display_, XK_Tab);
    retype(display_, std::to_string(birth.month()));
    pressKey(display_, XK_Tab);
    retype(display_, std::to_string(birth.day()));
    pressKey(display_, XK_Return);  // 确认
    ASSERT_TRUE(waitFor([&] { return windowHeight(display_, dialog) == 169; })) << "the row was not confirmed";
    pressKey(display_, XK_Return);  // 存盘
    ASSERT_TRUE(waitFor([&] { return !topLevelNamed(display_, "人员信息管理"); })) << "the rows were not stored";
    handKeyboardTo(display_, window);  // as a window manager does when a dialog closes

    // Back on the query day field: up past the query month and year, 今天, the second person's box, the
    // birth bar and the three birth fields to the first selector.
    for (int i = 0; i < 9; ++i)
        pressCombination(display_, {XK_Shift_L}, XK_Tab);
    const int windowsBefore = viewableTopLevels(display_);
    pressCombination(display_, {XK_Alt_L}, XK_Down);
    ASSERT_TRUE(waitFor([&] { return viewableTopLevels(display_) > windowsBefore; })) << "the list did not open";
    pressTimes(display_, XK_Down, 2);  // to the last of the two rows, whichever row the list starts on
    pressKey(display_, XK_Return);
    ASSERT_TRUE(waitFor([&] { return viewableTopLevels(display_) == windowsBefore; })) << "the list did not close";

    pressCombination(display_, {XK_Control_L}, XK_p);
    ASSERT_TRUE(waitFor([&] {
        const Window keyboard = keyboardWindow(display_);
        return keyboard && keyboard != window;
    })) << "Ctrl+P did not open the print dialog";
    // Qt's print dialog: its printer list (名称, Alt+N) to its last entry, the PDF file, then the
    // file name (输出文件, Alt+F).
    pressCombination(display_, {XK_Alt_L}, XK_n);
    pressKey(display_, XK_End);
    pressCombination(display_, {XK_Alt_L}, XK_f);
    retype(display_, pdf.toStdString());
    pressKey(display_, XK_Return);
    ASSERT_TRUE(waitFor([&] { return readAll(pdf).startsWith("%PDF-"); })) << "no PDF file was printed";
    ASSERT_TRUE(waitFor([&] { return viewableTopLevels(display_) == windowsBefore; })) << "the print dialog stayed";
    handKeyboardTo(display_, window);

    pressCombination(display_, {XK_Control_L}, XK_q);
    ASSERT_TRUE(waitFor([&] {
        const Window keyboard = keyboardWindow(display_);
        return keyboard && keyboard != window;
    })) << "Ctrl+Q asked nothing";
    pressKey(display_, XK_Return);  // 是
    ASSERT_EQ(waitForExit(), std::optional<int>(0));

    const QByteArray stored = readAll(peoplePath);
    EXPECT_EQ(stored, earlier + gbk(QStringLiteral("wang             %1.%2.%3\r\n")
                                        .arg(birth.year(), 4, 10, QLatin1Char('0'))
                                        .arg(birth.month(), 2, 10, QLatin1Char('0'))
                                        .arg(birth.day(), 2, 10, QLatin1Char('0'))
                                        .toUtf8()
                                        .constData()))
        << QString(QStringDecoder("GBK").decode(stored)).toStdString();
    const QByteArray settings = readAll(folder_.filePath(QStringLiteral("orvanta.cfg")));
    ASSERT_EQ(settings.size(), 56);
    const auto fields = settingsFields(settings);
    EXPECT_EQ((std::array{fields[0], fields[1], fields[2]}),
              (std::array<int32_t, 3>{birth.year(), birth.month(), birth.day()}))
        << "the chosen person's birth date";
    EXPECT_EQ((std::array{fields[6], fields[7], fields[8]}),
              (std::array<int32_t, 3>{query.year(), query.month(), query.day()}))
        << "the typed query date";
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF-"));
}

}  // namespace
