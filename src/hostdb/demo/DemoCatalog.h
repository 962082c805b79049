#pragma once
// The fixed Portuguese content the demo data is built from: companies, users, regions,
// product lines, families and groups with their products' names and packs, payment
// conditions, table kinds, currencies and warehouse names. Randomness only chooses among
// these and sizes the data.

#include <vector>

namespace hostdb::demo {

struct CompanyInfo {
    int code;
    const char* razaoSocial;
    const char* nomeFantasia;
    const char* cnpj;
    const char* cidade;
    const char* uf;
    const char* formaEstoqueComercial;
    unsigned logoColor; // 0: no logo
};

struct UserInfo {
    const char* username;
    const char* name;
    int visualizarRegioes; // -1: no employee row
    std::vector<int> companies;
    std::vector<int> regions;
};

struct PackInfo {
    const char* label;
    const char* unit;
    const char* embalagem;
    double weightKg;
};

struct GroupInfo {
    const char* name;
    const char* noun; // may be empty when the varieties carry the whole name
    std::vector<const char*> varieties;
    std::vector<PackInfo> packs;
    double minPrice;
    double maxPrice;
};

struct FamilyInfo {
    int code;
    const char* name;
    std::vector<GroupInfo> groups;
};

struct NamedCode {
    int code;
    const char* name;
};

// A kind of price table: its name, table type and currency index (0: Real or none).
struct TableKind {
    const char* name;
    int tipoTabela;
    int indice;
};

const std::vector<CompanyInfo>& companies();
const std::vector<UserInfo>& users();
const std::vector<NamedCode>& salesRegions();
const std::vector<NamedCode>& productLines(); // code = CODIGO_LINHA
const std::vector<FamilyInfo>& families();
const std::vector<NamedCode>& paymentConditions();
const std::vector<NamedCode>& tableTypes();
const std::vector<NamedCode>& currencyIndexes();
const std::vector<TableKind>& tableKinds();
const std::vector<const char*>& brands();
const std::vector<const char*>& attributes(); // "" for none
const std::vector<const char*>& warehouseNames(); // the last one is inactive
const std::vector<const char*>& employeeNames();

} // namespace hostdb::demo
