// Where a top-level window stands on the desktop, as the settings file keeps it: put there when
// the settings are applied to the window, taken back at a save only when the window has been
// shown since it was built (a window built but never shown keeps what the file holds).
#pragma once
#include <QObject>
#include <QRect>
#include <optional>

class QWidget;

class PlaceKeeper : public QObject {
public:
    // Follows the window's showings; a child of the window.
    explicit PlaceKeeper(QWidget* window);

    // Moves and sizes the window to the place (left, top, width, height), moved and shrunk as
    // little as needed to lie whole on a screen; a height of 0 keeps the window's own height
    // (the one its layout asks for until it has one). Nothing changes for no place.
    void apply(const std::optional<QRect>& place);
    // The window's place now: its frame's top left, its inner width and height; nothing when
    // the window was not shown since it was built.
    std::optional<QRect> shownPlace() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    bool m_shown = false;
};

// A window place moved and shrunk as little as needed to lie within the available screen area
// (a window stored on a monitor that is gone comes back on the screen).
QRect ClampToScreen(const QRect& wanted, const QRect& available);
