// Writing a file's bytes piece by piece at memory speed.
#pragma once
#include "platform/Codec.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cstring>

namespace codec {

// Appends to a byte array through a pointer: the array grows by doubling and is cut to what was
// written when the sink ends.
class ByteSink {
public:
    explicit ByteSink(QByteArray& out) : m_out(out), m_used(out.size()) {}
    ~ByteSink() { finish(); }
    // Cuts the array to what was written; call before the array is used while the sink lives.
    void finish() { m_out.resize(m_used); }
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    void add(QByteArrayView b)
    {
        std::memcpy(room(b.size()), b.data(), size_t(b.size()));
        m_used += b.size();
    }
    void add(char c)
    {
        *room(1) = c;
        ++m_used;
    }
    void addNumber(int v)
    {
        char* p = room(16);
        m_used += std::to_chars(p, p + 16, v).ptr - p;
    }
    void addCp1252(QStringView s)
    {
        char* p = room(s.size());
        const QChar* src = s.data();
        const qsizetype n = s.size();
        qsizetype i = 0;
        while (i < n && src[i].unicode() < 0x80) {
            p[i] = char(src[i].unicode());
            ++i;
        }
        if (i == n) {
            m_used += n;
            return;
        }
        // A character beyond ASCII: the codec's own rules for the rest.
        m_used += i;
        m_out.resize(m_used);
        codec::AppendCp1252(m_out, s.sliced(i));
        m_used = m_out.size();
    }

private:
    char* room(qsizetype n)
    {
        const qsizetype need = m_used + n;
        if (need > m_out.size()) {
            const qsizetype cap = m_out.capacity();
            m_out.resize(need <= cap ? cap : std::max(need, cap * 2));
        }
        return m_out.data() + m_used;
    }

    QByteArray& m_out;
    qsizetype m_used;
};

} // namespace codec
