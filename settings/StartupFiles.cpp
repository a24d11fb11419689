/*
 * Swaps a delivered names file in for the current one and reads the date from the stored summit
 * list. PromoteNamesFile runs its copies and deletions through the helpers above it, whose
 * exceptions it turns into a result. SummitListDate gets its path from FindSummitList and lets its
 * own read errors reach the caller.
 */
#include "settings/StartupFiles.h"
#include "core/lookups/Names.h"
#include "online/SummitListConvert.h"
#include "online/SummitUpdate.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileOps.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Copies from over to, through a temporary file renamed over the target, and reads the copy
// back. Throws FileError.
void VerifiedCopy(const QString& from, const QString& to)
{
    const QByteArray bytes = ReadFileBytes(from);
    WriteFileAtomic(to, bytes);
    if (ReadFileBytes(to) != bytes)
        throw FileError(QStringLiteral("Copie incomplète : ") + to);
}

void Remove(const QString& path)
{
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw FileError(QStringLiteral("Impossible de supprimer ") + path);
}

} // namespace

PromotionResult PromoteNamesFile(const Folders& folders, const std::function<bool()>& ask)
{
    const QString xdt = NamesFilePath(folders);
    const QString tmp = apppaths::Join(folders.CfgDir, QStringLiteral("KORUNames.TMP"));
    const QString bak = NamesBackupFilePath(folders);
    PromotionResult r;
    if (!QFileInfo(tmp).isFile())
        return r;
    try {
        if (QFileInfo(xdt).isFile()) {
            if (!ask()) {
                r.outcome = PromotionOutcome::Declined;
                Remove(tmp);
                return r;
            }
            // The order matters: the current names are backed up before they are overwritten, and
            // the delivered file and the backup go only once the new file has been read back.
            VerifiedCopy(xdt, bak);
            VerifiedCopy(tmp, xdt);
            Remove(tmp);
            Remove(bak);
        } else {
            VerifiedCopy(tmp, xdt);
            Remove(tmp);
        }
        r.outcome = PromotionOutcome::Promoted;
    } catch (const TarvekError& e) {
        r.outcome = PromotionOutcome::Failed;
        r.error = e.message();
    }
    return r;
}

std::optional<QString> FindSummitList(const Folders& folders)
{
    const QDir dir(folders.SummitsDir);
    for (const QString& name : dir.entryList(QDir::Files))
        if (name.compare(kSummitListFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return std::nullopt;
}

std::optional<QString> SummitListDate(const Folders& folders)
{
    const std::optional<QString> path = FindSummitList(folders);
    if (!path)
        return std::nullopt;
    QFile f(*path);
    if (!f.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Impossible d'ouvrir ") + *path);
    // The 64 KiB limit keeps a file without line breaks from being read whole.
    const QByteArray first = f.readLine(64 * 1024);
    // An empty line comes back both from an empty file and from a failed read; the error state
    // tells them apart.
    if (f.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("Impossible de lire ") + *path);
    return summitlist::DateLabel(summitlist::TitleLine(first));
}
