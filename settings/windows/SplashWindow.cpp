// The splash window (TSplashscreen), shown during start-up while the windows are created.
#include "settings/windows/SplashWindow.h"
#include "settings/windows/SummitPicture.h"
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int pixelSize, bool visible)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(pixelSize);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    // A hidden label keeps its place, so the others never move.
    QSizePolicy sp = l->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    l->setSizePolicy(sp);
    l->setVisible(visible);
    return l;
}
} // namespace

TSplashscreen::TSplashscreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Splashscreen"));
    setWindowTitle(QStringLiteral("INITIALISATION"));
    setFixedSize(490, 254);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x00, 0x66, 0xCC)); // the hot-tracked item colour
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(257, 257);
    Image1->setPixmap(SummitPicture(257));
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Initialisation.....pse wait !"), 16, true);
    Label2 = MakeLabel(this, "Label2", QStringLiteral("Loading World database"), 11, false);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Ports COM init"), 11, false);
    Label3 = MakeLabel(this, "Label3", QStringLiteral("Langages init"), 11, false);
    // The labels keep their places even when a wide font does not fit.
    for (QLabel* l : {Label1, Label2, Label4, Label3}) {
        QSizePolicy sp = l->sizePolicy();
        sp.setHorizontalPolicy(QSizePolicy::Ignored);
        l->setSizePolicy(sp);
    }

    auto* row = new QHBoxLayout(this);
    row->setSizeConstraint(QLayout::SetNoConstraint);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(15);
    row->addWidget(Image1, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setContentsMargins(0, 32, 0, 0);
    col->setSpacing(12);
    col->addWidget(Label1);
    col->addSpacing(16);
    auto* steps = new QVBoxLayout;
    steps->setContentsMargins(24, 0, 0, 0);
    steps->setSpacing(18);
    steps->addWidget(Label2);
    steps->addWidget(Label4);
    steps->addWidget(Label3);
    col->addLayout(steps);
    col->addStretch(1);
    row->addLayout(col, 1);

    // Every modal dialog shown while the splash lives (a missing file, a question of the
    // start-up) must stay visible above it, whatever window manager stacks the windows.
    qApp->installEventFilter(this);
}

TSplashscreen::~TSplashscreen()
{
}

bool TSplashscreen::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide && event->type() != QEvent::Destroy)
        return false;
    if (!watched->isWidgetType() || watched == this)
        return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show) {
        // Shown modally: a message box, a question, an input or a file dialog.
        if (w->isWindow() && w->isModal() && !m_dialogs.contains(w)) {
            m_dialogs.append(w);
            if (m_dialogs.size() == 1)
                hide();
        }
        return false;
    }
    if (m_dialogs.removeAll(w) > 0 && m_dialogs.isEmpty()) {
        show();
        repaint();
    }
    return false;
}

void TSplashscreen::showNow()
{
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashscreen::showLabel(QLabel* label)
{
    label->show();
    label->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
