// Look-ups in the summit file Summits/Summits_REF.csv.
#pragma once
#include <QString>

class Program;

// Validity dates of the last summit found by Cherche_REF_validite ("dd/mm/yyyy", at most 10
// characters each).
struct SummitValidity {
    QString SummitValidFrom;
    QString SummitValidTo;
};

// The locator of a summit reference (used as given), or empty.
QString SummitLocator(Program& prog, const QString& ref);
// The locator of a reference (upper-cased inside), or empty; sets prog's SummitValidFrom and
// SummitValidTo.
QString Cherche_REF_validite(Program& prog, const QString& ref);
