/*
 * Follows the top-level windows of an X display over its own xcb connection and sends input to
 * that display. The constructor prepares DAMAGE, the keyboard map and the event selection on the
 * root; restart() then empties the window list and starts the clock, and has to be called before
 * times are read. Events are taken in by waitUntil(), directly or through follow(), and
 * handleEvent() turns them into times in m_windows. An event is stamped when it is handled, not
 * when it happened, so a caller that stops following the display gets late times.
 */
#include "support/XWindowWatch.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

constexpr uint32_t kReturnKeysym = 0xff0d;
constexpr uint32_t kShiftKeysym = 0xffe1;

} // namespace

// Each early return leaves m_ok false. The destructor still disconnects then, as xcb wants even
// for a connection that failed.
XWindowWatch::XWindowWatch(const QString& display)
{
    int screenNumber = 0;
    m_conn = xcb_connect(display.toLatin1().constData(), &screenNumber);
    if (!m_conn || xcb_connection_has_error(m_conn))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_conn);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    // Steps to the screen number given in the display name: ":1.0" stays on the first root, ":1.1"
    // moves on by one.
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    m_root = it.data->root;

    // xcb keeps this reply in its own cache, so it must not be freed, unlike the replies below.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
    if (!damage || !damage->present)
        return;
    // The server assigns extension event numbers at run time; handleEvent() adds this base to
    // recognise a damage event.
    m_damageEvent = damage->first_event;
    // DAMAGE expects the version exchange before its other requests. The answer itself is not
    // used, only waited for and freed.
    free(xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));

    // The display's keyboard map: the keycode of each keysym, on the first level or with Shift.
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    if (xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(m_conn, xcb_get_keyboard_mapping(m_conn, first, uint8_t(count)), nullptr)) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        // The map is a row of perCode keysyms for each keycode: with 7 per code, k = 2 and level 1
        // read index 15. The plain level is gone through first and known keysyms are skipped, so a
        // keysym found on both levels is typed without Shift.
        for (int level = 0; level < std::min(perCode, 2); ++level)
            for (int k = 0; k < count; ++k) {
                const uint32_t sym = syms[k * perCode + level];
                const bool known = std::any_of(m_keys.begin(), m_keys.end(), [sym](const KeyOf& o) { return o.keysym == sym; });
                if (sym != 0 && !known)
                    m_keys.push_back({sym, uint8_t(first + k), level == 1});
            }
        free(map);
    }
    for (const KeyOf& k : m_keys) {
        if (k.keysym == kReturnKeysym && !m_returnKeycode)
            m_returnKeycode = k.code;
        if (k.keysym == kShiftKeysym && !m_shiftKeycode)
            m_shiftKeycode = k.code;
    }
    const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(m_conn, &xcb_test_id);
    // Without a Shift keycode the keysyms of the second level could not be typed, so input then
    // counts as unavailable.
    m_xtest = xtest && xtest->present && m_shiftKeycode != 0;
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8 = atom("UTF8_STRING");

    // Every window created on the root (the top-level windows, with no window manager).
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The same mask also brings the map and unmap events of the root's children, which
    // handleEvent() needs.
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_conn);
    m_ok = m_returnKeycode != 0;
}

XWindowWatch::~XWindowWatch()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

// Only a create event adds a window, so one created before this call is not followed again, even
// if it is mapped later.
void XWindowWatch::restart()
{
    // What is queued belongs to the run before.
    while (xcb_generic_event_t* e = xcb_poll_for_event(m_conn))
        free(e);
    m_windows.clear();
    m_clock.start();
}

double XWindowWatch::elapsedMs() const
{
    return double(m_clock.nsecsElapsed()) / 1e6;
}

uint32_t XWindowWatch::atom(const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(m_conn, xcb_intern_atom(m_conn, 0, uint16_t(std::strlen(name)), name), nullptr);
    const uint32_t a = r ? r->atom : 0;
    free(r);
    return a;
}

QString XWindowWatch::titleOf(uint32_t window)
{
    // The length is counted in 4-byte units, so at most 4096 bytes are read. A missing property or
    // one of another type gives an empty text, which leads to the fallback below.
    auto read = [&](uint32_t property, uint32_t type) {
        QString text;
        if (xcb_get_property_reply_t* r = xcb_get_property_reply(
                m_conn, xcb_get_property(m_conn, 0, window, property, type, 0, 1024), nullptr)) {
            text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(r)),
                                     xcb_get_property_value_length(r));
            free(r);
        }
        return text;
    };
    const QString name = read(m_netWmName, m_utf8);
    return name.isEmpty() ? read(XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : name;
}

void XWindowWatch::handleEvent(const void* event)
{
    const auto* e = static_cast<const xcb_generic_event_t*>(event);
    // The top bit marks events sent by another client; without it both kinds compare equal.
    const uint8_t type = e->response_type & 0x7f;
    // The pointer is good only until the next push_back into m_windows, which may move the
    // elements.
    auto find = [&](uint32_t id) {
        auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const Window& w) { return w.id == id; });
        return it == m_windows.end() ? nullptr : &*it;
    };
    if (type == XCB_CREATE_NOTIFY) {
        const auto* c = reinterpret_cast<const xcb_create_notify_event_t*>(e);
        if (c->parent != m_root)
            return;
        // Every drawing is reported, from the first on: a window's content is only drawn after
        // its map has been answered by an expose.
        xcb_damage_create(m_conn, xcb_generate_id(m_conn), c->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_conn);
        Window w;
        w.id = c->window;
        m_windows.push_back(w);
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        if (Window* w = find(m->window)) {
            // Shown again: its times start again.
            w->mappedMs = elapsedMs();
            w->unmappedMs = -1;
            w->paintedMs = -1;
            // Read after the time is taken, so the round trip to the server does not count in
            // mappedMs. A title changed later is not picked up.
            w->title = titleOf(w->id);
        }
    } else if (type == XCB_UNMAP_NOTIFY) {
        const auto* u = reinterpret_cast<const xcb_unmap_notify_event_t*>(e);
        if (Window* w = find(u->window))
            w->unmappedMs = elapsedMs();
    } else if (type == uint8_t(m_damageEvent + XCB_DAMAGE_NOTIFY)) {
        const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
        // Drawings before the first map are left out. Reports come per rectangle, so paints counts
        // rectangles, not frames.
        if (Window* w = find(d->drawable); w && w->mappedMs >= 0) {
            const double now = elapsedMs();
            if (w->paintedMs < 0)
                w->paintedMs = now;
            w->lastPaintMs = now;
            ++w->paints;
        }
    }
}

// The condition is tested before the first wait and again after each event, so one that already
// holds returns true even with a timeout of 0, and a short-lived state is not skipped. The
// deadline also applies while events keep coming.
bool XWindowWatch::waitUntil(const std::function<bool(const std::vector<Window>&)>& done, int timeoutMs)
{
    const double end = elapsedMs() + timeoutMs;
    while (!done(m_windows)) {
        const double left = end - elapsedMs();
        if (left <= 0 || xcb_connection_has_error(m_conn))
            return false;
        // The queue is emptied before sleeping: xcb may already have read events from the socket,
        // and poll() would not wake for those.
        if (xcb_generic_event_t* e = xcb_poll_for_event(m_conn)) {
            handleEvent(e);
            free(e);
            continue;
        }
        pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
        // At least 1 ms, as 0.4 ms left would become 0 and make the loop spin.
        poll(&p, 1, std::max(1, int(left)));
    }
    return true;
}

// Goes straight to the given window whatever has the focus, and needs no XTEST. With no
// propagation, it reaches only clients that selected key events on that window.
void XWindowWatch::pressReturn(uint32_t window)
{
    for (const uint8_t type : {uint8_t(XCB_KEY_PRESS), uint8_t(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t k{};
        k.response_type = type;
        k.detail = m_returnKeycode;
        k.time = XCB_CURRENT_TIME;
        k.root = m_root;
        k.event = window;
        k.child = XCB_NONE;
        k.same_screen = 1;
        const uint32_t mask = type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE;
        xcb_send_event(m_conn, 0, window, mask, reinterpret_cast<const char*>(&k));
    }
    xcb_flush(m_conn);
}

// The condition never holds, so the whole time passes while events are still handled.
void XWindowWatch::follow(int ms)
{
    waitUntil([](const std::vector<Window>&) { return false; }, ms);
}

const XWindowWatch::Window* XWindowWatch::window(uint32_t id) const
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const Window& w) { return w.id == id; });
    return it == m_windows.end() ? nullptr : &*it;
}

// The position and the root matter for pointer motion only, where the position is in screen
// coordinates.
void XWindowWatch::fake(uint8_t type, uint8_t detail, QPoint at)
{
    xcb_test_fake_input(m_conn, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? m_root : XCB_NONE,
                        int16_t(at.x()), int16_t(at.y()), 0);
}

// A keysym that is not in the keyboard map sends nothing, yet the current time is still returned.
double XWindowWatch::key(uint32_t keysym)
{
    auto it = std::find_if(m_keys.begin(), m_keys.end(), [keysym](const KeyOf& k) { return k.keysym == keysym; });
    if (it == m_keys.end())
        return elapsedMs();
    if (it->shift)
        fake(XCB_KEY_PRESS, m_shiftKeycode);
    fake(XCB_KEY_PRESS, it->code);
    fake(XCB_KEY_RELEASE, it->code);
    if (it->shift)
        fake(XCB_KEY_RELEASE, m_shiftKeycode);
    xcb_flush(m_conn);
    return elapsedMs();
}

double XWindowWatch::typeText(const QString& text)
{
    double at = elapsedMs();
    for (const QChar c : text) {
        // Latin-1 characters are their own keysyms.
        at = key(c.unicode());
        // Keeps taking in drawings between keys, so their times stay close; ten characters take at
        // least 20 ms.
        follow(2);
    }
    return at;
}

void XWindowWatch::movePointer(QPoint onScreen)
{
    fake(XCB_MOTION_NOTIFY, 0, onScreen);
    xcb_flush(m_conn);
}

double XWindowWatch::click(uint32_t window, QPoint at, int button)
{
    // For a window at (100, 50), the point (10, 5) becomes (110, 55) on the screen.
    movePointer(geometry(window).topLeft() + at);
    follow(5);
    fake(XCB_BUTTON_PRESS, uint8_t(button));
    fake(XCB_BUTTON_RELEASE, uint8_t(button));
    xcb_flush(m_conn);
    return elapsedMs();
}

// The X server refuses the focus for a window that is not viewable, so the window has to be mapped
// first.
void XWindowWatch::focus(uint32_t window)
{
    xcb_set_input_focus(m_conn, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_conn);
}

QRect XWindowWatch::geometry(uint32_t window)
{
    QRect r;
    if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(m_conn, xcb_get_geometry(m_conn, window), nullptr)) {
        r.setSize({g->width, g->height});
        free(g);
    }
    // The position in the geometry reply is relative to the parent and includes the border, so the
    // inner corner is translated to root coordinates instead. If a request fails, its half of the
    // rectangle keeps its default.
    if (xcb_translate_coordinates_reply_t* t =
            xcb_translate_coordinates_reply(m_conn, xcb_translate_coordinates(m_conn, window, m_root, 0, 0), nullptr)) {
        r.moveTopLeft({t->dst_x, t->dst_y});
        free(t);
    }
    return r;
}
