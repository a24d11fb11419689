// A module of the program folder (a shared library beside the executable), loaded on its first
// use, so that the libraries only it needs are not loaded at every start.
#pragma once
#include <QLibrary>
#include <QString>
#include <memory>

class ProgramModule {
public:
    // name: the module's base name ("tarvek_media" for libtarvek_media.so); folder: where it
    // lies, the program folder when empty.
    explicit ProgramModule(const QString& name, const QString& folder = QString());
    ~ProgramModule();

    // The address of the exported function, loading the module on the first call; nullptr
    // when the module or the function is missing, with the reason in error().
    QFunctionPointer resolve(const char* symbol);
    // Why the last resolve failed, in words for the operator (names the module's file).
    QString error() const { return m_error; }
    QString fileName() const;

private:
    std::unique_ptr<QLibrary> m_lib;
    QString m_error;
};

// The file of a module in the folder (the program folder when empty).
QString ProgramModulePath(const QString& name, const QString& folder = QString());
