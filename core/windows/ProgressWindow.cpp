// The progress window (ProgressWindow): an information box without buttons that stays above
// every other window while a long operation runs, with one progress bar.
#include "core/windows/ProgressWindow.h"
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>

namespace {
// Windows are drawn again at most this often while the work runs.
constexpr int kRefreshMs = 40;
} // namespace

ProgressWindow::ProgressWindow(const QString& caption, int maximum)
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setWindowTitle(caption);
    setModal(false);
    // An information box: its icon and a message of 39 blanks, which gives the box its size.
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("Image"));
    const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
    auto* message = new QLabel(QString(39, u' '), this);
    message->setObjectName(QStringLiteral("Message"));
    // Wide enough that the centred bar leaves the icon beside it.
    message->setMinimumWidth(10 * side);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(12);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(message, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setMinimum(0);
    m_bar->setTextVisible(false);
    // The bar would draw itself at once each time its value moves it by a pixel, thousands of
    // times in a pass over a big log: it is drawn with the window instead, a few times a second.
    m_bar->setUpdatesEnabled(false);
    placeBar();
    show();
    m_bar->setMaximum(maximum);
    refresh(true);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::setPosition(int position)
{
    if (position == m_bar->value())
        return;
    // Each new value costs the bar a new text and a test whether to draw itself: a position
    // that does not move the bar by a pixel waits for the next drawing of the window.
    const int pixel = int(qint64(position) * m_bar->width() / std::max(m_bar->maximum(), 1));
    if (pixel == m_barPixel && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < kRefreshMs)
        return;
    m_barPixel = pixel;
    m_bar->setValue(position);
    refresh(false);
}

void ProgressWindow::placeBar()
{
    const int width = frameGeometry().width() / 10 * 8;
    m_bar->resize(width, m_bar->sizeHint().height());
    m_bar->move(width > 0 ? rect().width() / 2 - width / 2 : 0, rect().height() / 2 - m_bar->height() / 2);
    m_bar->raise();
}

void ProgressWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeBar();
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeBar();
}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape would reject the dialog.
    event->ignore();
}

void ProgressWindow::refresh(bool force)
{
    if (!force && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < kRefreshMs)
        return;
    m_sinceRefresh.start();
    // Only this window is drawn while the work runs: no timer of the program (the clock, the
    // spot refresh), no network reply and no input is handled inside the work. A window just
    // shown must first be mapped by the window system, so until then its events are let
    // through, timers, sockets and input still held back.
    if (!testAttribute(Qt::WA_Mapped))
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers |
                                        QEventLoop::X11ExcludeTimers);
    m_bar->setUpdatesEnabled(true);
    repaint();
    m_bar->setUpdatesEnabled(false);
}

namespace {
class ProgressWindowHandle : public Progress {
public:
    ProgressWindowHandle(const QString& caption, int maximum)
        : m_window(std::make_unique<ProgressWindow>(caption, maximum))
    {
    }
    ~ProgressWindowHandle() override { m_window->hide(); }
    void setPosition(int position) override { m_window->setPosition(position); }

private:
    std::unique_ptr<ProgressWindow> m_window;
};
} // namespace

std::unique_ptr<Progress> OpenProgressWindow(const QString& caption, int maximum)
{
    return std::make_unique<ProgressWindowHandle>(caption, maximum);
}
