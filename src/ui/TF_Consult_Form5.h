#pragma once
// TF_Consult_Form5: base of list ("consult") windows. Adds to TF_Single_Form5 the buttons
// Localizar, Detalhes, Imprime and the hidden Gráfico, a print dialog, the search handler
// B_LocalizaClick that descendants call first (it clears the active control so the focused
// field's OnExit runs), and CliqueTitulo, which descendants bind to their DBGrid's
// OnTitleClick to re-sort the grid's query by the clicked column (see OrderByColumn.h).
// Create with Window::create.

#include "ui/TF_Single_Form5.h"

namespace ui {

class PrintDialog;
struct DBGridColumn;

class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QWidget* ToolButton1;
    SpeedButton* B_Localiza;
    SpeedButton* b_detalhe;
    SpeedButton* b_imprime;
    SpeedButton* b_grafico;
    PrintDialog* PrintDialog1;

    void B_LocalizaClick(QObject* Sender);
    // Rewrites the ORDER BY of the column's grid query and runs it again from the first row,
    // under the hourglass cursor; a database error propagates with the cursor restored.
    void CliqueTitulo(const DBGridColumn& Column);
};

} // namespace ui
