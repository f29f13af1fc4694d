// velmora-key-probe: times programs the way a user sees them, on an X display
// with no window manager (Xvfb): from the start of a fresh process to its
// window's first drawing, and from a key press (XTest, like a real keyboard)
// to the first drawing after it (XDamage on the root window, which also sees
// what the windows on it draw). Several programs are timed alternately in the
// same run, so that a machine whose speed swings treats them alike.
//
//   velmora-key-probe [--runs N] [--idle MS] [--templates 3,6,28] MODE -- CMD... [-- CMD...]
//
// MODE start: start-up to first paint. MODE select: for each template N, a
// fresh process, the Down key pressed N times (the first selects the first
// entry), each waited for, then `--idle` ms of quiet, and the press to entry N
// timed: key to first paint and key to the last drawing before 150 ms of quiet.
// Each line gives the median and the fastest of the runs, in milliseconds.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

class Display_ {
public:
    Display_() {
        m_display = XOpenDisplay(nullptr);
        if (!m_display) Fail("cannot open the X display (run under xvfb-run)");
        int major = 0, minor = 0;
        if (!XDamageQueryExtension(m_display, &m_damageEvent, &m_damageError))
            Fail("the X server has no DAMAGE extension");
        int event = 0, error = 0;
        if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
            Fail("the X server has no XTEST extension");
        m_root = DefaultRootWindow(m_display);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        // Every drawing reported on its own: nothing is lost between two reports.
        m_damage = XDamageCreate(m_display, m_root, XDamageReportRawRectangles);
        m_down = XKeysymToKeycode(m_display, XK_Down);
        // The pointer rests in a corner, away from any window, so that nothing
        // under it lights up.
        XTestFakeMotionEvent(m_display, -1, 0, 0, 0);
        XSync(m_display, False);
    }
    ~Display_() { XCloseDisplay(m_display); }

    static void Fail(const char* message) {
        std::fprintf(stderr, "velmora-key-probe: %s\n", message);
        std::exit(2);
    }

    // The next event, or nothing once `deadline` has passed.
    std::optional<XEvent> Next(Clock::time_point deadline) {
        while (true) {
            if (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                return event;
            }
            const double left = Milliseconds(deadline - Clock::now());
            if (left <= 0) return std::nullopt;
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, std::max(1, static_cast<int>(left)));
        }
    }
    bool IsDamage(const XEvent& event) const { return event.type == m_damageEvent + XDamageNotify; }

    // The time of the first drawing before `deadline`.
    std::optional<Clock::time_point> FirstDamage(Clock::time_point deadline) {
        while (const auto event = Next(deadline))
            if (IsDamage(*event)) return Clock::now();
        return std::nullopt;
    }
    // Waits until nothing is drawn for `quiet`; the time of the last drawing.
    Clock::time_point Quiet(Clock::duration quiet, Clock::time_point last) {
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < limit) {
            const auto event = Next(std::min(limit, last + quiet));
            if (!event) {
                if (Clock::now() >= last + quiet) return last;
                continue;
            }
            if (IsDamage(*event)) last = Clock::now();
        }
        return last;
    }
    // Waits for a top-level window to be mapped and returns it.
    std::optional<Window> Mapped(Clock::time_point deadline) {
        while (const auto event = Next(deadline))
            if (event->type == MapNotify && !event->xmap.override_redirect) return event->xmap.window;
        return std::nullopt;
    }
    void Drain(Clock::duration time) {
        const Clock::time_point until = Clock::now() + time;
        while (Next(until)) {
        }
    }
    void Focus(Window window) {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        XSync(m_display, False);
    }
    Clock::time_point PressDown() {
        const Clock::time_point now = Clock::now();
        XTestFakeKeyEvent(m_display, m_down, True, CurrentTime);
        XTestFakeKeyEvent(m_display, m_down, False, CurrentTime);
        XFlush(m_display);
        return now;
    }

private:
    ::Display* m_display = nullptr;
    Window m_root = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
    int m_damageError = 0;
    KeyCode m_down = 0;
};

struct Process {
    pid_t pid = -1;
    explicit Process(const std::vector<std::string>& command) {
        pid = fork();
        if (pid == 0) {
            std::vector<char*> arguments;
            for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
            arguments.push_back(nullptr);
            execvp(arguments[0], arguments.data());
            _exit(127);
        }
    }
    ~Process() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

// The program's file name and its options, to label its lines.
std::string Label(const std::vector<std::string>& command) {
    std::string label = command[0].substr(command[0].rfind('/') + 1);
    for (std::size_t i = 1; i < command.size(); ++i) label += " " + command[i];
    return label;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Started {
    std::unique_ptr<Process> process;
    Window window = 0;
    double toFirstPaint = 0;
};

std::optional<Started> Start(Display_& display, const std::vector<std::string>& command) {
    display.Drain(std::chrono::milliseconds(100));
    const Clock::time_point begin = Clock::now();
    Started started;
    started.process = std::make_unique<Process>(command);
    const Clock::time_point deadline = begin + std::chrono::seconds(20);
    const auto window = display.Mapped(deadline);
    if (!window) return std::nullopt;
    const auto painted = display.FirstDamage(deadline);
    if (!painted) return std::nullopt;
    started.window = *window;
    started.toFirstPaint = Milliseconds(*painted - begin);
    return started;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int idle = 400;
    std::vector<int> templates;
    std::string mode;
    std::vector<std::vector<std::string>> commands;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
        } else if (argument == "--idle" && i + 1 < argc) {
            idle = std::atoi(argv[++i]);
        } else if (argument == "--templates" && i + 1 < argc) {
            for (char* item = std::strtok(argv[++i], ","); item; item = std::strtok(nullptr, ","))
                templates.push_back(std::atoi(item));
        } else if (argument == "--") {
            commands.emplace_back();
        } else if (!commands.empty()) {
            commands.back().push_back(argument);
        } else if (mode.empty()) {
            mode = argument;
        } else {
            break;
        }
    }
    commands.erase(std::remove_if(commands.begin(), commands.end(), [](const auto& c) { return c.empty(); }),
                   commands.end());
    if ((mode != "start" && mode != "select") || commands.empty() || runs < 1) {
        std::fprintf(stderr,
                     "usage: velmora-key-probe [--runs N] [--idle MS] [--templates 3,6,28] start|select -- CMD... "
                     "[-- CMD...]\n");
        return 2;
    }
    if (templates.empty())
        for (int n = 1; n <= 41; ++n) templates.push_back(n);
    signal(SIGPIPE, SIG_IGN);
    Display_ display;

    if (mode == "start") {
        std::vector<std::vector<double>> times(commands.size());
        for (int run = 0; run < runs; ++run)
            for (std::size_t c = 0; c < commands.size(); ++c) {
                const auto started = Start(display, commands[c]);
                if (!started) Display_::Fail("a program showed no window");
                times[c].push_back(started->toFirstPaint);
            }
        for (std::size_t c = 0; c < commands.size(); ++c) {
            const double median = Median(times[c]);
            std::printf("start %-30s median %7.1f  fastest %7.1f  (%.2fx the last)\n", Label(commands[c]).c_str(), median,
                        *std::min_element(times[c].begin(), times[c].end()),
                        median / Median(times.back()));
        }
        return 0;
    }

    // select: [command][template] → times
    std::vector<std::map<int, std::vector<double>>> first(commands.size()), settled(commands.size());
    for (int run = 0; run < runs; ++run)
        for (int n : templates)
            for (std::size_t c = 0; c < commands.size(); ++c) {
                const auto started = Start(display, commands[c]);
                if (!started) Display_::Fail("a program showed no window");
                display.Focus(started->window);
                display.Quiet(std::chrono::milliseconds(300), Clock::now());
                for (int step = 1; step < n; ++step) {
                    const Clock::time_point stepped = display.PressDown();
                    const auto painted = display.FirstDamage(Clock::now() + std::chrono::seconds(5));
                    if (painted) display.Quiet(std::chrono::milliseconds(20), *painted);
                    if (std::getenv("VELMORA_PROBE_TRACE"))
                        std::fprintf(stderr, "step %d: %.1f ms\n", step, painted ? Milliseconds(*painted - stepped) : -1.0);
                }
                display.Quiet(std::chrono::milliseconds(std::max(idle, 20)), Clock::now());
                const Clock::time_point pressed = display.PressDown();
                const auto painted = display.FirstDamage(pressed + std::chrono::seconds(5));
                if (!painted) {
                    std::fprintf(stderr, "%s, T_%d: ", Label(commands[c]).c_str(), n);
                    Display_::Fail("a key press drew nothing");
                }
                const Clock::time_point last = display.Quiet(std::chrono::milliseconds(150), *painted);
                first[c][n].push_back(Milliseconds(*painted - pressed));
                settled[c][n].push_back(Milliseconds(last - pressed));
            }
    std::printf("%-6s", "");
    for (const auto& command : commands) std::printf(" | %-36s", Label(command).c_str());
    std::printf(" | ratio\n");
    for (int n : templates) {
        std::printf("T_%-4d", n);
        for (std::size_t c = 0; c < commands.size(); ++c)
            std::printf(" | paint %6.1f (%6.1f) all %6.1f", Median(first[c][n]),
                        *std::min_element(first[c][n].begin(), first[c][n].end()), Median(settled[c][n]));
        std::printf(" | %.2f\n", Median(first.front()[n]) / Median(first.back()[n]));
    }
    return 0;
}
