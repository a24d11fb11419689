// Files and addresses opened with the desktop's programs.
#pragma once
#include "platform/Shell.h"

class DesktopShell : public Shell {
public:
    bool open(const QString& fileOrAddress) override;
};
