// The program's twelve windows, owned in one place under the names the design gives them, and
// the wiring between them: each window tells what happened, this is where the others follow.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

class LanguageTexts;
class Program;
class QObject;
class QWidget;
class TForm2;
class TForm4;
class TForm_Grille;
class TForm_Spots;
class TForm_band;
class TForm_chargements;
class TForm_infos;
class TForm_merci;
class TForm_setup_activator;
class TForm_setup_grille;
class TForm_speed;
class TForm_stats;
struct StoredSettings;

// The windows under their design names; a window not built yet is null.
struct WindowSet {
    TForm_Grille* Form_Grille = nullptr;
    TForm_infos* Form_infos = nullptr;
    TForm4* Form4 = nullptr;
    TForm_stats* Form_stats = nullptr;
    TForm_setup_activator* Form_setup_activator = nullptr;
    TForm_Spots* Form_Spots = nullptr;
    TForm_speed* Form_speed = nullptr;
    TForm_band* Form_band = nullptr;
    TForm_merci* Form_merci = nullptr;
    TForm_setup_grille* Form_setup_grille = nullptr;
    TForm2* Form2 = nullptr;
    TForm_chargements* Form_chargements = nullptr;
};

class Windows : public WindowSet {
public:
    // Called with a window's object name just before and just after its creation.
    using CreationStep = std::function<void(const QString& objectName, bool created)>;

    // Builds the log grid window and the entry window, in that order, each under the error
    // guard, and wires them; stops at once when a creation asks the program to end.
    explicit Windows(Program& prog, const CreationStep& step = {});
    // Destroys the windows in reverse creation order.
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;

    // The window, built the first time it is asked for: it is then wired to the others, takes
    // the settings held for it and the language loaded. W is one of the twelve window classes.
    template <class W>
    W& get();
    // Runs f on the window of class W once it is built (at once when it is).
    template <class W>
    void onBuilt(std::function<void(W&)> f);

    // Every window built, in creation order.
    std::vector<QWidget*> all() const;
    // The window of that object name ("Form2", "Form_setup_activator", ...), built when it is
    // not yet; null for no such name.
    QWidget* byName(const QString& objectName);

    // Every window built applies its part of the settings, or captures it into s.
    void applySettings(const StoredSettings& s);
    void captureSettings(StoredSettings& s) const;
    // Every window built takes the language's texts, and so will every window built later.
    void applyLanguage(const LanguageTexts& texts);

    // Shows the log grid window and the entry window on top of it.
    void showMain();

private:
    struct Built {
        QWidget* window;
        std::function<void(const StoredSettings&)> applySettings;
        std::function<void(StoredSettings&)> captureSettings;
        std::function<void(const LanguageTexts&)> applyLanguage;
    };
    template <class W>
    W& build(W*& slot);
    // What each window is wired to when it is built.
    void wireMain();
    void wire(TForm_Grille&) {}
    void wire(TForm2&) {}
    void wire(TForm_infos&) {}
    void wire(TForm4& zoom);
    void wire(TForm_stats& stats);
    void wire(TForm_setup_activator& setup);
    void wire(TForm_Spots& spots);
    void wire(TForm_speed&) {}
    void wire(TForm_band& bandPlan);
    void wire(TForm_merci& thanks);
    void wire(TForm_setup_grille& chooser);
    void wire(TForm_chargements& update);
    void saveSettings();

    Program& m_prog;
    std::vector<std::unique_ptr<QWidget>> m_owned;
    std::vector<Built> m_built;
    std::unordered_map<std::type_index, std::vector<std::function<void(QWidget&)>>> m_onBuilt;
    std::unique_ptr<LanguageTexts> m_texts; // the language loaded last; none before the first
};
