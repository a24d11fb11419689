/*
 * Reads whole files with an optional size limit, takes stamps of files for comparison, and writes
 * files through to the disk. Failures leave as FileError with the system's reason in the text.
 * WriteFileSynced and ReplaceFileByRename are two halves of a safe rewrite: the first fills a file
 * under another name, the second moves it over the final one.
 */
#include "platform/FileOps.h"
#include "platform/Errors.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemError(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

[[noreturn]] void CannotOpen(const QString& path, int err)
{
    const QString reason = SystemError(err);
    throw FileError(QStringLiteral("Impossible d'ouvrir le fichier %1 : %2").arg(path, reason), reason);
}

QString Megabytes(std::int64_t bytes)
{
    // Whole values are shown without decimals: 3145728 bytes give "3", 1572864 give "1.5".
    const double mb = double(bytes) / (1024.0 * 1024.0);
    return mb == double(std::int64_t(mb)) ? QString::number(std::int64_t(mb)) : QString::number(mb, 'f', 1);
}

[[noreturn]] void TooLarge(const QString& path, std::int64_t size, std::int64_t maxBytes)
{
    throw FileTooLarge(QStringLiteral("%1 is %2 MB, larger than the %3 MB such a file can be: it is not read.")
                           .arg(QFileInfo(path).fileName(), Megabytes(size), Megabytes(maxBytes)));
}

} // namespace

QByteArray ReadFileBytes(const QString& path)
{
    // A negative limit means no limit.
    return ReadFileBytes(path, -1);
}

QByteArray ReadFileBytes(const QString& path, std::int64_t maxBytes)
{
    // The file is opened first and examined through its descriptor, so the checks apply to the
    // very file that is read, even if the name is given to another meanwhile.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        CannotOpen(path, errno);
    struct stat st {};
    // A folder can be opened read-only without an error, so it has to be turned away here.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        CannotOpen(path, EISDIR);
    }
    if (maxBytes >= 0 && st.st_size > maxBytes) {
        ::close(fd);
        TooLarge(path, st.st_size, maxBytes);
    }
    // Once this open succeeds, f owns the descriptor and closes it on every way out. Until then
    // each failure has to close it by hand.
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        CannotOpen(path, EBADF);
    }
    QByteArray bytes;
    if (maxBytes < 0) {
        bytes = f.readAll();
    } else {
        // A file that grows while it is read, or has no size of its own, is read no further
        // than one byte past the limit.
        bytes.reserve(qsizetype(std::min<std::int64_t>(st.st_size, maxBytes) + 1));
        char chunk[64 * 1024];
        qint64 n = 0;
        // The loop also ends when read returns 0 at the end of the file or a negative count on an
        // error; f.error() below tells the two apart.
        while (bytes.size() <= maxBytes && (n = f.read(chunk, qint64(sizeof chunk))) > 0)
            bytes.append(chunk, qsizetype(n));
    }
    if (f.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Erreur de lecture du fichier %1 : %2").arg(path, f.errorString()), f.errorString());
    // The earlier check used the size at opening; this one uses what was really read.
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        TooLarge(path, bytes.size(), maxBytes);
    return bytes;
}

namespace {

// Coarse file-system clocks and FAT's two-second steps both fit in this margin.
constexpr std::int64_t kTimestampMarginNs = 2'000'000'000;

std::int64_t Ns(const struct timespec& t)
{
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

QString WriteErrorText(const QString& path, const QString& detail)
{
    return QStringLiteral("Erreur d'écriture du fichier %1 : %2").arg(path, detail);
}

void SyncFolderOf(const QString& path)
{
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return; // the rename itself succeeded; a folder that cannot be opened is not an error
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileStamp StatFile(const QString& path)
{
    FileStamp s;
    struct stat st {};
    // stat follows links, so a link to a regular file is stamped as that file. A missing file and
    // a folder both give the untouched default stamp.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.exists = true;
    s.size = st.st_size;
    s.mtimeNs = Ns(st.st_mtim);
    s.ctimeNs = Ns(st.st_ctim);
    s.inode = st.st_ino;
    s.device = st.st_dev;
    return s;
}

std::int64_t NowNs()
{
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return Ns(t);
}

bool IsRecent(const FileStamp& stamp, std::int64_t sinceNs)
{
    // With sinceNs at 10 s, a file changed at 8 s still counts as recent and one changed at 7.9 s
    // does not. The margin errs towards calling a file recent.
    return stamp.mtimeNs >= sinceNs - kTimestampMarginNs;
}

// Opening truncates the file and a later failure removes it, so contents that must survive a
// failed write may not be under this path.
void WriteFileSynced(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    auto fail = [&](const QString& detail) {
        f.close();
        QFile::remove(path);
        throw FileError(WriteErrorText(path, detail));
    };
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileError(WriteErrorText(path, f.errorString()));
    // flush hands Qt's buffer to the system and fsync then sends it to the disk; in the other
    // order the buffered bytes would miss the sync.
    if (f.write(bytes) != bytes.size() || !f.flush())
        fail(f.errorString());
    if (::fsync(f.handle()) != 0)
        fail(SystemError(errno));
    f.close();
    if (f.error() != QFileDevice::NoError)
        fail(f.errorString());
}

void ReplaceFileByRename(const QString& from, const QString& to)
{
    // rename replaces an existing file in one step but works only within one file system, so both
    // paths must be on the same one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw FileError(WriteErrorText(to, SystemError(errno)));
    SyncFolderOf(to);
}
