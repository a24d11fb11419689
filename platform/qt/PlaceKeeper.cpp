#include "platform/qt/PlaceKeeper.h"
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The available area of the screen the place lies on (of the main screen when it lies on none).
QRect AvailableArea(const QRect& place)
{
    QScreen* s = QGuiApplication::screenAt(place.center());
    if (!s)
        s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect();
}

} // namespace

PlaceKeeper::PlaceKeeper(QWidget* window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void PlaceKeeper::apply(const std::optional<QRect>& place)
{
    if (!place)
        return;
    // A window whose height is not kept keeps its own, or the one its layout asks for.
    const int ownHeight =
        m_window->testAttribute(Qt::WA_Resized) ? m_window->height() : m_window->sizeHint().height();
    const QRect wanted(place->topLeft(), QSize(place->width(), place->height() > 0 ? place->height() : ownHeight));
    // Position and size as one pair, so that the window lies whole on a screen.
    const QRect r = ClampToScreen(wanted, AvailableArea(wanted));
    m_window->resize(r.size());
    m_window->move(r.topLeft());
}

std::optional<QRect> PlaceKeeper::shownPlace() const
{
    if (!m_shown)
        return std::nullopt;
    return QRect(m_window->pos(), m_window->size());
}

bool PlaceKeeper::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Show)
        m_shown = true;
    return QObject::eventFilter(watched, event);
}

QRect ClampToScreen(const QRect& wanted, const QRect& available)
{
    if (available.isEmpty())
        return wanted;
    QRect r = wanted;
    r.setWidth(std::clamp(r.width(), 1, available.width()));
    r.setHeight(std::clamp(r.height(), 1, available.height()));
    r.moveLeft(std::clamp(r.left(), available.left(), available.right() - r.width() + 1));
    r.moveTop(std::clamp(r.top(), available.top(), available.bottom() - r.height() + 1));
    return r;
}
