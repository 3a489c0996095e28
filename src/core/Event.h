#pragma once
// Callback lists and answering callbacks: the two kinds of slot of the event hub.
//
// Event<Args...> — a list of callbacks, called in the order they were added.
//   * A raise calls exactly the callbacks the list held when the raise began: a callback
//     removed during the raise (itself or another) is still called in that raise if it has
//     not been reached yet, and a callback added during the raise is first called by the
//     next raise. Removing an absent callback changes nothing; adding the same callback
//     twice makes it run twice.
//   * A callback is recognised for removal as "the same method on the same object"
//     (Add(owner, &T::Method) / Remove(owner, &T::Method)). Callbacks given as lambdas are
//     removed through the id Add returns, or with everything else of their owner (RemoveAll).
//   * A raise allocates nothing: entries live in individually held nodes (stable while the
//     list grows during a raise), removals during a raise only mark the node, and the list
//     is compacted once the outermost raise has returned.
//
// Query<R> — one answering callback. Ask() gives std::optional<R>; for pointer results
//   (Query<Inventory*>) Ask() gives the pointer itself, nullptr when nobody answers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace hg {

namespace event_detail {

// The bytes of a member-function pointer, so two of them can be compared without knowing
// their class. GCC and Clang use two machine words for any member-function pointer.
struct MethodKey {
  static constexpr std::size_t kSize = 2 * sizeof(void*);
  alignas(void*) unsigned char bytes[kSize] = {};
  const void* type = nullptr;  // distinguishes equal bytes of different classes

  template <class M>
  static MethodKey Of(M method) {
    static_assert(sizeof(M) <= kSize, "member function pointer larger than expected");
    MethodKey key;
    std::memcpy(key.bytes, &method, sizeof(M));
    key.type = TypeTag<M>();
    return key;
  }
  bool IsSet() const { return type != nullptr; }
  bool operator==(const MethodKey& o) const {
    return type == o.type && std::memcmp(bytes, o.bytes, kSize) == 0;
  }

 private:
  template <class M>
  static const void* TypeTag() {
    static const char tag = 0;
    return &tag;
  }
};

template <class F>
inline constexpr bool kIsMemberPointer = std::is_member_function_pointer_v<std::decay_t<F>>;

}  // namespace event_detail

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // Moving takes the callbacks, not a raise in progress (never move a slot while it is raised).
  Event(Event&& o) noexcept
      : entries_(std::move(o.entries_)), live_(o.live_), raiseSerial_(o.raiseSerial_), nextId_(o.nextId_),
        dirty_(o.dirty_) {
    o.live_ = 0;
  }
  Event& operator=(Event&& o) noexcept {
    if (this != &o) {
      entries_ = std::move(o.entries_);
      live_ = o.live_;
      raiseSerial_ = o.raiseSerial_;
      nextId_ = o.nextId_;
      dirty_ = o.dirty_;
      o.live_ = 0;
    }
    return *this;
  }
  // A slot destroyed by one of its own callbacks (its record went away) ends the raise at once.
  ~Event() {
    for (RaiseFrame* f = frames_; f; f = f->prev) f->destroyed = true;
  }

  // Adds owner->method. The method may take its parameters in any form the slot's arguments
  // convert to, and may return a value (it is ignored).
  template <class T, class M>
    requires event_detail::kIsMemberPointer<M>
  ListenerId Add(T* owner, M method) {
    return Push(owner, event_detail::MethodKey::Of(method),
                [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
  }

  // Adds a callable under an owner key; remove it by the returned id or with RemoveAll(owner).
  template <class Owner, class F>
    requires(!event_detail::kIsMemberPointer<F> && std::is_invocable_v<F&, Args...>)
  ListenerId Add(Owner* owner, F&& fn) {
    return Push(owner, {}, Callback(std::forward<F>(fn)));
  }

  // Adds a callable that belongs to no object; remove it by the returned id.
  template <class F>
    requires(!event_detail::kIsMemberPointer<F> && std::is_invocable_v<F&, Args...>)
  ListenerId Add(F&& fn) {
    return Push(nullptr, {}, Callback(std::forward<F>(fn)));
  }

  // Removes the first remaining copy of owner->method; nothing when there is none.
  template <class T, class M>
    requires event_detail::kIsMemberPointer<M>
  void Remove(T* owner, M method) {
    const auto key = event_detail::MethodKey::Of(method);
    for (auto& e : entries_) {
      if (!e->removed && e->owner == static_cast<const void*>(owner) && e->key == key) {
        Drop(*e);
        break;
      }
    }
    CompactIfIdle();
  }

  // Removes the callback Add returned this id for; nothing when it is gone already.
  void Remove(ListenerId id) {
    for (auto& e : entries_) {
      if (!e->removed && e->id == id) {
        Drop(*e);
        break;
      }
    }
    CompactIfIdle();
  }

  // Removes every callback of this owner (methods and callables alike).
  void RemoveAll(const void* owner) {
    for (auto& e : entries_)
      if (!e->removed && e->owner == owner) Drop(*e);
    CompactIfIdle();
  }

  template <class T, class M>
    requires event_detail::kIsMemberPointer<M>
  bool Contains(T* owner, M method) const {
    const auto key = event_detail::MethodKey::Of(method);
    for (const auto& e : entries_)
      if (!e->removed && e->owner == static_cast<const void*>(owner) && e->key == key) return true;
    return false;
  }

  // Replaces the whole list with this one callback (a slot with exactly one handler).
  template <class T, class F>
  ListenerId Set(T* owner, F&& fnOrMethod) {
    Clear();
    return Add(owner, std::forward<F>(fnOrMethod));
  }

  // Empties the list.
  void Clear() {
    for (auto& e : entries_)
      if (!e->removed) Drop(*e);
    CompactIfIdle();
  }

  // Calls every callback held when the raise begins, in order. An empty list does nothing.
  void Raise(Args... args) {
    const std::size_t n = entries_.size();
    if (n == 0) return;
    const std::uint64_t serial = ++raiseSerial_;
    struct Guard {
      Event* self;
      RaiseFrame frame;
      explicit Guard(Event* e) : self(e), frame{e->frames_} {
        self->frames_ = &frame;
        ++self->depth_;
      }
      ~Guard() {
        if (frame.destroyed) return;  // the slot is gone: touch nothing of it
        self->frames_ = frame.prev;
        if (--self->depth_ == 0) self->CompactIfIdle();
      }
    } guard(this);
    for (std::size_t i = 0; i < n; ++i) {
      Entry* e = entries_[i].get();
      if (e->removed && e->removedAt < serial) continue;  // gone before this raise began
      e->fn(args...);
      if (guard.frame.destroyed) return;
    }
  }

  bool Empty() const { return live_ == 0; }
  int Count() const { return static_cast<int>(live_); }
  explicit operator bool() const { return live_ != 0; }

 private:
  struct Entry {
    Callback fn;
    const void* owner = nullptr;
    event_detail::MethodKey key;
    ListenerId id = 0;
    bool removed = false;
    std::uint64_t removedAt = 0;  // serial of the latest raise begun when it was removed
  };

  ListenerId Push(const void* owner, event_detail::MethodKey key, Callback fn) {
    if (!fn) return 0;
    auto e = std::make_unique<Entry>();
    e->fn = std::move(fn);
    e->owner = owner;
    e->key = key;
    e->id = ++nextId_;
    const ListenerId id = e->id;
    entries_.push_back(std::move(e));
    ++live_;
    return id;
  }

  void Drop(Entry& e) {
    e.removed = true;
    e.removedAt = raiseSerial_;
    --live_;
    dirty_ = true;
  }

  void CompactIfIdle() {
    if (depth_ != 0 || !dirty_) return;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    dirty_ = false;
  }

  struct RaiseFrame {
    RaiseFrame* prev = nullptr;
    bool destroyed = false;
  };

  std::vector<std::unique_ptr<Entry>> entries_;
  RaiseFrame* frames_ = nullptr;  // the raises in progress, innermost first
  std::size_t live_ = 0;
  std::uint64_t raiseSerial_ = 0;
  ListenerId nextId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

template <class R>
class Query {
 public:
  using Callback = std::function<R()>;
  using Answer = std::conditional_t<std::is_pointer_v<R>, R, std::optional<R>>;

  Query() = default;
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;
  Query(Query&&) noexcept = default;
  Query& operator=(Query&&) noexcept = default;

  // Stores the answer, replacing whatever answered before.
  template <class T, class M>
    requires event_detail::kIsMemberPointer<M>
  void Set(T* owner, M method) {
    owner_ = owner;
    fn_ = [owner, method]() -> R { return (owner->*method)(); };
  }
  template <class Owner, class F>
    requires(!event_detail::kIsMemberPointer<F> && std::is_invocable_r_v<R, F&>)
  void Set(Owner* owner, F&& fn) {
    owner_ = owner;
    fn_ = Callback(std::forward<F>(fn));
  }

  void Clear() {
    fn_ = nullptr;
    owner_ = nullptr;
  }
  // Empties the slot only when this owner's answer is the one stored.
  void Clear(const void* owner) {
    if (fn_ && owner_ == owner) Clear();
  }

  bool Has() const { return static_cast<bool>(fn_); }
  explicit operator bool() const { return Has(); }
  const void* Owner() const { return owner_; }

  // The answer, or nothing (nullptr for pointer results) when the slot is empty.
  Answer Ask() const {
    if (!fn_) return Answer{};
    return Answer(fn_());
  }

 private:
  Callback fn_;
  const void* owner_ = nullptr;
};

}  // namespace hg
