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

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr; // "Initialisation.....pse wait !"
    QLabel* Label2 = nullptr; // "Loading World database"
    QLabel* Label4 = nullptr; // "Ports COM init"
    QLabel* Label3 = nullptr; // "Langages init"
};

extern TSplashscreen* Splashscreen;
