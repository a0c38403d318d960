#pragma once
// Ref: a weak, typed handle to an object that carries a liveness token, so a
// tween, a deferred call or a callback that outlives the object can tell it
// is gone instead of touching freed memory. Nodes hand these out (Node::ref);
// any other class can own a Life and do the same.
//
// Not an owner: a Ref never keeps its object alive.

#include <memory>
#include <type_traits>

namespace eng {

// The token an object holds for as long as it lives; Refs and tweens watch it.
class Life {
 public:
  Life() = default;
  // A copied or moved object is a different object with its own life.
  Life(const Life&) : Life() {}
  Life& operator=(const Life&) { return *this; }

  std::weak_ptr<const void> watch() const { return _token; }

 private:
  std::shared_ptr<const int> _token = std::make_shared<const int>(0);
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* object, std::weak_ptr<const void> life) : _object(object), _life(std::move(life)) {}
  // A handle to a derived class converts to one of its base.
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : _object(other._object), _life(other._life) {}

  // The object, or nullptr once it has been destroyed (or for an empty Ref).
  T* get() const { return _life.expired() ? nullptr : _object; }
  bool alive() const { return !_life.expired(); }
  explicit operator bool() const { return alive(); }
  T* operator->() const { return get(); }

  // The token this Ref watches, for binding a tween or a call to the object.
  const std::weak_ptr<const void>& life() const { return _life; }

 private:
  template <class U>
  friend class Ref;
  T* _object = nullptr;
  std::weak_ptr<const void> _life;
};

}  // namespace eng
