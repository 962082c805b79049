#pragma once
// The export operations of a report window (TF_Print_Form5::exportar_relatorio, exportar_excel,
// exportar_excel2, exportar_pdf). The windows live here; the workbook and PDF export that do the
// work sit in a layer above, which installs its implementation at module load. Without one
// installed, the operations throw std::logic_error. User-interface thread only.

#include <QString>
#include <memory>

namespace db {
class TQuery;
}
namespace report {
class Report;
}

namespace ui {

class TF_Print_Form5;

class ExportServices {
public:
    virtual ~ExportServices() = default;

    virtual void exportar_relatorio(TF_Print_Form5& form, db::TQuery& Q_Registro, report::Report& ppRelatorio,
        int NumeroTotalColunas)
        = 0;
    virtual void exportar_excel(TF_Print_Form5& form, db::TQuery& Q_Registro, const QString& caminho,
        int NumeroTotalColunas)
        = 0;
    virtual void exportar_excel2(TF_Print_Form5& form, db::TQuery& Q_Registro, const QString& caminho) = 0;
    virtual void exportar_pdf(TF_Print_Form5& form, report::Report& ppRelatorio, const QString& caminho) = 0;

    // Replaces the installed implementation (nullptr removes it).
    static void install(std::unique_ptr<ExportServices> services);
    // The installed implementation; throws std::logic_error when there is none.
    static ExportServices& installed();
};

} // namespace ui
