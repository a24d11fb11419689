// The own references of the next QSO: the own summit reference and the own WWFF reference, as
// typed. One value held by the program object; the entry window edits it and follows it, and
// everything else (the zoom window's commit, the statistics, the Morse macros, the export)
// reads it.
#pragma once
#include <QObject>
#include <QString>

struct OwnReferences {
    QString summit; // the own summit reference field (Edit_ref_KORU)
    QString wwff;   // the own WWFF reference field (Edit_FFF)
    bool operator==(const OwnReferences&) const = default;
};

enum class OwnReferenceField { Summit, Wwff };

// Holds the program's own references; a setter tells once through changed() when the value
// really changed.
class OwnReferencesHolder : public QObject {
    Q_OBJECT
public:
    const OwnReferences& value() const { return m_v; }
    void setSummit(const QString& v);
    void setWwff(const QString& v);

signals:
    void changed(OwnReferenceField what);

private:
    OwnReferences m_v;
};
