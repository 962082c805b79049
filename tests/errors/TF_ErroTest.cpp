// The error dialog: which branch a message takes, the translated text in the memo, the
// clipboard text, Enter, secrets, and a translation that fails.
#include "ErrorsFixture.h"

#include "engine/EDatabaseError.h"
#include "errors/TF_Erro.h"
#include "ui/Button.h"
#include "ui/Memo.h"
#include "ui/PopupMenu.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QTest>
#include <sqlite3.h>

using errors::TF_Erro;
using errorstest::ModalWatch;

namespace {

// Wraps the text in an EDatabaseError inside an exception_ptr, the form Translate receives.
std::exception_ptr failure(const QString& text) { return std::make_exception_ptr(db::EDatabaseError(text)); }

class TF_ErroTest : public errorstest::ErrorsFixture {
protected:
    ui::FormPtr<TF_Erro> dialog = ui::Window::createDeferred<TF_Erro>();

    // Translates `text`; while the dialog shows, records its memo and closes it with OK.
    QStringList translateAndClose(const QString& text, int* shown = nullptr)
    {
        QStringList memos;
        // The watch lives only for this call; Translate's modal run ends when the watch clicks OK.
        ModalWatch<TF_Erro> watch([&](TF_Erro& d) {
            memos << d.Memo1->toPlainText();
            d.SpeedButton1->click();
        });
        dialog->Translate(nullptr, failure(text));
        // 1 when the dialog appeared during the call, 0 when the accounting branch left it
        // unshown.
        if (shown)
            *shown = watch.shown();
        return memos;
    }
};

// message is the raw error text, accounting tells whether it must take the accounting branch, and
// why is printed when a check fails.
struct BranchCase {
    const char* message;
    bool accounting;
    const char* why;
};

class BranchChoice : public TF_ErroTest, public ::testing::WithParamInterface<BranchCase> { };

TEST_P(BranchChoice, MarkerInExactCaseAnywhereTakesTheAccountingBranch)
{
    const QString message = QString::fromUtf8(GetParam().message);
    int shown = 0;
    const QStringList memos = translateAndClose(message, &shown);
    // The log covers the statements since SetUp, those inside stored code included, so it holds
    // only what this translation ran.
    const QString statements = takeStatements().join(QLatin1Char('\n'));
    if (GetParam().accounting) {
        EXPECT_EQ(shown, 0) << GetParam().why;
        // The accounting branch records the inconsistency through GRAVA_INCONSISTENCIA and shows
        // no dialog.
        EXPECT_TRUE(statements.contains(QLatin1String("GRAVA_INCONSISTENCIA"), Qt::CaseInsensitive));
        EXPECT_TRUE(dialog->mensagemTecnica().isEmpty())
            << "the accounting branch keeps the raw message as it was";
    } else {
        EXPECT_EQ(shown, 1) << GetParam().why;
        // The expected memo comes from the same translation function called directly, so the test
        // follows whatever texts the database holds.
        EXPECT_EQ(memos, QStringList { mensagemErro(message) });
        // The other branch must not touch any inconsistency object.
        EXPECT_FALSE(statements.contains(QLatin1String("INCONSISTENCIA"), Qt::CaseInsensitive));
        EXPECT_EQ(dialog->mensagemTecnica(), message);
    }
}

// Traced: "ORA-20001: CTB_ONLINEX" contains the upper-case CTB_ONLINE, so it takes the accounting
// branch; "Ctb_Online" does not contain it, so it shows the dialog.
INSTANTIATE_TEST_SUITE_P(Messages, BranchChoice,
    ::testing::Values(BranchCase { "ctb_online: lançamento recusado", false, "the marker is case-sensitive" },
        BranchCase { "Ctb_Online", false, "mixed case is not the marker either" },
        BranchCase { "ORA-20001: Falha CTB_ONLINE ao contabilizar a nota 123", true, "marker in the middle" },
        BranchCase { "CTB_ONLINE", true, "the marker alone" },
        BranchCase { "ORA-20001: CTB_ONLINEX", true, "a substring is enough" }));

TEST_F(TF_ErroTest, MemoShowsExactlyTheDatabaseText)
{
    struct Case {
        QString raw;
        QString why;
    } cases[] = {
        { QStringLiteral("ORA-20010: Cliente bloqueado para faturamento\nORA-06512: at line 3"),
            QStringLiteral("application error: its own text, without the stack line") },
        { QStringLiteral("ORA-00942: table or view does not exist"),
            QStringLiteral("known Oracle number: the Portuguese text of the table") },
        { QStringLiteral("Cliente 'D''Ávila' -- :1 bloqueado'); select 1 from dual"),
            QStringLiteral("quotes, a comment and a parameter name stay text: the message is bound") },
        { QStringLiteral("ORA-20011: Limite de crédito excedido\nSaldo: 10,00\nLimite: 5,00"),
            QStringLiteral("several lines: each a memo line") },
    };
    for (const Case& c : cases) {
        // The expected text is asked of the database first and must not be empty, so an empty memo
        // can't pass by matching an empty translation.
        const QString expected = mensagemErro(c.raw);
        ASSERT_FALSE(expected.isEmpty()) << c.why.toStdString();
        EXPECT_EQ(translateAndClose(c.raw), QStringList { expected }) << c.why.toStdString();
        EXPECT_EQ(dialog->mensagemTecnica(), c.raw);
    }
    // After the last case the memo holds its three lines, one block each: each translation
    // replaces the memo's text instead of adding to it.
    EXPECT_EQ(dialog->Memo1->document()->blockCount(), 3);
}

TEST_F(TF_ErroTest, ClipboardHoldsShownAndTechnicalMessagesUnderTheirHeadings)
{
    const QString raw = QStringLiteral("ORA-20010: Cliente bloqueado\nORA-06512: at line 3");
    ModalWatch<TF_Erro> watch([](TF_Erro& d) {
        d.Copiarinformaestcnicas1->trigger();
        d.SpeedButton1->click();
    });
    dialog->Translate(nullptr, failure(raw));
    ASSERT_EQ(watch.shown(), 1);
    // The dialog ends its own lines with \r\n, and a blank line follows the shown text; the raw
    // message's own \n break is copied as it is.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        QStringLiteral("****** Mensagem Exibida ******\r\n"
                       "Cliente bloqueado\r\n\r\n"
                       "\r\n"
                       "****** Mensagem Técnica ******\r\n"
                       "ORA-20010: Cliente bloqueado\nORA-06512: at line 3\r\n"));
}

TEST_F(TF_ErroTest, ClipboardBeforeAnyErrorHasTheEmptyLineAndAnEmptyTechnicalMessage)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("anterior"));
    dialog->ensureControls(); // its menu exists from the first message on; here ahead of it
    dialog->Copiarinformaestcnicas1->trigger();
    // With no error yet both messages are empty, leaving only the headings and line breaks of the
    // layout above.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
        QStringLiteral(
            "****** Mensagem Exibida ******\r\n\r\n\r\n\r\n****** Mensagem Técnica ******\r\n\r\n"));
}

TEST_F(TF_ErroTest, EnterInTheMemoClosesTheDialogWithOk)
{
    int result = -1;
    ModalWatch<TF_Erro> watch([&](TF_Erro& d) {
        EXPECT_EQ(d.focusWidget(), d.Memo1) << "the memo is the only control that takes the focus";
        QTest::keyClick(d.Memo1, Qt::Key_Return);
        // Read right after the key: if the dialog closed, its result is taken; -1 means Enter did
        // not close it.
        result = d.isVisible() ? -1 : d.result();
    });
    dialog->Translate(nullptr, failure(QStringLiteral("ORA-20010: Cliente bloqueado")));
    EXPECT_EQ(watch.shown(), 1);
    EXPECT_EQ(result, int(ui::mrOk));
    EXPECT_EQ(dialog->Memo1->toPlainText(), QStringLiteral("Cliente bloqueado"))
        << "Enter typed no line break";
}

TEST_F(TF_ErroTest, RightClickInTheMemoOpensTheDialogsOwnMenu)
{
    QStringList items;
    bool shown = false;
    ModalWatch<TF_Erro> watch([&](TF_Erro& d) {
        // The memo's text area is the widget under the mouse, not the memo itself.
        QWidget* area = d.Memo1->viewport();
        // Sent straight to the viewport at (5, 5), as a mouse right-click arrives there.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), area->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(area, &event);
        // Read before hiding; the menu is then hidden and OK clicked, so the modal run ends.
        shown = d.PopupMenu1->isVisible();
        for (QAction* action : d.PopupMenu1->actions())
            items << action->text();
        d.PopupMenu1->hide();
        d.SpeedButton1->click();
    });
    dialog->Translate(nullptr, failure(QStringLiteral("ORA-20010: Cliente bloqueado")));
    ASSERT_EQ(watch.shown(), 1);
    EXPECT_TRUE(shown) << "the dialog's menu, not the text area's own";
    EXPECT_EQ(items, (QStringList { QString::fromUtf8("Copiar informações técnicas"), "Fechar\tEnter" }))
        << "the shortcut named as the keyboard labels it";
}

TEST_F(TF_ErroTest, SecretsAreMaskedInTheMemoAndOnTheClipboard)
{
    // Three secret forms: PASSWORD=value, IDENTIFIED BY followed by a bare word, and IDENTIFIED BY
    // followed by a quoted phrase containing a space.
    const QString raw
        = QStringLiteral("Falha ao conectar com SERVER NAME=orcl;USER NAME=korva;PASSWORD=Segredo123\n"
                         "SET ROLE KORVA_USER IDENTIFIED BY Outro456\n"
                         "ALTER USER korva IDENTIFIED BY \"Nova Chave\" ACCOUNT UNLOCK");
    QString memo;
    ModalWatch<TF_Erro> watch([&](TF_Erro& d) {
        memo = d.Memo1->toPlainText();
        d.Copiarinformaestcnicas1->trigger();
        d.SpeedButton1->click();
    });
    dialog->Translate(nullptr, failure(raw));
    ASSERT_EQ(watch.shown(), 1);
    const QString clipboard = QGuiApplication::clipboard()->text();
    // The shown memo and the copied text are held to the same rules.
    for (const QString& text : { memo, clipboard }) {
        EXPECT_FALSE(text.contains(QLatin1String("Segredo123"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String("Outro456"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("IDENTIFIED BY **** ACCOUNT UNLOCK")))
            << "a quoted password is masked whole, spaces included: " << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("PASSWORD=****"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("USER NAME=korva"))) << "only the secret is masked";
    }
    EXPECT_EQ(dialog->mensagemTecnica(), raw) << "the raw message itself is kept whole";
}

TEST_F(TF_ErroTest, FailingTranslationShowsNothingAndLeavesWithItsOwnFailure)
{
    const QString message = QStringLiteral("ORA-03113: end-of-file on communication channel");
    // The package of the translation function is no longer reachable on this connection. The
    // engine refuses DETACH from any statement, so the test lifts that guard to play the loss.
    sqlite3_set_authorizer(raw(), nullptr, nullptr);
    ASSERT_EQ(sqlite3_exec(raw(), "DETACH DATABASE KORVA", nullptr, nullptr, nullptr), SQLITE_OK);

    ModalWatch<TF_Erro> watch([](TF_Erro& d) { d.SpeedButton1->click(); });
    // Translate must let the translation's own EDatabaseError leave; reaching the next line means
    // nothing left it.
    try {
        dialog->Translate(nullptr, failure(message));
        ADD_FAILURE() << "the translation failure must leave the handler";
    } catch (const db::EDatabaseError& e) {
        EXPECT_NE(e.message(), message) << "the failure that leaves is the translation's own";
    }
    // When the translation fails, the dialog is never shown.
    EXPECT_EQ(watch.shown(), 0);
    EXPECT_EQ(dialog->mensagemTecnica(), message) << "the original message is kept";
}

} // namespace
