// A lock held for the life of the process, so that only one instance runs.
#pragma once
#include <QString>
#include <memory>

class QLockFile;

class SingleInstance {
public:
    // name: the lock's name; folder: where the lock file lives (the user's runtime folder
    // when empty).
    explicit SingleInstance(const QString& name, const QString& folder = QString());
    ~SingleInstance();
    // True when this process now holds the lock. A lock left by a process that no longer
    // runs is taken over.
    bool tryAcquire();
    QString lockPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};
