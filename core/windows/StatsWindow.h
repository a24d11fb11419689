// The statistics window (TForm_stats).
#pragma once
#include <QWidget>

class Program;

class TForm_stats : public QWidget {
    Q_OBJECT
public:
    explicit TForm_stats(Program& prog, QWidget* parent = nullptr);
    ~TForm_stats() override;
    void FormCreate();

private:
    Program& m_prog;
};
