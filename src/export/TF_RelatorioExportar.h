#pragma once
// TF_RelatorioExportar: the export window of a report window. The user chooses the format
// ("Excel" or "PDF") and the file, and "Salvar" writes the data set as a workbook at the path
// exactly as typed, or the report as a PDF file at the path followed by ".pdf". The window
// stays open for another export; Sair or Esc closes it.
//
// The exports run on a hidden auxiliary TF_Print_Form5 (F_Print_Form5) that lives exactly as
// long as this window: created by FormCreate, owned by the application, released by
// FormDestroy. Create with Window::create; the caller fills Q_Registro, ppRelatorio and
// NumeroTotalColunas before showing it.

#include "ui/TF_Consult_Form5.h"

namespace db {
class TQuery;
}
namespace report {
class Report;
}
namespace ui {
class ComboBox;
class Edit;
class TF_Print_Form5;
} // namespace ui

class QLabel;

namespace exporting {

class SaveDialog;

class TF_RelatorioExportar : public ui::TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);

    db::TQuery* Q_Registro = nullptr;
    report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0; // handed over by the caller; not used here

    ui::ComboBox* cxComboFormaExportar;
    SaveDialog* SaveDialog1;
    ui::Edit* caminho;
    ui::SpeedButton* b_arquivo;
    QLabel* Label11;
    QLabel* Label1;

    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void b_arquivoClick(QObject* Sender);
    void B_LocalizaClick(QObject* Sender);
};

// The export window being shown by exportar_relatorio, and the auxiliary print window of the
// export window that exists; nullptr when there is none.
extern TF_RelatorioExportar* F_RelatorioExportar;
extern ui::TF_Print_Form5* F_Print_Form5;

} // namespace exporting
