// Times a program's start-up in a running X server: from exec to its window
// being mapped, and from exec to its final content (the last change of the
// window's pixels before they stay still for a while; areas that animate can
// be left out). Prints both in milliseconds, then ends the program.
//
//   startup_probe [--ignore x,y,w,h ...] "<window title>" <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kQuiet = std::chrono::milliseconds(600);  // unchanged this long: final
// Counted from the start of the program and shared by both waits, for the window and for its
// content.
constexpr auto kLimit = std::chrono::seconds(20);

// Compares the whole title byte for byte; a window without a name does not match.
bool titled(Display* display, Window window, const std::string& title)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return false;
    const bool same = title == name;
    XFree(name);
    return same;
}

// Searches depth first, because a window manager may put the program's window inside a frame of
// its own instead of directly under the root. A window with the title that is not yet viewable
// does not count, and its children are searched instead. Returns 0 when nothing matches.
Window findMapped(Display* display, Window parent, const std::string& title)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes a;
        if (titled(display, children[i], title) && XGetWindowAttributes(display, children[i], &a) &&
            a.map_state == IsViewable)
            found = children[i];
        else
            found = findMapped(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

struct Area {
    int x, y, w, h;
};

// Takes the window's pixels for comparison, or nothing if the window cannot be read. Ignored areas
// are set to 0 in the copy, so animation there compares equal.
std::vector<char> pixels(Display* display, Window window, const std::vector<Area>& ignored)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(display, window, &a))
        return {};
    XImage* image = XGetImage(display, window, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    for (const Area& area : ignored)
        for (int y = std::max(area.y, 0); y < std::min(area.y + area.h, a.height); ++y)
            for (int x = std::max(area.x, 0); x < std::min(area.x + area.w, a.width); ++x)
                XPutPixel(image, x, y, 0);
    std::vector<char> bytes(image->data, image->data + std::size_t(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return bytes;
}

// Xlib's default handler ends the process on an error, yet a window may vanish between being
// listed and being read. With this one the failed call just returns failure.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

double millisecondsSince(Clock::time_point start, Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(t - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<Area> ignored;
    // Each pass drops an option and its value, so argv[1] ends up as the title and argv[2] as the
    // program.
    while (argc > 2 && std::string(argv[1]) == "--ignore") {
        Area area{};
        if (std::sscanf(argv[2], "%d,%d,%d,%d", &area.x, &area.y, &area.w, &area.h) != 4)
            return 2;
        ignored.push_back(area);
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s [--ignore x,y,w,h ...] <window title> <program> [arguments...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    XSetErrorHandler(ignoreErrors);
    const std::string title = argv[1];

    // Taken before the fork, so both figures include creating the process.
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        // Reached only if exec fails; _exit leaves without running the exit handlers copied from
        // the parent.
        _exit(127);
    }
    Window window = 0;
    while (!window && Clock::now() - start < kLimit) {
        window = findMapped(display, DefaultRootWindow(display), title);
        if (!window)
            usleep(500);
    }
    const Clock::time_point mapped = Clock::now();

    std::vector<char> last = pixels(display, window, ignored);
    Clock::time_point changed = mapped;
    // A change restarts the quiet period. If the last one comes at 300 ms, the loop runs until
    // about 900 ms but 300 is reported.
    while (window && Clock::now() - changed < kQuiet && Clock::now() - start < kLimit) {
        usleep(2000);
        std::vector<char> now = pixels(display, window, ignored);
        if (now != last) {
            changed = Clock::now();
            last = std::move(now);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    // Tested only after the program has been ended, so a window that never appeared leaves no
    // process behind.
    if (!window)
        return 1;
    std::printf("%.1f %.1f\n", millisecondsSince(start, mapped), millisecondsSince(start, changed));
    return 0;
}
