// Exceptions the program's logic throws; the application guard shows their message.
#pragma once
#include <QString>
#include <stdexcept>

// Base of every error the operator is meant to read.
class TarvekError : public std::runtime_error {
public:
    explicit TarvekError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
private:
    QString m_message;
};

// A text that is not a number, date or time in the expected form.
class ConversionError : public TarvekError {
public:
    using TarvekError::TarvekError;
};

// A file that cannot be opened, read or written.
class FileError : public TarvekError {
public:
    explicit FileError(const QString& message, const QString& reason = QString())
        : TarvekError(message), m_reason(reason) {}
    // The system's reason ("No space left on device"), where it is known; empty otherwise.
    const QString& reason() const { return m_reason; }
private:
    QString m_reason;
};

// A file larger than a file of its kind can be: it was not read.
class FileTooLarge : public FileError {
public:
    using FileError::FileError;
};
