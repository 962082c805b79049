// The WSDL of every registered interface: well-formed, its inline schemas compile, and
// serialised messages validate against them (xmllint from libxml2-utils).
#include "CatalogueFixture.h"

#include "services/RemotableObject.h"
#include "services/WsdlWriter.h"
#include "services/XmlSerializer.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using namespace services;
using services::test::registered;

namespace {

// The namespace in which rebuilt import elements are written, so they stay in the XML Schema
// vocabulary.
const QString xsNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");

// An xmllint exit code together with its standard output and error, merged into one text.
struct Lint {
    int exitCode;
    QString output;
};

// Runs xmllint found on the search path and waits up to 60 s. If it fails to start or time out,
// returns -1 with QProcess's error text, so callers see a nonzero code instead of hanging.
Lint xmllint(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("xmllint"), arguments);
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("xmllint did not run: ") + process.errorString()};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

void save(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // In a void helper, ASSERT_TRUE returns only from save. The failure is recorded, but the
    // calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

// Writes each inline schema of a WSDL to a file of its own, imports pointing at each other's
// files; returns the file of each target namespace.
QHash<QString, QString> splitSchemas(const QByteArray& wsdl, const QString& dir)
{
    // First pass: collects each schema's targetNamespace in document order. That way every file
    // name is known before any schema is written, and an import can point to a schema that comes
    // later. Elements match by local name only.
    QStringList namespaces;
    {
        QXmlStreamReader reader(wsdl);
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("schema"))
                namespaces << reader.attributes().value(QStringLiteral("targetNamespace")).toString();
    }
    QHash<QString, QString> files;
    // Files are named schema0.xsd, schema1.xsd, … by the schema's position, mirroring the index
    // counted in the second pass.
    for (int i = 0; i < namespaces.size(); ++i)
        files.insert(namespaces[i], QDir(dir).filePath(QStringLiteral("schema%1.xsd").arg(i)));

    QXmlStreamReader reader(wsdl);
    // Second pass: index advances once per schema element, in the same order as the first pass, so
    // namespaces[index] names the schema being copied.
    int index = -1;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("schema"))
            continue;
        ++index;
        QByteArray out;
        QXmlStreamWriter writer(&out);
        writer.writeStartDocument();
        // Counts nesting from the schema start element. The copy stops once the matching end
        // element brings depth back to 0.
        int depth = 0;
        do {
            if (reader.isStartElement()) {
                ++depth;
                // Each import is rebuilt with schemaLocation set to the file of the imported
                // namespace; a namespace with no file gets an empty location. The continue in a
                // do-while still evaluates the loop condition, so the reader advances. The
                // import's end tag is later copied by writeCurrentToken and closes the rebuilt
                // element.
                if (reader.name() == QLatin1String("import")) {
                    writer.writeStartElement(xsNs, QStringLiteral("import"));
                    const QString ns = reader.attributes().value(QStringLiteral("namespace")).toString();
                    writer.writeAttribute(QStringLiteral("namespace"), ns);
                    writer.writeAttribute(QStringLiteral("schemaLocation"), files.value(ns));
                    continue;
                }
            } else if (reader.isEndElement()) {
                --depth;
            }
            writer.writeCurrentToken(reader);
        } while (depth > 0 && !reader.atEnd() && reader.readNext() != QXmlStreamReader::Invalid);
        writer.writeEndDocument();
        save(files.value(namespaces[index]), out);
    }
    return files;
}

// Each test gets its own temporary directory, which is removed when the fixture is destroyed.
class Wsdl : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString fileOf(const char* name) { return dir.filePath(QLatin1String(name) + QStringLiteral(".wsdl")); }
};

TEST_F(Wsdl, EveryInterfaceIsWellFormedAndItsSchemasCompile)
{
    ASSERT_TRUE(dir.isValid());
    for (const auto* intf : registered().invokable.interfaces()) {
        SCOPED_TRACE(intf->name().toStdString());
        // The WSDL is generated from the interface and the shared type registry, written to its
        // own file, and checked for well-formedness alone before its schemas are split out.
        const QByteArray wsdl = wsdlOf(*intf, registered().types);
        const QString path = dir.filePath(intf->name() + QStringLiteral(".wsdl"));
        save(path, wsdl);
        const Lint wellFormed = xmllint({QStringLiteral("--noout"), path});
        EXPECT_EQ(wellFormed.exitCode, 0) << wellFormed.output.toStdString();

        QDir schemaDir(dir.path());
        // One subdirectory per interface, because splitSchemas always names its files schema0.xsd,
        // schema1.xsd and so on; the same names from different interfaces would overwrite each
        // other.
        schemaDir.mkdir(intf->name());
        const auto files = splitSchemas(wsdl, dir.filePath(intf->name()));
        // Document style always has the wrapper elements' schema; RPC may need no types.
        EXPECT_TRUE(!intf->document || !files.isEmpty());
        const QString probe = dir.filePath(QStringLiteral("probe.xml"));
        // The probe's root element is declared by no schema, so validation is expected to fail.
        // The exit code only tells whether the schema compiled.
        save(probe, "<probe/>");
        for (const QString& file : files) {
            // 5: the schema does not compile; 3 or 4: it compiled and the probe is not valid.
            const Lint compiled = xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), file, probe});
            // Output is cut to 4000 characters to keep failure messages readable.
            EXPECT_NE(compiled.exitCode, 5) << file.toStdString() << "\n" << compiled.output.left(4000).toStdString();
            EXPECT_FALSE(compiled.output.contains(QLatin1String("failed to compile"))) << compiled.output.left(4000).toStdString();
        }
    }
}

TEST_F(Wsdl, PortTypeBindingAndActionsFollowTheRegistration)
{
    const auto* cargas = registered().invokable.interfaceByName(QStringLiteral("ICargas"));
    const QByteArray wsdl = wsdlOf(*cargas, registered().types);
    QXmlStreamReader reader(wsdl);
    QStringList portTypeOps, actions, styles;
    QString section;
    // section remembers the latest portType or binding element. Both wsdl:binding and soap:binding
    // set it to "binding", so only operations inside the portType are listed as port type
    // operations.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("portType") || reader.name() == QLatin1String("binding"))
            section = reader.name().toString();
        if (section == QLatin1String("portType") && reader.name() == QLatin1String("operation"))
            portTypeOps << reader.attributes().value(QStringLiteral("name")).toString();
        // Elements in the SOAP 1.1 binding namespace: soap:operation supplies each soapAction and
        // soap:binding the style.
        if (reader.namespaceUri() == QLatin1String("http://schemas.xmlsoap.org/wsdl/soap/")) {
            if (reader.name() == QLatin1String("operation"))
                actions << reader.attributes().value(QStringLiteral("soapAction")).toString();
            if (reader.name() == QLatin1String("binding"))
                styles << reader.attributes().value(QStringLiteral("style")).toString();
        }
    }
    QStringList declared;
    for (const auto& op : cargas->info->operations)
        declared << op.name;
    // The port type lists the operations in the order they were registered.
    EXPECT_EQ(portTypeOps, declared);
    ASSERT_EQ(actions.size(), 101);
    // A soapAction is the interface namespace, then "ICargas/", then the operation name; the first
    // one is GerarEncaixeRetira.
    EXPECT_EQ(actions.front(), cargas->nameSpace + QStringLiteral("ICargas/GerarEncaixeRetira"));
    // Exactly one soap:binding, with document style.
    EXPECT_EQ(styles, QStringList{"document"});

    const QByteArray rpc = wsdlOf(*registered().invokable.interfaceByName(QStringLiteral("ATMWebSvrPortType")), registered().types);
    EXPECT_TRUE(rpc.contains("style=\"rpc\""));
    EXPECT_TRUE(rpc.contains("soapAction=\"urn:ATMWebSvr#averbaATM\""));
    // In RPC style a message part refers to a schema type directly, here xs:string, rather than to
    // a wrapper element.
    EXPECT_TRUE(rpc.contains("<wsdl:part name=\"TipoDeViagem\" type=\"xs:string\"/>"));
    // An empty default action stays empty.
    const QByteArray leitor = wsdlOf(*registered().invokable.interfaceByName(QStringLiteral("LeitorCarnesWS")), registered().types);
    // The attribute is written with an empty value rather than left out.
    EXPECT_TRUE(leitor.contains("soapAction=\"\"")) << leitor.toStdString();
    EXPECT_TRUE(leitor.contains("<wsdl:definitions ")) << leitor.left(300).toStdString();
    // The freight-card response keeps its registered item name.
    const QByteArray pamcard = wsdlOf(*registered().invokable.interfaceByName(QStringLiteral("WSTransacional")), registered().types);
    // A repeated member becomes one element with maxOccurs="unbounded" and nillable="true". It is
    // named after the registered item name "fields", and its type is the item class.
    EXPECT_TRUE(pamcard.contains("<xs:element name=\"fields\" type=\"tns:fieldTO\" minOccurs=\"0\" maxOccurs=\"unbounded\" nillable=\"true\"/>"))
        << pamcard.toStdString();
}

// One validation case: the interface whose WSDL supplies the schemas, the class to build, and a
// callback that fills the new object.
struct Instance {
    const char* interfaceName;
    const char* unit;
    const char* className;
    std::function<void(RemotableObject&)> fill;
};

TEST_F(Wsdl, SerialisedMessagesValidateAgainstTheGeneratedSchema)
{
    const auto make = [](const char* unit, const char* cls) {
        return std::make_unique<RemotableObject>(registered().type(unit, cls));
    };
    // The first case leaves every member of Proprietario2 unset, and the resulting message must
    // still validate.
    const Instance instances[] = {
        {"ICargas", "WSCargas", "Proprietario2", [](RemotableObject&) {}},
        {"ICargas", "WSCargas", "Proprietario2",
         [&](RemotableObject& o) {
             // CIOT receives a null QString, and Endereco receives a null object, which the
             // serializer writes as nil.
             o.setValue(QStringLiteral("CIOT"), QString());
             auto pessoa = make("WSCargas", "Pessoa2");
             pessoa->setValue(QStringLiteral("CPFCNPJ"), QStringLiteral("12345678000199"));
             pessoa->setValue(QStringLiteral("TipoPessoa"), QStringLiteral("Juridica"));
             pessoa->setObject(QStringLiteral("Endereco"), nullptr); // nil
             o.setObject(QStringLiteral("FornecedorValePedagio"), std::move(pessoa));
             o.setDecimal(QStringLiteral("ValorValePedagio"), std::make_unique<TXSDecimal>(QStringLiteral("35.90")));
         }},
        {"SiviraFullWebServiceSoap", "WSIntegracaoRavex", "Viagem",
         [&](RemotableObject& o) {
             // A fixed offset of -3 h, so the written dateTime values do not depend on the
             // machine's time zone; EstimativaFim is one day later.
             const QDateTime when(QDate(2026, 5, 4), QTime(6, 0), QTimeZone(-3 * 3600));
             o.setDateTime(QStringLiteral("EstimativaInicio"), std::make_unique<TXSDateTime>(when));
             o.setDateTime(QStringLiteral("EstimativaFim"), std::make_unique<TXSDateTime>(when.addDays(1)));
             o.setValue(QStringLiteral("Identificador"), QStringLiteral("V-1"));
             o.setValue(QStringLiteral("TemperaturaMinima"), -18);
             o.setDecimal(QStringLiteral("Peso"), std::make_unique<TXSDecimal>(QStringLiteral("1200.5")));
             // Appends one Entrega, left empty, as the single item of the Entregas array.
             o.append(QStringLiteral("Entregas"), make("WSIntegracaoRavex", "Entrega"));
         }},
        {"WSTransacional", "WS_PamCard", "requestTO",
         [&](RemotableObject& o) {
             o.setValue(QStringLiteral("context"), QStringLiteral("viagem"));
             auto field = make("WS_PamCard", "fieldTO");
             field->setValue(QStringLiteral("key"), QStringLiteral("viagem.id"));
             field->setValue(QStringLiteral("value"), QStringLiteral("42"));
             o.append(QStringLiteral("fields"), std::move(field));
         }},
    };
    int n = 0;
    for (const Instance& instance : instances) {
        SCOPED_TRACE(instance.className);
        const auto* intf = registered().invokable.interfaceByName(QLatin1String(instance.interfaceName));
        // ++n runs first, so the directories are v1, v2, … and each case's schema files stay
        // apart.
        const QString schemaDir = dir.filePath(QStringLiteral("v%1").arg(++n));
        QDir().mkpath(schemaDir);
        const auto files = splitSchemas(wsdlOf(*intf, registered().types), schemaDir);
        auto object = make(instance.unit, instance.className);
        instance.fill(*object);
        const QString message = QDir(schemaDir).filePath(QStringLiteral("message.xml"));
        save(message, toXml(*object, registered().types));
        // Validates against the schema file whose target namespace is the namespace registered for
        // the object's type; an empty path would mean the WSDL has no schema for it.
        const QString schema = files.value(registered().types.registrationOf(object->type())->nameSpace);
        ASSERT_FALSE(schema.isEmpty());
        const Lint valid = xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"), schema, message});
        // On failure, prints xmllint's output followed by the serialized message.
        EXPECT_EQ(valid.exitCode, 0) << valid.output.toStdString() << toXml(*object, registered().types).toStdString();
    }
    // A Viagem without its two non-optional dates is not a valid message.
    auto incomplete = make("WSIntegracaoRavex", "Viagem");
    // These schema files go straight into the fixture directory; the cases above used v1…v4, so
    // the names do not clash.
    const auto files = splitSchemas(wsdlOf(*registered().invokable.interfaceByName(QStringLiteral("SiviraFullWebServiceSoap")), registered().types), dir.path());
    save(dir.filePath(QStringLiteral("incomplete.xml")), toXml(*incomplete, registered().types));
    // Exit code 3, as with the probe above, means the schema compiled and the message itself
    // failed validation.
    EXPECT_EQ(xmllint({QStringLiteral("--noout"), QStringLiteral("--schema"),
                       files.value(registered().types.registrationOf(incomplete->type())->nameSpace),
                       dir.filePath(QStringLiteral("incomplete.xml"))}).exitCode, 3);
}

} // namespace
