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

  private:
    QSocketNotifier* _notifier = nullptr;
};
