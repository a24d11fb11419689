// The splash window (TSplashscreen), shown during start-up.
#include "settings/windows/SplashWindow.h"
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TSplashscreen* Splashscreen = nullptr;

TSplashscreen::TSplashscreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    Splashscreen = this;
    setObjectName(QStringLiteral("Splashscreen"));
    auto* box = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("TARVEK"), this);
    QFont f = title->font();
    f.setPointSize(28);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    box->addWidget(title);
    Label_etape = new QLabel(this);
    Label_etape->setObjectName(QStringLiteral("Label_etape"));
    Label_etape->setAlignment(Qt::AlignCenter);
    box->addWidget(Label_etape);
    resize(360, 160);
}

TSplashscreen::~TSplashscreen()
{
    if (Splashscreen == this)
        Splashscreen = nullptr;
}

void TSplashscreen::showStep(const QString& text)
{
    Label_etape->setText(text);
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
