#pragma once
// The text that "Copiar informações técnicas" puts on the clipboard: the message shown to the
// user and the raw (technical) message, each under its heading, with CR LF line ends. Secrets
// in either message are masked (SecretMask.h) before they leave the process.

#include <QString>
#include <QStringList>

namespace errors {

// `shownLines` are the memo's lines; each keeps its own CR LF terminator inside the first block.
QString technicalInfoText(const QStringList& shownLines, const QString& technicalMessage);

} // namespace errors
