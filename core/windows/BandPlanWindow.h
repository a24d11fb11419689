// The band-plan editor (TForm_band).
#pragma once
#include <QDialog>

class Program;

class TForm_band : public QDialog {
    Q_OBJECT
public:
    explicit TForm_band(Program& prog, QWidget* parent = nullptr);
    ~TForm_band() override;
    void FormCreate();

private:
    Program& m_prog;
};

extern TForm_band* Form_band;
