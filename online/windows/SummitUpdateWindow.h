// The summit-list download window (TForm_chargements).
#pragma once
#include <QWidget>

class Program;

class TForm_chargements : public QWidget {
    Q_OBJECT
public:
    explicit TForm_chargements(Program& prog, QWidget* parent = nullptr);
    ~TForm_chargements() override;
    void FormCreate();

private:
    Program& m_prog;
};
