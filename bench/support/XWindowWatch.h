// What another process shows on an X display, seen from outside it: each top-level window with
// its title, the moment it was mapped and the moment its content was first drawn (the X DAMAGE
// extension reports the first drawing into the window). Used by the start-up benchmark to time
// a real program from exec to a window painted, without any help from the program.
#pragma once
#include <QElapsedTimer>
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
        double mappedMs = -1;  // since the clock's start; -1 while not mapped
        double paintedMs = -1; // since the clock's start; -1 while nothing was drawn
    };

    // Connects to the display (":n"); ok() tells whether it and its DAMAGE extension answer.
    explicit XWindowWatch(const QString& display);
    ~XWindowWatch();
    XWindowWatch(const XWindowWatch&) = delete;
    XWindowWatch& operator=(const XWindowWatch&) = delete;
    bool ok() const { return m_ok; }

    // Forgets the windows seen so far and starts the clock the times are counted from.
    void restart();
    double elapsedMs() const;
    // Follows the display until done(windows) holds or timeoutMs passes; false on the timeout.
    bool waitUntil(const std::function<bool(const std::vector<Window>&)>& done, int timeoutMs);
    const std::vector<Window>& windows() const { return m_windows; }
    // Sends the Return key (press and release) to the window.
    void pressReturn(uint32_t window);

private:
    void handleEvent(const void* event);
    QString titleOf(uint32_t window);
    uint32_t atom(const char* name);

    xcb_connection_t* m_conn = nullptr;
    uint32_t m_root = 0;
    uint8_t m_damageEvent = 0;
    uint8_t m_returnKeycode = 0;
    uint32_t m_netWmName = 0;
    uint32_t m_utf8 = 0;
    bool m_ok = false;
    QElapsedTimer m_clock;
    std::vector<Window> m_windows;
};
