#pragma once

// The real program under an X server of its own: start it from a folder of
// its own, find its window, read its pixels, close it, wait for its end.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>
// Xlib's macros clash with GoogleTest's names, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace e2e {

using Clock = std::chrono::steady_clock;

// Polls a condition until it holds or the deadline passes.
inline bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(20))
{
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

inline pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    for (const std::string& e : environment)
        putenv(const_cast<char*>(e.c_str()));
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (keepFd < 0) {
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
    }
    execvp(argv[0], argv.data());
    _exit(127);
}

// An X server of our own, on the first free display number.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                     {}, fds[1]);
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~VirtualDisplay()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

// A sound server of our own, playing into a null sink whose monitor the test
// can record from, so the program's music can be heard.
class SoundServer {
public:
    // Its socket lies in the folder, open to every user of the machine.
    explicit SoundServer(const QString& folder)
        : runtime_((folder + QStringLiteral("/runtime")).toStdString()),
          socket_((folder + QStringLiteral("/pulse.socket")).toStdString())
    {
        QDir().mkpath(QString::fromStdString(runtime_));
        pid_ = spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--disable-shm=yes", "-L",
                      "module-null-sink sink_name=orvanta", "-L",
                      "module-native-protocol-unix auth-anonymous=1 socket=" + socket_, "--log-target=stderr",
                      "--log-level=error"},
                     {"XDG_RUNTIME_DIR=" + runtime_, "HOME=" + runtime_});
        ready_ =
            waitFor([this] { return QFileInfo::exists(QString::fromStdString(socket_)); }, std::chrono::seconds(10));
    }
    ~SoundServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool ready() const { return ready_; }
    std::string environment() const { return "PULSE_SERVER=unix:" + socket_; }

    // The loudness (root mean square of 16-bit samples) of what the sink
    // plays during the given time.
    double loudness(std::chrono::milliseconds during) const
    {
        const std::string raw = runtime_ + "/recorded.raw";
        const pid_t recorder =
            spawn({"sh", "-c", "exec parec -d orvanta.monitor --format=s16le --channels=1 --rate=22050 > " + raw},
                  {environment(), "HOME=" + runtime_});
        std::this_thread::sleep_for(during);
        kill(recorder, SIGTERM);
        waitpid(recorder, nullptr, 0);
        QFile file(QString::fromStdString(raw));
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QByteArray bytes = file.readAll();
        const auto* samples = reinterpret_cast<const int16_t*>(bytes.constData());
        const qsizetype count = bytes.size() / 2;
        double sum = 0;
        for (qsizetype i = 0; i < count; ++i)
            sum += double(samples[i]) * samples[i];
        return count ? std::sqrt(sum / count) : -1;
    }

private:
    std::string runtime_;
    std::string socket_;
    pid_t pid_ = -1;
    bool ready_ = false;
};

inline std::optional<std::string> windowName(Display* display, Window window)
{
    const Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netName, 0, 256, False, AnyPropertyType, &type, &format, &count, &after,
                           &data) != Success ||
        !data)
        return std::nullopt;
    std::string name(reinterpret_cast<char*>(data), count);
    XFree(data);
    return name;
}

inline Window findWindow(Display* display, Window parent, const std::string& title)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        if (windowName(display, children[i]) == title)
            found = children[i];
        else
            found = findWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::optional<Rgb> pixelAt(Display* display, Window window, int x, int y)
{
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

inline bool areaHolds(Display* display, Window window, const QRect& area, const Rgb& colour)
{
    XImage* image = XGetImage(display, window, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    bool found = false;
    for (int y = 0; y < area.height() && !found; ++y) {
        for (int x = 0; x < area.width() && !found; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            found = Rgb{int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)} == colour;
        }
    }
    XDestroyImage(image);
    return found;
}

// Whether a pixel is the colour drawn at least half covering a background,
// as the smoothed edges and thin strokes of a text leave it.
inline bool tintOf(const Rgb& pixel, const Rgb& colour, const Rgb& background)
{
    const int d[3] = {colour.r - background.r, colour.g - background.g, colour.b - background.b};
    const int p[3] = {pixel.r - background.r, pixel.g - background.g, pixel.b - background.b};
    const int main = std::abs(d[0]) >= std::abs(d[1]) && std::abs(d[0]) >= std::abs(d[2]) ? 0
                     : std::abs(d[1]) >= std::abs(d[2])                                   ? 1
                                                                                          : 2;
    if (d[main] == 0)
        return false;
    const double t = double(p[main]) / d[main];
    if (t < 0.5 || t > 1.05)
        return false;
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - t * d[c]) > 12)
            return false;
    return true;
}

// Whether a text in the colour shows somewhere in an area of that background.
inline bool areaShowsText(Display* display, Window window, const QRect& area, const Rgb& colour, const Rgb& background)
{
    XImage* image = XGetImage(display, window, area.x(), area.y(), unsigned(area.width()), unsigned(area.height()),
                              AllPlanes, ZPixmap);
    if (!image)
        return false;
    int found = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            found += tintOf({int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}, colour, background);
        }
    }
    XDestroyImage(image);
    return found >= 5;
}

// The user's hand: a click at a point of a window, keys pressed, through the
// X server's test extension, so the program sees them as real input.
inline void clickAt(Display* display, Window window, int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

inline void pressKey(Display* display, KeySym key)
{
    const KeyCode code = XKeysymToKeycode(display, key);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

inline void pressCombination(Display* display, std::initializer_list<KeySym> modifiers, KeySym key)
{
    for (KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    pressKey(display, key);
    for (KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XFlush(display);
}

// What a window manager does for a window that is shown or whose dialog closed.
inline void handKeyboardTo(Display* display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

// The top-level window that has the keyboard: keys typed before a new dialog
// has taken it still go to the window below.
inline Window keyboardWindow(Display* display)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (focus == None || focus == PointerRoot || !XQueryTree(display, focus, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root)
            return focus;
        focus = parent;
    }
}

// Lower-case letters and digits.
inline void typeText(Display* display, const std::string& text)
{
    for (char c : text)
        pressKey(display, XStringToKeysym(std::string(1, c).c_str()));
}

// The height of a window's client area, as the program last set it.
inline int windowHeight(Display* display, Window window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) ? attributes.height : -1;
}

// The top-level windows on the screen, pop-up lists included; or only those
// of the given name.
inline int viewableTopLevels(Display* display, const std::optional<std::string>& named = std::nullopt)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &up, &children, &count))
        return 0;
    int viewable = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        viewable += XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                    (!named || windowName(display, children[i]) == *named);
    }
    if (children)
        XFree(children);
    return viewable;
}

inline int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

class ProgramWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(xvfb_.name().empty()) << "Xvfb did not start";
        ASSERT_TRUE(folder_.isValid());
        program_ = folder_.filePath(QStringLiteral("orvanta"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_BINARY), program_));
        // The music module and pieces beside it, and a sound server to play them to.
        const QDir build = QFileInfo(QStringLiteral(ORVANTA_BINARY)).dir();
        ASSERT_TRUE(QFile::copy(build.filePath(QStringLiteral("liborvanta-music.so")),
                                folder_.filePath(QStringLiteral("liborvanta-music.so"))));
        for (char piece : {'a', 'b', 'c', 'd'}) {
            const QString name = QStringLiteral("orvanta%1.mid").arg(QChar(piece));
            ASSERT_TRUE(QFile::copy(build.filePath(name), folder_.filePath(name))) << name.toStdString();
        }
        sound_ = std::make_unique<SoundServer>(folder_.path());
        ASSERT_TRUE(sound_->ready()) << "the sound server did not start";
        display_ = XOpenDisplay(xvfb_.name().c_str());
        ASSERT_NE(display_, nullptr);
        XSetErrorHandler(ignoreErrors);
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (display_)
            XCloseDisplay(display_);
    }

    // Starts the program and waits for its window; 0 when none appears.
    // The environment given goes last, so it overrides the fixture's.
    Window start(const std::vector<std::string>& given = {})
    {
        std::vector<std::string> environment = {"DISPLAY=" + xvfb_.name(), sound_->environment(),
                                                "QT_QPA_PLATFORM=xcb"};
        environment.insert(environment.end(), given.begin(), given.end());
        std::vector<std::string> command = launcher_;
        command.push_back(program_.toStdString());
        pid_ = spawn(command, environment);
        Window window = 0;
        waitFor([&] {
            window = findWindow(display_, DefaultRootWindow(display_), "Orvanta ");
            XWindowAttributes a;
            return window && XGetWindowAttributes(display_, window, &a) && a.map_state == IsViewable;
        });
        return window;
    }

    void closeWindow(Window window)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = window;
        e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &e);
        XFlush(display_);
    }

    std::optional<int> waitForExit()
    {
        int status = 0;
        const bool ended = waitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
        if (!ended)
            return std::nullopt;
        pid_ = -1;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
    }

    VirtualDisplay xvfb_;
    QTemporaryDir folder_;
    std::unique_ptr<SoundServer> sound_;
    std::vector<std::string> launcher_;  // what the program is started through, if anything
    QString program_;
    Display* display_ = nullptr;
    pid_t pid_ = -1;
};

// The settings file as the program stores it: a wrapping sum, then thirteen fields.
inline QByteArray settingsRecord(const std::array<int32_t, 13>& fields)
{
    QByteArray bytes(56, '\0');
    auto* out = reinterpret_cast<uchar*>(bytes.data());
    uint32_t sum = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        qToLittleEndian<int32_t>(fields[i], out + 4 * (i + 1));
        sum += uint32_t(fields[i]);
    }
    qToLittleEndian<int32_t>(int32_t(sum), out);
    return bytes;
}

// A query day on 1 or 2 January 2000 of a kind other than today's (a
// Saturday unless today is one, else a Sunday), so the weekday in the
// lower status bar changes colour once that day is shown.
struct QueryDayUnlikeToday {
    int day;
    Rgb weekdayColour;
};
inline QueryDayUnlikeToday queryDayUnlikeToday()
{
    const bool todayIsSaturday = QDate::currentDate().dayOfWeek() == Qt::Saturday;
    return todayIsSaturday ? QueryDayUnlikeToday{2, Rgb{255, 0, 0}} : QueryDayUnlikeToday{1, Rgb{192, 0, 0}};
}
inline bool showsWeekdayIn(Display* display, Window window, const Rgb& colour)
{
    return areaShowsText(display, window, QRect(130, 417, 60, 18), colour, Rgb{192, 192, 192});
}

inline std::array<int32_t, 13> settingsFields(const QByteArray& bytes)
{
    std::array<int32_t, 13> fields{};
    for (size_t i = 0; i < fields.size(); ++i)
        fields[i] = qFromLittleEndian<int32_t>(reinterpret_cast<const uchar*>(bytes.constData()) + 4 * (i + 1));
    return fields;
}

}  // namespace e2e
