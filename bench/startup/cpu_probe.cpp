// The CPU and memory a running program uses, with its music on and then
// off: starts it in a running X server (and sound server), lets it settle,
// reads its CPU time over a while and its resident memory at the end,
// clicks the note, reads both again. Prints the CPU as a percentage of one
// core and the memory in megabytes: on, off, memory on, memory off.
//
//   cpu_probe <x> <y> <program> [arguments...]   (x, y: the note in the window)
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

constexpr auto kSettle = 4s;
// The music's cost follows the piece, denser in some passages than in
// others: a minute takes in several of them. Silence costs the same throughout.
constexpr auto kMeasureOn = 60s;
constexpr auto kMeasureOff = 10s;

double cpuSeconds(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i)
        fields >> skip;
    long user = 0, system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double percentOver(pid_t pid, std::chrono::seconds during)
{
    const double before = cpuSeconds(pid);
    std::this_thread::sleep_for(during);
    return 100.0 * (cpuSeconds(pid) - before) / double(during.count());
}

Window topWindow(Display* display, pid_t)
{
    Window root, parent, *children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
    Window found = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable && a.width > 300)
            found = children[i];
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 2;
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        _exit(127);
    }
    std::this_thread::sleep_for(kSettle);
    const double on = percentOver(pid, kMeasureOn);
    const double memoryOn = residentMegabytes(pid);
    if (const Window window = topWindow(display, pid)) {
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), std::atoi(argv[1]), std::atoi(argv[2]), &x,
                              &y, &child);
        XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
    }
    std::this_thread::sleep_for(1s);
    const double off = percentOver(pid, kMeasureOff);
    const double memoryOff = residentMegabytes(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    XCloseDisplay(display);
    std::printf("%.2f %.2f %.1f %.1f\n", on, off, memoryOn, memoryOff);
    return 0;
}
