// The program as main() runs it (runTavlo), in this process on X11 (ctest
// runs it on a private Xvfb, where OpenGL is there to be chosen), read from
// the frames it draws: with QT_QUICK_BACKEND unset it draws with the software
// scene graph; every frame from the first shows the
// stored theme, backdrop and keys (nothing fades in at start); and a SIGINT
// or SIGHUP after the window has shown ends it in an orderly way, status 0.
//
//   tavlo_program_start_test        runs every row of kRows, each in a
//                                   process of its own, and fails if one does
//   tavlo_program_start_test ROW    runs the row ROW in this process
//
// The program runs once per process, as it does for a user.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "run.h"
#include "tests/ui/theme_frames.h"

using namespace tavlo::ui::testing;

extern char** environ;

namespace {

struct Row {
    const char* name;
    const char* stored;  // the preferences file's text
    ThemeSample shown;   // in every frame
    int signal;          // sent once the frames are read
};

const Row kRows[] = {
    {"light_stored_then_sigint", R"({"themeMode": "light"})", kLightSample, SIGINT},
    {"dark_stored_then_sighup", R"({"themeMode": "dark"})", kDarkSample, SIGHUP},
    {"nothing_stored_then_sigterm", "{}", kDarkSample, SIGTERM},
};

const Row* row = nullptr;

// What the program's window showed, read as it drew.
struct Seen {
    QList<ThemeSample> frames;
    QSGRendererInterface::GraphicsApi api = QSGRendererInterface::Unknown;
    QString platform;
    bool signalled = false;
} seen;

// Reads every frame of the program's window from its first: asks for a new
// frame after each until it has read as many as a fade at start would draw,
// then sends the row's signal.
class FrameReader : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        auto* window = qobject_cast<QQuickWindow*>(target);
        if (window && !_window) watch(window);
        return QObject::eventFilter(target, event);
    }

  private:
    void watch(QQuickWindow* window) {
        _window = window;
        connect(window, &QQuickWindow::frameSwapped, this, [window] {
            if (seen.signalled) return;
            const QImage frame = window->screen()->grabWindow(window->winId()).toImage();
            seen.frames.append(themeSample(frame, window));
            seen.api = window->rendererInterface()->graphicsApi();
            seen.platform = QGuiApplication::platformName();
            if (seen.frames.size() < kStartFrames) {
                window->update();
                return;
            }
            seen.signalled = true;
            std::raise(row->signal);
        });
    }
    QQuickWindow* _window = nullptr;
};

// Runs inside the program's QGuiApplication constructor, before any window.
void installFrameReader() {
    QCoreApplication::instance()->installEventFilter(new FrameReader(QCoreApplication::instance()));
}
Q_COREAPP_STARTUP_FUNCTION(installFrameReader)

// What is wrong with the run, or "" when nothing is.
QString fault(int status) {
    if (status != 0) return QStringLiteral("the program ended with status %1").arg(status);
    if (!seen.signalled) return QStringLiteral("only %1 frames were drawn").arg(seen.frames.size());
    // Offscreen, Qt draws with the software scene graph whatever the
    // program chooses: the choice shows only where OpenGL could be had.
    if (seen.platform != "xcb") {
        return QStringLiteral("the program ran on %1, not on X11 (xcb) where it could choose OpenGL")
            .arg(seen.platform);
    }
    if (seen.api != QSGRendererInterface::Software) {
        return QStringLiteral("the window ran graphics API %1, not the software scene graph")
            .arg(int(seen.api));
    }
    for (qsizetype i = 0; i < seen.frames.size(); ++i) {
        if (seen.frames[i] != row->shown) {
            return QStringLiteral("frame %1 of %2: %3 shown, %4 expected")
                .arg(i + 1)
                .arg(seen.frames.size())
                .arg(describe(seen.frames[i]), describe(row->shown));
        }
    }
    return {};
}

bool writeFile(const QString& path, const char* text) {
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(text) == qint64(std::strlen(text));
}

// Runs `self ROW` for every row and waits for each; true when all passed.
bool runEveryRow(char* self) {
    char exe[] = "/proc/self/exe";
    bool passed = true;
    for (const Row& each : kRows) {
        char* childArgs[] = {self, const_cast<char*>(each.name), nullptr};
        pid_t child = 0;
        int status = 0;
        const bool ran = posix_spawn(&child, exe, nullptr, nullptr, childArgs, environ) == 0 &&
                         waitpid(child, &status, 0) == child;
        if (!ran || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "FAIL %s: %s\n", each.name,
                         !ran                  ? "could not be run"
                         : WIFSIGNALED(status) ? strsignal(WTERMSIG(status))
                                               : "see above");
            passed = false;
        }
    }
    return passed;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 1) return runEveryRow(argv[0]) ? 0 : 1;
    for (const Row& candidate : kRows) {
        if (argc == 2 && std::strcmp(argv[1], candidate.name) == 0) row = &candidate;
    }
    if (row == nullptr) {
        std::fprintf(stderr, "usage: %s [ROW]; rows:", argv[0]);
        for (const Row& candidate : kRows) std::fprintf(stderr, " %s", candidate.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    QTemporaryDir data;
    if (!data.isValid() ||
        !writeFile(data.filePath(QStringLiteral("Tavlo/Tavlo/preferences.json")), row->stored)) {
        std::fprintf(stderr, "FAIL: cannot write the preferences file\n");
        return 1;
    }
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qunsetenv("QT_QUICK_BACKEND");  // the program's own choice is under test

    char* programArgs[] = {argv[0], nullptr};
    const int status = tavlo::app::runTavlo(1, programArgs);
    const QString wrong = fault(status);
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "FAIL %s: %s\n", row->name, qPrintable(wrong));
        return 1;
    }
    std::printf("PASS %s: %lld frames, all %s; software scene graph; quit on signal %d\n", row->name,
                static_cast<long long>(seen.frames.size()), qPrintable(describe(row->shown)),
                row->signal);
    return 0;
}
