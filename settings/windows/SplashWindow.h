// The splash window (TSplashscreen), shown during start-up.
#pragma once
#include <QWidget>

class QLabel;

class TSplashscreen : public QWidget {
    Q_OBJECT
public:
    explicit TSplashscreen(QWidget* parent = nullptr);
    ~TSplashscreen() override;
    // Shows a progress text and paints it at once.
    void showStep(const QString& text);
    QLabel* Label_etape = nullptr;
};

extern TSplashscreen* Splashscreen;
