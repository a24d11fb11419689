// Downloads from the web and the connection test, as the program's routines see them, so tests
// can answer them.
#pragma once
#include <QString>

struct FetchResult {
    bool ok = false;
    QString error; // why the download failed, for the operator and the log; empty on success
    bool cancelled = false; // the download was ended by cancel()
};

class WebFetch {
public:
    virtual ~WebFetch() = default;

    // True unless the system says that there is no connection. A system that cannot tell
    // counts as connected.
    virtual bool connected() = 0;

    // Drops every cached copy of the address, so the next download fetches it afresh.
    virtual void purgeCache(const QString& address) = 0;

    // Downloads the address into the file at path. The body goes to a temporary file in the
    // same folder and replaces the file only when it has arrived whole with status 200; on any
    // failure the file is left as it was.
    virtual FetchResult downloadToFile(const QString& address, const QString& path) = 0;

    // Ends the download running, if any (asked while downloadToFile waits, from the event
    // loop): it returns a failure marked cancelled and leaves the file as it was.
    virtual void cancel() {}
};

// Whether an address may be fetched at all: https, or plain http to this computer only
// (127.0.0.0/8 or ::1).
bool IsFetchableAddress(const QString& address);
