#include "Commands.h"

namespace app {

const QList<Command>& commandTable()
{
    static const QList<Command> table {
        hostCommand(),
        pdfCommand(),
        sqlCommand(),
        wsdlCommand(),
        servicosCommand(),
    };
    return table;
}

} // namespace app
