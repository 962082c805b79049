#pragma once
// State shared by the steps that write the demo data, and the steps themselves. Each step
// writes the tables of one area through the generator's connection, on which every schema
// is attached under its name.

#include "hostdb/DemoData.h"
#include "hostdb/demo/DemoRandom.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <vector>

struct sqlite3;

namespace hostdb::demo {

struct DemoProduct {
    qint64 sequencial;
    double listPrice;
};

struct DemoWarehouse {
    int code;
    int company;
    bool active;
};

struct DemoContext {
    sqlite3* connection;
    DemoRandom random;
    int priceItems;
    DemoSummary summary;
    std::vector<DemoProduct> products;
    std::vector<DemoWarehouse> warehouses;
};

// 'YYYY-MM-DD HH24:MI:SS', the text form of DATE columns.
QString databaseDate(const QDate& date, const QTime& time = QTime(0, 0));

void writeOrganisation(DemoContext& context); // companies, parameters, users, employees, regions, lists
void writeProducts(DemoContext& context); // lines, families, groups, materials, products
void writePriceTables(DemoContext& context); // tables, items, region links, payment conditions
void writeStock(DemoContext& context); // warehouses, stock movements, production lots
void writeInconsistencies(DemoContext& context);

} // namespace hostdb::demo
