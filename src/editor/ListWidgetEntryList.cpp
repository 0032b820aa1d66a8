// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListWidgetEntryList.h"

#include <QListWidget>

// Each list wraps one list widget by reference, so the widget must outlive it, and every call
// below reads or changes that widget directly.
ListWidgetEntryList::ListWidgetEntryList(QListWidget& list)
    : list_(list) {}

int ListWidgetEntryList::count() const {
    return list_.count();
}

std::string ListWidgetEntryList::item(int index) const {
    const QListWidgetItem* entry = list_.item(index);
    // A row outside the list gives a null item and so an empty string.
    return entry ? entry->text().toStdString() : std::string();
}

void ListWidgetEntryList::append(std::string value) {
    list_.addItem(QString::fromStdString(value));
}

void ListWidgetEntryList::setItem(int index, std::string value) {
    // A row outside the list is ignored.
    if (QListWidgetItem* entry = list_.item(index))
        entry->setText(QString::fromStdString(value));
}

void ListWidgetEntryList::removeAt(int index) {
    // takeItem hands the removed item to the caller, hence the delete; for a row outside the list
    // it returns null and nothing is freed.
    delete list_.takeItem(index);
}

void ListWidgetEntryList::clear() {
    list_.clear();
}

int ListWidgetEntryList::selectedIndex() const {
    return list_.currentRow();
}

void ListWidgetEntryList::setSelectedIndex(int index) {
    // A row hasIndex rejects becomes -1, which leaves no current row.
    list_.setCurrentRow(hasIndex(index) ? index : -1);
}

void ListWidgetEntryList::appendAll(std::vector<std::string> values) {
    // Converting every value first lets addItems add the whole batch in one call.
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(values.size()));
    for (const auto& value : values)
        texts.append(QString::fromStdString(value));
    list_.addItems(texts);
}
