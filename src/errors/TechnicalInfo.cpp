/*
 * Ends each memo line with CR LF and masks that block and the raw message separately.
 */
#include "errors/TechnicalInfo.h"

#include "errors/SecretMask.h"

namespace errors {

QString technicalInfoText(const QStringList& shownLines, const QString& technicalMessage)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString shown;
    for (const QString& line : shownLines)
        shown += line + crlf;

    // Because the shown block already ends in CR LF, two empty lines come before the second
    // heading.
    const QStringList entries {
        QStringLiteral("****** Mensagem Exibida ******"),
        maskSecrets(shown),
        QString(),
        QStringLiteral("****** Mensagem Técnica ******"),
        maskSecrets(technicalMessage),
    };
    QString text;
    for (const QString& entry : entries)
        text += entry + crlf;
    return text;
}

} // namespace errors
