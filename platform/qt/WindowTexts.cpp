/*
 * Puts texts on controls so that they appear as written, cancelling the special meaning Qt gives
 * to some characters. Labels are switched to plain text, captions double the ampersand and titles
 * double the "[*]" mark.
 */
#include "platform/qt/WindowTexts.h"
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>

namespace {

// "&" shows as itself, never as the mark of a shortcut letter.
QString NoMnemonic(const QString& t)
{
    // "Save & exit" becomes "Save && exit", which Qt draws with a single ampersand.
    return QString(t).replace(u'&', QStringLiteral("&&"));
}

} // namespace

void SetCaption(QLabel* l, const QString& t)
{
    l->setTextFormat(Qt::PlainText);
    l->setText(t);
}

void SetCaption(QAbstractButton* b, const QString& t)
{
    b->setText(NoMnemonic(t));
}

void SetCaption(QGroupBox* g, const QString& t)
{
    g->setTitle(NoMnemonic(t));
}

void SetCaption(QAction* a, const QString& t)
{
    a->setText(NoMnemonic(t));
}

void SetCaption(QMenu* m, const QString& t)
{
    m->setTitle(NoMnemonic(t));
}

void SetHint(QWidget* w, const QString& t)
{
    // A tool tip has no text format to set, so only a text Qt would take for markup is converted.
    w->setToolTip(Qt::mightBeRichText(t) ? Qt::convertFromPlainText(t, Qt::WhiteSpaceNormal) : t);
}

void SetTitle(QWidget* w, const QString& t)
{
    w->setWindowTitle(QString(t).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}
