// The root's state (TavloApp): the display mode of the whole window, loaded
// from the preferences store at start and changed by the settings sheet.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

namespace tavlo {
class PreferencesProvider;
}

namespace tavlo::ui {

class SystemColorScheme;

class TavloAppState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // 0 dark, 1 light, 2 system (the order the settings sheet offers them).
    Q_PROPERTY(int themeMode READ themeMode NOTIFY themeModeChanged)
    // The brightness of the theme in force.
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QObject* preferences READ preferences WRITE setPreferences NOTIFY preferencesChanged)

  public:
    explicit TavloAppState(QObject* parent = nullptr);
    ~TavloAppState() override;

    int themeMode() const { return _themeMode; }
    bool dark() const { return _dark; }
    QObject* preferences() const;
    void setPreferences(QObject* preferences);

    // Applies `mode` in one state update, then stores it, also when unchanged.
    Q_INVOKABLE void onThemeModeChanged(int mode);

    void classBegin() override {}
    // First shown: asks the store for the display mode.
    void componentComplete() override;

  signals:
    void themeModeChanged();
    void darkChanged();
    void preferencesChanged();

  private:
    void setThemeMode(int mode);
    void updateDark();

    int _themeMode = 0;
    bool _dark = true;
    QPointer<PreferencesProvider> _preferences;
    SystemColorScheme* _system = nullptr;
};

}  // namespace tavlo::ui
