// The quick-entry examples window (TForm_infos).
#pragma once
#include "platform/qt/WindowTexts.h"
#include <QStyledItemDelegate>
#include <QWidget>

class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QKeyEvent;
class QPushButton;
class QTableWidget;

// Draws the examples' cells: bold, the typed lines in blue, even data rows on aqua unless
// selected, the text centred vertically two pixels from the left edge.
class ExampleCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class TForm_infos : public QWidget {
    Q_OBJECT
public:
    explicit TForm_infos(Program& prog, QWidget* parent = nullptr);
    ~TForm_infos() override;
    // The column widths, the header row and the example rows.
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_infos>& textTargets();

    QWidget* Panel1 = nullptr;
    QPushButton* Button_OK = nullptr;
    QTableWidget* Grille_infos = nullptr;

public slots:
    void Button_OKClick();

protected:
    // Esc closes the window, as its OK button does.
    void keyPressEvent(QKeyEvent* e) override;

private:
    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
};
