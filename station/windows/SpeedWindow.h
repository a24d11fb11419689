// The Morse speed window (TForm_speed): the speed in words per minute, OK and a test sending.
#pragma once
#include "platform/qt/WindowTexts.h"
#include <QDialog>

class MorseSender;
class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QLineEdit;
class QPushButton;

class TForm_speed : public QDialog {
    Q_OBJECT
public:
    explicit TForm_speed(Program& prog, QWidget* parent = nullptr);
    ~TForm_speed() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_speed>& textTargets();

    // The sender that OK times and Test keys with. The speed edits the program's keyer
    // settings, whose change sets the timing, and follows them.
    void attachSender(MorseSender* sender);
    // The speed as typed.
    QString speedText() const;

    QLineEdit* Edit_cw_speed = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Test

public slots:
    // The speed typed becomes the keyer settings' speed, which recomputes the timing with the
    // weight; a refused speed keeps the timing in force and tells why.
    void Edit_cw_speedChange();
    void BitBtn1Click();
    void Button2Click();

private:
    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    MorseSender* m_sender = nullptr;
};
