// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhraseListDelegate.h"

QSize PhraseListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const QSize natural = QStyledItemDelegate::sizeHint(option, index);
    // The list gives every row at least its own width; asking for less keeps it there.
    return QSize(1, natural.height());
}
