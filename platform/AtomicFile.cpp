/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target. The
 * calls go open, write as often as needed, then commit, which runs sync itself if the caller has
 * not. The descriptor, the temporary name and the two flags carry the state between them; a system
 * call that fails goes through fail, which discards the temporary file and throws. The functions
 * at the end recognise and remove temporary files that an interrupted run left behind.
 */
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowWriteError(const QString& path, int err)
{
    const QString reason = qt_error_string(err);
    // Both values go into one arg call, so a "%2" inside the path is not taken for a placeholder.
    throw FileError(QStringLiteral("Erreur d'écriture du fichier %1 : %2").arg(path, reason), reason);
}

constexpr int kSuffixLength = 6;

QString RandomSuffix()
{
    // sizeof counts the closing zero, so 63 - 1 = 62 and bounded yields 0 to 61. IsOwnTempFileName
    // accepts this same set; change the two together.
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString s;
    for (int i = 0; i < kSuffixLength; ++i)
        s.append(QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]));
    return s;
}

// A rename changes the folder, not the file, so the folder needs its own fsync for the new name to
// survive a power cut.
void SyncFolderOf(const QString& path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the rename itself succeeded; a folder that cannot be opened is not an error
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(const QString& path) : m_path(path), m_target(path) {}

AtomicFile::~AtomicFile()
{
    discard();
}

// Can be called in any state and more than once, since each member is reset once it is released.
// After a commit m_temp is empty, so the destructor removes nothing.
void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(QFile::encodeName(m_temp).constData());
        m_temp.clear();
    }
}

// err is taken by value, so the caller's errno is kept even if the close or unlink in discard
// changes it.
void AtomicFile::fail(int err)
{
    m_failed = true;
    discard();
    ThrowWriteError(m_path, err);
}

void AtomicFile::open()
{
    discard();
    m_failed = false;
    m_synced = false;
    // A symbolic link keeps pointing where it did: the file it names is replaced.
    const QFileInfo info(m_path);
    m_target = info.isSymLink() ? info.symLinkTarget() : m_path;
    const QByteArray target = QFile::encodeName(m_target);
    struct stat st {};
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode))
        fail(EISDIR);
    // A file the operator made read-only is not replaced behind their back.
    if (exists && ::access(target.constData(), W_OK) != 0)
        fail(errno);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = m_target + QLatin1String(kTempMarker) + RandomSuffix();
        // O_EXCL refuses a name that already exists instead of opening it; EEXIST then leads to
        // another try with a new suffix.
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            m_fd = fd;
            m_temp = temp;
            // The mode given to open is narrowed by the umask; fchmod is not, so the new file gets
            // the old one's permissions exactly.
            if (exists)
                ::fchmod(fd, st.st_mode & 07777);
            return;
        }
        if (errno != EEXIST)
            fail(errno);
    }
    fail(EEXIST);
}

void AtomicFile::write(const QByteArray& bytes)
{
    if (m_failed || m_fd < 0 || m_synced)
        ThrowWriteError(m_path, EBADF);
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    // The system may take fewer bytes than offered: if it takes 4 of 10, p moves on by 4 and the
    // next round offers the other 6.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            fail(ENOSPC);
        p += n;
        left -= n;
    }
}

void AtomicFile::sync()
{
    if (m_failed || m_fd < 0)
        ThrowWriteError(m_path, EBADF);
    if (::fsync(m_fd) != 0)
        fail(errno);
    // m_fd is cleared before the close. Otherwise a failed close would make discard close the same
    // number again, which another thread may have been given meanwhile.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(errno);
    m_synced = true;
}

void AtomicFile::commit()
{
    // The bytes must be on the disk before the rename, or a crash could leave the final name on a
    // file with missing contents.
    if (!m_synced)
        sync();
    if (m_failed || m_temp.isEmpty())
        ThrowWriteError(m_path, EBADF);
    if (::rename(QFile::encodeName(m_temp).constData(), QFile::encodeName(m_target).constData()) != 0)
        fail(errno);
    // The temporary name is gone now. Clearing it keeps the destructor from unlinking it and makes
    // a second commit throw.
    m_temp.clear();
    SyncFolderOf(m_target);
}

void WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    AtomicFile f(path);
    f.open();
    f.write(bytes);
    f.commit();
}

bool IsOwnTempFileName(const QString& fileName)
{
    const QLatin1String marker(kTempMarker);
    // "a.txt.tarvek-tmp.Ab3xY9" has 23 characters, so the marker of 12 must start at 23 - 6 - 12 =
    // 5. A value below 1 means that no target name stands before it.
    const qsizetype at = fileName.size() - kSuffixLength - marker.size();
    if (at < 1 || !QStringView(fileName).mid(at, marker.size()).startsWith(marker))
        return false;
    for (qsizetype i = fileName.size() - kSuffixLength; i < fileName.size(); ++i) {
        const char16_t c = fileName.at(i).unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

int RemoveOwnTempFiles(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!IsOwnTempFileName(name))
            continue;
        const QString path = dir.filePath(name);
        struct stat st {};
        // lstat does not follow links, so an entry that has become a link since the listing is
        // left alone. A file that cannot be removed is not counted.
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && QFile::remove(path))
            ++removed;
    }
    return removed;
}
