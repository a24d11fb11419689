#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include <QSaveFile>

namespace {
QString WriteErrorText(const QString& path, const QString& detail)
{
    return QStringLiteral("Erreur d'écriture du fichier %1 : %2").arg(path, detail);
}
} // namespace

AtomicFile::AtomicFile(const QString& path) : m_path(path), m_file(std::make_unique<QSaveFile>(path)) {}

AtomicFile::~AtomicFile()
{
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
}

void AtomicFile::open()
{
    if (!m_file->open(QIODevice::WriteOnly))
        throw FileError(WriteErrorText(m_path, m_file->errorString()));
}

void AtomicFile::write(const QByteArray& bytes)
{
    if (m_file->write(bytes) != bytes.size()) {
        m_failed = true;
        const QString err = m_file->errorString();
        m_file->cancelWriting();
        throw FileError(WriteErrorText(m_path, err));
    }
}

void AtomicFile::commit()
{
    if (m_failed || !m_file->commit())
        throw FileError(WriteErrorText(m_path, m_file->errorString()));
}

void WriteFileAtomic(const QString& path, const QByteArray& bytes)
{
    AtomicFile f(path);
    f.open();
    f.write(bytes);
    f.commit();
}
