#pragma once
// The parameter record a caller of TF_PesquisaGlobal5Report fills before each Open; the
// defaults below are what the dialog puts back after every call.

#include "lookup/pgStyle.h"

#include <QString>
#include <QVariant>

namespace lookup {

struct TParametrosPesquisa {
    QString Sql; // the caller's select
    // Key column (from 1) among the caller's columns; in multi-select mode SEL is not counted.
    QVariant ResultField = 1;
    QVariant DefaultField = 2; // entry of the column list selected at opening (from 1)
    QVariant DefaultOperator = 3; // entry of the operator list selected at opening: "Contendo"
    QString nomeCampoAtivo; // upper-case name of the 1/0 active-flag column, the last one; "" for none
    pgStyle Style = pgWordSearch; // carried for the callers; the search controls always show
    bool utilizaMultiplasSelecao = false; // first column SEL (1 marked, 0 not), check boxes
};

} // namespace lookup
