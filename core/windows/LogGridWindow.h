// The log grid window (TForm_Grille): the log in its 21-column grid, the application's main window.
#pragma once
#include "core/log/ColumnChooser.h"
#include "core/log/LogSort.h"
#include "platform/qt/WindowTexts.h"
#include <QMainWindow>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <utility>

class LanguageTexts;
class Program;
class PlaceKeeper;
struct StoredSettings;
class LogTableModel;
class QTableView;
class QLabel;
class QPushButton;
class QToolButton;
class QMenu;
class QAction;
class TForm_Grille;

// Draws the cells of Grille_LOG and tells the window when a cell editor opens. A repaint draws
// every visible cell, so the texts are drawn from laid-out copies kept from earlier repaints.
class LogCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    LogCellDelegate(Program& prog, TForm_Grille& form);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // What paint draws over the column's background, for a view that filled the backgrounds of
    // its columns beforehand: the selection's colour and the text. The painter holds the
    // grid's font (setFont).
    void paintOverBackground(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The background of the cells of a column, not selected.
    static QColor background(int col, const QPalette& palette);
    // Gives the painter the grid's font, as the cells are drawn in it.
    void setFont(QPainter* painter) const;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Lays out the cell's text as paint draws it with this painter, without drawing it.
    void layOut(QPainter* painter, const QModelIndex& index) const;

private:
    // The text laid out once in the painter's font, kept for the next repaints.
    const QStaticText& laidOut(const QString& text, const QPainter& painter) const;
    // Where a left-aligned, vertically centred line starts in a cell of the given height.
    QPointF textOrigin(const QPainter& painter, int cellHeight) const;

    Program& m_prog;
    TForm_Grille& m_form;
    const QFont m_font;
    mutable QHash<QString, QStaticText> m_texts;
    mutable QHash<std::pair<int, int>, QPointF> m_origins;
};

// The table view of Grille_LOG. A QSO appended at the end repaints only the rows from the new
// one down, and what the view scrolls to show it is copied on the screen rather than drawn
// again; every other change of the row count lays the whole view out afresh.
class LogGridView : public QTableView {
    Q_OBJECT
public:
    LogGridView(QAbstractItemModel* model, QWidget* parent);
    // Scrolls to the cell within the rows the model holds now, also right after a reset of the
    // model (a load, an import), before the view has laid itself out again.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    bool event(QEvent* event) override;
    // Cells rewritten together (the duplicate marks of a long log): only the rows of them in
    // view are drawn again, not the whole viewport.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    // Draws the cells and the grid lines of the region as the table view draws them, with the
    // lines filled as rows and columns of pixels and no style call per cell.
    void paintEvent(QPaintEvent* event) override;

private:
    // One cell (row and column of the model) with the item delegate, where the table view draws
    // it; with overBackground, whose cells have their column's background filled already.
    void drawCell(QPainter& painter, QStyleOptionViewItem& option, int row, int col,
                  const LogCellDelegate* overBackground) const;
    // The grid lines of the visual rows and columns (first, last) in the dirty part.
    void drawGridLines(QPainter& painter, const QRect& dirty, std::pair<int, int> visualRows,
                       std::pair<int, int> visualCols, const QColor& colour, bool edgeLines) const;
    // The first and the last visual column in view.
    std::pair<int, int> columnsInView() const;
    // Lays out the texts of the rows below the last one in view, a viewport's height of them,
    // in the columns in view.
    void layOutLastRows(QPainter& painter, int lastRowInView);
    // The view's answer to a new row count (the header's count of rows changed).
    void followRowCount(int oldCount, int newCount);
    // Gives the vertical scroll bar the length of the rows without laying the view out again;
    // false when only a layout can (the bar appears, rows of other heights).
    bool lengthenScrollRange();

    // The rows the model announced it is inserting (first is -1 when none are).
    int m_insertFirst = -1;
    int m_insertCount = 0;
    // The log was replaced: the next repaint also lays out the texts of the last rows.
    bool m_layOutLastRows = false;
};

class TForm_Grille : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm_Grille(Program& prog, QWidget* parent = nullptr);
    ~TForm_Grille() override;

    // Creation: the folder tree and globals, the flags, the hidden error-count caption.
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    // The texts of the language: the window's caption and hints, the log's header row and
    // the error-count caption.
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_Grille>& textTargets();

    // Log row of the grid's current cell (1 when there is none).
    int currentRow() const;
    void setCurrentRow(int logRow);
    int currentCol() const;
    // Runs work that rewrites the whole log (analysis, clean-up, export) and then puts the
    // current cell back where the operator was, unless the work chose a cell itself: the same
    // row number, clamped to the last QSO; the trailing row stays current when it was.
    void keepingCurrentRow(const std::function<void()>& work);
    // Hides the error count and its caption until the next count.
    void hideErrorCount();
    // The top panel's start-up colour.
    void SetPanelColours();

    QTableView* Grille_LOG = nullptr;
    LogTableModel* model = nullptr;
    QLabel* Label_nbr_err = nullptr;
    QLabel* Label_nombre_erreurs = nullptr;
    QToolButton* SpeedButton_tri = nullptr;
    QToolButton* SpeedButton_tri_call = nullptr;
    QToolButton* SpeedButton_supprimer = nullptr;
    QPushButton* Button_analyse_KORU = nullptr;
    QPushButton* BitBtn_goto_err = nullptr;
    QAction* setupgrille1 = nullptr;
    QMenu* Bonus1 = nullptr;
    QAction* SlectKORUREF1 = nullptr;
    QAction* SelectMYKORUREF1 = nullptr;
    QAction* RemoveDUPES1 = nullptr;
    QAction* RemoveREFerr1 = nullptr;
    QAction* SortieADIfparmois1 = nullptr;

public slots:
    void Grille_LOGGetEditText();
    // Every key in the grid; F1 deletes the current QSO, F2 goes to the next marked row.
    void Grille_LOGKeyDown(int key);
    // A character key in the grid or its cell editor (the cell checks run on Enter).
    void Grille_LOGKeyPress(QChar key);
    // A cell editor changed a cell's text (before is what it held).
    void Grille_LOGCellEdited(int col, int row, const QString& before);
    void Grille_LOGMouseUp();
    void SpeedButton_supprimerClick();
    void setupgrille1Click();
    void DeleteCurrentQSO();
    // Counts the error marks of the log and shows the count.
    void CountLogErrors();
    void GotoNextError();
    void SpeedButton_triClick();
    void SpeedButton_tri_callClick();
    void Button_analyse_KORUClick();
    void BitBtn_goto_errClick();
    void SlectKORUREF1Click();
    void RemoveDUPES1Click();
    void SortieADIfparmois1Click();

    // Sets column widths and visibility from the column settings.
    void applyColumnWidths();
    // Shows a column at its width, or hides it.
    void setGridColumn(int col, const GridColumn& column);
    void setGridColumns(const GridColumns& columns);
    // Every column as the grid shows it now.
    GridColumns gridColumns() const;

signals:
    // The operator asked for the column chooser.
    void columnChooserRequested();

signals:
    // The log was sorted by date and time; the last QSO's values for the next one.
    void logSortedByDate(const SortHandOver& last);

public:
    // Selects columns 0 to 17 of the log row, scrolls it to the top and gives the grid the focus.
    void ShowBlockedRow(int logRow);
    // Makes the bonus menu visible.
    void showBonusMenu();

signals:
    // A frequency checked in the grid belongs to this band.
    void bandOfFrequencyFound(const QString& bandName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Writes the text of a cell editor into the log and closes the editor.
    void commitCellEditor(QWidget* editor);

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
};
