// The thanks window (TForm_merci).
#pragma once
#include <QDialog>

class Program;

class TForm_merci : public QDialog {
    Q_OBJECT
public:
    explicit TForm_merci(Program& prog, QWidget* parent = nullptr);
    ~TForm_merci() override;
    void FormCreate();

private:
    Program& m_prog;
};

extern TForm_merci* Form_merci;
