// The price-table filter window driven through its widgets, headless, over the demo data:
// warehouse controls and the stock boxes, code fields with their exit handlers and lookups,
// the family/group rule, F3, and the checks before a report.
#include "WindowFixture.h"

#include "core/DateTime.h"
#include "data/LanguageDispatcher.h"
#include "hostdb/Schema.h"
#include "pricetable/DBLookupComboBox.h"
#include "pricetable/DateEdit.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/DBGrid.h"
#include "ui/Edit.h"
#include "ui/QueryModel.h"
#include "ui/TNumEdit.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <sqlite3.h>
#include <thread>

using reports::TF_RTabelaPreco;

namespace {

// Every row of the lookup's grid, as "code|description".
QStringList gridRows(lookup::TF_PesquisaGlobal5& dialog)
{
    // Pending batches are fetched first: a lazily filled model reports only the rows it has loaded
    // so far, so rowCount alone could miss rows of a long lookup.
    QAbstractItemModel* model = dialog.DBGrid1->model();
    while (model->canFetchMore({}))
        model->fetchMore({});
    QStringList rows;
    // Column 0 holds the code and column 1 the description. The rows keep the grid's own order, so
    // callers that don't care about order must sort them or compare them as sets.
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + QLatin1Char('|')
                + model->index(row, 1).data().toString();
    return rows;
}

// Chooses grid row `row` and confirms.
void choose(lookup::TF_PesquisaGlobal5& dialog, int row)
{
    // Column 0 of row `row` becomes the grid's current index before OK is clicked, so the
    // confirmation applies to that row. A row past the end gives an invalid index.
    dialog.DBGrid1->setCurrentIndex(dialog.DBGrid1->model()->index(row, 0));
    dialog.B_OK->click();
}

// Runs `sql` on the Data_Base connection and returns the first column of every row as text, in the
// order the statement yields them. The tests build their expected lookup contents from the same
// demo data this way instead of spelling them out. A statement with no rows gives an empty list.
QStringList column(const QString& sql)
{
    db::TQuery query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setText(sql);
    query.Open();
    QStringList values;
    // The loop checks Eof before reading, so an empty result adds nothing and never reads a field.
    for (; !query.Eof(); query.Next())
        values << query.Fields(0).AsString();
    return values;
}

} // namespace

// The fixture's window opens on the session's company 1, and each code field shows its "all" text
// until something is typed.
TEST_F(WindowTest, ShownWithTheCurrentCompanyAndTheWarehouseOff)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tabela de Preço"));
    EXPECT_EQ(window->cmbEmpresa->keyValue().toInt(), 1);
    EXPECT_TRUE(window->cmbEmpresa->currentText().startsWith(QStringLiteral("( 01) ")))
        << window->cmbEmpresa->currentText().toStdString();
    EXPECT_EQ(window->codigoEmpresa(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), window->edtRegiaoVenda); // tab order 0

    EXPECT_FALSE(window->edtAlmoxarifado->isEnabled());
    EXPECT_EQ(window->edtAlmoxarifado->value(), 0.0);
    // The disabled warehouse edit is painted with the window's Button colour as its base, so it
    // looks greyed out rather than editable.
    EXPECT_EQ(
        window->edtAlmoxarifado->palette().color(QPalette::Base), window->palette().color(QPalette::Button));
    EXPECT_FALSE(window->btnAlmoxarifado->isEnabled());
    EXPECT_EQ(window->lblAlmoxarifado->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(window->txtRegiaoVenda->text(), QStringLiteral("< Todas >"));
    EXPECT_EQ(window->txtGrupo->text(), QStringLiteral("< Todos >"));
    EXPECT_EQ(window->edtFamilia->text(), QStringLiteral("0"));
    EXPECT_FALSE(window->edtGrupo->isEnabled());
    EXPECT_FALSE(window->btnGrupo->isEnabled());
}

// The same checks run once per box, and each pass ends with both boxes off again. The second pass
// therefore starts from the same state as the first.
TEST_F(WindowTest, EitherStockBoxEnablesTheWarehouseAndBothOffResetIt)
{
    for (ui::CheckBox* box : { window->chkExibirEstoque, window->chkListarItensComEstoque }) {
        click(box);
        ASSERT_TRUE(box->isChecked());
        EXPECT_TRUE(window->edtAlmoxarifado->isEnabled());
        EXPECT_TRUE(window->btnAlmoxarifado->isEnabled());
        // 12 is a company 1 warehouse, so leaving the field fills the label from the database.
        typeAndLeave(window->edtAlmoxarifado, QStringLiteral("12"));
        EXPECT_EQ(window->lblAlmoxarifado->text(), QStringLiteral("Depósito de Produto Acabado"));

        click(box); // both off again
        EXPECT_FALSE(window->edtAlmoxarifado->isEnabled());
        EXPECT_FALSE(window->btnAlmoxarifado->isEnabled());
        EXPECT_EQ(window->edtAlmoxarifado->value(), 0.0);
        EXPECT_EQ(window->lblAlmoxarifado->text(), QStringLiteral("<Todos>"));
    }
    // With one box still on, unchecking the other keeps the warehouse.
    click(window->chkExibirEstoque);
    click(window->chkListarItensComEstoque);
    typeAndLeave(window->edtAlmoxarifado, QStringLiteral("11"));
    // chkListarItensComEstoque is still checked at this point, so unchecking the other box neither
    // disables the warehouse nor resets it to 11's replacement 0.
    click(window->chkExibirEstoque);
    EXPECT_TRUE(window->edtAlmoxarifado->isEnabled());
    EXPECT_EQ(window->edtAlmoxarifado->value(), 11.0);
}

// Warehouse 21 belongs to company 2 while the window is on company 1. The exit check therefore
// rejects it as unknown for this company instead of accepting any existing code.
TEST_F(WindowTest, WarehouseOfAnotherCompanyIsRefusedAndTheFocusStays)
{
    click(window->chkExibirEstoque);
    typeAndLeave(window->edtAlmoxarifado, QStringLiteral("21")); // company 2's
    // The refusal reaches the user as exactly one message, and the field is cleared rather than
    // keeping the rejected 21.
    EXPECT_EQ(messages(), QStringList { QStringLiteral("Almoxarifado não localizado para essa empresa!") });
    EXPECT_EQ(window->edtAlmoxarifado->value(), 0.0);
    EXPECT_EQ(window->lblAlmoxarifado->text(), QStringLiteral("<Todos>"));
    EXPECT_EQ(window->focusWidget(), window->edtAlmoxarifado); // the focus move was abandoned
    EXPECT_TRUE(errors.messages().isEmpty()); // silently
}

TEST_F(WindowTest, EmptyFamilyPutsZeroBackAndLocksTheGroup)
{
    typeAndLeave(window->edtFamilia, QStringLiteral("3"));
    ASSERT_TRUE(window->edtGrupo->isEnabled());
    // Leaving the field empty counts as "no family". The edit is refilled with 0, and everything
    // that depended on a family is undone.
    typeAndLeave(window->edtFamilia, QString());
    EXPECT_EQ(window->edtFamilia->text(), QStringLiteral("0"));
    EXPECT_EQ(window->edtGrupo->text(), QStringLiteral("0"));
    EXPECT_FALSE(window->edtGrupo->isEnabled());
    EXPECT_FALSE(window->btnGrupo->isEnabled());
    EXPECT_EQ(window->txtFamilia->text(), QStringLiteral("< Todas >"));
    EXPECT_EQ(window->txtGrupo->text(), QStringLiteral("< Todos >"));
}

// The group lookup is filtered by the chosen family, so only family 3's groups may appear.
TEST_F(WindowTest, FamilyThreeOpensTheGroupsOfThatFamilyOnly)
{
    typeAndLeave(window->edtFamilia, QStringLiteral("3"));
    EXPECT_EQ(window->txtFamilia->text(), QStringLiteral("Bebidas"));
    EXPECT_TRUE(window->edtGrupo->isEnabled());
    EXPECT_TRUE(window->btnGrupo->isEnabled());
    EXPECT_EQ(window->txtGrupo->text(), QString());

    // The expected list comes from the same ordered query by name. The grid must match it row for
    // row, order included, since the lists are compared with EXPECT_EQ.
    const QStringList expected = column(QStringLiteral(
        "select codigo_grupo||'|'||nome from korva_mat.grupo where codigo_familia = 3 order by nome"));
    // Guards against a trivially passing comparison: two empty lists would be equal even if the
    // lookup were broken.
    ASSERT_FALSE(expected.isEmpty());
    QStringList shown;
    // The handler runs once the F_PesquisaGlobal5 dialog is open. It records what the grid lists
    // and confirms the first row, which ends the modal loop that click() is waiting in.
    WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) {
        shown = gridRows(*pesquisa);
        choose(*pesquisa, 0);
    });
    click(window->btnGrupo);
    ASSERT_TRUE(steps.ran());
    EXPECT_EQ(shown, expected);
    // A row text "code|name" splits into the code for the edit and the name for the label. For
    // example "7|X" gives edit "7" and label "X".
    const QStringList first = expected.first().split(QLatin1Char('|'));
    EXPECT_EQ(window->edtGrupo->text(), first[0]);
    EXPECT_EQ(window->txtGrupo->text(), first[1]);
    // After a choice the focus goes back to the group edit, not to the button that opened the
    // lookup.
    EXPECT_EQ(window->focusWidget(), window->edtGrupo);
}

TEST_F(WindowTest, FamilyThatIsNoWholeNumberStopsTheGroupLookup)
{
    // The family code is a NUMBER column: the description lookup of a text that is no number
    // fails in the database, as on Oracle, and the group stays disabled.
    typeAndLeave(window->edtFamilia, QStringLiteral("3x"));
    // Exactly one error is recorded for the failed description lookup, and it carries the server's
    // invalid-number code as its prefix.
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages().first().startsWith(QStringLiteral("ORA-01722")))
        << errors.messages().first().toStdString();
    EXPECT_FALSE(window->edtGrupo->isEnabled());

    // Retyping a valid family re-enables the group, so the next step starts from an open group
    // field.
    typeAndLeave(window->edtFamilia, QStringLiteral("3"));
    EXPECT_TRUE(window->edtGrupo->isEnabled());
    window->edtFamilia->setText(QStringLiteral("3x")); // changed without leaving the field
    window->edtGrupo->setText(QStringLiteral("7"));
    // If the dialog did open, this handler would pick row 0 and overwrite the group's 7.
    WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) { choose(*pesquisa, 0); });
    click(window->btnGrupo);
    // The bad family text stops the group lookup before any dialog is shown. A second error is
    // recorded instead, and the typed group 7 is left untouched.
    EXPECT_FALSE(steps.ran());
    ASSERT_EQ(errors.messages().size(), 2);
    EXPECT_TRUE(errors.messages().last().contains(QStringLiteral("is not a valid integer value")));
    EXPECT_EQ(window->edtGrupo->text(), QStringLiteral("7"));
}

// The region lookup lists only the regions linked to the session user, so switching the user
// changes what F3 must show.
TEST_F(WindowTest, F3InTheRegionFillsEditAndLabel)
{
    host.setUser(QStringLiteral("MSOUZA")); // regions 2, 3, 4
    // This statement has no ORDER BY, so the comparison below uses sets rather than ordered lists.
    const QStringList expected = column(QStringLiteral(
        "select rv.sequencial_regiao_venda||'|'||rv.nome from korva_fin.regiao_venda rv, "
        "korva_fin.regiao_usuario ru "
        "where rv.sequencial_regiao_venda = ru.sequencial_regiao_venda and ru.usuario = 'MSOUZA'"));
    QStringList shown;
    WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) {
        shown = gridRows(*pesquisa);
        choose(*pesquisa, 1);
    });
    window->edtRegiaoVenda->setFocus();
    QTest::keyClick(window->edtRegiaoVenda, Qt::Key_F3);
    ASSERT_TRUE(steps.ran());
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()), QSet<QString>(expected.begin(), expected.end()));
    // choose(*pesquisa, 1) picked grid row 1, which is shown[1]. Splitting that row gives the code
    // and the name the window must now hold.
    const QStringList chosen = shown.value(1).split(QLatin1Char('|'));
    ASSERT_EQ(chosen.size(), 2);
    // The region edit is numeric, so its value is compared as a double with the code parsed from
    // the row.
    EXPECT_EQ(window->edtRegiaoVenda->value(), chosen[0].toDouble());
    EXPECT_EQ(window->txtRegiaoVenda->text(), chosen[1]);
}

TEST_F(WindowTest, TableLookupFollowsTheRegion)
{
    // Opens the table lookup from its button and records the grid. It then cancels with Escape and
    // keeps only the sorted codes, so lookups with different orders compare equal.
    const auto tablesShown = [&] {
        QStringList shown;
        WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) {
            shown = gridRows(*pesquisa);
            // Escape goes to whatever has the focus inside the dialog, which cancels it the way a
            // user would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        click(window->btnTabelaPreco);
        EXPECT_TRUE(steps.ran());
        for (QString& row : shown)
            row = row.section(QLatin1Char('|'), 0, 0);
        shown.sort();
        return shown;
    };
    // With no region typed, the lookup must list every uncancelled table of company 1.
    QStringList all = column(QStringLiteral(
        "select numero_tabela from korva_ven.tabela_preco where codigo_empresa = 1 and cancelado = 0"));
    all.sort();
    EXPECT_EQ(tablesShown(), all);
    EXPECT_EQ(window->focusWidget(), window->edtRegiaoVenda); // the region edit, not the table edit

    // Region 2 restricts the table lookup to the tables linked to that region through
    // tabela_preco_regiao_venda.
    typeAndLeave(window->edtRegiaoVenda, QStringLiteral("2"));
    QStringList linked = column(QStringLiteral(
        "select t.numero_tabela from korva_ven.tabela_preco t, korva_ven.tabela_preco_regiao_venda tr "
        "where tr.sequencial_tabela_preco = t.sequencial_tabela_preco and t.cancelado = 0 "
        "and tr.sequencial_regiao_venda = 2 and t.codigo_empresa = 1"));
    linked.sort();
    // Both guards ensure region 2 really narrows the list. Otherwise the equality below would not
    // prove that the region filter is applied.
    ASSERT_FALSE(linked.isEmpty());
    ASSERT_LT(linked.size(), all.size());
    EXPECT_EQ(tablesShown(), linked);
    EXPECT_TRUE(window->edtTabelaPreco->text().isEmpty()); // cancelled: nothing changes
}

TEST_F(WindowTest, TableCodeOfBlanksCountsAsEmpty)
{
    typeAndLeave(window->edtTabelaPreco, QStringLiteral("2"));
    // value(0) gives an empty string if table 2 were missing, so the description is compared
    // without indexing past the end.
    EXPECT_EQ(window->txtTabelaPreco->text(),
        column(QStringLiteral("select descricao from korva_ven.tabela_preco where codigo_empresa = 1 and "
                              "numero_tabela = 2"))
            .value(0));
    // A code made only of blanks is trimmed to empty. It then counts as "no table" and gets the
    // all-tables label, not a failed lookup.
    typeAndLeave(window->edtTabelaPreco, QStringLiteral("   "));
    EXPECT_EQ(window->edtTabelaPreco->text(), QString());
    EXPECT_EQ(window->txtTabelaPreco->text(), QStringLiteral("< Todas >"));
    // An unknown table code clears the label but raises no message, unlike the refused warehouse
    // code.
    typeAndLeave(window->edtTabelaPreco, QStringLiteral("999"));
    EXPECT_EQ(window->txtTabelaPreco->text(), QString()); // unknown code: empty label, no message
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(WindowTest, ChoosingACompanyMovesTheCompanyQueryForEveryHandler)
{
    // The combo's index for company key 2; the assertion stops the test if the demo data has no
    // such company.
    const int index = window->cmbEmpresa->findData(2);
    ASSERT_GE(index, 0);
    window->cmbEmpresa->setFocus();
    // Each key moves the selection one step toward `index`: Down while below it, Up while above
    // it. The change therefore arrives through keyboard navigation, as a user would make it, and
    // not through setCurrentIndex.
    while (window->cmbEmpresa->currentIndex() != index) // the user steps through the list
        QTest::keyClick(
            window->cmbEmpresa, window->cmbEmpresa->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(window->codigoEmpresa(), QStringLiteral("2"));
    // The filters carry the company as a number, so 2 is compared as 2.0.
    EXPECT_EQ(window->filters().codigoEmpresa, 2.0);
    // The warehouse of company 2 is now the right one.
    click(window->chkExibirEstoque);
    // The same 21 that company 1 refuses is now accepted, which shows that the warehouse check
    // reads the newly chosen company.
    typeAndLeave(window->edtAlmoxarifado, QStringLiteral("21"));
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(window->lblAlmoxarifado->text(), QStringLiteral("Almoxarifado Central"));
}

TEST_F(WindowTest, CurrentCompanyTheUserMayNotSeeShowsTheCompanyUsed)
{
    host.setUser(QStringLiteral("RCOSTA")); // companies 2 and 4; the session's current one is 1
    // The window is created after setUser, so its company list is built from RCOSTA's permissions,
    // not the fixture user's.
    auto other = ui::Window::create<TF_RTabelaPreco>();
    other->show();
    ASSERT_GT(other->cmbEmpresa->count(), 0);
    EXPECT_NE(other->codigoEmpresa(), QStringLiteral("1"));
    // Whatever company the combo shows must be the one codigoEmpresa reports, so the report runs
    // for the company the user sees.
    EXPECT_EQ(other->cmbEmpresa->keyValue().toString(), other->codigoEmpresa()); // shown is used
}

TEST_F(WindowTest, F3OpensTheLookupOfEachCodeFieldAndCancelChangesNothing)
{
    // The stock box enables the warehouse edit and family 3 enables the group edit. Without these
    // two steps those edits are disabled and could not receive F3.
    click(window->chkExibirEstoque);
    typeAndLeave(window->edtFamilia, QStringLiteral("3"));
    struct Case {
        QWidget* edit;
        const char* column; // the search column the lookup preselects
        const char* operatorText;
    } cases[] = {
        { window->edtRegiaoVenda, "Código", "Iniciado" },
        { window->edtTabelaPreco, "Número", "Iniciado" },
        { window->edtFamilia, "Código", "Iniciado" },
        { window->edtGrupo, "Código", "Iniciado" },
        { window->edtAlmoxarifado, "Descrição", "Contendo" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        // The text is read before F3 so that the check after Cancel can prove the field is
        // unchanged.
        const QString before = static_cast<QLineEdit*>(c.edit)->text();
        QString column, op;
        WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) {
            column = pesquisa->ComboBox1->currentText();
            op = pesquisa->ComboBox2->currentText();
            // The dialog is cancelled after its preselected search column and operator are read,
            // so no value is written back.
            pesquisa->B_Cancela->click();
        });
        c.edit->setFocus();
        QTest::keyClick(c.edit, Qt::Key_F3);
        ASSERT_TRUE(steps.ran());
        EXPECT_EQ(column, QString::fromUtf8(c.column));
        EXPECT_EQ(op, QString::fromUtf8(c.operatorText));
        EXPECT_EQ(static_cast<QLineEdit*>(c.edit)->text(), before);
    }
}

TEST_F(WindowTest, WarehouseLookupListsTheCompanysWarehouses)
{
    click(window->chkListarItensComEstoque);
    QStringList shown;
    WhenModal steps(QStringLiteral("F_PesquisaGlobal5"), [&](QWidget&) {
        shown = gridRows(*pesquisa);
        choose(*pesquisa, 1);
    });
    click(window->btnAlmoxarifado);
    ASSERT_TRUE(steps.ran());
    // The warehouse lookup is ordered by code, so the grid must match this ordered query exactly.
    EXPECT_EQ(shown,
        column(QStringLiteral("select codigo_almoxarifado||'|'||nome from korva_mat.v_almoxarifado "
                              "where codigo_empresa = 1 order by codigo_almoxarifado")));
    // section(0, 0) is the code before the first '|', and section(1) is everything after it, so a
    // name that itself contains '|' would stay whole.
    EXPECT_EQ(window->edtAlmoxarifado->value(), shown.value(1).section(QLatin1Char('|'), 0, 0).toDouble());
    EXPECT_EQ(window->lblAlmoxarifado->text(), shown.value(1).section(QLatin1Char('|'), 1));
}

TEST_F(WindowTest, BaseDateIsADateOrNothing)
{
    struct Case {
        const char* typed;
        const char* shown; // after trying to leave the field
        bool hasDate;
        const char* message; // the warning that says why the field keeps the focus; "" for none
    } cases[] = {
        { "05/06/2024", "05/06/2024", true, "" },
        { "31/02/2024", "31/02/2024", true,
            "'31/02/2024' não é uma data válida" }, // still the last valid date
        { "", "", false, "" }, // empty is allowed: no base date
        { "abc", "abc", false, "'abc' não é uma data válida" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The recorded dialogs are cleared per case, so the first request checked below belongs to
        // this case's typed text.
        dialogs.clear();
        typeAndLeave(window->edtDataBase, QString::fromLatin1(c.typed));
        const QString message = QString::fromUtf8(c.message);
        EXPECT_EQ(window->edtDataBase->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window->filters().dataBase.has_value(), c.hasDate);
        EXPECT_EQ(messages(), message.isEmpty() ? QStringList() : QStringList { message });
        // Only a rejected date keeps the focus in the field; a valid or empty one lets it move on.
        EXPECT_EQ(QApplication::focusWidget() == window->edtDataBase, !message.isEmpty())
            << "a wrong date keeps the focus, a good one lets it go";
        if (!message.isEmpty()) {
            EXPECT_EQ(dialogs.requests().first().type, ui::DialogType::Warning);
            // The whole text is selected, so the next keystrokes replace the wrong date instead of
            // adding to it.
            EXPECT_EQ(window->edtDataBase->selectedText(), window->edtDataBase->text())
                << "ready to be typed over";
        }
    }
}

TEST_F(WindowTest, AWrongBaseDateIsExplainedInTheModulesLanguage)
{
    // Language 2 must give the Spanish wording of the warning. The language is set back to 1
    // before the assertion, so a failed expectation cannot leave later tests running in language
    // 2.
    data::LanguageDispatcher::main().setLanguage(2);
    typeAndLeave(window->edtDataBase, QStringLiteral("31/02/2024"));
    data::LanguageDispatcher::main().setLanguage(1);
    EXPECT_EQ(messages(), QStringList { QStringLiteral("'31/02/2024' no es una fecha válida") });
}

TEST_F(WindowTest, CalendarButtonsPickTodayOrClearTheDate)
{
    // typeInto fills the text without leaving the field, so no exit check runs before the calendar
    // opens.
    typeInto(window->edtDataBase, QStringLiteral("05/06/2024"));
    window->edtDataBase->showCalendar();
    ASSERT_NE(window->edtDataBase->calendar(), nullptr);
    QWidget* popup = window->edtDataBase->calendar()->window();
    auto* today = popup->findChild<QPushButton*>(QStringLiteral("today"));
    auto* clear = popup->findChild<QPushButton*>(QStringLiteral("clear"));
    ASSERT_TRUE(today && clear);
    EXPECT_EQ(today->text(), QStringLiteral("Hoje"));
    EXPECT_EQ(clear->text(), QStringLiteral("Limpar"));
    EXPECT_TRUE(today->isVisible() && clear->isVisible());
    QTest::mouseClick(today, Qt::LeftButton);
    // A one-millisecond wait lets the event loop process the popup's closing before calendar() is
    // checked.
    QTest::qWait(1);
    EXPECT_EQ(window->edtDataBase->calendar(), nullptr) << "a button closes the calendar";
    // "Today" is compared through the same conversions the edit uses, so the expected text is the
    // current date in the edit's short format.
    EXPECT_EQ(
        window->edtDataBase->text(), core::toShortDate(core::toTDateTime(QDate::currentDate().startOfDay())));

    window->edtDataBase->showCalendar();
    ASSERT_NE(window->edtDataBase->calendar(), nullptr);
    QTest::mouseClick(
        window->edtDataBase->calendar()->window()->findChild<QPushButton*>(QStringLiteral("clear")),
        Qt::LeftButton);
    QTest::qWait(1);
    EXPECT_EQ(window->edtDataBase->calendar(), nullptr);
    EXPECT_EQ(window->edtDataBase->text(), QString());
    EXPECT_FALSE(window->filters().dataBase.has_value());
}

TEST_F(WindowTest, CtrlASelectsTheWholeNumberInTheNumericEdits)
{
    // The cursor is set after the 5 so that Ctrl+A has to select the whole number, not rely on an
    // earlier selection.
    typeInto(window->edtRegiaoVenda, QStringLiteral("5"));
    window->edtRegiaoVenda->setCursorPosition(1);
    QTest::keyClick(window->edtRegiaoVenda, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window->edtRegiaoVenda->selectedText(), QStringLiteral("5"));
    QTest::keyClicks(window->edtRegiaoVenda, QStringLiteral("7"));
    // The selection is replaced by the typed 7, so the value becomes 7 and not 57.
    EXPECT_EQ(window->edtRegiaoVenda->value(), 7) << "Ctrl+A, 7 on region 5 gives 7";
}

// The demo's files in rollback-journal mode, where a writer keeps readers out (in WAL mode no
// session can).
class RollbackJournalWindowTest : public WindowTest {
protected:
    // "DELETE" is SQLite's journal_mode name for the rollback journal, the mode the class comment
    // describes.
    RollbackJournalWindowTest()
        : WindowTest(QStringLiteral("DELETE"))
    {
    }
};

// Another session holds the regions' schema locked for writing, for three seconds at most. A
// lookup run on leaving the field and one opened with F3 both show the busy cursor at once and
// give up after the short wait.
TEST_F(RollbackJournalWindowTest, ALookupOnALockedDatabaseShowsTheBusyCursorAtOnceAndWaitsBriefly)
{
    // Both ways of starting the region lookup run under the same lock, and each is expected to
    // give up in the same way.
    const struct {
        const char* how;
        std::function<void()> lookUp;
    } cases[] = {
        { "leaving the field", [this] { typeAndLeave(window->edtRegiaoVenda, QStringLiteral("5")); } },
        { "F3",
            [this] {
                window->edtRegiaoVenda->setFocus(Qt::TabFocusReason);
                QTest::keyClick(window->edtRegiaoVenda, Qt::Key_F3);
            } },
    };
    const QByteArray file = QDir(DemoHost::directory(600))
                                .filePath(hostdb::schemaFileName(QStringLiteral("KORVA_FIN")))
                                .toLocal8Bit();
    for (const auto& c : cases) {
        // The error count is taken per case, so each case must add exactly one error of its own.
        const qsizetype before = errors.messages().size();
        std::atomic<bool> locked { false }, release { false };
        std::atomic<int> cursorWhileWaiting { -1 };
        // The second session uses its own SQLite connection on the region schema's file, separate
        // from the window's connection.
        std::thread other([&] {
            sqlite3* db = nullptr;
            sqlite3_open(file.constData(), &db);
            // An exclusive transaction in rollback-journal mode keeps readers out as well, so the
            // window's lookup cannot read until it ends. `locked` records whether the lock was
            // really taken.
            locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            // After 300 ms the main thread is blocked inside the lookup. This thread then samples
            // the application's override cursor, which the main thread cannot check while it
            // waits.
            QThread::msleep(300); // the window is waiting by now
            const QCursor* cursor = QGuiApplication::overrideCursor();
            cursorWhileWaiting = cursor ? int(cursor->shape()) : -1;
            // The lock is held until `release` is set or 3000 ms have passed in total, counted in
            // 10 ms steps. If the lookup gave up early, the lock ends soon after. If it waited out
            // the whole lock, the lookup would succeed and the error-count assertion below would
            // fail.
            for (int waited = 300; waited < 3000 && !release; waited += 10)
                QThread::msleep(10);
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        });
        // The lookup must not start before the other session holds the lock, or it would simply
        // succeed.
        while (!locked)
            QThread::msleep(1);
        c.lookUp();
        // `release` is set only after lookUp has returned. The lock therefore outlives the
        // lookup's wait, and joining ends the transaction before the next case.
        release = true;
        other.join();
        EXPECT_EQ(cursorWhileWaiting, int(Qt::WaitCursor)) << c.how << ": the busy cursor shows while the lookup waits";
        // The override cursor is restored once the lookup returns, so none is left behind after
        // the failure.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << c.how << ": and goes once it is over";
        // Exactly one new error, carrying the server's resource-busy code, shows the lookup failed
        // on the lock rather than waiting it out.
        ASSERT_EQ(errors.messages().size(), before + 1) << c.how << ": the lookup gave up before the lock was let go";
        EXPECT_TRUE(errors.messages().last().startsWith(QStringLiteral("ORA-00054")))
            << c.how << ": " << errors.messages().last().toStdString();
    }
}

TEST_F(WindowTest, CaptionFollowsThePrintWindowsTranslations)
{
    const char* expected[] = { "Tabela de Preço", "Reporte", "Report" };
    // The languages are visited as 2, 3, 1, so the loop ends on language 1 and later tests start
    // in it. Each language indexes `expected` at language - 1, so language 2 gives "Reporte".
    for (int language : { 2, 3, 1 }) {
        data::LanguageDispatcher::main().setLanguage(language);
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(expected[language - 1]))
            << "language " << language;
        // A window made while the language is active starts with it.
        auto fresh = ui::Window::create<reports::TF_RTabelaPreco>();
        EXPECT_EQ(fresh->windowTitle(), QString::fromUtf8(expected[language - 1])) << "language " << language;
    }
}

TEST_F(WindowTest, BaseDateDropsDownACalendarThatPicksADay)
{
    typeInto(window->edtDataBase, QStringLiteral("05/06/2024"));
    struct Case {
        std::function<void()> open;
        const char* why;
    } openers[] = {
        { [&] { window->edtDataBase->dropDownButton()->trigger(); }, "the button at its right" },
        { [&] { QTest::keyClick(window->edtDataBase, Qt::Key_Down, Qt::AltModifier); }, "Alt+Down" },
        { [&] { QTest::keyClick(window->edtDataBase, Qt::Key_F4); }, "F4" },
    };
    for (const Case& c : openers) {
        c.open();
        QCalendarWidget* calendar = window->edtDataBase->calendar();
        ASSERT_NE(calendar, nullptr) << c.why;
        EXPECT_TRUE(calendar->isVisible()) << c.why;
        // "05/06/2024" is day first, so the calendar opens on 5 June 2024.
        EXPECT_EQ(calendar->selectedDate(), QDate(2024, 6, 5)) << "it opens on the edit's date";
        EXPECT_EQ(calendar->locale().language(), QLocale::Portuguese) << "months and days in Portuguese";
        // Escape goes to the focused widget, which is the calendar, and closes it without picking
        // a day.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::qWait(1);
        EXPECT_EQ(window->edtDataBase->calendar(), nullptr) << "Esc closes it";
        EXPECT_EQ(window->edtDataBase->text(), "05/06/2024") << "Esc changes nothing";
    }
    window->edtDataBase->showCalendar();
    QCalendarWidget* calendar = window->edtDataBase->calendar();
    ASSERT_NE(calendar, nullptr);
    // Right moves the selection one day forward, from 5 to 6 June, and Return picks that day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); // the next day
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(1);
    EXPECT_EQ(window->edtDataBase->calendar(), nullptr) << "picking a day closes it";
    EXPECT_EQ(window->edtDataBase->text(), "06/06/2024");
    // The edit's date is midnight of the picked day in the module's date-time representation.
    EXPECT_EQ(window->edtDataBase->date(), core::toTDateTime(QDateTime(QDate(2024, 6, 6), QTime(0, 0))));
    // Clearing the text after a date was picked still leaves no base date, so an emptied field
    // never keeps the previous value.
    typeAndLeave(window->edtDataBase, QString());
    EXPECT_FALSE(window->filters().dataBase.has_value()) << "it may still be left empty";
}
