#include "support/XWindowWatch.h"
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

constexpr uint32_t kReturnKeysym = 0xff0d;

} // namespace

XWindowWatch::XWindowWatch(const QString& display)
{
    int screenNumber = 0;
    m_conn = xcb_connect(display.toLatin1().constData(), &screenNumber);
    if (!m_conn || xcb_connection_has_error(m_conn))
        return;
    const xcb_setup_t* setup = xcb_get_setup(m_conn);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem)
        return;
    m_root = it.data->root;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
    if (!damage || !damage->present)
        return;
    m_damageEvent = damage->first_event;
    free(xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));

    // The keycode of Return in the display's keyboard map.
    const uint8_t first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    if (xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(m_conn, xcb_get_keyboard_mapping(m_conn, first, uint8_t(count)), nullptr)) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        const int perCode = map->keysyms_per_keycode;
        for (int k = 0; k < count && !m_returnKeycode; ++k)
            for (int j = 0; j < perCode; ++j)
                if (syms[k * perCode + j] == kReturnKeysym)
                    m_returnKeycode = uint8_t(first + k);
        free(map);
    }
    m_netWmName = atom("_NET_WM_NAME");
    m_utf8 = atom("UTF8_STRING");

    // Every window created on the root (the top-level windows, with no window manager).
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_conn, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(m_conn);
    m_ok = m_returnKeycode != 0;
}

XWindowWatch::~XWindowWatch()
{
    if (m_conn)
        xcb_disconnect(m_conn);
}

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
    const uint8_t type = e->response_type & 0x7f;
    auto find = [&](uint32_t id) {
        auto it = std::find_if(m_windows.begin(), m_windows.end(), [id](const Window& w) { return w.id == id; });
        return it == m_windows.end() ? nullptr : &*it;
    };
    if (type == XCB_CREATE_NOTIFY) {
        const auto* c = reinterpret_cast<const xcb_create_notify_event_t*>(e);
        if (c->parent != m_root)
            return;
        // Reported at its first drawing, before anything is drawn: a window's content is only
        // drawn after its map has been answered by an expose.
        xcb_damage_create(m_conn, xcb_generate_id(m_conn), c->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(m_conn);
        m_windows.push_back({c->window, {}, -1, -1});
    } else if (type == XCB_MAP_NOTIFY) {
        const auto* m = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        if (Window* w = find(m->window); w && w->mappedMs < 0) {
            w->mappedMs = elapsedMs();
            w->title = titleOf(w->id);
        }
    } else if (type == uint8_t(m_damageEvent + XCB_DAMAGE_NOTIFY)) {
        const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(e);
        if (Window* w = find(d->drawable); w && w->mappedMs >= 0 && w->paintedMs < 0)
            w->paintedMs = elapsedMs();
    }
}

bool XWindowWatch::waitUntil(const std::function<bool(const std::vector<Window>&)>& done, int timeoutMs)
{
    const double end = elapsedMs() + timeoutMs;
    while (!done(m_windows)) {
        const double left = end - elapsedMs();
        if (left <= 0 || xcb_connection_has_error(m_conn))
            return false;
        if (xcb_generic_event_t* e = xcb_poll_for_event(m_conn)) {
            handleEvent(e);
            free(e);
            continue;
        }
        pollfd p{xcb_get_file_descriptor(m_conn), POLLIN, 0};
        poll(&p, 1, std::max(1, int(left)));
    }
    return true;
}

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
