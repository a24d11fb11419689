// Work run once from the event loop, however often it was asked for before the loop ran: the
// next step after a change that may go on for a while (a batch, a renumbering). The work is
// not run once its owner is gone.
#pragma once
#include <QObject>
#include <functional>
#include <utility>

class OnceLater {
public:
    explicit OnceLater(std::function<void()> work) : m_work(std::move(work)) {}
    OnceLater(const OnceLater&) = delete;
    OnceLater& operator=(const OnceLater&) = delete;

    void ask()
    {
        if (m_asked)
            return;
        m_asked = true;
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_asked = false;
                m_work();
            },
            Qt::QueuedConnection);
    }

private:
    std::function<void()> m_work;
    bool m_asked = false;
    QObject m_context; // queued calls end with it
};
