// Fakes of the platform seams for unit and widget tests.
#pragma once
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Shell.h"
#include "platform/SoundPlayer.h"
#include <QStringList>
#include <deque>
#include <functional>

// Answers dialogs from queues filled by the test and records everything shown.
class FakeDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "message", "error", "question", "input", "open", "print"
        QString text;
    };
    std::vector<Shown> shown;
    std::deque<DlgButton> questionAnswers;        // default when empty: cancel (or no)
    std::deque<std::optional<QString>> inputAnswers; // nullopt = Cancel; default when empty: Cancel
    std::deque<QString> openAnswers;              // default when empty: "" (Cancel)
    // Answers the print dialog: sets the printer up (e.g. to print to a PDF file) and returns
    // true to print; when unset the dialog is cancelled.
    std::function<bool(QPrinter&)> printAnswer;
    std::vector<bool> passwordInputs;             // whether each input query masked its text
    std::vector<std::optional<QPoint>> questionPositions; // where each question box was placed
    std::vector<DlgButton> questionDefaults;      // the default answer of each question box
    QStringList openFolders, openFilters;         // start folder and filter of each open dialog
    // Called for every dialog shown, e.g. to check the state of the program at that moment.
    std::function<void(const Shown&)> onShow;

    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
    DlgButton question(const QString& text, MsgKind kind, unsigned buttons, std::optional<QPoint> pos = std::nullopt,
                       DlgButton defaultButton = BtnNone) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& preset) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& preset,
                                      bool password) override;
    QString openFile(const QString& caption, const QString& startDir, const QString& filter) override;
    bool printDialog(QPrinter& printer) override;

    QStringList texts(const QString& kind) const;

private:
    void record(const QString& kind, const QString& text);
};

class FakeSoundPlayer : public SoundPlayer {
public:
    QStringList played;
    void play(const QString& wavPath) override { played.append(wavPath); }
};

class FakeClock : public Clock {
public:
    QDateTime utc = QDateTime(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);
    int offsetSeconds = 0; // local = utc + offset
    QDateTime nowLocal() const override
    {
        QDateTime l = utc.addSecs(offsetSeconds);
        return QDateTime(l.date(), l.time(), Qt::LocalTime);
    }
    QDateTime nowUtc() const override { return utc; }
};

class FakeShell : public Shell {
public:
    QStringList opened;
    bool result = true;
    bool open(const QString& fileOrAddress) override
    {
        opened.append(fileOrAddress);
        return result;
    }
};


// Records what is played and leaves it playing until the test ends it with finish().
class FakeMediaPlayer : public MediaPlayer {
public:
    QStringList played;
    QByteArrayList playedBytes; // the file's contents when play was asked
    int stops = 0;
    void play(const QString& path, Done done) override;
    void stop() override
    {
        ++stops;
        m_done = nullptr;
    }
    bool playing() const { return bool(m_done); }
    // Ends the sound playing: played to its end, or failed with the reason.
    void finish(bool ok = true, const QString& error = QString())
    {
        Done d = std::exchange(m_done, nullptr);
        if (d)
            d(ok, error);
    }

private:
    Done m_done;
};
