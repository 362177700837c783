// The pooled tree that every node of the animation player lives in. It never allocates.
#pragma once

#include <algorithm>
#include <memory>

#include "library/anim/tree/tree_links.h"

namespace Anm {

/// A fixed array of T, of which the first `count` of `items` are in use.
template <typename T>
class clsNodePool {
 public:
  /// Takes room for `size` nodes and `size` pointers, and keeps it for good.
  void Init(T* nodes, T** pointers, int size) {
    storage = nodes;
    items = pointers;
    capacity = size;
    std::uninitialized_value_construct_n(storage, capacity);
    Clear();
  }

  void Clear() {
    count = 0;
    for (int i = 0; i < capacity; ++i) items[i] = &storage[i];
  }

  /// A blank node, or null when all are in use.
  T* Take() {
    if (count >= capacity) return nullptr;
    T* node = items[count++];
    *node = T{};
    return node;
  }

  /// Ignores a node that is not in use.
  void Return(T* node) {
    T** place = std::find(items, items + count, node);
    if (place != items + count) std::swap(*place, items[--count]);
  }

  int freeCount() const { return capacity - count; }

  int count = 0;
  int capacity = 0;
  T* storage = nullptr;
  T** items = nullptr;
};

/// A pool whose nodes, derived from TreeLinks<T>, form a forest.
template <typename T>
class clsListTableControl : public clsNodePool<T> {
 public:
  void Clear() {
    clsNodePool<T>::Clear();
    head = tail = nullptr;
  }

  /// An unlinked node; the first one becomes the top-level list.
  T* _New() {
    T* node = this->Take();
    if (node && !head) head = tail = node;
    return node;
  }

  /// A node after the last child of `parent`, or at the end of the top level for null.
  T* NewFoot(T* parent) {
    T* node = _New();
    if (!node || node == head) return node;
    if (!parent) {
      linkAfter(*node, *tail);
      tail = node;
    } else if (parent->child) {
      linkAfter(*node, lastSibling(*parent->child));
    } else {
      linkAsFirstChild(*node, *parent);
    }
    return node;
  }

  /// A node before the first child of `parent`, or at the front of the top level for null.
  T* NewThreadHead(T* parent) {
    T* node = _New();
    if (!node || node == head) return node;
    if (parent) {
      linkAsFirstChild(*node, *parent);
    } else {
      node->next = head;
      head->prev = node;
      head = node;
    }
    return node;
  }

  /// Returns the node and its descendants to the pool. Gives its former next sibling.
  T* Del(T* node) {
    if (!node) return nullptr;
    while (node->child) Del(node->child);
    T* following = node->next;
    if (node == head) head = node->next;
    if (node == tail) tail = node->prev;
    unlink(*node);
    this->Return(node);
    return following;
  }

  T* head = nullptr;
  T* tail = nullptr;
};

}  // namespace Anm
