// What another process shows on an X display, seen from outside it: each top-level window with
// its title, the moment it was mapped and the moments its content was drawn (the X DAMAGE
// extension reports every drawing into the window); and the operator's hands on that display:
// keys and clicks sent through the XTEST extension, as the keyboard and the mouse send them.
// Used by the benchmarks that time a real program from outside, without any help from it.
#pragma once
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

struct xcb_connection_t;

class XWindowWatch {
public:
    struct Window {
        uint32_t id = 0;
        QString title;
        double mappedMs = -1;   // its last map since the clock's start; -1 while never mapped
        double unmappedMs = -1; // its unmap since then; -1 while shown
        double paintedMs = -1;  // the first drawing since its last map; -1 while nothing was drawn
        double lastPaintMs = -1; // the last drawing so far
        int paints = 0;          // the drawings reported since the window was mapped
        bool shown() const { return mappedMs >= 0 && unmappedMs < 0; }
    };

    // Connects to the display (":n"); ok() tells whether it and its DAMAGE extension answer.
    explicit XWindowWatch(const QString& display);
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;
    bool ok() const { return m_ok; }
    // Whether the display offers XTEST, which the key and click helpers below need.
    bool canSendInput() const { return m_xtest; }

    // Forgets the windows seen so far and starts the clock the times are counted from.
    void restart();
    double elapsedMs() const;
    // Follows the display until done(windows) holds or timeoutMs passes; false on the timeout.
    bool waitUntil(const std::function<bool(const std::vector<Window>&)>& done, int timeoutMs);
    // Follows the display for ms milliseconds.
    void follow(int ms);
    const std::vector<Window>& windows() const { return m_windows; }
    const Window* window(uint32_t id) const;
    // Sends the Return key (press and release) to the window as a synthetic event.
    void pressReturn(uint32_t window);

    // The operator's input, through XTEST: the X server takes it as it takes the keyboard's and
    // the mouse's, and sends it to the window that has the keyboard focus or under the pointer.
    // Each returns the moment (on the clock) its last event was sent.
    double key(uint32_t keysym);      // press and release; with Shift when the keysym needs it
    double typeText(const QString& text); // each Latin-1 character in turn
    double click(uint32_t window, QPoint at, int button = 1); // at: in the window's coordinates
    void movePointer(QPoint onScreen);
    // Gives the window the keyboard focus, as a window manager does for a click on it.
    void focus(uint32_t window);
    // The window's inner area on the screen.
    QRect geometry(uint32_t window);

private:
    void handleEvent(const void* event);
    QString titleOf(uint32_t window);
    uint32_t atom(const char* name);
    void fake(uint8_t type, uint8_t detail, QPoint at = {});

    xcb_connection_t* m_conn = nullptr;
    uint32_t m_root = 0;
    uint8_t m_damageEvent = 0;
    uint8_t m_returnKeycode = 0;
    uint8_t m_shiftKeycode = 0;
    uint32_t m_netWmName = 0;
    uint32_t m_utf8 = 0;
    bool m_ok = false;
    bool m_xtest = false;
    // For each keysym of the keyboard map: its keycode and whether it needs Shift.
    struct KeyOf {
        uint32_t keysym;
        uint8_t code;
        bool shift;
    };
    std::vector<KeyOf> m_keys;
    QElapsedTimer m_clock;
    std::vector<Window> m_windows;
};
