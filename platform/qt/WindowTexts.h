// A window's texts from the language file. Each window holds a table from a (section, key) of
// the language file to the control the text goes to, and applies it to itself when it is built
// and at every change of language; the setters below show a text as plain text.
#pragma once
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QWidget;

// A caption: a label shows it as plain text; a button, menu, group box or check box shows "&"
// as itself, never as the mark of a shortcut letter.
void SetCaption(QLabel* l, const QString& t);
void SetCaption(QAbstractButton* b, const QString& t);
void SetCaption(QGroupBox* g, const QString& t);
void SetCaption(QAction* a, const QString& t);
void SetCaption(QMenu* m, const QString& t);
// A tool tip: a text that looks like markup is escaped.
void SetHint(QWidget* w, const QString& t);
// A window title: "[*]" (the unsaved-changes mark) shows as written.
void SetTitle(QWidget* w, const QString& t);

// One text of the language file and what it sets on a window of type W.
template <class W>
struct TextTarget {
    QString section;
    QString key;
    std::function<void(W&, const QString&)> set;
};
template <class W>
using TextTargets = std::vector<TextTarget<W>>;

// Setters of a control of W, named by its member.
template <class W, class C>
std::function<void(W&, const QString&)> Caption(C* W::*control)
{
    return [control](W& w, const QString& t) { SetCaption(w.*control, t); };
}
template <class W, class C>
std::function<void(W&, const QString&)> Hint(C* W::*control)
{
    return [control](W& w, const QString& t) { SetHint(w.*control, t); };
}
template <class W>
void Title(W& w, const QString& t)
{
    SetTitle(&w, t);
}

// Sets every text of the table on w; texts.text(section, key) is the language's text of a key.
template <class W, class Texts>
void ApplyTexts(W& w, const TextTargets<W>& targets, const Texts& texts)
{
    for (const TextTarget<W>& t : targets)
        t.set(w, texts.text(t.section, t.key));
}

// The (section, key) pairs of a table, in its order.
template <class W>
std::vector<std::pair<QString, QString>> TextKeys(const TextTargets<W>& targets)
{
    std::vector<std::pair<QString, QString>> keys;
    for (const TextTarget<W>& t : targets)
        keys.emplace_back(t.section, t.key);
    return keys;
}
