// A real database failure inside a handler, caught by the application's guard, reaches the
// error dialog through the exception event; a lost connection leaves the dialog unshown.
#include "ErrorsFixture.h"

#include "engine/EDatabaseError.h"
#include "engine/TQuery.h"
#include "errors/TF_Erro.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Memo.h"

using errors::TF_Erro;
using errorstest::ModalWatch;

namespace {

class EndToEndTest : public errorstest::ErrorsFixture {
protected:
    void SetUp() override
    {
        ErrorsFixture::SetUp();
        errors::F_Erro = dialog.get();
        ui::Application::instance().OnException = dialog->exceptionEvent();
        button.OnClick = [](QObject*) {
            db::TQuery query;
            query.setDatabaseName(QStringLiteral("Data_Base"));
            query.setText(QStringLiteral("select to_number('12x') valor from dual"));
            query.Open();
        };
    }
    void TearDown() override
    {
        errors::F_Erro = nullptr;
        ErrorsFixture::TearDown();
    }

    ui::FormPtr<TF_Erro> dialog = ui::Window::createDeferred<TF_Erro>();
    ui::SpeedButton button { QStringLiteral("&Calcula") };
};

TEST_F(EndToEndTest, DatabaseFailureInAHandlerShowsTheTranslatedText)
{
    QString memo;
    ModalWatch<TF_Erro> watch([&](TF_Erro& d) {
        memo = d.Memo1->toPlainText();
        d.SpeedButton1->click();
    });
    button.click();

    EXPECT_EQ(watch.shown(), 1);
    EXPECT_EQ(memo, QStringLiteral("Número inválido."));
    EXPECT_TRUE(dialog->mensagemTecnica().startsWith(QLatin1String("ORA-01722")))
        << dialog->mensagemTecnica().toStdString();
    EXPECT_TRUE(shownDialogs.isEmpty());
}

TEST_F(EndToEndTest, LostConnectionWhileTranslatingShowsTheApplicationsOwnMessageInstead)
{
    const QString lost = QStringLiteral("ORA-03113: end-of-file on communication channel");
    button.OnClick = [&](QObject*) {
        loseConnection();
        throw db::EDatabaseError(lost);
    };
    ModalWatch<TF_Erro> watch([](TF_Erro& d) { d.SpeedButton1->click(); });
    button.click();

    EXPECT_EQ(watch.shown(), 0);
    ASSERT_EQ(shownDialogs.size(), 1) << "the translation's failure goes to the application's own dialog";
    EXPECT_NE(shownDialogs.first(), lost);
    EXPECT_EQ(dialog->mensagemTecnica(), lost) << "the handler's failure is kept as the technical message";
}

} // namespace
