// The Qt dialogs of the program.
#pragma once
#include "platform/Dialogs.h"

class QWidget;

// The Qt implementation, with French captions and buttons.
class QtDialogs : public Dialogs {
public:
    // The parent may be null; the dialogs then open without an owner window.
    explicit QtDialogs(QWidget* parentForDialogs = nullptr) : m_parent(parentForDialogs) {}
    void showMessage(const QString& text) override;
    // The buttons are DlgButton bits joined with "|". With BtnNone no default is set and Qt picks
    // one.
    DlgButton question(const QString& text, MsgKind kind, unsigned buttons, std::optional<QPoint> pos = std::nullopt,
                       DlgButton defaultButton = BtnNone) override;
    // Returns the preset when the operator cancels.
    QString inputBox(const QString& caption, const QString& prompt, const QString& preset) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& preset,
                                      bool password) override;
    QString openFile(const QString& caption, const QString& startDir, const QString& filter) override;
    bool printDialog(QPrinter& printer) override;
    void showError(const QString& text) override;

private:
    // Not owned; it must stay alive as long as dialogs are opened through this object.
    QWidget* m_parent;
};
