// Opens a file or an address with the desktop's program for it.
#pragma once
#include <QString>

class Shell {
public:
    virtual ~Shell() = default;
    // A local file path or an http/https address; returns false when nothing could open it.
    virtual bool open(const QString& fileOrAddress) = 0;
};
