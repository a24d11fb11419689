// The spot window (TForm_Spots): the newest spots of the spotting page, reloaded every minute,
// the newest one announced aloud, a double-clicked one handed to the entry line.
#pragma once
#include "platform/qt/WindowTexts.h"
#include "core/SpotSettings.h"
#include "online/SpotPage.h"
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <optional>

class PageFetcher;
class LanguageTexts;
class PlaceKeeper;
class Program;
struct StoredSettings;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QUrl;

class TForm_Spots : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimerMs = 60000;
    static constexpr int kRowHeight = 16;

    explicit TForm_Spots(Program& prog, QWidget* parent = nullptr);
    ~TForm_Spots() override;
    void FormCreate();

    // The window's place as the settings hold it; taken back at a save once it was shown.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    void applyLanguage(const LanguageTexts& texts);
    static const TextTargets<TForm_Spots>& textTargets();

    // ---- Panel1 ----
    QWidget* Panel1 = nullptr;
    QLabel* Image1 = nullptr; // a right click parses the test file
    QToolButton* SpeedButton_refresh = nullptr;
    QLabel* Label_MAJ = nullptr;
    QLabel* Label_time_maj = nullptr;
    QLabel* Label_nbr_spots = nullptr;
    QComboBox* ComboBox_nbr_spots = nullptr;
    QPushButton* BitBtn_annonce = nullptr;
    // ---- Panel3 ----
    QWidget* Panel3 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* Button_logging = nullptr; // switches between the grid and the page
    // ---- Panel2 ----
    QWidget* Panel2 = nullptr;
    QLabel* Label_commentaire = nullptr;
    // ---- Body ----
    QTableWidget* StringGrid_Spots = nullptr; // its header is the grid's fixed row 0
    QTextBrowser* WebBrowser_KORUWATCH = nullptr; // the page's text, shown as plain text
    QTimer* Timer_spots = nullptr;
    PageFetcher* fetcher = nullptr;

    // The last announced spot; empty when none.
    spots::LastSpot lastSpot() const { return m_last; }
    // The page text last loaded (or read from the test file).
    QString pageText() const { return m_buffer; }
    bool announcing() const { return m_announcing; }

public slots:
    void Timer_spotsTimer();
    void SpeedButton_refreshClick();
    void ComboBox_nbr_spotsChange();
    void StringGrid_SpotsDblClick();
    // A mouse button released over the grid's cells, at pos in the cells' area.
    void StringGrid_SpotsMouseUp(Qt::MouseButton button, const QPoint& pos);
    void Image1MouseDown(Qt::MouseButton button);
    void Button_loggingClick();
    void BitBtn_annonceClick();
    // Parses the page text into the grid and announces a new newest spot; a page without spots
    // leaves the grid as it is and says so.
    void ParseSpotsPage();
    // Parses the program folder's Testfile.txt instead of the page; nothing when it is missing.
    void LoadSpotsTestFile();
    // Speaks the spot (mode, spelled callsign, band) while the reload timer is off.
    void AnnounceSpot(const QString& mode, const QString& call, const QString& band);
    // The button shows the announcements' setting: "ON" in green or "OFF" in red.
    void SetAnnounceButton();

signals:
    // A spot was chosen for the entry line: "call $ref", its mode and band.
    void spotChosen(const QString& line, const QString& mode, const QString& band);
    // The window was closed.
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void loadPage();
    void pageLoaded(const QString& text);
    void pageFailed(const QString& reason);
    void showStatus(const QString& text);
    void stampTime();
    int spotCount() const;
    // The count list shows the spot settings' position.
    void showSpotCount();
    void followSpotSettings(SpotField what);
    QString bandOfFrequency(const QString& qrg) const;
    void announcementEnded(bool played, const QString& error);
    void forgetLastSpot() { m_last = spots::LastSpot(); }

    Program& m_prog;
    PlaceKeeper* m_place = nullptr;
    QString m_buffer;            // the page text (RichEdit_KORUWATCH)
    QStringList m_comments;      // SpotComments: the comment of each grid row, row 0 the header's
    spots::LastSpot m_last;      // LastSpotCall, LastSpotTime
    std::optional<spots::LastSpot> m_pending; // the spot being announced
    bool m_announcing = false;
    bool m_announceFailureShown = false;
    QRect m_savedGeometry;       // the window's place while the page is shown
    bool m_pageShown = false;
    bool m_iconsSet = false;
};
