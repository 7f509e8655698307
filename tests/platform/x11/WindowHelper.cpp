// A small X client for the desktop tests, started as a process of its own so that its windows belong to another
// process: top-level windows (one unless --count says more) with the class, type, title, opacity and size given as
// arguments (the type may be a comma-separated list, one type per window in turn). A window goes when the window
// manager (or anyone) asks it to close with WM_DELETE_WINDOW; the helper exits when none is left. With --report 1 it
// writes on standard output "window ID" for each window it maps and "key ID KEYSYM MODIFIERS" for each key pressed in
// one ("key 4194305 n Control"). With --net-name 0 the title is WM_NAME alone. --machine and --pid make its windows
// claim another client machine (WM_CLIENT_MACHINE) and process number (_NET_WM_PID), as a remote client's do;
// --machine - leaves the machine out, as some local clients do. With
// --icon-pixmap 1 its windows offer an icon only through WM_HINTS: a bitmap with a mask.
//
//   tessavane_window_helper [--class NAME] [--type normal|dialog|utility|dock|desktop|none[,...]] [--title TEXT]
//                           [--opacity 0..1] [--size WIDTHxHEIGHT] [--count N] [--report 0|1] [--net-name 0|1]
//                           [--machine HOST] [--pid PID] [--pids PID,...] [--icon-pixmap 0|1]
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Options {
    std::string windowClass = "TessaHelper";
    std::string type = "none";
    std::string title = "Helper";
    double opacity = -1;
    unsigned width = 200;
    unsigned height = 150;
    int count = 1;
    bool report = false;
    bool netName = true;
    // The client machine and process it claims; empty and 0: this machine and its own process.
    std::string machine;
    long pid = 0;
    std::string pids;
    bool iconPixmap = false;
};

bool parse(int argc, char* argv[], Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--class")
            options.windowClass = value;
        else if (name == "--type")
            options.type = value;
        else if (name == "--title")
            options.title = value;
        else if (name == "--opacity")
            options.opacity = std::strtod(value, nullptr);
        else if (name == "--count")
            options.count = std::atoi(value);
        else if (name == "--report")
            options.report = std::atoi(value) != 0;
        else if (name == "--net-name")
            options.netName = std::atoi(value) != 0;
        else if (name == "--machine")
            options.machine = value;
        else if (name == "--pid")
            options.pid = std::atol(value);
        else if (name == "--pids")
            options.pids = value;
        else if (name == "--icon-pixmap")
            options.iconPixmap = std::atoi(value) != 0;
        else if (name == "--size" && std::sscanf(value, "%ux%u", &options.width, &options.height) == 2)
            continue;
        else
            return false;
    }
    return argc % 2 == 1 && options.width > 0 && options.height > 0 && options.count > 0;
}

// The i-th of the comma-separated items, the list taken round again when there are more windows than items.
std::string itemOfWindow(const std::string& types, int index) {
    std::vector<std::string> list;
    for (std::size_t start = 0;;) {
        const std::size_t comma = types.find(',', start);
        list.push_back(types.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return list[static_cast<std::size_t>(index) % list.size()];
}

Atom atom(Display* display, const char* name) {
    return XInternAtom(display, name, False);
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(
            stderr,
            "usage: %s [--class NAME] [--type TYPE] [--title TEXT] [--opacity 0..1] [--size WxH] [--count N] "
            "[--report 0|1] [--net-name 0|1] [--machine HOST] [--pid PID] [--pids PID,...] [--icon-pixmap 0|1]\n",
            argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    Atom deleteWindow = atom(display, "WM_DELETE_WINDOW");
    for (int i = 0; i < options.count; ++i) {
        const Window window = XCreateSimpleWindow(display, XDefaultRootWindow(display), 0, 0, options.width,
                                                  options.height, 0, 0, 0xFFFFFF);

        std::string instance = "tessavane-window-helper";
        XClassHint hint{instance.data(), options.windowClass.data()};
        XSetClassHint(display, window, &hint);
        XStoreName(display, window, options.title.c_str());
        if (options.netName)
            XChangeProperty(display, window, atom(display, "_NET_WM_NAME"), atom(display, "UTF8_STRING"), 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(options.title.data()),
                            static_cast<int>(options.title.size()));
        // The process identifier means something only together with the machine's name.
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        const std::string machine = options.machine.empty() ? std::string(host) : options.machine;
        if (machine != "-")
            XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(machine.data()), static_cast<int>(machine.size()));
        long pid = options.pid > 0 ? options.pid : static_cast<long>(getpid());
        if (!options.pids.empty())
            pid = std::atol(itemOfWindow(options.pids, i).c_str());
        XChangeProperty(display, window, atom(display, "_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        const std::string typeText = itemOfWindow(options.type, i);
        if (typeText != "none") {
            std::string typeName = "_NET_WM_WINDOW_TYPE_" + typeText;
            for (char& c : typeName)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const long type = static_cast<long>(atom(display, typeName.c_str()));
            XChangeProperty(display, window, atom(display, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&type), 1);
        }
        if (options.opacity >= 0) {
            const long opacity = static_cast<long>(options.opacity * 0xFFFFFFFFu);
            XChangeProperty(display, window, atom(display, "_NET_WM_WINDOW_OPACITY"), XA_CARDINAL, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&opacity), 1);
        }
        XSetWMProtocols(display, window, &deleteWindow, 1);
        XWMHints hints{};
        if (options.report) {
            // Takes the keyboard's focus when the window manager gives it.
            hints.flags |= InputHint;
            hints.input = True;
            XSelectInput(display, window, KeyPressMask);
        }
        if (options.iconPixmap) {
            // An old-style icon: a 16×16 bitmap, its top half set, cut out by a mask that keeps its left half.
            static const unsigned char picture[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
            unsigned char mask[32] = {};
            for (int row = 0; row < 16; ++row)
                mask[row * 2] = 0xFF;
            hints.flags |= IconPixmapHint | IconMaskHint;
            hints.icon_pixmap = XCreateBitmapFromData(display, window, reinterpret_cast<const char*>(picture), 16, 16);
            hints.icon_mask = XCreateBitmapFromData(display, window, reinterpret_cast<const char*>(mask), 16, 16);
        }
        if (hints.flags != 0)
            XSetWMHints(display, window, &hints);
        XMapWindow(display, window);
        // A window is told of only once the server has it: a test acts on it as soon as it reads the line.
        if (options.report) {
            XSync(display, False);
            std::printf("window %lu\n", window);
        }
    }
    std::fflush(stdout);
    XFlush(display);

    const Atom protocols = atom(display, "WM_PROTOCOLS");
    for (int open = options.count; open > 0;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress && options.report) {
            const char* name = XKeysymToString(XLookupKeysym(&event.xkey, 0));
            const unsigned state = event.xkey.state;
            std::printf("key %lu %s%s%s%s%s\n", event.xkey.window, name ? name : "?",
                        state & ControlMask ? " Control" : "", state & ShiftMask ? " Shift" : "",
                        state & Mod1Mask ? " Mod1" : "", state & Mod4Mask ? " Mod4" : "");
            std::fflush(stdout);
        }
        if (event.type == ClientMessage && event.xclient.message_type == protocols &&
            static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
            XDestroyWindow(display, event.xclient.window);
            --open;
        }
    }
    XCloseDisplay(display);
    return 0;
}
