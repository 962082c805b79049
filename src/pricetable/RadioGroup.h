#pragma once
// A borderless group of radio buttons in columns with one chosen item (ItemIndex), as the
// filter window's "Quebra" and "Ordenação" choices. The buttons are no tab stops; a click
// still chooses. Owned by its parent widget.

#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace reports {

class RadioGroup : public QWidget {
    Q_OBJECT
public:
    // Items are named `name`_0, `name`_1, ...
    RadioGroup(const QString& name, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    // The radio button of an item, for tests and screenshots.
    QWidget* button(int index) const;

private:
    QButtonGroup* group_;
};

} // namespace reports
