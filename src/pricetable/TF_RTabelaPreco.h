#pragma once
// TF_RTabelaPreco: the price-table filter window. Company, sales region, price table, product
// line, family, group, base date, base-price and stock options, warehouse, break and ordering;
// each code field has a description label, a lookup button (F3) on the module-wide
// TF_PesquisaGlobal5 and an exit handler that fetches the description. B_Visualiza and
// B_Imprime both run Impressao, which checks the warehouse, opens the report query and shows the
// report in a preview window it owns, or prints it.
//
// Create it with ui::Window::create<TF_RTabelaPreco>() so the print window base installs its
// guard. Needs "Data_Base" connected and lookup::F_PesquisaGlobal5 set. The window owns its
// queries and report. User-interface thread only.

#include "engine/TQuery.h"
#include "pricetable/PriceTableReport.h"
#include "ui/TF_Print_Form5.h"

class QLabel;

namespace ui {
class CheckBox;
class Edit;
class SpeedButton;
class TNumEdit;
} // namespace ui

namespace reports {

class DBLookupComboBox;
class DateEdit;
class RadioGroup;

class TF_RTabelaPreco : public ui::TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RTabelaPreco(QWidget* parent = nullptr);
    ~TF_RTabelaPreco() override;

    // The companies the user may see: CODIGO_EMPRESA and "(nn) name" as RAZAO_SOCIAL.
    db::TQuery Q_Empresa;
    // Q_Relatorio, Q_RelatorioDetalhe, RListaPreco and the saved statement.
    PriceTableReport Relatorio;

    DBLookupComboBox* cmbEmpresa;
    ui::TNumEdit* edtRegiaoVenda;
    QLabel* txtRegiaoVenda;
    ui::SpeedButton* btnRegiaoVenda;
    ui::Edit* edtTabelaPreco;
    QLabel* txtTabelaPreco;
    ui::SpeedButton* btnTabelaPreco;
    ui::Edit* edtLinhaProduto;
    QLabel* txtLinhaProduto;
    ui::SpeedButton* btnLinhaProduto;
    ui::Edit* edtFamilia;
    QLabel* txtFamilia;
    ui::SpeedButton* btnFamilia;
    ui::Edit* edtGrupo;
    QLabel* txtGrupo;
    ui::SpeedButton* btnGrupo;
    DateEdit* edtDataBase;
    ui::CheckBox* ckbImprimePrecoBase;
    ui::CheckBox* chkExibirEstoque;
    ui::CheckBox* chkListarItensComEstoque;
    ui::TNumEdit* edtAlmoxarifado;
    QLabel* lblAlmoxarifado;
    ui::SpeedButton* btnAlmoxarifado;
    RadioGroup* rgQuebra;
    RadioGroup* rgOrdenacao;

    void FormShow(QObject* Sender) override;

    void btnRegiaoVendaClick(QObject* Sender);
    void btnTabelaPrecoClick(QObject* Sender);
    void btnLinhaProdutoClick(QObject* Sender);
    void btnFamiliaClick(QObject* Sender);
    void btnGrupoClick(QObject* Sender);
    void btnAlmoxarifadoClick(QObject* Sender);

    void edtRegiaoVendaExit(QObject* Sender);
    void edtTabelaPrecoExit(QObject* Sender);
    void edtLinhaProdutoExit(QObject* Sender);
    void edtFamiliaExit(QObject* Sender);
    void edtGrupoExit(QObject* Sender);
    void edtAlmoxarifadoExit(QObject* Sender);

    void edtRegiaoVendaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtTabelaPrecoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtFamiliaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtGrupoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtAlmoxarifadoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);

    void chkExibirEstoqueClick(QObject* Sender);
    void Impressao(QObject* Sender);

    // The filters as the controls hold them now (the company from the company query's row).
    PriceTableFilters filters();
    // codigo_empresa of the company query's current row, as text.
    QString codigoEmpresa();

private:
    void buildFilters();
    // Focus to `edit`, then the lookup on the statement `sql` builds; a chosen value goes through `write`,
    // then `exit` runs with `button` as sender. A cancelled lookup changes nothing.
    void lookUp(QWidget* edit, const std::function<QString()>& sql, int defaultField, int defaultOperator,
        const std::function<void(const QVariant&)>& write, void (TF_RTabelaPreco::*exit)(QObject*),
        QObject* button);
};

} // namespace reports
