// The splash window (TSplashscreen), shown during start-up while the windows are created.
#pragma once
#include <QWidget>

class QLabel;

class TSplashscreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashscreen(QWidget* parent = nullptr);
    ~TSplashscreen() override;

    // Shows the window centred on the screen and paints it at once.
    void showNow();
    // Makes a progress label visible and paints it at once (the message loop is not running).
    void showLabel(QLabel* label);

    // While a modal dialog of the program is shown, the splash window is hidden, so that the
    // dialog is never covered by it; it comes back when the last such dialog closes.
    bool eventFilter(QObject* watched, QEvent* event) override;

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // "Initialisation.....pse wait !"
    QLabel* Label2 = nullptr; // "Loading World database"
    QLabel* Label4 = nullptr; // "Ports COM init"
    QLabel* Label3 = nullptr; // "Langages init"

private:
    // The modal dialogs shown now.
    QList<QWidget*> m_dialogs;
};
