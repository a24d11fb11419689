#include "core/lookups/LookupFile.h"
#include "platform/FileOps.h"
#include "platform/Errors.h"
#include <QFile>

void LookupFile::invalidate()
{
    m_loaded = false;
    m_bytes.clear();
    m_stamp = {};
    m_recent = false;
}

LookupFile::State LookupFile::refresh(const QString& path)
{
    if (m_holds > 0 && m_heldInStep && m_loaded && path == m_path)
        return State::Unchanged;
    const State state = check(path);
    m_heldInStep = m_holds > 0 && state != State::Missing;
    return state;
}

LookupFile::State LookupFile::check(const QString& path)
{
    const FileStamp before = StatFile(path);
    if (!before.exists) {
        invalidate();
        return State::Missing;
    }
    const std::int64_t startNs = NowNs();
    if (m_loaded && path == m_path && before == m_stamp) {
        if (!m_recent)
            return State::Unchanged;
        QByteArray now = ReadFileBytes(path);
        const bool same = (now == m_bytes);
        if (same && StatFile(path) == before) {
            // Once the last write lies a full margin back, any later write changes the stamp.
            if (!IsRecent(before, startNs))
                m_recent = false;
            return State::Unchanged;
        }
        if (same)
            return State::Unchanged; // written meanwhile: the changed stamp brings a reload next time
        m_bytes = std::move(now);
        m_recent = true;
        return State::Reloaded;
    }
    m_bytes = ReadFileBytes(path);
    m_path = path;
    m_loaded = true;
    m_stamp = before;
    // A stamp that moved during the read no longer matches, so the next refresh reads again.
    m_recent = IsRecent(before, startNs) || StatFile(path) != before;
    return State::Reloaded;
}

LookupFile::Read LookupFile::readFile(const QString& path)
{
    Read r;
    r.path = path;
    r.stamp = StatFile(path);
    if (!r.stamp.exists)
        return r;
    const std::int64_t startNs = NowNs();
    r.exists = true;
    r.bytes = ReadFileBytes(path);
    r.recent = IsRecent(r.stamp, startNs) || StatFile(path) != r.stamp;
    return r;
}

void LookupFile::adopt(Read read)
{
    if (!read.exists) {
        invalidate();
        return;
    }
    m_path = std::move(read.path);
    m_bytes = std::move(read.bytes);
    m_stamp = read.stamp;
    m_recent = read.recent;
    m_loaded = true;
}
