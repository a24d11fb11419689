#include "platform/OwnFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>
#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The most backup names tried for one file and one modification time.
constexpr int kMaxBackupNumber = 999;

// Renames from to to unless something already stands at to; never replaces it. Returns 0, or
// the system's error (EEXIST when the name is taken).
int RenameNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = QFile::encodeName(from);
    const QByteArray t = QFile::encodeName(to);
    int rc = ::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without the no-replace rename: check, then rename.
        struct stat st {};
        if (::lstat(t.constData(), &st) == 0) {
            errno = EEXIST;
        } else {
            rc = std::rename(f.constData(), t.constData());
        }
    }
    return rc == 0 ? 0 : errno;
}

// Gives the file at from the second name to, unless something already stands at to: the file
// keeps its own name until a new file replaces it, so a program cut off between the two steps
// leaves no name empty. Where the file system has no links, the file is renamed instead.
// Returns 0, or the system's error (EEXIST when the name is taken).
int LinkNoReplace(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return 0;
    const int err = errno;
    if (err == EPERM || err == EOPNOTSUPP || err == ENOSYS || err == EMLINK)
        return RenameNoReplace(from, to);
    return err;
}

// Whether the regular file at path holds exactly bytes.
bool HoldsBytes(const QString& path, const QByteArray& bytes)
{
    const FileStamp s = StatFile(path);
    if (!s.exists || s.size != bytes.size())
        return false;
    try {
        return ReadFileBytes(path) == bytes;
    } catch (const FileError&) {
        return false;
    }
}

[[noreturn]] void CannotKeep(const QString& path, const QString& backup, int err)
{
    throw FileError(QStringLiteral("Impossible de garder l'ancien fichier %1 sous le nom %2 : %3. "
                                   "Le fichier n'a pas été remplacé.")
                        .arg(path, QFileInfo(backup).fileName(), QString::fromLocal8Bit(std::strerror(err))));
}

} // namespace

QString BackupPath(const QString& path, const QDateTime& modified, int number)
{
    QString stamp = modified.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (number > 1)
        stamp += u'-' + QString::number(number);
    return path + u'.' + stamp + QStringLiteral(".bak");
}

void KeepBackup(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    std::optional<QByteArray> bytes; // read once a backup name is found taken
    bool unreadable = false;         // then never taken as the same as a backup
    for (int n = 1;; ++n) {
        const QString backup = BackupPath(path, modified, n);
        const int err = LinkNoReplace(path, backup);
        if (err == 0)
            return;
        if (err != EEXIST || n == kMaxBackupNumber)
            CannotKeep(path, backup, err);
        if (!bytes && !unreadable) {
            try {
                bytes = ReadFileBytes(path);
            } catch (const FileError&) {
                unreadable = true;
            }
        }
        if (bytes && HoldsBytes(backup, *bytes))
            return; // kept already, by an earlier run or a copy made with its time
    }
}

QString OwnFiles::key(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void OwnFiles::noteLoaded(const QString& path)
{
    const QString k = key(path);
    QMutexLocker lock(&m_mutex);
    m_own.insert(k);
}

bool OwnFiles::isOwn(const QString& path) const
{
    const QString k = key(path);
    QMutexLocker lock(&m_mutex);
    return m_own.contains(k);
}

void OwnFiles::keepOlder(const QString& path, const HoldsQso& holdsQso)
{
    if (isOwn(path))
        return;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return; // nothing there, or something the replace itself will refuse
    bool holds = true; // a file that cannot be read is kept
    try {
        holds = !holdsQso || holdsQso(ReadFileBytes(path));
    } catch (const FileError&) {
    }
    if (!holds)
        return;
    KeepBackup(path);
}

void OwnFiles::write(const QString& path, const QByteArray& bytes, const HoldsQso& holdsQso,
                     const std::function<void()>& beforeReplace)
{
    AtomicFile file(path);
    file.open();
    file.write(bytes);
    replace(file, holdsQso, beforeReplace);
}

std::unique_ptr<AtomicFile> OwnFiles::stage(const QString& path, const QByteArray& bytes)
{
    auto file = std::make_unique<AtomicFile>(path);
    file->open();
    file->write(bytes);
    file->sync();
    return file;
}

void OwnFiles::replace(AtomicFile& staged, const HoldsQso& holdsQso, const std::function<void()>& beforeReplace)
{
    keepOlder(staged.path(), holdsQso);
    if (beforeReplace)
        beforeReplace();
    staged.commit();
    noteLoaded(staged.path()); // written by this run from now on
}
