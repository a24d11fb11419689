// The spot window (TForm_Spots).
#pragma once
#include <QWidget>

class Program;

class TForm_Spots : public QWidget {
    Q_OBJECT
public:
    explicit TForm_Spots(Program& prog, QWidget* parent = nullptr);
    ~TForm_Spots() override;
    void FormCreate();

private:
    Program& m_prog;
};
