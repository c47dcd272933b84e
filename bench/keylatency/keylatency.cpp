// Key to pixel: how long a window takes from an XTest key press to the
// first damage it draws, and how much CPU its process spends per press.
//
//   tavlo_keylatency WINDOW_NAME PRESSES [KEYSYM...]
//
// Finds the top-level window named WINDOW_NAME on $DISPLAY, then presses the
// keys in turn (default: 1 Return 2 3 KP_Add, each of which draws), PRESSES times in all. For each
// press it clears the window's damage, sends the key press, and waits for
// the first DamageNotify; the release follows after the damage is in. Prints
// one line per press ("press N KEY MS") and a summary line:
//   summary median_ms p90_ms max_ms cpu_ms_per_press missed
// CPU time is that of the window's process (_NET_WM_PID), all threads, read
// from /proc to the nanosecond. A press that draws nothing within one second
// counts as missed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static Window findNamed(Display* dpy, Window w, const char* name) {
    char* wmName = NULL;
    if (XFetchName(dpy, w, &wmName) && wmName) {
        const int same = strcmp(wmName, name) == 0;
        XFree(wmName);
        if (same) return w;
    }
    Window root, parent, *children = NULL;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) found = findNamed(dpy, children[i], name);
        if (children) XFree(children);
    }
    return found;
}

static long windowPid(Display* dpy, Window w) {
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    long pid = -1;
    if (pidAtom != None &&
        XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 1) {
        pid = (long)*(unsigned long*)data;
    }
    if (data) XFree(data);
    return pid;
}

// utime + stime of `pid` in milliseconds (whole clock ticks), or -1.
static double tickCpuMs(long pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%ld/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) return -1;
    char buf[1024];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    if (!p) return -1;
    unsigned long ut = 0, st = 0;
    // fields after the command: state(3) ... utime(14) stime(15)
    if (sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2)
        return -1;
    return (ut + st) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// CPU time of all of `pid`'s threads in milliseconds, to the nanosecond
// (the first field of each /proc/PID/task/TID/schedstat); from the clock
// ticks of /proc/PID/stat where the kernel keeps no schedstat.
static double cpuMs(long pid) {
    char path[320];
    snprintf(path, sizeof path, "/proc/%ld/task", pid);
    DIR* tasks = opendir(path);
    if (!tasks) return tickCpuMs(pid);
    unsigned long long ns = 0;
    bool read = false;
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        snprintf(path, sizeof path, "/proc/%ld/task/%s/schedstat", pid, task->d_name);
        FILE* f = fopen(path, "r");
        if (!f) continue;
        unsigned long long onCpu = 0;
        if (fscanf(f, "%llu", &onCpu) == 1) {
            ns += onCpu;
            read = true;
        }
        fclose(f);
    }
    closedir(tasks);
    return read ? ns / 1e6 : tickCpuMs(pid);
}

// Waits up to `timeoutMs` for a DamageNotify; returns its arrival time or -1.
static double waitDamage(Display* dpy, int damageEvent, double timeoutMs) {
    const double end = nowMs() + timeoutMs;
    for (;;) {
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == damageEvent + XDamageNotify) return nowMs();
        }
        const double left = end - nowMs();
        if (left <= 0) return -1;
        struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, (int)(left + 1));
    }
}

static int cmp(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s WINDOW_NAME PRESSES [KEYSYM...]\n", argv[0]);
        return 2;
    }
    const char* defaults[] = {"1", "Return", "2", "3", "KP_Add"};
    const char** keys = argc > 3 ? (const char**)argv + 3 : defaults;
    const int nkeys = argc > 3 ? argc - 3 : 5;
    const int presses = atoi(argv[2]);
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) return 2;
    int damageEvent, damageError, xtestEvent, xtestError, major, minor;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError) ||
        !XTestQueryExtension(dpy, &xtestEvent, &xtestError, &major, &minor)) {
        fprintf(stderr, "keylatency: XDamage or XTest missing\n");
        return 2;
    }
    Window w = 0;
    for (int i = 0; i < 100 && !w; ++i, usleep(100000))
        w = findNamed(dpy, DefaultRootWindow(dpy), argv[1]);
    if (!w) {
        fprintf(stderr, "keylatency: no window named %s\n", argv[1]);
        return 1;
    }
    const long pid = windowPid(dpy, w);
    XRaiseWindow(dpy, w);
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    Damage damage = XDamageCreate(dpy, w, XDamageReportNonEmpty);
    XSync(dpy, False);
    waitDamage(dpy, damageEvent, 300);  // settle: whatever is still drawing
    XDamageSubtract(dpy, damage, None, None);

    double* ms = static_cast<double*>(calloc(static_cast<size_t>(presses), sizeof *ms));
    int missed = 0, got = 0;
    const double cpuBefore = cpuMs(pid);
    for (int i = 0; i < presses; ++i) {
        const char* name = keys[i % nkeys];
        const KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(name));
        XDamageSubtract(dpy, damage, None, None);
        XSync(dpy, False);
        while (XPending(dpy)) {
            XEvent ev;
            XNextEvent(dpy, &ev);
        }
        const double t0 = nowMs();
        XTestFakeKeyEvent(dpy, code, True, CurrentTime);
        XFlush(dpy);
        const double t1 = waitDamage(dpy, damageEvent, 1000);
        XTestFakeKeyEvent(dpy, code, False, CurrentTime);
        XFlush(dpy);
        if (t1 < 0) {
            ++missed;
            printf("press %d %s missed\n", i + 1, name);
        } else {
            ms[got++] = t1 - t0;
            printf("press %d %s %.2f\n", i + 1, name, t1 - t0);
        }
        waitDamage(dpy, damageEvent, 40);  // let the frame and release finish
    }
    const double cpu = pid > 0 ? (cpuMs(pid) - cpuBefore) / presses : -1;
    qsort(ms, (size_t)got, sizeof *ms, cmp);
    const double median = got ? (got % 2 ? ms[got / 2] : (ms[got / 2 - 1] + ms[got / 2]) / 2) : -1;
    const double p90 = got ? ms[(int)(0.9 * (got - 1))] : -1;
    printf("summary %.2f %.2f %.2f %.2f %d\n", median, p90, got ? ms[got - 1] : -1, cpu, missed);
    free(ms);
    XCloseDisplay(dpy);
    return missed ? 1 : 0;
}
