// Product lines, families, groups, materials and products. One material per product; the
// product count follows the number of price items (a sixth of it, at least 12).

#include "hostdb/SqliteHandle.h"
#include "hostdb/demo/DemoCatalog.h"
#include "hostdb/demo/DemoContext.h"

#include <QStringList>
#include <algorithm>
#include <map>

namespace hostdb::demo {

namespace {

    // These bound the product count whatever priceItems is.
    constexpr int minimumProducts = 12;
    constexpr int maximumProducts = 60000;

    // Lines get keys 1, 2, ... in productLines() order, and writeProducts draws SEQUENCIAL_LINHA
    // from that range. Groups are numbered from 1 within their family, which is the CODIGO_GRUPO
    // that writeProducts binds as groupIndex + 1.
    void writeClassification(sqlite3* connection)
    {
        SqliteStatement line(connection,
            QStringLiteral("INSERT INTO KORVA_VEN.LINHA (SEQUENCIAL_LINHA, CODIGO_LINHA, DESCRICAO) VALUES "
                           "(?1, ?2, ?3)"));
        int sequencial = 0;
        for (const NamedCode& info : productLines())
            line.bind(1, ++sequencial).bind(2, info.code).bind(3, QString::fromUtf8(info.name)).run();

        SqliteStatement family(connection,
            QStringLiteral("INSERT INTO KORVA_MAT.FAMILIA (CODIGO_FAMILIA, NOME) VALUES (?1, ?2)"));
        SqliteStatement group(connection,
            QStringLiteral(
                "INSERT INTO KORVA_MAT.GRUPO (CODIGO_FAMILIA, CODIGO_GRUPO, NOME) VALUES (?1, ?2, ?3)"));
        for (const FamilyInfo& info : families()) {
            family.bind(1, info.code).bind(2, QString::fromUtf8(info.name)).run();
            for (size_t g = 0; g < info.groups.size(); ++g)
                group.bind(1, info.code)
                    .bind(2, int(g + 1))
                    .bind(3, QString::fromUtf8(info.groups[g].name))
                    .run();
        }
    }

    // The words are the group noun (only if non-empty), a variety, an attribute (only if
    // non-empty), a brand and the pack label, joined by single spaces.
    QString productDescription(DemoRandom& random, const GroupInfo& group, const PackInfo& pack)
    {
        QStringList words;
        if (*group.noun)
            words << QString::fromUtf8(group.noun);
        words << QString::fromUtf8(random.pick(group.varieties));
        if (const char* attribute = random.pick(attributes()); *attribute)
            words << QString::fromUtf8(attribute);
        words << QString::fromUtf8(random.pick(brands())) << QString::fromUtf8(pack.label);
        return words.join(QLatin1Char(' '));
    }

} // namespace

// Writes the classification first, so materials and products refer to codes that exist. Each
// product gets its own material. Every product is appended to context.products, which the price
// tables and stock read, so this must run before them.
void writeProducts(DemoContext& context)
{
    writeClassification(context.connection);

    SqliteStatement material(context.connection,
        QStringLiteral(
            "INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_FAMILIA, CODIGO_GRUPO) "
            "VALUES (?1, ?2, ?3, ?4)"));
    SqliteStatement product(context.connection,
        QStringLiteral("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                       "CODIGO_UNIDADE_PESO, EMBALAGEM, SEQUENCIAL_LINHA, CODIGO_MATERIAL, PESO_LIQUIDO) "
                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));

    DemoRandom& random = context.random;
    // For example, 30000 price items give 5000 products, while 50 items still give 12.
    const int count = std::clamp(context.priceItems / 6, minimumProducts, maximumProducts);
    std::map<std::pair<int, int>, int> numberInGroup;
    for (int i = 0; i < count; ++i) {
        const FamilyInfo& family = random.pick(families());
        const int groupIndex = random.between(0, int(family.groups.size()) - 1);
        const GroupInfo& group = family.groups[size_t(groupIndex)];
        const PackInfo& pack = random.pick(group.packs);
        // The heaviest pack of the group is the reference weight for pricing.
        const double heaviest
            = std::max_element(group.packs.begin(), group.packs.end(), [](auto& a, auto& b) {
                  return a.weightKg < b.weightKg;
              })->weightKg;
        // The price sits between the group's minimum and maximum in proportion to the pack's
        // weight against the heaviest. It is then varied by 0.8–1.2 and rounded to cents. For
        // example, with min 2, max 10 and a pack of half the heaviest weight, the base is 6.00,
        // and a factor of 1.1 gives 6.60.
        const double listPrice
            = std::round((group.minPrice + (group.maxPrice - group.minPrice) * pack.weightKg / heaviest)
                  * random.real(0.8, 1.2, 3) * 100.0)
            / 100.0;

        const qint64 sequencial = i + 1;
        // DemoStock rebuilds the material code with the same 10000 + sequencial formula, so both
        // must change together.
        const qint64 materialCode = 10000 + sequencial;
        // The product number counts from 1 within each (family, group) pair.
        const int number = ++numberInGroup[{ family.code, groupIndex + 1 }];
        // The code is the family in 2 digits, the group in 2 digits and the number in 5 digits,
        // zero-padded. For example, family 3, group 2 and the 7th product give "030200007".
        const QString code = QStringLiteral("%1%2%3")
                                 .arg(family.code, 2, 10, QLatin1Char('0'))
                                 .arg(groupIndex + 1, 2, 10, QLatin1Char('0'))
                                 .arg(number, 5, 10, QLatin1Char('0'));
        const QString description = productDescription(random, group, pack);

        material.bind(1, materialCode)
            .bind(2, description)
            .bind(3, family.code)
            .bind(4, groupIndex + 1)
            .run();
        // The line is drawn from 1 to the number of lines. The net weight varies ±3% around the
        // pack weight.
        product.bind(1, sequencial)
            .bind(2, code)
            .bind(3, description)
            .bind(4, QString::fromLatin1(pack.unit))
            .bind(5, QString::fromUtf8(pack.embalagem))
            .bind(6, random.between(1, int(productLines().size())))
            .bind(7, materialCode)
            .bind(8, random.real(pack.weightKg * 0.97, pack.weightKg * 1.03, 3))
            .run();
        context.products.push_back({ sequencial, listPrice });
    }
    context.summary.products = count;
}

} // namespace hostdb::demo
