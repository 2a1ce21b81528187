#pragma once
// An ordered list that owns its items. Items keep their address while the list grows, so a reference returned by
// New() stays valid until Clear(). An empty list allocates nothing: a document has a dozen lists per item, most of
// them empty.
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

namespace gondar::nfe {

template <typename Item> class Collection {
    using Slots = std::vector<std::unique_ptr<Item>>;

    // Walks the items themselves rather than the pointers that hold them.
    template <typename Value, typename Base> class Iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Iterator() = default;
        explicit Iterator(Base at) : at_(at) {}
        reference operator*() const { return **at_; }
        pointer operator->() const { return at_->get(); }
        reference operator[](difference_type n) const { return *at_[n]; }
        Iterator& operator++() { return ++at_, *this; }
        Iterator operator++(int) { return Iterator(at_++); }
        Iterator& operator--() { return --at_, *this; }
        Iterator operator--(int) { return Iterator(at_--); }
        Iterator& operator+=(difference_type n) { return at_ += n, *this; }
        Iterator& operator-=(difference_type n) { return at_ -= n, *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) { return a.at_ - b.at_; }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

    private:
        Base at_{};
    };

public:
    using iterator = Iterator<Item, typename Slots::iterator>;
    using const_iterator = Iterator<const Item, typename Slots::const_iterator>;

    Collection() = default;
    Collection(Collection&&) noexcept = default;
    Collection& operator=(Collection&&) noexcept = default;
    Collection(const Collection& other) { *this = other; }
    Collection& operator=(const Collection& other) {
        if (this == &other) return *this;
        Slots copy;
        copy.reserve(other.items_.size());
        for (const auto& item : other.items_)
            copy.push_back(std::make_unique<Item>(*item));
        items_ = std::move(copy);
        return *this;
    }

    // Creates an item with its defaults, appends it and returns it.
    Item& New() { return *items_.emplace_back(std::make_unique<Item>()); }
    void Clear() { items_.clear(); }
    int Count() const { return static_cast<int>(items_.size()); }

    // Throws std::out_of_range("Argument out of range") for an index outside 0 .. Count() - 1.
    Item& Items(int index) { return *items_[checked(index)]; }
    const Item& Items(int index) const { return *items_[checked(index)]; }
    Item& operator[](int index) { return Items(index); }
    const Item& operator[](int index) const { return Items(index); }

    iterator begin() { return iterator(items_.begin()); }
    iterator end() { return iterator(items_.end()); }
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    // Equal when the items are, one by one.
    bool operator==(const Collection& other) const {
        if (items_.size() != other.items_.size()) return false;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (!(*items_[i] == *other.items_[i])) return false;
        return true;
    }

private:
    std::size_t checked(int index) const {
        if (index < 0 || index >= Count()) throw std::out_of_range("Argument out of range");
        return static_cast<std::size_t>(index);
    }

    Slots items_;
};

} // namespace gondar::nfe
