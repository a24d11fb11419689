// The quick-entry examples window (TForm_infos).
#pragma once
#include <QWidget>

class Program;

class TForm_infos : public QWidget {
    Q_OBJECT
public:
    explicit TForm_infos(Program& prog, QWidget* parent = nullptr);
    ~TForm_infos() override;
    void FormCreate();

private:
    Program& m_prog;
};
