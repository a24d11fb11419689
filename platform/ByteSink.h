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
    explicit ByteSink(QByteArray& out) : m_out(out), m_used(out.size()) { grow(0); }
    ~ByteSink() { finish(); }
    // Cuts the array to what was written; call before the array is used while the sink lives.
    void finish()
    {
        m_out.resize(m_used);
        m_room = 0; // the next byte makes room again, through the array
    }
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
    // Appends the text when every character is ASCII and returns true; otherwise writes
    // nothing and returns false.
    bool addAscii(QStringView s)
    {
        const qsizetype n = s.size();
        char* p = room(n);
        const char16_t* src = s.utf16();
        char16_t all = 0;
        for (qsizetype i = 0; i < n; ++i) {
            all |= src[i];
            p[i] = char(src[i]);
        }
        if (all >= 0x80)
            return false;
        m_used += n;
        return true;
    }
    // Bytes written so far, and a return to an earlier count (the bytes after it are dropped).
    qsizetype size() const { return m_used; }
    void rewind(qsizetype used) { m_used = used; }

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
        grow(0);
    }

private:
    char* room(qsizetype n)
    {
        if (m_used + n > m_room)
            grow(n);
        return m_data + m_used;
    }
    // Makes room for n more bytes; the array is sized to its whole capacity while the sink
    // writes, and its data is reached through a pointer kept until the next growth.
    void grow(qsizetype n)
    {
        const qsizetype need = m_used + n;
        const qsizetype cap = m_out.capacity();
        m_out.resize(need <= cap ? cap : std::max(need, cap * 2));
        m_data = m_out.data();
        m_room = m_out.size();
    }

    QByteArray& m_out;
    qsizetype m_used;
    char* m_data = nullptr;
    qsizetype m_room = 0;
};

} // namespace codec
