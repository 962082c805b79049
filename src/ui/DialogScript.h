#pragma once
// A scripted stand-in for the message dialogs, for tests: while it lives it answers every
// dialog with the next queued modal result (mrOk, or the default given, once the queue is
// empty) and records what was asked. Restores the previous responder when destroyed.

#include "ui/Dialogs.h"

#include <QList>

namespace ui {

class DialogScript {
public:
    explicit DialogScript(int defaultAnswer = mrOk);
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void answer(int modalResult) { answers_.append(modalResult); }
    const QList<DialogRequest>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

private:
    int defaultAnswer_;
    QList<int> answers_;
    QList<DialogRequest> requests_;
    Dialogs::Responder previous_;
};

} // namespace ui
