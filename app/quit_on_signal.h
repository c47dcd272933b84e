// Ends the event loop in an orderly way on SIGTERM, SIGINT or SIGHUP (a
// session ending, Ctrl+C in a terminal), so that settings still being
// written are saved before the program exits.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitOnSignal : public QObject {
  public:
    // Installs the handlers; the application quits on the first signal.
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

    // True once one of the signals has arrived, also while the event loop
    // was not running yet (start-up waits), when quitting it does nothing:
    // start-up then ends the program instead of showing the window.
    bool received() const;

  private:
    QSocketNotifier* _notifier = nullptr;
};
