/*
 * Turns a module's base name into a library path and loads that library the first time a function
 * is asked for. The constructor only records the path; resolve() does the loading and leaves the
 * reason for a failure in m_error. A later success does not clear that text, so read it only after
 * a nullptr.
 */
#include "platform/qt/ProgramModule.h"
#include <QCoreApplication>
#include <QDir>

QString ProgramModulePath(const QString& name, const QString& folder)
{
    // applicationDirPath() needs the QCoreApplication object, so an empty folder may be passed
    // only once that exists.
    return QDir(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder)
        .filePath(QStringLiteral("lib%1.so").arg(name));
}

ProgramModule::ProgramModule(const QString& name, const QString& folder)
    : m_lib(std::make_unique<QLibrary>(ProgramModulePath(name, folder)))
{
}

// The module stays loaded until the process ends: objects it made may outlive this holder.
ProgramModule::~ProgramModule() = default;

QString ProgramModule::fileName() const
{
    return m_lib->fileName();
}

QFunctionPointer ProgramModule::resolve(const char* symbol)
{
    // A failed load is tried again at the next call; a loaded library goes straight to the symbol
    // look-up.
    if (!m_lib->isLoaded() && !m_lib->load()) {
        m_error = QStringLiteral("The program module %1 could not be loaded: %2")
                      .arg(QDir::toNativeSeparators(fileName()), m_lib->errorString());
        return nullptr;
    }
    QFunctionPointer f = m_lib->resolve(symbol);
    if (!f)
        m_error = QStringLiteral("The program module %1 does not offer %2: %3")
                      .arg(QDir::toNativeSeparators(fileName()), QString::fromLatin1(symbol), m_lib->errorString());
    return f;
}
