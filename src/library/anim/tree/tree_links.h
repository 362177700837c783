// The links of the animation player's trees: objects, tasks, layer threads and hit areas.
#pragma once

namespace Anm {

template <typename T>
struct TreeLinks {
  T* prev = nullptr;
  T* next = nullptr;
  T* parent = nullptr;  ///< Null at the top level.
  T* child = nullptr;   ///< The first child.
};

template <typename T>
T& lastSibling(T& node) {
  T* last = &node;
  while (last->next) last = last->next;
  return *last;
}

/// The first node of the top-level list of the forest that holds `node`.
template <typename T>
T& firstRoot(T& node) {
  T* root = &node;
  while (root->parent) root = root->parent;
  while (root->prev) root = root->prev;
  return *root;
}

/// Takes the node out of its sibling list. It keeps its children.
template <typename T>
void unlink(T& node) {
  if (node.next) node.next->prev = node.prev;
  if (node.prev) {
    node.prev->next = node.next;
  } else if (node.parent) {
    node.parent->child = node.next;
  }
  node.prev = node.next = node.parent = nullptr;
}

/// Appends an unlinked node to the sibling list that ends with `last`.
template <typename T>
void linkAfter(T& node, T& last) {
  node.parent = last.parent;
  node.prev = &last;
  last.next = &node;
}

template <typename T>
void linkAsFirstChild(T& node, T& parent) {
  node.parent = &parent;
  node.next = parent.child;
  if (parent.child) parent.child->prev = &node;
  parent.child = &node;
}

}  // namespace Anm
