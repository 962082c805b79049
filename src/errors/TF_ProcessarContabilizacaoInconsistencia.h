#pragma once
// TF_ProcessarContabilizacaoInconsistencia: the window that lists the accounting inconsistencies
// recorded in KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO, in a grid (the error text cut to 250
// characters, a footer with the row count) and as a printed list (B_Imprime) headed by the
// current company and the period. Only the error handler creates it (AccountingFailure.h).
//
// Q_Inconsistencia opens while the window is built, so building fails when it cannot open.
// FormCreate reads the company and period texts; its failure goes to the application's
// exception event and the window is created anyway. Create with ui::Window::create; the
// creator releases it. User-interface thread only.

#include "data/QueryPipeline.h"
#include "engine/TQuery.h"
#include "errors/FieldColumnsModel.h"
#include "report/model/Report.h"
#include "report/model/TextComponents.h"
#include "ui/TF_Single_Form5.h"

class QLabel;
class QTableView;

namespace errors {

class TF_ProcessarContabilizacaoInconsistencia : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    // Components, by their names.
    QWidget* ToolButton1;
    ui::SpeedButton* B_Imprime;
    db::TQuery Q_Inconsistencia;
    FieldColumnsModel* DS_Inconsistencia; // the grid's rows over Q_Inconsistencia
    QWidget* cxGrid1;
    QTableView* cxGrid1DBTableView1;
    QLabel* cxGrid1DBTableView1Footer; // the row count under the company column
    report::Report Relatorio;
    data::QueryPipeline Q_Relatorio;
    report::Label* pplbEmpresa;
    report::Label* pplbPeriodo;

    // Handlers.
    void FormCreate(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

    // Closes and reopens Q_Inconsistencia and shows its rows and count.
    void reopenList();

    const QString& empresaContabil() const { return sEmpresaContabil; }
    const QString& periodoContabil() const { return sPeriodoContabil; }

private:
    void buildGrid();
    void showList();
    void placeFooter();

    QString sEmpresaContabil;
    QString sPeriodoContabil;
};

// The window while the error handler lists inconsistencies; nullptr otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

} // namespace errors
