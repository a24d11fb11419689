// Input validator for the fields that force upper case as the operator types or a routine sets
// them: the program's one upper-casing rule (ASCII letters only), so a field never holds a
// capital that the 8-bit files cannot store.
#pragma once
#include <QValidator>

class UpperCaseInput : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};
