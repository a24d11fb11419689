/*
 * Shows the program's modal dialogs in French and turns what the operator did into plain return
 * values. Before a dialog opens, ending() is asked; when it is true the caller gets at once the
 * answer a dismissed dialog would give. The two message methods share PlainBox, while question()
 * builds its own box because it must map the clicked button back to a DlgButton.
 */
#include "platform/qt/QtDialogs.h"
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

namespace {

// question() adds its buttons in this order, and a bit that has no entry here gets no button. The
// accented labels are UTF-8, so they must be read with fromUtf8.
const std::pair<DlgButton, const char*> kButtonTexts[] = {
    {BtnYes, "&Oui"}, {BtnNo, "&Non"}, {BtnOK, "OK"}, {BtnCancel, "Annuler"},
    {BtnAbort, "&Abandonner"}, {BtnRetry, "&Réessayer"}, {BtnIgnore, "&Ignorer"},
    {BtnAll, "&Tous"}, {BtnNoToAll, "N&on à tout"}, {BtnYesToAll, "Oui à &tout"},
};

QString Caption(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QStringLiteral("Avertissement");
    case MsgKind::Error: return QStringLiteral("Erreur");
    case MsgKind::Information: return QStringLiteral("Information");
    case MsgKind::Confirmation: return QStringLiteral("Confirmation");
    case MsgKind::Custom: break;
    }
    // Custom has no caption of its own and leaves the switch to get the program's name.
    return QApplication::applicationName();
}

QMessageBox::Icon Icon(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
    case MsgKind::Custom: break;
    }
    return QMessageBox::NoIcon;
}

// Plain text format keeps a message holding angle brackets from being read as markup. The button
// is added by hand so that its label does not depend on Qt's translations.
void PlainBox(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, text, QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

void QtDialogs::showMessage(const QString& text)
{
    if (ending())
        return;
    PlainBox(m_parent, QApplication::applicationName(), text, QMessageBox::NoIcon);
}

void QtDialogs::showError(const QString& text)
{
    if (ending())
        return;
    PlainBox(m_parent, QApplication::applicationName(), text, QMessageBox::Critical);
}

DlgButton QtDialogs::question(const QString& text, MsgKind kind, unsigned buttons, std::optional<QPoint> pos,
                               DlgButton defaultButton)
{
    // Yes and No without Cancel fall back to BtnNo; with Cancel among them it is BtnCancel. A box
    // offering only OK also falls back to BtnNo, so a caller can receive a button it did not
    // offer.
    const DlgButton fallback = (buttons & BtnCancel) ? BtnCancel : BtnNo;
    if (ending())
        return fallback;
    QMessageBox box(Icon(kind), Caption(kind), text, QMessageBox::NoButton, m_parent);
    box.setTextFormat(Qt::PlainText);
    std::vector<std::pair<QAbstractButton*, DlgButton>> map;
    for (const auto& [b, label] : kButtonTexts) {
        if (buttons & b) {
            // The role does not decide the answer: that comes from comparing the clicked button
            // with the map below.
            const auto role = (b == BtnCancel) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            QPushButton* button = box.addButton(QString::fromUtf8(label), role);
            if (b == defaultButton)
                box.setDefaultButton(button);
            map.emplace_back(button, b);
        }
    }
    // Escape answers as closing the box does: Cancel, else No.
    for (const auto& [w, b] : map)
        if (b == fallback)
            box.setEscapeButton(w);
    // Moved before exec(), which blocks until the box is closed.
    if (pos)
        box.move(*pos);
    box.exec();
    // exec() returns no usable button code for buttons added with their own text, so the clicked
    // one is found by its pointer.
    for (const auto& [w, b] : map)
        if (box.clickedButton() == w)
            return b;
    return fallback;
}

QString QtDialogs::inputBox(const QString& caption, const QString& prompt, const QString& preset)
{
    // Cancelling gives the preset back, the same as accepting it unchanged; a caller that must
    // tell the two apart needs inputQuery().
    auto r = inputQuery(caption, prompt, preset, false);
    return r ? *r : preset;
}

std::optional<QString> QtDialogs::inputQuery(const QString& caption, const QString& prompt, const QString& preset,
                                             bool password)
{
    if (ending())
        return std::nullopt;
    QInputDialog dlg(m_parent);
    dlg.setWindowTitle(caption);
    dlg.setLabelText(prompt);
    // The prompt is a message text: shown as written, never as markup.
    for (QLabel* label : dlg.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    dlg.setTextValue(preset);
    dlg.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setOkButtonText(QStringLiteral("OK"));
    dlg.setCancelButtonText(QStringLiteral("Annuler"));
    // Cancel gives nullopt, whereas an emptied field that was accepted gives an empty string.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}

QString QtDialogs::openFile(const QString& caption, const QString& startDir, const QString& filter)
{
    if (ending())
        return {};
    // The result is an empty string when the operator cancels.
    return QFileDialog::getOpenFileName(m_parent, caption, startDir, filter);
}

bool QtDialogs::printDialog(QPrinter& printer)
{
    if (ending())
        return false;
    // A printer object used before may carry an earlier copy count; the dialog starts from one
    // copy each time.
    printer.setCopyCount(1);
    // The dialog writes the operator's choices into the caller's printer, which should be used for
    // printing only when this returns true.
    QPrintDialog dlg(&printer, m_parent);
    return dlg.exec() == QDialog::Accepted;
}
