#pragma once
// The price-table window shown and active over the demo data, with the module-wide lookup
// dialog in place, message dialogs answered by a script and the exception event recorded.
// whenModal() runs steps inside the next modal window of a given name (a lookup, the preview).

#include "DemoHost.h"
#include "ModalDriver.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "pricetable/TF_RTabelaPreco.h"
#include "ui/DialogScript.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

class WindowTest : public ::testing::Test {
protected:
    WindowTest();
    // Over the demo opened in this JOURNAL MODE (DemoHost).
    explicit WindowTest(const QString& journalMode);
    ~WindowTest() override;

    // Focus `edit`, replace its text by `text` (typed), then leave it with Tab.
    void typeAndLeave(QWidget* edit, const QString& text);
    // Focus `edit` and type `text` over its selected contents, staying in it.
    void typeInto(QWidget* edit, const QString& text);
    void click(QWidget* widget);
    // Information messages shown so far.
    QStringList messages() const;

    DemoHost host;
    lookuptest::ExceptionRecorder errors;
    ui::DialogScript dialogs;
    ui::FormPtr<lookup::TF_PesquisaGlobal5> pesquisa;
    ui::FormPtr<reports::TF_RTabelaPreco> window;
};

// Runs `steps` once a modal window named `objectName` is shown and active; ran() tells whether
// it did. Stops when it goes out of scope.
class WhenModal {
public:
    WhenModal(const QString& objectName, std::function<void(QWidget&)> steps);
    bool ran() const { return ran_; }

private:
    QString name_;
    std::function<void(QWidget&)> steps_;
    QTimer timer_;
    bool ran_ = false;
};
