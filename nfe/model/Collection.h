#pragma once
// An ordered list that owns its items. Items keep their address while the list grows, so a reference returned by
// New() stays valid until Clear().
#include <deque>
#include <stdexcept>

namespace gondar::nfe {

template <typename Item> class Collection {
public:
    // Creates an item with its defaults, appends it and returns it.
    Item& New() { return items_.emplace_back(); }
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

    // Throws std::out_of_range("Argument out of range") for an index outside 0 .. Count() - 1.
    Item& Items(int index) { return items_[checked(index)]; }
    const Item& Items(int index) const { return items_[checked(index)]; }
    Item& operator[](int index) { return Items(index); }
    const Item& operator[](int index) const { return Items(index); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    bool operator==(const Collection&) const = default;

private:
    std::size_t checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("Argument out of range");
        return static_cast<std::size_t>(index);
    }

    std::deque<Item> items_;
};

} // namespace gondar::nfe
