// The Morse speed window (TForm_speed).
#pragma once
#include <QDialog>

class Program;

class TForm_speed : public QDialog {
    Q_OBJECT
public:
    explicit TForm_speed(Program& prog, QWidget* parent = nullptr);
    ~TForm_speed() override;
    void FormCreate();

private:
    Program& m_prog;
};
