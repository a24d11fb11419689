// The Morse speed window (TForm_speed): the speed in words per minute, OK and a test sending.
#pragma once
#include <QDialog>
#include <functional>

class MorseSender;
class Program;
class QLineEdit;
class QPushButton;

class TForm_speed : public QDialog {
    Q_OBJECT
public:
    explicit TForm_speed(Program& prog, QWidget* parent = nullptr);
    ~TForm_speed() override;
    void FormCreate();

    // The sender whose timing the speed sets, and where the weight is read (the set-up
    // window's weight choice). Until they are handed over the speed only holds its text.
    void attachSender(MorseSender* sender, std::function<QString()> weightText);
    // The speed as typed.
    QString speedText() const;

    QLineEdit* Edit_cw_speed = nullptr;
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* Button2 = nullptr; // Test

public slots:
    // Recomputes the timing from the speed and the weight; a refused speed keeps the timing in
    // force and tells why.
    void Edit_cw_speedChange();
    void BitBtn1Click();
    void Button2Click();

private:
    Program& m_prog;
    MorseSender* m_sender = nullptr;
    std::function<QString()> m_weightText;
};
