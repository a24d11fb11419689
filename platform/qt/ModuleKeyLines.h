// The keyer's lines as the program holds them from its start: the real lines live in the
// serial-port module, loaded when the port list is first asked for or a port first opened.
// Without the module the list is empty and an open fails with the reason.
#pragma once
#include "platform/KeyLines.h"
#include <memory>

class ProgramModule;

class ModuleKeyLines : public KeyLines {
public:
    // folder: where the module lies, the program folder when empty.
    explicit ModuleKeyLines(const QString& folder = QString());
    ~ModuleKeyLines() override;
    QList<SerialPortEntry> ports() const override;
    bool open(const QString& devicePath, QString* reason) override;
    void close() override;
    bool isOpen() const override;
    void setRts(bool high) override;
    void setDtr(bool high) override;

private:
    // The module's lines, loaded on the first call; null when the module is missing (the reason
    // in m_error).
    KeyLines* lines() const;
    std::unique_ptr<ProgramModule> m_module;
    mutable std::unique_ptr<KeyLines> m_lines;
    mutable QString m_error;
};
