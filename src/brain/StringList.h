// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EntryList.h"

// The main window's brain lists: plain strings with a selection, no control behind them.
class StringList final : public EntryList {
public:
    int count() const override { return static_cast<int>(items_.size()); }
    // Unlike itemOrEmpty, an index out of range throws std::out_of_range from vector::at.
    std::string item(int index) const override {
        return items_.at(static_cast<std::size_t>(index));
    }
    // Appending leaves the selection as it is.
    void append(std::string value) override { items_.push_back(std::move(value)); }
    void setItem(int index, std::string value) override;
    void removeAt(int index) override;
    void clear() override;
    int selectedIndex() const override { return selected_; }
    void setSelectedIndex(int index) override;
    void appendAll(std::vector<std::string> values) override;
    // The pointer points into the vector, so it stays valid only until the list next grows,
    // shrinks or is cleared.
    const std::string* itemIfHeld(int index) const override {
        return hasIndex(index) ? &items_[static_cast<std::size_t>(index)] : nullptr;
    }

    const std::vector<std::string>& items() const { return items_; }

private:
    std::vector<std::string> items_;
    // -1 means no entry is selected; removeAt, clear and setSelectedIndex keep it either -1 or a
    // held index.
    int selected_ = -1;
};
