/*
 * Upper-cases the edited text in place and accepts whatever results.
 */
#include "platform/qt/UpperCaseInput.h"
#include "platform/Text.h"

QValidator::State UpperCaseInput::validate(QString& input, int&) const
{
    input = text::UpperAscii(input);
    return Acceptable;
}
