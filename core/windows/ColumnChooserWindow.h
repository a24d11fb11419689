// The log-grid column chooser (TForm_setup_grille).
#pragma once
#include <QDialog>

class Program;

class TForm_setup_grille : public QDialog {
    Q_OBJECT
public:
    explicit TForm_setup_grille(Program& prog, QWidget* parent = nullptr);
    ~TForm_setup_grille() override;
    void FormCreate();

private:
    Program& m_prog;
};
