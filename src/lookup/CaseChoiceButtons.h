#pragma once
// The three case-choice radio buttons of the predicate searches: RadioMaiuscula "&Maiúsculas"
// (checked at first), RadioMinuscula "Mi&núsculas" and RadioIdentico "&Idêntico", in Tahoma
// bold. The dialog places them; they belong to the parent given.

#include "lookup/Predicate.h"

class QRadioButton;
class QWidget;

namespace lookup {

struct CaseChoiceButtons {
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;

    static CaseChoiceButtons create(QWidget* parent);
    CaseChoice choice() const;
};

} // namespace lookup
