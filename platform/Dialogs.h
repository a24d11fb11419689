// Every modal dialog of the program goes through this interface, so tests can answer them.
#pragma once
#include <QPoint>
#include <QString>
#include <optional>

class QPrinter;

enum class MsgKind { Warning, Error, Information, Confirmation, Custom };

// Buttons of a question box; combine with |.
enum DlgButton : unsigned {
    BtnNone = 0,
    BtnYes = 1u << 0,
    BtnNo = 1u << 1,
    BtnOK = 1u << 2,
    BtnCancel = 1u << 3,
    BtnAbort = 1u << 4,
    BtnRetry = 1u << 5,
    BtnIgnore = 1u << 6,
    BtnAll = 1u << 7,
    BtnNoToAll = 1u << 8,
    BtnYesToAll = 1u << 9,
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A plain message box with an OK button. Text is shown as plain text.
    virtual void showMessage(const QString& text) = 0;

    // A question box; returns the button pressed (BtnCancel, or BtnNo when there is no Cancel,
    // when the box is closed otherwise). pos, when given, places the box's top-left corner.
    // defaultButton, when one of buttons, is the answer the Enter key gives.
    virtual DlgButton question(const QString& text, MsgKind kind, unsigned buttons,
                               std::optional<QPoint> pos = std::nullopt, DlgButton defaultButton = BtnNone) = 0;

    // An input box: returns the text on OK and the preset text on Cancel.
    virtual QString inputBox(const QString& caption, const QString& prompt, const QString& preset) = 0;

    // An input query: returns the text on OK, nothing on Cancel. password masks what is typed.
    virtual std::optional<QString> inputQuery(const QString& caption, const QString& prompt,
                                              const QString& preset, bool password = false) = 0;

    // An open-file dialog; empty text on Cancel.
    virtual QString openFile(const QString& caption, const QString& startDir, const QString& filter) = 0;

    // The print dialog for the printer (one copy preset): true when the operator chose to
    // print, with the printer set as chosen; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;

    // The error box of the application-wide guard.
    virtual void showError(const QString& text) = 0;

    // Once the program is asked to end during start-up, every dialog returns at once as if
    // cancelled (an input box returns its preset text).
    void setEnding(bool ending) { m_ending = ending; }
    bool ending() const { return m_ending; }

private:
    bool m_ending = false;
};
