/*
 * Answers each dialog from the front of a queue filled by the test and keeps a log of what was
 * asked. Where ending() is checked, a true result gives the cancel answer at once, with nothing
 * recorded and no queued answer used up. Otherwise record() runs before the queue is read, so an
 * onShow callback can still queue the answer for the dialog that called it.
 */
#include "Fakes.h"
#include <QFile>

void FakeDialogs::record(const QString& kind, const QString& text)
{
    // The entry goes in first because onShow gets a reference to it inside the vector; that
    // reference dies if the callback opens another dialog or clears the list.
    shown.push_back({kind, text});
    if (onShow)
        onShow(shown.back());
}

void FakeDialogs::showMessage(const QString& text)
{
    if (ending())
        return;
    record(QStringLiteral("message"), text);
}

void FakeDialogs::showError(const QString& text)
{
    // Recorded even when ending() is true, unlike the other dialogs.
    record(QStringLiteral("error"), text);
}

DlgButton FakeDialogs::question(const QString& text, MsgKind, unsigned buttons, std::optional<QPoint> pos,
                                DlgButton defaultButton)
{
    const DlgButton fallback = (buttons & BtnCancel) ? BtnCancel : BtnNo;
    if (ending())
        return fallback;
    // Stored before record(), so onShow already sees the position and default of this question.
    questionPositions.push_back(pos);
    questionDefaults.push_back(defaultButton);
    record(QStringLiteral("question"), text);
    if (questionAnswers.empty())
        return fallback;
    const DlgButton b = questionAnswers.front();
    questionAnswers.pop_front();
    return b;
}

QString FakeDialogs::inputBox(const QString& caption, const QString& prompt, const QString& preset)
{
    auto r = inputQuery(caption, prompt, preset, false);
    // A cancelled or unanswered query gives back the preset, while a queued empty string comes
    // back empty.
    return r ? *r : preset;
}

std::optional<QString> FakeDialogs::inputQuery(const QString& caption, const QString& prompt, const QString&,
                                               bool password)
{
    if (ending())
        return std::nullopt;
    record(QStringLiteral("input"), caption + QStringLiteral("|") + prompt);
    passwordInputs.push_back(password);
    if (inputAnswers.empty())
        return std::nullopt;
    // A queued nullopt is a Cancel that uses up its place in the queue; an empty queue also
    // cancels but takes nothing.
    const bool answered = inputAnswers.front().has_value();
    const QString text = answered ? *inputAnswers.front() : QString();
    inputAnswers.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}

QString FakeDialogs::openFile(const QString& caption, const QString& startDir, const QString& filter)
{
    if (ending())
        return {};
    openFolders.append(startDir);
    openFilters.append(filter);
    record(QStringLiteral("open"), caption);
    if (openAnswers.empty())
        return {};
    QString a = openAnswers.front();
    openAnswers.pop_front();
    return a;
}

bool FakeDialogs::printDialog(QPrinter& printer)
{
    if (ending())
        return false;
    record(QStringLiteral("print"), QString());
    return printAnswer ? printAnswer(printer) : false;
}

QStringList FakeDialogs::texts(const QString& kind) const
{
    QStringList r;
    for (const auto& s : shown)
        if (s.kind == kind)
            r.append(s.text);
    return r;
}

void FakeMediaPlayer::play(const QString& path, Done done)
{
    played.append(path);
    QFile f(path);
    // An unreadable file adds an empty array, so playedBytes keeps the same indexes as played.
    playedBytes.append(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    m_done = std::move(done);
}
