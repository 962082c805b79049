#pragma once
// The host's side of the connection hand-over: the rows of korva.korva_session that the
// module reads in DBSync, written in the host's own connection. No password is handed over:
// the module never logs in by itself while a host hands it a connection.

#include <QString>
#include <QStringList>

struct HandOver {
    QString serverName; // the database folder
    QString user;
    int company = 1;
    int language = 1;
};

// The NAME=VALUE lines handed over, in order.
QStringList handOverLines(const HandOver& handOver);

// Writes one "*BDE*" row per line with n_value 1, 2, ... through the database named
// `databaseName`. Throws db::EDatabaseError.
void writeHandOverRows(const QString& databaseName, const HandOver& handOver);
