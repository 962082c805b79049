#pragma once
// The filter window's choices as command-line options, for every command that writes the
// price table without a window: the options, their reading with the window's rules, and the
// report's database ("Data_Base") over a host session.

#include "CommandLine.h"
#include "pricetable/PriceTableFilters.h"

#include <memory>

class QGuiApplication;

namespace db {
class TDatabase;
}

namespace app {

class HostSession;

// --regiao, --tabela, --linha, --familia, --grupo, --data, --preco-base, --exibir-estoque,
// --somente-com-estoque, --almoxarifado, --quebra, --ordem. The company is the shared --empresa.
const QList<Option>& priceTableFilterOptions();

// -l/--language N: 1 Portuguese (the default), 2 Spanish, 3 English, as the window takes it.
const Option& languageOption();
// The language `invocation` asks for (checked: 1 to 3), made the module's language, so the
// report's texts and the command's messages follow it. Returns it.
int useLanguage(const Invocation& invocation);

// The file -o names ("-": standard output). Throws UsageError when there is none.
QString outputOption(const Invocation& invocation);
// Says where the price table went and what it holds (`contents`: "12 páginas"): on standard
// output, or with the messages when standard output holds the file itself (`path` "-").
void sayWritten(const Invocation& invocation, const QString& path, const QString& contents);

// The filters of `invocation`. Codes are whole numbers >= 0; the group needs a family and the
// warehouse a stock option, as in the window. Throws UsageError naming the option and value.
reports::PriceTableFilters readPriceTableFilters(const Invocation& invocation);

// The report module's database "Data_Base" adopting the session's connection, as DBSync leaves
// it, for as long as the object lives.
class ReportDatabase {
public:
    explicit ReportDatabase(const HostSession& session);
    ~ReportDatabase();

private:
    std::unique_ptr<db::TDatabase> database_;
};

// A headless QGuiApplication (offscreen platform unless QT_QPA_PLATFORM says otherwise) when
// the process has no application object yet, else null; the report engine needs one to render.
// Keep it while rendering.
std::unique_ptr<QGuiApplication> guiApplicationIfNone();

} // namespace app
