// The progress window (ProgressWindow): an information box without buttons that stays above
// every other window while a long operation runs, with one progress bar.
#include "core/windows/ProgressWindow.h"
#include <QApplication>
#include <QProgressBar>

namespace {
// Windows are drawn again at most this often while the work runs.
constexpr int kRefreshMs = 40;
} // namespace

ProgressWindow::ProgressWindow(const QString& caption, int maximum)
    : QMessageBox(QMessageBox::Information, caption, QString(39, u' '), QMessageBox::NoButton, nullptr,
                  Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setModal(false);
    setWindowModality(Qt::NonModal);
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar"));
    m_bar->setMinimum(0);
    m_bar->setTextVisible(false);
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
    QMessageBox::resizeEvent(event);
    placeBar();
}

void ProgressWindow::showEvent(QShowEvent* event)
{
    QMessageBox::showEvent(event);
    placeBar();
}

void ProgressWindow::refresh(bool force)
{
    if (!force && m_sinceRefresh.isValid() && m_sinceRefresh.elapsed() < kRefreshMs)
        return;
    m_sinceRefresh.start();
    // Let the window system show and draw the window; the operator's input waits until the
    // work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    repaint();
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
