// The program's twelve windows, owned in one place under the names the design gives them, and
// the wiring between them: each window tells what happened, this is where the others follow.
#pragma once
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class Program;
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

// The windows under their design names; any may be missing (a test builds only some).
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

// Connects what each window tells to the windows that follow it: the one place where windows
// meet.
void WireWindows(Program& prog, const WindowSet& w);

class Windows : public WindowSet {
public:
    // Called with a window's object name just before and just after its creation.
    using CreationStep = std::function<void(const QString& objectName, bool created)>;

    // Creates the windows in the program's order, each creation under the error guard; each may
    // rely on the ones before. Stops at once when a creation asks the program to end.
    explicit Windows(Program& prog, const CreationStep& step = {});
    // Destroys the windows in reverse creation order.
    ~Windows();
    Windows(const Windows&) = delete;
    Windows& operator=(const Windows&) = delete;


    // Every window created, in creation order.
    std::vector<QWidget*> all() const;
    // Shows the log grid window and the entry window on top of it.
    void showMain();

private:
    Program& m_prog;
    std::vector<std::unique_ptr<QWidget>> m_owned;
};
