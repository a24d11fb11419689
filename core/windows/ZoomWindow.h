// The zoom window (TForm4): a second, large-font entry window.
#pragma once
#include "core/windows/MirrorControls.h"
#include <QWidget>

class Program;
class QComboBox;
class QTimeEdit;

class TForm4 : public QWidget, public MirrorControls {
    Q_OBJECT
public:
    explicit TForm4(Program& prog, QWidget* parent = nullptr);
    ~TForm4() override;
    void FormCreate();

    QComboBox* ComboBox_Mode_zoom = nullptr;  // follows the entry window's mode list by position
    QComboBox* ComboBox_Bande_zoom = nullptr; // follows the entry window's band list by position
    QTimeEdit* DateTimePicker1_zoom = nullptr; // hidden; set by the clock

    // The entry window's lists and clock, mirrored.
    void setModeItems(const QStringList& items) override;
    void setBandItems(const QStringList& items) override;
    void setModePos(int pos) override;
    void setBandPos(int pos) override;
    void setClockTime(const QTime& time) override;

private:
    Program& m_prog;
};
