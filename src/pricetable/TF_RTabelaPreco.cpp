/*
 * The price-table filter window, which builds its filter fields in code. Each code edit comes with
 * a lookup button and a description label that its exit handler fills from the database. A lookup
 * button opens the shared search dialog and then runs the edit's exit handler as if the user had
 * just left the edit. FormShow reloads the company list, keeps the report's statement once and
 * selects the current company. Impressao gathers the fields into PriceTableFilters, checks the
 * storeroom, opens the report and then prints it or shows it in a preview window.
 */
#include "pricetable/TF_RTabelaPreco.h"

#include "core/SilentAbort.h"
#include "data/SharedRoutines.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "preview/TF_Preview.h"
#include "pricetable/DBLookupComboBox.h"
#include "pricetable/DateEdit.h"
#include "pricetable/FilterLookups.h"
#include "pricetable/PriceTableChecks.h"
#include "pricetable/RadioGroup.h"
#include "report/outputs/ReportRun.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/CursorGuard.h"
#include "ui/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FrameworkStyle.h"
#include "ui/KeyboardWait.h"
#include "ui/TNumEdit.h"
#include "ui/Translator.h"

#include <QApplication>
#include <QLabel>
#include <stdexcept>

namespace reports {

namespace {

    // The "all" text shown by the description labels for an empty or zero code.
    const QString kTodas = QStringLiteral("< Todas >");
    const QString kTodos = QStringLiteral("< Todos >");
    // The storeroom's "all" text, spelled without inner spaces.
    const QString kTodosRun = QStringLiteral("<Todos>");

    // Columns of the filter form, in pixels of the client area.
    constexpr int kCaptionRight = 108, kEditLeft = 115, kEditWidth = 70, kButtonLeft = 187, kButtonSize = 21,
                  kDescriptionLeft = 213, kDescriptionWidth = 293, kRowHeight = 21;

    // A null database value becomes an empty string.
    QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

    // The description of a code the user has just typed: the busy cursor at once, and a short
    // wait for a database another session holds locked (whose error is then the message).
    QString describe(const QString& tabela, const QString& coluna, const QString& colunaChave,
        const QString& condicao, const QVariant& chave)
    {
        // The wait object lives until the lookup returns.
        const ui::KeyboardWait wait;
        return text(data::BuscaValor(tabela, coluna, colunaChave, condicao, chave));
    }

} // namespace

TF_RTabelaPreco::TF_RTabelaPreco(QWidget* parent)
    : ui::TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_RTabelaPreco"));
    // The print window's translator gives the caption in every language; this window keeps its
    // own caption in Portuguese, the language it is designed in.
    siLang_F_Print_Form5->addTranslations({ { QString(), "windowTitle",
        { QStringLiteral("Tabela de Preço"), QStringLiteral("Reporte"), QStringLiteral("Report") } } });
    // Client-area positions in buildFilters are fixed pixels laid out for this window size.
    resize(552, 416);

    Q_Empresa.setDatabaseName(QStringLiteral("Data_Base"));
    // Lists the companies the session may use, each shown with its code in parentheses before its
    // name, ordered by name.
    Q_Empresa.setSQL({ QStringLiteral("select codigo_empresa,"),
        QStringLiteral("       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social"),
        QStringLiteral("from korva_fis.empresa"),
        QStringLiteral("where KORVA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1"),
        QStringLiteral("order by empresa.razao_social") });

    buildFilters();

    // Both buttons share Impressao, which tells printing from preview by the sender.
    B_Visualiza->OnClick = [this](QObject* sender) { Impressao(sender); };
    B_Imprime->OnClick = [this](QObject* sender) { Impressao(sender); };
}

TF_RTabelaPreco::~TF_RTabelaPreco() = default;

void TF_RTabelaPreco::buildFilters()
{
    QWidget* area = clientArea();
    // Rows step down by 25 or 27 pixels, with smaller steps between the check boxes.
    int y = 10;
    const auto caption = [&](const QString& name, const QString& text, int top) {
        auto* label = new QLabel(text, area);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setGeometry(0, top, kCaptionRight, kRowHeight);
    };
    const auto description = [&](const QString& name, const QString& text, int top) {
        auto* label = new QLabel(text, area);
        label->setObjectName(name);
        label->setFont(ui::frameworkFont(true));
        ui::setTextColor(label, ui::toolButtonTextColor());
        label->setGeometry(kDescriptionLeft, top, kDescriptionWidth, kRowHeight);
        return label;
    };
    const auto button = [&](const QString& name, int top) {
        auto* b = new ui::SpeedButton(QStringLiteral("..."), area);
        b->setObjectName(name);
        b->setGeometry(kButtonLeft, top, kButtonSize, kButtonSize);
        return b;
    };
    // Integer code fields where 0 stands for "all", shown without separators.
    const auto numEdit = [&](const QString& name, int top) {
        auto* e = new ui::TNumEdit(area);
        e->setObjectName(name);
        e->setDecimals(0);
        e->setShowSeparator(false);
        e->setAlignment(Qt::AlignRight);
        e->setValue(0);
        e->setGeometry(kEditLeft, top, kEditWidth, kRowHeight);
        return e;
    };
    const auto edit = [&](const QString& name, int top) {
        auto* e = new ui::Edit(area);
        e->setObjectName(name);
        e->setGeometry(kEditLeft, top, kEditWidth, kRowHeight);
        return e;
    };
    const auto checkBox = [&](const QString& name, const QString& text, int top) {
        auto* c = new ui::CheckBox(text, area);
        c->setObjectName(name);
        c->setGeometry(kEditLeft, top, 300, 17);
        return c;
    };

    caption(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"), y);
    cmbEmpresa = new DBLookupComboBox(
        Q_Empresa, QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"), area);
    cmbEmpresa->setObjectName(QStringLiteral("cmbEmpresa"));
    cmbEmpresa->setGeometry(kEditLeft, y, 395, kRowHeight);

    y += 27;
    caption(QStringLiteral("lblRegiaoVenda"), QStringLiteral("Região Venda"), y);
    edtRegiaoVenda = numEdit(QStringLiteral("edtRegiaoVenda"), y);
    btnRegiaoVenda = button(QStringLiteral("btnRegiaoVenda"), y);
    txtRegiaoVenda = description(QStringLiteral("txtRegiaoVenda"), kTodas, y);

    y += 25;
    caption(QStringLiteral("lblTabelaPreco"), QStringLiteral("Tabela Preço"), y);
    edtTabelaPreco = edit(QStringLiteral("edtTabelaPreco"), y);
    btnTabelaPreco = button(QStringLiteral("btnTabelaPreco"), y);
    txtTabelaPreco = description(QStringLiteral("txtTabelaPreco"), kTodas, y);

    y += 25;
    caption(QStringLiteral("lblLinhaProduto"), QStringLiteral("Linha de Produtos"), y);
    edtLinhaProduto = edit(QStringLiteral("edtLinhaProduto"), y);
    btnLinhaProduto = button(QStringLiteral("btnLinhaProduto"), y);
    txtLinhaProduto = description(QStringLiteral("txtLinhaProduto"), kTodas, y);

    y += 25;
    caption(QStringLiteral("lblFamilia"), QStringLiteral("Família"), y);
    edtFamilia = edit(QStringLiteral("edtFamilia"), y);
    // Family starts at "0", meaning all families. Group stays disabled until edtFamiliaExit
    // accepts a family.
    edtFamilia->setText(QStringLiteral("0"));
    btnFamilia = button(QStringLiteral("btnFamilia"), y);
    txtFamilia = description(QStringLiteral("txtFamilia"), kTodas, y);

    y += 25;
    caption(QStringLiteral("lblGrupo"), QStringLiteral("Grupo"), y);
    edtGrupo = edit(QStringLiteral("edtGrupo"), y);
    edtGrupo->setEnabled(false);
    btnGrupo = button(QStringLiteral("btnGrupo"), y);
    btnGrupo->setEnabled(false);
    txtGrupo = description(QStringLiteral("txtGrupo"), kTodos, y);

    y += 25;
    caption(QStringLiteral("lblDataBase"), QStringLiteral("Data Base"), y);
    edtDataBase = new DateEdit(area);
    edtDataBase->setObjectName(QStringLiteral("edtDataBase"));
    edtDataBase->setGeometry(kEditLeft, y, 121, kRowHeight);

    y += 27;
    ckbImprimePrecoBase
        = checkBox(QStringLiteral("ckbImprimePrecoBase"), QStringLiteral("Imprimir Preço Tabela Base"), y);
    y += 20;
    chkExibirEstoque
        = checkBox(QStringLiteral("chkExibirEstoque"), QStringLiteral("Exibir Estoque Disponível"), y);
    y += 20;
    chkListarItensComEstoque = checkBox(
        QStringLiteral("chkListarItensComEstoque"), QStringLiteral("Listar Somente Itens com Estoque"), y);

    y += 24;
    caption(QStringLiteral("lblTituloAlmoxarifado"), QStringLiteral("Almoxarifado"), y);
    edtAlmoxarifado = numEdit(QStringLiteral("edtAlmoxarifado"), y);
    // The storeroom is only needed when stock is shown or filtered, so chkExibirEstoqueClick
    // enables it.
    edtAlmoxarifado->setEnabled(false);
    btnAlmoxarifado = button(QStringLiteral("btnAlmoxarifado"), y);
    lblAlmoxarifado = description(QStringLiteral("lblAlmoxarifado"), kTodas, y);

    y += 29;
    caption(QStringLiteral("lblQuebra"), QStringLiteral("Quebra"), y);
    rgQuebra = new RadioGroup(QStringLiteral("rgQuebra"),
        { QStringLiteral("Linha de Produto"), QStringLiteral("Família/Grupo") }, 2, area);
    rgQuebra->setGeometry(kEditLeft, y, 300, kRowHeight);

    y += 25;
    caption(QStringLiteral("lblOrdenacao"), QStringLiteral("Ordenação"), y);
    rgOrdenacao = new RadioGroup(QStringLiteral("rgOrdenacao"),
        { QStringLiteral("Código"), QStringLiteral("Ordem Alfabética") }, 2, area);
    rgOrdenacao->setGeometry(kEditLeft, y, 300, kRowHeight);

    // Tab order as designed: the code fields first, the company last.
    QWidget* const order[]
        = { edtRegiaoVenda, edtTabelaPreco, edtLinhaProduto, edtFamilia, edtGrupo, edtDataBase,
              ckbImprimePrecoBase, chkExibirEstoque, chkListarItensComEstoque, edtAlmoxarifado, cmbEmpresa };
    // The radio groups are left out because their buttons take focus only by click.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    edtRegiaoVenda->OnExit = [this](QObject* s) { edtRegiaoVendaExit(s); };
    edtTabelaPreco->OnExit = [this](QObject* s) { edtTabelaPrecoExit(s); };
    edtLinhaProduto->OnExit = [this](QObject* s) { edtLinhaProdutoExit(s); };
    edtFamilia->OnExit = [this](QObject* s) { edtFamiliaExit(s); };
    edtGrupo->OnExit = [this](QObject* s) { edtGrupoExit(s); };
    edtAlmoxarifado->OnExit = [this](QObject* s) { edtAlmoxarifadoExit(s); };
    edtRegiaoVenda->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtRegiaoVendaKeyDown(s, k, m); };
    edtTabelaPreco->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtTabelaPrecoKeyDown(s, k, m); };
    edtFamilia->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtFamiliaKeyDown(s, k, m); };
    edtGrupo->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtGrupoKeyDown(s, k, m); };
    edtAlmoxarifado->OnKeyDown
        = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { edtAlmoxarifadoKeyDown(s, k, m); };
    btnRegiaoVenda->OnClick = [this](QObject* s) { btnRegiaoVendaClick(s); };
    btnTabelaPreco->OnClick = [this](QObject* s) { btnTabelaPrecoClick(s); };
    btnLinhaProduto->OnClick = [this](QObject* s) { btnLinhaProdutoClick(s); };
    btnFamilia->OnClick = [this](QObject* s) { btnFamiliaClick(s); };
    btnGrupo->OnClick = [this](QObject* s) { btnGrupoClick(s); };
    btnAlmoxarifado->OnClick = [this](QObject* s) { btnAlmoxarifadoClick(s); };
    chkExibirEstoque->OnClick = [this](QObject* s) { chkExibirEstoqueClick(s); };
    // Both stock check boxes share one handler, because the storeroom depends on either of them.
    chkListarItensComEstoque->OnClick = [this](QObject* s) { chkExibirEstoqueClick(s); };
}

void TF_RTabelaPreco::FormShow(QObject* Sender)
{
    ui::TF_Print_Form5::FormShow(Sender);
    // The company query is reopened on every show, then the combo is reloaded from it.
    Q_Empresa.Close();
    Q_Empresa.Open();
    cmbEmpresa->reload();
    // The statement is saved before any run, so it is the unmodified one.
    if (Relatorio.Q_RelatorioBackup.isEmpty()) // once per window: later runs append their ordering
        Relatorio.saveStatement();
    cmbEmpresa->setKeyValue(data::EmpresaAtual());
    // Applies the storeroom's enabled state for the current check boxes.
    chkExibirEstoqueClick(chkExibirEstoque);
}

QString TF_RTabelaPreco::codigoEmpresa()
{
    // The company code of Q_Empresa's current row, as text for building SQL conditions.
    return Q_Empresa.FieldByName(QStringLiteral("codigo_empresa")).AsString();
}

PriceTableFilters TF_RTabelaPreco::filters()
{
    PriceTableFilters f;
    // Numeric fields come from the edits' values; code fields are kept as typed text.
    f.codigoEmpresa = Q_Empresa.FieldByName(QStringLiteral("codigo_empresa")).AsFloat();
    f.sequencialRegiao = edtRegiaoVenda->value();
    f.numeroTabela = edtTabelaPreco->text();
    f.codigoLinha = edtLinhaProduto->text();
    f.dataBase = edtDataBase->date();
    f.codigoFamilia = edtFamilia->text();
    f.codigoGrupo = edtGrupo->text();
    f.imprimePrecoBase = ckbImprimePrecoBase->isChecked();
    f.exibirEstoque = chkExibirEstoque->isChecked();
    f.listarItensComEstoque = chkListarItensComEstoque->isChecked();
    f.codigoAlmoxarifado = edtAlmoxarifado->value();
    // Radio choices are passed on as item indexes.
    f.quebra = rgQuebra->itemIndex();
    f.ordenacao = rgOrdenacao->itemIndex();
    return f;
}

void TF_RTabelaPreco::lookUp(QWidget* edit, const std::function<QString()>& sql, int defaultField,
    int defaultOperator, const std::function<void(const QVariant&)>& write,
    void (TF_RTabelaPreco::*exit)(QObject*), QObject* button)
{
    // Focus moves first, so `sql` is built only after that, at click time.
    setActiveControl(edit);
    // The search dialog is shared and must exist before any lookup.
    if (!lookup::F_PesquisaGlobal5)
        throw std::logic_error("The lookup dialog F_PesquisaGlobal5 has not been created");
    const QVariant result = lookup::F_PesquisaGlobal5->Open(
        sql(), 1, defaultField, defaultOperator, lookup::pgWordSearch, QString());
    // A null result means the search was cancelled, and nothing changes.
    if (result.isNull())
        return;
    // The chosen value is written, then the exit handler runs with the button as sender to refresh
    // the description.
    write(result);
    (this->*exit)(button);
}

void TF_RTabelaPreco::btnRegiaoVendaClick(QObject*)
{
    lookUp(
        edtRegiaoVenda, regiaoVendaLookupSql, 1, 1,
        [this](const QVariant& v) { edtRegiaoVenda->setValue(v.toDouble()); },
        &TF_RTabelaPreco::edtRegiaoVendaExit, btnRegiaoVenda);
}

void TF_RTabelaPreco::btnTabelaPrecoClick(QObject*)
{
    // The focus goes to the region, whose value picks the statement.
    lookUp(
        edtRegiaoVenda, [this] { return tabelaPrecoLookupSql(edtRegiaoVenda->value(), codigoEmpresa()); }, 1,
        1, [this](const QVariant& v) { edtTabelaPreco->setText(v.toString()); },
        &TF_RTabelaPreco::edtTabelaPrecoExit, btnTabelaPreco);
}

void TF_RTabelaPreco::btnLinhaProdutoClick(QObject*)
{
    lookUp(
        edtLinhaProduto, linhaProdutoLookupSql, 1, 1,
        [this](const QVariant& v) { edtLinhaProduto->setText(v.toString()); },
        &TF_RTabelaPreco::edtLinhaProdutoExit, btnLinhaProduto);
}

void TF_RTabelaPreco::btnFamiliaClick(QObject*)
{
    lookUp(
        edtFamilia, familiaLookupSql, 1, 1, [this](const QVariant& v) { edtFamilia->setText(v.toString()); },
        &TF_RTabelaPreco::edtFamiliaExit, btnFamilia);
}

void TF_RTabelaPreco::btnGrupoClick(QObject*)
{
    lookUp(
        edtGrupo, [this] { return grupoLookupSql(codigoFamiliaInteiro(edtFamilia->text())); }, 1, 1,
        [this](const QVariant& v) { edtGrupo->setText(v.toString()); }, &TF_RTabelaPreco::edtGrupoExit,
        btnGrupo);
}

void TF_RTabelaPreco::btnAlmoxarifadoClick(QObject*)
{
    // The storeroom search depends on the current company.
    lookUp(
        edtAlmoxarifado, [this] { return almoxarifadoLookupSql(codigoEmpresa()); }, 2, 3,
        [this](const QVariant& v) { edtAlmoxarifado->setValue(v.toDouble()); },
        &TF_RTabelaPreco::edtAlmoxarifadoExit, btnAlmoxarifado);
}

void TF_RTabelaPreco::edtRegiaoVendaExit(QObject*)
{
    // Zero means every region.
    if (edtRegiaoVenda->value() == 0) {
        txtRegiaoVenda->setText(kTodas);
        return;
    }
    txtRegiaoVenda->setText(describe(QStringLiteral("korva_fin.regiao_venda"), QStringLiteral("nome"),
        QStringLiteral("sequencial_regiao_venda"), QString(), edtRegiaoVenda->value()));
}

void TF_RTabelaPreco::edtTabelaPrecoExit(QObject*)
{
    // A code of blanks only is cleared and treated as every table.
    if (edtTabelaPreco->text().trimmed().isEmpty()) {
        edtTabelaPreco->clear();
        txtTabelaPreco->setText(kTodas);
        return;
    }
    // Only tables of the current company that are not cancelled are described.
    const QString condicao
        = QStringLiteral("codigo_empresa = ") + codigoEmpresa() + QStringLiteral(" and cancelado = 0");
    txtTabelaPreco->setText(describe(QStringLiteral("korva_ven.tabela_preco"), QStringLiteral("descricao"),
        QStringLiteral("numero_tabela"), condicao, edtTabelaPreco->text()));
}

void TF_RTabelaPreco::edtLinhaProdutoExit(QObject*)
{
    if (edtLinhaProduto->text().isEmpty()) {
        txtLinhaProduto->setText(kTodas);
        return;
    }
    txtLinhaProduto->setText(describe(QStringLiteral("korva_ven.linha"), QStringLiteral("descricao"),
        QStringLiteral("codigo_linha"), QString(), edtLinhaProduto->text()));
}

void TF_RTabelaPreco::edtFamiliaExit(QObject*)
{
    const QString familia = edtFamilia->text();
    // An empty family or "0" resets both family and group to "0" and disables the group fields.
    if (familia == QLatin1String("0") || familia.isEmpty()) {
        txtFamilia->setText(kTodas);
        edtGrupo->setEnabled(false);
        btnGrupo->setEnabled(false);
        txtGrupo->setText(kTodos);
        edtFamilia->setText(QStringLiteral("0"));
        edtGrupo->setText(QStringLiteral("0"));
        return;
    }
    txtFamilia->setText(describe(QStringLiteral("KORVA_MAT.Familia"), QStringLiteral("Nome"),
        QStringLiteral("Codigo_Familia"), QString(), familia));
    // A chosen family enables the group and clears only the group's description, not its code.
    edtGrupo->setEnabled(true);
    btnGrupo->setEnabled(true);
    txtGrupo->clear();
}

void TF_RTabelaPreco::edtGrupoExit(QObject*)
{
    const QString grupo = edtGrupo->text();
    if (grupo == QLatin1String("0") || grupo.isEmpty()) {
        txtGrupo->setText(kTodos);
        edtGrupo->setText(QStringLiteral("0"));
        return;
    }
    // The group is looked up within the chosen family.
    const QString condicao = QStringLiteral("codigo_familia = ") + codigoFamiliaInteiro(edtFamilia->text());
    txtGrupo->setText(describe(QStringLiteral("KORVA_MAT.Grupo"), QStringLiteral("Nome"),
        QStringLiteral("Codigo_Grupo"), condicao, grupo));
}

void TF_RTabelaPreco::edtAlmoxarifadoExit(QObject*)
{
    // Zero means every storeroom, and nothing is looked up.
    if (edtAlmoxarifado->value() == 0) {
        lblAlmoxarifado->setText(kTodosRun);
        return;
    }
    const QVariant nome = [this] {
        const ui::KeyboardWait wait;
        return nomeAlmoxarifado(codigoEmpresa(), edtAlmoxarifado->value());
    }();
    // An unknown storeroom shows a message, resets the field to 0 and aborts the rest of the event
    // silently.
    if (nome.isNull()) {
        ui::Dialogs::information(QString::fromUtf8(kMsgAlmoxarifadoNaoLocalizado[0]));
        lblAlmoxarifado->setText(kTodosRun);
        edtAlmoxarifado->setValue(0);
        throw core::SilentAbort();
    }
    lblAlmoxarifado->setText(nome.toString());
}

namespace {

    bool isF3(int key) { return key == Qt::Key_F3; }

} // namespace

void TF_RTabelaPreco::edtRegiaoVendaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (isF3(Key))
        btnRegiaoVenda->performClick();
}

void TF_RTabelaPreco::edtTabelaPrecoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (isF3(Key))
        btnTabelaPreco->performClick();
}

void TF_RTabelaPreco::edtFamiliaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (isF3(Key))
        btnFamilia->performClick();
}

void TF_RTabelaPreco::edtGrupoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    if (isF3(Key))
        btnGrupo->performClick();
}

void TF_RTabelaPreco::edtAlmoxarifadoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers)
{
    // Calls the click handler directly instead of clicking the button.
    if (isF3(Key))
        btnAlmoxarifadoClick(btnAlmoxarifado);
}

void TF_RTabelaPreco::chkExibirEstoqueClick(QObject*)
{
    QPalette palette = edtAlmoxarifado->palette();
    // With neither stock box checked, the storeroom is disabled and painted in the button colour.
    // Its value is set to 0 before its exit handler runs, so the handler only resets the label.
    if (!chkExibirEstoque->isChecked() && !chkListarItensComEstoque->isChecked()) {
        edtAlmoxarifado->setEnabled(false);
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        edtAlmoxarifado->setPalette(palette);
        edtAlmoxarifado->setValue(0);
        btnAlmoxarifado->setEnabled(false);
        edtAlmoxarifadoExit(edtAlmoxarifado);
        return;
    }
    edtAlmoxarifado->setEnabled(true);
    // Restores the application's normal base colour.
    palette.setColor(QPalette::Base, QApplication::palette().color(QPalette::Base));
    edtAlmoxarifado->setPalette(palette);
    btnAlmoxarifado->setEnabled(true);
}

void TF_RTabelaPreco::Impressao(QObject* Sender)
{
    const PriceTableFilters f = filters();
    // A storeroom is required when the filters call for one; the message is shown and the run
    // stops.
    if (faltaAlmoxarifado(f)) {
        ui::Dialogs::information(QString::fromUtf8(kMsgAlmoxarifadoObrigatorio[0]));
        throw core::SilentAbort();
    }
    {
        // The wait cursor covers only opening the report.
        ui::CursorGuard cursor(ui::CursorGuard::SqlWait);
        Relatorio.open(f);
    }
    report::Report& report = Relatorio.RListaPreco;
    // Printing sets the printer as device and returns, without showing a preview.
    if (Sender == B_Imprime) {
        report.setAllowPrintToFile(true);
        report.setDeviceType(report::device::Printer);
        report::print(report);
        return;
    }
    // Preview resets the device to the screen, because a previous print run may have left the
    // printer set.
    report.setDeviceType(report::device::Screen);
    // Owned by this window while it shows; released when Execute returns or fails.
    ui::FormPtr<preview::TF_Preview> preview = ui::Window::create<preview::TF_Preview>(this);
    preview->Execute(report);
}

} // namespace reports
