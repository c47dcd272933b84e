// LeakSanitizer suppressions compiled into every executable of a sanitizer
// build (cmake/LeakSuppressions.cmake): allocations that Qt's own libraries,
// or the system libraries they load, make and keep until the process ends.
// Each names a function or library of theirs, never of Tavlo's, with where it
// was seen. The default unwinder stops inside Qt's libraries (built without
// frame pointers), so a report shows only Qt's frames; an entry names the
// frame that made the allocation. LeakSanitizer also leaves out what only a
// suppressed block holds.

// The hook LeakSanitizer calls for its built-in suppressions.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
    return
        // Qt 6.8 (Debian 13), libQt6Gui: QGenericUnixServices, which every xcb
        // program makes at start, asks the desktop portal for its screenshot
        // version through a QDBusPendingCallWatcher it never deletes (seen in
        // every program that quits: 344 bytes in 4 blocks, the watcher and its
        // QObject data).
        "leak:QGenericUnixServices::QGenericUnixServices\n"
        // Qt 6.4 (Debian 12), libQt6Qml: with a screen reader on, a Switch
        // of Qt Quick Controls makes its accessibility properties in its
        // constructor (QQuickAbstractButton::setCheckable ->
        // QQuickControl::setAccessibleProperty -> qmlAttachedPropertiesObject),
        // before QML sets the object up, and the QML data made for it then
        // outlives the switch (seen in tests/e2e/orca.sh, 368 bytes for the
        // settings sheet's two switches, with 1,920 more it holds; the full
        // stack with ASAN_OPTIONS=fast_unwind_on_malloc=0). The default
        // report shows only createQQmlData, so that is named; a leaked object
        // of Tavlo's is still reported for itself.
        "leak:QQmlData::createQQmlData\n"
        // Qt 6.4's Wayland plug-in (Debian 12, libQt6WaylandClient) never
        // destroys the protocol objects it binds to the compositor's globals
        // (wl_compositor, wl_subcompositor, wl_shm, wl_output,
        // zxdg_output_manager_v1, zwp_text_input_manager_v1, the registry):
        // libwayland-client allocates them and they stay until the process
        // ends (seen in tests/e2e/wayland.sh). The reports show only the
        // libwayland-client frame, so that library is named.
        "leak:libwayland-client.so\n"
        // Mesa 22.3 (Debian 12): when Qt's Wayland plug-in sets up its EGL
        // buffers (QWaylandEglClientBufferIntegration::initialize, through
        // libEGL_mesa), the software driver swrast_dri.so makes a once-only
        // allocation (128 bytes, in a pthread_once) and is unloaded at exit
        // with its pointer to it. Seen in tests/e2e/wayland.sh on an AMD EPYC
        // machine, not on others. The driver is gone when the report is made,
        // so its frames show no module: only a full unwind reaches the named
        // library, and the Wayland test runs with one.
        "leak:libEGL_mesa.so\n";
}
