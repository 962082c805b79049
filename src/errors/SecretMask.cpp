/*
 * Runs two case-insensitive patterns over a copy of the text, each keeping the keyword part and
 * replacing only the value after it.
 */
#include "errors/SecretMask.h"

#include <QRegularExpression>

namespace errors {

QString maskSecrets(const QString& text)
{
    static const QRegularExpression parameter(QStringLiteral(R"(\b((?:PASSWORD|PWD|SENHA)\s*=\s*)[^\r\n;]*)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression identifiedBy(QStringLiteral(R"(\b(IDENTIFIED\s+BY\s+)("[^"]*"|[^\s;]+))"),
        QRegularExpression::CaseInsensitiveOption);
    // \1 restores the captured keyword and separator, so "pwd = x;y" becomes "pwd = ****;y".
    const QString replacement = QStringLiteral("\\1") + QLatin1String(kSecretMask);
    QString masked = text;
    masked.replace(parameter, replacement);
    masked.replace(identifiedBy, replacement);
    return masked;
}

} // namespace errors
