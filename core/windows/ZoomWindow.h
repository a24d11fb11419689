// The zoom window (TForm4): a second, large-font entry window.
#pragma once
#include <QWidget>

class Program;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(Program& prog, QWidget* parent = nullptr);
    ~TForm4() override;
    void FormCreate();

private:
    Program& m_prog;
};

extern TForm4* Form4;
