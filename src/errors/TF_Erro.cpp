/*
 * Routes each exception the module's windows let escape. An accounting failure goes to its own
 * handler. Any other failure keeps its raw text in sMensagemTecnica, is translated by a database
 * query, has its secrets masked, and is shown modally in Memo1, whose controls are built on first
 * use. The copy menu later joins Memo1's lines with that raw text. exceptionEvent gives
 * ui::Application a callback that reaches the dialog through a QPointer and rethrows once the
 * dialog is gone.
 */
#include "errors/TF_Erro.h"

#include "engine/TQuery.h"
#include "errors/AccountingFailure.h"
#include "errors/ErrorPictures.h"
#include "errors/SecretMask.h"
#include "errors/TechnicalInfo.h"
#include "ui/Button.h"
#include "ui/FrameworkStyle.h"
#include "ui/Memo.h"
#include "ui/PopupMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTextBlock>

namespace errors {

TF_Erro* F_Erro = nullptr;

namespace {

    // The label becomes a child of parent, which owns it. Image1 is created first, so the controls
    // created after it stack above the frame picture.
    QLabel* picture(QWidget* parent, const QString& name, const QRect& geometry, const QPixmap& pixmap)
    {
        auto* label = new QLabel(parent);
        label->setObjectName(name);
        label->setGeometry(geometry);
        label->setPixmap(pixmap);
        label->setAttribute(Qt::WA_TranslucentBackground);
        return label;
    }

    // The user's text for a raw error message, from the database; "" when it answers null.
    QString userMessage(const QString& raw)
    {
        // Each call runs a new query, and the raw message is bound as parameter 1 rather than
        // spliced into the SQL text.
        db::TQuery query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.addSQL(QStringLiteral("select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        query.ParamByName(QStringLiteral("1")).setAsString(raw);
        query.Open();
        return query.FieldByName(QStringLiteral("mensagem")).AsString();
    }

    // Memo text from the database's: CR LF and lone CR line breaks become memo lines.
    QString memoText(QString text)
    {
        // CR LF must be folded before lone CR, or "a\r\nb" would become "a\n\nb" with an empty
        // line in between.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return text;
    }

} // namespace

TF_Erro::TF_Erro(QWidget* parent)
    : ui::Window(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem")); // not visible: the dialog has no border
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kFrameSize);
    setFont(ui::frameworkFont());
    ui::fillBackground(this, Qt::white);
}

void TF_Erro::buildControls()
{
    Image1 = picture(this, QStringLiteral("Image1"), QRect(QPoint(0, 0), kFrameSize), errorFramePicture());
    Image2 = picture(this, QStringLiteral("Image2"), QRect(QPoint(164, 14), kIconSize), errorIconPicture());

    Memo1 = new ui::Memo(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setReadOnly(true);
    // The memo is read-only but selectable by mouse and keyboard and takes focus, so the user can
    // select the shown text.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setFont(ui::frameworkFont());
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, kNavy);
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new ui::SpeedButton(QStringLiteral("&OK"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setFont(ui::frameworkFont(true));
    ui::setTextColor(SpeedButton1, kNavy);
    SpeedButton1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };

    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addItem(
        QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->OnClick = [this](QObject* sender) { Copiarinformaestcnicas1Click(sender); };
    Fechar1 = PopupMenu1->addItem(
        QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    // Fechar shares the OK handler, so closing from the menu also ends the modal loop with mrOk.
    Fechar1->OnClick = [this](QObject* sender) { SpeedButton1Click(sender); };
    setPopupMenu(Memo1, PopupMenu1);
}

void TF_Erro::Translate(QObject*, std::exception_ptr E)
{
    // A null exception pointer carries nothing to show, so the call returns without building or
    // showing the dialog.
    if (!E)
        return;
    const QString message = ui::Application::messageOf(E);
    // This is tested before the message is stored, so an accounting failure leaves
    // sMensagemTecnica holding the previous message.
    if (isAccountingFailure(message)) {
        handleAccountingFailure();
        return;
    }
    // The raw text is kept before translation so the copy menu can put it beside the translated
    // one.
    sMensagemTecnica = message;
    showTranslation(message);
}

void TF_Erro::showTranslation(const QString& message)
{
    ensureControls();
    // The raw text is translated first, then the result is masked, then its line breaks are
    // normalized; a null translation shows an empty memo.
    Memo1->setPlainText(memoText(maskSecrets(userMessage(message))));
    Memo1->setFocus(Qt::OtherFocusReason);
    showModal();
}

ui::Application::ExceptionEvent TF_Erro::exceptionEvent()
{
    // The QPointer turns null when the dialog is destroyed, so a callback still held after release
    // never touches a dangling pointer.
    return [dialog = QPointer<TF_Erro>(this)](std::exception_ptr error) {
        if (!dialog)
            std::rethrow_exception(error); // released: the application shows its own dialog
        dialog->Translate(nullptr, error);
    };
}

void TF_Erro::SpeedButton1Click(QObject*) { setModalResult(ui::mrOk); }

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    QStringList lines;
    // Each text block is one memo paragraph, so soft line wrapping does not split a line.
    for (QTextBlock block = Memo1->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    QGuiApplication::clipboard()->setText(technicalInfoText(lines, sMensagemTecnica));
}

} // namespace errors
