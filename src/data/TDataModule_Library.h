#pragma once
// The shared data module: the one database component Database1 ("Data_Base" in the default
// session) through which every query of the module runs, the localiser of the grid and
// date-edit controls, and the language dispatcher that every window's translator follows.
//
// One instance, created at module load and released by LibExit; while it lives the module-wide
// reference DataModule_Library points to it (the module's load table sets and clears it).
// Database1 holds the host's connection once DBSync adopted it and never closes it.
// User-interface thread only.

#include "data/LanguageDispatcher.h"
#include "data/Localizer.h"
#include "engine/TDatabase.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace data {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Names Database1 "Data_Base" (throws db::EDatabaseError when the default session already
    // has a database of that name), selects language 1 and runs DataModuleCreate. A creation
    // handler that fails leaves the localiser inactive; the data module is still created and
    // the reason is kept in creationError() and written to the log.
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::TDatabase Database1;
    Localizer cxLocalizer;
    LanguageDispatcher& siLangDispatcher_Main() const { return LanguageDispatcher::main(); }

    // Connection parameters of Database1 until DBSync replaces them with the host's.
    static QStringList designTimeParams();

    // The translation file of the controls: "traducaodevexpress.ini" in the host executable's folder.
    static QString translationFilePath();

    // Loads the localiser from the translation file when it exists, selects its second
    // language and activates it. Throws std::runtime_error when the file cannot be read.
    void DataModuleCreate();
    void loadLocalizer(const QString& fileName);
    const QString& creationError() const { return creationError_; }

    // Runs when Database1 opens a connection by itself (never when it adopts the host's):
    // enables the role KORVA_USER with the role password setting, sets the session's
    // formats and makes "DEFAULT COMPANY" (1 when missing or not a number) the current company.
    // Throws db::EDatabaseError, also when the role password setting is missing.
    void Database1AfterConnect(db::TDatabase& Sender);

    // Makes `codigo_empresa` the session's current company.
    void SetEmpresa(double codigo_empresa);

private:
    QString creationError_;
};

// The module-wide reference to the data module; nullptr before load and after LibExit.
extern TDataModule_Library* DataModule_Library;

} // namespace data
